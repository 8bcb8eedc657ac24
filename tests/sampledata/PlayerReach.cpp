#include "PlayerReach.h"

#include <algorithm>
#include <cstddef>

#include "core/GameConstants.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "field/MapHeader.h"
#include "field/event/Event.h"
#include "field/event/EventArea.h"
#include "field/event/EventRecord.h"
#include "platform/LittleEndian.h"

namespace playerreach {
namespace {

namespace er = eventrecord;
using sampledata::Bytes;

constexpr int kNewGameMap = 0;
constexpr int kStairsUpPicture = 21;
constexpr int kStairsDownPicture = 22;

struct DecodedCommand {
    int opcode;
    std::vector<std::int32_t> words;
};

// A record of a map and its script, decoded command by command.
struct ScriptedRecord {
    unsigned char* record;
    std::vector<DecodedCommand> commands;
};

// Walks the script of `record` as the interpreter steps through it: its
// decode step (without starting the command) and the command's length.
std::vector<DecodedCommand> DecodeScript(unsigned char* record)
{
    CEvent event;
    event.CurrentRecord = record;
    event.ScriptPos = er::Script(record);
    const unsigned char* end = record + er::Size(record);
    std::vector<DecodedCommand> commands;
    while (event.ScriptPos < end && event.CurrentRecord != nullptr) {
        if (!event.ExecuteEventCommand(false))
            break;
        const int words = EventCommandWordCount(event.Opcode, event.Args[0]);
        commands.push_back({event.Opcode, std::vector<std::int32_t>(event.Args, event.Args + words)});
        const int length = event.GetEventCommandLength(event.ScriptPos, event.Opcode);
        if (length <= 0)
            break;
        event.ScriptPos += 2 * length;
    }
    return commands;
}

// The records of map `map`, decoded; empty when its entry does not read.
std::vector<ScriptedRecord> MapRecords(std::vector<Bytes>& entries, int map)
{
    Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
    MapHeader header{};
    if (ReadMapHeader(blob.data(), blob.size(), header) != mapblob::BlobFault::None)
        return {};
    const std::size_t area = header.EventAreaOffset();
    if (CheckEventArea(blob.data() + area, blob.size() - area, header.eventCount) != EventAreaFault::None)
        return {};
    std::vector<ScriptedRecord> records;
    unsigned char* record = blob.data() + area;
    for (int i = 0; i < header.eventCount; ++i, record += er::Size(record))
        records.push_back({record, DecodeScript(record)});
    return records;
}

// The map a warp point of the field menu's transfer list leads to.
int WarpPointMap(const std::vector<Bytes>& entries, int index)
{
    const Bytes& table = entries[PACK_WARP_POINT_TABLE];
    const std::size_t row = static_cast<std::size_t>(index) * WARP_POINT_ROW_SIZE;
    return row + 2 <= table.size() ? plat::LoadLeI16(table.data() + row) : -1;
}

// Records are started by their trigger class, or called by a started
// record's script: follows the calls until none is new.
std::set<std::size_t> StartedRecords(const std::vector<ScriptedRecord>& records)
{
    std::set<std::size_t> started;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (er::Trigger(records[i].record) != 0)
            started.insert(i);
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i : std::set<std::size_t>(started))
            for (const DecodedCommand& c : records[i].commands)
                if (c.opcode == OP_CALL_EVENT) {
                    int occurrence = 0;
                    for (std::size_t j = 0; j < records.size(); ++j)
                        if (er::X(records[j].record) == c.words[0] && er::Y(records[j].record) == c.words[1] &&
                            occurrence++ == c.words[2])
                            grew |= started.insert(j).second;
                }
    }
    return started;
}

// The maps command `c` of a record showing `picture` on map `map` leads to.
std::vector<int> WaysOut(const std::vector<Bytes>& entries, int map, int picture, const DecodedCommand& c)
{
    switch (c.opcode) {
    case OP_CHANGE_MAP:
    case OP_WARP:
    case OP_WARP_FLAG:
    case OP_SCREEN_EFFECT:
        return {c.words[0]};
    case OP_NEXT_MAP:
        return {map + 1};
    case OP_STAIRS: {
        const bool up = picture == kStairsUpPicture || (picture != kStairsDownPicture && picture % 2 == 0);
        return {up ? map + 1 : std::max(0, map - 1)};
    }
    case OP_SET_LIST_FLAG:
        return {WarpPointMap(entries, c.words[0])};
    default:
        return {};
    }
}

} // namespace

PlayerReach WalkFromNewGame(std::vector<Bytes>& entries)
{
    PlayerReach reach;
    std::vector<int> toVisit = {kNewGameMap};
    reach.maps.insert(kNewGameMap);
    while (!toVisit.empty()) {
        const int map = toVisit.back();
        toVisit.pop_back();
        const std::vector<ScriptedRecord> records = MapRecords(entries, map);
        for (std::size_t i : StartedRecords(records)) {
            const int picture = er::Picture(records[i].record);
            for (const DecodedCommand& c : records[i].commands) {
                reach.commands.push_back({map, c.opcode, c.words});
                for (int way : WaysOut(entries, map, picture, c))
                    if (way >= 0 && way < MAP_COUNT && reach.maps.insert(way).second)
                        toVisit.push_back(way);
            }
        }
    }
    return reach;
}

} // namespace playerreach

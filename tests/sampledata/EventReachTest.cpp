// What a player of the sample game can meet by play, read from the maps'
// scripts with the interpreter's own decoder: the maps a new game can walk
// to, the records on them that something starts, and every command those
// records' scripts hold.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "SampleData.h"
#include "core/GameConstants.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "field/MapHeader.h"
#include "field/event/Event.h"
#include "field/event/EventArea.h"
#include "field/event/EventRecord.h"
#include "platform/LittleEndian.h"

namespace {

namespace er = eventrecord;
using sampledata::Bytes;

constexpr int kNewGameMap = 0;
constexpr int kStairsUpPicture = 21;
constexpr int kStairsDownPicture = 22;
constexpr int kItems = 0;

struct Command {
    int opcode;
    std::vector<std::int32_t> words;
};

// A record of a map and its script, decoded command by command.
struct ScriptedRecord {
    unsigned char* record;
    std::vector<Command> commands;
};

// Walks the script of `record` as the interpreter steps through it: its
// decode step (without starting the command) and the command's length.
std::vector<Command> DecodeScript(unsigned char* record)
{
    CEvent event;
    event.CurrentRecord = record;
    event.ScriptPos = er::Script(record);
    const unsigned char* end = record + er::Size(record);
    std::vector<Command> commands;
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

class EventReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        entries = new std::vector<Bytes>(sampledata::BuildPackEntries());
        Walk();
    }
    static void TearDownTestSuite()
    {
        delete entries;
        delete reach;
    }

    struct Reach {
        std::set<int> maps;
        // The scripts of the records a player can start on those maps.
        std::vector<Command> commands;
    };

    // The records of map `map`, decoded; empty when its entry does not read.
    static std::vector<ScriptedRecord> MapRecords(int map)
    {
        Bytes& blob = (*entries)[static_cast<std::size_t>(MapPackEntry(map))];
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
    static int WarpPointMap(int index)
    {
        const Bytes& table = (*entries)[PACK_WARP_POINT_TABLE];
        const std::size_t row = static_cast<std::size_t>(index) * WARP_POINT_ROW_SIZE;
        return row + 2 <= table.size() ? plat::LoadLeI16(table.data() + row) : -1;
    }

    // The maps a player reaches from a new game, by the ways the startable
    // records' scripts take and the places the transfer list is given.
    static void Walk()
    {
        reach = new Reach;
        std::vector<int> toVisit = {kNewGameMap};
        reach->maps.insert(kNewGameMap);
        while (!toVisit.empty()) {
            const int map = toVisit.back();
            toVisit.pop_back();
            std::vector<ScriptedRecord> records = MapRecords(map);
            // Records are started by their trigger class, or called by a
            // started record's script: follow the calls until none is new.
            std::set<std::size_t> started;
            for (std::size_t i = 0; i < records.size(); ++i)
                if (er::Trigger(records[i].record) != 0)
                    started.insert(i);
            for (bool grew = true; grew;) {
                grew = false;
                for (std::size_t i : std::set<std::size_t>(started))
                    for (const Command& c : records[i].commands)
                        if (c.opcode == OP_CALL_EVENT) {
                            int occurrence = 0;
                            for (std::size_t j = 0; j < records.size(); ++j)
                                if (er::X(records[j].record) == c.words[0] && er::Y(records[j].record) == c.words[1] &&
                                    occurrence++ == c.words[2])
                                    grew |= started.insert(j).second;
                        }
            }
            for (std::size_t i : started) {
                const int picture = er::Picture(records[i].record);
                for (const Command& c : records[i].commands) {
                    reach->commands.push_back(c);
                    std::vector<int> ways;
                    switch (c.opcode) {
                    case OP_CHANGE_MAP:
                    case OP_WARP:
                    case OP_WARP_FLAG:
                    case OP_SCREEN_EFFECT:
                        ways.push_back(c.words[0]);
                        break;
                    case OP_NEXT_MAP:
                        ways.push_back(map + 1);
                        break;
                    case OP_STAIRS: {
                        const bool up =
                            picture == kStairsUpPicture || (picture != kStairsDownPicture && picture % 2 == 0);
                        ways.push_back(up ? map + 1 : std::max(0, map - 1));
                        break;
                    }
                    case OP_SET_LIST_FLAG:
                        ways.push_back(WarpPointMap(c.words[0]));
                        break;
                    default:
                        break;
                    }
                    for (int way : ways)
                        if (way >= 0 && way < MAP_COUNT && reach->maps.insert(way).second)
                            toVisit.push_back(way);
                }
            }
        }
    }

    static std::vector<Bytes>* entries;
    static Reach* reach;
};

std::vector<Bytes>* EventReachTest::entries = nullptr;
EventReachTest::Reach* EventReachTest::reach = nullptr;

// Every command with an effect a player sees, and every condition of the
// conditional jump, stands in a script a player can start, and some jump
// is taken on a condition that does not hold: a player meets what each does.
TEST_F(EventReachTest, EveryCommandAPlayerSeesIsInAScriptAPlayerCanStart)
{
    std::set<int> opcodes;
    std::set<int> conditionKinds;
    bool jumpOnFalse = false;
    for (const Command& c : reach->commands) {
        opcodes.insert(c.opcode);
        if (c.opcode == OP_IF_JUMP) {
            conditionKinds.insert(c.words[1]);
            jumpOnFalse |= (c.words[0] & 1) == 0;
        }
    }
    const std::map<int, const char*> seen = {
        {OP_DISABLE_EVENT, "CmdDisableEvent"},
        {OP_SET_PICTURE, "CmdSetPicture"},
        {OP_CHANGE_BGM, "CmdChangeBGM"},
        {OP_PLAY_SE, "CmdPlaySE"},
        {OP_WAIT, "CmdWait"},
        {OP_FADE_PLAYER, "CmdFadePlayer"},
        {OP_SET_TRANSFER, "CmdSetTransfer"},
        {OP_SWITCH_ON, "CmdSwitchOn"},
        {OP_SPAWN_CR, "CmdSpawnSymbolsCr"},
        {OP_SPAWN_WW, "CmdSpawnSymbolsWw"},
        {OP_WARP_FLAG, "CmdWarpFlag"},
        {OP_TOGGLE_SWITCH, "CmdToggleSwitch"},
        {OP_ADD_ITEMS, "CmdAddItems"},
        {OP_SET_FLAG_IF, "CmdSetFlagIf"},
        {OP_FIX_VIEW, "CmdFixView"},
        {OP_SPAWN_EITHER, "CmdSpawnSymbolsEither"},
        {OP_REMOVE_ITEM, "CmdRemoveItem"},
    };
    for (const auto& [opcode, name] : seen)
        EXPECT_EQ(opcodes.count(opcode), 1u) << name << " (" << opcode << ")";
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(conditionKinds.count(kind), 1u) << "condition kind " << kind;
    EXPECT_TRUE(jumpOnFalse) << "a jump taken when its condition does not hold";
}

// The direction overlay shows on map 20 or 21 while the party holds its
// item: a new game can walk to one of them, and some script it can start
// gives the item, by a gift or a shop.
TEST_F(EventReachTest, TheDirectionOverlayIsWithinAPlayersReach)
{
    EXPECT_TRUE(reach->maps.count(OVERLAY_MAP_A) != 0 || reach->maps.count(OVERLAY_MAP_B) != 0)
        << "map " << OVERLAY_MAP_A << " or " << OVERLAY_MAP_B;
    bool given = false;
    for (const Command& c : reach->commands) {
        if (c.opcode == OP_GET_ITEM || c.opcode == OP_ADD_ITEMS)
            given |= c.words[0] == kItems && c.words[1] == OVERLAY_ITEM;
        if (c.opcode == OP_SHOP)
            for (std::size_t row = 1; row + 2 < c.words.size(); row += 3)
                given |= c.words[row] == kItems && c.words[row + 1] == OVERLAY_ITEM;
    }
    EXPECT_TRUE(given) << "item " << OVERLAY_ITEM;
}

} // namespace

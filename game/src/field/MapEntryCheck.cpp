/*
 * Validates a map entry blob and stops at the first fault it finds. ReadMapHeader first checks
 * that the header fits and the grid lies inside the entry. Then the header fields and encounter
 * tables are checked, followed by every grid tile, and last every event record and spawn point.
 * Checker::Refuse fills the caller's MapEntryFault with the record, index, field and reason, then
 * returns false, so each check can return it directly. The && chain in CheckMapEntry runs a check
 * only after all earlier ones have passed, and MapEntryFault::Line turns the stored fault into one
 * report line.
 */
#include "field/MapEntryCheck.h"

#include "core/EnemyDefParser.h"
#include "core/PackCatalogue.h"
#include "core/PlaceNames.h"
#include "core/TableCheck.h"
#include "field/MapHeader.h"
#include "field/event/EventArea.h"
#include "field/event/EventRecord.h"
#include "media/BgmTuneTable.h"
#include "record/Pipkorn.h"

namespace {

// An encounter candidate below zero draws its kind when the battle is set
// up (one of a list, or the first kind), and a fixed group's lead below zero
// is a placement code (a group of its own, or one enemy of the first kind),
// so every negative value of either is content.
constexpr int kLowestKindCode = -32768;

// Holds a reference to the caller's fault, so whatever Refuse writes is still there after
// CheckMapEntry returns.
struct Checker {
    MapEntryFault& fault;

    // Always returns false, so a check can be written as `return c.Refuse(...)`. An index of -1
    // means the fault has no record number, and Line then leaves the number out.
    bool Refuse(const char* record, int index, const char* field, std::string why)
    {
        fault.record = record;
        fault.index = index;
        fault.field = field;
        fault.why = std::move(why);
        return false;
    }
};

const char* BlobFaultText(mapblob::BlobFault fault)
{
    switch (fault) {
    case mapblob::BlobFault::None:
        return "";
    case mapblob::BlobFault::Missing:
        return "no entry";
    case mapblob::BlobFault::ShorterThanHeader:
        return "the entry ends inside the header";
    case mapblob::BlobFault::NarrowerThanScreen:
        return "narrower than the screen";
    case mapblob::BlobFault::LowerThanScreen:
        return "lower than the screen";
    case mapblob::BlobFault::GridPastEnd:
        return "the grid reaches past the entry";
    }
    return "";
}

// Sign-extends one byte, so 0xFF reads as -1; I16 reads a signed little-endian 16-bit value.
int I8(const unsigned char* blob, std::size_t at)
{
    return static_cast<signed char>(blob[at]);
}

int I16(const unsigned char* blob, std::size_t at)
{
    return plat::LoadLeI16(blob + at);
}

bool CheckEncounters(Checker& c, const unsigned char* blob)
{
    using namespace mapblob;
    // Each table ends at the first slot whose weight byte is zero, and the kinds after that slot
    // are not checked. A kind is accepted from -32768 up to ENEMY_KIND_TOTAL - 1.
    for (int i = 0; i < kEncounterSlots && I8(blob, kEncounterWeightsOffset + i) != 0; ++i) {
        const int kind = I16(blob, kEncounterKindsOffset + 2 * static_cast<std::size_t>(i));
        if (kind < kLowestKindCode || kind >= ENEMY_KIND_TOTAL)
            return c.Refuse("header", i, "encounter kind",
                            OutsideRangeText(kind, kLowestKindCode, ENEMY_KIND_TOTAL - 1));
    }
    for (int g = 0; g < kGroupSlots && I8(blob, kGroupWeightsOffset + g) != 0; ++g) {
        const int kind = I16(blob, kGroupKindsOffset + 2 * static_cast<std::size_t>(g));
        if (kind < kLowestKindCode || kind >= ENEMY_KIND_TOTAL)
            return c.Refuse("header", g, "group lead kind",
                            OutsideRangeText(kind, kLowestKindCode, ENEMY_KIND_TOTAL - 1));
    }
    return true;
}

// placeNumber is read unsigned, and the tunes are single unsigned bytes, so only their upper
// bounds can fail. The return point is tested only when the map's flag says it keeps one.
bool CheckHeader(Checker& c, const unsigned char* blob, const MapHeader& h, int map)
{
    if (h.mapNumber != map)
        return c.Refuse("header", -1, "map number",
                        std::to_string(h.mapNumber) + " in the entry of map " + std::to_string(map));
    if (h.placeNumber >= PLACE_NAME_COUNT)
        return c.Refuse("header", -1, "place number", OutsideRangeText(h.placeNumber, 0, PLACE_NAME_COUNT - 1));
    if (h.fieldTune >= BGM_TUNE_COUNT)
        return c.Refuse("header", -1, "tune", OutsideRangeText(h.fieldTune, 0, BGM_TUNE_COUNT - 1));
    if (h.battleTune >= BGM_TUNE_COUNT)
        return c.Refuse("header", -1, "battle tune", OutsideRangeText(h.battleTune, 0, BGM_TUNE_COUNT - 1));
    if (h.KeepsReturnPoint() && !h.HasCell(h.returnX, h.returnY))
        return c.Refuse("header", -1, "return point",
                        "(" + std::to_string(h.returnX) + ", " + std::to_string(h.returnY) + ") is off the map");
    return CheckEncounters(c, blob);
}

bool CheckGrid(Checker& c, const unsigned char* blob, const MapHeader& h)
{
    // Column-major: the cell (x, y) is the byte at the grid's start + x × height + y.
    for (int x = 0; x < h.width; ++x)
        for (int y = 0; y < h.height; ++y) {
            // Example: with a height of 15, cell (2, 3) is byte 2 × 15 + 3 = 33 after kGridOffset.
            // ReadMapHeader has already checked that the whole grid ends inside the entry.
            const int tile = I8(blob, mapblob::kGridOffset + static_cast<std::size_t>(x * h.height + y));
            if (tile < mapblob::kLowestTile || tile > mapblob::kHighestTile)
                return c.Refuse("grid", -1, "tile",
                                "cell (" + std::to_string(x) + ", " + std::to_string(y) + "): tile " +
                                    OutsideRangeText(tile, mapblob::kLowestTile, mapblob::kHighestTile));
        }
    return true;
}

// Accepts ids from 1 - LOCAL_FLAG_COUNT up to EVENT_FLAG_COUNT - 1. The error text below states
// the same bounds.
bool IsFlagId(int id)
{
    return id > -LOCAL_FLAG_COUNT && id < EVENT_FLAG_COUNT;
}

bool CheckEvents(Checker& c, const unsigned char* blob, std::size_t size, const MapHeader& h)
{
    const std::size_t areaOffset = h.EventAreaOffset();
    const unsigned char* area = blob + areaOffset;
    // This cannot wrap, because ReadMapHeader refuses any entry whose event-area offset lies past
    // size.
    const std::size_t bytes = size - areaOffset;
    EventAreaLayout layout{};
    // CheckEventArea must pass before any record is read. It confirms that the eventCount records
    // and the point table fit in the bytes left, and it fills layout with the point table's place.
    if (CheckEventArea(area, bytes, h.eventCount, &layout) != EventAreaFault::None)
        return c.Refuse("event", -1, "Size", "the records and points do not fit in the entry");
    std::size_t at = 0;
    for (int i = 0; i < h.eventCount; ++i) {
        const unsigned char* record = area + at;
        const int x = eventrecord::X(record);
        const int y = eventrecord::Y(record);
        if (!h.HasCell(x, y))
            return c.Refuse("event", i, "X, Y",
                            "(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the map");
        if (!IsFlagId(eventrecord::ConditionFlag(record)))
            return c.Refuse(
                "event", i, "ConditionFlag",
                OutsideRangeText(eventrecord::ConditionFlag(record), 1 - LOCAL_FLAG_COUNT, EVENT_FLAG_COUNT - 1));
        if (!IsFlagId(eventrecord::DoneFlag(record)))
            return c.Refuse(
                "event", i, "DoneFlag",
                OutsideRangeText(eventrecord::DoneFlag(record), 1 - LOCAL_FLAG_COUNT, EVENT_FLAG_COUNT - 1));
        // Records vary in length, so the next record starts Size bytes after this one.
        at += eventrecord::Size(record);
    }
    for (std::uint32_t p = 0; p < layout.pointCount; ++p) {
        // The point count sits at pointCountOffset. Each point follows it in 4 bytes: a
        // little-endian int16 x, then y.
        const unsigned char* point = area + layout.pointCountOffset + 4 + 4 * p;
        const int x = plat::LoadLeI16(point);
        const int y = plat::LoadLeI16(point + 2);
        if (!h.HasCell(x, y))
            return c.Refuse("spawn point", static_cast<int>(p), "x, y",
                            "(" + std::to_string(x) + ", " + std::to_string(y) + ") is off the map");
    }
    return true;
}

} // namespace

std::string MapEntryFault::Line() const
{
    // Produces text like "map 12 (entry N), event 3, DoneFlag: …", where N is the pack entry
    // MapPackEntry gives for the map.
    std::string line = "map " + std::to_string(map) + " (entry " + std::to_string(MapPackEntry(map)) + "), " + record;
    if (index >= 0)
        line += " " + std::to_string(index);
    return line + ", " + field + ": " + why;
}

bool CheckMapEntry(const unsigned char* blob, std::size_t size, int map, MapEntryFault& fault)
{
    // map is set before any check, so Line can name the map whichever check refuses.
    fault.map = map;
    Checker c{fault};
    MapHeader header;
    const mapblob::BlobFault blobFault = ReadMapHeader(blob, size, header);
    if (blobFault != mapblob::BlobFault::None)
        return c.Refuse("header", -1, "width, height", BlobFaultText(blobFault));
    return CheckHeader(c, blob, header, map) && CheckGrid(c, blob, header) && CheckEvents(c, blob, size, header);
}

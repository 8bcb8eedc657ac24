/*
 * Feeds arbitrary entry bytes through the same path a real map load takes and reports how far they
 * got. The header is read first and CheckMapEntry's verdict is recorded. A readable entry with a
 * map number under MAP_COUNT is then put in a fresh world's pack, loaded through LoadPendingMap
 * and entered with EnterLoadedMap. Only an entered map has its tiles range-checked and is walked
 * and drawn for the given number of frames. The quiet text texture is installed as ZephTextTexture
 * for the run and cleared before the world stops.
 */
#include "MapEntryRunner.h"

#include <string>

#include "FieldFixture.h"
#include "fakes/QuietTextTexture.h"
#include "field/Map.h"
#include "field/MapEntryCheck.h"
#include "field/MapHeader.h"
#include "field/ScreenEffect.h"

namespace mapfuzz {
namespace {

using World = fieldtest::FieldWorld;

// Down, right, up and left in turn, a stretch each.
constexpr int kWalkOrder[] = {fakes::FakeKeyInput::kDown, fakes::FakeKeyInput::kRight, fakes::FakeKeyInput::kUp,
                              fakes::FakeKeyInput::kLeft};
// With the 64 frames the runner test expects, each of the four directions gets one stretch of 16.
constexpr int kFramesPerDirection = 16;

// Scans column by column and stops at the first cell whose tile lies outside kLowestTile to
// kHighestTile.
bool TilesInRange(CMap& map, const MapHeader& header)
{
    for (int x = 0; x < header.width; ++x)
        for (int y = 0; y < header.height; ++y)
            if (map.TileAt(x, y) < mapblob::kLowestTile || map.TileAt(x, y) > mapblob::kHighestTile)
                return false;
    return true;
}

} // namespace

RunReport RunMapEntryBytes(const std::uint8_t* data, std::size_t size, int frames)
{
    RunReport report;
    MapHeader header{};
    // An unreadable header leaves the report as constructed, with nothing checked, entered or run.
    if (ReadMapHeader(data, size, header) != mapblob::BlobFault::None)
        return report;
    const int mapNumber = header.mapNumber;
    MapEntryFault fault;
    report.passedCheck = CheckMapEntry(data, size, mapNumber, fault);
    // The map number picks the pack entry, so a number from MAP_COUNT up is checked but never
    // loaded.
    if (mapNumber >= MAP_COUNT)
        return report;

    World world;
    fakes::QuietTextTexture text;
    world.Start();
    ZephTextTexture = &text;
    world.pack.data[MapPackEntry(mapNumber)] = std::string(data, data + size);
    int loadedSize = 0;
    // LoadPendingMap returns null for an entry it refuses, and then nothing is entered.
    unsigned char* blob = LoadPendingMap(mapNumber, &loadedSize);
    if (blob != nullptr) {
        // A return point off the grid falls back to the map centre, e.g. (12, 9) on a 24 × 18 map.
        const bool atReturn = header.HasCell(header.returnX, header.returnY);
        report.entered =
            EnterLoadedMap(blob, loadedSize, atReturn ? header.returnX : header.width / 2,
                           atReturn ? header.returnY : header.height / 2, 2, true, true) == MapEntry::Entered;
    }
    if (report.entered) {
        report.tileOutOfRange = !TilesInRange(world.map(), header);
        for (int f = 0; f < frames; ++f) {
            // Frames 0 to 15 hold down, 16 to 31 right, 32 to 47 up and 48 to 63 left, then the
            // cycle repeats.
            world.keys.Hold(kWalkOrder[(f / kFramesPerDirection) % 4]);
            world.Walk(1);
            world.map().UpdateScrollCells();
            TheScreenEffect->DrawMapLayers();
            ++report.framesRun;
        }
    }
    // text is local, so the global pointer is cleared before text goes out of scope.
    ZephTextTexture = nullptr;
    world.Stop();
    return report;
}

} // namespace mapfuzz

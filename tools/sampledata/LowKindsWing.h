// The low wing (map 50), behind a door in the arena's bottom wall: keepers
// who send in a flock, a twin-shot with a marker, drinkers of the stocks,
// the kinds that choose their shots' angles, counters, moods and edge-walkers, and three dens (maps 51 to 53)
// whose wandering symbols bring the old packs. The cells are shared with the
// tests that walk there.
#pragma once

#include <vector>

#include "EventAssembler.h"

namespace sampledata {

namespace lowwing {
constexpr int kMap = 50;
// The arena's door into the wing, on the left half of its bottom row, and
// where the party stands back in the arena.
constexpr int kArenaDoorX = 5, kArenaDoorY = 18;
constexpr int kArenaArrivalX = 5, kArenaArrivalY = 17;
// In the wing and in each den: the door back and the arrival below it.
constexpr int kDoorX = 9, kDoorY = 2;
constexpr int kArrivalX = 9, kArrivalY = 4;
// The keepers stand on one row, each faced from the cell above.
constexpr int kKeeperY = 10;
constexpr int kFlockKeeperX = 4;    // kinds 90, 53, 53, 53, 53
constexpr int kArtsKeeperX = 8;     // kinds 113, 135, 135, 46, 47
constexpr int kDrinkKeeperX = 12;   // kinds 88, 88, 109
constexpr int kAngleKeeperX = 16;   // kinds 105, 136, 131, 94, 81
constexpr int kCounterKeeperX = 20; // kinds 66, 82, 125, 100, 122, 122, 133, 101
constexpr int kEdgeKeeperX = 28;    // kinds 96, 96, 96
constexpr int kMoodKeeperX = 24;    // kinds 68, 68, 84, 104, 67, 127, 80
// The dens, their doors on the wing's top row, and where the party arrives back.
constexpr int kDenMaps[3] = {51, 52, 53};
constexpr int kDenDoorXs[3] = {15, 19, 23};
constexpr int kWingArrivalY = 3;
// The packs each den's symbols bring, by their group codes, in equal shares
// (code -3's pack roams the cave).
inline const std::vector<int> kDenGroups[3] = {{-1, -2, -4, -5}, {-6, -7, -8, -9}, {-10, -11}};

constexpr bool IsDen(int map)
{
    return map >= kDenMaps[0] && map <= kDenMaps[2];
}
constexpr bool IsLowWingMap(int map)
{
    return map == kMap || IsDen(map);
}
// The den of `map`, 0 to 2.
constexpr int DenIndex(int map)
{
    return map - kDenMaps[0];
}
} // namespace lowwing

std::vector<eventscript::Record> LowWingRecords(int map);
std::vector<eventscript::Point> LowWingSpawnPoints(int map);
// The arena's door into the wing.
eventscript::Record DoorToLowWing();

} // namespace sampledata

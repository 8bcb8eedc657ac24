// The high wing (map 62), behind a door in the arena's bottom wall: keepers
// who send in the late kinds with attacks of their own, and doors to three
// halls: two (maps 63 and 64) whose wanderers bring the late special groups,
// and a wild one (map 65) whose wanderers bring late kinds drawn one by one.
// The cells are shared with the tests that walk there.
#pragma once

#include <vector>

#include "ByteBuffer.h"
#include "EventAssembler.h"

namespace sampledata {

namespace highwing {
constexpr int kMap = 62;
constexpr int kEastHallMap = 63;
constexpr int kFarHallMap = 64;
constexpr int kWildHallMap = 65;
// The wing's door in the arena's bottom row, and where the party arrives back above it.
constexpr int kArenaDoorX = 24, kArenaDoorY = 18;
constexpr int kArenaArrivalY = 17;
// In the wing and each hall: the door back and the arrival below it.
constexpr int kDoorX = 9, kDoorY = 2;
constexpr int kArrivalX = 9, kArrivalY = 4;
// The halls' doors in the wing's top row; the party comes back below them.
constexpr int kWildHallDoorX = 15, kEastHallDoorX = 20, kFarHallDoorX = 25;
constexpr int kHallDoorY = 2;
constexpr int kHallArrivalY = 3;
// The keepers stand on one row, each faced from the cell above.
constexpr int kKeeperY = 10;
constexpr int kAimKeeperX = 4;     // kinds 150, 163, 147, 174
constexpr int kFanKeeperX = 8;     // kinds 142, 157, 159, 167
constexpr int kEdgeKeeperX = 12;   // kinds 179, 180, 181, 185, 186
constexpr int kRaiderKeeperX = 16; // kind 183
constexpr int kWalkerKeeperX = 20; // kinds 170, 165, 168, 169, 160, 172, 189, 191
constexpr int kMarkKeeperX = 24;   // kinds 177, 176, 177, 176
inline const std::vector<int> kAimKinds = {150, 163, 147, 174};
inline const std::vector<int> kFanKinds = {142, 157, 159, 167};
inline const std::vector<int> kEdgeKinds = {179, 180, 181, 185, 186};
inline const std::vector<int> kRaiderKinds = {183};
inline const std::vector<int> kWalkerKinds = {170, 165, 168, 169, 160, 172, 189, 191};
// The mark of kind 177 names one of slots 0 to 3: the four stand there.
inline const std::vector<int> kMarkKinds = {177, 176, 177, 176};
// The special groups the halls' wanderers bring, one drawn per encounter.
inline const std::vector<int> kEastHallGroups = {-12, -13, -14, -15};
inline const std::vector<int> kFarHallGroups = {-16, -17, -18, -19};
// The wild hall's encounter candidates: each draws its kind, -1 one of the
// fifteen late kinds, -2 one of the five last ones.
constexpr int kLateKindCandidate = -1;
constexpr int kLastKindCandidate = -2;

constexpr bool IsHighHall(int map)
{
    return map == kEastHallMap || map == kFarHallMap || map == kWildHallMap;
}
constexpr bool IsHighWingMap(int map)
{
    return map == kMap || IsHighHall(map);
}
constexpr int HallDoorX(int hall)
{
    return hall == kEastHallMap ? kEastHallDoorX : hall == kFarHallMap ? kFarHallDoorX : kWildHallDoorX;
}
} // namespace highwing

std::vector<eventscript::Record> HighWingRecords(int map);
std::vector<eventscript::Point> HighHallSpawnPoints(int map);
// The arena's door into the wing.
eventscript::Record DoorToHighWing();
// A hall's fixed groups: each of its special groups as likely.
void PutHighHallGroups(Bytes& b, int map);

} // namespace sampledata

// The watchers' hall (map 44), behind a third door on the first floor: six
// trainers, each sending in enemies whose moves and attacks wait on one
// family of conditions (chance and where the party stands about them, how
// near the party comes, who stands in line with them, the state of their
// own group, the state of the party, the field's edges and the shots on it).
// The cells and kinds are shared with the tests that fight there.
#pragma once

#include <vector>

#include "EventAssembler.h"

namespace sampledata {

namespace watchers {
constexpr int kMap = 44;
// The door on the first floor, two steps above its arrival, and where it leads.
constexpr int kFloorDoorX = 9, kFloorDoorY = 5;
constexpr int kArrivalX = 9, kArrivalY = 4;
constexpr int kDoorX = 9, kDoorY = 2;
// The trainers stand on one row, each faced from the cell above.
constexpr int kTrainerY = 9;
constexpr int kSentryTrainerX = 4;
constexpr int kReachTrainerX = 8;
constexpr int kLineTrainerX = 12;
constexpr int kGroupTrainerX = 16;
constexpr int kPartyTrainerX = 20;
constexpr int kFieldTrainerX = 24;

// Kinds that watch where the party stands: in front, behind, at the sides, by chance.
constexpr int kSentryKind = 69, kSideEyeKind = 73;
// Kinds that wait for the party to come near, or to keep away.
constexpr int kNearReachKind = 86, kBackReachKind = 91, kFarReachKind = 97;
// Kinds that fire along their rows and columns, and along the diagonals.
constexpr int kRowLineKind = 117, kColumnLineKind = 130, kDiagonalKind = 76;
// A carer that heals, cures, revives and strengthens its flock, and the flock.
constexpr int kCarerKind = 43, kFlockKind = 54;
// A kind that reads the party: who casts, who is ailing, what the stocks hold.
constexpr int kReaderKind = 55;
// A kind that keeps off the corners and edges, and one that watches the shots.
constexpr int kCornerKind = 188, kShotWatcherKind = 87;

inline const std::vector<int> kSentryKinds = {kSentryKind, kSideEyeKind, kSentryKind};
inline const std::vector<int> kReachKinds = {kNearReachKind, kBackReachKind, kFarReachKind};
inline const std::vector<int> kLineKinds = {kRowLineKind, kColumnLineKind, kDiagonalKind};
inline const std::vector<int> kGroupKinds = {kCarerKind, kFlockKind, kFlockKind, kFlockKind};
inline const std::vector<int> kPartyKinds = {kReaderKind, kReaderKind};
inline const std::vector<int> kFieldKinds = {kCornerKind, kShotWatcherKind, kCornerKind};
} // namespace watchers

std::vector<eventscript::Record> WatchersHallRecords();
// The hall's door on the first floor.
eventscript::Record DoorToWatchersHall();

} // namespace sampledata

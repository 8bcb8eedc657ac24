// The shot hall (map 68), behind a door in the high wing's top row: sixteen
// keepers, each sending in kinds whose shots start, fly and meet the edge in
// the way of the kind that fired them, the pairs that hold each other, a
// watcher of whirls beside a whirl maker, and two kinds whose element is
// their place in the phase order. The cells are shared with the tests that
// walk there.
#pragma once

#include <vector>

#include "EventAssembler.h"

namespace sampledata {

namespace shothall {
constexpr int kMap = 68;
// The hall's door in the high wing's top row, and where the party arrives back below it.
constexpr int kWingDoorX = 5, kWingDoorY = 2;
constexpr int kWingArrivalY = 3;
// In the hall: the door back and the arrival below it.
constexpr int kDoorX = 9, kDoorY = 2;
constexpr int kArrivalX = 9, kArrivalY = 4;
// The keepers stand on two rows, eight a row, each faced from the cell above.
constexpr int kFrontRowY = 7;
constexpr int kBackRowY = 11;
constexpr int kFirstKeeperX = 3;
constexpr int kKeeperStep = 3;
constexpr int kKeepersARow = 8;

// The hall's herald, a kind met only here: it spurs its fellows' attack,
// and the kinds fought elsewhere too fire their hall shots only while
// spurred, so only in the battles the herald is sent into.
constexpr int kHeraldKind = 146;

// The keepers by number, front row first. The first two send in kinds
// fought only here; the paired keepers two kinds fought elsewhere too, with
// the herald that lets them fire their hall shots.
enum Keeper {
    kSeekersKeeper,   // 187, 151, 128: shots that seek the party again, a ring round itself
    kSpraysKeeper,    // 108, 112, 184, 176: shots that scatter, spray, stop and turn from the edge
    kAimersKeeper,    // 102, 133: shots that aim again, faster, and at each member
    kSpiralsKeeper,   // 126, 131: a ring that starts turning, shots of eight chances
    kCrossKeeper,     // 139, 180: a cross on the field's centre, shots turned five ways
    kAxesKeeper,      // 144, 159: twisting rings, shots along the axes
    kChasersKeeper,   // 153, 163: chasers, rings that fall the stored way
    kBurstsKeeper,    // 162, 165: bursts at the edge and near a member into steered shots
    kBouncersKeeper,  // 167, 177: lanes from the top, shots that bounce
    kReturnersKeeper, // 178, 179: shots that come back, dart, or lie in wait
    kMinesKeeper,     // 181, 190: shots in three ways, shots at the leader and mines
    kWatcherKeeper,   // 175, 169: upward seekers and stars, a shot steered while watched
    kPairsKeeper,     // 173, 173, 173: pairs that hold each other
    kWhirlKeeper,     // 87, 35, 151: a watcher of whirls beside a pushing and a pulling whirl maker
    kDiagonalsKeeper, // 155, 184: diagonals, shots that stop and burst
    kElementsKeeper,  // 181, 177 behind a herald each: the second in the phase order and the fourth
    kKeeperCount
};

inline const std::vector<std::vector<int>> kKeeperKinds = {
    {187, 151, 128},         {108, 112, 184, 176},    {102, 133, kHeraldKind}, {126, 131, kHeraldKind},
    {139, 180, kHeraldKind}, {144, 159, kHeraldKind}, {153, 163, kHeraldKind}, {162, 165, kHeraldKind},
    {167, 177, kHeraldKind}, {178, 179, kHeraldKind}, {181, 190, kHeraldKind}, {175, 169, kHeraldKind},
    {173, 173, 173},         {87, 35, 151},           {155, 184, kHeraldKind}, {kHeraldKind, 181, kHeraldKind, 177}};

// A keeper's place in the hall: its column and row by its number.
constexpr int KeeperX(int keeper)
{
    return kFirstKeeperX + kKeeperStep * (keeper % kKeepersARow);
}
constexpr int KeeperY(int keeper)
{
    return keeper < kKeepersARow ? kFrontRowY : kBackRowY;
}
} // namespace shothall

std::vector<eventscript::Record> ShotHallRecords();
// The high wing's door into the hall.
eventscript::Record DoorToShotHall();

} // namespace sampledata

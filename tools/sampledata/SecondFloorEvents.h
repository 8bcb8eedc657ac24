// The floor guide's second floor (map 4) and the trial behind it (map 21).
// The second floor holds a switch room whose two levers open the gate to
// the trial's door (a third, inside, opens it on the way back out), a music
// box that plays its own tune and stops it, a grave whose ghost rises in
// silence and fights to its own tune, leaving an old key, the chest that
// takes the key and holds the compass, and a sage who reads the party's
// growth. The trial records a return point at its threshold; its symbols
// spawn on its points, and the compass points the way to its altar, which
// sends the party back out. The cells are shared with the tests that walk
// there.
#pragma once

#include <vector>

#include "EventAssembler.h"

namespace sampledata {

namespace secondfloor {
constexpr int kMap = 4;
constexpr int kArrivalX = 9, kArrivalY = 7;
// The switch room: a wall along row 4 (columns 14-23) and column 14 (rows
// 1-3) closes an alcove whose only way in is the gate's cell.
constexpr int kAlcoveWallY = 4;
constexpr int kAlcoveLeft = 14, kAlcoveRight = 23;
constexpr int kGateX = 18, kGateY = kAlcoveWallY;
// The levers, each examined from the cell below: two outside the alcove,
// and one inside it that opens the gate again for a party coming back out
// of the trial (every entry of the floor closes the gate).
constexpr int kLeverAX = 16, kLeverBX = 20, kLeverY = 5;
constexpr int kInnerLeverX = 16, kInnerLeverY = 2;
// The trial's door in the alcove, and where the party comes back out.
constexpr int kTrialDoorX = 18, kTrialDoorY = 2;
constexpr int kBackFromTrialX = 18, kBackFromTrialY = 3;
// Examined from the cell below.
constexpr int kMusicBoxX = 4, kMusicBoxY = 2;
// Examined from the cell above.
constexpr int kGraveX = 4, kGraveY = 11;
constexpr int kKeyChestX = 7, kKeyChestY = 11;
constexpr int kSageX = 12, kSageY = 11;
// Flags.
constexpr int kGhostLaidFlag = 128;
constexpr int kKeyChestFlag = 129;
constexpr int kTrialDoneFlag = 130;
// Flags of the floor alone: they clear whenever the map is entered again.
constexpr int kLeverAFlag = -1;
constexpr int kLeverBFlag = -2;
constexpr int kGateOpenFlag = -3;
constexpr int kMusicBoxPlayingFlag = -4;
// The old key the ghost leaves, which the chest takes.
constexpr int kOldKey = 40;
// Tunes: the music box's and the ghost's battle.
constexpr int kMusicBoxTune = 9;
constexpr int kGhostTune = 8;
// The ghost's kinds: a bat and a slime, within a new party's strength.
inline const std::vector<int> kGhostKinds = {1, 0};
} // namespace secondfloor

namespace trial {
constexpr int kMap = 21;
constexpr int kDoorX = 9, kDoorY = 1;
constexpr int kArrivalX = 9, kArrivalY = 3;
// Stepping on it records the return point.
constexpr int kThresholdX = 9, kThresholdY = 5;
constexpr int kHintStoneX = 10, kHintStoneY = 3;
constexpr int kAltarX = 16, kAltarY = 16;
// Set while the party does not hold the compass: the hint stone speaks.
constexpr int kNoCompassFlag = -5;
// The trial's wandering symbols bring the kinds of the first fighter.
inline const std::vector<int> kEncounterKinds = {0, 1};
} // namespace trial

std::vector<eventscript::Record> SecondFloorRecords();
std::vector<eventscript::Record> TrialRecords();
std::vector<eventscript::Point> TrialSpawnPoints();
// The way the compass points on the trial's map from (x, y): 0 up, 1 left,
// 2 down, 3 right, towards the altar.
int TrialCompassDirection(int x, int y);

} // namespace sampledata

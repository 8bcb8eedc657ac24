// The events of the living maps: the hall of map 2, behind the door in the
// first map's west wall, with its wandering enemy symbols and gimmicks, and
// the wanderers of the cave (map 1). The cells are shared with the tests
// that walk there.
#pragma once

#include <vector>

#include "EventAssembler.h"

namespace sampledata {

namespace hall {
// The door from the first map and where it leads.
constexpr int kFirstMapDoorX = 0, kFirstMapDoorY = 3;
constexpr int kDoorX = 14, kDoorY = 7;
constexpr int kArrivalX = 15, kArrivalY = 7;
// The wanderer that chases whoever comes near: it spawns in the hall's
// north, away from the way to the number puzzle.
constexpr int kChaserX = 19, kChaserY = 2;
// The gimmicks.
constexpr int kTrapAX = 19, kTrapAY = 7;
constexpr int kTrapBX = 21, kTrapBY = 7;
constexpr int kLauncherX = 28, kLauncherY = 5;
constexpr int kBlockX = 22, kBlockY = 10;
constexpr int kPlateX = 22, kPlateY = 12;
constexpr int kSwitchAX = 16, kSwitchAY = 11;
constexpr int kSwitchBX = 17, kSwitchBY = 11;
constexpr int kOneShotX = 18, kOneShotY = 12;
constexpr int kSecondLauncherX = 15, kSecondLauncherY = 13;
constexpr int kArrowUpX = 24, kArrowUpY = 11;
constexpr int kArrowDownX = 25, kArrowDownY = 11;
constexpr int kPuzzleStartX = 27, kPuzzleStartY = 9;
constexpr int kPuzzleStoneX = 26, kPuzzleStoneY = 12; // stones 1, 2, 3 from here eastward
constexpr int kPuzzleChestX = 28, kPuzzleChestY = 10;
// Flowers, which the player walks and wandering symbols do not: a way from
// below the arrival along row 8 to the east wall, and the puzzle's corner
// from here to the hall's east and south walls.
constexpr int kFlowerWayY = kArrivalY + 1;
constexpr int kPuzzleCornerX = 25, kPuzzleCornerY = kFlowerWayY;
// Flags.
constexpr int kOneShotFlag = 111;
// Set once the puzzle's chest is taken.
constexpr int kPuzzleChestFlag = 112;
// Set by the game when the puzzle is solved: the chest shows.
constexpr int kPuzzleSolvedFlag = 38;
// Pictures.
constexpr int kBlockPicture = 30;
constexpr int kPlatePicture = 37;
constexpr int kSwitchOffPicture = 35;
constexpr int kOneShotPicture = 52;
constexpr int kTrapPicture = 39;
constexpr int kLeftLauncherPicture = 41;
constexpr int kRightLauncherPicture = 43;
constexpr int kArrowUpPicture = 59;
constexpr int kArrowRightPicture = 62;
constexpr int kStonePicture = 23; // the start stone; the numbered stones are 24, 32 and 33
} // namespace hall

std::vector<eventscript::Record> HallRecords();
std::vector<eventscript::Point> HallSpawnPoints();
// The door in the first map's west wall.
eventscript::Record DoorToHall();
std::vector<eventscript::Record> CaveWanderers();

} // namespace sampledata

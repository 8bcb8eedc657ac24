// The floor guide's third floor (map 5, 20F, which the gossip opens) and the
// three rooms behind its doors, each ruled by how its map weighs the party's
// level. 音無し山 (map 22) lies far above a new party: a dark idol there
// strengthens every foe of the mountain until it is broken, and the mountain's
// sentries run down a party far weaker than the mountain. 黄土山 (map 23) also
// lies far above a new party, but its wanderers never take a party for
// weaker than two levels below the hill: green ones come among them. In the
// dojo of タビダチの村 (map 24) a master's bout of a slime and a bat pays
// its whole experience to a party above their level, which any other place
// cuts. The cells are shared with the tests that walk there.
#pragma once

#include <vector>

#include "EventAssembler.h"
#include "core/GameConstants.h"

namespace sampledata {

namespace levelrooms {
constexpr int kFloorMap = 5;
// The guide brings the party to (9, 7); the doors stand on row 6 to the
// east, each stepped on from the row below.
constexpr int kFloorArrivalX = 9, kFloorArrivalY = 7;
constexpr int kDoorsY = 6;
constexpr int kMountainDoorX = 12, kHillDoorX = 15, kDojoDoorX = 18;

constexpr int kMountainMap = 22;
constexpr int kHillMap = 23;
constexpr int kDojoMap = 24;
// Every room is entered at (2, 7), facing right, beside its door back at (1, 7).
constexpr int kArrivalX = 2, kArrivalY = 7;
constexpr int kDoorBackX = 1, kDoorBackY = 7;

// The rooms' levels: ten and more above a new party's.
constexpr int kMountainLevel = 12;
constexpr int kHillLevel = 12;

// The mountain: its keeper, faced from the cell above, and the idol, faced
// from the cell below; breaking the idol sets the game's flag that takes
// the strength from the foes of such a place from the party's next entry on.
constexpr int kKeeperX = 4, kKeeperY = 8;
constexpr int kIdolX = 6, kIdolY = 6;
constexpr int kIdolBrokenFlag = MAP_STAT_BONUS_OFF_FLAG;
constexpr int kKeeperBeatenFlag = 241;
// The hill's wanderers come east of its arrival, in sight of it.
constexpr int kHillWanderersLeft = 8;
// The dojo's master, faced from the cell above.
constexpr int kMasterX = 4, kMasterY = 8;
// The mountain's, the hill's and the master's foes: a slime and a bat.
inline const std::vector<int> kRoomKinds = {0, 1};
} // namespace levelrooms

// The map kind of a map: 1 the dark mountain, 3 the hill, 4 the dojo, 0 elsewhere.
int MapKindOf(int map);
// The enemy level of a map, compared with the party's by its symbols.
int MapLevelOf(int map);
std::vector<eventscript::Record> LevelFloorRecords();
std::vector<eventscript::Record> LevelRoomRecords(int map);
bool IsLevelRoom(int map);

} // namespace sampledata

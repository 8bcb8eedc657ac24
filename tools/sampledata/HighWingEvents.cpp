#include "HighWingEvents.h"

#include "ArenaEvents.h"
#include "SampleData.h"
#include "SymbolBehaviour.h"

namespace sampledata {
namespace {

using eventscript::Point;
using eventscript::Record;
using eventscript::Script;
using namespace highwing;

constexpr int kSetupClass = 11;
constexpr int kFaceUp = 1;
constexpr int kFaceDown = 3;
constexpr int kTrainerFlags = 1;
// Set once a keeper is beaten: one flag each, by the keeper's place in the row.
constexpr int kFirstKeeperBeatenFlag = 180;
// The map header's fixed groups: kinds, weights and patterns, one a group.
constexpr std::size_t kGroupKinds = 38;
constexpr std::size_t kGroupWeights = 102;
constexpr std::size_t kGroupPatterns = 118;

Record Keeper(int place, int x, const char16_t* offer, const std::vector<int>& kinds)
{
    return KindTrainer(x, kKeeperY, offer, kinds, kFirstKeeperBeatenFlag + place, kTrainerFlags);
}

Record DoorBackToArena()
{
    return Door(kDoorX, kDoorY, Script().ChangeMap(arena::kMap, kArenaDoorX, kArenaArrivalY, kFaceUp));
}

Record DoorBackToWing(int hall)
{
    return Door(kDoorX, kDoorY, Script().ChangeMap(kMap, HallDoorX(hall), kHallArrivalY, kFaceDown));
}

Record DoorToHall(int hall)
{
    return Door(HallDoorX(hall), kHallDoorY, Script().ChangeMap(hall, kArrivalX, kArrivalY, kFaceDown));
}

// One wanderer on each of the hall's four spawn points.
Record HallSetup()
{
    Script s;
    s.Raw(OP_SPAWN_AT_POINTS, {4, 4, kRandomPattern, 5, 15, kFadesIn | kRestsSometimes | kReflects});
    s.End();
    return Record{1, 1, 0, 0, 0, 0, kSetupClass, true, s.Code()};
}

} // namespace

std::vector<Record> HighWingRecords(int map)
{
    if (IsHighHall(map))
        return {DoorBackToWing(map), HallSetup()};
    return {DoorBackToArena(), DoorToHall(kWildHallMap), DoorToHall(kEastHallMap), DoorToHall(kFarHallMap),
            Keeper(0, kAimKeeperX, u"狙いをつける魔物たちだ。", kAimKinds),
            // The battles a party with bare hands cannot win say what to bring.
            Keeper(1, kFanKeeperX, u"扇と列で撃つ魔物たちだ。\n武器棚の一番強い武器を持ってこい。", kFanKinds),
            Keeper(2, kEdgeKeeperX,
                   u"端から撃つ魔物たちだ。\n仲間が倒れると強くなるぞ。\n武器棚の一番強い武器を持ってこい。",
                   kEdgeKinds),
            Keeper(3, kRaiderKeeperX,
                   u"斜めに撃ち、端から撃ち返し、\n色を奪う魔物だ。\n武器棚の一番強い武器を持ってこい。", kRaiderKinds),
            Keeper(4, kWalkerKeeperX, u"歩みの変わった魔物たちだ。", kWalkerKinds),
            Keeper(5, kMarkKeeperX, u"印を持つ者に気をつけろ。\n傷ついた者は数で撃つぞ。", kMarkKinds)};
}

// Sorted by row, as the spawn commands expect, away from the door.
std::vector<Point> HighHallSpawnPoints(int map)
{
    if (!IsHighHall(map))
        return {};
    return {{4, 8}, {15, 8}, {4, 11}, {15, 11}};
}

Record DoorToHighWing()
{
    return Door(kArenaDoorX, kArenaDoorY, Script().ChangeMap(kMap, kArrivalX, kArrivalY, kFaceDown));
}

void PutHighHallGroups(Bytes& b, int map)
{
    if (map == kWildHallMap)
        return;
    const std::vector<int>& groups = map == kEastHallMap ? kEastHallGroups : kFarHallGroups;
    const int weight = 100 / static_cast<int>(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Put16(b, kGroupKinds + 2 * g, static_cast<std::uint32_t>(groups[g]));
        Put8(b, kGroupWeights + g, static_cast<std::uint32_t>(weight));
        Put8(b, kGroupPatterns + g, 0);
    }
}

} // namespace sampledata

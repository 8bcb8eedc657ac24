#include "LowKindsWing.h"

#include "ArenaEvents.h"
#include "SampleData.h"
#include "SymbolBehaviour.h"

namespace sampledata {
namespace {

using eventscript::Point;
using eventscript::Record;
using eventscript::Script;
using namespace lowwing;

constexpr int kSetupClass = 11;
constexpr int kDenSymbol = 3; // a wandering symbol
constexpr int kFaceUp = 1;
constexpr int kFaceDown = 3;
// Set once a keeper is beaten: one flag each, by the keeper's place in the
// row (clear of the flag that takes the strength from the dark mountain's foes).
constexpr int kFirstKeeperBeatenFlag = 250;

Record Keeper(int place, int x, const char16_t* offer, const std::vector<int>& kinds)
{
    return KindTrainer(x, kKeeperY, offer, kinds, kFirstKeeperBeatenFlag + place);
}

std::vector<Record> WingRecords()
{
    std::vector<Record> records = {
        Door(kDoorX, kDoorY, Script().ChangeMap(arena::kMap, kArenaArrivalX, kArenaArrivalY, kFaceUp)),
        Keeper(0, kFlockKeeperX, u"群れが寄ると頭が輪を撃つぞ。", {90, 53, 53, 53, 53}),
        Keeper(1, kArtsKeeperX, u"向きで撃ち分け、狙いを付けて撃つ魔物だ。", {113, 135, 135, 46, 47}),
        Keeper(2, kDrinkKeeperX, u"六つの力を吸い尽くす魔物たちだ。", {88, 88, 109}),
        Keeper(3, kAngleKeeperX, u"撃つ向きも数も魔物しだいだ。", {105, 136, 131, 94, 81}),
        Keeper(4, kCounterKeeperX, u"数を数えて技を選ぶ魔物たちだ。", {66, 82, 125, 100, 122, 122, 133, 101}),
        Keeper(5, kMoodKeeperX, u"気分で技を変える魔物たちだ。", {68, 68, 84, 104, 67, 127, 80}),
        Keeper(6, kEdgeKeeperX, u"端に来ると輪を撃つ魔物たちだ。", {96, 96, 96})};
    for (int den = 0; den < 3; ++den)
        records.push_back(
            Door(kDenDoorXs[den], kDoorY, Script().ChangeMap(kDenMaps[den], kArrivalX, kArrivalY, kFaceDown)));
    return records;
}

// A den: its door back into the wing, a symbol on each of its four spawn
// points, and more as packs are beaten.
std::vector<Record> DenRecords(int map)
{
    Script s;
    s.Raw(OP_SPAWN_AT_POINTS, {4, 4, kRandomPattern, 5, 15, kFadesIn | kRestsSometimes | kReflects});
    // Packs come back: at most six symbols, one more every 400 frames.
    s.Raw(OP_ADD_EVENT_SLOT, {6, 400, 0, 0, 0, 0, 0, kDenSymbol, 5, 10, kReflects});
    s.End();
    const int doorX = kDenDoorXs[DenIndex(map)];
    return {Door(kDoorX, kDoorY, Script().ChangeMap(kMap, doorX, kWingArrivalY, kFaceDown)),
            Record{1, 1, 0, 0, 0, 0, kSetupClass, true, s.Code()}};
}

} // namespace

std::vector<Record> LowWingRecords(int map)
{
    return map == kMap ? WingRecords() : DenRecords(map);
}

// Sorted by row, as the spawn commands expect: two in the upper half of
// each den, where a pack of code -7 is of kind 109, and two in the lower,
// where it is of kind 113.
std::vector<Point> LowWingSpawnPoints(int map)
{
    if (!IsDen(map))
        return {};
    return {{4, 5}, {14, 5}, {6, 12}, {12, 12}};
}

Record DoorToLowWing()
{
    return Door(kArenaDoorX, kArenaDoorY, Script().ChangeMap(kMap, kArrivalX, kArrivalY, kFaceDown));
}

} // namespace sampledata

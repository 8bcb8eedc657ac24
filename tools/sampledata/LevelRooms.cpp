#include "LevelRooms.h"

#include "ArenaEvents.h"
#include "SampleData.h"
#include "SymbolBehaviour.h"

namespace sampledata {
namespace {

using eventscript::Record;
using eventscript::Script;
using namespace levelrooms;

constexpr int kConfirmClass = 2;
constexpr int kMapStartClass = 3;
constexpr int kSetupClass = 11;
constexpr int kFaceDown = 3;
constexpr int kFaceRight = 4;
constexpr int kBattleTune = 4;

// The map kinds, as the map's flag word holds them.
constexpr int kBlessedFoesKind = 1;
constexpr int kLevelFloorKind = 3;
constexpr int kWholeExperienceKind = 4;

// Pictures.
constexpr int kIdolPicture = 23;
constexpr int kMasterPicture = 13;

// Each room greets the party once.
constexpr int kMountainGreetedFlag = 242;
constexpr int kHillGreetedFlag = 243;
constexpr int kDojoGreetedFlag = 244;

// A lost bout brings the party back with 1 HP; the master makes it whole.
constexpr int kWholeRecovery = 99999;

// The mountain's sentries, in its east, away from the keeper and the idol:
// they stand and turn, and react to nothing unless the mountain finds the
// party far weaker than itself.
constexpr int kSentry = 9;
constexpr int kSentrySpeedTenths = 10;
constexpr int kSentryCells[][2] = {{18, 3}, {21, 5}, {19, 9}, {22, 11}, {20, 12}};
// The hill's wanderers.
constexpr int kHillWanderers = 10;

Record Greeting(int flag, const char16_t* words)
{
    return Record{1, 1, 0, flag, 0, 0, kMapStartClass, true, Script().Message(words).SetFlag(1, flag).End().Code()};
}

Record DoorBack(int floorDoorX)
{
    return Door(kDoorBackX, kDoorBackY, Script().ChangeMap(kFloorMap, floorDoorX, kFloorArrivalY, kFaceDown));
}

Record Setup(const Script& s)
{
    return Record{1, 1, 0, 0, 0, 0, kSetupClass, true, s.Code()};
}

// Broken, the idol is gone for good (the flag it sets is its done flag, so
// its words come first); from the party's next entry on, the mountain's foes
// fight with their own strength.
Record Idol()
{
    const Script s = Script()
                         .Message(u"闇の像だ。\n山の魔物に力を与えている。")
                         .Message(u"像を打ち砕いた！\n一度外へ出れば、\n山を覆う闇は晴れるだろう。")
                         .SetFlag(1, kIdolBrokenFlag)
                         .End();
    return Record{kIdolX, kIdolY, 0, kIdolBrokenFlag, 0, kIdolPicture, kConfirmClass, false, s.Code()};
}

std::vector<Record> MountainRecords()
{
    Script sentries;
    for (const auto& cell : kSentryCells)
        sentries.SpawnSymbol(cell[0], cell[1], kSentry, kSentrySpeedTenths, 0);
    sentries.End();
    return {Greeting(kMountainGreetedFlag, u"音無し山だ。\n闇の魔物は弱い旅人を見逃さない。"), Setup(sentries),
            DoorBack(kMountainDoorX),
            KindTrainer(kKeeperX, kKeeperY, u"闇の像がある限り、\n我らは倒れぬ。", kRoomKinds, kKeeperBeatenFlag),
            Idol()};
}

std::vector<Record> HillRecords()
{
    constexpr int kWord = kFadesIn | kRestsSometimes | kReflects;
    Script s;
    s.Raw(OP_SPAWN_IN_AREA, {kHillWanderers, kHillWanderers, kHillWanderersLeft, 2, MapWidth(kHillMap) - 2,
                             MapHeight(kHillMap) - 2, kRandomPattern, 5, 10, kWord})
        .End();
    return {Greeting(kHillGreetedFlag, u"黄土山だ。\n山の魔物は旅人を侮らない。\n弱い旅人にも緑の魔物が混じる。"),
            Setup(s), DoorBack(kHillDoorX)};
}

// The master's bout may be fought again and again.
Record Master()
{
    Script s;
    const int fled = s.L("fled");
    const int lost = s.L("lost");
    s.Message(u"弱い相手からも、\nここでは余さず学べる。\n稽古をつけよう。")
        .Battle(kBattleTune, fled, 0, lost, 0, kRoomKinds)
        .Message(u"よい稽古だった。")
        .End()
        .Label(fled)
        .End()
        .Label(lost)
        .RecoverParty(0, kWholeRecovery)
        .RecoverParty(1, kWholeRecovery)
        .Message(u"出直してこい。")
        .End();
    return Record{kMasterX, kMasterY, 0, 0, 0, kMasterPicture, kConfirmClass, false, s.Code()};
}

std::vector<Record> DojoRecords()
{
    return {Greeting(kDojoGreetedFlag, u"タビダチの村の道場だ。\n格下の相手からも経験を余さず得られる。"),
            DoorBack(kDojoDoorX), Master()};
}

} // namespace

int MapKindOf(int map)
{
    switch (map) {
    case kMountainMap:
        return kBlessedFoesKind;
    case kHillMap:
        return kLevelFloorKind;
    case kDojoMap:
        return kWholeExperienceKind;
    default:
        return 0;
    }
}

int MapLevelOf(int map)
{
    if (map == kMountainMap)
        return kMountainLevel;
    if (map == kHillMap)
        return kHillLevel;
    return 1 + map / 10;
}

bool IsLevelRoom(int map)
{
    return map == kMountainMap || map == kHillMap || map == kDojoMap;
}

std::vector<Record> LevelFloorRecords()
{
    return {Door(kMountainDoorX, kDoorsY, Script().ChangeMap(kMountainMap, kArrivalX, kArrivalY, kFaceRight)),
            Door(kHillDoorX, kDoorsY, Script().ChangeMap(kHillMap, kArrivalX, kArrivalY, kFaceRight)),
            Door(kDojoDoorX, kDoorsY, Script().ChangeMap(kDojoMap, kArrivalX, kArrivalY, kFaceRight))};
}

std::vector<Record> LevelRoomRecords(int map)
{
    if (map == kMountainMap)
        return MountainRecords();
    if (map == kHillMap)
        return HillRecords();
    return DojoRecords();
}

} // namespace sampledata

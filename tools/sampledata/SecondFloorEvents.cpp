#include "SecondFloorEvents.h"
#include "SymbolBehaviour.h"

#include <cstdlib>

#include "ArenaEvents.h"

#include "core/GameConstants.h"
#include "media/PlaySE.h"

namespace sampledata {
namespace {

using eventscript::Point;
using eventscript::Record;
using eventscript::Script;
using namespace secondfloor;

constexpr int kTouchClass = 1;
constexpr int kConfirmClass = 2;
constexpr int kSetupClass = 11;
constexpr int kChestKind = 1;
constexpr int kItems = 0;
constexpr int kNoTune = -1;

// Pictures.
constexpr int kGravePicture = 17; // the sign's post
constexpr int kClosedBoxPicture = 18;
constexpr int kOpenBoxPicture = 19;
constexpr int kChestPicture = 18;
constexpr int kStonePicture = 23;
constexpr int kGatePicture = 25;
constexpr int kLeverUpPicture = 35;
constexpr int kLeverDownPicture = 36;
constexpr int kSagePicture = 13;
constexpr int kAltarPicture = 57;

constexpr int kFaceDown = 3;

// Condition kinds of the conditional jump.
constexpr int kFlagSet = 0;
constexpr int kItemHeld = 3;
constexpr int kPartyLevel = 4;
constexpr int kEquipLevel = 5;
constexpr int kEveryMagic = 6;
// Of the set-flag-if command.
constexpr int kItemHeldIf = 1;

// A fade of the field tune into silence, and a tune's fade-in, in frames.
constexpr int kSilenceFrames = 90;
constexpr int kBoxFadeFrames = 30;

// A lost battle brings the party back with 1 HP: the ghost's grave makes it
// whole again before its words, as the other figures do.
constexpr int kWholeRecovery = 99999;

Record Confirmed(int x, int y, int picture, const Script& script, int doneFlag = 0, int kind = 0)
{
    return Record{x, y, 0, doneFlag, kind, picture, kConfirmClass, false, script.Code()};
}

// Pulled, a lever comes down and stays down while the party stays on the
// floor (its flag is the floor's own); once both are down the gate opens.
Record Lever(int x, int ownFlag, int otherFlag)
{
    Script s;
    const int done = s.L("done");
    s.EndIf(1, kFlagSet, ownFlag)
        .SwitchOn(ownFlag)
        .SetPicture(kLeverDownPicture)
        .Message(u"レバーを下ろした。")
        .IfJump(0, kFlagSet, otherFlag, done)
        .SwitchOn(kGateOpenFlag)
        .Message(u"どこかで門の開く音がした。")
        .Label(done)
        .End();
    return Confirmed(x, kLeverY, kLeverUpPicture, s);
}

// Inside the alcove: pulled, it opens the gate for the way out; the gate
// closes again on the floor's next entry, and the lever comes back up.
Record InnerLever()
{
    Script s;
    s.EndIf(1, kFlagSet, kGateOpenFlag)
        .SwitchOn(kGateOpenFlag)
        .SetPicture(kLeverDownPicture)
        .Message(u"レバーを下ろした。\n門が開いた。")
        .End();
    return Confirmed(kInnerLeverX, kInnerLeverY, kLeverUpPicture, s);
}

Record Gate()
{
    return Record{kGateX, kGateY, 0, kGateOpenFlag, 0, kGatePicture, 0, false, Script().End().Code()};
}

Record TrialDoor()
{
    return Door(kTrialDoorX, kTrialDoorY,
                Script().ChangeMap(trial::kMap, trial::kArrivalX, trial::kArrivalY, kFaceDown));
}

// Each turn of its key starts or stops the box: its own tune comes in, or
// the field tune fades out and the floor stays silent until the party
// leaves it.
Record MusicBox()
{
    Script s;
    const int stop = s.L("stop");
    s.ToggleSwitch(kMusicBoxPlayingFlag)
        .IfJump(0, kFlagSet, kMusicBoxPlayingFlag, stop)
        .SetPicture(kOpenBoxPicture)
        .ChangeBgm(kMusicBoxTune, kBoxFadeFrames)
        .Message(u"オルゴールが鳴りだした。")
        .End()
        .Label(stop)
        .SetPicture(kClosedBoxPicture)
        .ChangeBgm(kNoTune, kBoxFadeFrames)
        .Message(u"オルゴールが止まった。")
        .End();
    return Confirmed(kMusicBoxX, kMusicBoxY, kClosedBoxPicture, s);
}

// The field tune fades into silence, a pause, a cold sound, the leader
// fades away and back; then the ghost fights to its own tune. Laid to
// rest, it leaves the old key, and the field tune starts again.
Record Grave()
{
    Script s;
    const int fled = s.L("fled");
    const int lost = s.L("lost");
    s.Message(u"古い墓だ。\n……空気が冷たくなった。")
        .ChangeBgm(kNoTune, kSilenceFrames)
        .Wait(60)
        .PlaySe(SE_WHITE_OUT)
        .FadePlayer(0)
        .Wait(30)
        .FadePlayer(1)
        .Message(u"亡霊が現れた！")
        .Battle(kGhostTune, fled, 1, lost, 0, kGhostKinds)
        .Message(u"亡霊は消え、\n古い鍵が残された。")
        .AddItems(kItems, kOldKey, 1)
        .SetFlag(1, kGhostLaidFlag)
        .End()
        .Label(fled)
        .Message(u"亡霊は闇に消えた……。")
        .End()
        .Label(lost)
        .RecoverParty(0, kWholeRecovery)
        .RecoverParty(1, kWholeRecovery)
        .Message(u"気がつくと墓の前にいた。")
        .End();
    return Confirmed(kGraveX, kGraveY, kGravePicture, s, kGhostLaidFlag);
}

// Locked until the party brings the old key, which it keeps; inside lies
// the compass that points the trial's way.
Record KeyChest()
{
    Script s;
    const int locked = s.L("locked");
    const int empty = s.L("empty");
    s.IfJump(1, kFlagSet, kKeyChestFlag, empty)
        .IfJump(0, kItemHeld, kOldKey, locked)
        .RemoveItem(kItems, kOldKey)
        .Message(u"古い鍵で宝箱を開けた。")
        .GetItem(kItems, OVERLAY_ITEM, kKeyChestFlag)
        .End()
        .Label(locked)
        .Message(u"鍵がかかっている。")
        .End()
        .Label(empty)
        .Message(u"空っぽだ。")
        .End();
    return Confirmed(kKeyChestX, kKeyChestY, kChestPicture, s, kKeyChestFlag, kChestKind);
}

// Reads the party: every magic learned, the highest level, the strongest
// member's first figure.
Record Sage()
{
    constexpr int kSeasonedLevel = 10;
    constexpr int kStrongFigure = 40;
    Script s;
    const int sage = s.L("sage");
    const int seasoned = s.L("seasoned");
    const int strong = s.L("strong");
    s.IfJump(1, kEveryMagic, 0, sage)
        .IfJump(1, kPartyLevel, kSeasonedLevel, seasoned)
        .IfJump(1, kEquipLevel, kStrongFigure, strong)
        .Message(u"まだ修行が足りぬな。")
        .End()
        .Label(sage)
        .Message(u"すべての魔法を修めたか。\n見事だ。")
        .End()
        .Label(seasoned)
        .Message(u"よく鍛えたな。")
        .End()
        .Label(strong)
        .Message(u"力がみなぎっておる。")
        .End();
    return Confirmed(kSageX, kSageY, kSagePicture, s);
}

// --- The trial ---

Record TrialExit()
{
    return Door(trial::kDoorX, trial::kDoorY, Script().ChangeMap(kMap, kBackFromTrialX, kBackFromTrialY, kFaceDown));
}

// Records the return point the field menu's 元に戻す takes the party back
// to, once a visit.
Record Threshold()
{
    const Script s = Script()
                         .Message(u"試練の間だ。\n記録の「元に戻す」で\nいつでもここへ戻れる。")
                         .SetTransfer(1)
                         .DisableEvent()
                         .End();
    return Record{trial::kThresholdX, trial::kThresholdY, 0, 0, 0, 0, kTouchClass, true, s.Code()};
}

Record HintStone()
{
    Record r = Confirmed(trial::kHintStoneX, trial::kHintStoneY, kStonePicture,
                         Script().Message(u"方位磁石があれば道がわかる。\n二階の宝箱に眠っているという。").End());
    r.conditionFlag = trial::kNoCompassFlag;
    return r;
}

Record Altar()
{
    return Confirmed(trial::kAltarX, trial::kAltarY, kAltarPicture,
                     Script().Message(u"試練を越えた！").WarpFlag(kMap, kArrivalX, kArrivalY, kTrialDoneFlag).End(),
                     kTrialDoneFlag);
}

// On entry: the hint stone wakes unless the compass is held, and until the
// trial is beaten symbols come on two of its points, on those in its south
// half and in one of its two lower corners.
Record TrialSetup()
{
    constexpr int kWord = kFadesIn | kRestsSometimes | kReflects;
    Script s;
    s.SetFlagIf(0, kItemHeldIf, OVERLAY_ITEM, trial::kNoCompassFlag).EndIf(1, kFlagSet, kTrialDoneFlag);
    s.Raw(OP_SPAWN_CR, {1, 2, 0, 1, 0, 0, 0, 0, kRandomPattern, 5, 10, kWord});
    s.Raw(OP_SPAWN_WW, {1, 2, 1, 12, 19, 19, kRandomPattern, 5, 10, kWord});
    s.Raw(OP_SPAWN_EITHER, {1, 1, 1, 14, 7, 19, 12, 14, 19, 19, 50, kRandomPattern, 5, 10, kWord});
    s.End();
    return Record{1, 1, 0, 0, 0, 0, kSetupClass, true, s.Code()};
}

} // namespace

std::vector<Record> SecondFloorRecords()
{
    return {Lever(kLeverAX, kLeverAFlag, kLeverBFlag),
            Lever(kLeverBX, kLeverBFlag, kLeverAFlag),
            InnerLever(),
            Gate(),
            TrialDoor(),
            MusicBox(),
            Grave(),
            KeyChest(),
            Sage()};
}

std::vector<Record> TrialRecords()
{
    return {TrialSetup(), TrialExit(), Threshold(), HintStone(), Altar()};
}

// Sorted by row, as the spawn commands expect; none on the way from the
// arrival down to the threshold.
std::vector<Point> TrialSpawnPoints()
{
    return {{4, 9}, {14, 10}, {6, 13}, {15, 14}, {11, 17}};
}

int TrialCompassDirection(int x, int y)
{
    constexpr int kUp = 0, kLeft = 1, kDown = 2, kRight = 3;
    const int dx = trial::kAltarX - x;
    const int dy = trial::kAltarY - y;
    if (dx == 0 && dy == 0)
        return kDown;
    if (std::abs(dx) >= std::abs(dy))
        return dx > 0 ? kRight : kLeft;
    return dy > 0 ? kDown : kUp;
}

} // namespace sampledata

// The shot hall's kinds (ShotHallEvents.cpp): shots whose start, flight and
// edge belong to the kind that fired them, the pairs that hold each other
// and a watcher of whirls. The kinds fought only there are named and made
// here; the others, fought elsewhere too, fire their hall shots only while
// the hall's herald spurs them, which only the hall's keepers send in, so
// their other battles stay as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "SampleData.h"
#include "ShotHallEvents.h"

namespace sampledata {
namespace {

constexpr int kShotType = 1;
constexpr int kWhirlType = 30;
constexpr int kAttackEnemyType = 33;
constexpr int kPairUpType = 44;
constexpr int kKindMove = 41;
// A shot's motion whose speed itself falls by its acceleration, never below 0.
constexpr int kSpeedFallsToRest = 3;
// The shot's owner kind sets it up (motion), steers it (action) and turns it at the edge.
constexpr int kKindSetUp = 17;
constexpr int kKindAction = 46;
constexpr int kKindActionUnrolled = 51;
constexpr int kKindEdge = 12;
constexpr int kReflectAtEdges = 1;
constexpr int kBurstAtPeriod = 28;
// The child rows whose children are set up and steered by their owner's kind.
constexpr int kSetUpAndSteeredRow = 15;
constexpr int kSteeredOnParentsRow = 16;
// Shot patterns: one at each member.
constexpr int kEachMemberPattern = 49;
// Condition B: the enemy's own status bit of the table's entry (0: attack up); every standing enemy is of its kind.
constexpr int kOwnStatusBit = 27;
constexpr int kAttackUpEntry = 0;
constexpr int kOnlyItsKindStands = 35;
// The hall's own kinds.
constexpr int kHallHp = 240;
constexpr int kHallAttack = 24;

// Its shots hit with the kind's whole attack; it comes sooner again than the ring's.
EnemyActionDef HallAction(int type, int shots, float speed)
{
    EnemyActionDef a = RingAction(type, 60, shots, speed);
    a.Cooldown = 70;
    a.Weight = 100;
    a.ActionParam3 = 1.0f;
    return a;
}

// A ring of `shots` whose owner's kind steers them every `period` frames
// (once only when `once`); `variant` picks the kind's way.
EnemyActionDef SteeredShot(int shots, float speed, int period, int variant = 0, bool once = false)
{
    EnemyActionDef a = HallAction(kShotType, shots, speed);
    a.ShotAction = kKindAction;
    a.ShotChance = 100;
    a.TargetKindId = period; // the shots' action period
    a.ShotChildRow = variant;
    a.ShotOnce = once ? 1 : 0;
    return a;
}

// The same, set up at its start by its owner's kind: it gathers on its
// spot a few frames first, unseen.
EnemyActionDef SetUpShot(EnemyActionDef a)
{
    constexpr int kGatherFrames = 6;
    a.ShotMotion = kKindSetUp;
    a.TestKind = -kGatherFrames; // the shots' start age
    return a;
}

// Comes only while the hall's herald has spurred it.
EnemyActionDef WhileSpurred(EnemyActionDef a)
{
    a.CondB = kOwnStatusBit;
    a.CondBParam = kAttackUpEntry;
    return a;
}

// Adds the hall's actions to a kind fought elsewhere too. A kind's weights
// share a roll of 100, and a roll past their sum takes its last action. The
// new actions take the rolls of one action, all but one, the last when the
// weights leave rolls past their sum (those too), else the heaviest; where
// they cannot start they hand each roll back to it. So elsewhere the kind
// acts as before, and spurred in the hall mostly by the new ones.
void AddWhileSpurred(EnemyKind& kind, std::vector<EnemyActionDef> actions)
{
    constexpr int kWholeRoll = 100;
    int sum = 0, heaviest = 0;
    for (std::size_t i = 0; i < kind.actions.size(); ++i) {
        sum += kind.actions[i].Weight;
        if (kind.actions[i].Weight > kind.actions[static_cast<std::size_t>(heaviest)].Weight)
            heaviest = static_cast<int>(i);
    }
    const int last = static_cast<int>(kind.actions.size()) - 1;
    const int donor = sum < kWholeRoll ? last : heaviest;
    int share = std::max(0, kWholeRoll - sum);
    if (donor >= 0 && kind.actions[static_cast<std::size_t>(donor)].Weight > 1) {
        share += kind.actions[static_cast<std::size_t>(donor)].Weight - 1;
        kind.actions[static_cast<std::size_t>(donor)].Weight = 1;
    }
    const int count = static_cast<int>(actions.size());
    for (int i = 0; i < count; ++i) {
        EnemyActionDef a = WhileSpurred(actions[static_cast<std::size_t>(i)]);
        a.Weight = share / count + (i < share % count ? 1 : 0);
        a.FallbackAction = std::max(0, donor);
        kind.actions.push_back(a);
    }
    // A roll raised past the whole (a kind's bonus for low HP) still takes
    // the last action: a last one of no weight hands it back to the old last.
    if (donor != last) {
        EnemyActionDef relay = kind.actions.back();
        relay.Weight = 0;
        relay.FallbackAction = last;
        kind.actions.push_back(relay);
    }
}

EnemyMoveDef Wander()
{
    return Move(7, 0.8f, 90);
}

// A stub taken over as a kind of the hall alone, with its own name; it keeps its stub's picture.
EnemyKind& HallKind(std::vector<EnemyKind>& kinds, int id, const std::u16string& name)
{
    EnemyKind& k = kinds[static_cast<std::size_t>(id)];
    k.def.NameLength = static_cast<std::int32_t>(name.size());
    for (int i = 0; i < ENEMY_NAME_UNITS; ++i)
        k.def.Name[i] = i < static_cast<int>(name.size()) ? name[static_cast<std::size_t>(i)] : u'\0';
    k.def.MaxHp = k.def.FixedHp = kHallHp;
    k.def.Attack = k.def.AttackB = kHallAttack;
    k.def.FirstActionDelay = 30;
    k.def.FirstMoveDelay = 20;
    k.def.TurnChance = 0;
    k.moves = {Wander()};
    k.actions.clear();
    return k;
}

// The seekers' keeper: kinds fought only here, whose shots look for the party again.
void SeekerKinds(std::vector<EnemyKind>& kinds)
{
    // 187: a ring whose shots below a member turn on it at speed 6.
    HallKind(kinds, 187, u"シタカラ").actions = {SteeredShot(8, 1.5f, 20)};
    // 151: slowing shots that swing back, at an enemy nearer than the party;
    // and a ring round itself (the enemy it attacks is itself).
    EnemyKind& swing = HallKind(kinds, 151, u"ユリモドシ");
    EnemyActionDef back = SteeredShot(4, 3.0f, 30);
    back.ShotMotion = 1; // speed grows by its acceleration, never below 0
    back.ActionParam2 = -0.1f;
    EnemyActionDef self = HallAction(kAttackEnemyType, 8, 2.0f);
    self.Param = 1;
    // It also lays a whirl at the field's centre that pulls the party in.
    EnemyActionDef pull{};
    pull.ActionType = kWhirlType;
    pull.Length = 60;
    pull.RetryDelay = 20;
    pull.Cooldown = 300;
    pull.HpMaxPercent = 100;
    pull.IconId = -1;
    pull.Param = 0; // at the field's centre
    pull.ActionParam0 = -1.5f;
    pull.ActionCount16 = pull.ActionLength18 = 240;
    pull.TargetKindId = 1; // one at a time
    swing.actions = {back, self, pull};
    // 128: aimed shots that start backwards, speeding away, and bounce back off the edges.
    EnemyActionDef backwards = SetUpShot(HallAction(kShotType, 3, 1.0f));
    backwards.AimMode = kEachMemberPattern;
    backwards.ActionParam2 = 0.05f;
    backwards.SubPatternMode = kReflectAtEdges;
    HallKind(kinds, 128, u"ウシロダマ").actions = {backwards};
}

// The sprays' keeper: 108 and 112 fought only here, and 184, with 176's
// whole-period shots that turn away from the edges.
void SprayKinds(std::vector<EnemyKind>& kinds)
{
    // 108: each shot, every 45 frames, bursts, aims, starts turning or flies off anywhere.
    HallKind(kinds, 108, u"ヨツワカレ").actions = {SteeredShot(4, 2.0f, 45)};
    // 112: shots that jump to the bottom edge and spray upward.
    HallKind(kinds, 112, u"フキアゲ").actions = {SteeredShot(3, 1.5f, 40, 0, true)};
    // 184: shots that slow to a stop and burst into a ring there.
    EnemyActionDef stop = SetUpShot(HallAction(kShotType, 4, 4.0f));
    stop.ActionParam2 = -0.125f;
    stop.ShotAction = kBurstAtPeriod;
    stop.ShotChance = 100;
    stop.ShotOnce = 1;
    stop.ShotChildCount = 6;
    HallKind(kinds, 184, u"トマリダマ").actions = {stop};
}

// The hall's herald: while an enemy of its battle lacks attack up, it lays
// attack up on them all (itself too), and so lets the kinds fought
// elsewhere too fire their hall shots. It takes a place in the group's
// phase order, so a kind behind it takes the next phase.
void HeraldKind(std::vector<EnemyKind>& kinds)
{
    constexpr int kStatusType = 26;
    constexpr int kAttackUpClass = 0;
    constexpr int kWholeGroup = 3;
    constexpr int kWhileSomeoneLacksIt = -1;
    constexpr int kHeraldHp = 120;
    EnemyKind& herald = HallKind(kinds, shothall::kHeraldKind, u"ハタフリ");
    herald.def.MaxHp = herald.def.FixedHp = kHeraldHp;
    herald.def.PhaseRotation = 1;
    EnemyActionDef spur{};
    spur.ActionType = kStatusType;
    spur.Param = kAttackUpClass;
    spur.ActionLength18 = kWholeGroup;
    spur.TestKind = kWhileSomeoneLacksIt;
    spur.Length = 60;
    spur.RetryDelay = 30;
    spur.Cooldown = 120;
    spur.HpMaxPercent = 100;
    spur.IconId = -1;
    spur.Weight = 100;
    herald.actions = {spur};
}

// The paired keepers' kinds, each fought elsewhere too.
void PairedKinds(std::vector<EnemyKind>& kinds)
{
    auto kind = [&](int id) -> EnemyKind& { return kinds[static_cast<std::size_t>(id)]; };
    // 102 aims again and speeds up; 133 aims each shot at a member by its number.
    EnemyActionDef faster = SteeredShot(1, 1.0f, 30);
    faster.ActionCount16 = faster.ActionLength18 = 150; // four turns, the last at speed 9
    AddWhileSpurred(kind(102), {faster});
    AddWhileSpurred(kind(133), {SteeredShot(3, 1.5f, 40)});
    // 126 starts its ring turning; 131's shots aim, bounce, burst or fly on.
    EnemyActionDef spiral = SetUpShot(HallAction(kShotType, 6, 2.0f));
    spiral.TargetKindId = 40; // its turn's period
    spiral.ActionParam1 = 0.05f;
    AddWhileSpurred(kind(126), {spiral});
    AddWhileSpurred(kind(131), {SteeredShot(3, 2.0f, 40)});
    // 139 gathers its ring on the field's centre as a cross; 155's shots take a diagonal.
    EnemyActionDef turning = SteeredShot(4, 1.5f, 20, 1);
    turning.ActionParam1 = 0.05f;
    AddWhileSpurred(kind(139), {SteeredShot(4, 1.0f, 30, 0, true), turning});
    // 180's shots turn its five ways: upside down, mirrored, anywhere, at a
    // member by their number, to the party's centre.
    std::vector<EnemyActionDef> fiveWays;
    for (int variant = 0; variant < 5; ++variant)
        fiveWays.push_back(SteeredShot(4, 1.5f, 30, variant, true));
    AddWhileSpurred(kind(180), fiveWays);
    AddWhileSpurred(kind(155), {SteeredShot(4, 2.0f, 30)});
    // 144 twists its ring both ways; 159's shots go along the axes.
    EnemyActionDef twist = SteeredShot(8, 2.0f, 8);
    twist.ShotAction = kKindActionUnrolled;
    twist.ActionParam1 = 0.1f;
    twist.ActionCount16 = twist.ActionLength18 = 160;
    AddWhileSpurred(kind(144), {twist});
    AddWhileSpurred(kind(159), {SteeredShot(4, 1.5f, 40, 0, true)});
    // 153's shots speed up unevenly, then chase; 163's ring falls at its stored heading.
    EnemyActionDef chase = SetUpShot(SteeredShot(3, 0.5f, 50, 0, true));
    chase.ActionParam2 = 0.04f;
    AddWhileSpurred(kind(153), {chase});
    std::vector<EnemyActionDef> headings;
    for (int variant = 0; variant < 4; ++variant)
        headings.push_back(SteeredShot(6, 1.0f, 30, variant, true));
    AddWhileSpurred(kind(163), headings);
    // 162 bursts at the edge into shots it steers again; its ring's other
    // ways; 165 bursts near its target into shots that burst again.
    EnemyActionDef edgeBurst = HallAction(kShotType, 4, 2.5f);
    edgeBurst.SubPatternMode = kKindEdge;
    edgeBurst.ShotChildCount = 4;
    edgeBurst.ShotChildRow = kSetUpAndSteeredRow;
    AddWhileSpurred(kind(162), {edgeBurst, SteeredShot(6, 2.0f, 20, 1), SteeredShot(8, 2.0f, 30, 2, true)});
    EnemyActionDef near = SteeredShot(3, 2.0f, 20);
    near.ShotChildCount = 6;
    near.ShotChildRow = kSteeredOnParentsRow;
    AddWhileSpurred(kind(165), {near});
    // 167 stands beside 177 with its own attacks; 177's shots bounce off the edges.
    // Its magic shots take its element, its place in the phase order: those
    // of element 3 head back to the field's centre at the edge instead.
    EnemyActionDef bouncing = HallAction(kShotType, 6, 2.5f);
    bouncing.SubPatternMode = kKindEdge;
    bouncing.ActionCount16 = bouncing.ActionLength18 = 400;
    EnemyActionDef bouncingSpell = bouncing;
    bouncingSpell.UsesAttackB = 1;
    AddWhileSpurred(kind(177), {bouncing, bouncingSpell});
    kind(177).def.PhaseRotation = 1;
    // 178's shots come back to it, or go up and down by the clock; 179's
    // shots dart and back off, or lie in wait for a member.
    EnemyActionDef magic = SetUpShot(HallAction(kShotType, 6, 2.0f));
    magic.UsesAttackB = 1; // magic shots, which it sets flying straight by their number
    AddWhileSpurred(kind(178), {SteeredShot(4, 2.0f, 40, 0, true), SteeredShot(4, 2.0f, 30, 1), magic});
    EnemyActionDef lurk = SteeredShot(4, 2.0f, 10, 1);
    lurk.ShotMotion = kSpeedFallsToRest; // slows to a stop, then waits; after a dart it slows again
    lurk.ActionParam2 = -0.05f;
    lurk.ActionCount16 = lurk.ActionLength18 = 400;
    AddWhileSpurred(kind(179), {SteeredShot(3, 2.0f, 25), lurk});
    // 181 turns its shots, sends them its stored way or bursts them at a
    // period; 190's shots fly at the enemy in slot 0, or wait on it as mines
    // for a member in front of it, while it watches (its pair-up).
    std::vector<EnemyActionDef> ways;
    for (int variant = 0; variant < 3; ++variant)
        ways.push_back(SetUpShot(SteeredShot(4, 2.0f, variant == 2 ? 60 : 40, variant, variant == 0)));
    ways[1].ActionParam1 = 0.5f; // the stored way
    ways[2].ActionCount16 = ways[2].ActionLength18 = 301;
    ways[2].ShotChildCount = 6;
    // And shots that it sends toward the border, bursting there.
    EnemyActionDef toTheBorder = SetUpShot(HallAction(kShotType, 4, 2.0f));
    toTheBorder.ShotAction = kBurstAtPeriod;
    toTheBorder.ShotChance = 100;
    toTheBorder.ShotOnce = 1;
    toTheBorder.TargetKindId = 64;
    toTheBorder.ShotChildCount = 6;
    ways.push_back(toTheBorder);
    AddWhileSpurred(kind(181), ways);
    // Its element, its place in the phase order: at element 1 its set-up
    // sends its shots both ways along the stored heading, paced by their number.
    kind(181).def.PhaseRotation = 1;
    EnemyActionDef atTheLeader = SetUpShot(HallAction(kShotType, 2, 2.5f));
    EnemyActionDef mine = SetUpShot(SteeredShot(1, 0.0f, 20, 1));
    mine.ActionCount16 = mine.ActionLength18 = 300;
    EnemyActionDef watch = HallAction(kPairUpType, 0, 0.0f);
    watch.Length = 90;
    AddWhileSpurred(kind(190), {atTheLeader, mine, watch});
    // 175's shots seek upward, or spread into a star.
    AddWhileSpurred(kind(175), {SteeredShot(6, 2.0f, 40, 0, true), SteeredShot(5, 1.5f, 40, 1, true)});
}

// Kind 173 pairs up: its seek (action 0, while a partner that targets it is
// near) and its grab (action 2, of a free fellow within reach) are pair-ups,
// and while only its kind stands it walks to its partner.
void PairingKind(std::vector<EnemyKind>& kinds)
{
    constexpr int kSeek = 0, kGrab = 2;
    constexpr int kGrabFrame = 40;
    EnemyKind& pair = kinds[173];
    pair.actions[kSeek].ActionType = kPairUpType;
    pair.actions[kGrab].ActionType = kPairUpType;
    pair.actions[kGrab].ActionLength18 = kGrabFrame;
    pair.actions[kGrab].Length = kGrabFrame + 20;
    EnemyMoveDef toThePartner = Wander();
    toThePartner.MoveType = kKindMove;
    toThePartner.Speed = 1.2f;
    toThePartner.Duration = 120;
    toThePartner.CondB = kOnlyItsKindStands;
    toThePartner.Weight = 30;
    pair.moves.push_back(toThePartner);
}

} // namespace

void ShotKinds(std::vector<EnemyKind>& kinds)
{
    SeekerKinds(kinds);
    SprayKinds(kinds);
    // The hall's own kinds share the roll evenly among their actions.
    for (int id : {187, 151, 128, 108, 112, 184}) {
        std::vector<EnemyActionDef>& actions = kinds[static_cast<std::size_t>(id)].actions;
        for (EnemyActionDef& a : actions)
            a.Weight = 100 / static_cast<int>(actions.size());
    }
    HeraldKind(kinds);
    PairedKinds(kinds);
    PairingKind(kinds);
}

} // namespace sampledata

// The late kinds the high wing's keepers send in (HighWingEvents.cpp), and
// the late kinds of the special groups its halls' wanderers bring: each
// fires its own attack at the action numbers that choose it, with the
// partners, places and HP its attack and conditions need. Each keeps its
// stub's picture.
#include <vector>

#include "SampleData.h"

namespace sampledata {
namespace {

constexpr int kWaitType = 0;
constexpr int kShotType = 1;
constexpr int kAttackEnemyType = 33;
constexpr int kKindAttackType = 37;
constexpr int kPairUpType = 44;
constexpr int kTowardsOtherKindMove = 45;
constexpr int kKindMove = 41;
constexpr int kWanderMove = 7;
// The stalkers' walks: by the rows of the members, off the edges, to the
// field's centre, at the target or off the edges, in eased steps, to the
// party's centre, onto a member's row or column, round a member, and the
// stalk of four steps.
constexpr int kTrackVerticallyMove = 36;
constexpr int kBounceMove = 39;
constexpr int kTowardsCentreMove = 40;
constexpr int kTargetOrBounceMove = 42;
constexpr int kEasedStepMove = 47;
constexpr int kPartyCentreMove = 49;
constexpr int kAlignMove = 50;
constexpr int kCircleMove = 51;
constexpr int kStalkMove = 52;
// The kind's own condition (its parameter read by the kind).
constexpr int kKindCondition = 29;
// Condition A: a member in front of it and within reach (its mask keeps those).
constexpr int kMembersInFront = 14;
constexpr int kNearReach = 3;
// Shot patterns (besides the ring its actions start with): a fan round the
// facing, at the nearest member in front (else back over its shoulder), one at
// each member, straight down, the moving shot's heading and the two rules the
// kind gives.
constexpr int kFanPattern = 25;
constexpr int kFrontMemberPattern = 48;
constexpr int kEachMemberPattern = 49;
constexpr int kStraightDownPattern = 52;
constexpr int kMovingPattern = 57;
constexpr int kKindPattern = 58;
constexpr int kKindPatternB = 66;
// The target mode that names member 1.
constexpr int kSecondMember = 4;
constexpr int kWingHp = 260;
constexpr int kWingAttack = 26;

EnemyActionDef HighAction(int type, int shots, float speed)
{
    EnemyActionDef a = RingAction(type, 60, shots, speed);
    a.ActionParam3 = 1.0f; // its shots hit with the kind's whole attack
    return a;
}

// The kind's own attack, `repeats` times `period` frames apart.
EnemyActionDef OwnAttack(int shots, float speed, int repeats = 1, int period = 0)
{
    EnemyActionDef a = HighAction(kKindAttackType, shots, speed);
    a.Repeats = repeats;
    a.RepeatPeriod = period;
    a.Length = 40 + repeats * period;
    return a;
}

// An action that never comes by itself: it holds an action number, or the
// shot values another action fires.
EnemyActionDef Held(int type = kWaitType)
{
    EnemyActionDef a = HighAction(type, 1, 2.5f);
    a.Weight = 0;
    return a;
}

// An action's share of the roll, in percent: a kind's shares add up to 100.
EnemyActionDef Share(EnemyActionDef a, int percent)
{
    a.Weight = percent;
    return a;
}

// An action that answers the kind's own test with `p`; it begins at once,
// while what the test saw still holds.
EnemyActionDef WhenKind(EnemyActionDef a, int p)
{
    a.StartDelay = 0;
    a.CondB = kKindCondition;
    a.CondBParam = p;
    return a;
}

EnemyMoveDef HighMove(int type, float speed, int duration, int period)
{
    EnemyMoveDef m{};
    m.MoveType = type;
    m.Speed = speed;
    m.Speed2 = 0.05f;
    m.Duration = duration;
    m.Period = period;
    m.Cooldown = 30;
    m.RetryDelay = 10;
    m.Weight = 10;
    m.HpMaxPercent = 100;
    return m;
}

EnemyKind& WingKind(std::vector<EnemyKind>& kinds, int id, int hp = kWingHp)
{
    EnemyKind& k = kinds[static_cast<std::size_t>(id)];
    k.def.MaxHp = k.def.FixedHp = hp;
    k.def.Attack = k.def.AttackB = kWingAttack;
    k.def.FirstActionDelay = 30;
    k.def.FirstMoveDelay = 20;
    k.def.TurnChance = 0;
    k.moves = {HighMove(kWanderMove, 0.8f, 90, 40)};
    return k;
}

// Aims: at the members in front (150), at member 1 from a copy (163), a
// gauge of party shots met (147), and a target picked by its attack that
// its aimed fan then follows (174).
void AimingKinds(std::vector<EnemyKind>& kinds)
{
    EnemyKind& front = WingKind(kinds, 150);
    EnemyActionDef atFront = OwnAttack(1, 3.0f);
    atFront.CondA = kMembersInFront;
    atFront.CondAParam = kNearReach;
    atFront.StartDelay = 0;
    atFront.AimMode = kEachMemberPattern;
    front.actions = {Share(atFront, 50), Share(HighAction(kShotType, 1, 2.0f), 50)};

    EnemyActionDef atMember = OwnAttack(3, 2.5f, 2, 20);
    atMember.AimMode = kFanPattern;
    atMember.TargetMode = kSecondMember;
    WingKind(kinds, 163).actions = {Share(atMember, 100)};

    EnemyKind& gauge = WingKind(kinds, 147);
    gauge.moves = {HighMove(kKindMove, 1.2f, 200, 40)};
    gauge.actions = {Share(OwnAttack(4, 2.0f), 40), Share(WhenKind(OwnAttack(4, 2.0f), 0), 30),
                     Share(WhenKind(HighAction(kShotType, 2, 2.0f), 1), 30)};

    EnemyKind& picker = WingKind(kinds, 174);
    // Its second movement, seldom, puts its phase back to 0.
    picker.moves = {HighMove(kWanderMove, 0.8f, 90, 40), HighMove(kWaitType, 0.0f, 60, 0)};
    picker.moves[0].Weight = 90;
    EnemyActionDef aimedFan = WhenKind(HighAction(kShotType, 5, 2.5f), 1);
    aimedFan.AimMode = kKindPattern;
    aimedFan.TargetMode = kSecondMember;
    // Its last action answers a magic circle of the party's first kind.
    picker.actions = {Share(OwnAttack(0, 0.0f), 30), Share(aimedFan, 40),
                      Share(WhenKind(HighAction(kShotType, 4, 2.0f), 2), 20),
                      Share(WhenKind(HighAction(kShotType, 2, 2.0f), 3), 10)};
}

// Fans and rows: an upward fan from the middle of the bottom edge (142), a
// ring alternating its edge mode and quarter shots (157), rings from the
// field's centre (159), lanes from the top with two gaps and a shot at the
// nearest fellow (167).
void FanKinds(std::vector<EnemyKind>& kinds)
{
    EnemyKind& bottom = WingKind(kinds, 142);
    bottom.moves = {HighMove(kKindMove, 1.5f, 300, 40)};
    bottom.actions = {Share(WhenKind(OwnAttack(3, 2.5f, 3, 15), 0), 60), Share(HighAction(kShotType, 1, 2.0f), 40)};

    // The two that fire the most fall sooner, so the battle stays short.
    constexpr int kBusyHp = 180;
    EnemyKind& alternating = WingKind(kinds, 157, kBusyHp);
    alternating.actions.assign(7, Share(OwnAttack(8, 2.0f, 2, 30), 15));
    for (int a : {4, 5})
        alternating.actions[static_cast<std::size_t>(a)] = HighAction(kShotType, 2, 2.0f);
    alternating.actions[6] = Share(OwnAttack(4, 2.5f, 2, 30), 20);

    EnemyActionDef centre = OwnAttack(6, 1.8f, 3, 20);
    centre.ShotSlots = 18;
    WingKind(kinds, 159, kBusyHp).actions = {Share(centre, 100)};

    // Its shot at the nearest fellow, the enemy the shot then watches for,
    // bursts on touching it (every 4 frames it looks).
    constexpr int kKindAction = 46;
    EnemyActionDef atAFellow = OwnAttack(1, 3.0f);
    atAFellow.ShotAction = kKindAction;
    atAFellow.ShotChance = 100;
    atAFellow.TargetKindId = 4; // the shot's action period
    atAFellow.ShotChildCount = 6;
    EnemyKind& lanes = WingKind(kinds, 167);
    lanes.actions = {Share(OwnAttack(5, 2.0f, 2, 0), 40), Share(WhenKind(HighAction(kShotType, 6, 2.0f), 0), 20),
                     Held(), Held(), Share(atAFellow, 40)};
}

// From the edges and by what is lost: a lead shot and a fan by its facing
// (179), a copy whose shots part when it faces up or down (180), its facing
// copy and two columns from the sides (181), shots grown by the fallen
// fellows (185), shots only beside another kind, which it walks to (186).
void EdgeKinds(std::vector<EnemyKind>& kinds)
{
    EnemyKind& lead = WingKind(kinds, 179);
    lead.actions.assign(9, Held());
    lead.actions[0] = Share(HighAction(kWaitType, 0, 0.0f), 20);
    lead.actions[5] = Held(kShotType);
    lead.actions[6] = Held(kShotType);
    lead.actions[7] = Share(WhenKind(OwnAttack(3, 2.5f, 3, 20), 7), 40);
    lead.actions[8] = Share(WhenKind(OwnAttack(1, 3.5f), 7), 40);

    EnemyKind& copy = WingKind(kinds, 180);
    EnemyActionDef parting = OwnAttack(3, 2.5f);
    parting.AimMode = kFanPattern;
    parting.ShotChildCount = 3;
    parting.ShotAction = 28;
    parting.TargetKindId = 40;
    copy.actions = {Share(parting, 100)};
    // It answers light blows too (the arena's counter keeper): its own
    // attack waits until his watch is over.
    copy.def.FirstActionDelay = 600;

    EnemyKind& sides = WingKind(kinds, 181);
    EnemyActionDef facing = OwnAttack(3, 2.5f, 3, 20);
    facing.AimMode = kFanPattern;
    sides.actions = {Share(HighAction(kWaitType, 0, 0.0f), 20), Share(facing, 40), Share(OwnAttack(1, 2.0f), 40)};

    EnemyKind& losses = WingKind(kinds, 185);
    EnemyActionDef marked = OwnAttack(5, 2.0f, 2, 30);
    marked.ShotAction = 28;
    marked.ShotChildCount = 4;
    marked.TargetKindId = 50;
    losses.actions = {Share(OwnAttack(1, 2.5f, 3, 20), 40), Share(WhenKind(HighAction(kShotType, 2, 2.0f), 0), 20),
                      Held(), Held(), Share(marked, 40)};

    EnemyKind& beside = WingKind(kinds, 186);
    beside.moves = {HighMove(kTowardsOtherKindMove, 1.2f, 200, 40)};
    beside.actions = {Share(OwnAttack(1, 3.0f, 3, 20), 60), Share(WhenKind(HighAction(kShotType, 3, 2.0f), 0), 40)};
}

// Walkers: a spiral (170), walks into the other half (165), a fixed slant
// (168), shots only when none of its aimed shots still fly, each watched
// in its flight (169), and a
// trail of shots (160, below); and kind 177, which passes a mark between
// the group's enemies: the one marked when the deadline passes fires its ring.
void WalkerKinds(std::vector<EnemyKind>& kinds)
{
    EnemyKind& spiral = WingKind(kinds, 170);
    spiral.moves = {HighMove(kKindMove, 1.2f, 200, 30)};
    spiral.moves[0].Speed2 = 0.08f;
    for (int p = 0; p < 3; ++p)
        spiral.actions.push_back(Share(WhenKind(HighAction(kShotType, p + 1, 2.0f), p), 33));

    EnemyKind& halves = WingKind(kinds, 165);
    halves.moves = {HighMove(kKindMove, 1.2f, 120, 40)};
    halves.actions = {Share(WhenKind(HighAction(kShotType, 2, 2.0f), 0), 50),
                      Share(WhenKind(HighAction(kShotType, 4, 2.0f), 1), 50)};

    EnemyKind& slant = WingKind(kinds, 168);
    EnemyActionDef slanted = Share(HighAction(kShotType, 3, 2.5f), 100);
    slanted.AimMode = kKindPattern;
    slant.actions = {slanted};

    // 172 and 189 bring their switches; 191 aims at random.
    for (int id : {172, 189})
        WingKind(kinds, id).actions = {Share(HighAction(kShotType, 2, 2.0f), 100)};
    EnemyActionDef randomAim = Share(HighAction(kShotType, 2, 2.5f), 100);
    randomAim.AimMode = kKindPattern;
    WingKind(kinds, 191).actions = {randomAim};

    EnemyKind& patient = WingKind(kinds, 169);
    EnemyActionDef aimed = Share(WhenKind(HighAction(kShotType, 1, 2.0f), 0), 100);
    aimed.AimMode = kEachMemberPattern;
    // Then it watches that shot: it stands while the shot still flies at a
    // standing member, looking again every few frames.
    constexpr int kWatchEvery = 10;
    constexpr int kLongestWatch = 90;
    EnemyActionDef watch = Held(kPairUpType);
    watch.TargetKindId = kWatchEvery;
    watch.ActionLength18 = kLongestWatch;
    watch.Length = kLongestWatch;
    aimed.NextAction = 1;
    aimed.ChainNext = 1;
    // Its shot is its kind's: while the watch runs it turns on its target
    // again at speed 3 every few frames; after it, it flies on at 2.
    constexpr int kSteeredByItsKind = 46;
    aimed.ShotAction = kSteeredByItsKind;
    aimed.ShotChance = 100;
    aimed.TargetKindId = kWatchEvery;
    aimed.ActionParam1 = 3.0f;
    aimed.ActionParam2 = 2.0f;
    patient.actions = {aimed, watch};

    // It stands long enough for the mark to come round to each of the two.
    constexpr int kMarkedHp = 700;
    EnemyKind& marked = WingKind(kinds, 177);
    marked.def.MaxHp = marked.def.FixedHp = kMarkedHp;
    EnemyActionDef ring = Share(WhenKind(HighAction(kShotType, 8, 2.0f), 1), 40);
    ring.StartDelay = 0;
    // Its fourth action passes the mark on and sets a new deadline: seldom,
    // so that the deadline passes while the mark rests.
    constexpr int kPassCooldown = 1500;
    EnemyActionDef pass = Share(HighAction(kWaitType, 0, 0.0f), 5);
    pass.Cooldown = kPassCooldown;
    pass.StartCooled = 1;
    marked.actions = {Share(HighAction(kShotType, 1, 2.0f), 40), ring,
                      Share(WhenKind(HighAction(kShotType, 2, 2.0f), 0), 15), pass};
}

// Kind 176 (also the cave's): once below 60 % of its HP its
// volleys count as many shots as its last row left it wounded.
void CountingKind(std::vector<EnemyKind>& kinds)
{
    constexpr int kWounded = 60;
    EnemyActionDef counted = Share(HighAction(kShotType, 10, 2.0f), 90);
    counted.KindVolleyHook = 1;
    counted.HpMaxPercent = kWounded;
    kinds[176].actions.push_back(counted);
}

// What the other keepers' and the cave's late kinds answer besides: each
// condition of its kind on an action that comes in their battles, and the
// kind's own heading where it has one.
void ConditionedLateKinds(std::vector<EnemyKind>& kinds)
{
    // 143 fires by the half of the field it stands in.
    for (int p : {0, 1})
        kinds[143].actions.push_back(Share(WhenKind(HighAction(kShotType, 2 + p, 2.0f), p), 20));
    // The arena's periodic kinds pause, and the window kind rests, by their
    // own tests; their walks begin after the arena keepers' watch.
    for (int id : {162, 171, 182})
        kinds[static_cast<std::size_t>(id)].actions.push_back(Share(WhenKind(HighAction(kWaitType, 0, 0.0f), 0), 50));
    kinds[162].moves = {HighMove(kKindMove, 0.8f, 120, 40)};
    kinds[182].moves = {HighMove(kWanderMove, 0.8f, 90, 40)};
    // 173 tests its pairing, and badly hurt it seeks a partner.
    constexpr int kSeeksAPartnerHp = 25;
    EnemyKind& pair = kinds[173];
    pair.moves = {HighMove(kKindMove, 1.0f, 120, 40)};
    pair.moves[0].HpMaxPercent = kSeeksAPartnerHp;
    for (int p = 0; p <= 4; ++p)
        pair.actions.push_back(Share(WhenKind(HighAction(kWaitType, 0, 0.0f), p), 20));
    // 164 walks to its target member, and once hurt drains another count:
    // a plain ring of a shot for every four points.
    constexpr int kPlainDrainHp = 90;
    EnemyKind& drainer = kinds[164];
    drainer.moves = {HighMove(kKindMove, 1.0f, 160, 40)};
    EnemyActionDef plainDrain = Share(drainer.actions[0], 90);
    plainDrain.ActionLength18 = 100; // 20 points at one every 5 frames
    plainDrain.Length = plainDrain.ActionLength18 + 30;
    plainDrain.HpMaxPercent = kPlainDrainHp;
    drainer.actions.push_back(plainDrain);
    // 190, once its leader in slot 0 has fallen, answers how its starts
    // compare; before that its rings come instead.
    constexpr int kRingsAction = 9;
    EnemyKind& follower = kinds[190];
    follower.actions[kRingsAction].Weight = 70;
    for (int p : {0, 1}) {
        EnemyActionDef afterTheLeader = Share(WhenKind(HighAction(kShotType, 4 + 2 * p, 2.0f), p), 10);
        afterTheLeader.FallbackAction = kRingsAction;
        follower.actions.push_back(afterTheLeader);
    }
    // 178 rests after its second and fourth actions.
    EnemyKind& charger = kinds[178];
    charger.actions[0].Weight = 60;
    charger.actions.push_back(Share(HighAction(kShotType, 2, 2.0f), 20));
    charger.actions.push_back(Held());
    charger.actions.push_back(Share(HighAction(kShotType, 3, 2.0f), 20));
}

EnemyMoveDef StalkerMove(int type, int param, int duration, int period)
{
    EnemyMoveDef m = HighMove(type, 1.2f, duration, period);
    m.Param = param;
    return m;
}

// A fan at another enemy of its group, the target chosen as `mode` asks:
// the pack turns on each other and a leader who hides behind one is caught.
EnemyActionDef AtAFellow(int mode)
{
    EnemyActionDef a = HighAction(kAttackEnemyType, 3, 2.0f);
    a.Param = mode;
    a.AimMode = kFanPattern;
    a.Repeats = 2;
    a.RepeatPeriod = 30;
    a.Length = 100;
    return a;
}

// The stalkers of code -13. Both answer the time since the last knock-back
// and fire a fan past a fellow; 148 stalks by the field (the members' rows,
// off the edges, to its centre, at its target, in eased steps), 149 by the
// members (the party's centre, a member's row or column, round a member, the
// stalk of four steps) and fires at the nearest member in front of it and
// straight down.
void StalkerKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kAlignedRange = 2;
    constexpr int kWideMargin = 1;
    constexpr int kJittered = 1;
    constexpr int kHalfAtTarget = 0;
    constexpr int kAheadOnly = 1;
    // The member a walk follows: any standing member at random, or the nearest.
    constexpr int kRandomMember = 0;
    constexpr int kNearestMember = 2;
    EnemyKind& field = WingKind(kinds, 148);
    field.moves = {StalkerMove(kTrackVerticallyMove, kAlignedRange, 120, 0),
                   StalkerMove(kBounceMove, kWideMargin, 120, 40), StalkerMove(kTowardsCentreMove, kJittered, 90, 30),
                   StalkerMove(kTargetOrBounceMove, kHalfAtTarget, 120, 40),
                   StalkerMove(kEasedStepMove, kAheadOnly, 192, 96)};
    field.actions = {Share(WhenKind(HighAction(kShotType, 3, 2.0f), 0), 35),
                     Share(WhenKind(HighAction(kShotType, 1, 3.0f), 1), 35), Share(AtAFellow(0), 30)};

    EnemyKind& members = WingKind(kinds, 149);
    EnemyMoveDef circle = StalkerMove(kCircleMove, kRandomMember, 240, 120);
    circle.Speed2 = 0.03f;
    members.moves = {StalkerMove(kPartyCentreMove, 0, 60, 0), StalkerMove(kAlignMove, kNearestMember, 120, 0), circle,
                     StalkerMove(kStalkMove, kNearestMember, 160, 40)};
    EnemyActionDef inFront = HighAction(kShotType, 1, 3.0f);
    inFront.AimMode = kFrontMemberPattern;
    EnemyActionDef down = HighAction(kShotType, 3, 2.0f);
    down.AimMode = kStraightDownPattern;
    members.actions = {Share(WhenKind(HighAction(kShotType, 3, 2.0f), 0), 20),
                       Share(WhenKind(HighAction(kShotType, 1, 3.0f), 1), 20), Share(inFront, 20), Share(down, 20),
                       Share(AtAFellow(2), 20)};
}

// The kinds of the late special groups: each shows what its kind decides.
void SpecialGroupKinds(std::vector<EnemyKind>& kinds)
{
    // 143 halves of the field, 144 rain after its defeat.
    WingKind(kinds, 144).actions = {HighAction(kShotType, 1, 2.0f)};
    StalkerKinds(kinds);
    // 152: its five HP bands in a shuffled order.
    EnemyKind& bands = WingKind(kinds, 152);
    for (int band = 0; band < 5; ++band)
        bands.actions.push_back(Share(WhenKind(HighAction(kShotType, band + 1, 2.0f), band), 20));
    // 153: once eight blows are counted, a shot back at each hitter.
    EnemyKind& hitters = WingKind(kinds, 153);
    hitters.actions = {Share(HighAction(kShotType, 1, 2.0f), 40), Share(WhenKind(OwnAttack(8, 2.5f), 0), 60)};
    // 155: answers five knock-backs; 156: the turned cross of its own angles.
    WingKind(kinds, 155).actions = {WhenKind(HighAction(kShotType, 6, 2.5f), 0)};
    EnemyActionDef cross = HighAction(kShotType, 4, 2.0f);
    cross.AimMode = kKindPatternB;
    WingKind(kinds, 156).actions = {cross};
    // 160: a trail from its own walk, and a ring of its own quarters.
    EnemyKind& trail = WingKind(kinds, 160);
    trail.moves = {HighMove(kKindMove, 1.2f, 200, 30)};
    EnemyActionDef quarters = HighAction(kShotType, 8, 2.0f);
    quarters.AimMode = kKindPatternB;
    trail.actions = {quarters};
    // 175 faces its target; shots along its walk.
    EnemyActionDef moving = HighAction(kShotType, 1, 3.0f);
    moving.AimMode = kMovingPattern;
    WingKind(kinds, 175).actions = {HighAction(kShotType, 1, 2.0f), HighAction(kShotType, 1, 2.0f), moving};
}

// Kind 183 (also the arena's stage keeper's): below 85 % of its HP its
// roll reaches past its first 100 and takes its counted, slanted volleys
// and its shot back from the edge, which the stock raid follows.
void RaiderKind(std::vector<EnemyKind>& kinds)
{
    constexpr int kHurt = 99;
    constexpr int kLow = 85;
    // It stands long enough, against the rack's strongest weapon, to show
    // each of its attacks more than once, and is worth the fight.
    constexpr int kRaiderHp = 4000;
    constexpr int kRaiderExp = 150;
    EnemyKind& raider = kinds[183];
    raider.def.MaxHp = raider.def.FixedHp = kRaiderHp;
    raider.def.Exp = kRaiderExp;
    raider.def.ActionLowHpPercent = kLow;
    raider.actions.resize(6);
    raider.actions[1] = Share(OwnAttack(0, 0.0f), raider.actions[1].Weight);
    raider.actions[1].HpMaxPercent = kHurt;
    raider.actions[1].StartDelay = 0; // at once, before a blow can break it off
    EnemyActionDef counted = Share(HighAction(kShotType, 8, 2.5f), 15);
    counted.KindVolleyHook = 1;
    counted.AimMode = kKindPattern;
    raider.actions.push_back(Held());
    raider.actions.push_back(Share(counted, 20));
    // After its shot back from the edge it raids the stocks: no blow breaks
    // the shot off, so the raid always follows it.
    EnemyActionDef back = Share(OwnAttack(1, 3.0f), 20);
    back.NextAction = 1;
    back.ChainNext = 1;
    back.ShieldedWhileAttacking = 1;
    back.ShieldedThroughAction = 1;
    raider.actions.push_back(back);
    raider.actions.push_back(counted);
    raider.actions.push_back(counted);
    // Low, it also answers its drawn variant, the end of a long walk, and
    // the party's shots or ailments.
    raider.moves = {HighMove(kWaitType, 0.0f, 60, 0), HighMove(kWanderMove, 0.8f, 90, 40),
                    HighMove(kWanderMove, 0.8f, 90, 40), HighMove(kWanderMove, 1.0f, 240, 40)};
    raider.def.FirstMoveDelay = 20;
    for (int p : {0, 4, 5})
        raider.actions.push_back(Share(WhenKind(HighAction(kShotType, 3, 2.5f), p), 10));
}

} // namespace

void HighKinds(std::vector<EnemyKind>& kinds)
{
    // The cave's showcase builds these afresh, which drops their set-up at
    // creation: without it kind 176 counts no wounds, 178 neither rests nor
    // cuts its shots short at its defeat, and 190 neither leans on its
    // leader's fall nor rains after its own.
    for (int id : {176, 178, 190})
        kinds[static_cast<std::size_t>(id)].def.CreationHook = 1;
    AimingKinds(kinds);
    FanKinds(kinds);
    EdgeKinds(kinds);
    WalkerKinds(kinds);
    SpecialGroupKinds(kinds);
    RaiderKind(kinds);
    CountingKind(kinds);
    ConditionedLateKinds(kinds);
}

} // namespace sampledata

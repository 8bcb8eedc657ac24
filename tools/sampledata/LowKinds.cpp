// The kinds the low wing's keepers send in (LowKindsWing.cpp) and the packs
// that roam its dens, each family built so that its own rule shows in the
// fight: a flock whose leader rings when its followers crowd round it, a
// twin-shot by its facing, a marker that picks its member before it shoots
// and tumblers, drainers of every stock with a counter that reads the first
// stock, kinds whose shots take their angles and counts from the kind,
// counters and moods that pick their actions by their counts and phases,
// edge-walkers, and the pack kinds whose actions wait on their partners.
// The arena's stage kinds get their own tests here too. Each keeps its
// stub's picture.
#include <string>
#include <vector>

#include "SampleData.h"

namespace sampledata {
namespace {

constexpr int kWaitType = 0;
constexpr int kShotType = 1;
constexpr int kKindAttackType = 37;
constexpr int kDrainType = 39;
constexpr int kTurnType = 4;
constexpr int kStandType = 0;
constexpr int kWanderType = 7;
constexpr int kTowardsOtherKindType = 45;
// The condition that asks the enemy's kind, with its one-byte parameter.
constexpr int kKindCondition = 29;
// Shot patterns: an even ring, a fan round the facing, at the nearest
// member, at the enemy's own target member, along its walk, and the two
// angle rules the kind decides.
constexpr int kRingPattern = 12;
constexpr int kFanPattern = 25;
constexpr int kNearestPattern = 60;
constexpr int kOwnTargetPattern = 61;
constexpr int kAlongTheWalkPattern = 57;
constexpr int kKindAnglePattern = 58;
constexpr int kLowKindHp = 220;
constexpr int kLowKindAttack = 14;
// The dens' pack kinds come eight at a time: each falls to a few blows.
constexpr int kDenKindHp = 60;

EnemyActionDef LowAction(int type, int length, int weight = 10)
{
    EnemyActionDef a{};
    a.ActionType = type;
    a.Length = length;
    a.RetryDelay = 20;
    a.Cooldown = 100;
    a.Weight = weight;
    a.HpMaxPercent = 100;
    a.IconId = -1;
    a.Repeats = 1;
    return a;
}

// `count` shots of `pattern` over as many slots, one volley, hitting with the kind's attack.
EnemyActionDef LowShot(int pattern, int count, float speed, int weight = 10)
{
    EnemyActionDef a = LowAction(kShotType, 50, weight);
    a.StartDelay = 15;
    a.ActionParam0 = speed;
    a.ActionParam3 = 1.0f;
    a.ActionCount16 = 240;
    a.ActionLength18 = 300;
    a.ShotSlots = count;
    a.ShotsPerVolley = count;
    a.AimMode = pattern;
    a.ShotHits = 1;
    a.ShotErasable = 1;
    return a;
}

// The kind's own attack (an action of type 37), its shots as LowShot's.
EnemyActionDef OwnAttack(int shots, float speed, int weight = 10)
{
    EnemyActionDef a = LowShot(kRingPattern, shots, speed, weight);
    a.ActionType = kKindAttackType;
    return a;
}

// Action `a` only while the kind's own test passes with `p`.
EnemyActionDef WhenKind(EnemyActionDef a, int p)
{
    a.CondB = kKindCondition;
    a.CondBParam = p;
    return a;
}

EnemyMoveDef LowMove(int type, float speed, int duration, int period)
{
    EnemyMoveDef m{};
    m.MoveType = type;
    m.Speed = speed;
    m.Duration = duration;
    m.Period = period;
    m.Cooldown = 30;
    m.RetryDelay = 10;
    m.Weight = 10;
    m.HpMaxPercent = 100;
    return m;
}

// Takes over kind `id`'s stub under `name`, keeping its picture.
EnemyKind& LowKind(std::vector<EnemyKind>& kinds, int id, const std::u16string& name, int hp = kLowKindHp)
{
    EnemyKind& k = kinds[static_cast<std::size_t>(id)];
    EnemyKindDef& d = k.def;
    d.MaxHp = d.FixedHp = hp;
    d.Attack = d.AttackB = kLowKindAttack;
    d.NameLength = static_cast<std::int32_t>(name.size());
    for (std::size_t i = 0; i < ENEMY_NAME_UNITS; ++i)
        d.Name[i] = i < name.size() ? name[i] : 0;
    d.FirstActionDelay = 40;
    d.FirstMoveDelay = 20;
    d.TurnChance = 0;
    k.moves = {LowMove(kStandType, 0.0f, 40, 0)};
    return k;
}

// The flock: kind 90 heads for the corner of its slot and rings when four
// others crowd within 96 pixels; kind 53 follows it, and each blow it takes
// turns its tick, which picks its next shot (one, a fan, a ring).
void FlockKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kEarlyInTheClock = 10; // the first three of every five 600-frame spans
    // Kind 90's clock runs in 600-frame spans, five to a round: its aimed
    // shot grows by the span, and late in the round it rings when crowded
    // or beside another leader's ring.
    constexpr int kLateInTheClock = 3;
    constexpr int kBesideARing = 8;
    constexpr int kLateAndCrowded = 9;
    EnemyKind& leader = kinds[90];
    leader.def.CreationHook = 1;
    leader.actions.push_back(WhenKind(OwnAttack(12, 2.0f, 30), kEarlyInTheClock));
    for (int span = 0; span < 3; ++span)
        leader.actions.push_back(WhenKind(LowShot(kNearestPattern, span + 1, 2.5f, 5), span));
    leader.actions.push_back(WhenKind(LowShot(kFanPattern, 5, 2.5f, 5), kLateInTheClock));
    leader.actions.push_back(WhenKind(OwnAttack(12, 2.0f, 5), kBesideARing));
    leader.actions.push_back(WhenKind(OwnAttack(16, 2.0f, 5), kLateAndCrowded));
    EnemyKind& follower = LowKind(kinds, 53, u"ムレドリ", 160);
    follower.moves = {LowMove(kTowardsOtherKindType, 1.6f, 120, 30)};
    follower.actions = {WhenKind(LowShot(kNearestPattern, 1, 2.5f), 0), WhenKind(LowShot(kFanPattern, 3, 2.2f), 1),
                        WhenKind(LowShot(kRingPattern, 6, 1.8f), 2)};
}

// The arts: kind 113 turns on the spot, firing its slanted pair (action 7)
// while it faces up or down and its straight pair (action 8) while it faces
// sideways; kind 135
// marks a member with its attack, winds up, then shoots at the marked one,
// and a walk starts the round afresh; kinds 46 and 47 turn upside down,
// then ring.
void ArtsKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kUpOrDown = 4;
    constexpr int kSideways = 3;
    EnemyKind& twin = LowKind(kinds, 113, u"ツインウチ");
    twin.actions.assign(9, LowAction(kWaitType, 30, 0));
    twin.actions[0] = LowAction(kTurnType, 30); // a quarter turn anticlockwise
    twin.actions[1] = OwnAttack(0, 0.0f, 3);    // an attack of its own that fires nothing
    twin.actions[7] = WhenKind(OwnAttack(2, 2.75f), kUpOrDown);
    twin.actions[8] = WhenKind(OwnAttack(2, 2.75f), kSideways);
    // Kinds 46 and 47 turn upside down once, and ring from then on.
    constexpr int kUpsideDownType = 36;
    constexpr int kUpright = 0;
    constexpr int kUpsideDown = 1;
    for (int id : {46, 47}) {
        EnemyKind& tumbler = LowKind(kinds, id, id == 46 ? u"サカサ" : u"サカサマ");
        tumbler.actions = {WhenKind(LowAction(kUpsideDownType, 30, 30), kUpright),
                           WhenKind(LowShot(kRingPattern, 6 + id - 46, 2.0f, 70), kUpsideDown)};
    }
    EnemyKind& marker = LowKind(kinds, 135, u"メジルシ");
    // It walks seldom, so a round mostly runs to its shot.
    marker.moves = {LowMove(kStandType, 0.0f, 60, 0), LowMove(kWanderType, 1.0f, 60, 30)};
    marker.moves[0].Cooldown = 0;
    marker.moves[1].Cooldown = 400;
    // Unweighted actions are tried first, in order: the round's next step
    // whenever its phase allows, else a pause.
    // In its first phase it answers a magic circle of the first kind with a ring.
    constexpr int kBesideTheFirstCircle = 3;
    marker.actions = {WhenKind(OwnAttack(0, 0.0f, 0), 0), WhenKind(LowAction(kWaitType, 30, 0), 1),
                      WhenKind(LowShot(kOwnTargetPattern, 3, 3.0f, 0), 2),
                      WhenKind(LowShot(kRingPattern, 8, 2.0f, 0), kBesideTheFirstCircle),
                      LowAction(kWaitType, 40, 100)};
}

// Drains stock `stock` a point every 4 frames for two seconds, then bursts
// in the way of variant `stock`.
EnemyActionDef DrainOfStock(int stock)
{
    constexpr int kPeriod = 4;
    constexpr int kFrames = 120;
    EnemyActionDef a = LowShot(kRingPattern, 12, 2.0f);
    a.ActionType = kDrainType;
    a.Length = kFrames + 30;
    a.Param = stock;
    a.ActionCount16 = kPeriod;
    a.ActionLength18 = kFrames;
    a.ActionParam1 = 0.01f;
    a.Cooldown = 160;
    a.MaxUses = 1;
    return a;
}

// The drinkers: kind 88 drains each of the six stocks once, bursting in its
// own way after each (the fifth heals the group instead); kind 109 reads
// the first stock's last digit to choose among four attacks.
void DrinkerKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kVariants = 6;
    EnemyKind& drainer = kinds[88];
    drainer.actions.clear();
    for (int variant = 0; variant < kVariants; ++variant)
        drainer.actions.push_back(DrainOfStock(variant));
    drainer.def.FirstActionDelay = 30;
    EnemyKind& counter = LowKind(kinds, 109, u"カゾエ");
    counter.actions = {WhenKind(LowShot(kNearestPattern, 1, 3.0f), 0), WhenKind(LowShot(kFanPattern, 3, 2.5f), 1),
                       WhenKind(LowShot(kRingPattern, 8, 2.0f), 2), WhenKind(LowShot(kNearestPattern, 2, 4.0f), 3)};
}

// The angles: kind 105 streams its shots down to the right, kind 136 fans
// them in its own uneven steps, kind 131 rings a drawn four to eight of its
// eight, kind 94 shoots along its walk in one phase and rings in the other
// (its clock flips the phase now and then), and kind 81 fires its cross on
// its clock and a ring once it has walked twice.
void AngleKinds(std::vector<EnemyKind>& kinds)
{
    LowKind(kinds, 105, u"ナナメウチ").actions = {LowShot(kKindAnglePattern, 3, 2.4f)};
    LowKind(kinds, 136, u"ハナビラ").actions = {LowShot(kKindAnglePattern, 6, 2.0f)};
    EnemyKind& piper = LowKind(kinds, 131, u"カズフエ");
    piper.actions = {LowShot(kRingPattern, 8, 2.0f)};
    piper.actions[0].KindVolleyHook = 1;
    EnemyKind& fickle = LowKind(kinds, 94, u"キマグレ");
    fickle.moves = {LowMove(kWanderType, 1.2f, 90, 30)};
    fickle.moves[0].WithAction = 1;
    fickle.actions = {WhenKind(LowShot(kAlongTheWalkPattern, 1, 3.0f), 0), WhenKind(LowShot(kRingPattern, 6, 1.8f), 1)};
    EnemyKind& cross = LowKind(kinds, 81, u"ジュウジ");
    cross.def.PeriodicSpecial = 1;
    cross.moves = {LowMove(kWanderType, 1.0f, 60, 30)};
    cross.moves[0].MaxUses = 2;
    cross.actions = {LowShot(kNearestPattern, 1, 2.5f), WhenKind(LowShot(kRingPattern, 10, 1.6f), 0)};
}

// The kinds of the dens' packs that have no family above: each stands or
// wanders and shoots, and those with a rule of their own wait on it: kind
// 92 fires while a kind 93 stands and the third stock is below 98, kind 120
// by the phase its blows turn, kind 123 while not confused, kind 126 while a
// kind 123 stands.
void DenKinds(std::vector<EnemyKind>& kinds)
{
    struct Plain {
        int id;
        const char16_t* name;
    };
    constexpr Plain kPlain[] = {{93, u"オヤドリ"},  {116, u"カイテン"}, {119, u"オモイイシ"}, {121, u"コイシ"},
                                {129, u"フエフキ"}, {134, u"ヒノコ"},   {137, u"ミズノコ"}};
    for (const Plain& p : kPlain) {
        EnemyKind& k = LowKind(kinds, p.id, p.name, kDenKindHp);
        k.moves = {LowMove(kWanderType, 0.8f, 60, 30)};
        k.actions = {LowShot(kNearestPattern, 1, 2.2f)};
    }
    kinds[116].def.KnockbackCounter = 1;
    // Kind 129 pipes a drawn one to six of its six.
    kinds[129].actions = {LowShot(kRingPattern, 6, 2.0f)};
    kinds[129].actions[0].KindVolleyHook = 1;
    // Kind 137 sends one shot circling the pack's first slot, where its
    // pack stands a kind 137, and rings while that shot circles it.
    constexpr int kOwnsAnOrbit = 0;
    constexpr int kOwnsNoOrbit = 1;
    constexpr int kOrbitMotion = 14;
    constexpr int kPacksFirstSlot = 0;
    EnemyActionDef orbit = LowShot(kNearestPattern, 1, 2.0f);
    orbit.ShotMotion = kOrbitMotion;
    orbit.ActionParam1 = 0.06f; // its turn each frame
    orbit.GaugeMember = kPacksFirstSlot;
    kinds[137].actions = {WhenKind(orbit, kOwnsNoOrbit), WhenKind(LowShot(kRingPattern, 6, 2.0f), kOwnsAnOrbit)};
    // Kind 61 fires while no kind 60 beside it has fallen.
    kinds[61].actions = {WhenKind(LowShot(kNearestPattern, 1, 2.0f), 0)};
    EnemyKind& chick = LowKind(kinds, 92, u"ヒナドリ", kDenKindHp);
    chick.actions = {LowAction(kWaitType, 30, 5), WhenKind(LowShot(kFanPattern, 3, 2.2f), 0)};
    EnemyKind& turner = LowKind(kinds, 120, u"カワリミ", kDenKindHp);
    turner.actions = {WhenKind(LowShot(kNearestPattern, 1, 2.5f), 0), WhenKind(LowShot(kFanPattern, 3, 2.2f), 1),
                      WhenKind(LowShot(kRingPattern, 6, 1.8f), 2)};
    EnemyKind& calm = LowKind(kinds, 123, u"シズカ", kDenKindHp);
    calm.actions = {LowAction(kWaitType, 30, 5), WhenKind(LowShot(kRingPattern, 6, 2.0f), 0)};
    EnemyKind& guard = LowKind(kinds, 126, u"マモリテ", kDenKindHp);
    guard.actions = {LowAction(kWaitType, 30, 5), WhenKind(LowShot(kNearestPattern, 2, 2.5f), 0)};
}

// The counters: kind 82 runs its four attacks in turn by how often each has
// started, kind 125 its three walks the same way, kind 133 chooses by its HP's
// last digit, kind 100 by whether its fourth action is spent, kind 122 by
// the blows taken by all, kind 66 runs its attacks in pairs by their
// counts, and kind 101 rings after every third blow it takes.
void CounterKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kEveryThirdBlow = 3;
    EnemyKind& inTurn = LowKind(kinds, 82, u"ジュンバン");
    inTurn.actions = {WhenKind(LowShot(kNearestPattern, 1, 3.0f, 0), 0), WhenKind(LowShot(kFanPattern, 3, 2.5f, 0), 1),
                      WhenKind(LowShot(kRingPattern, 6, 2.0f, 0), 2),
                      WhenKind(LowShot(kNearestPattern, 2, 4.0f, 0), 3)};
    EnemyKind& rounds = LowKind(kinds, 125, u"メグリ");
    rounds.moves = {LowMove(kStandType, 0.0f, 60, 0), LowMove(kWanderType, 1.2f, 60, 30),
                    LowMove(kTowardsOtherKindType, 1.2f, 60, 30)};
    for (std::size_t m = 0; m < rounds.moves.size(); ++m) {
        rounds.moves[m].Weight = 0;
        rounds.moves[m].Cooldown = 0;
        rounds.moves[m].CondB = kKindCondition;
        rounds.moves[m].CondBParam = static_cast<int>(m);
    }
    rounds.actions = {LowShot(kNearestPattern, 1, 2.5f, 100)};
    EnemyKind& digits = LowKind(kinds, 133, u"ヒトケタ");
    digits.actions = {WhenKind(LowShot(kNearestPattern, 1, 3.0f), 0), WhenKind(LowShot(kFanPattern, 3, 2.5f), 1),
                      WhenKind(LowShot(kRingPattern, 8, 2.0f), 2)};
    // Kind 100 fires its fourth action twice, then its ring takes over.
    EnemyKind& spender = LowKind(kinds, 100, u"ツカイキリ");
    spender.actions = {WhenKind(LowShot(kFanPattern, 3, 2.5f, 30), 0), WhenKind(LowShot(kRingPattern, 8, 2.0f, 30), 1),
                       LowAction(kWaitType, 30, 10), LowShot(kNearestPattern, 2, 3.5f, 30)};
    spender.actions[3].MaxUses = 2;
    // The two of kind 122 take turns by the blows they have taken between them.
    EnemyKind& turns = LowKind(kinds, 122, u"カワリバン");
    turns.actions = {WhenKind(LowShot(kRingPattern, 6, 2.0f, 60), 0), LowAction(kWaitType, 30, 40)};
    // Kind 66 runs its five pairs of attacks in turn: a pair starts once it
    // has started less often than the pair before it.
    EnemyKind& pairs = LowKind(kinds, 66, u"ツガイウチ");
    pairs.actions.clear();
    for (int a = 0; a < 10; ++a)
        pairs.actions.push_back(
            WhenKind(LowShot(a % 2 == 0 ? kNearestPattern : kFanPattern, 1 + a / 2, 2.5f), a / 2 * 2));
    EnemyKind& tally = LowKind(kinds, 101, u"カウンタ");
    tally.actions = {LowShot(kNearestPattern, 1, 2.5f, 50),
                     WhenKind(LowShot(kRingPattern, 10, 2.0f, 50), kEveryThirdBlow)};
}

// The moods: kind 68 keeps the phase it was made with and attacks by it,
// kind 84 answers its phase against its HP (above or below half), kind 104
// turns on every fourth blow, kind 127 answers a blow at once, kind 67 is
// thrown back hard by any blow and kind 80 only while it walks.
void MoodKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kAlways = 2;
    constexpr int kAlwaysOtherSide = 3;
    EnemyKind& twoMinds = LowKind(kinds, 68, u"フタゴコロ");
    twoMinds.actions = {WhenKind(LowShot(kNearestPattern, 2, 3.0f), 0), WhenKind(LowShot(kRingPattern, 6, 2.0f), 1)};
    EnemyKind& half = LowKind(kinds, 84, u"ハンカク");
    half.actions = {WhenKind(LowShot(kFanPattern, 3, 2.5f), 0), WhenKind(LowShot(kRingPattern, 8, 1.8f), 1)};
    EnemyKind& sulky = LowKind(kinds, 104, u"ウタレギ");
    constexpr int kByItsHp = 0;
    sulky.actions = {WhenKind(LowShot(kNearestPattern, 1, 3.0f), kAlways),
                     WhenKind(LowShot(kRingPattern, 6, 2.0f), kAlwaysOtherSide),
                     WhenKind(LowShot(kFanPattern, 3, 2.5f), kByItsHp)};
    // Kind 127 answers a blow within eight frames with a ring.
    EnemyKind& quick = LowKind(kinds, 127, u"シッペイ");
    quick.actions = {WhenKind(LowShot(kRingPattern, 8, 2.2f, 0), 0), LowAction(kWaitType, 30, 100)};
    quick.actions[0].StartDelay = 0;
    // Kind 80 guards: a blow throws it back only while it walks.
    EnemyKind& guard = LowKind(kinds, 80, u"タテモチ");
    guard.moves = {LowMove(kStandType, 0.0f, 90, 0), LowMove(kWanderType, 1.0f, 60, 30)};
    guard.actions = {LowShot(kNearestPattern, 2, 2.5f)};
    EnemyKind& heavy = LowKind(kinds, 67, u"オモミ");
    heavy.moves = {LowMove(kWanderType, 0.8f, 60, 30)};
    heavy.actions = {LowShot(kNearestPattern, 1, 2.5f)};
}

// The arena's stage kinds raise their stage a second way too, while their
// own test allows: kind 78 by how often that attack has run against its HP,
// kind 102 from stage 0 (or 1 below 60 % HP), kind 110 below stage 4 and
// kind 124 below stage 2. Kind 99's clock, which the showcase's walk takes
// over, is asked for again.
// The edge-walkers: kind 96 rings when it nears a field edge, while only
// its own kind stands.
void EdgeKinds(std::vector<EnemyKind>& kinds)
{
    constexpr int kNearEdgeMargin = 1;
    EnemyKind& edge = LowKind(kinds, 96, u"ハシリモノ");
    edge.moves = {LowMove(kWanderType, 1.8f, 90, 30)};
    edge.actions = {LowShot(kNearestPattern, 1, 2.5f, 50),
                    WhenKind(LowShot(kRingPattern, 8, 2.0f, 50), kNearEdgeMargin)};
}

void StageKindTests(std::vector<EnemyKind>& kinds)
{
    constexpr int kStageAttack = 1;
    for (int id : {78, 102, 110, 124}) {
        EnemyKind& k = kinds[static_cast<std::size_t>(id)];
        EnemyActionDef tested = WhenKind(k.actions[kStageAttack], id == 78 ? kStageAttack : 0);
        tested.Weight = 10;
        k.actions.push_back(tested);
    }
    kinds[99].def.PeriodicSpecial = 1;
}

// The cave's wildcat (kind 17) lays attack-up on its fellows with its
// seventh action, and fires its fan while someone can still take it.
void WildcatKindTest(std::vector<EnemyKind>& kinds)
{
    constexpr int kStatusType = 26;
    constexpr int kWholeGroup = 1;
    constexpr int kAttackUp = 3;
    constexpr int kFirstPhase = 0;
    EnemyKind& wildcat = kinds[17];
    wildcat.actions.resize(6, LowAction(kWaitType, 30, 0));
    EnemyActionDef boost = LowAction(kStatusType, 30, 10);
    boost.Param = kWholeGroup;
    boost.ActionLength18 = kAttackUp;
    wildcat.actions.push_back(boost);
    wildcat.actions.push_back(WhenKind(LowShot(kFanPattern, 3, 2.2f, 70), kFirstPhase));
}

} // namespace

void LowKinds(std::vector<EnemyKind>& kinds)
{
    FlockKinds(kinds);
    ArtsKinds(kinds);
    DrinkerKinds(kinds);
    AngleKinds(kinds);
    CounterKinds(kinds);
    MoodKinds(kinds);
    DenKinds(kinds);
    EdgeKinds(kinds);
    StageKindTests(kinds);
    WildcatKindTest(kinds);
}

} // namespace sampledata

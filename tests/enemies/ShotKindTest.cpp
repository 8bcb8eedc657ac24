// Shots that behave by their owner's kind: the set-ups, the behaviours run
// as the action with the burst period, and the reactions at the edge.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "enemies/EnemyShotKindHooks.h"
#include "enemies/EnemyShotMotion.h"

using namespace enemytest;

namespace {

// Each test starts with one enemy at (300, 200) with its kind data unchanged and the generator
// seeded with 5; tests then rewrite that enemy's kind with OwnerKind and build shots with Shot.
class ShotKindTest : public EnemyActTest {
protected:
    void SetUp() override
    {
        EnemyActTest::SetUp();
        OneEnemy([](EnemyKind&) {}, 300, 200);
        // Seeding here makes draws that a test does not reseed repeat from run to run.
        SeedGameRandom(5);
    }
    // Only the 10-bit kind field of KindWord is rewritten, so ids up to 1023 are stored as given,
    // among them the 500 used for an id beyond the kinds.
    void OwnerKind(int kind) { SetBits(rec().KindWord, KIND_WORD_KIND, 10, static_cast<std::uint32_t>(kind)); }
    // Shot builds on a value-initialised spec: speed 2, action 46 unless another is passed, chance
    // 100, four children, a fixed life of 1000 and aim kind 22; the edge tests pass action 0.
    EnemyShotNode* Shot(float x, float y, float angle, int action = 46)
    {
        EnemyShotSpec s{};
        s.x = x;
        s.y = y;
        s.angle = angle;
        s.speed = 2.0f;
        s.action = action;
        s.chance = 100;
        s.childCount = 4;
        // Equal minimum and maximum leave nothing to draw for the life.
        s.lifeMin = s.lifeMax = 1000;
        s.aimKind = 22;
        return shots().CreateEnemyShot(s);
    }
};

// Each row gives a shot's starting fields and what the set-up for one owner kind must leave:
// motion, speed, life and period.
TEST_F(ShotKindTest, TheSetUpChoosesMotionAndSpeedByOwnerKind)
{
    struct Case {
        const char* what;
        int kind;
        bool magic;
        int index;
        float speed, accel;
        int life, period;
        int motion;
        float wantSpeed;
        int wantLife, wantPeriod;
    };
    // Kind 178 gives magic shots motion 0 at 1.5 and others motion 20 at 3.0; kind 176 trims the
    // life to whole periods, 301 to 300 with period 60, and keeps it when the period is 0.
    const Case cases[] = {
        {"magic returns slowly", 178, true, 5, 2, 0, 301, 60, 0, 1.5f, 301, 60},
        {"non-magic returns", 178, false, 5, 2, 0, 301, 60, 20, 3.0f, 301, 60},
        {"life in whole periods", 176, false, 0, 2, 0, 301, 60, 5, 2.0f, 300, 60},
        {"no period keeps its life", 176, false, 0, 2, 0, 301, 0, 5, 2.0f, 301, 0},
        {"the action when it stops", 184, false, 0, 4, -0.25f, 301, 60, 1, 4.0f, 301, 17},
        {"a huge stop keeps the longest period", 184, false, 0, 1e9f, -1e-6f, 301, 60, 1, 1e9f, 301, 32767},
        {"speeding up: a negative period", 184, false, 0, 1, 0.25f, 301, 60, 1, 1.0f, 301, -3},
        {"speeding up by its speed: no period", 184, false, 0, 1, 1, 301, 60, 1, 1.0f, 301, 0},
        {"speeding up by twice its speed: period 1", 184, false, 0, 0.5f, 1, 301, 60, 1, 0.5f, 301, 1},
        {"a huge speeding up keeps the most negative period", 184, false, 0, 1e9f, 1e-6f, 301, 60, 1, 1e9f, 301,
         -32768},
        {"no acceleration keeps the period", 184, false, 0, 4, 0, 301, 60, 1, 4.0f, 301, 60},
        {"a kind beyond the ids flies straight", 500, false, 0, 2, 0, 301, 60, 0, 2.0f, 301, 60},
    };
    // Kind 184 turns speed and acceleration into a period: slowing from 4 by 0.25 a frame takes 16
    // frames and gives 17, speeding up gives a negative period or 0, huge values clamp to 32767
    // and -32768, and no acceleration keeps 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerKind(c.kind);
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        // Every set-up test starts the shot at motion 17 and reads back what the set-up put in its
        // place.
        eshot::Motion::Set(n->BitsA, 17);
        eshot::Magic::Set(n->BitsD, c.magic ? 1 : 0);
        // Only the kind 178 rows give an index other than 0.
        n->Index = static_cast<std::int16_t>(c.index);
        n->Speed = c.speed;
        n->Accel = c.accel;
        n->Life = c.life;
        // The period is held in 16 bits, which is why the clamped values are 32767 and -32768.
        n->Period = static_cast<std::int16_t>(c.period);
        // SeedDrawing gives a seed whose first draw, shifted right by 13, is 0.
        SeedGameRandom(SeedDrawing(13, 0)); // the stopping factor comes out as 1
        RunShotKindSetup(*n);
        EXPECT_EQ(static_cast<int>(eshot::Motion::Get(n->BitsA)), c.motion);
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        EXPECT_EQ(n->Life, c.wantLife);
        EXPECT_EQ(n->Period, c.wantPeriod);
    }
}

// Kind 184's shot acts when its period comes round in the frame loop: the
// period its set-up works out from the speed and the acceleration, a
// negative one every so many frames, none at all for 0.
TEST_F(ShotKindTest, Kind184sShotActsByThePeriodItsSetUpWorksOut)
{
    // Each case lists the ages at which the action runs during 20 frames of the real update loop,
    // for a kind 184 shot built with period 60 and motion 17.
    struct Case {
        const char* what;
        float speed, accel;
        std::vector<int> actsAt; // the ages at which the action runs
    };
    // Period 17 acts once within the 20 frames, at age 17; period -3 acts every third age; period
    // 0 never; period 1 at every age from 1.
    const Case cases[] = {
        {"slowing to a stop at 17", 4, -0.25f, {17}},
        {"speeding up: every third frame", 1, 0.25f, {3, 6, 9, 12, 15, 18}},
        {"speeding up by its speed: never", 1, 1, {}},
        {"speeding up by twice its speed: every frame",
         0.5f,
         1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    // The owner's kind is set once for all four cases.
    OwnerKind(184);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shots().ClearEnemyShots();
        EnemyShotSpec s{};
        s.x = s.y = 300;
        s.speed = c.speed;
        s.accel = c.accel;
        s.period = 60;
        s.motion = 17;
        s.action = 46;
        s.chance = 100;
        s.aimKind = 22;
        s.lifeMin = s.lifeMax = 1000;
        EnemyShotNode* n = shots().CreateEnemyShot(s);
        ASSERT_NE(n, nullptr);
        // The same seed as the set-up table, so the periods match its rows: 17, -3, 0 and 1.
        SeedGameRandom(SeedDrawing(13, 0)); // the stopping factor comes out as 1
        std::vector<int> actsAt;
        for (int frame = 0; frame < 20; ++frame) {
            // The age is read before the update, so an action is credited to the age the shot had
            // when its frame began.
            const int age = n->Age;
            const int before = ActionCount(*n);
            shots().UpdateEnemyShot();
            // The action never spends the shot: exactly one shot remains after every frame.
            ASSERT_EQ(shots().CountEnemyShots(), 1);
            // A rise in the action count marks a frame on which the action ran.
            if (ActionCount(*n) != before)
                actsAt.push_back(age);
        }
        EXPECT_EQ(actsAt, c.actsAt);
    }
}

// Kind 99's shot is tried at each multiple of 60 from 60 to 300 and must burst at exactly one of
// them, into four children.
TEST_F(ShotKindTest, AKind99ShotBurstsAtOneOfItsPeriods)
{
    OwnerKind(99);
    std::set<int> ages;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // Multiplying by a well-known 32-bit multiplicative hashing constant spreads the twelve
        // small seeds across the generator's range.
        SeedGameRandom(seed * 2654435761u);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.0f);
        // A life of 301 with period 60 gives five periods, at ages 60 to 300.
        n->Life = 301;
        n->Period = 60;
        int bursts = 0;
        // The loop stops at the first burst, so a spent shot is never tried again.
        for (int age = 60; age <= 300; age += 60) {
            n->Age = age;
            if (RunShotKindAction(*n) == SHOT_KIND_SPENT) {
                ++bursts;
                ages.insert(age);
                break;
            }
        }
        EXPECT_EQ(bursts, 1) << seed;
        // The spent shot is still in the list beside its four children.
        EXPECT_EQ(shots().CountEnemyShots(), 1 + 4) << "the children beside the spent shot";
        // Four children of child row 2 (speed 4.25, the parent's life and the
        // ending frames of every new shot), a quarter turn apart, the first
        // along the parent's heading.
        std::vector<float> headings;
        for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next) {
            if (child == n)
                continue;
            headings.push_back(child->Angle);
            EXPECT_FLOAT_EQ(child->Speed, 4.25f);
            // Children take the parent's life of 301 plus the ending frames.
            EXPECT_EQ(child->Life, 301 + ENEMY_SHOT_ENDING_FRAMES);
        }
        std::sort(headings.begin(), headings.end());
        // With the parent heading 0, the four children sorted are -π, -π/2, 0 and π/2.
        const float want[] = {-kPi, -kPi / 2, 0.0f, kPi / 2};
        ASSERT_EQ(headings.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(headings[static_cast<std::size_t>(i)], want[i], 1e-5f) << i;
    }
    // More than two distinct burst ages over twelve seeds show the period is drawn, not fixed.
    EXPECT_GT(ages.size(), 2u) << "the period is drawn";
    // Every burst age lies within the shot's periods.
    EXPECT_TRUE(*ages.rbegin() <= 300 && *ages.begin() >= 60);
}

// Kind 165 bursts a quarter turn apart from its own heading when its
// standing target is within 64 pixels; farther off it turns to the target
// at its odd actions only.
TEST_F(ShotKindTest, AKind165ShotBurstsOnlyNearAStandingTarget)
{
    // Within 64 px of a standing target the shot bursts: (64, 0) and (0, -64) still burst and (64,
    // 1) does not, while a knocked-out target never sets it off.
    OwnerKind(165);
    // The shot's centre (dx, dy) from its target's.
    struct Case {
        float dx, dy;
        bool down;
        int actionCount;
        bool bursts;
    };
    // When it does not burst, an odd action count turns the shot to its target and an even one
    // leaves the heading at 0.5.
    const Case cases[] = {
        {30, 30, false, 0, true},  {64, 0, false, 0, true},   {0, -64, false, 0, true},
        {63, 0, false, 0, true},   {64, 1, false, 0, false},  {-1, 64, false, 1, false},
        {50, 50, false, 3, false}, {50, 50, false, 2, false}, {30, 30, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy << (c.down ? " down" : "") << ", action "
                                        << c.actionCount);
        shots().ClearEnemyShots();
        // Members carry over between cases, so the knocked-out bit is cleared before each one and
        // set only for the down case.
        parts->party.members[0].state &= ~MEMBER_KNOCKED_OUT;
        if (c.down)
            parts->party.members[0].state |= MEMBER_KNOCKED_OUT;
        const BattleMember& m = parts->party.members[0];
        // The shot's corner sits 8 px up and left of the point (dx, dy) from the target's centre,
        // so the shot's centre is that point.
        EnemyShotNode* n = Shot(m.centerX + c.dx - 8, m.centerY + c.dy - 8, 0.5f);
        // Member 0 is the target, already marked as chosen.
        eshot::Target::Set(n->BitsB, 0);
        eshot::TargetChosen::Set(n->BitsB, 1);
        eshot::ActionCount::Set(n->BitsD, static_cast<std::uint32_t>(c.actionCount));
        EXPECT_EQ(RunShotKindAction(*n) == SHOT_KIND_SPENT, c.bursts);
        if (!c.bursts) {
            const bool aims = c.actionCount % 2 != 0;
            // AngleFromDelta(-dx, -dy) is the heading from the shot's centre back to the target's.
            EXPECT_NEAR(n->Angle, aims ? AngleFromDelta(-c.dx, -c.dy) : 0.5f, 1e-5f);
            EXPECT_EQ(shots().CountEnemyShots(), 1);
            continue;
        }
        ASSERT_EQ(shots().CountEnemyShots(), 1 + 4);
        for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next) {
            if (child != n) {
                // Child i heads i quarter turns on from the parent's 0.5, wrapped: child 2 heads
                // 0.5 − π.
                EXPECT_NEAR(child->Angle, WrapHeading(0.5f + static_cast<float>(child->Index) * kPi / 2), 1e-5f)
                    << "child " << child->Index;
            }
        }
    }
}

// Target mode 5 points at an enemy slot that holds nobody, and kind 500 has no behaviour; in both
// the action only counts and the shot keeps heading 0.5.
TEST_F(ShotKindTest, ActionsOfKindsWithoutABurstTargetLeaveTheShot)
{
    // Kind 167 names an enemy slot that holds nobody; a kind id beyond the kinds has no behaviour.
    for (int kind : {167, 500}) {
        SCOPED_TRACE(kind);
        OwnerKind(kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(rec().CenterX - 8, rec().CenterY - 8, 0.5f);
        eshot::TargetMode::Set(n->BitsB, 5);
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Angle, 0.5f);
        EXPECT_EQ(shots().CountEnemyShots(), 1);
    }
    // On its own enemy kind 167 bursts.
    OwnerKind(167);
    // Placed on its own enemy's centre with target mode 0, kind 167 touches that enemy, bursts,
    // and leaves edge mode 2 on the spent shot.
    EnemyShotNode* n = Shot(rec().CenterX - 8, rec().CenterY - 8, 0.5f);
    eshot::TargetMode::Set(n->BitsB, 0);
    EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_SPENT);
    EXPECT_EQ(eshot::EdgeMode::Get(n->BitsA), 2u);
}

// Kind 167 bursts as the battle sees its box X+2..X+13 touch the enemy it
// names: a strict overlap with the enemy's hit box, and never an enemy that
// is passing through, still appearing or defeated.
TEST_F(ShotKindTest, Kind167BurstsWhereTheBattlesContactTestSeesItsEnemy)
{
    // Kind 167's target is the enemy in slot 1 at (300, 300); each case changes one thing on that
    // record and puts it back afterwards.
    OwnerKind(167);
    AddEnemy(1, 300, 300);
    EnemyRecord& target = group().Records[1];
    // hitLeft is the left side of slot 1's hit box on the field, and hitMiddleY its vertical
    // middle.
    const float hitLeft = target.PosX + target.HitBox.left;
    const float hitMiddleY = target.PosY + (target.HitBox.top + target.HitBox.bottom) / 2.0f;
    enum Reach { ON_EDGE, OVERLAPS };
    struct Case {
        const char* what;
        Reach reach;
        void (*state)(EnemyRecord&);
        bool bursts;
    };
    const Case cases[] = {
        {"overlapping by a pixel", OVERLAPS, [](EnemyRecord&) {}, true},
        {"touching edge to edge", ON_EDGE, [](EnemyRecord&) {}, false},
        {"passing through by its action", OVERLAPS, [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_SKIP_RECT; }, false},
        {"passing through by its movement", OVERLAPS, [](EnemyRecord& r) { r.KindWord |= KIND_WORD_SKIP_RECT; }, false},
        {"appearing", OVERLAPS, [](EnemyRecord& r) { r.State = ENEMY_APPEARING; }, false},
        {"not yet on the field", OVERLAPS, [](EnemyRecord& r) { r.KindWord |= KIND_WORD_NOT_PRESENT; }, false},
        {"defeated", OVERLAPS, [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_DEFEATED; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy taken before the change is restored at the end of each case, so no case leaks
        // into the next.
        const EnemyRecord plain = target;
        c.state(target);
        shots().ClearEnemyShots();
        // The shot's box ends at X+13: on the hit box's left side, or a pixel past it.
        const float x = hitLeft - 13.0f + (c.reach == OVERLAPS ? 1.0f : 0.0f);
        // The shot's centre is level with the hit box's middle, so only the horizontal reach
        // decides.
        EnemyShotNode* n = Shot(x, hitMiddleY - 8.0f, 0.5f);
        eshot::TargetMode::Set(n->BitsB, 1);
        eshot::ChildRow::Set(n->BitsB, 0);
        EXPECT_EQ(RunShotKindAction(*n) == SHOT_KIND_SPENT, c.bursts);
        // A burst also sets edge mode 2; without one the edge mode is anything but 2.
        EXPECT_EQ(eshot::EdgeMode::Get(n->BitsA) == 2u, c.bursts);
        target = plain;
    }
}

TEST_F(ShotKindTest, EdgeReactionsByOwnerKind)
{
    // Kind 177 reflects; only its first reflection is jittered.
    OwnerKind(177);
    // At y 70 heading -3π/4 (up and left), a reflection off the top edge gives -π/4; the first one
    // may stray by up to 0.1091 rad, which is 6.25 degrees.
    EnemyShotNode* n = Shot(200, 70, -3 * kPi / 4, 0);
    eshot::Chance::Set(n->BitsB, 0);
    EXPECT_FALSE(RunShotKindEdge(*n, 1));
    EXPECT_NEAR(n->Angle, -kPi / 4, 0.1091f);
    // The chance field goes from 0 to 1, marking the jittered first reflection as used, so the
    // second reflection comes out exact.
    EXPECT_EQ(eshot::Chance::Get(n->BitsB), 1u);
    n->Angle = -3 * kPi / 4;
    EXPECT_FALSE(RunShotKindEdge(*n, 1));
    EXPECT_NEAR(n->Angle, -kPi / 4, 1e-5);
    // Kind 176 turns straight away from the edge it met.
    OwnerKind(176);
    // Edge 0 sends a kind 176 shot to π/2, whatever heading it came in on, here -2.
    n->Angle = -2.0f;
    EXPECT_FALSE(RunShotKindEdge(*n, 0));
    EXPECT_NEAR(n->Angle, kPi / 2, 1e-5);
    // Kind 162 bursts there and is spent.
    OwnerKind(162);
    shots().ClearEnemyShots();
    n = Shot(200, 70, 0, 0);
    // Bursting at the edge returns true: the shot is spent and four children are added beside it.
    EXPECT_TRUE(RunShotKindEdge(*n, 1));
    EXPECT_EQ(shots().CountEnemyShots(), 1 + 4);
}

} // namespace

namespace {

// Each row fixes owner kind, variant, index, heading and turn and states the heading and speed the
// action leaves; a wanted heading of -99 asks only that the heading changed.
TEST_F(ShotKindTest, BehavioursThatTurnOrSpeedTheShot)
{
    struct Case {
        int kind, variant, index;
        float angle, turn;
        float wantAngle, wantSpeed;
    };
    // Kind 180 flips one part of the heading: variant 0 the down-up part, so 0.5 becomes π − 0.5
    // and 0 becomes -π; variant 1 the sideways part, so 0.5 becomes -0.5 and -π stays -π.
    const Case cases[] = {
        {102, 0, 0, 0.5f, 0.0f, -99, 4.0f},        // aims at the target, 2 faster
        {144, 0, 3, 0.5f, 0.1f, 0.4f, 2.0f},       // odd index turns one way
        {144, 0, 4, 0.5f, 0.1f, 0.6f, 2.0f},       // even the other
        {163, 2, 0, 0.5f, 1.25f, 1.25f, 3.25f},    // the stored heading
        {180, 0, 0, 0.5f, 0.0f, kPi - 0.5f, 6.0f}, // the vertical part reverses
        {180, 1, 0, 0.5f, 0.0f, -0.5f, 6.0f},      // the sideways part reverses
        {180, 0, 0, 0.0f, 0.0f, -kPi, 6.0f},       // straight down turns straight up: -pi, not pi
        {180, 1, 0, -kPi, 0.0f, -kPi, 6.0f},       // straight up stays -pi
        {181, 0, 0, 0.5f, 0.0f, 0.5f + 2.0071287f, 6.25f},
        {181, 1, 0, 0.5f, -1.0f, -1.0f, 6.25f},
        {139, 0, 2, 0.5f, 0.0f, 0.0f, 2.0f}, // on the centre, by index
        {500, 0, 0, 0.5f, 0.0f, 0.5f, 2.0f}, // a kind beyond the ids: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " variant " << c.variant << " index " << c.index);
        OwnerKind(c.kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, c.angle);
        // The variant is held in the child-row field.
        eshot::ChildRow::Set(n->BitsB, static_cast<std::uint32_t>(c.variant));
        n->Index = static_cast<std::int16_t>(c.index);
        // For kind 163 the turn is the stored heading; for kind 144 it is the step, taken off for
        // odd indices and added for even ones.
        n->Turn = c.turn;
        // None of these spend the shot; the action only counts.
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        // Kind 102's heading depends on where its target stands, so its row only checks that the
        // heading moved off 0.5.
        if (c.wantAngle > -99)
            EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
        else
            EXPECT_NE(n->Angle, c.angle);
    }
}

} // namespace

namespace {

// A shot's start with its owner of `kind`, from the given angle, period and turn.
struct SetUpCase {
    // The period drives kind 126's turns, the index picks kind 181's branch, element 1 links the
    // speed to the turn, and the want fields are what the set-up must leave.
    const char* what;
    int kind;
    float angle, turn, accel;
    int period, index, action, element;
    int wantMotion;
    float wantAngle, wantSpeed;
};

// The set-ups change motion, heading and speed, and none of them moves the shot from (200, 200).
TEST_F(ShotKindTest, SetUpsThatTurnTheShotOrLinkItsSpeedToItsTurn)
{
    // Kind 126 turns back by its turn once for every two whole periods: period 7 gives three
    // turns, 0.5 − 0.3; period 10 from -3 with turn 0.5 gives -5.5, brought up by 2π to about
    // 0.78. Kind 128 reverses by half a turn within range: 0.5 becomes 0.5 − π, 0 becomes -π and
    // -2 becomes π − 2.
    const SetUpCase cases[] = {
        {"126 turns back half its periods", 126, 0.5f, 0.1f, 0, 7, 0, 0, 0, 8, 0.5f - 3 * 0.1f, 2.0f},
        {"126 wraps", 126, -3.0f, 0.5f, 0, 10, 0, 0, 0, 8, -5.5f + 2 * kPi, 2.0f},
        {"128 reverses", 128, 0.5f, 0, 0, 0, 0, 0, 0, 1, 0.5f - kPi, 2.0f},
        {"128 from down: up is -pi", 128, 0.0f, 0, 0, 0, 0, 0, 0, 1, -kPi, 2.0f},
        {"128 from up-left", 128, -2.0f, 0, 0, 0, 0, 0, 0, 1, kPi - 2.0f, 2.0f},
        {"181 even index slows by the field's aspect", 181, 0.5f, 0, 0, 0, 4, 0, 0, 0, 0.5f, 2.0f / 1.6f},
        {"181 odd index keeps its speed", 181, 0.5f, 0, 0, 0, 3, 0, 0, 0, 0.5f, 2.0f},
        {"181 linked odd", 181, 0.5f, 1.0f, 0.5f, 0, 5, 0, 1, 0, 1.0f, 1.5f},
        {"181 linked even", 181, 0.5f, 1.0f, 0.5f, 0, 10, 0, 1, 0, 1.0f - kPi, 1.0f},
        {"181 linked index 14", 181, 0.5f, 1.0f, 0.5f, 0, 14, 0, 1, 0, 1.0f - kPi, 2.0f},
        {"another kind flies as it is", 127, 0.5f, 0.1f, 0.5f, 7, 3, 0, 0, 0, 0.5f, 2.0f},
    };
    for (const SetUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerKind(c.kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, c.angle, c.action);
        // Motion 17 before the set-up, as in the other set-up tests.
        eshot::Motion::Set(n->BitsA, 17);
        eshot::Element::Set(n->BitsA, static_cast<std::uint32_t>(c.element));
        n->Turn = c.turn;
        n->Accel = c.accel;
        n->Period = static_cast<std::int16_t>(c.period);
        n->Index = static_cast<std::int16_t>(c.index);
        // Kind 181 unlinked: an even index slows from 2 to 2/1.6 = 1.25 and an odd one keeps 2;
        // with element 1 the heading comes from the turn, and from the turn less π for indices 10
        // and 14.
        RunShotKindSetup(*n);
        EXPECT_EQ(static_cast<int>(eshot::Motion::Get(n->BitsA)), c.wantMotion);
        EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        EXPECT_FLOAT_EQ(n->X, 200.0f);
        EXPECT_FLOAT_EQ(n->Y, 200.0f);
    }
}

// Kind 181's set-up puts a drawn heading of draw·π/1024 into Turn and a step that depends on that
// heading into Accel; only with element 1 does the shot fly on them.
TEST_F(ShotKindTest, Kind181SpreadsAlongARandomHeadingPacedToTheBorder)
{
    struct Case {
        int draw; // the generator's value >> 5
        float accel;
    };
    // Headings 0, 0.92 (towards the lower-right corner), pi/2 and 3.07 rad.
    for (const Case c : {Case{0, 0.6944444f}, Case{300, 1.1468733f}, Case{512, 1.1111111f}, Case{1000, 0.6963312f}}) {
        // Each draw is tried with the shot unlinked (element 0) and linked (element 1).
        for (const int element : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.draw << " element " << element);
            OwnerKind(181);
            shots().ClearEnemyShots();
            EnemyShotNode* n = Shot(200, 200, 0.5f, 28);
            eshot::Motion::Set(n->BitsA, 17);
            eshot::Element::Set(n->BitsA, static_cast<std::uint32_t>(element));
            n->Index = 3;
            // The seed makes the first draw, shifted right by 5, equal c.draw.
            SeedGameRandom(SeedDrawing(5, c.draw));
            RunShotKindSetup(*n);
            // Draw 300 gives 300·π/1024 ≈ 0.920 and draw 1000 about 3.068.
            const float turn = static_cast<float>(c.draw) * kPi / 1024.0f;
            EXPECT_EQ(eshot::Motion::Get(n->BitsA), 0u);
            EXPECT_NEAR(n->Turn, turn, 1e-5f);
            EXPECT_NEAR(n->Accel, c.accel, 1e-5f);
            if (element == 1) {
                // Linked: the speed follows the paced step and the heading the drawn one.
                EXPECT_NEAR(n->Speed, 2.0f * c.accel, 1e-5f);
                EXPECT_NEAR(n->Angle, turn, 1e-5f);
            } else {
                // Unlinked, the speed 2 and heading 0.5 stay as built.
                EXPECT_FLOAT_EQ(n->Speed, 2.0f);
                EXPECT_FLOAT_EQ(n->Angle, 0.5f);
            }
        }
    }
}

// Of the raw draws 0, 16383, 16384 and 32767, exactly two double the acceleration from 0.25 to
// 0.5; the heading is never changed and the motion becomes 2.
TEST_F(ShotKindTest, Kind153DoublesItsAccelerationOnHalfTheDraws)
{
    OwnerKind(153);
    int doubled = 0;
    for (const int draw : {0, 16383, 16384, 32767}) {
        SCOPED_TRACE(draw);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        eshot::Motion::Set(n->BitsA, 17);
        n->Accel = 0.25f;
        // Shift 0 seeds the raw first draw.
        SeedGameRandom(SeedDrawing(0, draw));
        RunShotKindSetup(*n);
        EXPECT_EQ(eshot::Motion::Get(n->BitsA), 2u);
        EXPECT_TRUE(n->Accel == 0.25f || n->Accel == 0.5f);
        doubled += n->Accel == 0.5f ? 1 : 0;
        EXPECT_FLOAT_EQ(n->Angle, 0.5f);
    }
    EXPECT_EQ(doubled, 2);
}

// Kind 183's set-up moves the shot only vertically, onto the row 8 px above a member's centre,
// with motion 8.
TEST_F(ShotKindTest, Kind183StartsLevelWithARandomMember)
{
    OwnerKind(183);
    std::set<float> rows;
    for (std::uint32_t seed = 1; seed <= 24; ++seed) {
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 100, 0.5f);
        eshot::Motion::Set(n->BitsA, 17);
        SeedGameRandom(seed * 2654435761u);
        RunShotKindSetup(*n);
        EXPECT_EQ(eshot::Motion::Get(n->BitsA), 8u);
        EXPECT_FLOAT_EQ(n->X, 200.0f);
        EXPECT_FLOAT_EQ(n->Angle, 0.5f);
        rows.insert(n->Y);
    }
    std::set<float> memberRows;
    for (const BattleMember& m : parts->party.members)
        memberRows.insert(m.centerY - 8.0f);
    // Set equality demands every member's row be drawn at least once over the 24 seeds, and no
    // other row.
    EXPECT_EQ(rows, memberRows) << "each member's row, and only those";
}

// Variant 0 turns the shot towards its owner's centre without moving it, keeping 0.5 on that
// centre; variant 1 puts its corner at the owner's centre less 8; variant 2 leaves it as built.
TEST_F(ShotKindTest, Kind190SetUpTurnsToTheFirstSlotOrStartsOnItsOwner)
{
    OwnerKind(190);
    const float ex = rec().CenterX, ey = rec().CenterY;
    struct Case {
        int variant;
        float cx, cy; // the shot's centre
        float wantAngle, wantX, wantY;
    };
    // A shot 100 px right of the owner turns to -π/2 (left), one above it to 0 (down), one 60 left
    // and 60 below to 3π/4 (up and right).
    const Case cases[] = {
        {0, ex + 100, ey, -kPi / 2, ex + 92, ey - 8},         // right of it: left
        {0, ex, ey - 50, 0.0f, ex - 8, ey - 58},              // above it: down
        {0, ex - 60, ey + 60, 3 * kPi / 4, ex - 68, ey + 52}, // down-left of it: up-right
        {0, ex, ey, 0.5f, ex - 8, ey - 8},                    // on it: unchanged
        {1, 40, 60, 0.5f, ex - 8, ey - 8},                    // placed on its owner
        {2, 40, 60, 0.5f, 32, 52},                            // another variant: as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " at " << c.cx << "," << c.cy);
        shots().ClearEnemyShots();
        // The shot's corner is its centre less 8.
        EnemyShotNode* n = Shot(c.cx - 8, c.cy - 8, 0.5f);
        eshot::Motion::Set(n->BitsA, 17);
        eshot::ChildRow::Set(n->BitsB, static_cast<std::uint32_t>(c.variant));
        RunShotKindSetup(*n);
        // The motion becomes 0 in every case.
        EXPECT_EQ(eshot::Motion::Get(n->BitsA), 0u);
        EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
        EXPECT_FLOAT_EQ(n->X, c.wantX);
        EXPECT_FLOAT_EQ(n->Y, c.wantY);
    }
}

// Kind 190 is built round the enemy in slot 0 having fallen: its shots still
// turn towards where that enemy lies, and keep their heading only on its centre.
TEST_F(ShotKindTest, Kind190SetUpTurnsToTheFirstSlotAfterItFell)
{
    // Slot 1 holds a kind 190 enemy at (100, 120); slot 0 is then defeated, and shots owned by
    // slot 1 must still turn to slot 0's centre.
    AddEnemy(1, 100, 120);
    SetBits(group().Records[1].KindWord, KIND_WORD_KIND, 10, 190u);
    group().DefeatEnemy(0, 0);
    // The defeat must have set the flag, or the test would not show anything about a fallen slot
    // 0.
    ASSERT_NE(rec().FlagsA & FLAGS_A_DEFEATED, 0u);
    const float ex = rec().CenterX, ey = rec().CenterY;
    struct Case {
        float cx, cy; // the shot's centre
        float wantAngle;
    };
    // On slot 0's centre the heading stays 0.5.
    for (const Case c : {Case{ex + 100, ey, -kPi / 2}, Case{ex, ey - 50, 0.0f}, Case{ex, ey, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "shot at " << c.cx << "," << c.cy);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(c.cx - 8, c.cy - 8, 0.5f);
        // Owner slot 1 makes the set-up work from slot 1's record, whose kind is 190.
        eshot::OwnerSlot::Set(n->BitsB, 1);
        eshot::Motion::Set(n->BitsA, 17);
        eshot::ChildRow::Set(n->BitsB, 0);
        RunShotKindSetup(*n);
        EXPECT_EQ(eshot::Motion::Get(n->BitsA), 0u);
        EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
    }
}

// Kind 153 aims at its target member 1 at speed 6; kind 190's resting shot aims at 4.5 only in the
// first of these four cases.
TEST_F(ShotKindTest, Kind153And190BehavioursAimAtAMember)
{
    const BattleMember& second = parts->party.members[1];
    // 153: speed 6 at its target.
    OwnerKind(153);
    // The corner (292, 92) puts the centre at (300, 100), the point the expected heading is
    // measured from.
    EnemyShotNode* n = Shot(292, 92, 0.5f);
    eshot::Target::Set(n->BitsB, 1);
    eshot::TargetChosen::Set(n->BitsB, 1);
    EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
    EXPECT_FLOAT_EQ(n->Speed, 6.0f);
    EXPECT_NEAR(n->Angle, AngleFromDelta(second.centerX - 300.0f, second.centerY - 100.0f), 1e-5f);
    // 190: a resting shot with 60 frames left aims at the nearest member its owner faces, at 4.5.
    OwnerKind(190);
    struct Case {
        float speed;
        int age, facing;
        bool aims;
    };
    // With a life of 100, age 40 leaves sixty frames and the shot aims; age 41 leaves fifty-nine
    // and it does not.
    for (const Case c : {Case{0, 40, 3, true}, Case{0, 41, 3, false}, Case{0.5f, 0, 3, false}, Case{0, 0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " age " << c.age << " facing " << c.facing);
        shots().ClearEnemyShots();
        // The corner (92, 92) puts the centre at (100, 100).
        n = Shot(92, 92, 0.5f);
        n->Speed = c.speed;
        n->Life = 100;
        n->Age = c.age;
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(c.facing));
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        // Seen from the owner at (300, 200) facing down, the member straight below is the nearest.
        EXPECT_FLOAT_EQ(n->Speed, c.aims ? 4.5f : c.speed);
        EXPECT_NEAR(n->Angle, c.aims ? AngleFromDelta(second.centerX - 100.0f, second.centerY - 100.0f) : 0.5f, 1e-5f);
    }
}

// Kind 179's resting shot (variant 1) with at least 101 frames left aims at
// the nearest member closer than 152 px and flies at 6.
TEST_F(ShotKindTest, Kind179sRestingShotWakesForANearMemberWhileItHasTime)
{
    // Frames left are Life less Age: 101 wakes the shot and 100 does not; a member 151.5 px off
    // wakes it and one 152 px off does not; a moving shot stays as it is.
    OwnerKind(179);
    const BattleMember& second = parts->party.members[1];
    struct Case {
        const char* what;
        float speed, distance;
        int left;
        bool aims;
    };
    const Case cases[] = {
        {"101 frames left", 0, 100, 101, true},
        {"100 frames left", 0, 100, 100, false},
        {"moving", 0.5f, 100, 101, false},
        {"the member just inside 152 px", 0, 151.5f, 300, true},
        {"the member at 152 px", 0, 152, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shots().ClearEnemyShots();
        // The shot's centre straight above the second member, the nearest.
        EnemyShotNode* n = Shot(second.centerX - 8.0f, second.centerY - c.distance - 8.0f, 0.5f);
        eshot::ChildRow::Set(n->BitsB, 1);
        n->Speed = c.speed;
        n->Life = 400;
        // Age 400 − left leaves exactly that many of the 400 frames.
        n->Age = 400 - c.left;
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Speed, c.aims ? 6.0f : c.speed);
        // Straight above its target, the aimed heading is 0, straight down.
        EXPECT_NEAR(n->Angle, c.aims ? 0.0f : 0.5f, 1e-5f);
    }
}

// Kind 181 with child row 2 bursts once, at a multiple of its period 60, into four children at
// ±π/4 and ±3π/4.
TEST_F(ShotKindTest, Kind181BurstsOnceAtADrawnPeriod)
{
    OwnerKind(181);
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        SeedGameRandom(seed * 2654435761u);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.0f);
        eshot::ChildRow::Set(n->BitsB, 2);
        n->Life = 301;
        n->Period = 60;
        int bursts = 0;
        // The loop stops at the burst, so the shot is never run again once spent.
        for (int age = 1; age <= 300 && bursts == 0; ++age) {
            n->Age = age;
            bursts += RunShotKindAction(*n) == SHOT_KIND_SPENT ? 1 : 0;
            if (bursts != 0) {
                EXPECT_EQ(age % 60, 0);
            }
        }
        EXPECT_EQ(bursts, 1);
        EXPECT_EQ(shots().CountEnemyShots(), 1 + 4);
        // Four children spread evenly, half a step off straight up.
        std::vector<float> headings;
        for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next)
            if (child != n)
                headings.push_back(child->Angle);
        std::sort(headings.begin(), headings.end());
        // Half a step off straight up: -π + π/4 = -3π/4, then a quarter turn between each child.
        const float want[] = {-3 * kPi / 4, -kPi / 4, kPi / 4, 3 * kPi / 4};
        ASSERT_EQ(headings.size(), 4u);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(headings[i], want[i], 1e-5f) << i;
    }
    // Shots of kinds with a set-up but no behaviour are left as they are.
    for (int kind : {126, 128, 183}) {
        // Kinds 126, 128 and 183 change shots only in their set-ups; their action leaves heading
        // 0.5 and speed 2.
        OwnerKind(kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Angle, 0.5f);
        EXPECT_FLOAT_EQ(n->Speed, 2.0f);
    }
}

} // namespace

namespace {

// Where a behaviour sends the shot: a given heading, one it draws (not
// checked), at a given member, or at one of the members.
enum class Aim { Heading, Drawn, Member, AnyMember, PartyMiddle };

// Each row seeds one behaviour's draw and states whether it bursts, and otherwise the speed, aim,
// motion, edge mode and turn it leaves.
TEST_F(ShotKindTest, BehavioursChosenByADrawFollowTheDraw)
{
    struct Case {
        const char* what;
        int kind, shift, draw, index;
        int wantChildren;
        float childSpeed;
        float wantSpeed;
        Aim aim;
        float wantAngle; // the heading, or the member's number
        int wantMotion, wantEdge;
        float wantTurn;
    };
    const float pi = kPi;
    // Kind 108, shift 13: draw 0 bursts into six at 3.5, 1 aims at any member at 4, 2 circles with
    // motion 8, turn 0.0125 and heading 0.5 + π/2 − 0.0125, 3 flies off at 5. Kind 131, shift 12:
    // draws 0 to 2 aim at member index mod 3, 3 to 5 reflect at the edges (edge mode 1), 6 bursts
    // into eight, 7 does nothing.
    const Case cases[] = {
        {"108 bursts into six", 108, 13, 0, 0, 6, 3.5f, 2.0f, Aim::Heading, 0.5f, 0, 0, 0.1f},
        {"108 aims at a random member", 108, 13, 1, 0, 0, 0, 4.0f, Aim::AnyMember, 0, 0, 0, 0.1f},
        {"108 starts to circle", 108, 13, 2, 0, 0, 0, 2.0f, Aim::Heading, 0.5f + pi / 2 - 0.0125f, 8, 0, 0.0125f},
        {"108 flies off at random", 108, 13, 3, 0, 0, 0, 5.0f, Aim::Drawn, 0, 0, 0, 0.1f},
        {"131 draw 0 aims at member index mod 3", 131, 12, 0, 4, 0, 0, 6.0f, Aim::Member, 1, 0, 0, 0.1f},
        {"131 draw 2 still aims", 131, 12, 2, 5, 0, 0, 6.0f, Aim::Member, 2, 0, 0, 0.1f},
        {"131 draw 3 reflects at the edges", 131, 12, 3, 0, 0, 0, 5.0f, Aim::Heading, 0.5f, 0, 1, 0.1f},
        {"131 draw 5 still reflects", 131, 12, 5, 0, 0, 0, 5.0f, Aim::Heading, 0.5f, 0, 1, 0.1f},
        {"131 draw 6 bursts into eight", 131, 12, 6, 0, 8, 5.75f, 2.0f, Aim::Heading, 0.5f, 0, 0, 0.1f},
        {"131 draw 7 does nothing", 131, 12, 7, 0, 0, 0, 2.0f, Aim::Heading, 0.5f, 0, 0, 0.1f},
        {"155 draw 0: up-left", 155, 13, 0, 0, 0, 0, 2.0f, Aim::Heading, -3 * pi / 4, 0, 0, 0.1f},
        {"155 draw 1: down-left", 155, 13, 1, 0, 0, 0, 2.0f, Aim::Heading, -pi / 4, 0, 0, 0.1f},
        {"155 draw 3: up-right", 155, 13, 3, 0, 0, 0, 2.0f, Aim::Heading, 3 * pi / 4, 0, 0, 0.1f},
        {"112 sprays up from the bottom", 112, 5, 0, 0, 0, 0, 2.0f, Aim::Heading, 1.8221238f, 0, 0, 0.1f},
        {"112 at the far end of its spray", 112, 5, 1023, 0, 0, 0, 2.0f, Aim::Heading,
         1.8221238f + 1023 * 0.0025770878f, 0, 0, 0.1f},
    };
    // The heading from a shot at (200, 200), its centre 8 px in, to member m.
    auto toMember = [&](int m) {
        const BattleMember& member = parts->party.members[m];
        // The shot at (200, 200) has its centre at (208, 208).
        return AngleFromDelta(member.centerX - 208.0f, member.centerY - 208.0f);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerKind(c.kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        n->Index = static_cast<std::int16_t>(c.index);
        n->Turn = 0.1f;
        // SeedDrawing(shift, draw) seeds the generator so that its first draw shifted right by
        // shift is draw.
        SeedGameRandom(SeedDrawing(c.shift, c.draw));
        // A burst spends the shot; every other outcome only counts.
        EXPECT_EQ(RunShotKindAction(*n), c.wantChildren != 0 ? SHOT_KIND_SPENT : SHOT_KIND_COUNTED);
        EXPECT_EQ(shots().CountEnemyShots(), 1 + c.wantChildren);
        for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next) {
            if (child != n) {
                EXPECT_FLOAT_EQ(child->Speed, c.childSpeed) << "the children fly at their row's speed";
            }
        }
        if (c.wantChildren != 0) {
            // Child i of n heads into the i-th of n equal slices of the turn from
            // straight up, at a point drawn for each child.
            const float slice = 2 * pi / static_cast<float>(c.wantChildren);
            std::set<float> offsets;
            for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next) {
                if (child == n)
                    continue;
                // Heading plus π over the slice, less the index, lands in [0, 1) when the child is
                // in its own slice; -1e-4 allows rounding at the slice's start.
                const float offset = (child->Angle + pi) / slice - static_cast<float>(child->Index);
                EXPECT_GE(offset, -1e-4f) << "child " << child->Index;
                EXPECT_LT(offset, 1.0f) << "child " << child->Index;
                offsets.insert(offset);
            }
            // Offsets more than 0.01 apart show each child draws its own point rather than all
            // sharing one.
            EXPECT_GT(*offsets.rbegin() - *offsets.begin(), 0.01f) << "the point in the slice is drawn for each child";
            continue;
        }
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        switch (c.aim) {
        case Aim::Heading:
            EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
            break;
        case Aim::Member:
            // For Aim::Member the wanted angle field carries the member's number.
            EXPECT_NEAR(n->Angle, toMember(static_cast<int>(c.wantAngle)), 1e-5f);
            break;
        case Aim::AnyMember: {
            bool atOne = false;
            // Any member will do, but the heading must point exactly at one of them.
            for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
                atOne = atOne || std::fabs(n->Angle - toMember(m)) < 1e-5f;
            EXPECT_TRUE(atOne) << n->Angle;
            break;
        }
        // Drawn headings and the party's middle are not checked in this table.
        case Aim::Drawn:
        case Aim::PartyMiddle:
            break;
        }
        EXPECT_EQ(static_cast<int>(eshot::Motion::Get(n->BitsA)), c.wantMotion);
        EXPECT_EQ(static_cast<int>(eshot::EdgeMode::Get(n->BitsA)), c.wantEdge);
        EXPECT_FLOAT_EQ(n->Turn, c.wantTurn);
        // Kind 112 moves the shot to y 463; every other behaviour leaves y at 200.
        EXPECT_FLOAT_EQ(n->Y, c.kind == 112 ? 463.0f : 200.0f) << "only kind 112 moves to the bottom edge";
    }
}

// Every row starts from a shot at motion 5 targeting member 1; the action must only count and
// leave the stated speed, motion and aim.
TEST_F(ShotKindTest, BehavioursByIndexVariantAndActionCount)
{
    struct Case {
        const char* what;
        int kind, variant, index, actionCount, age, period;
        float turn;
        float wantSpeed;
        Aim aim;
        float wantAngle; // the heading, or the member's number
        int wantMotion;
    };
    // Kind 139 on the centre heads index·π/2 − π: index 3 gives π/2 and index 4 comes back to -π.
    // Kind 162 variant 1 goes by whole periods passed: age 90 with period 60 gives 1, odd and slow
    // (2, motion 6); 150 gives 2 and 59 gives 0, both even and fast (4, motion 0).
    const float pi = kPi;
    // Every shot starts at (200, 200) heading 0.5 at speed 2 with motion 5 and targets member 1.
    const Case cases[] = {
        {"133 aims at member index mod 3", 133, 0, 5, 0, 0, 0, 0.1f, 6.5f, Aim::Member, 2, 0},
        {"139 on the centre, index 3", 139, 0, 3, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, pi / 2, 5},
        {"139 on the centre, index 4 starts again", 139, 0, 4, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, -pi, 5},
        {"139 turns at its first action", 139, 1, 0, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, 0.5f + pi / 2 - 0.1f, 8},
        {"139 goes straight at its fourth", 139, 2, 0, 3, 0, 0, 0.1f, 2.0f, Aim::Heading, 0.5f + pi / 2, 0},
        {"139 keeps on between", 139, 1, 0, 1, 0, 0, 0.1f, 2.0f, Aim::Heading, 0.5f, 5},
        {"159 odd index: sideways", 159, 0, 3, 0, 0, 0, 0.1f, 3.125f, Aim::Drawn, 0, 5},
        {"159 even index: up or down", 159, 0, 4, 0, 0, 0, 0.1f, 5.0f, Aim::Drawn, 0, 5},
        {"162 index mod 3 = 0 reverses", 162, 0, 3, 0, 0, 0, 0.1f, 4.5f, Aim::Heading, 0.5f - pi, 5},
        {"162 index mod 3 = 1 draws", 162, 0, 4, 0, 0, 0, 0.1f, 4.5f, Aim::Drawn, 0, 5},
        {"162 index mod 3 = 2 aims at the target", 162, 0, 5, 0, 0, 0, 0.1f, 4.5f, Aim::Member, 1, 5},
        {"162 odd period: slow", 162, 1, 0, 0, 90, 60, 0.1f, 2.0f, Aim::Heading, 0.5f, 6},
        {"162 even period: fast", 162, 1, 0, 0, 150, 60, 0.1f, 4.0f, Aim::Heading, 0.5f, 0},
        {"162 period 1: every other frame", 162, 1, 0, 0, 1, 1, 0.1f, 2.0f, Aim::Heading, 0.5f, 6},
        {"162 the first period is even", 162, 1, 0, 0, 59, 60, 0.1f, 4.0f, Aim::Heading, 0.5f, 0},
        {"162 fan, even index", 162, 2, 4, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, pi / 4, 5},
        {"162 fan, odd index", 162, 2, 5, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, pi / 4 - pi, 5},
        {"162 fan wraps at pi", 162, 2, 16, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, -pi, 5},
        {"163 variant 1: stored heading at 4", 163, 1, 0, 0, 0, 0, 1.25f, 4.0f, Aim::Heading, 1.25f, 5},
        {"163 variant 3: stored heading at 6", 163, 3, 0, 0, 0, 0, -2.0f, 6.0f, Aim::Heading, -2.0f, 5},
        {"175 variant 1: a five-point star", 175, 1, 3, 0, 0, 0, 0.1f, 2.0f, Aim::Heading, 3 * 2 * pi / 5 - pi, 0},
        {"179 backs off at an even action", 179, 0, 0, 2, 0, 0, 0.1f, -2.5f, Aim::Member, 1, 5},
        {"179 closes in at an odd action", 179, 0, 0, 3, 0, 0, 0.1f, 5.0f, Aim::Member, 1, 5},
        {"180 variant 4 heads for the party's middle", 180, 4, 0, 0, 0, 0, 0.1f, 6.0f, Aim::PartyMiddle, 0, 5},
        {"187 below its target: aims", 187, 0, 0, 0, 0, 0, 0.1f, 6.0f, Aim::Member, 1, 0},
    };
    // Kind 179 backs off at -2.5 on an even action count and closes in at 5 on an odd one, aimed
    // at member 1; kind 162 variant 0 goes by index mod 3 at 4.5: 0 reverses, 1 draws, 2 aims at
    // the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerKind(c.kind);
        shots().ClearEnemyShots();
        const BattleMember& target = parts->party.members[1];
        // Kind 187 is tried from below its target; the others from above.
        const float x = 200.0f, y = c.kind == 187 ? target.centerY + 20.0f : 200.0f;
        EnemyShotNode* n = Shot(x, y, 0.5f);
        eshot::Motion::Set(n->BitsA, 5);
        // The variant is held in the child-row field.
        eshot::ChildRow::Set(n->BitsB, static_cast<std::uint32_t>(c.variant));
        eshot::ActionCount::Set(n->BitsD, static_cast<std::uint32_t>(c.actionCount));
        // Member 1 is the target, already marked as chosen.
        eshot::Target::Set(n->BitsB, 1);
        eshot::TargetChosen::Set(n->BitsB, 1);
        n->Index = static_cast<std::int16_t>(c.index);
        n->Age = c.age;
        n->Period = static_cast<std::int16_t>(c.period);
        n->Turn = c.turn;
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        EXPECT_EQ(static_cast<int>(eshot::Motion::Get(n->BitsA)), c.wantMotion);
        switch (c.aim) {
        case Aim::Heading:
            EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
            break;
        case Aim::Member: {
            const BattleMember& m = parts->party.members[static_cast<int>(c.wantAngle)];
            // The member aim is measured from the shot's centre as it stands after the action.
            EXPECT_NEAR(n->Angle, AngleFromDelta(m.centerX - (n->X + 8.0f), m.centerY - (n->Y + 8.0f)), 1e-5f);
            break;
        }
        case Aim::PartyMiddle: {
            // The party's middle is the mean of the three members' centres; 1e-4 allows for
            // summing thirds.
            float mx = 0.0f, my = 0.0f;
            for (const BattleMember& m : parts->party.members) {
                mx += m.centerX / 3.0f;
                my += m.centerY / 3.0f;
            }
            EXPECT_NEAR(n->Angle, AngleFromDelta(mx - (n->X + 8.0f), my - (n->Y + 8.0f)), 1e-4f);
            break;
        }
        case Aim::AnyMember:
        case Aim::Drawn:
            break;
        }
        // Kind 159 draws its heading but only along one axis: odd indices end on -π or 0 (up or
        // down), even ones on ±π/2 (left or right).
        if (c.kind == 159) {
            const std::set<float> axis =
                c.index % 2 != 0 ? std::set<float>{-pi, 0.0f} : std::set<float>{-pi / 2, pi / 2};
            bool onAxis = false;
            for (float a : axis)
                onAxis = onAxis || std::fabs(n->Angle - a) < 1e-5f;
            EXPECT_TRUE(onAxis) << n->Angle;
        }
        // Kind 139 variant 0 moves the shot to (312, 272); every other row leaves it where it was
        // built.
        const bool onCentre = c.kind == 139 && c.variant == 0;
        EXPECT_FLOAT_EQ(n->X, onCentre ? 312.0f : x);
        EXPECT_FLOAT_EQ(n->Y, onCentre ? 272.0f : y);
    }
    // Kind 187 above its target keeps its heading, but flies straight at 6 all the same.
    OwnerKind(187);
    shots().ClearEnemyShots();
    EnemyShotNode* n = Shot(200, 200, 0.5f);
    eshot::Motion::Set(n->BitsA, 5);
    eshot::Target::Set(n->BitsB, 1);
    eshot::TargetChosen::Set(n->BitsB, 1);
    EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
    EXPECT_FLOAT_EQ(n->Angle, 0.5f);
    EXPECT_FLOAT_EQ(n->Speed, 6.0f);
    // Above its target kind 187 still sets motion 0, as it does below.
    EXPECT_EQ(eshot::Motion::Get(n->BitsA), 0u);
}

// Kinds 151 and 175 choose between the nearest member and the nearest enemy;
// the enemy of the battle stands in slot 0 and the members below it.
TEST_F(ShotKindTest, SeekersTakeTheNearerOfMemberAndEnemy)
{
    // (ex, ey) is the centre of the enemy in slot 0; the members stand below it.
    const float ex = rec().CenterX, ey = rec().CenterY;
    const BattleMember& first = parts->party.members[0];
    const BattleMember& second = parts->party.members[1];
    struct Case {
        const char* what;
        int kind;
        float accel;
        float cx, cy;       // the shot's centre
        float goalX, goalY; // where it turns to, or NaN: it keeps its heading
        float wantAccel, wantSpeed;
    };
    // NaN marks rows whose heading must stay 0.5; it is caught with isnan, since NaN never
    // compares equal.
    const float none = std::nanf("");
    // Kind 151 flips the sign of its acceleration each action: while positive the shot keeps its
    // heading, while negative or zero it turns to the nearer of the enemy and the nearest member,
    // the member winning a tie. Kind 175 flies at 6 with motion 0 and turns only to someone above
    // it.
    const Case cases[] = {
        {"151 swinging out keeps its heading", 151, 0.5f, ex + 10, ey + 40, none, none, -0.5f, 2.0f},
        {"151 swinging back: the enemy is nearer", 151, -0.5f, ex + 10, ey + 40, ex, ey, 0.5f, 2.0f},
        {"151 swinging back: the member is nearer", 151, -0.5f, first.centerX, first.centerY - 40, first.centerX,
         first.centerY, 0.5f, 2.0f},
        {"151 halfway between: the member", 151, -0.5f, (ex + first.centerX) / 2, (ey + first.centerY) / 2,
         first.centerX, first.centerY, 0.5f, 2.0f},
        {"151 with no acceleration turns", 151, 0.0f, first.centerX, first.centerY - 40, first.centerX, first.centerY,
         0.0f, 2.0f},
        {"175 below the enemy, above the party: the enemy", 175, 0, ex + 10, ey + 60, ex, ey, 0, 6.0f},
        {"175 below a member: the member", 175, 0, second.centerX + 5, second.centerY + 30, second.centerX,
         second.centerY, 0, 6.0f},
        {"175 with nobody above flies on", 175, 0, 600, 100, none, none, 0, 6.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OwnerKind(c.kind);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(c.cx - 8, c.cy - 8, 0.5f);
        eshot::Motion::Set(n->BitsA, 5);
        n->Accel = c.accel;
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Accel, c.wantAccel);
        EXPECT_FLOAT_EQ(n->Speed, c.wantSpeed);
        if (std::isnan(c.goalX)) {
            EXPECT_FLOAT_EQ(n->Angle, 0.5f);
        } else {
            // The heading is measured from the shot's centre (cx, cy) to the goal.
            EXPECT_NEAR(n->Angle, AngleFromDelta(c.goalX - c.cx, c.goalY - c.cy), 1e-5f);
        }
        // Kind 151 leaves motion 5; kind 175 sets 0.
        EXPECT_EQ(eshot::Motion::Get(n->BitsA), c.kind == 175 ? 0u : 5u);
    }
}

// Variant 1 flies at 5.5 along ±π/2: frames 0 to 59 send even indices to π/2 and odd ones to -π/2,
// frames 60 to 119 swap them, and at 120 an even index is back at π/2.
TEST_F(ShotKindTest, Kind178SwapsUpAndDownEverySecondByItsIndex)
{
    OwnerKind(178);
    struct Case {
        std::uint32_t frame;
        int index;
        float wantAngle;
    };
    for (const Case c : {Case{0, 0, kPi / 2}, Case{0, 1, -kPi / 2}, Case{59, 1, -kPi / 2}, Case{60, 1, kPi / 2},
                         Case{60, 0, -kPi / 2}, Case{120, 2, kPi / 2}}) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " index " << c.index);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        eshot::ChildRow::Set(n->BitsB, 1);
        n->Index = static_cast<std::int16_t>(c.index);
        // The group's frame counter is set directly to choose the 60-frame block.
        group().FrameCounter = c.frame;
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_NEAR(n->Angle, c.wantAngle, 1e-5f);
        EXPECT_FLOAT_EQ(n->Speed, 5.5f);
    }
}

// Variant 0 heads for its owner's centre at the speed that covers the way
// in 60 frames, whichever axis is the longer.
TEST_F(ShotKindTest, Kind178ComesBackToItsOwnerInSixtyFrames)
{
    // Speed times 60 equals the straight-line distance: for (120, 0) the speed is 2, for (60, 60)
    // about 1.414.
    OwnerKind(178);
    // The owner's centre less the shot's.
    struct Case {
        float dx, dy;
    };
    for (const Case c : {Case{120, 0}, Case{0, -90}, Case{60, 60}, Case{90, -30}, Case{-20, 100}, Case{-45, -44}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        shots().ClearEnemyShots();
        // The shot is placed so the owner's centre less the shot's is (dx, dy).
        EnemyShotNode* n = Shot(rec().CenterX - c.dx - 8, rec().CenterY - c.dy - 8, 0.5f);
        eshot::ChildRow::Set(n->BitsB, 0);
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        // The heading points from the shot's centre to the owner's.
        EXPECT_NEAR(n->Angle, AngleFromDelta(c.dx, c.dy), 1e-5f);
        EXPECT_NEAR(n->Speed * 60.0f, std::hypot(c.dx, c.dy), 1e-3f);
    }
}

// Only magic of element 3 turns towards (320, 280) at an edge; the other three cases reflect.
TEST_F(ShotKindTest, Kind177FireMagicHeadsForTheCentreInsteadOfReflecting)
{
    OwnerKind(177);
    struct Case {
        const char* what;
        int magic, element;
        bool toCentre;
    };
    const Case cases[] = {
        {"fire magic", 1, 3, true},
        {"fire, not magic", 0, 3, false},
        {"magic of another element", 1, 2, false},
        {"neither", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shots().ClearEnemyShots();
        // At the top edge heading up-left; its first reflection is behind it.
        EnemyShotNode* n = Shot(200, 70, -3 * kPi / 4, 0);
        eshot::Magic::Set(n->BitsD, static_cast<std::uint32_t>(c.magic));
        eshot::Element::Set(n->BitsA, static_cast<std::uint32_t>(c.element));
        // Chance 1 marks the first reflection as used, so reflecting shots come out at exactly
        // -π/4.
        eshot::Chance::Set(n->BitsB, 1);
        EXPECT_FALSE(RunShotKindEdge(*n, 1));
        // The heading to the centre is measured from the shot's centre (208, 78).
        EXPECT_NEAR(n->Angle, c.toCentre ? AngleFromDelta(320.0f - 208.0f, 280.0f - 78.0f) : -kPi / 4, 1e-5f);
    }
}

// Under action type 44 a shot that is not ending is held: its speed becomes its Turn of 0.75, its
// age goes back to 0 and it turns to member 1; otherwise the speed takes its Accel of 3.5 and age
// and heading stay.
TEST_F(ShotKindTest, Kind169HoldsItsShotsWhileItsOwnerPairsUp)
{
    OwnerKind(169);
    const BattleMember& second = parts->party.members[1];
    struct Case {
        const char* what;
        bool pairing, ending;
        bool held;
    };
    const Case cases[] = {
        {"the owner pairs up: held and aimed", true, false, true},
        {"an ending shot goes", true, true, false},
        {"the owner does something else", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owner's state, flags and waits are reset for each case, so only the action type and
        // the ending flag differ.
        rec().State = ENEMY_NORMAL;
        rec().FlagsA |= FLAGS_A_MAY_ACT | FLAGS_A_ACTION_RUNNING;
        rec().FlagsC &= ~FLAGS_C_ATTACK_DONE;
        rec().ActionWait = rec().ActionDelay = 0;
        rec().ActionType = static_cast<std::uint16_t>(c.pairing ? 44 : 43);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 200, 0.5f);
        eshot::Ending::Set(n->BitsB, c.ending ? 1 : 0);
        eshot::Target::Set(n->BitsB, 1);
        eshot::TargetChosen::Set(n->BitsB, 1);
        // Age 30 shows whether the hold reset it to 0.
        n->Age = 30;
        n->Turn = 0.75f;
        n->Accel = 3.5f;
        EXPECT_EQ(RunShotKindAction(*n), SHOT_KIND_COUNTED);
        EXPECT_FLOAT_EQ(n->Speed, c.held ? 0.75f : 3.5f);
        EXPECT_EQ(n->Age, c.held ? 0 : 30);
        EXPECT_NEAR(n->Angle, c.held ? AngleFromDelta(second.centerX - 208.0f, second.centerY - 208.0f) : 0.5f, 1e-5f);
    }
}

TEST_F(ShotKindTest, EdgeReactionsInDetail)
{
    // Degrees to radians for the jitter below.
    const float degree = kPi / 180.0f;
    // Kind 177's first reflection turns by +6.25 degrees less the draw's share of 12.5.
    OwnerKind(177);
    // Draws 0, 512 and 1023 turn the plain reflection -π/4 by +6.25°, 0° and about -6.24°.
    for (const int draw : {0, 512, 1023}) {
        SCOPED_TRACE(draw);
        shots().ClearEnemyShots();
        EnemyShotNode* n = Shot(200, 70, -3 * kPi / 4, 0);
        // Chance 0: the jittered first reflection is still unused.
        eshot::Chance::Set(n->BitsB, 0);
        SeedGameRandom(SeedDrawing(5, draw));
        EXPECT_FALSE(RunShotKindEdge(*n, 1));
        EXPECT_NEAR(n->Angle, -kPi / 4 + 6.25f * degree - static_cast<float>(draw) * 12.5f * degree / 1024.0f, 1e-5f);
    }
    // Kind 162 fans its children over the quarter turn below it, whatever its own heading.
    OwnerKind(162);
    shots().ClearEnemyShots();
    // At y 470 with heading 2.5 the shot meets edge 3 and bursts into children whose headings
    // depend only on their index.
    EnemyShotNode* n = Shot(200, 470, 2.5f, 0);
    EXPECT_TRUE(RunShotKindEdge(*n, 3));
    // 99 fills each slot, so a missing child index fails its check.
    std::vector<float> headings(4, 99.0f);
    for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next)
        if (child != n && child->Index >= 0 && child->Index < 4)
            headings[static_cast<std::size_t>(child->Index)] = child->Angle;
    // Child i heads (i + 1)·π/10 − π/4: from -0.15π for child 0 to 0.15π for child 3, either side
    // of straight down.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(headings[static_cast<std::size_t>(i)], kPi / 2 / 5 * static_cast<float>(i + 1) - kPi / 4, 1e-5f)
            << "child " << i;
    // Its children would take its edge reaction from child row 0; the burst
    // clears it first, so they meet the same edge and fly on.
    shots().ClearEnemyShots();
    n = Shot(200, 470, 2.5f, 0);
    // Edge mode 12 with child row 0 is the case in which the children would take over the parent's
    // edge reaction.
    eshot::EdgeMode::Set(n->BitsA, 12);
    eshot::ChildRow::Set(n->BitsB, 0);
    EXPECT_TRUE(ApplyEnemyShotEdge(*n));
    ASSERT_EQ(shots().CountEnemyShots(), 1 + 4);
    for (EnemyShotNode* child = shots().ShotHead; child != nullptr; child = child->Next) {
        if (child == n)
            continue;
        SCOPED_TRACE(testing::Message() << "child " << child->Index);
        // The children come out with edge mode 0.
        EXPECT_EQ(eshot::EdgeMode::Get(child->BitsA), 0u);
        const float heading = child->Angle;
        // A child meeting the same edge is not spent and keeps its heading, so there is no second
        // burst.
        EXPECT_FALSE(ApplyEnemyShotEdge(*child));
        EXPECT_FLOAT_EQ(child->Angle, heading);
    }
    // Still the parent and its four children, nothing more.
    EXPECT_EQ(shots().CountEnemyShots(), 1 + 4);
    // A kind without an edge reaction leaves the shot as it is and unspent.
    OwnerKind(500);
    shots().ClearEnemyShots();
    n = Shot(200, 70, -3 * kPi / 4, 0);
    // Kind 500 has no edge reaction: the shot is not spent and keeps its heading.
    EXPECT_FALSE(RunShotKindEdge(*n, 1));
    EXPECT_FLOAT_EQ(n->Angle, -3 * kPi / 4);
    EXPECT_EQ(shots().CountEnemyShots(), 1);
}

} // namespace

// The kinds' periodic specials: what each fires, by HP, stage and variant.
#include <set>

#include "KindFixture.h"
#include "enemies/EnemyShotMotion.h"
#include "enemies/ShotSpawn.h"

namespace enemytest {
namespace {

// The fixture adds nothing of its own; each test calls One with a kind id, fires the special of
// slot 0 through ExecuteEnemyKindSpecial and reads the new shots back through Shots().
class KindSpecialTest : public KindFixture {};

// x-velocity and y-velocity signs of a heading (0 down, π/2 right).
int SignX(float angle)
{
    // Heading 0 points down and π/2 right, so the sine is the x part; the 1e-4 band makes headings
    // on an axis read 0 rather than the sign of rounding noise, e.g. the float sin(-π) is about
    // 8.7e-8 and gives 0.
    const float s = std::sin(angle);
    return s > 1e-4f ? 1 : s < -1e-4f ? -1 : 0;
}
int SignY(float angle)
{
    // The cosine is the y part: heading 0 (down) gives +1, -π (up) gives -1, and ±π/2 fall inside
    // the same band and give 0.
    const float c = std::cos(angle);
    return c > 1e-4f ? 1 : c < -1e-4f ? -1 : 0;
}

// The count rises by one at each quarter of HP lost: 100 and 75 give one shot, 74 and 50 two, 49
// and 25 three, 24 and 0 four; two seeds show the count does not depend on the draw.
TEST_F(KindSpecialTest, Kind50FiresMoreDistinctDiagonalsAsItsHpFalls)
{
    const struct {
        int hp, shots;
    } cases[] = {{100, 1}, {75, 1}, {74, 2}, {50, 2}, {49, 3}, {25, 3}, {24, 4}, {0, 4}};
    // Only odd eighths are allowed: ±π/4 and ±3π/4.
    const std::set<int> diagonals = {-3, -1, 1, 3}; // in eighths of a turn
    for (const auto& c : cases) {
        for (std::uint32_t seed : {3u, 99u}) {
            SCOPED_TRACE(testing::Message() << "hp " << c.hp << " seed " << seed);
            SeedGameRandom(seed);
            One(50);
            SetHpPercent(0, c.hp);
            ExecuteEnemyKindSpecial(group(), 0);
            std::set<int> seen;
            for (const EnemyShotNode* s : Shots()) {
                // Rounding to the nearest eighth turns -3π/4 into -3 and π/4 into 1, so a shot off
                // a diagonal shows up as an even or out-of-range value.
                const int eighths = static_cast<int>(std::lround(s->Angle / (BATTLE_PI / 4.0f)));
                EXPECT_TRUE(diagonals.count(eighths)) << s->Angle;
                seen.insert(eighths);
                EXPECT_EQ(eshot::AimKind::Get(s->BitsA), 13u);
                EXPECT_EQ(eshot::Hits::Get(s->BitsA), 2u);
                // The life is at least 1000 frames plus the ending frames every shot is given.
                EXPECT_GE(s->Life, 1000 + ENEMY_SHOT_ENDING_FRAMES);
            }
            EXPECT_EQ(static_cast<int>(Shots().size()), c.shots);
            // A set as large as the list proves no diagonal was fired twice in one call.
            EXPECT_EQ(static_cast<int>(seen.size()), c.shots) << "no diagonal twice";
        }
    }
}

// Nine calls with no reset between them show that the turning step is kept from one call to the
// next.
TEST_F(KindSpecialTest, Kind20TurnsItsShotAnEighthEachTimeAndWrapsAfterEight)
{
    One(20);
    for (int i = 0; i < 9; ++i)
        ExecuteEnemyKindSpecial(group(), 0);
    const auto all = Shots();
    ASSERT_EQ(all.size(), 9u);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Near(all[i]->Angle, i * BATTLE_PI / 4.0f - BATTLE_PI)) << i;
    EXPECT_TRUE(Near(all[7]->Angle, 3.0f * BATTLE_PI / 4.0f));
    // The ninth call comes back to -π, the heading of the first.
    EXPECT_TRUE(Near(all[8]->Angle, -BATTLE_PI));
    EXPECT_EQ(eshot::OwnerSlot::Get(all[0]->BitsB), 0u);
    // Speed 3.0 for 120 frames, bringing ailment 1 at rate 3.
    EXPECT_FLOAT_EQ(all[0]->Speed, 3.0f);
    // The life is the 120 frames plus the ending frames.
    EXPECT_EQ(all[0]->Life, 120 + ENEMY_SHOT_ENDING_FRAMES);
    EXPECT_EQ(eshot::Ailment::Get(all[0]->BitsC), 1u);
    EXPECT_EQ(eshot::AilmentRate::Get(all[0]->BitsD), 3u);
    // Erasable only while it has half its HP or more.
    for (const auto& [hp, erasable] : {std::pair{50, true}, std::pair{49, false}}) {
        // Clearing the list leaves the turning step untouched, which is why only the count and the
        // erasable flag are read here, not the heading.
        shots().ClearEnemyShots();
        SetHpPercent(0, hp);
        ExecuteEnemyKindSpecial(group(), 0);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_EQ(eshot::Erasable::IsSet(Shots()[0]->BitsB), erasable) << hp;
    }
}

// For both kinds the shot count is twice the stage, none at stage 0 and ten at stage 5; kind 78
// speeds up from 3 to 4 and scales its shots by 1.25 at stages 3 and 4.
TEST_F(KindSpecialTest, RainFromTheTopGrowsWithTheStageAndKeepsEachShotInItsColumn)
{
    // Each kind's rain carries its own ailment at its own rate: 78 ailment 11
    // at rate 3, 110 ailment 8 at rate 2.
    const struct {
        int kind, stage, shots;
        float speed, scale;
        int ailment, rate;
    } cases[] = {
        {78, 0, 0, 0, 0, 11, 3},        {78, 1, 2, 3.0f, 1.0f, 11, 3},  {78, 2, 4, 3.0f, 1.0f, 11, 3},
        {78, 3, 6, 4.0f, 1.25f, 11, 3}, {78, 4, 8, 4.0f, 1.25f, 11, 3}, {78, 5, 10, 0.0f, 1.0f, 11, 3},
        {110, 2, 4, 2.5f, 1.0f, 8, 2},  {110, 4, 8, 3.5f, 1.1f, 8, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage);
        One(c.kind);
        SetStage(0, c.stage);
        ExecuteEnemyKindSpecial(group(), 0);
        const auto all = Shots();
        ASSERT_EQ(static_cast<int>(all.size()), c.shots);
        for (int i = 0; i < c.shots; ++i) {
            // The usable width is the field's right edge less 16, shared out by the shot count;
            // shot i must start at or after column·i and before column·(i+1), so no two shots
            // share a column.
            const float column = (FIELD_RIGHT - 16.0f) / c.shots;
            EXPECT_FLOAT_EQ(all[i]->Y, SHOT_EDGE_TOP_Y);
            EXPECT_GE(all[i]->X, column * i);
            EXPECT_LT(all[i]->X, column * (i + 1));
            EXPECT_FLOAT_EQ(all[i]->Speed, c.speed);
            EXPECT_FLOAT_EQ(all[i]->Power, c.scale);
            // The rain's attack comes from the record's AttackB, not the Attack that the single
            // shots and crosses take.
            EXPECT_EQ(all[i]->Attack(), record(0).AttackB);
            // Rain is always marked magic, whatever the kind.
            EXPECT_TRUE(eshot::Magic::IsSet(all[i]->BitsD));
            EXPECT_EQ(static_cast<int>(eshot::Ailment::Get(all[i]->BitsC)), c.ailment);
            EXPECT_EQ(static_cast<int>(eshot::AilmentRate::Get(all[i]->BitsD)), c.rate);
        }
    }
}

// Stage 0 fires nothing; from stage 1 four shots come in from the four edges on the nearest
// member's column and row, and from stage 2 they also burst: a quarter more power, the kind's
// period, four children and action 30.
TEST_F(KindSpecialTest, EdgeShotsLineUpWithTheNearestMemberAndBurstFromTheSecondStage)
{
    // Each kind's speed, scale, burst period and ailment with its rate.
    const struct {
        int kind;
        float speed, scale;
        int period, ailment, rate;
    } kinds[] = {{102, 3.0f, 1.0f, 80, 13, 3}, {124, 2.0f, 1.2f, 120, 0, 0}};
    for (const auto& k : kinds) {
        for (int stage : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "kind " << k.kind << " stage " << stage);
            One(k.kind, 300, 200); // member 1 (top-left 300, 420) is nearest
            SetStage(0, stage);
            ExecuteEnemyKindSpecial(group(), 0);
            const auto all = Shots();
            if (stage == 0) {
                EXPECT_TRUE(all.empty());
                continue;
            }
            ASSERT_EQ(all.size(), 4u);
            // The shots line up 8 px in from member 1's top-left corner, at x 308 and y 428, and
            // each heads into the field: down from the top, up (-π) from the bottom, right from
            // the left edge and left from the right edge.
            const float expected[4][3] = {{308, SHOT_EDGE_TOP_Y, 0.0f},
                                          {308, SHOT_EDGE_BOTTOM_Y, -BATTLE_PI},
                                          {SHOT_EDGE_LEFT_X, 428, BATTLE_PI / 2.0f},
                                          {SHOT_EDGE_RIGHT_X, 428, -BATTLE_PI / 2.0f}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(all[i]->X, expected[i][0]) << i;
                EXPECT_FLOAT_EQ(all[i]->Y, expected[i][1]) << i;
                EXPECT_TRUE(Near(all[i]->Angle, expected[i][2])) << i;
                EXPECT_FLOAT_EQ(all[i]->Speed, k.speed);
                // For kind 124 at stage 2 the power is 1.2 × 1.25 = 1.5; at stage 1 it stays 1.2.
                EXPECT_FLOAT_EQ(all[i]->Power, stage >= 2 ? k.scale * 1.25f : k.scale);
                EXPECT_EQ(all[i]->Period, stage >= 2 ? k.period : 0);
                EXPECT_EQ(eshot::ChildCount::Get(all[i]->BitsB), stage >= 2 ? 4u : 0u);
                EXPECT_EQ(eshot::Action::Get(all[i]->BitsA), stage >= 2 ? 30u : 0u);
                EXPECT_EQ(eshot::Ailment::Get(all[i]->BitsC), static_cast<std::uint32_t>(k.ailment));
                EXPECT_EQ(eshot::AilmentRate::Get(all[i]->BitsD), static_cast<std::uint32_t>(k.rate));
            }
        }
    }
}

// The variant is read from KindBytes[1]; stage 1 against stage 0 changes the count, the timing and
// the power (1.25 against 1.0) for variants 0 to 3, and variant 4 without a stage fires nothing.
TEST_F(KindSpecialTest, Kind183FiresEachVariantWithAndWithoutAStage)
{
    // check runs once for each shot with its index and holds only the assertions that differ by
    // variant and stage.
    struct Case {
        int variant;
        bool staged;
        int shots;
        std::function<void(int, const EnemyShotNode&)> check;
    };
    const Case cases[] = {
        {0, false, 4,
         [](int i, const EnemyShotNode& s) {
             // From each corner into the field, one after another.
             EXPECT_EQ(SignX(s.Angle), i % 2 == 0 ? 1 : -1);
             // Taking the x sign before the y sign: shot 0 heads down and right, shot 1 down and
             // left, shot 2 up and right, shot 3 up and left.
             EXPECT_EQ(SignY(s.Angle), i < 2 ? 1 : -1);
             // Ages start at 0, -75, -150 and -225: the four corners are 75 frames apart.
             EXPECT_EQ(s.Age, -75 * i);
             EXPECT_EQ(eshot::Motion::Get(s.BitsA), 0u);
             EXPECT_EQ(s.Life, 284 + ENEMY_SHOT_ENDING_FRAMES);
         }},
        {0, true, 4,
         [](int, const EnemyShotNode& s) {
             // With a stage the corner shots take motion 6, target mode 1 and a turn of 0.0125
             // each frame.
             EXPECT_EQ(eshot::Motion::Get(s.BitsA), 6u);
             EXPECT_EQ(eshot::TargetMode::Get(s.BitsB), 1u);
             EXPECT_FLOAT_EQ(s.Turn, 0.0125f);
         }},
        {1, false, 8,
         [](int i, const EnemyShotNode& s) {
             EXPECT_FLOAT_EQ(s.Y, SHOT_EDGE_TOP_Y);
             EXPECT_FLOAT_EQ(s.Speed, 4.5f);
             // Shots go in pairs: i/2 gives ages 0, 0, -75, -75 and so on, four waves for eight
             // shots.
             EXPECT_EQ(s.Age, -75 * (i / 2));
             EXPECT_EQ(s.Life, 284 + ENEMY_SHOT_ENDING_FRAMES);
         }},
        {1, true, 16,
         [](int i, const EnemyShotNode& s) {
             EXPECT_FLOAT_EQ(s.Speed, 6.0f);
             // With a stage sixteen shots go four at a time: age 0 for shots 0 to 3, -75 for 4 to
             // 7, down to -225 for 12 to 15.
             EXPECT_EQ(s.Age, -75 * (i / 4));
             EXPECT_EQ(eshot::Spread::Get(s.BitsC), 2u);
         }},
        // The side volley's count is the game's own: five from the left, and
        // at a stage ten, from the left and the right in turn.
        {2, false, 5,
         [](int, const EnemyShotNode& s) {
             // Unstaged side shots all leave the left edge at the fixed heading 0.8208 and live
             // 400 frames.
             EXPECT_FLOAT_EQ(s.X, SHOT_EDGE_LEFT_X);
             EXPECT_FLOAT_EQ(s.Angle, 0.8208f);
             EXPECT_EQ(s.Life, 400 + ENEMY_SHOT_ENDING_FRAMES);
         }},
        {2, true, 10,
         [](int i, const EnemyShotNode& s) {
             // Staged ones alternate: even indices from the left with turn +0.046875, odd ones
             // from the right with the opposite turn.
             EXPECT_FLOAT_EQ(s.X, i % 2 == 0 ? SHOT_EDGE_LEFT_X : SHOT_EDGE_RIGHT_X);
             EXPECT_FLOAT_EQ(s.Turn, i % 2 == 0 ? 0.046875f : -0.046875f);
         }},
        {3, false, 5,
         [](int i, const EnemyShotNode& s) {
             EXPECT_FLOAT_EQ(s.Y, SHOT_EDGE_BOTTOM_Y);
             EXPECT_TRUE(Near(s.Angle, -BATTLE_PI));
             // The comparison is exact: each speed must be one of three exact values.
             EXPECT_TRUE(s.Speed == 6.2216f || s.Speed == 5.3502f || s.Speed == 4.3925f) << s.Speed;
             // Columns are 124.8 px wide, so shot 4 lies in [499.2, 624).
             EXPECT_GE(s.X, 124.8f * i);
             EXPECT_LT(s.X, 124.8f * (i + 1));
             // Bottom shots are 60 frames apart rather than 75.
             EXPECT_EQ(s.Age, -60 * i);
             EXPECT_EQ(eshot::Motion::Get(s.BitsA), 2u);
         }},
        {3, true, 10, [](int i, const EnemyShotNode& s) { EXPECT_EQ(s.Age, -60 * (i / 2)); }},
        {4, false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << (c.staged ? " staged" : ""));
        One(183);
        rec().KindBytes[1] = static_cast<std::uint8_t>(c.variant);
        SetStage(0, c.staged ? 1 : 0);
        ExecuteEnemyKindSpecial(group(), 0);
        const auto all = Shots();
        // The count is asserted first, so for variant 4 the loop never runs and its null check is
        // never called.
        ASSERT_EQ(static_cast<int>(all.size()), c.shots);
        for (int i = 0; i < c.shots; ++i) {
            // The power is 1.25 whenever staged, for every variant.
            EXPECT_FLOAT_EQ(all[i]->Power, c.staged ? 1.25f : 1.0f);
            EXPECT_EQ(all[i]->Attack(), record(0).AttackB);
            c.check(i, *all[i]);
        }
    }
}

// Over 60 seeds the smallest and largest bursts must hit the band's bounds exactly: 3 to 6 at 67
// percent and above, 5 to 10 from 66 to 34, and 10 to 14 at 33 and below.
TEST_F(KindSpecialTest, Kind162BurstsBySizeAndSpreadOfItsHpBand)
{
    const struct {
        int hp, least, most;
        float spread;
    } cases[] = {{100, 3, 6, 0.654f},
                 {67, 3, 6, 0.654f},
                 {66, 5, 10, 0.720f},
                 {34, 5, 10, 0.720f},
                 {33, 10, 14, BATTLE_PI / 4.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        // Starting at 99 and 0 lets the first seed set both bounds.
        int low = 99;
        int high = 0;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            SeedGameRandom(seed);
            One(162);
            SetHpPercent(0, c.hp);
            ExecuteEnemyKindSpecial(group(), 0);
            const int n = static_cast<int>(Shots().size());
            low = std::min(low, n);
            high = std::max(high, n);
            for (const EnemyShotNode* s : Shots()) {
                // Every shot stays within the band's spread either side of straight down, with
                // 1e-4 of slack for rounding; the lowest band spreads π/4.
                EXPECT_LE(std::fabs(s->Angle), c.spread + 1e-4f);
                // Each thrown shot must move, at a speed above zero.
                EXPECT_GT(s->Speed, 0.0f);
            }
        }
        EXPECT_EQ(low, c.least);
        EXPECT_EQ(high, c.most);
    }
}

// The enemy's centre is moved up to y 20; a NaN speed would fail the equality below, since NaN
// never equals 0.
TEST_F(KindSpecialTest, Kind162AboveTheTopLineThrowsAtNoSpeedRatherThanANan)
{
    One(162, 300, 0);
    group().Records[0].CenterY = 20.0f;
    ExecuteEnemyKindSpecial(group(), 0);
    ASSERT_FALSE(Shots().empty());
    for (const EnemyShotNode* s : Shots())
        EXPECT_EQ(s->Speed, 0.0f);
}

// Each call fires two shots half a turn apart; the first steps an eighth per call through four
// headings, and the pair chases (period 60, target mode 3 or more, chance 33) only from 99 down to
// 67 percent and at 33 and below.
TEST_F(KindSpecialTest, Kind111FiresOppositePairsThatChaseOnlyInItsHpBands)
{
    const struct {
        int hp;
        bool chases;
    } cases[] = {{100, false}, {99, true}, {67, true}, {66, false}, {34, false}, {33, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        One(111);
        SetHpPercent(0, c.hp);
        for (int step = 0; step < 5; ++step) {
            // One runs once per HP case, so the heading step carries over between the five calls;
            // only the list is cleared each time.
            shots().ClearEnemyShots();
            ExecuteEnemyKindSpecial(group(), 0);
            const auto all = Shots();
            ASSERT_EQ(all.size(), 2u);
            // Step 0 gives -π, step 3 gives -π/4, and step 4 comes back to -π.
            const float first = (step % 4) * BATTLE_PI / 4.0f - BATTLE_PI;
            EXPECT_TRUE(Near(all[0]->Angle, first)) << step;
            EXPECT_TRUE(Near(all[1]->Angle, first + BATTLE_PI)) << step;
            EXPECT_EQ(all[0]->Period, c.chases ? 60 : 0);
            EXPECT_EQ(eshot::TargetMode::Get(all[0]->BitsB) >= 3, c.chases);
            EXPECT_EQ(eshot::Chance::Get(all[0]->BitsB), c.chases ? 33u : 0u);
        }
    }
}

// In its chasing bands kind 111's pair turns on the enemy's AI target (here
// member 2, at the right; member 1 stands nearest) when its action comes.
TEST_F(KindSpecialTest, Kind111sChasingPairAimsAtItsTarget)
{
    LoadKindsLike([](EnemyKind& k) { k.def.AiType = 19; }); // the AI target is member 2
    One(111);
    SetHpPercent(0, 80);
    ExecuteEnemyKindSpecial(group(), 0);
    ASSERT_EQ(Shots().size(), 2u);
    const BattleMember& target = parts->party.members[2];
    for (EnemyShotNode* n = shots().ShotHead; n != nullptr; n = n->Next) {
        EnemyShotNode& shot = *n;
        // The action runs on a third of its rolls.
        for (int roll = 0; roll < 200 && eshot::ActionCount::Get(shot.BitsD) == 0; ++roll)
            EXPECT_FALSE(RunEnemyShotAction(shot));
        // The loop stops as soon as the action has run, so exactly one run is expected; at one
        // chance in three, missing over 200 rolls has odds of (2/3)^200.
        ASSERT_EQ(eshot::ActionCount::Get(shot.BitsD), 1u);
        // atan2 takes x before y because heading 0 points down; the shot's centre is 8 px in from
        // its corner.
        EXPECT_NEAR(shot.Angle, std::atan2(target.centerX - (shot.X + 8), target.centerY - (shot.Y + 8)), 1e-5f)
            << shot.Index;
    }
}

// Kind 166 fires its pair to its two sides, whichever way it faces.
TEST_F(KindSpecialTest, Kind166FiresToBothSidesOfItsFacing)
{
    // The headings used here: down 0, right π/2, left -π/2 and up -π.
    const float left = -BATTLE_PI / 2.0f, up = -BATTLE_PI, right = BATTLE_PI / 2.0f, down = 0.0f;
    // Each facing has one pair of opposite headings; facings 0 and 2 give the same pair in reverse
    // order, as do 1 and 3.
    const float sides[4][2] = {{up, down}, {right, left}, {down, up}, {left, right}};
    for (int facing = 0; facing < 4; ++facing) {
        SCOPED_TRACE(facing);
        One(166);
        // The facing lives in a two-bit field of FlagsA, so 0 to 3 covers every value it can hold.
        SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
        ExecuteEnemyKindSpecial(group(), 0);
        const auto all = Shots();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_TRUE(Near(all[0]->Angle, sides[facing][0])) << all[0]->Angle;
        EXPECT_TRUE(Near(all[1]->Angle, sides[facing][1])) << all[1]->Angle;
    }
}

// (301, 408), 15 px off the party's centre on each axis, counts as on it: the shot flies at 5 and
// cannot be erased; (300, 407), 16 px off, does not, and the shot flies at 2 and can be erased.
TEST_F(KindSpecialTest, Kind171HurriesItsShotWhenItStandsOnThePartysCentre)
{
    // The members' centres average to (316, 423).
    const struct {
        float x, y;
        float speed;
        bool erasable;
    } cases[] = {{301, 408, 5.0f, false},
                 {316, 423, 5.0f, false},
                 {300, 407, 2.0f, true}, // 16 px is not within
                 {340, 423, 2.0f, true},
                 {300, 200, 2.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        One(171);
        // SetEnemyPosition takes the top-left corner, so half the size is taken off to put the
        // centre at (x, y).
        group().SetEnemyPosition(0, c.x - record(0).Width / 2.0f, c.y - record(0).Height / 2.0f);
        // One random heading of 1024 round the turn, drawn from the generator.
        SeedGameRandom(5);
        // The shift leaves one of 1024 steps round the turn; a value of 512 after the shift gives
        // heading 0.
        const float heading = static_cast<float>(GameRandom() >> 5) * (2.0f * BATTLE_PI / 1024.0f) - BATTLE_PI;
        // Reseeding makes the special take the same first draw the test just used.
        SeedGameRandom(5);
        ExecuteEnemyKindSpecial(group(), 0);
        ASSERT_EQ(Shots().size(), 1u);
        EXPECT_FLOAT_EQ(Shots()[0]->Speed, c.speed);
        EXPECT_EQ(eshot::Erasable::IsSet(Shots()[0]->BitsB), c.erasable);
        EXPECT_NEAR(Shots()[0]->Angle, heading, 1e-5f);
        // Whatever its speed, the shot lives 900 frames and lays ailment 13 at rate 3.
        EXPECT_EQ(Shots()[0]->Life, 900 + ENEMY_SHOT_ENDING_FRAMES);
        EXPECT_EQ(eshot::Ailment::Get(Shots()[0]->BitsC), 13u);
        EXPECT_EQ(eshot::AilmentRate::Get(Shots()[0]->BitsD), 3u);
    }
}

// Kinds 42 and 81 fire a cross of four, 99 a single shot and 166 a pair; a life of -1 means the
// life is not checked.
TEST_F(KindSpecialTest, SingleShotAndCrossKindsFireTheirRows)
{
    const struct {
        int kind, shots, aim, ailment, life;
        bool erasable;
    } cases[] = {
        {42, 4, 23, 1, -1, true},
        {81, 4, 23, 13, -1, true},
        {99, 1, 22, 4, 600, true},
        {166, 2, 14, 12, 720, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        One(c.kind);
        ExecuteEnemyKindSpecial(group(), 0);
        const auto all = Shots();
        ASSERT_EQ(static_cast<int>(all.size()), c.shots);
        for (const EnemyShotNode* s : all) {
            EXPECT_EQ(eshot::AimKind::Get(s->BitsA), static_cast<std::uint32_t>(c.aim));
            EXPECT_EQ(eshot::Ailment::Get(s->BitsC), static_cast<std::uint32_t>(c.ailment));
            EXPECT_EQ(eshot::Erasable::IsSet(s->BitsB), c.erasable);
            if (c.life >= 0) {
                EXPECT_EQ(s->Life, c.life + ENEMY_SHOT_ENDING_FRAMES);
            }
            // The shot's corner is 8 px up and left of the enemy's centre, which puts the shot's
            // centre on it.
            EXPECT_FLOAT_EQ(s->X, record(0).CenterX - 8.0f);
            EXPECT_FLOAT_EQ(s->Y, record(0).CenterY - 8.0f);
            // These take the record's plain Attack, unlike the rain and kind 183's volleys, which
            // take AttackB.
            EXPECT_EQ(s->Attack(), record(0).Attack);
        }
        // Only the four-shot kinds are checked as a cross; kind 99's single shot and kind 166's
        // pair skip it.
        if (c.shots == 4) {
            // A cross: a quarter turn between neighbours, all turned by the same offset.
            for (int i = 1; i < 4; ++i)
                EXPECT_TRUE(Near(all[i]->Angle - all[i - 1]->Angle, BATTLE_PI / 2.0f)) << i;
        }
    }
}

// The ailment each special's shots lay and its rate.
TEST_F(KindSpecialTest, SpecialShotsLayTheirAilmentAtTheirRate)
{
    const struct {
        int kind, ailment, rate;
    } cases[] = {{50, 5, 2}, {162, 3, 3}, {166, 12, 10}};
    // One firing per kind at full HP; every shot it makes must carry the same ailment and rate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        One(c.kind);
        ExecuteEnemyKindSpecial(group(), 0);
        ASSERT_FALSE(Shots().empty());
        for (const EnemyShotNode* s : Shots()) {
            EXPECT_EQ(eshot::Ailment::Get(s->BitsC), static_cast<std::uint32_t>(c.ailment));
            EXPECT_EQ(eshot::AilmentRate::Get(s->BitsD), static_cast<std::uint32_t>(c.rate));
        }
    }
}

// Over 200 specials the phase bit must flip between 61 and 139 times, a wide band round the
// expected 100, and no shot is ever made.
TEST_F(KindSpecialTest, Kind94TogglesItsPhaseAboutHalfTheTime)
{
    One(94);
    int toggles = 0;
    for (int i = 0; i < 200; ++i) {
        const int before = KindField(rec(), FLAGS_E_KIND_PHASE);
        ExecuteEnemyKindSpecial(group(), 0);
        const int after = KindField(rec(), FLAGS_E_KIND_PHASE);
        // Masking off bit 0 shows every other bit of the phase field survives the toggle.
        EXPECT_EQ(after & ~1, before & ~1) << "only bit 0 changes";
        toggles += after != before;
    }
    EXPECT_GT(toggles, 60);
    EXPECT_LT(toggles, 140);
    EXPECT_TRUE(Shots().empty());
}

TEST_F(KindSpecialTest, KindsWithoutAShotSpecialFireNothing)
{
    // Kind ids, 0 among them, whose specials make no shots at all.
    for (int kind : {0, 30, 114, 115, 193}) {
        SCOPED_TRACE(kind);
        One(kind);
        ExecuteEnemyKindSpecial(group(), 0);
        EXPECT_TRUE(Shots().empty());
    }
}

} // namespace
} // namespace enemytest

// Shots bursting into children: the count, the headings of each spread
// code, what a child takes from its row and from its parent.
#include <cmath>
#include <vector>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "enemies/ChildShots.h"

namespace enemytest {
namespace {

class ChildShotTest : public EnemyActTest {
protected:
    void SetUp() override
    {
        EnemyActTest::SetUp();
        OneEnemy([](EnemyKind&) {}, 300, 200);
        SeedGameRandom(5);
    }
    EnemyShotNode* Parent(float angle = 0.5f)
    {
        EnemyShotSpec s{};
        s.x = 200;
        s.y = 150;
        s.speed = 2.5f;
        s.turn = 0.03f;
        s.accel = 0.125f;
        s.power = 10;
        s.attack = 77;
        s.angle = angle;
        s.lifeMin = s.lifeMax = 284; // Life 300
        s.aimKind = 22;
        s.element = 5;
        s.magic = true;
        s.erasable = true;
        s.targetMode = 4;
        s.ownerSlot = 0;
        s.orbitSlot = 3;
        s.spread = 2;
        s.ailment = 9;
        s.ailmentRate = 7;
        s.edgeMode = 6;
        return shots().CreateEnemyShot(s);
    }
    // Children made by one burst, after the parent.
    std::vector<EnemyShotNode*> Burst(int count, int code, int row)
    {
        shots().ClearEnemyShots();
        EnemyShotNode* parent = Parent();
        SpawnChildShot(*parent, count, code, row);
        std::vector<EnemyShotNode*> children;
        for (EnemyShotNode* n = parent->Next; n != nullptr; n = n->Next)
            children.push_back(n);
        return children;
    }
};

TEST_F(ChildShotTest, ARowWithAMinimumDrawsTheCountFromItUpToTheAskedCount)
{
    struct Case {
        int row, count, low, high;
    };
    // Row 7 from 2, row 11 from 4, row 13 from 3: the count is
    // m + rand x (count + 1 - m) / 32768, cut towards zero. A minimum up to
    // two above the asked count gives the minimum; one further above loses
    // at most its excess over count + 2 (row 11 asked for 1 gives 3 or 4,
    // asked for none 2 to 4).
    for (const Case& c : {Case{7, 5, 2, 5}, Case{11, 8, 4, 8}, Case{13, 2, 3, 3}, Case{11, 2, 4, 4}, Case{13, 3, 3, 3},
                          Case{11, 1, 3, 4}, Case{11, 0, 2, 4}, Case{13, 0, 2, 3}, Case{2, 6, 6, 6}}) {
        int lowest = 100, highest = 0;
        for (int i = 0; i < 200; ++i) {
            const int n = static_cast<int>(Burst(c.count, 28, c.row).size());
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
        EXPECT_EQ(lowest, c.low) << "row " << c.row;
        EXPECT_EQ(highest, c.high) << "row " << c.row;
    }
}

TEST_F(ChildShotTest, HeadingsOfTheEvenSpreadCodes)
{
    struct Case {
        int code, n;
        std::vector<float> headings;
    };
    const float p = 0.5f;
    const Case cases[] = {
        {28, 4, {-kPi, -kPi / 2, 0, kPi / 2}},
        {29, 2, {-kPi / 2, kPi / 2}},
        {31, 2, {p, p + kPi - 2 * kPi}},
        {32, 2, {p + kPi / 2, p + 3 * kPi / 2 - 2 * kPi}},
        {33, 2, {-kPi, -kPi}}, // no such code: straight up
    };
    for (const Case& c : cases) {
        const std::vector<EnemyShotNode*> children = Burst(c.n, c.code, 2);
        ASSERT_EQ(children.size(), c.headings.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            EXPECT_NEAR(children[i]->Angle, c.headings[i], 1e-5) << "code " << c.code << " child " << i;
    }
}

TEST_F(ChildShotTest, JitteredCodesStayInsideTheirShareOfTheCircle)
{
    for (int round = 0; round < 20; ++round) {
        const int n = 8;
        const float share = 2 * kPi / n;
        std::vector<EnemyShotNode*> children = Burst(n, 30, 2);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(children[i]->Angle, share * i - kPi - 1e-5f);
            EXPECT_LT(children[i]->Angle, share * (i + 1) - kPi + 1e-5f);
        }
        children = Burst(n, 35, 2);
        for (int i = 0; i < n; ++i) {
            EXPECT_GE(children[i]->Angle, -kPi);
            EXPECT_LT(children[i]->Angle, kPi);
        }
        for (EnemyShotNode* c : Burst(n, 27, 2)) {
            EXPECT_GE(c->Angle, -kPi);
            EXPECT_LT(c->Angle, kPi);
        }
    }
}

TEST_F(ChildShotTest, CodeFortyEightFansOutByTheOwnersKind)
{
    // The demo kinds have none of the special fans: the default fan of 25°.
    std::vector<EnemyShotNode*> children = Burst(3, 48, 2);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_NEAR(children[0]->Angle, 0.5f - 0.21816616f, 1e-5);
    EXPECT_NEAR(children[1]->Angle, 0.5f, 1e-5);
    EXPECT_NEAR(children[2]->Angle, 0.5f + 0.21816616f, 1e-5);
    children = Burst(1, 48, 2);
    ASSERT_EQ(children.size(), 1u);
    EXPECT_NEAR(children[0]->Angle, 0.5f, 1e-5) << "a fan of one flies on at the parent's heading";

    // The kinds with fans of their own that draw nothing, the parent at 0.5.
    struct Row {
        int kind, period;
        std::vector<float> headings;
    };
    const Row rows[] = {
        {162, 0, {kPi / 2 / 4 * 1 - kPi / 4, kPi / 2 / 4 * 2 - kPi / 4, kPi / 2 / 4 * 3 - kPi / 4}},
        {172, 0, {0.5f + 7 * kPi / 8 - 2 * kPi, 0.5f + 9 * kPi / 8 - 2 * kPi, 0.5f + 9 * kPi / 8 - 2 * kPi}},
        {178, 0, {0.5f + kPi / 2, 0.5f - kPi / 2, 0.5f + kPi / 2}},
        {145, 33, {0.5f - 0.21816616f, 0.5f, 0.5f + 0.21816616f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "owner kind " << row.kind);
        SetBits(rec().KindWord, KIND_WORD_KIND, 10, static_cast<std::uint32_t>(row.kind));
        shots().ClearEnemyShots();
        EnemyShotNode* parent = Parent();
        parent->Period = static_cast<std::int16_t>(row.period);
        SpawnChildShot(*parent, 3, 48, 2);
        std::vector<float> headings;
        for (EnemyShotNode* n = parent->Next; n != nullptr; n = n->Next)
            headings.push_back(n->Angle);
        ASSERT_EQ(headings.size(), row.headings.size());
        for (std::size_t i = 0; i < headings.size(); ++i)
            EXPECT_NEAR(headings[i], row.headings[i], 1e-5) << "child " << i;
    }
}

// The owners of code 48 that spray at random: each child draws its own
// value, a quarter turn either side of the parent's heading (the draw >> 5)
// or an eighth (>> 6), wrapped into [-π, π). Kind 145 sprays so unless its
// shot's period is 33.
TEST_F(ChildShotTest, CodeFortyEightSpraysEachChildAtRandomForTheSprayingKinds)
{
    struct Row {
        int kind, period;
        float halfWidth;
        int shift;
    };
    const Row rows[] = {
        {138, 0, kPi / 2, 5}, {145, 32, kPi / 2, 5}, {147, 0, kPi / 4, 6}, {157, 0, kPi / 4, 6}, {179, 0, kPi / 4, 6},
    };
    for (const Row& row : rows) {
        for (const float p : {0.5f, 3.0f, -3.0f}) {
            for (const std::uint32_t seed : {3u, 77u, 4242u}) {
                SCOPED_TRACE(testing::Message()
                             << "owner kind " << row.kind << ", parent at " << p << ", seed " << seed);
                SetBits(rec().KindWord, KIND_WORD_KIND, 10, static_cast<std::uint32_t>(row.kind));
                shots().ClearEnemyShots();
                EnemyShotNode* parent = Parent(p);
                parent->Period = static_cast<std::int16_t>(row.period);
                SeedGameRandom(seed);
                SpawnChildShot(*parent, 3, 48, 2);
                int i = 0;
                for (const EnemyShotNode* n = parent->Next; n != nullptr; n = n->Next, ++i) {
                    float heading =
                        p - row.halfWidth + static_cast<float>(PeekRandom(seed, i) >> row.shift) * kPi / 1024.0f;
                    if (heading >= kPi)
                        heading -= 2 * kPi;
                    if (heading < -kPi)
                        heading += 2 * kPi;
                    EXPECT_NEAR(n->Angle, heading, 1e-5) << "child " << i;
                }
                EXPECT_EQ(i, 3);
            }
        }
    }
}

// Rows 0 and 4 give a child a life drawn from their own range: lifeMin +
// rand × (lifeMax − lifeMin) / 32768, plus the 16 frames of creation; the
// lowest draw lives lifeMin + 16 frames, the highest lifeMax + 15.
TEST_F(ChildShotTest, RowsWithALifeRangeDrawTheChildsLifeFromIt)
{
    std::uint32_t low = 1;
    while (PeekRandom(low) >= 8)
        ++low;
    std::uint32_t high = 1;
    while (PeekRandom(high) < 32760)
        ++high;
    struct Row {
        int row, lifeMin, lifeMax;
    };
    for (const Row& row : {Row{0, 240, 280}, Row{4, 200, 280}}) {
        for (const std::uint32_t seed : {low, high, 5u, 77u, 4242u}) {
            SCOPED_TRACE(testing::Message() << "row " << row.row << ", seed " << seed);
            shots().ClearEnemyShots();
            EnemyShotNode* parent = Parent();
            SeedGameRandom(seed);
            SpawnChildShot(*parent, 1, 28, row.row);
            ASSERT_NE(parent->Next, nullptr);
            const int draw = PeekRandom(seed);
            EXPECT_EQ(parent->Next->Life, row.lifeMin + draw * (row.lifeMax - row.lifeMin) / 32768 + 16);
            if (seed == low) {
                EXPECT_EQ(parent->Next->Life, row.lifeMin + 16);
            }
            if (seed == high) {
                EXPECT_EQ(parent->Next->Life, row.lifeMax + 15);
            }
        }
    }
}

TEST_F(ChildShotTest, AChildTakesItsRowAndWhatItsParentCarries)
{
    EnemyShotNode* parent = Parent();
    eshot::AttackUp::Set(parent->BitsC, 1);
    eshot::AttackUpLevel::Set(parent->BitsC, 2);
    eshot::Weak85::Set(parent->BitsD, 1);
    SpawnChildShot(*parent, 1, 28, 5);
    const EnemyShotNode& c = *parent->Next;
    // Row 5: the parent's speed, its own turn, life 240 + 16, period 60,
    // action 9, one hit, chance 100, once, the parent's edge mode.
    EXPECT_FLOAT_EQ(c.Speed, 2.5f);
    EXPECT_FLOAT_EQ(c.Turn, 0.0f);
    EXPECT_FLOAT_EQ(c.Accel, 0.0f);
    EXPECT_EQ(c.Life, 256);
    EXPECT_EQ(c.Period, 60);
    EXPECT_EQ(eshot::Action::Get(c.BitsA), 9u);
    EXPECT_EQ(eshot::Hits::Get(c.BitsA), 1u);
    EXPECT_EQ(eshot::Chance::Get(c.BitsB), 100u);
    EXPECT_TRUE(eshot::Once::IsSet(c.BitsB));
    EXPECT_EQ(eshot::EdgeMode::Get(c.BitsA), 6u);
    EXPECT_EQ(eshot::AimKind::Get(c.BitsA), 22u);
    EXPECT_EQ(c.Age, 0);
    EXPECT_FLOAT_EQ(c.X, 200.0f);
    EXPECT_FLOAT_EQ(c.Y, 150.0f);
    // From the parent.
    EXPECT_FLOAT_EQ(c.Power, 8.0f);
    EXPECT_EQ(c.Attack(), 77);
    EXPECT_EQ(eshot::Element::Get(c.BitsA), 5u);
    EXPECT_TRUE(eshot::Magic::IsSet(c.BitsD));
    EXPECT_TRUE(eshot::Erasable::IsSet(c.BitsB));
    EXPECT_EQ(eshot::TargetMode::Get(c.BitsB), 4u);
    EXPECT_EQ(eshot::OrbitSlot::Get(c.BitsD), 3u);
    EXPECT_EQ(eshot::Spread::Get(c.BitsC), 2u);
    EXPECT_EQ(eshot::Ailment::Get(c.BitsC), 9u);
    EXPECT_EQ(eshot::AilmentRate::Get(c.BitsD), 7u);
    // The owner's states at the parent's making stay with the children.
    EXPECT_TRUE(eshot::AttackUp::IsSet(c.BitsC));
    EXPECT_EQ(eshot::AttackUpLevel::Get(c.BitsC), 2u);
    EXPECT_TRUE(eshot::Weak85::IsSet(c.BitsD));
    EXPECT_FALSE(eshot::Weak90::IsSet(c.BitsD));
    EXPECT_FLOAT_EQ(GetEffectiveShotPower(c), 8.0f * 2.0f * 0.85f);
}

// Every row of the child table: speed, turn and acceleration (the parent's
// 2.5, 0.03 and 0.125 where the row copies them), life (the parent's 300 or
// the row's fixed life, each plus the 16 frames of creation; -1 where the row
// draws it from a range), edge mode (the parent's 6 where the row copies it),
// then period, motion, action, hits, knock, chance, child count, child row
// and once.
TEST_F(ChildShotTest, RowsCopyingTheParent)
{
    struct Case {
        int row;
        float speed, turn, accel;
        int life;
        int edge;
        int period, motion, action, hits, knock, chance, childCount, childRow;
        bool once;
    };
    const Case cases[] = {
        {0, 3.5f, 0, 0, -1, 6, 0, 0, 0, 1, 0, 0, 0, 0, false},
        {1, 2.5f, 0, 0, 316, 6, 0, 0, 0, 0, 0, 0, 0, 0, false}, // the parent's speed and life
        {2, 4.25f, 0, 0, 316, 6, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {3, 4.0f, 0.015f, 0, 196, 6, 0, 8, 0, 1, 0, 0, 0, 0, false},
        {4, 6.0f, 0, 0, -1, 1, 0, 0, 0, 3, 0, 0, 0, 0, false}, // its own edge mode
        {5, 2.5f, 0, 0, 256, 6, 60, 0, 9, 1, 0, 100, 0, 0, true},
        {6, 7.0f, 0, 0, 256, 6, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {7, 5.0f, 0, 0, 316, 6, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {8, 3.0f, 0, 0, 316, 6, 60, 0, 30, 0, 0, 100, 8, 2, true},
        {9, 5.75f, 0, 0, 256, 6, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {10, 2.0f, 0, 0, 316, 6, 120, 0, 28, 0, 0, 100, 8, 11, true},
        {11, 4.0f, 0.02f, 0, 316, 0, 0, 6, 0, 0, 0, 0, 0, 0, false},
        {12, 2.5f, 0, 0, 316, 6, 60, 0, 15, 1, 0, 100, 0, 0, true},
        {13, 6.0f, 0, 0, 316, 6, 0, 0, 0, 0, 0, 0, 0, 0, false},
        {14, 6.5f, 0, -0.25f, 36, 6, 0, 5, 0, 0, 2, 0, 0, 0, false},
        {15, 3.0f, 0, 0, 616, 6, 60, 17, 46, 0, 0, 100, 0, 0, true},
        {16, 2.5f, 0.03f, 0.125f, 616, 6, 64, 17, 46, 0, 0, 100, 0, 0, true}, // speed, turn and acceleration
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row);
        const std::vector<EnemyShotNode*> children = Burst(4, 28, c.row);
        ASSERT_FALSE(children.empty());
        const EnemyShotNode& child = *children[0];
        EXPECT_FLOAT_EQ(child.Speed, c.speed);
        EXPECT_FLOAT_EQ(child.Turn, c.turn);
        EXPECT_FLOAT_EQ(child.Accel, c.accel);
        if (c.life >= 0) {
            EXPECT_EQ(child.Life, c.life);
        }
        EXPECT_EQ(static_cast<int>(eshot::EdgeMode::Get(child.BitsA)), c.edge);
        EXPECT_EQ(child.Period, c.period);
        EXPECT_EQ(static_cast<int>(eshot::Motion::Get(child.BitsA)), c.motion);
        EXPECT_EQ(static_cast<int>(eshot::Action::Get(child.BitsA)), c.action);
        EXPECT_EQ(static_cast<int>(eshot::Hits::Get(child.BitsA)), c.hits);
        EXPECT_EQ(static_cast<int>(eshot::Knock::Get(child.BitsA)), c.knock);
        EXPECT_EQ(static_cast<int>(eshot::Chance::Get(child.BitsB)), c.chance);
        EXPECT_EQ(static_cast<int>(eshot::ChildCount::Get(child.BitsB)), c.childCount);
        EXPECT_EQ(static_cast<int>(eshot::ChildRow::Get(child.BitsB)), c.childRow);
        EXPECT_EQ(eshot::Once::IsSet(child.BitsB), c.once);
    }
    EXPECT_TRUE(Burst(4, 28, 17).empty()) << "no row beyond the table";
    EXPECT_TRUE(Burst(4, 28, 63).empty());
}

TEST_F(ChildShotTest, Row8ChildrenBurstAgainIntoJitteredRings)
{
    EnemyShotNode* parent = Parent();
    eshot::EdgeMode::Set(parent->BitsA, 0);
    parent->X = 300;
    parent->Y = 250;
    SpawnChildShot(*parent, 8, 28, 8);
    shots().RemoveEnemyShot(parent);
    ASSERT_EQ(shots().CountEnemyShots(), 8);
    for (int i = 0; i < 60; ++i)
        shots().UpdateEnemyShot();
    EXPECT_EQ(shots().CountEnemyShots(), 8);
    shots().UpdateEnemyShot();
    ASSERT_EQ(shots().CountEnemyShots(), 64) << "each of 8 burst into 8 row-2 children";
    // Each burst's eight children keep to their eighth of the circle (code 30).
    int i = 0;
    for (EnemyShotNode* n = shots().ShotHead; n != nullptr; n = n->Next, ++i) {
        const int k = n->Index;
        EXPECT_EQ(k, i % 8);
        // They have made one step already at 4.25 along their heading.
        EXPECT_FLOAT_EQ(n->Speed, 4.25f);
        EXPECT_EQ(eshot::Action::Get(n->BitsA), 0u);
    }
}

} // namespace
} // namespace enemytest

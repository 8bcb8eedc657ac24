// One enemy made from its kind.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "EnemyFixture.h"
#include "core/GameDataTables.h"
#include "enemies/EnemyServices.h"
#include "fakes/RecordingText.h"

namespace enemytest {
namespace {

// Fixture for tests that build one enemy of kind 30 straight through CreateEnemy, after reshaping
// that kind's data with WithKind.
class CreateEnemyTest : public EnemyTest {
protected:
    // Kind 30 of the sample data with changes, loaded again.
    void WithKind(const std::function<void(EnemyKind&)>& change)
    {
        // Each call starts from a fresh copy of the sample kinds, so what an earlier WithKind
        // changed is gone: at 94 the kind is back to its sample size class, with only PoseSprite
        // set.
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        change(kinds[30]);
        // The loaded table is freed before the changed list is loaded in its place.
        FreeEnemyKinds();
        LoadKinds(kinds);
    }
    // Must stay equal to the index WithKind changes.
    static constexpr int kKind = 30;
};

TEST_F(CreateEnemyTest, SizeClassesGiveTheSpriteSizeAndTheUnderlay)
{
    // Size classes 0 to 3 give sides of 32, 48, 64 and 96; classes 4 to 7 fall back to 32. For
    // class 3 the centre is 100 + 96 / 2 = 148.
    const float sides[8] = {32, 48, 64, 96, 32, 32, 32, 32};
    for (int sizeClass = 0; sizeClass < 8; ++sizeClass) {
        SCOPED_TRACE(sizeClass);
        WithKind([&](EnemyKind& k) { k.def.SizeClass = sizeClass; });
        ASSERT_TRUE(group().CreateEnemy(0, kKind, 100, 200, false, false, 1));
        EXPECT_EQ(record(0).Width, sides[sizeClass]);
        EXPECT_EQ(record(0).Height, sides[sizeClass]);
        EXPECT_EQ(record(0).CenterX, 100 + sides[sizeClass] / 2);
        EXPECT_EQ((record(0).FlagsF & FLAGS_F_ALT_UNDERLAY) != 0, sizeClass == 1 || sizeClass == 3);
        // Wipes slot 0 so flags set for one size class cannot leak into the next pass.
        group().Records[0] = EnemyRecord{};
    }
}

TEST_F(CreateEnemyTest, FramesAreHalvedWhenThePictureIsSmallAndOneRowSheetsIgnoreFacing)
{
    struct Case {
        const char* name;
        int sizeClass;
        std::uint32_t width, height;
        float frameW, frameH;
        bool oneRow;
    };
    // Each dimension keeps the size class's side or is halved by the picture: 64 in 128 × 128
    // gives 32 × 32, and 96 in 384 × 128 keeps the width (384 is four frames) but halves the
    // height to 48.
    const Case cases[] = {
        {"4 × 4 cells of 64", 2, 256, 256, 64, 64, false},    {"64 in a 128 picture", 2, 128, 128, 32, 32, false},
        {"one row of 64", 2, 256, 64, 64, 64, true},          {"one row too low for 64", 2, 256, 32, 64, 32, true},
        {"96 in a wide picture", 3, 384, 128, 96, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithKind([&](EnemyKind& k) {
            k.def.SizeClass = c.sizeClass;
            k.def.GraphicId = 150;
        });
        // The picture size is set between release and init, so init reads the new size.
        group().ReleaseEnemy();
        pack.images[PACK_ENEMY_GRAPHIC_FIRST + 150] = {c.width, c.height};
        group().InitEnemy();
        // The last argument, 3, faces down, which picks row 3 of a four-row sheet.
        ASSERT_TRUE(group().CreateEnemy(2, kKind, 0, 100, false, false, 3));
        EXPECT_EQ(record(2).FrameWidth, c.frameW);
        EXPECT_EQ(record(2).FrameHeight, c.frameH);
        EXPECT_EQ((record(2).FlagsE & FLAGS_E_ONE_ROW) != 0, c.oneRow);
        // Facing down is row 3, or row 0 on a one-row sheet.
        const float top = c.oneRow ? 0.0f : 3.0f * c.frameH;
        // Index 1 is the top v and index 2 the frame's u width: for 4 × 4 cells of 64 in 256, the
        // top is 192 / 256 = 0.75 and the width is 0.25.
        EXPECT_FLOAT_EQ(group().SpriteUv[2][1], top / static_cast<float>(c.height));
        EXPECT_FLOAT_EQ(group().SpriteUv[2][2], c.frameW / static_cast<float>(c.width));
    }
}

TEST_F(CreateEnemyTest, SpriteColumnFollowsWalkingKnockBackAndPose)
{
    WithKind([](EnemyKind& k) { k.def.SizeClass = 0; });
    ASSERT_TRUE(group().CreateEnemy(0, kKind, 0, 100, false, false, 2));
    EnemyRecord& r = group().Records[0];
    // Turns the left u back into a column, taking a 128 px picture of 32 px frames (size class 0)
    // and rounding to the nearest column.
    auto column = [&] {
        group().UpdateSpriteFrame(0);
        return static_cast<int>(group().SpriteUv[0][0] * 128.0f / 32.0f + 0.5f);
    };
    EXPECT_EQ(column(), 0);
    r.FlagsA |= FLAGS_A_WALKING;
    r.WalkFrame = 9;
    // Walking with WalkFrame 9 shows column 2.
    EXPECT_EQ(column(), 2);
    r.State = ENEMY_KNOCKBACK;
    // Knock-back outranks walking and shows column 3.
    EXPECT_EQ(column(), 3);
    WithKind([](EnemyKind& k) { k.def.PoseSprite = 1; });
    // The group holds a pointer to the kind's def, so after the reload it is pointed at the new
    // table's entry.
    group().KindDefs[0] = &FindEnemyKind(kKind)->def;
    r.KindWord |= KIND_WORD_POSE;
    EXPECT_EQ(column(), 3);
    r.State = ENEMY_NORMAL;
    // With the pose bit set and the state back to normal, the column is 1, not the walking column
    // 2.
    EXPECT_EQ(column(), 1);
}

TEST_F(CreateEnemyTest, BoxesStatsAndStartingCooldowns)
{
    WithKind([](EnemyKind& k) {
        k.def.ContactLeft = 10;
        k.def.ContactTop = 12;
        k.def.ContactRight = 20;
        k.def.ContactBottom = 30;
        k.def.HitRight = 27;
        k.def.FirstActionDelay = 100;
        k.def.FirstMoveDelay = 40;
        k.def.ImmunityA = 0b0000011; // 0-4 and 5
        k.def.ImmunityB = 0b100000;  // 16
        k.def.Resist2 = 6;
        k.def.NoContact = 1;
        // Moves and actions come from sample kind 3; only the entries marked StartCooled begin
        // with their own cooldown, and the rest begin at 0.
        k.moves = sampledata::SampleEnemyKinds()[3].moves;
        k.moves[1].StartCooled = 1;
        k.moves[1].Cooldown = 33;
        k.actions = sampledata::SampleEnemyKinds()[3].actions;
        k.actions[0].StartCooled = 1;
        k.actions[0].Cooldown = 70;
    });
    // The fifth argument true shows up as KIND_WORD_CARRIES_DROP, and the last argument, 0, leaves
    // the facing bits at 0.
    ASSERT_TRUE(group().CreateEnemy(5, kKind, 10, 100, true, false, 0));
    const EnemyRecord& r = record(5);
    // The outer box grows the contact box by 3 on the left, top and right and by 1 at the bottom
    // (10, 12, 20, 30 to 7, 9, 23, 31). The inner box shrinks it by 1 on every side.
    EXPECT_EQ(r.OuterBox.left, 7.0f);
    EXPECT_EQ(r.OuterBox.top, 9.0f);
    EXPECT_EQ(r.OuterBox.right, 23.0f);
    EXPECT_EQ(r.OuterBox.bottom, 31.0f);
    EXPECT_EQ(r.InnerBox.left, 11.0f);
    EXPECT_EQ(r.InnerBox.top, 13.0f);
    EXPECT_EQ(r.InnerBox.right, 19.0f);
    EXPECT_EQ(r.InnerBox.bottom, 29.0f);
    EXPECT_EQ(r.HitBox.right, 27.0f);
    EXPECT_EQ(r.ActionCooldownAll, 100);
    EXPECT_EQ(r.MoveCooldownAll, 40);
    EXPECT_EQ(r.ActionCooldown[0], 70);
    EXPECT_EQ(r.ActionCooldown[1], 0);
    EXPECT_EQ(r.MoveCooldown[1], 33);
    EXPECT_EQ(r.MoveCooldown[0], 0);
    // Bit 0 of ImmunityA gives 0x1F and bit 1 gives bit 5; bit 5 of ImmunityB gives bits 16 to 18.
    EXPECT_EQ(r.ImmunityMask, 0x1Fu | 1u << 5 | 1u << 16 | 1u << 17 | 1u << 18);
    EXPECT_EQ(r.ElementResist[2], 6);
    EXPECT_TRUE(r.FlagsE & FLAGS_E_NO_CONTACT);
    EXPECT_TRUE(r.KindWord & KIND_WORD_CARRIES_DROP);
    EXPECT_EQ(r.Hp, FindEnemyKind(kKind)->def.MaxHp);
    EXPECT_EQ(r.Alpha, 255);
    EXPECT_EQ(GetBits(r.FlagsA, FLAGS_A_FACING, 2), 0u);
    EXPECT_EQ(group().MoveDefs[5], FindEnemyKind(kKind)->moves.data());
}

TEST_F(CreateEnemyTest, SlowedDelaysStretchByHalfUpTo65535)
{
    group().Records[1].Status.effectBits = 1u << STATUS_SLOW;
    // A slowed delay grows by half in whole numbers: 3 + 3 / 2 = 4. 50000 grows to 75000 and is
    // capped at 65535. Slot 0 is not slowed and keeps its delay.
    EXPECT_EQ(group().StretchDelay(1, 100), 150);
    EXPECT_EQ(group().StretchDelay(1, 3), 4);
    EXPECT_EQ(group().StretchDelay(1, 50000), 65535);
    EXPECT_EQ(group().StretchDelay(0, 50000), 50000);
}

TEST_F(CreateEnemyTest, ClampKeepsTheEnemyOnTheField)
{
    WithKind([](EnemyKind& k) { k.def.SizeClass = 3; });
    // The outer box is what stays inside, as with every clamp to the field.
    ASSERT_TRUE(group().CreateEnemy(0, kKind, 620, 20, false, true, 2));
    EXPECT_EQ(record(0).PosX, 639.0f - record(0).OuterBox.right);
    EXPECT_EQ(record(0).PosY, 80.0f - record(0).OuterBox.top);
    EXPECT_EQ(record(0).PrevX, record(0).PosX);
    EXPECT_EQ(record(0).CenterX, record(0).PosX + 48.0f);
    ASSERT_TRUE(group().CreateEnemy(0, kKind, -90, 470, false, true, 2));
    EXPECT_EQ(record(0).PosX, -record(0).OuterBox.left);
    EXPECT_EQ(record(0).PosY, 479.0f - record(0).OuterBox.bottom);
    // Without clamping, the same kind at 600 keeps its x.
    ASSERT_TRUE(group().CreateEnemy(1, kKind, 600, 20, false, false, 2));
    EXPECT_EQ(record(1).PosX, 600.0f);
}

TEST_F(CreateEnemyTest, TargetOrderIsFixedOrAShuffledPermutation)
{
    ASSERT_TRUE(group().CreateEnemy(0, kKind, 0, 100, false, false, 2));
    // Without shuffling, the order is 2, 1, 0.
    EXPECT_EQ(record(0).TargetOrder[0], 2);
    EXPECT_EQ(record(0).TargetOrder[1], 1);
    EXPECT_EQ(record(0).TargetOrder[2], 0);
    WithKind([](EnemyKind& k) { k.def.ShuffleTargets = 1; });
    std::set<std::vector<int>> orders;
    // Forty shuffled creations must still give a permutation each time and, between them, all six
    // orders.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(group().CreateEnemy(0, kKind, 0, 100, false, false, 2));
        std::vector<int> order(record(0).TargetOrder, record(0).TargetOrder + 3);
        orders.insert(order);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2}));
    }
    EXPECT_EQ(orders.size(), 6u);
}

TEST_F(CreateEnemyTest, SeenByComparesDefenceWithTheMembersAttack)
{
    WithKind([](EnemyKind& k) {
        k.def.Defence = 50;
        k.def.DefenceB = 80;
    });
    // Member m sees the enemy when statsA[m][0] is strictly above Defence or statsA[m][1] is
    // strictly above DefenceB; 50 against 50 does not count.
    parts->party.statsA[0][0] = 51; // beats the defence
    parts->party.statsA[1][0] = 50; // does not
    parts->party.statsA[2][1] = 81;
    ASSERT_TRUE(group().CreateEnemy(0, kKind, 0, 100, false, false, 2));
    EXPECT_EQ(record(0).SeenBy[0], 1);
    EXPECT_EQ(record(0).SeenBy[1], 0);
    EXPECT_EQ(record(0).SeenBy[2], 1);
    // AllSeen marks every member as seeing, whatever the stats.
    WithKind([](EnemyKind& k) { k.def.AllSeen = 1; });
    ASSERT_TRUE(group().CreateEnemy(0, kKind, 0, 100, false, false, 2));
    EXPECT_EQ(record(0).SeenBy[1], 1);
}

TEST_F(CreateEnemyTest, RotatingPhaseIndicesAndTheirSteps)
{
    WithKind([](EnemyKind& k) { k.def.PhaseRotation = 1; });
    // Each rotating kind takes the group's next phase index in slot order, and the group keeps the
    // count: two kind-30 enemies leave it at 2.
    ASSERT_TRUE(SetupFormation(FormationBytes({kKind, kKind, 17}, 3)));
    EXPECT_EQ(GetBits(record(0).FlagsD, FLAGS_D_PHASE_INDEX, 3), 0u);
    EXPECT_EQ(GetBits(record(1).FlagsD, FLAGS_D_PHASE_INDEX, 3), 1u);
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_PHASE_INDEX, 3), 2u);
    EXPECT_EQ(group().PhasePeriod, 0); // kind 17 of the sample data does not rotate
    EXPECT_EQ(GetBits(record(0).FlagsD, FLAGS_D_PHASE_LENGTH, 3), 0u) << "only kind 17 has a cycle";
    // The group's index runs through all eight values.
    ASSERT_TRUE(SetupFormation(FormationBytes({kKind, kKind, kKind, kKind, kKind, kKind}, 1)));
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(GetBits(record(slot).FlagsD, FLAGS_D_PHASE_INDEX, 3), static_cast<std::uint32_t>(slot)) << slot;
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_PHASE_INDEX, 3), 6u);

    std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
    kinds[17].def.PhaseRotation = 1;
    kinds[kKind].def.PhaseRotation = 1;
    FreeEnemyKinds();
    LoadKinds(kinds);
    ASSERT_TRUE(SetupFormation(FormationBytes({17, 17, 17, 17}, 1)));
    // Four of kind 17 give a period of 960 frames. Kind 17 cycles through three indices, so slot 3
    // starts at 0.
    EXPECT_EQ(group().PhasePeriod, 960);
    EXPECT_EQ(GetBits(record(3).FlagsD, FLAGS_D_PHASE_INDEX, 3), 0u); // 3 mod 3
    // 959 steps do not yet turn the phase; the 960th moves slot 1 from 1 to 2 and slot 2 from 2
    // back round to 0.
    for (int frame = 0; frame < 959; ++frame)
        group().StepRotatingPhase();
    EXPECT_EQ(GetBits(record(1).FlagsD, FLAGS_D_PHASE_INDEX, 3), 1u);
    group().StepRotatingPhase();
    EXPECT_EQ(GetBits(record(1).FlagsD, FLAGS_D_PHASE_INDEX, 3), 2u);
    EXPECT_EQ(GetBits(record(2).FlagsD, FLAGS_D_PHASE_INDEX, 3), 0u);

    // A rotating kind other than 17 keeps the index creation gave it.
    ASSERT_TRUE(SetupFormation(FormationBytes({17, kKind, kKind}, 1)));
    ASSERT_EQ(GetBits(record(2).FlagsD, FLAGS_D_PHASE_INDEX, 3), 2u);
    // After a full period only the kind-17 enemy has moved on.
    for (int frame = 0; frame < 960; ++frame)
        group().StepRotatingPhase();
    EXPECT_EQ(GetBits(record(0).FlagsD, FLAGS_D_PHASE_INDEX, 3), 1u) << "the phase turned";
    EXPECT_EQ(GetBits(record(2).FlagsD, FLAGS_D_PHASE_INDEX, 3), 2u);
}

// The name is measured with the battle's label text, as it is drawn: a
// full-width character at the text's full-width advance, a half-width one
// (the digits of "魔物111") at its half-width advance; a failed measure gives
// 0. The name is then drawn centred on the enemy by that width.
TEST_F(CreateEnemyTest, TheNameIsCentredOnTheWidthTheLabelTextMeasures)
{
    struct Case {
        const char16_t* name;
        int fullWidth, halfWidth; // characters of each kind
        bool measureFails;
    };
    const Case cases[] = {
        {u"魔物111", 2, 3, false},
        {u"ミミック", 4, 0, false},
        {u"A12", 0, 3, false},
        {u"魔物111", 0, 0, true},
    };
    // Static, so the captureless lambda below can hand out its address and it outlives each
    // creation.
    static fakes::RecordingText labels;
    // The battle effect's label text is then made from this recording fake, so its measures and
    // draws can be checked.
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    parts->effect.InitBattleEffect();
    // The advances must differ, or counts of full-width and half-width characters could not be
    // told apart.
    ASSERT_NE(labels.look.fullWidthAdvance, labels.look.halfWidthAdvance);
    labels.measureByLook = true;
    for (const Case& c : cases) {
        const std::u16string name = c.name;
        SCOPED_TRACE(testing::Message() << name.size() << " characters" << (c.measureFails ? ", measure fails" : ""));
        WithKind([&](EnemyKind& k) {
            // Zeroes the whole sample name first, so none of its characters stay past the new
            // name's end.
            std::fill(std::begin(k.def.Name), std::end(k.def.Name), u'\0');
            std::copy(name.begin(), name.end(), k.def.Name);
            k.def.NameLength = static_cast<std::int32_t>(name.size());
        });
        labels.failMeasure = c.measureFails;
        ASSERT_TRUE(SetupFormation(FormationBytes({kKind}, 1)));
        // For 魔物111 this is 2 full-width advances plus 3 half-width ones. A failed measure has
        // both counts at 0, so the width is 0.
        const float width =
            static_cast<float>(c.fullWidth * labels.look.fullWidthAdvance + c.halfWidth * labels.look.halfWidthAdvance);
        EXPECT_EQ(record(0).NameWidth, width);
        labels.drawn.clear();
        group().DrawEnemyNames();
        ASSERT_EQ(labels.drawn.size(), 1u);
        EXPECT_EQ(labels.drawn[0].text, name);
        // The label's x is the centre less half the width, cut toward zero.
        EXPECT_EQ(labels.drawn[0].x, std::trunc(record(0).CenterX - width / 2.0f));
    }
    // The fake is static and so outlives this test; the failing measure is switched off and the
    // battle effect released.
    labels.failMeasure = false;
    parts->effect.ReleaseBattleEffect();
}

// Game rule: nothing in the game gives an enemy a contact role (ram,
// crushing, shot-absorbing, sure-hit, barrier-piercing) or the group its
// crush check, so every enemy a battle makes has them clear; a ram comes
// only from the kind's own ram flag, which the record does not copy.
TEST_F(CreateEnemyTest, GameRuleACreatedEnemyHasNoContactRolesAndItsGroupNoCrushCheck)
{
    // The kind's ram flag is set on kind 30 to show that it still yields no ram role on the
    // record.
    WithKind([](EnemyKind& k) { k.def.Ram = 1; });
    constexpr int kPerBattle = 6;
    // Covers every kind in battles of up to six, the last one cut short by the min at
    // ENEMY_KIND_COUNT.
    for (int first = 0; first < ENEMY_KIND_COUNT; first += kPerBattle) {
        std::vector<std::int32_t> kinds;
        for (int kind = first; kind < std::min(first + kPerBattle, ENEMY_KIND_COUNT); ++kind)
            kinds.push_back(kind);
        SCOPED_TRACE(testing::Message() << "kinds from " << first);
        ASSERT_TRUE(SetupFormation(FormationBytes(kinds, 1)));
        for (int slot = 0; slot < group().EnemyCount(); ++slot) {
            SCOPED_TRACE(KindOf(slot));
            EXPECT_EQ(static_cast<int>(record(slot).TouchRoles), 0);
            EXPECT_FALSE(EnemyRams(slot));
            EXPECT_FALSE(EnemyCrushes(slot));
            EXPECT_FALSE(EnemyAbsorbsShots(slot));
            EXPECT_FALSE(EnemyHitsSurely(slot));
            EXPECT_FALSE(EnemyPiercesBarrier(slot));
        }
        EXPECT_FALSE(EnemyGroupChecksCrush());
    }
}

TEST_F(CreateEnemyTest, TheStatBonusLaysTwoStatusEffects)
{
    ASSERT_TRUE(group().CreateEnemy(3, kKind, 0, 100, false, false, 2));
    EXPECT_EQ(record(3).Status.effectBits, 0u);
    group().SetMapBit(true);
    ASSERT_TRUE(group().CreateEnemy(3, kKind, 0, 100, false, false, 2));
    // With the map bit set, creation lays status effects 3 and 4 and no others.
    EXPECT_EQ(record(3).Status.effectBits, 1u << 3 | 1u << 4);
}

} // namespace
} // namespace enemytest

// Popups, sparkles, circles and the menu's texture record that cannot be
// had: with one allocation of this program made to fail, each reports code 1
// under its part's name, adds nothing (a sparkle call keeps the ones it had
// already added) and the battle goes on. Its own program, since it replaces
// operator new.
#include "BattleFixture.h"
#include "FailingAllocation.h"
#include "core/SceneTrace.h"

namespace {

using battletest::BattleTest;

class EffectAllocation : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        StartFormation(2);
        battle->effect.ResetBattle();
        error.reports.clear();
        soundCalls.clear();
    }
    void TearDown() override
    {
        failingallocation::NeverFail();
        BattleTest::TearDown();
    }

    // The one report expected, under `source` with code 1.
    void ExpectOneMemoryReport(const char* source)
    {
        ASSERT_EQ(error.reports.size(), 1u);
        EXPECT_EQ(error.reports[0].file, source);
        EXPECT_EQ(error.reports[0].code, 1);
        error.reports.clear();
    }
};

TEST_F(EffectAllocation, APopupThatCannotBeHadIsReportedAndNothingIsAddedOrHeard)
{
    for (const int kind : {POPUP_ACTION_START, POPUP_DAMAGE}) {
        SCOPED_TRACE(kind);
        failingallocation::FailAfter(0);
        battle->effect.AddDamagePopup(false, 1, kind, false, 30);
        ExpectOneMemoryReport("BattleEffect");
        EXPECT_TRUE(battle->effect.Popups().empty());
        EXPECT_EQ(battle->effect.DamageCount(false, 1), 0) << "no number counted";
        EXPECT_TRUE(soundCalls.empty()) << "no burst sound for a burst not shown";
    }
    battle->effect.AddDamagePopup(false, 1, POPUP_ACTION_START, false, 0);
    EXPECT_EQ(battle->effect.Popups().size(), 1u) << "the next one is added";
    EXPECT_FALSE(soundCalls.empty()) << "and heard";
    EXPECT_TRUE(error.reports.empty());
}

TEST_F(EffectAllocation, ASparkleThatCannotBeHadEndsItsCallWithTheEarlierOnesKept)
{
    for (const int made : {0, 2}) {
        SCOPED_TRACE(made);
        battle->effect.ClearBattleEffects();
        failingallocation::FailAfter(made);
        battle->effect.AddPartyHitSparks(1, 0);
        ExpectOneMemoryReport("BattleEffect");
        EXPECT_EQ(battle->effect.MemberSparks(1).size(), static_cast<std::size_t>(made));
        failingallocation::FailAfter(made);
        battle->effect.AddEnemyHitSparks(0, 1);
        ExpectOneMemoryReport("BattleEffect");
        EXPECT_EQ(battle->effect.EnemySparks(0).size(), static_cast<std::size_t>(made));
    }
}

TEST_F(EffectAllocation, ACircleThatCannotBeHadIsReportedAndNotCreated)
{
    failingallocation::FailAfter(0);
    battle->circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 2, 80, 1, false);
    ExpectOneMemoryReport("MagicCircle");
    EXPECT_TRUE(battle->circles.Circles().empty());
    battle->circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 2, 80, 1, false);
    EXPECT_EQ(battle->circles.Circles().size(), 1u);
    EXPECT_TRUE(error.reports.empty());
}

// The command menu's texture record is reported at the line its part gives
// it, and the menu goes on without a texture.
TEST_F(EffectAllocation, TheMenuTextureThatCannotBeHadIsReportedAtItsOwnLine)
{
    SceneTrace::Enable(false); // a trace note would take the failing allocation
    failingallocation::FailAfter(0);
    battle->menu.InitBattleMenu();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].file, "BattleMenu");
    EXPECT_EQ(error.reports[0].line, 85);
    EXPECT_EQ(error.reports[0].code, 1);
    EXPECT_EQ(battle->menu.MenuTexture, nullptr);
    EXPECT_EQ(battle->menu.SettingCount, BATTLE_SETTING_COUNT) << "the fields before it are set";
    battle->menu.ReleaseBattleMenu();
}

// A new backdrop whose texture record cannot be had is reported at the line
// its part gives it.
TEST_F(EffectAllocation, TheBackdropRecordThatCannotBeHadIsReportedAtItsOwnLine)
{
    SceneTrace::Enable(false);
    CBattleBackground& backdrop = parts->battleBackground;
    const int other = (backdrop.BackdropKind() + 1) % BATTLE_BACKDROP_KINDS;
    failingallocation::FailAfter(0);
    backdrop.SetBattleBackground(other);
    failingallocation::NeverFail();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"BattleBackground", 1130, 1}));
}

} // namespace

// Popups, sparkles, circles and the menu's texture record that cannot be
// had: with one allocation of this program made to fail, each reports code 1
// under its part's name, adds nothing (a sparkle call keeps the ones it had
// already added) and the battle goes on. Its own program, since it replaces
// operator new.
#include <functional>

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

// Runs `build` again and again with the first, second, … allocation failing,
// each time after `release` and a whole `build`, until it makes all it
// allocates; the reports of the part itself (the texture loader reports its
// own), in the order their failures came, each once. The part ends released.
std::vector<fakes::ErrorReport> ReportsBuildingWithEachAllocationFailing(fakes::RecordingError& error,
                                                                         const std::function<void()>& release,
                                                                         const std::function<void()>& build)
{
    SceneTrace::Enable(false);
    std::vector<fakes::ErrorReport> seen;
    for (int made = 0;; ++made) {
        release();
        build();
        release();
        error.reports.clear();
        failingallocation::FailAfter(made);
        try {
            build();
        } catch (const std::bad_alloc&) {
            // Failed inside a piece that reports nothing of its own.
        }
        const bool madeAll = failingallocation::StillToFail();
        failingallocation::NeverFail();
        if (madeAll)
            break;
        for (const fakes::ErrorReport& report : error.reports)
            if (report.file != "Texture") {
                if (seen.empty() || !(seen.back() == report))
                    seen.push_back(report);
                break;
            }
    }
    // The part is left released: the fixture releases only what it built.
    release();
    error.reports.clear();
    return seen;
}

// Each texture record a part makes when it is built, that cannot be had, is
// reported under the part's name at the line its part gives it, and the
// part's construction stops there.
TEST_F(EffectAllocation, EachTextureRecordOfAPartThatCannotBeHadIsReportedAtItsOwnLine)
{
    struct Case {
        const char* what;
        std::function<void()> release, build;
        std::vector<fakes::ErrorReport> reports;
    };
    CCharacter& members = party();
    const Case cases[] = {
        {"the members' sprites, then the icons",
         [&] { members.ReleaseCharacter(); },
         [&] { members.InitCharacter(); },
         {{"Character", 266, 1}, {"Character", 296, 1}}},
        {"the party's shots",
         [&] { battle->shots.ReleaseCharaShot(); },
         [&] { battle->shots.InitCharaShot(); },
         {{"CharaShot", 59, 1}}},
        {"the enemies' shots, then their whirls",
         [&] { battle->enemyShots.ReleaseEnemyShot(); },
         [&] { battle->enemyShots.InitEnemyShot(); },
         {{"EnemyShot", 35, 1}, {"EnemyShot", 44, 1}}},
        {"the field's draw order",
         [&] { parts->sortList.ReleaseDrawSortObject(); },
         [&] { parts->sortList.InitDrawSortObject(); },
         {{"DrawSortObject", 28, 1}}},
        {"the map's tile sheet", [&] { parts->map.ReleaseMap(); }, [&] { parts->map.InitMap(); }, {{"Map", 69, 1}}},
        {"the event layer's three sheets",
         [&] { parts->event.ReleaseEvent(); },
         [&] { parts->event.InitEvent(); },
         {{"Event", 116, 1}, {"Event", 134, 1}, {"Event", 152, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReportsBuildingWithEachAllocationFailing(error, c.release, c.build), c.reports);
    }
}

// An enemy's shot or whirl that cannot be had is reported at the line its
// part gives it, and none is made.
TEST_F(EffectAllocation, AnEnemyShotOrWhirlThatCannotBeHadIsReportedAtItsOwnLine)
{
    SceneTrace::Enable(false);
    CEnemyShotList& shots = battle->enemyShots;
    failingallocation::FailAfter(0);
    EXPECT_EQ(shots.CreateEnemyShot(EnemyShotSpec{}), nullptr);
    failingallocation::FailAfter(0);
    EXPECT_EQ(shots.CreateEnemySubShot(320.0f, 200.0f, 1.0f, 0, 60, 1), nullptr);
    failingallocation::NeverFail();
    EXPECT_EQ(error.reports, (std::vector<fakes::ErrorReport>{{"EnemyShot", 78, 1}, {"EnemyShot", 203, 1}}));
    EXPECT_EQ(shots.ShotHead, nullptr);
    EXPECT_EQ(shots.SubShotHead, nullptr);
}

// A new backdrop whose texture record cannot be had is reported at the line
// its part gives it; the old backdrop is gone by then, so the battle keeps
// the new kind and no texture, never the old map's picture.
TEST_F(EffectAllocation, TheBackdropRecordThatCannotBeHadIsReportedAtItsOwnLine)
{
    SceneTrace::Enable(false);
    CBattleBackground& backdrop = parts->battleBackground;
    ASSERT_NE(backdrop.backdropTexture, nullptr);
    const int other = (backdrop.BackdropKind() + 1) % BATTLE_BACKDROP_KINDS;
    // The record is asked for without throwing; the fake pack's own log of
    // the old picture's release must not be the allocation that fails.
    failingallocation::FailNothrowAfter(0);
    backdrop.SetBattleBackground(other);
    failingallocation::NeverFail();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"BattleBackground", 1130, 1}));
    EXPECT_EQ(backdrop.BackdropKind(), other);
    EXPECT_EQ(backdrop.backdropTexture, nullptr);
}

} // namespace

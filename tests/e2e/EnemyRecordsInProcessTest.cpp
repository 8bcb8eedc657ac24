// Played from a new game: a player who fights beats the first map's two
// fighters (a slime and a bat; a goblin, a caster and a healer) and, in the
// cave, the walkers' trainer (kinds 17 to 24) and the drainers' trainer
// (88, 164, 116 and 144). Each won battle records its kinds: seventeen, more
// than the enemy records' list shows on a page, and the list turns to its
// second page. A beaten trainer's cell offers no second battle, which would
// count the kinds beaten again.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "NewGameRoutes.h"
#include "core/Parts.h"
#include "field/MapCharacter.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"
#include "record/Pipkorn.h"

namespace {

using e2e::kKeyConfirm;
using e2e::kKeyMenu;

constexpr int kKindsOnAPage = 16;
constexpr int kKindsBeaten = 17;

int KindsRecorded()
{
    int kinds = 0;
    for (std::uint16_t record : TheGameData->enemyRecords)
        kinds += record != 0 ? 1 : 0;
    return kinds;
}

class EnemyRecordsInProcessTest : public ::testing::Test {
protected:
    void Push(int key)
    {
        game.Press(key);
        game.Frames(8);
    }

    e2e::GameFolder folder;
    e2e::InProcessGame game;
};

TEST_F(EnemyRecordsInProcessTest, FromANewGameSeventeenKindsBeatenTurnTheEnemyListsPage)
{
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkBetweenTheFighters(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyLeft)); // the first fighter: kinds 0 and 1
    ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyRight)); // the second: kinds 2, 3 and 4
    EXPECT_EQ(KindsRecorded(), 5);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkFromTheFightersIntoTheCave(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, 1));   // above the walkers' trainer (4, 11)
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyDown)); // kinds 17 to 24
    ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, 2));   // above the drainers' trainer (2, 11)
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyDown)); // kinds 88, 164, 116 and 144
    ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    ASSERT_EQ(KindsRecorded(), kKindsBeaten);

    // 情報, then up to 敵 (from the first row the cursor wraps to 総合, then 敵).
    Push(kKeyMenu);
    game.Frames(20);
    for (int key : {e2e::kKeyDown, e2e::kKeyDown, e2e::kKeyDown, e2e::kKeyDown, kKeyConfirm, e2e::kKeyUp, e2e::kKeyUp,
                    kKeyConfirm})
        Push(key);
    ASSERT_EQ(TheMapMenu->mode, MenuInfoEnemies);
    EXPECT_EQ(TheMapMenu->mainList.count, kKindsBeaten);
    EXPECT_EQ(TheMapMenu->mainList.page, 0);
    game.Frames(10);
    ASSERT_TRUE(game.Dump("program_enemy_records_first_page"));
    Push(e2e::kKeyRight);
    EXPECT_EQ(TheMapMenu->mainList.page, 1) << "right turns the page";
    EXPECT_GT(TheMapMenu->mainList.count, kKindsOnAPage);
    game.Frames(10);
    ASSERT_TRUE(game.Dump("program_enemy_records_second_page"));
}

} // namespace

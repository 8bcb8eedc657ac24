// Played from a new game: the weapon rack in the first map's west gives
// ピプコ more weapons than the equipment page holds, and her weapon list
// in 装備 turns to its second page.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "core/Parts.h"
#include "field/MapCharacter.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"

namespace {

using e2e::kKeyConfirm;
using e2e::kKeyMenu;

constexpr int kRowsPerPage = 10;

class WeaponRackInProcessTest : public ::testing::Test {
protected:
    void Push(int key)
    {
        game.Press(key);
        game.Frames(8);
    }

    e2e::GameFolder folder;
    e2e::InProcessGame game;
};

TEST_F(WeaponRackInProcessTest, TheRacksWeaponsFillMoreThanAPageOfTheEquipmentList)
{
    ASSERT_TRUE(game.StartNewGame(folder));
    ASSERT_TRUE(game.ConfirmMessages());
    // From the start (9, 2) a step down, then west along row 3 to below the rack (2, 2).
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, 1));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, 7));
    Push(e2e::kKeyUp); // the rack stands in the way: the leader only turns
    ASSERT_EQ(TheMapCharacter->cellX, 2);
    ASSERT_EQ(TheMapCharacter->cellY, 3);
    Push(kKeyConfirm);
    ASSERT_TRUE(game.ConfirmMessages(3000)) << "a message for each weapon";

    // 装備, ピプコ, 武器.
    Push(kKeyMenu);
    game.Frames(20);
    Push(e2e::kKeyDown);
    Push(e2e::kKeyDown);
    for (int push = 0; push < 4 && TheMapMenu->mode != MenuEquipList; ++push)
        Push(kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuEquipList);
    EXPECT_GT(TheMapMenu->mainList.count, kRowsPerPage) << "more weapons than a page shows";
    EXPECT_EQ(TheMapMenu->mainList.page, 0);
    ASSERT_TRUE(game.Dump("program_equip_rack_weapons_first_page"));
    Push(e2e::kKeyRight);
    EXPECT_EQ(TheMapMenu->mainList.page, 1) << "right turns the page";
    ASSERT_TRUE(game.Dump("program_equip_rack_weapons_second_page"));
}

} // namespace

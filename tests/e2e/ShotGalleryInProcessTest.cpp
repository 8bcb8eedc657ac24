// The first floor's shot gallery played from a new game: kinds 31 to 36,
// whose whirl at the field's centre carries whoever it takes to the edges,
// away from the kinds; won with the right suit, and lost without it and
// fought again at once.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "NewGameRoutes.h"
#include "SampleData.h"

namespace {

// ピプコ puts on the suit from the first map's chest of pieces, whose many
// abilities keep the whirls off her among other things, and strikes each
// kind turned to it; the gallery, two steps right of the first floor's
// arrival, is won (without the suit the party is worn down first), and
// confirm where it stood then starts nothing.
TEST(ShotGalleryInProcess, FromANewGameTheGalleryOnceBeatenOffersNoSecondBattle)
{
    constexpr int kArmourSlot = 1;
    const e2e::FightPlan turnedBlows{8000, e2e::Blows::TurnedToTheEnemy};
    e2e::GameFolder folder;
    e2e::InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::TakeThePiecesInTheWest(game));
    ASSERT_NO_FATAL_FAILURE(e2e::MemberWears(game, 0, kArmourSlot, sampledata::kWhirlProofSuit));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToTheFirstFloor(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, 1));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyRight, turnedBlows)); // kinds 31 to 36
    ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
}

// Without the suit a leader who stands still is worn down by the gallery;
// its words for a lost battle follow, and spoken to again at once it fights
// again with the party whole: the first floor makes the party whole after
// every battle there.
TEST(ShotGalleryInProcess, FromANewGameALostGalleryIsFoughtAgainWithThePartyWhole)
{
    // A bound well past the frames the party takes to fall.
    constexpr int kFramesToFall = 12000;
    e2e::GameFolder folder;
    e2e::InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkToTheFirstFloor(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, 1));
    ASSERT_NO_FATAL_FAILURE(e2e::LoseTheBattleOf(game, e2e::kKeyRight, kFramesToFall)); // kinds 31 to 36
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyRight)) << "the gallery fights again";
    e2e::ThePartyIsWhole();
}

} // namespace

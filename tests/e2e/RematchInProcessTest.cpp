// A battle a figure offers until it is won, lost and offered again at once:
// the cave's trainer of the kinds with habits of their own beats a party
// worn down to 1 HP and brings it back whole, so spoken to again he fights a
// party that can win.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "NewGameRoutes.h"
#include "ScriptedRun.h"
#include "field/MapCharacter.h"
#include "party/Character.h"
#include "record/Pipkorn.h"

namespace {

using e2e::kCaveMap;

// From a save above the cave's trainer of kinds 90, 99, 143, 176, 178 and
// 190 (6, 11), the party at 1 HP and without SP, as a lost battle or a long
// way through the cave leaves it: the leader stands still, the party falls,
// and the trainer's battle begins again with every member's HP and SP whole.
TEST(RematchInProcess, TheCavesTrainerFightsAPartyHeBeatAgainWithThePartyWhole)
{
    constexpr int kTrainerX = 6, kTrainerY = 11;
    // A bound well past the frames the worn party takes to fall.
    constexpr int kFramesToFall = 6000;
    e2e::GameFolder folder;
    e2e::WriteSave(folder, 0, kCaveMap, kTrainerX, kTrainerY - 1, DIRECTION_UP, [](GameData&, CCharacter& party) {
        InitPartyNewGame();
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            party.hp[m] = 1;
            party.sp[m] = 0;
        }
    });
    e2e::InProcessGame game;
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    ASSERT_GT(game.FramesUntil(e2e::FieldWalks, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::LoseTheBattleOf(game, e2e::kKeyDown, kFramesToFall));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown)) << "the trainer fights again";
    e2e::ThePartyIsWhole();
}

} // namespace

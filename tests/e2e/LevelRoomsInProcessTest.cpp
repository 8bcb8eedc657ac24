// Played from a new game: the gossip opens the floor guide's third floor,
// whose doors lead to the three rooms that weigh the party's level. In the
// dark mountain the keeper's foes fight with the idol's strength and the sentries
// hunt a party far weaker than the mountain, until the broken idol takes that
// strength away from the next entry on; on the hill a party far below the hill
// still meets green wanderers; in the dojo a party above its foes' level takes
// the bout's experience whole. Each room is left by its door.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "LevelRooms.h"
#include "NewGameRoutes.h"
#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "party/Character.h"
#include "party/PartyServices.h"

namespace {

namespace rooms = sampledata::levelrooms;

// What a map of kind 1 adds to each foe of its battles while its flag is clear.
constexpr int kBlessedAttackBonus = 200;
constexpr int kBlessedDefenceBonus = 100;
// A symbol of a party far weaker than its map: it chases (reaction type 1)
// with at least the third speed bonus.
constexpr int kChaseReaction = 1;
constexpr int kLeastHuntingBonus = 2;
// A map of kind 3 takes a party for at most two levels below it: the
// marked share of its symbols is 50 less 5 for each of those two levels.
constexpr int kLevelFloorMarkedPercent = 40;
constexpr int kGreenRow = 1;
// Long enough for the hill's wanderers to have faded in.
constexpr int kWanderersFadeInFrames = 140;

// Every foe of the battle begun fights with its kind's own attack and
// defence, raised by the bonus.
void EveryFoeFightsWithItsKindsStatsPlus(int attackBonus, int defenceBonus)
{
    ASSERT_GT(TheEnemyGroup->EnemyCount(), 0);
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot) {
        const EnemyRecord& r = TheEnemyGroup->Records[slot];
        const EnemyKindDef& def = *TheEnemyGroup->KindDefs[slot];
        EXPECT_EQ(r.Attack, def.Attack + attackBonus) << "slot " << slot;
        EXPECT_EQ(r.AttackB, def.AttackB + attackBonus) << "slot " << slot;
        EXPECT_EQ(r.Defence, def.Defence + defenceBonus) << "slot " << slot;
        EXPECT_EQ(r.DefenceB, def.DefenceB + defenceBonus) << "slot " << slot;
    }
}

class LevelRoomsInProcessTest : public ::testing::Test {
protected:
    void WalkIntoTheRoom(int doorX, int room)
    {
        ASSERT_NO_FATAL_FAILURE(e2e::HearTheGossip(game));
        ASSERT_NO_FATAL_FAILURE(e2e::FromTheGossipToTheThirdFloor(game));
        ASSERT_NO_FATAL_FAILURE(e2e::WalkIntoTheLevelRoom(game, doorX, room));
    }

    // From the room's arrival back through its door onto the third floor.
    void LeaveTheRoomFromItsArrival()
    {
        ASSERT_EQ(TheMapCharacter->cellX, rooms::kArrivalX);
        ASSERT_EQ(TheMapCharacter->cellY, rooms::kArrivalY);
        ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyLeft, rooms::kFloorMap));
    }

    e2e::GameFolder folder;
    e2e::InProcessGame game;
};

TEST_F(LevelRoomsInProcessTest, TheDarkMountainsFoesFightWithTheIdolsStrengthUntilItIsBroken)
{
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheRoom(rooms::kMountainDoorX, rooms::kMountainMap));

    // The mountain lies far above a new party: its sentries hunt.
    ASSERT_GT(TheObject->SymbolCount(), 0);
    for (const MapSymbolRecord* s = TheObject->symbolList; s != nullptr; s = s->next) {
        EXPECT_EQ(s->reactionType, kChaseReaction);
        EXPECT_GE(s->bonusIndex, kLeastHuntingBonus);
    }

    // While the idol stands, the keeper's slime and bat are too strong for
    // a new party.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, rooms::kKeeperX - rooms::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(e2e::InBattleAction, 600), 0);
    ASSERT_NO_FATAL_FAILURE(EveryFoeFightsWithItsKindsStatsPlus(kBlessedAttackBonus, kBlessedDefenceBonus));
    ASSERT_GT(
        game.FramesUntil(
            [] { return SceneState == SCENE_BATTLE && TheCharacter->GetBattlePhase() == BATTLE_PHASE_DEFEAT; }, 8000),
        0)
        << "the party fell";
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_FIELD; }, 1000), 0) << "back on the field";
    ASSERT_TRUE(game.ConfirmMessages()) << "the keeper's words for a lost battle";

    // Broken, the idol is gone; out through the door and in again, the
    // darkness has lifted.
    ASSERT_GT(game.FramesUntil(e2e::FieldWalks, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, rooms::kIdolX - rooms::kKeeperX));
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages()) << "the idol's words";
    ASSERT_GT(game.FramesUntil(e2e::FieldWalks, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, rooms::kIdolX - rooms::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(LeaveTheRoomFromItsArrival());
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, rooms::kMountainMap));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, rooms::kKeeperX - rooms::kArrivalX));

    // Now the keeper's foes fight with their own strength, and fall.
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(e2e::InBattleAction, 600), 0);
    ASSERT_NO_FATAL_FAILURE(EveryFoeFightsWithItsKindsStatsPlus(0, 0));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattle(game));
    ASSERT_TRUE(game.ConfirmMessages()) << "the keeper's words after the won battle";
}

TEST_F(LevelRoomsInProcessTest, TheHillShowsAPartyFarBelowItGreenWanderersAmongTheRed)
{
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheRoom(rooms::kHillDoorX, rooms::kHillMap));

    EXPECT_EQ(TheObject->markedPercent, kLevelFloorMarkedPercent);
    int green = 0;
    for (const MapSymbolRecord* s = TheObject->symbolList; s != nullptr; s = s->next)
        green += s->atlasRow == kGreenRow ? 1 : 0;
    EXPECT_GT(green, 0) << "green wanderers";
    EXPECT_LT(green, TheObject->SymbolCount()) << "red wanderers";
    game.Frames(kWanderersFadeInFrames);
    ASSERT_TRUE(game.Dump("level_rooms_hill"));

    ASSERT_NO_FATAL_FAILURE(LeaveTheRoomFromItsArrival());
}

TEST_F(LevelRoomsInProcessTest, TheDojoPaysABoutsExperienceWholeToAPartyAboveItsFoes)
{
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    // The first fighter's slime and bat lift the party a level.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkBetweenTheFighters(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyLeft));
    ASSERT_GT(game.FramesUntil(e2e::FieldWalks, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, 3)); // from (20, 7) up column 20 to row 4
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, 1)); // onto the flowers below the gossip
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages()) << "the gossip's news";
    ASSERT_NO_FATAL_FAILURE(e2e::FromTheGossipToTheThirdFloor(game));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkIntoTheLevelRoom(game, rooms::kDojoDoorX, rooms::kDojoMap));

    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, rooms::kMasterX - rooms::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(e2e::InBattleAction, 600), 0);
    ASSERT_NO_FATAL_FAILURE(EveryFoeFightsWithItsKindsStatsPlus(0, 0)) << "only a map of kind 1 strengthens them";
    const int partyLevel = GetMaxAliveLevel();
    int experience = 0;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot) {
        EXPECT_LT(TheEnemyGroup->KindDefs[slot]->Level, partyLevel) << "slot " << slot;
        experience += TheEnemyGroup->Records[slot].ExpValue;
    }
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattle(game));
    EXPECT_EQ(TheEnemyGroup->ExpTotal, experience) << "the bout's experience, not cut by the levels between";
    ASSERT_TRUE(game.ConfirmMessages()) << "the master's words";

    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, rooms::kMasterX - rooms::kArrivalX));
    ASSERT_NO_FATAL_FAILURE(LeaveTheRoomFromItsArrival());
}

} // namespace

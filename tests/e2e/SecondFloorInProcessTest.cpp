// The floor guide's second floor and the trial behind it, in the game
// itself. The trial's threshold records a return point, and the field
// menu's 記録 → 元に戻す takes the party back to it from deep inside; the
// grave's ghost rises after the field tune has faded into silence, and its
// battle's end starts the field tune again from its beginning; two levers
// open the gate to the trial's door; the chest beside the grave takes the
// ghost's key and gives the compass.
#include <gtest/gtest.h>

#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "MenuSteps.h"
#include "ScriptedRun.h"
#include "SecondFloorEvents.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "core/SceneState.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "field/MapCharacter.h"
#include "media/PlayBGM.h"
#include "menu/MapMenu.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

using e2e::InProcessGame;
using e2e::kWelcomedFlag;
namespace floor2 = sampledata::secondfloor;
namespace trial = sampledata::trial;

constexpr int kReturnRow = 4; // 元に戻す, the record page's last row
constexpr int kItems = 0;

bool On(int map, int x, int y)
{
    return TheMap->GetMapNumber() == map && TheMapCharacter->cellX == x && TheMapCharacter->cellY == y;
}

// A save facing up at (x, y) of `map`, the trial beaten and the compass held.
void WriteTrialBeatenSave(const e2e::GameFolder& folder, int map, int x, int y)
{
    e2e::WriteSave(folder, 0, map, x, y, DIRECTION_UP, [](GameData& data, CCharacter&) {
        data.SetGameFlag(kWelcomedFlag, 1);
        data.SetGameFlag(floor2::kTrialDoneFlag, 1);
        data.AddItem(kItems, OVERLAY_ITEM, 1);
    });
}

TEST(SecondFloorInProcess, TheTrialsThresholdRecordsAReturnPointThatTheRecordPageTakesThePartyBackTo)
{
    e2e::GameFolder folder;
    // In the switch room's alcove below the trial's door, the compass held;
    // the trial beaten before, so no symbol meets the party on its way.
    WriteTrialBeatenSave(folder, floor2::kMap, floor2::kBackFromTrialX, floor2::kBackFromTrialY);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, trial::kMap));
    ASSERT_TRUE(On(trial::kMap, trial::kArrivalX, trial::kArrivalY));
    EXPECT_EQ(TheGameData->pendingMove, 0) << "no return point before the threshold";

    // Over the threshold: its words, and the return point is recorded there.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, trial::kThresholdY - trial::kArrivalY));
    ASSERT_EQ(MapSceneState, MAP_SCENE_EVENT) << "the threshold's words";
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_NE(TheGameData->pendingMove, 0);

    // On into the trial, then 記録 → 元に戻す.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, 2));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, 4));
    e2e::Push(game, e2e::kKeyMenu);
    game.Frames(12);
    e2e::Push(game, e2e::kKeyUp);
    e2e::Push(game, e2e::kKeyConfirm);
    ASSERT_EQ(TheMapMenu->mode, MenuRecord) << "記録";
    for (int row = 0; row < kReturnRow; ++row)
        e2e::Push(game, e2e::kKeyDown);
    ASSERT_TRUE(game.Dump("trial_return_row"));
    e2e::Push(game, e2e::kKeyConfirm);
    ASSERT_GT(game.FramesUntil([] { return e2e::FieldWalks() && MapSceneState == MAP_SCENE_WALK; }, 600), 0)
        << "the transfer back ends on the field";
    EXPECT_TRUE(On(trial::kMap, trial::kThresholdX, trial::kThresholdY))
        << "on map " << TheMap->GetMapNumber() << " at " << TheMapCharacter->cellX << ", " << TheMapCharacter->cellY;
    ASSERT_TRUE(game.Dump("trial_returned"));
}

TEST(SecondFloorInProcess, TheGhostRisesInSilenceAndItsBattlesEndStartsTheFieldTuneAgain)
{
    e2e::GameFolder folder;
    // Above the grave, facing it.
    e2e::WriteSave(folder, 0, floor2::kMap, floor2::kGraveX, floor2::kGraveY - 1, DIRECTION_DOWN,
                   [](GameData& data, CCharacter& party) {
                       data.SetGameFlag(kWelcomedFlag, 1);
                       for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
                           SetMemberMaxHP(m, PARTY_MAX_HP, party.abilityBits[m]);
                           party.hp[m] = party.maxHp[m];
                       }
                   });
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    const int fieldTune = TheMap->GetFieldTune();
    ASSERT_EQ(ThePlayBGM->GetTune(BGM_FIELD_TRACK), fieldTune);
    EXPECT_FALSE(ThePlayBGM->IsSuspended());

    // The grave's words; then the field tune fades into silence and stays
    // suspended through the pause and the leader's fade.
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyDown));
    ASSERT_GT(game.FramesUntil(
                  [&game] {
                      if (TheEvent->phase == 1 && game.FrameNumber() % 10 == 0)
                          game.Press(e2e::kKeyConfirm);
                      return ThePlayBGM->IsSuspended();
                  },
                  400),
              0)
        << "the field tune fades out, suspended";
    ASSERT_GT(game.FramesUntil([] { return !ZephMidi->IsPlaying(BGM_FIELD_TRACK); }, 300), 0) << "silence";
    EXPECT_EQ(ThePlayBGM->GetTune(BGM_FIELD_TRACK), fieldTune) << "the track still holds the field tune";

    // The ghost fights to its own tune and is laid to rest.
    ASSERT_GT(game.FramesUntil(
                  [&game] {
                      if (SceneState == SCENE_FIELD && TheEvent->phase == 1 && game.FrameNumber() % 10 == 0)
                          game.Press(e2e::kKeyConfirm);
                      return SceneState != SCENE_FIELD;
                  },
                  1000),
              0)
        << "the ghost's battle";
    EXPECT_TRUE(ThePlayBGM->IsSuspended()) << "into the battle suspended";
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattle(game));

    // Back on the field the field tune plays again, from its start.
    EXPECT_FALSE(ThePlayBGM->IsSuspended());
    EXPECT_EQ(ThePlayBGM->GetTune(BGM_FIELD_TRACK), fieldTune);
    EXPECT_TRUE(ZephMidi->IsPlaying(BGM_FIELD_TRACK));
    ASSERT_TRUE(game.ConfirmMessages()) << "the words after the won battle";
    EXPECT_GT(TheGameData->heldItems[floor2::kOldKey], 0) << "the old key it leaves";
}

// Both levers down open the gate to the trial's door; the first alone does not.
TEST(SecondFloorInProcess, BothLeversOpenTheGateToTheTrialsDoor)
{
    e2e::GameFolder folder;
    // Below the first lever, facing it.
    e2e::WriteSave(folder, 0, floor2::kMap, floor2::kLeverAX, floor2::kLeverY + 1, DIRECTION_UP,
                   [](GameData& data, CCharacter&) { data.SetGameFlag(kWelcomedFlag, 1); });
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_NE(TheGameData->GetGameFlag(floor2::kLeverAFlag), 0);
    EXPECT_EQ(TheGameData->GetGameFlag(floor2::kGateOpenFlag), 0) << "one lever down";

    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, floor2::kLeverBX - floor2::kLeverAX));
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_NE(TheGameData->GetGameFlag(floor2::kGateOpenFlag), 0) << "both levers down";

    // Through the gate's cell into the alcove, before the trial's door.
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, floor2::kLeverBX - floor2::kGateX));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, floor2::kLeverY + 1 - floor2::kBackFromTrialY));
    ASSERT_TRUE(game.Dump("second_floor_gate_open"));
}

// Out of the trial's door the party stands in the alcove with the gate
// closed behind it, the levers outside and, once the trial is beaten, no
// altar to send it out: the lever inside opens the gate again.
TEST(SecondFloorInProcess, AfterTheTrialIsBeatenThePartyWalksOutOfTheAlcove)
{
    e2e::GameFolder folder;
    // Below the trial's door, inside the trial, the trial beaten.
    WriteTrialBeatenSave(folder, trial::kMap, trial::kDoorX, trial::kDoorY + 1);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, floor2::kMap));
    ASSERT_TRUE(On(floor2::kMap, floor2::kBackFromTrialX, floor2::kBackFromTrialY));
    ASSERT_EQ(TheGameData->GetGameFlag(floor2::kGateOpenFlag), 0) << "the entry closed the gate";

    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, floor2::kBackFromTrialX - floor2::kInnerLeverX));
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyUp)) << "the lever inside";
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_NE(TheGameData->GetGameFlag(floor2::kGateOpenFlag), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, floor2::kGateX - floor2::kInnerLeverX));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, floor2::kLeverY - floor2::kBackFromTrialY));
    EXPECT_TRUE(On(floor2::kMap, floor2::kGateX, floor2::kLeverY)) << "out through the gate";
    ASSERT_TRUE(game.Dump("second_floor_out_of_the_alcove"));
}

// The chest stays locked without the old key, then takes it and gives the compass.
TEST(SecondFloorInProcess, TheChestTakesTheOldKeyAndGivesTheCompass)
{
    e2e::GameFolder folder;
    // Above the chest, facing it.
    e2e::WriteSave(folder, 0, floor2::kMap, floor2::kKeyChestX, floor2::kKeyChestY - 1, DIRECTION_DOWN,
                   [](GameData& data, CCharacter&) { data.SetGameFlag(kWelcomedFlag, 1); });
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder) && game.LoadFirstSlot());
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyDown));
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_EQ(TheGameData->heldItems[OVERLAY_ITEM], 0) << "locked without the key";

    TheGameData->AddItem(kItems, floor2::kOldKey, 1); // as the ghost leaves it
    ASSERT_NO_FATAL_FAILURE(e2e::SpeakTo(game, e2e::kKeyDown));
    ASSERT_TRUE(game.ConfirmMessages());
    EXPECT_EQ(TheGameData->heldItems[floor2::kOldKey], 0) << "the key taken";
    EXPECT_EQ(TheGameData->heldItems[OVERLAY_ITEM], 1) << "the compass given";
}

} // namespace

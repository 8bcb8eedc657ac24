// Walking the leader by held keys, as a player does: a direction is held
// until the leader stands the given number of cells on; and the battles a
// player meets on the way, fought and won.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "InProcessGame.h"
#include "Keys.h"
#include "ScriptedRun.h"
#include "core/Parts.h"
#include "core/SceneState.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "party/Character.h"

namespace e2e {

// The field runs its walking scene: no event, menu or battle runs (the
// leader may be in the middle of a step).
inline bool FieldWalkScene()
{
    return SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK;
}

// The leader stands on the field with nothing running: a player may walk.
inline bool FieldWalks()
{
    return FieldWalkScene() && TheMapCharacter->IsPlayerStanding();
}

// As FieldWalks, on map `map`.
inline bool FieldWalksOn(int map)
{
    return FieldWalks() && TheMap->GetMapNumber() == map;
}

// A battle's action runs: no transition, menu or end.
inline bool InBattleAction()
{
    return SceneState == SCENE_BATTLE && TheCharacter->GetBattlePhase() == BATTLE_PHASE_ACTION;
}

// From a save one cell above the trainer at (x, y) of `map` (its party made
// strong, WriteSaveAboveTrainer): the game loads it, the leader faces the
// trainer below, speaks and takes up the offer, until the battle's action.
// The field before it may be kept as `fieldPicture`.
inline ::testing::AssertionResult BeginTheBattleBelow(InProcessGame& game, const GameFolder& folder, int map, int x,
                                                      int y, const std::string& fieldPicture = "")
{
    WriteSaveAboveTrainer(folder, map, x, y);
    if (!game.Start(folder) || !game.LoadFirstSlot())
        return ::testing::AssertionFailure() << "the save did not load";
    game.Frames(20);
    if (!fieldPicture.empty() && !game.Dump(fieldPicture))
        return ::testing::AssertionFailure() << "no picture";
    game.Press(kKeyDown); // face the trainer below
    game.Frames(10);
    game.Press(kKeyConfirm); // the trainer speaks
    game.Frames(80);
    game.Press(kKeyConfirm); // and fights
    if (game.FramesUntil(InBattleAction, 400) < 0)
        return ::testing::AssertionFailure() << "no battle";
    return ::testing::AssertionSuccess();
}

namespace detail {

// Holds `key` until the leader stands on (x, y) along its way; `battled`
// tells whether a symbol's touch took the party into a battle first (the
// key is let go then too).
inline void HoldUntilOn(InProcessGame& game, int key, int x, int y, bool& battled)
{
    battled = false;
    // The cell counts on as a step ends; let go there, the last step still runs.
    const int lastX = x - (x > TheMapCharacter->cellX) + (x < TheMapCharacter->cellX);
    const int lastY = y - (y > TheMapCharacter->cellY) + (y < TheMapCharacter->cellY);
    game.Hold(key);
    if (lastX != TheMapCharacter->cellX || lastY != TheMapCharacter->cellY) {
        ASSERT_GT(game.FramesUntil(
                      [lastX, lastY] {
                          return (TheMapCharacter->cellX == lastX && TheMapCharacter->cellY == lastY) ||
                                 SceneState != SCENE_FIELD;
                      },
                      400),
                  0)
            << "walking to " << x << ", " << y;
    } else {
        game.Frames(1);
    }
    game.LetGo(key);
    ASSERT_GT(game.FramesUntil([] { return TheMapCharacter->IsPlayerStanding() || SceneState != SCENE_FIELD; }), 0);
    battled = SceneState != SCENE_FIELD;
}

} // namespace detail

// Holds `key` until the leader stands `cells` cells on in its direction.
// Call through ASSERT_NO_FATAL_FAILURE: a walk that stalls fails the test.
inline void WalkCells(InProcessGame& game, int key, int cells)
{
    const int dx = key == kKeyRight ? cells : key == kKeyLeft ? -cells : 0;
    const int dy = key == kKeyDown ? cells : key == kKeyUp ? -cells : 0;
    const int x = TheMapCharacter->cellX + dx;
    const int y = TheMapCharacter->cellY + dy;
    bool battled = false;
    ASSERT_NO_FATAL_FAILURE(detail::HoldUntilOn(game, key, x, y, battled));
    ASSERT_FALSE(battled) << "a battle on the way to " << x << ", " << y;
    ASSERT_EQ(TheMapCharacter->cellX, x);
    ASSERT_EQ(TheMapCharacter->cellY, y);
}

// How a battle is fought: the frames of action it may take before the test
// gives up on it, and which way the leader's blows go.
struct FightPlan {
    int frames = 8000;
    Blows blows = Blows::AsFacing;
};

// After a won battle: the result window is confirmed once all is counted in,
// until `back` says the field is reached. The frames it took, or -1 when the
// field did not come back within 1,500.
template <class Back> int ConfirmTheResultUntil(InProcessGame& game, Back back)
{
    return game.FramesUntil(
        [&game, &back] {
            if (SceneState == SCENE_BATTLE_END && game.FrameNumber() % 20 == 0)
                game.Press(kKeyConfirm);
            return back();
        },
        1500);
}

inline int ConfirmTheResultUntilTheField(InProcessGame& game)
{
    return ConfirmTheResultUntil(game, [] { return SceneState == SCENE_FIELD; });
}

// A battle has begun (a symbol's touch or an event's): the party fights it
// as a player who fights does (InProcessGame::FightUntilTheBattleEnds), and
// the result window is left once all is counted in, until the field shows
// again. A lost battle, or one not won within the plan's frames, fails the test.
inline void WinTheBattle(InProcessGame& game, const FightPlan& plan = {})
{
    ASSERT_GT(game.FramesUntil(InBattleAction, 600), 0) << "the battle's action";
    ASSERT_TRUE(game.FightUntilTheBattleEnds(plan.frames, {}, plan.blows)) << "the party fell, or the battle went on";
    ASSERT_GT(ConfirmTheResultUntilTheField(game), 0) << "back on the field";
}

// As WalkCells, where wandering symbols may meet the leader: each battle
// they start is won (WinTheBattle), and the walk goes on to the same cell.
inline void WalkCellsFighting(InProcessGame& game, int key, int cells)
{
    constexpr int kMostBattles = 5;
    const int dx = key == kKeyRight ? cells : key == kKeyLeft ? -cells : 0;
    const int dy = key == kKeyDown ? cells : key == kKeyUp ? -cells : 0;
    const int x = TheMapCharacter->cellX + dx;
    const int y = TheMapCharacter->cellY + dy;
    for (int battles = 0; battles <= kMostBattles; ++battles) {
        if (TheMapCharacter->cellX == x && TheMapCharacter->cellY == y)
            return;
        bool battled = false;
        ASSERT_NO_FATAL_FAILURE(detail::HoldUntilOn(game, key, x, y, battled));
        if (!battled)
            break;
        ASSERT_NO_FATAL_FAILURE(WinTheBattle(game));
        ASSERT_GT(game.FramesUntil(FieldWalks, 300), 0);
    }
    ASSERT_EQ(TheMapCharacter->cellX, x);
    ASSERT_EQ(TheMapCharacter->cellY, y);
}

// One step with `key` held onto a door (or any cell that moves the party),
// then the new map's field, its greeting read if it has one, walking on `map`.
inline void StepThroughTheDoor(InProcessGame& game, int key, int map)
{
    game.Hold(key);
    game.Frames(kFramesPerCell - 1);
    game.LetGo(key);
    ASSERT_GT(game.FramesUntil(
                  [map] {
                      const bool greeting = MapSceneState == MAP_SCENE_EVENT && TheEvent->phase == 1;
                      return TheMap->GetMapNumber() == map && SceneState == SCENE_FIELD && (FieldWalks() || greeting);
                  },
                  600),
              0)
        << "through the door into map " << map;
    ASSERT_TRUE(game.ConfirmMessages()) << "the greeting";
    ASSERT_GT(game.FramesUntil(FieldWalks, 100), 0);
}

// Turns the leader the way of `key` to whoever stands there (the leader
// only turns) and speaks to them: their event runs.
inline void SpeakTo(InProcessGame& game, int key)
{
    game.Press(key);
    game.Frames(8);
    game.Press(kKeyConfirm);
    ASSERT_GT(game.FramesUntil([] { return MapSceneState == MAP_SCENE_EVENT; }, 100), 0) << "nobody to speak to";
}

// Speaks to the fighter or trainer the way of `key` and confirms their
// words until their battle begins.
inline void EnterTheBattleOf(InProcessGame& game, int key)
{
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, key));
    ASSERT_GT(game.FramesUntil(
                  [&game] {
                      if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_EVENT && TheEvent->phase == 1 &&
                          game.FrameNumber() % 10 == 0)
                          game.Press(kKeyConfirm);
                      return SceneState != SCENE_FIELD;
                  },
                  1000),
              0)
        << "no battle followed the words";
}

// Enters the battle of the fighter or trainer the way of `key`
// (EnterTheBattleOf), wins it (WinTheBattle) and confirms their words after it.
inline void WinTheBattleOf(InProcessGame& game, int key, const FightPlan& plan = {})
{
    ASSERT_NO_FATAL_FAILURE(EnterTheBattleOf(game, key));
    ASSERT_NO_FATAL_FAILURE(WinTheBattle(game, plan));
    ASSERT_TRUE(game.ConfirmMessages()) << "the words after the won battle";
}

// Speaks to the fighter or trainer the way of `key` and lets the party fall
// in the battle that follows: the leader stands still (its fellows act by
// themselves) until the party is down within `framesToFall`; back on the
// field, the figure's words for a lost battle are confirmed.
inline void LoseTheBattleOf(InProcessGame& game, int key, int framesToFall)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheBattleOf(game, key));
    ASSERT_GT(game.FramesUntil(
                  [] { return SceneState == SCENE_BATTLE && TheCharacter->GetBattlePhase() == BATTLE_PHASE_DEFEAT; },
                  framesToFall),
              0)
        << "the party fell";
    ASSERT_GT(game.FramesUntil([] { return SceneState == SCENE_FIELD; }, 1000), 0) << "back on the field";
    ASSERT_EQ(MapSceneState, MAP_SCENE_EVENT) << "the figure's words for a lost battle";
    ASSERT_TRUE(game.ConfirmMessages());
}

// Every member's HP and SP stand at their maxima.
inline void ThePartyIsWhole()
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        EXPECT_EQ(TheCharacter->hp[m], TheCharacter->maxHp[m]) << "member " << m << "'s HP";
        EXPECT_EQ(TheCharacter->sp[m], TheCharacter->maxSp[m]) << "member " << m << "'s SP";
    }
}

// Right after WinTheBattleOf, the leader still facing the cell where the
// beaten figure stood: confirm there starts nothing, neither words nor a
// second battle, since a won battle is won once.
inline void ConfirmAtTheBeatenFiguresCell(InProcessGame& game)
{
    ASSERT_GT(game.FramesUntil(FieldWalks, 100), 0);
    game.Press(kKeyConfirm);
    ASSERT_EQ(game.FramesUntil([] { return !FieldWalks(); }, 100), -1) << "an event started at the empty cell";
}

} // namespace e2e

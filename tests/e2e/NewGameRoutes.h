// The ways a player walks from a new game to the places the whole-game runs
// look at, one thing the player does a line. Each starts where the one
// before it (or the new game, its welcome read, on the first map's start
// cell 9, 2) leaves the leader. Call each through ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include "ArenaEvents.h"
#include "FieldSteps.h"
#include "HallEvents.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "LevelRooms.h"
#include "core/SceneState.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/event/Event.h"
#include "field/event/EventCommandTable.h"

namespace e2e {

inline constexpr int kCaveMap = 1;
inline constexpr int kHallMap = 2;
inline constexpr int kFirstFloorMap = 3;

// 最初から on the title, and the welcome on the first map read.
inline void StartANewGame(InProcessGame& game, const GameFolder& folder)
{
    ASSERT_TRUE(game.StartNewGame(folder));
    ASSERT_TRUE(game.ConfirmMessages()) << "the welcome";
}

// From the start into the hall of map 2, at its arrival (15, 7).
inline void WalkIntoTheHall(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));                 // off the start, down onto row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 8));                 // west along row 3, under the weapon rack
    ASSERT_NO_FATAL_FAILURE(StepThroughTheDoor(game, kKeyLeft, kHallMap)); // onto the door in the west wall
    ASSERT_EQ(TheMapCharacter->cellX, sampledata::hall::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, sampledata::hall::kArrivalY);
}

// From the start to the cell between the first map's two fighters (20, 7),
// facing the second.
inline void WalkBetweenTheFighters(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 4));   // down column 9, through the inner wall's gap
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 11)); // east along row 6, above the fighters
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));   // down between them
    game.Press(kKeyRight);                                   // the second stands in the way: the leader only turns
    game.Frames(4);
    ASSERT_EQ(TheMapCharacter->cellX, 20);
    ASSERT_EQ(TheMapCharacter->cellY, 7);
}

// From between the fighters through the first map's east door into the
// cave (map 1), at its arrival (4, 9), its greeting read.
inline void WalkFromTheFightersIntoTheCave(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 3));                  // down to row 10, east of the sliding floor
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 2));                 // east along row 10 to beside the door
    ASSERT_NO_FATAL_FAILURE(StepThroughTheDoor(game, kKeyRight, kCaveMap)); // onto the door in the east wall
    ASSERT_EQ(TheMapCharacter->cellX, 4);
    ASSERT_EQ(TheMapCharacter->cellY, 9);
}

// From the start west along row 3 to the weapon rack (2, 2) and the chest
// of pieces (4, 2) above it, both opened, and back to the start: ピプコ
// holds the rack's eleven weapons and the chest's sword, two suits and ring.
inline void TakeThePiecesInTheWest(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1)); // off the start, down onto row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 5)); // west along row 3, below the chest
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages()) << "a message for each piece";
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 2)); // on west, below the rack
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages(3000)) << "a message for each weapon";
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 7)); // back east along row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyUp, 1));    // and up onto the start
}

// From the start to the floor guide, who sends the party to the first floor
// (map 3), at its arrival (9, 7).
inline void WalkToTheFirstFloor(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // off the start, down onto row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 4)); // east along row 3 to beside the chest
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // down round it, onto row 4 (the thorns lie west)
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 8)); // east along row 4, below the shop's people
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyUp, 1));    // up beside the floor guide (22, 3)
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, kKeyRight));      // どの階へ行く？ and his list of floors
    ASSERT_GT(game.FramesUntil([] { return TheEvent->Opcode == OP_FLOOR_CHOICE; }, 300), 0) << "the floors";
    game.Frames(10);
    game.Press(kKeyDown); // the cursor onto the first row, the first floor
    game.Frames(6);
    game.Press(kKeyConfirm);
    ASSERT_GT(game.FramesUntil([] { return TheMap->GetMapNumber() == kFirstFloorMap && FieldWalks(); }, 600), 0)
        << "on the first floor";
}

// From the start to the first floor and through its second door into the
// arena (map 83), at its arrival (9, 4).
inline void WalkIntoTheArena(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkToTheFirstFloor(game));
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyLeft, 1)); // west from the arrival (9, 7)
    ASSERT_NO_FATAL_FAILURE(StepThroughTheDoor(game, kKeyLeft, sampledata::arena::kMap)); // onto the arena's door
    ASSERT_EQ(TheMapCharacter->cellX, sampledata::arena::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, sampledata::arena::kArrivalY);
}

// From the start to the gossip (20, 2), spoken to from the cell below (20, 3),
// her news read: the floor guide now offers his third floor too.
inline void HearTheGossip(InProcessGame& game)
{
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // off the start, down onto row 3
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 4)); // east along row 3 to beside the chest
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyDown, 1));  // down round it, onto row 4
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 7)); // east along row 4, below the shop's people
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyUp, 1));    // up onto the flowers below the gossip
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, kKeyUp));
    ASSERT_TRUE(game.ConfirmMessages()) << "the gossip's news";
}

// From below the gossip (20, 3) one step east to the floor guide, who sends
// the party to his third floor (map 5), at its arrival (9, 7).
inline void FromTheGossipToTheThirdFloor(InProcessGame& game)
{
    namespace rooms = sampledata::levelrooms;
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, 1)); // beside the floor guide (22, 3)
    ASSERT_NO_FATAL_FAILURE(SpeakTo(game, kKeyRight));      // どの階へ行く？ and his list of floors
    ASSERT_GT(game.FramesUntil([] { return TheEvent->Opcode == OP_FLOOR_CHOICE; }, 300), 0) << "the floors";
    game.Frames(10);
    for (int row = 0; row < 3; ++row) { // the cursor onto the third row, 20F
        game.Press(kKeyDown);
        game.Frames(6);
    }
    game.Press(kKeyConfirm);
    ASSERT_GT(game.FramesUntil([] { return TheMap->GetMapNumber() == rooms::kFloorMap && FieldWalks(); }, 600), 0)
        << "on the third floor";
    ASSERT_EQ(TheMapCharacter->cellX, rooms::kFloorArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, rooms::kFloorArrivalY);
}

// From the third floor's arrival east along row 7 and up through the door
// at `doorX` into `room`, at the room's arrival (2, 7), its greeting read.
inline void WalkIntoTheLevelRoom(InProcessGame& game, int doorX, int room)
{
    namespace rooms = sampledata::levelrooms;
    ASSERT_NO_FATAL_FAILURE(WalkCells(game, kKeyRight, doorX - rooms::kFloorArrivalX)); // below the door
    ASSERT_NO_FATAL_FAILURE(StepThroughTheDoor(game, kKeyUp, room));
    ASSERT_EQ(TheMapCharacter->cellX, rooms::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, rooms::kArrivalY);
}

} // namespace e2e

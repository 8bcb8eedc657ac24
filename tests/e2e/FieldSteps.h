// Walking the leader by held keys, as a player does: a direction is held
// until the leader stands the given number of cells on.
#pragma once

#include <gtest/gtest.h>

#include "InProcessGame.h"
#include "Keys.h"
#include "core/Parts.h"
#include "field/MapCharacter.h"

namespace e2e {

// Holds `key` until the leader stands `cells` cells on in its direction.
// Call through ASSERT_NO_FATAL_FAILURE: a walk that stalls fails the test.
inline void WalkCells(InProcessGame& game, int key, int cells)
{
    const int dx = key == kKeyRight ? cells : key == kKeyLeft ? -cells : 0;
    const int dy = key == kKeyDown ? cells : key == kKeyUp ? -cells : 0;
    const int x = TheMapCharacter->cellX + dx;
    const int y = TheMapCharacter->cellY + dy;
    // The cell counts on as a step ends; let go there, the last step still runs.
    const int lastX = x - (x > TheMapCharacter->cellX) + (x < TheMapCharacter->cellX);
    const int lastY = y - (y > TheMapCharacter->cellY) + (y < TheMapCharacter->cellY);
    game.Hold(key);
    if (lastX != TheMapCharacter->cellX || lastY != TheMapCharacter->cellY) {
        ASSERT_GT(
            game.FramesUntil(
                [lastX, lastY] { return TheMapCharacter->cellX == lastX && TheMapCharacter->cellY == lastY; }, 400),
            0)
            << "walking to " << x << ", " << y;
    } else {
        game.Frames(1);
    }
    game.LetGo(key);
    ASSERT_GT(game.FramesUntil([] { return TheMapCharacter->IsPlayerStanding(); }), 0);
    ASSERT_EQ(TheMapCharacter->cellX, x);
    ASSERT_EQ(TheMapCharacter->cellY, y);
}

} // namespace e2e

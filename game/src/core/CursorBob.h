// The bob of a cursor or page marker that waits for a key: a counter that
// rises by one a frame over a 45-frame cycle and an offset that steps to 1,
// 2 and 3 pixels at counts 7, 17 and 30 and back to 0 at 45 (0 px for 7
// frames, 1 for 10, 2 for 13, 3 for 15). The field menu's cursor, the event
// choice's cursor and the message's page marker all bob by it.
#pragma once

#include <cstdint>

constexpr std::int32_t CURSOR_BOB_CYCLE = 45;

// One frame of the bob. The offset changes only at those counts, so a
// counter restarted on its own (the choice's, when a row is first chosen)
// keeps the offset it had until the next step.
inline void StepCursorBob(std::int32_t& counter, float& offset)
{
    ++counter;
    if (counter == 7)
        offset = 1.0f;
    else if (counter == 17)
        offset = 2.0f;
    else if (counter == 30)
        offset = 3.0f;
    else if (counter >= CURSOR_BOB_CYCLE) {
        offset = 0.0f;
        counter = 0;
    }
}

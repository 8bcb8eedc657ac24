// The mouse cursor over the game's window: in a window it shows when the
// mouse moves or a mouse button is pressed or released over it, and a timer
// that ticks every 500 ms hides it once the mouse has rested 2 s; in full
// screen it stays hidden.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/WindowEvent.h"

inline constexpr std::uint32_t kCursorTickMs = 500;
inline constexpr std::uint32_t kCursorRestMs = 2000;

// What the cursor's messages and its timer remember between them.
struct MouseCursorState {
    // The window's first mouse message only notes where the cursor stands.
    bool firstMessageSeen = false;
    bool timerActive = false;
    std::uint32_t hideTime = 0;
    std::uint32_t nextTick = 0;
    int lastX = -1;
    int lastY = -1;
};
extern MouseCursorState MouseCursor;

// A mouse message over the window (a movement or a button), at CurrentTime.
void OnMouseMessage(const plat::WindowEvent& event);

// The timer's tick when one is due at CurrentTime; the loop calls it each pass.
void PollCursorTimer();

// How long from CurrentTime until the timer's next tick; none while it is off.
std::optional<std::uint32_t> MsUntilCursorTick();

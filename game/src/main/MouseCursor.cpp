#include "main/MouseCursor.h"

#include "record/Config.h"
#include "main/Initialize.h"
#include "core/ZephGlobals.h"
#include "platform/Window.h"

MouseCursorState MouseCursor;

namespace {

bool SamePlace(const plat::WindowEvent& event)
{
    return event.x == MouseCursor.lastX && event.y == MouseCursor.lastY;
}

void NotePlace(const plat::WindowEvent& event)
{
    MouseCursor.lastX = event.x;
    MouseCursor.lastY = event.y;
}

} // namespace

// A movement to where the cursor already stood is passed over; any other
// message, a button pressed or released included, shows the cursor and holds
// it a while from now. Only a movement changes the last position.
void OnMouseMessage(const plat::WindowEvent& event)
{
    if (!MouseCursor.firstMessageSeen) {
        MouseCursor.firstMessageSeen = true;
        NotePlace(event);
        return;
    }
    if (event.kind == plat::WindowEventKind::MouseMoved) {
        if (SamePlace(event))
            return;
        NotePlace(event);
    }
    if (GameConfig.Window == 0)
        return;
    if (!MouseCursor.timerActive) {
        MouseCursor.timerActive = true;
        MouseCursor.nextTick = CurrentTime + kCursorTickMs;
    }
    MouseCursor.hideTime = CurrentTime + kCursorRestMs;
    if (!CursorVisible) {
        CursorVisible = 1;
        plat::ShowCursor(true);
    }
}

void PollCursorTimer()
{
    if (!MouseCursor.timerActive || static_cast<std::int32_t>(CurrentTime - MouseCursor.nextTick) < 0)
        return;
    MouseCursor.nextTick = CurrentTime + kCursorTickMs;
    // While windowed, wait for the cursor to rest long enough.
    if (GameConfig.Window != 0 && static_cast<std::int32_t>(MouseCursor.hideTime - CurrentTime) > 0)
        return;
    MouseCursor.timerActive = false;
    if (CursorVisible) {
        CursorVisible = 0;
        plat::ShowCursor(false);
    }
}

std::optional<std::uint32_t> MsUntilCursorTick()
{
    if (!MouseCursor.timerActive)
        return std::nullopt;
    const auto left = static_cast<std::int32_t>(MouseCursor.nextTick - CurrentTime);
    return left > 0 ? static_cast<std::uint32_t>(left) : 0u;
}

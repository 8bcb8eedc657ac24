#include "platform/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "SdlSignalHold.h"
#include "platform/DisplayReach.h"
#include "platform/Headless.h"

namespace plat {
namespace {

std::optional<ScreenRect> AskDisplay(int (*query)(int, SDL_Rect*), int display)
{
    SDL_Rect bounds;
    if (query(display, &bounds) != 0)
        return std::nullopt;
    return ScreenRect{bounds.x, bounds.y, bounds.w, bounds.h};
}

WindowBorders headlessBorders{0, 0, 0, 0};

// SDL's video drivers that show no window: they draw into memory.
constexpr const char* kWindowlessDrivers[] = {"offscreen", "dummy", "evdev"};

bool ShowsWindows(const char* driver)
{
    for (const char* windowless : kWindowlessDrivers)
        if (driver != nullptr && std::strcmp(driver, windowless) == 0)
            return false;
    return true;
}

bool DriverChosenByName()
{
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    return chosen != nullptr && chosen[0] != '\0';
}

// SDL's events first, on their own, so that the signals they take keep their
// effect through the video start until a window exists.
bool StartSdl(Uint32 subsystems)
{
    if (SDL_WasInit(SDL_INIT_EVENTS) != 0)
        return SDL_InitSubSystem(subsystems) == 0;
    if (!StartEventsKeepingSignals([] { return SDL_InitSubSystem(SDL_INIT_EVENTS) == 0; }))
        return false;
    const bool started = SDL_InitSubSystem(subsystems) == 0;
    // `subsystems` hold the events from here on.
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    return started;
}

// Starts SDL's video (with `subsystems`). Unless the headless mode or a driver
// chosen by name applies, a display must answer first: SDL's own connect would
// wait for ever on one that accepts and never answers, and where none answers
// SDL falls back to a driver that draws into memory and the game would run
// unseen. The start fails then, naming the display that was looked for.
bool StartVideo(Uint32 subsystems)
{
    PrepareSdlForHeadless();
    const bool windowless = IsHeadless() || DriverChosenByName();
    if (!windowless) {
        const std::string why = WhyNoDisplay();
        if (!why.empty()) {
            SDL_SetError("%s", why.c_str());
            return false;
        }
    }
    if (!StartSdl(subsystems))
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (windowless || ShowsWindows(driver))
        return true;
    const std::string why = std::string("no display: the window system offers only its ") + driver + " driver";
    SDL_QuitSubSystem(subsystems);
    SDL_SetError("%s", why.c_str());
    return false;
}

} // namespace

bool StartWindowSystem()
{
    return StartVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* WindowSystemError()
{
    return SDL_GetError();
}

void StopTextInput()
{
    SDL_StopTextInput();
}

WindowHandle OpenWindow(const std::string& title, int width, int height, const WindowPlacement& placement)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !StartVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS))
        return nullptr;
    Uint32 flags = placement.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (placement.fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    WindowHandle window = SDL_CreateWindow(title.c_str(), placement.x, placement.y, width, height, flags);
    if (window != nullptr)
        GiveSdlItsSignals();
    return window;
}

void CloseWindow(WindowHandle window)
{
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

void ShowWindow(WindowHandle window)
{
    SDL_ShowWindow(window);
}

ScreenPoint WindowPosition(WindowHandle window)
{
    ScreenPoint at{0, 0};
    SDL_GetWindowPosition(window, &at.x, &at.y);
    return at;
}

void SetWindowPosition(WindowHandle window, int x, int y)
{
    SDL_SetWindowPosition(window, x, y);
}

WindowBorders BordersOf(WindowHandle window)
{
    if (IsHeadless())
        return headlessBorders;
    WindowBorders borders{0, 0, 0, 0};
    SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right);
    return borders;
}

void SetHeadlessWindowBorders(const WindowBorders& borders)
{
    headlessBorders = borders;
}

bool SetFullScreen(WindowHandle window, bool fullScreen)
{
    return SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

WindowState StateOf(WindowHandle window)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    return {(flags & SDL_WINDOW_MINIMIZED) != 0, (flags & SDL_WINDOW_MAXIMIZED) != 0,
            (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0};
}

int DisplayCount()
{
    return SDL_GetNumVideoDisplays();
}

std::optional<ScreenRect> DisplayBounds(int display)
{
    return AskDisplay(SDL_GetDisplayBounds, display);
}

std::optional<ScreenRect> UsableDisplayBounds(int display)
{
    return AskDisplay(SDL_GetDisplayUsableBounds, display);
}

int DisplayOf(WindowHandle window)
{
    return window != nullptr ? SDL_GetWindowDisplayIndex(window) : -1;
}

void ShowCursor(bool shown)
{
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace plat

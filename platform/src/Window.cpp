#include "platform/Window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "SdlFullScreen.h"
#include "SdlSignalHold.h"
#include "platform/DisplayReach.h"
#include "platform/Headless.h"
#include "platform/StartTimeLimit.h"
#include "platform/TestSwitchValue.h"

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

WindowSystemSilenceReport silenceReport = nullptr;

// Why the window system last failed, as a line shows it. SDL's own words
// echo what it was told (a video driver it does not know, by its name), so
// they are escaped like every other echoed value.
std::string lastFailure;

bool FailedBecause(std::string why)
{
    lastFailure = std::move(why);
    return false;
}

bool FailedAsSdlSays()
{
    return FailedBecause(EscapedText(SDL_GetError()));
}

// The line for a window system whose start ran out of time: the session
// bus when SDL waits on it, else the display SDL waits on, and the driver
// when one was chosen by name.
std::string WhyNothingAnswers()
{
    if (std::string bus = WhySessionBusSilent(); !bus.empty())
        return bus;
    const std::string why = WhyNoDisplayAnswers();
    if (!DriverChosenByName())
        return why;
    const std::string lead = "no display: ";
    return lead + "SDL_VIDEODRIVER=" + EscapedText(std::getenv("SDL_VIDEODRIVER")) + ": " + why.substr(lead.size());
}

// Runs `step` of the window system's own start under the time limit: SDL
// connects to the displays it looks for, in its own order and with their
// authorization, and a display that never answers would hold it for ever.
// The headless mode asks no display.
template <typename Step> auto UnderTimeLimit(Step step)
{
    if (IsHeadless())
        return step();
    // The line is made when the time runs out, from the connections SDL holds.
    StartTimeLimit limit(ReadStartLimitSwitch().limit, [] {
        const std::string why = WhyNothingAnswers();
        if (silenceReport != nullptr)
            silenceReport(why.c_str());
        else
            std::fprintf(stderr, "%s\n", why.c_str());
    });
    auto result = step();
    limit.Disarm();
    return result;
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

// Starts SDL's video (with `subsystems`) under the time limit. Where SDL finds
// no display it fails, or falls back to a driver that draws into memory and
// the game would run unseen; unless the headless mode or a driver chosen by
// name wants that, the start fails then, naming the display looked for.
bool StartVideo(Uint32 subsystems)
{
    PrepareSdlForHeadless();
    const bool windowless = IsHeadless() || DriverChosenByName();
    const bool started = UnderTimeLimit([subsystems] { return StartSdl(subsystems); });
    if (windowless || (started && ShowsWindows(SDL_GetCurrentVideoDriver())))
        return started || FailedAsSdlSays();
    if (started)
        SDL_QuitSubSystem(subsystems);
    return FailedBecause(WhyNoDisplay());
}

} // namespace

void ReportWindowSystemSilenceThrough(WindowSystemSilenceReport report)
{
    silenceReport = report;
}

bool StartWindowSystem()
{
    return StartVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

const char* WindowSystemError()
{
    return lastFailure.c_str();
}

void StopTextInput()
{
    SDL_StopTextInput();
}

WindowHandle OpenWindow(const std::string& title, int width, int height, const WindowPlacement& placement)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !StartVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS))
        return nullptr;
    const Uint32 flags = placement.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    WindowHandle window =
        UnderTimeLimit([&] { return SDL_CreateWindow(title.c_str(), placement.x, placement.y, width, height, flags); });
    if (window == nullptr)
        FailedAsSdlSays();
    // Until the window shows, an ending signal still ends the program: a
    // display that never shows it holds SDL in a wait no event loop reads.
    if (window != nullptr && !placement.hidden)
        GiveSdlItsSignals();
    return window;
}

void CloseWindow(WindowHandle window)
{
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

// SDL waits for the display to show the window: that wait is part of the
// window system's start, under the same limit.
void ShowWindow(WindowHandle window)
{
    UnderTimeLimit([window] {
        SDL_ShowWindow(window);
        TakeTheDisplayWhenFullScreen(window);
        return true;
    });
    GiveSdlItsSignals();
}

ScreenPoint WindowPosition(WindowHandle window)
{
    ScreenPoint at{0, 0};
    SDL_GetWindowPosition(window, &at.x, &at.y);
    return at;
}

namespace {

// A window not shown yet is still being started: what is asked of the
// display for it waits under the same limit as its creation and showing.
template <typename Step> auto WhileStarting(WindowHandle window, Step step)
{
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN) != 0 ? UnderTimeLimit(step) : step();
}

} // namespace

void SetWindowPosition(WindowHandle window, int x, int y)
{
    // SDL waits for the display to report the window moved.
    WhileStarting(window, [&] {
        SDL_SetWindowPosition(window, x, y);
        return true;
    });
}

WindowBorders BordersOf(WindowHandle window)
{
    if (IsHeadless())
        return headlessBorders;
    WindowBorders borders{0, 0, 0, 0};
    WhileStarting(window, [&] {
        return SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right);
    });
    return borders;
}

void SetHeadlessWindowBorders(const WindowBorders& borders)
{
    headlessBorders = borders;
}

bool SetFullScreen(WindowHandle window, bool fullScreen)
{
    const bool switched = WhileStarting(window, [&] { return SwitchDesktopFullScreen(window, fullScreen) == 0; });
    return switched || FailedAsSdlSays();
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

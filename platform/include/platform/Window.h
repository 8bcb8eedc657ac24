// The game window: a plain SDL2 window of the picture's size, windowed or
// desktop full screen, and the displays it may stand on. Under the headless
// switch SDL's dummy video driver serves it, so the same code runs without a
// display. The game reaches the window system only through these calls and
// the events of platform/WindowEvent.h.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace plat {

using WindowHandle = SDL_Window*;

// Where a window opens. It opens as a window; a full-screen one is switched
// with SetFullScreen, before it is shown or after.
struct WindowPlacement {
    int x; // SDL_WINDOWPOS_CENTERED when centred
    int y;
    bool hidden = false; // created hidden, to be placed before ShowWindow
};

// A rectangle of the screen: top-left corner and size.
struct ScreenRect {
    int x;
    int y;
    int w;
    int h;
};

// How far the window's frame reaches out of its client area on each side.
struct WindowBorders {
    int top;
    int left;
    int bottom;
    int right;
};

struct ScreenPoint {
    int x;
    int y;
};

// The window system's start (its video start, each window's creation, and
// what a window asks of the display until it is shown: its placement, its
// frame, the showing itself) runs under a time limit
// (platform/StartTimeLimit.h): a display that never answers holds it no
// longer. When the limit runs out, `report` is given the line naming the
// displays the game was started with (or the session bus SDL waits on, when
// that is what does not answer), on another thread
// while the game's own is held in the window system, and the process then
// ends with status 1. Without a report the line goes to standard error.
using WindowSystemSilenceReport = void (*)(const char* why);
void ReportWindowSystemSilenceThrough(WindowSystemSilenceReport report);

// Starts the window system (video and events) for the game; false when it
// cannot, with WindowSystemError telling why. A window nobody sees is none:
// unless the headless mode or SDL_VIDEODRIVER chose a driver, a start that
// finds no display, or only one that draws into memory, fails naming the
// display looked for. SIGINT and SIGTERM keep ending the program until the
// first window exists; from then on the window system turns them into a quit.
bool StartWindowSystem();
// What the window system last reported failing.
const char* WindowSystemError();
// Keys reach the game as keys: no text input or input method editor.
void StopTextInput();

// Starts SDL's video and event subsystems when needed (as StartWindowSystem
// does) and opens the window; null when either fails (WindowSystemError
// tells why).
WindowHandle OpenWindow(const std::string& title, int width, int height, const WindowPlacement& placement);
void CloseWindow(WindowHandle window);
void ShowWindow(WindowHandle window);

// Where the client area's top-left corner stands, and moving it there.
ScreenPoint WindowPosition(WindowHandle window);
void SetWindowPosition(WindowHandle window, int x, int y);
WindowBorders BordersOf(WindowHandle window);
// SDL's dummy video driver draws no frame round a window. Under the headless
// switch every window reports this frame instead (none until set), so that
// placing a framed window can be run without a display.
void SetHeadlessWindowBorders(const WindowBorders& borders);
// Desktop full screen or back to a window; false when the switch failed
// (WindowSystemError tells why). A hidden window takes the screen as it is
// shown, and the switch, like the rest of the window's start, runs under the
// time limit then.
bool SetFullScreen(WindowHandle window, bool fullScreen);

struct WindowState {
    bool minimized;
    bool maximized;
    bool fullScreen;
};
WindowState StateOf(WindowHandle window);

int DisplayCount();
// A display's whole area, and the part of it windows may use (without panels
// and task bars); nullopt when the display cannot tell.
std::optional<ScreenRect> DisplayBounds(int display);
std::optional<ScreenRect> UsableDisplayBounds(int display);
// The display the window stands on, or -1.
int DisplayOf(WindowHandle window);

void ShowCursor(bool shown);

} // namespace plat

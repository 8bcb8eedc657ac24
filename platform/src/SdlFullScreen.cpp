#include "SdlFullScreen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>

namespace plat {
namespace {

// Whether a window manager runs on the window's screen and makes windows
// full screen when asked (as it lists among what it supports).
bool ManagerMakesFullScreen(Display* display, int screen)
{
    if (XGetSelectionOwner(display, XInternAtom(display, ("WM_S" + std::to_string(screen)).c_str(), False)) == None)
        return false;
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    bool listed = false;
    if (XGetWindowProperty(display, RootWindow(display, screen), XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096,
                           False, XA_ATOM, &type, &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !listed; ++i)
            listed = atoms[i] == fullScreen;
    }
    if (data != nullptr)
        XFree(data);
    return listed;
}

// With no manager to do it, the X window takes the size (and, full screen,
// the place) SDL now reports for it.
void GiveTheWindowWhatSdlReports(SDL_Window* window, bool fullScreen)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0 ||
        ManagerMakesFullScreen(display, XScreenNumberOfScreen(attributes.screen)))
        return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_Rect bounds;
    if (fullScreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &bounds) == 0)
        XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                          static_cast<unsigned>(bounds.h));
    else
        XResizeWindow(display, info.info.x11.window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(display, False);
}

} // namespace

int SwitchDesktopFullScreen(SDL_Window* window, bool fullScreen)
{
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool switches = ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) != fullScreen;
    const int result = SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // SDL makes a hidden window full screen only as it shows it.
    if (result == 0 && switches && (flags & SDL_WINDOW_HIDDEN) == 0)
        GiveTheWindowWhatSdlReports(window, fullScreen);
    return result;
}

void TakeTheDisplayWhenFullScreen(SDL_Window* window)
{
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        GiveTheWindowWhatSdlReports(window, true);
}

} // namespace plat

// The window's switch between desktop full screen and a window. SDL asks the
// window manager to make the window full screen; where none does (a bare X
// server, or a manager that knows no full screen), the window would keep its
// size while SDL reports the desktop's, and the picture sized for the
// desktop would show only in part. There the window is given the display's
// rectangle itself, so it is the size SDL reports.
#pragma once

struct SDL_Window;

namespace plat {

// SDL_SetWindowFullscreen's result.
int SwitchDesktopFullScreen(SDL_Window* window, bool fullScreen);

} // namespace plat

// The window's switch between desktop full screen and a window. SDL asks the
// window manager to make the window full screen; where none does (a bare X
// server, or a manager that knows no full screen), the window would keep its
// size while SDL reports the desktop's, and the picture sized for the
// desktop would show only in part. There the window is given the display's
// rectangle itself, so it is the size SDL reports.
#pragma once

struct SDL_Window;

namespace plat {

// SDL_SetWindowFullscreen's result. A hidden window switched to full screen
// takes the screen when it is shown (TakeTheDisplayWhenFullScreen).
int SwitchDesktopFullScreen(SDL_Window* window, bool fullScreen);
// When the window is full screen, gives it the display's rectangle where no
// manager does, as a switch does. SDL makes an X window full screen and
// leaves it at its windowed place and size when it shows it, and when it
// makes it again for a renderer (an OpenGL renderer needs a window made for
// it): called after each, a start in full screen shows the same picture as
// a switch to it.
void TakeTheDisplayWhenFullScreen(SDL_Window* window);

} // namespace plat

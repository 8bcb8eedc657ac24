// The connection to the display breaking under a running program: the X
// server gone (a logout, a crash, a remote session lost). Xlib meets the
// break inside whatever call was talking to the server and hands it to its
// I/O error handler, which must not return; its own ends the process with
// exit(), which would run the exit-time destructors in the middle of that
// call, with the program's objects in use and the window system gone.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace plat {

// Does what must outlive the display (what is kept on disk, the reason in
// words) and gives the status the process ends with. It runs on the thread
// that met the break, inside the call that met it, and must not call the
// window system.
using DisplayLostProc = int (*)(const std::string& reason);

// From now on a broken display connection calls `lost` once, then ends the
// process at once with the status it gave.
void EndOnLostDisplay(DisplayLostProc lost);

// Waits for the window's X server to answer: a connection that has broken
// meets the ending above here, before a call that cannot survive a dead
// connection (making a renderer talks to the server through the GL library,
// which may crash on a missing answer). Nothing for a window not on X.
void ConfirmDisplayAnswers(SDL_Window* window);

// Runs `call`, which talks to the window's X server through a library that
// does not go through Xlib's error handling (making a renderer: the GL
// library asks the server directly and crashes on an answer that never came
// when the server goes in the middle). A crash inside it while the
// connection is broken takes the ending above; any other crash, and a
// SIGSEGV or SIGBUS that a process sends (kill -SEGV), is left to the handler
// that was there before, or kills as the default does. That handler is back
// once the call ends, by a throw too. Only the calling thread's call is
// meant; it is no guard for other threads' faults meanwhile.
void SurviveLostDisplayDuring(SDL_Window* window, const std::function<void()>& call);

} // namespace plat

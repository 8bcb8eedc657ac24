#include "platform/DisplayLoss.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace plat {
namespace {

std::atomic<DisplayLostProc> lostProc{nullptr};
std::atomic_flag ending = ATOMIC_FLAG_INIT;

// Xlib's rule is that this handler never returns. The process ends here with
// _exit, not exit(): no exit-time destructor runs, since the objects they
// would release are caught in mid-call (this very frame may be half drawn)
// and their release would talk to a server that is gone, failing again
// inside this handler. What must survive is done first by `lost`; the
// kernel frees the rest, memory, files, the sound device and the locks held
// on open files. A jump back out of Xlib instead would leave its display
// structure locked and half updated, so no later call could be trusted.
int OnBrokenConnection(Display* display)
{
    // SDL's connection and the clipboard's own break together; whichever
    // thread meets it first ends the process, another waits for the end.
    if (ending.test_and_set())
        for (;;)
            pause();
    const char* name = DisplayString(display);
    const std::string reason =
        std::string("the connection to the X display ") + (name != nullptr ? name : "") + " is broken";
    const DisplayLostProc lost = lostProc.load();
    _exit(lost != nullptr ? lost(reason) : 1);
}

// The display a guarded call talks to, and the fault handlers it displaced.
std::atomic<Display*> guardedDisplay{nullptr};
struct sigaction displacedSegv, displacedBus;

// The server has closed its end: the socket reads as hung up, whatever it
// still holds.
bool ConnectionBroken(Display* display)
{
    pollfd watch{ConnectionNumber(display), POLLRDHUP, 0};
    return poll(&watch, 1, 0) == 1 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

// A fault inside a guarded call: on a broken connection it is the break
// itself, met by a library that took a missing answer for a real one, and
// ends the process as Xlib's handler does. Any other fault goes back to the
// handler that was there before, which meets it when the instruction runs
// again. A signal that a process sent (kill, raise, sigqueue: a code of zero
// or below) is no fault of the call, whatever the display's state: it goes
// to that handler too, raised again now and met as this handler returns, as
// if the guard had never been there.
void OnFaultInGuardedCall(int number, siginfo_t* info, void*)
{
    const bool sent = info->si_code <= 0;
    Display* display = guardedDisplay.load();
    if (!sent && display != nullptr && ConnectionBroken(display))
        OnBrokenConnection(display);
    sigaction(number, number == SIGSEGV ? &displacedSegv : &displacedBus, nullptr);
    if (sent)
        raise(number);
}

// The guard's fault handlers in place for its life; the displaced ones are
// back when it ends, however the call it guards ends.
class FaultGuard {
public:
    explicit FaultGuard(Display* display)
    {
        guardedDisplay.store(display);
        struct sigaction guard {};
        guard.sa_sigaction = OnFaultInGuardedCall;
        guard.sa_flags = SA_SIGINFO;
        sigemptyset(&guard.sa_mask);
        sigaction(SIGSEGV, &guard, &displacedSegv);
        sigaction(SIGBUS, &guard, &displacedBus);
    }
    ~FaultGuard()
    {
        sigaction(SIGSEGV, &displacedSegv, nullptr);
        sigaction(SIGBUS, &displacedBus, nullptr);
        guardedDisplay.store(nullptr);
    }
    FaultGuard(const FaultGuard&) = delete;
    FaultGuard& operator=(const FaultGuard&) = delete;
};

} // namespace

void EndOnLostDisplay(DisplayLostProc lost)
{
    lostProc.store(lost);
    XSetIOErrorHandler(OnBrokenConnection);
}

void ConfirmDisplayAnswers(SDL_Window* window)
{
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11)
        return;
    // A round trip: on a broken connection Xlib calls the handler above,
    // which does not return.
    XSync(system.info.x11.display, False);
}

void SurviveLostDisplayDuring(SDL_Window* window, const std::function<void()>& call)
{
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) {
        call();
        return;
    }
    const FaultGuard guard(system.info.x11.display);
    call();
}

} // namespace plat

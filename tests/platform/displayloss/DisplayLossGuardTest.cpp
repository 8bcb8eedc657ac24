// The guard around a call that talks to the X server behind Xlib's back
// (making a renderer): a fault inside it while the connection is broken is
// the lost display and ends the process through its way out; any other fault,
// and any fault signal another process sends, goes where it would have gone
// without the guard; and the handlers it displaced are back once the call
// ends, however it ends. Signal handlers and deaths are the whole process's:
// each case runs in a child process with a window on a private X display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

#include "XvfbDisplay.h"
#include "platform/DisplayLoss.h"

namespace {

// How a child reports what it met, by its exit status.
constexpr int kPlayedOn = 0;
constexpr int kEarlierHandlerMetAFault = 41;
constexpr int kEarlierHandlerMetASentSignal = 42;
constexpr int kLostDisplayWayOut = 43;
constexpr int kLostDisplayWithAnotherReason = 44;
constexpr int kNoWindow = 45;
// A child still running after this long is stuck; its alarm ends it.
constexpr unsigned kStuckAfterSeconds = 60;

// How a child ended, in words, so that a wrong ending reads plainly.
std::string Ending(int status)
{
    if (WIFEXITED(status))
        return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    return "ended with wait status " + std::to_string(status);
}

std::string ExitedWith(int code)
{
    return Ending(W_EXITCODE(code, 0));
}

std::string KilledBy(int signal)
{
    return Ending(W_EXITCODE(0, signal));
}

// The fault handler the process had before the guarded call: it ends the
// child saying whether it met a fault or a signal someone sent.
void EarlierHandler(int, siginfo_t* info, void*)
{
    _exit(info->si_code > 0 ? kEarlierHandlerMetAFault : kEarlierHandlerMetASentSignal);
}

enum class Earlier { Default, Handler };

// The earlier handler on `signal` alone; the other fault signal keeps the
// default, so that each reaches its own.
void PutEarlierHandler(int signal)
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_sigaction = EarlierHandler;
    action.sa_flags = SA_SIGINFO;
    sigaction(signal, &action, nullptr);
}

void PutDefaultHandlers()
{
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = SIG_DFL;
    sigaction(SIGSEGV, &action, nullptr);
    sigaction(SIGBUS, &action, nullptr);
}

bool HandlerIs(int signal, void (*handler)(int, siginfo_t*, void*))
{
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) != 0 && now.sa_sigaction == handler;
}

// A real SIGSEGV: a write where no page is mapped.
void WriteWhereNoPageIsMapped()
{
    const auto bytes = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* page = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED && munmap(page, bytes) == 0)
        *static_cast<volatile char*>(page) = 1;
}

// A real SIGSEGV of another kind: a write to a page that allows no access.
void WriteToAPageThatAllowsNoAccess()
{
    void* page =
        mmap(nullptr, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        *static_cast<volatile char*>(page) = 1;
}

// A real SIGBUS: a read of a mapped page that lies past its file's end.
void ReadPastTheEndOfAMappedFile()
{
    std::FILE* empty = std::tmpfile();
    if (empty == nullptr)
        return;
    void* page =
        mmap(nullptr, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), PROT_READ, MAP_SHARED, fileno(empty), 0);
    if (page != MAP_FAILED)
        static_cast<void>(*static_cast<volatile char*>(page));
}

struct Fault {
    const char* name;
    int signal;
    void (*cause)();
};
const Fault kFaults[] = {{"a write where no page is mapped", SIGSEGV, WriteWhereNoPageIsMapped},
                         {"a write to a page that allows no access", SIGSEGV, WriteToAPageThatAllowsNoAccess},
                         {"a read past the end of a mapped file", SIGBUS, ReadPastTheEndOfAMappedFile}};

// The way out the guard takes for a lost display: the reason it gives names
// the broken connection to the child's display.
std::string displayOfTheChild;

int OnLostDisplay(const std::string& reason)
{
    return reason == "the connection to the X display " + displayOfTheChild + " is broken"
               ? kLostDisplayWayOut
               : kLostDisplayWithAnotherReason;
}

// The server sends the window an event that the child leaves unread: its
// connection reads as readable, as it often does in the middle of a frame,
// and is whole. The event is sent on a connection of its own, since the
// window's own library may read its connection while it writes.
void LeaveAnEventUnread(SDL_Window* window)
{
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    Display* sender = XOpenDisplay(nullptr);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11 || sender == nullptr)
        return;
    // Sent to no event mask, a message goes to the window's maker.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = system.info.x11.window;
    event.xclient.format = 32;
    XSendEvent(sender, system.info.x11.window, False, 0, &event);
    XCloseDisplay(sender);
    pollfd arrived{ConnectionNumber(system.info.x11.display), POLLIN, 0};
    poll(&arrived, 1, -1);
}

// Runs `body` in a child process that has a window on `display` and the
// default fault handlers, and tells how the child ended. `meanwhile` runs
// here once the child's window is made, before `body` starts.
std::string InChildWithAWindow(xvfbtest::XvfbDisplay& display, const std::function<int(SDL_Window*)>& body,
                               const std::function<void()>& meanwhile = {})
{
    int windowMade[2], goOn[2];
    if (pipe(windowMade) != 0 || pipe(goOn) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        alarm(kStuckAfterSeconds);
        const rlimit noCoreFile{0, 0};
        setrlimit(RLIMIT_CORE, &noCoreFile);
        displayOfTheChild = display.Name();
        setenv("DISPLAY", display.Name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        SDL_Window* window =
            SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_CreateWindow("guard", 0, 0, 64, 64, SDL_WINDOW_HIDDEN) : nullptr;
        if (window == nullptr)
            _exit(kNoWindow);
        plat::EndOnLostDisplay(OnLostDisplay);
        PutDefaultHandlers();
        char byte = 0;
        if (write(windowMade[1], &byte, 1) != 1 || read(goOn[0], &byte, 1) != 1)
            _exit(kNoWindow);
        _exit(body(window));
    }
    close(windowMade[1]);
    close(goOn[0]);
    char byte = 0;
    if (read(windowMade[0], &byte, 1) == 1 && meanwhile)
        meanwhile();
    const bool toldToGoOn = write(goOn[1], &byte, 1) == 1;
    close(windowMade[0]);
    close(goOn[1]);
    int status = 0;
    waitpid(child, &status, 0);
    return toldToGoOn ? Ending(status) : "the child was not told to go on: " + Ending(status);
}

class DisplayLossGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!display.Ready())
            GTEST_SKIP() << "Xvfb is not available";
    }

    xvfbtest::XvfbDisplay display{"640x480x24"};
};

TEST_F(DisplayLossGuardTest, TheEarlierHandlersAreBackHoweverTheCallEnds)
{
    // What the child found after the call, a bit each.
    constexpr int kSegvHandlerNotBack = 1, kBusHandlerNotBack = 2, kThrowLost = 4;
    for (const bool throws : {false, true}) {
        SCOPED_TRACE(throws ? "the call throws" : "the call returns");
        const auto ending = InChildWithAWindow(display, [throws](SDL_Window* window) {
            PutEarlierHandler(SIGSEGV);
            PutEarlierHandler(SIGBUS);
            bool caught = false;
            try {
                plat::SurviveLostDisplayDuring(window, [throws] {
                    if (throws)
                        throw std::runtime_error("no renderer");
                });
            } catch (const std::runtime_error&) {
                caught = true;
            }
            return (HandlerIs(SIGSEGV, EarlierHandler) ? 0 : kSegvHandlerNotBack) |
                   (HandlerIs(SIGBUS, EarlierHandler) ? 0 : kBusHandlerNotBack) | (caught == throws ? 0 : kThrowLost);
        });
        EXPECT_EQ(ending, ExitedWith(kPlayedOn))
            << "a status of 1 or 3: SIGSEGV's handler is not back; 2 or 3: SIGBUS's; 4: the throw did not come through";
    }
}

// A fault inside the call while the display still answers is no lost display,
// even with something from the server waiting to be read: it reaches the
// handler that was there before, or kills as the default does.
TEST_F(DisplayLossGuardTest, AFaultWithTheDisplayUpGoesWhereItWouldWithoutTheGuard)
{
    for (const Fault& fault : kFaults) {
        for (const Earlier earlier : {Earlier::Default, Earlier::Handler}) {
            for (const bool unread : {false, true}) {
                SCOPED_TRACE(std::string(fault.name) + (earlier == Earlier::Default ? ", no handler" : ", a handler") +
                             (unread ? ", an event unread" : ""));
                const auto ending = InChildWithAWindow(display, [&fault, earlier, unread](SDL_Window* window) {
                    if (earlier == Earlier::Handler)
                        PutEarlierHandler(fault.signal);
                    if (unread)
                        LeaveAnEventUnread(window);
                    plat::SurviveLostDisplayDuring(window, fault.cause);
                    return kPlayedOn;
                });
                EXPECT_EQ(ending,
                          earlier == Earlier::Default ? KilledBy(fault.signal) : ExitedWith(kEarlierHandlerMetAFault));
            }
        }
    }
}

// The server gone under the call: the fault is the library meeting the broken
// connection, and the process ends through the lost display's way out.
TEST_F(DisplayLossGuardTest, AFaultWithTheDisplayGoneTakesTheLostDisplaysWayOut)
{
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        xvfbtest::XvfbDisplay goes("640x480x24");
        ASSERT_TRUE(goes.Ready());
        const auto ending = InChildWithAWindow(
            goes,
            [&fault](SDL_Window* window) {
                plat::SurviveLostDisplayDuring(window, fault.cause);
                return kPlayedOn;
            },
            [&goes] { goes.Kill(SIGKILL); });
        EXPECT_EQ(ending, ExitedWith(kLostDisplayWayOut));
    }
}

// How another process sends a fault signal: the guard sees no fault in it.
struct Sender {
    const char* name;
    void (*send)(int signal);
};
const Sender kSenders[] = {
    {"kill", [](int signal) { kill(getpid(), signal); }},
    {"raise", [](int signal) { raise(signal); }},
    {"sigqueue", [](int signal) { sigqueue(getpid(), signal, sigval{}); }},
};

// A SIGSEGV or SIGBUS sent during the call (kill -SEGV) is no fault the guard
// caused: it is never swallowed, but reaches the handler that was there
// before, or kills as the default does.
TEST_F(DisplayLossGuardTest, ASentFaultSignalIsNeverSwallowed)
{
    for (const Sender& sender : kSenders) {
        for (const int signal : {SIGSEGV, SIGBUS}) {
            for (const Earlier earlier : {Earlier::Default, Earlier::Handler}) {
                SCOPED_TRACE(std::string(sender.name) + " " + strsignal(signal) +
                             (earlier == Earlier::Default ? ", no handler" : ", a handler"));
                const auto ending = InChildWithAWindow(display, [&sender, signal, earlier](SDL_Window* window) {
                    if (earlier == Earlier::Handler)
                        PutEarlierHandler(signal);
                    plat::SurviveLostDisplayDuring(window, [&sender, signal] { sender.send(signal); });
                    return kPlayedOn;
                });
                EXPECT_EQ(ending,
                          earlier == Earlier::Default ? KilledBy(signal) : ExitedWith(kEarlierHandlerMetASentSignal));
            }
        }
    }
}

// Nor is a sent signal taken for the lost display when the server has gone.
TEST_F(DisplayLossGuardTest, ASentFaultSignalWithTheDisplayGoneIsNoLostDisplay)
{
    xvfbtest::XvfbDisplay goes("640x480x24");
    ASSERT_TRUE(goes.Ready());
    const auto ending = InChildWithAWindow(
        goes,
        [](SDL_Window* window) {
            plat::SurviveLostDisplayDuring(window, [] { kill(getpid(), SIGSEGV); });
            return kPlayedOn;
        },
        [&goes] { goes.Kill(SIGKILL); });
    EXPECT_EQ(ending, KilledBy(SIGSEGV));
}

} // namespace

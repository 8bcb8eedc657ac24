#include "EndingSignals.h"

#include <QApplication>
#include <QDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/ProcessSignals.h"

namespace config {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do next to nothing: it writes a byte into a pipe that
// the program's event loop watches.
int signalPipe[2] = {-1, -1};

// Set once an event loop runs under the first window. Before, the start may
// be waiting on a display that never answers, and nothing has been written:
// a signal ends the program on the spot, with the status a closed dialog gives.
volatile std::sig_atomic_t windowsOpen = 0;

void NoteEndingSignal(int)
{
    if (windowsOpen == 0)
        _exit(0);
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds the news.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

// Closes the open windows, innermost first, each as its own closing would:
// the context menus, then the modal windows under them (a dialog through its
// reject, which is Cancel for the main dialog). Each window's event loop ends
// with it, and so the program.
void CloseOpenWindows()
{
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

} // namespace

void RouteEndingSignals()
{
    plat::IgnoreBrokenPipes();
    // Without the pipe the signals keep their default: they still end the
    // program, and nothing has been written.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    for (const int number : kEndingSignals)
        plat::RouteSignalUnlessIgnored(number, NoteEndingSignal);
}

void CloseWindowsOnEndingSignal(QApplication& application)
{
    if (signalPipe[0] < 0)
        return;
    // Every event loop of the program runs under an open window (the dialog,
    // a context menu, a message), so the notifier always finds one to close;
    // a signal taken between two windows waits in the pipe for the next loop.
    QTimer::singleShot(0, &application, [] { windowsOpen = 1; });
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char drained[16];
        while (read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        CloseOpenWindows();
    });
}

} // namespace config

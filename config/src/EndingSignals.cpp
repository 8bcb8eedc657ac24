#include "EndingSignals.h"

#include <QDialog>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace config {
namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do next to nothing: it writes a byte into a pipe that
// the dialog's event loop watches.
int signalPipe[2] = {-1, -1};

void NoteEndingSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds the news.
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void RouteEndingSignals()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, nullptr);
    // Without the pipe the signals keep their default: they still end the
    // program, and nothing has been written.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    for (const int number : kEndingSignals) {
        struct sigaction current {};
        sigaction(number, nullptr, &current);
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction route {};
        route.sa_handler = NoteEndingSignal;
        sigemptyset(&route.sa_mask);
        route.sa_flags = SA_RESTART;
        sigaction(number, &route, nullptr);
    }
}

void CloseOnEndingSignal(QDialog& dialog)
{
    if (signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &dialog);
    QObject::connect(notifier, &QSocketNotifier::activated, &dialog, [&dialog] {
        char drained[16];
        while (read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        dialog.reject();
    });
}

} // namespace config

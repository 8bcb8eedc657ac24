#include "EndingSignals.h"

#include <QDialog>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/ProcessSignals.h"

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
    plat::IgnoreBrokenPipes();
    // Without the pipe the signals keep their default: they still end the
    // program, and nothing has been written.
    if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    for (const int number : kEndingSignals)
        plat::RouteSignalUnlessIgnored(number, NoteEndingSignal);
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

#include "EndingSignals.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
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
// the program's event loop watches.
int signalPipe[2] = {-1, -1};

void NoteEndingSignal(int)
{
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

// Once a signal has come, every window that shows closes too: a signal taken
// after one window has closed and before the next one shows (the dialog
// closed with 決定, the message of a failed save still to come) finds nothing
// open at the time.
class WindowCloser : public QObject {
public:
    using QObject::QObject;

    void End(QApplication& application)
    {
        if (!ending_)
            application.installEventFilter(this);
        ending_ = true;
        CloseOpenWindows();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            // Closed once its own event loop runs, when it counts as open.
            QMetaObject::invokeMethod(
                this, [] { CloseOpenWindows(); }, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    bool ending_ = false;
};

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
    auto* closer = new WindowCloser(&application);
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, closer);
    QObject::connect(notifier, &QSocketNotifier::activated, closer, [closer, &application] {
        char drained[16];
        while (read(signalPipe[0], drained, sizeof drained) > 0) {
        }
        closer->End(application);
    });
}

} // namespace config

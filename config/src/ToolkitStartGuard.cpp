#include "ToolkitStartGuard.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ToolkitStartCheck.h"
#include "WindowShown.h"
#include "platform/DisplayReach.h"
#include "platform/TestSwitchValue.h"

namespace config {
namespace {

ToolkitOptions startOptions;
QtMessageHandler previousHandler = nullptr;

// The toolkit's words while it starts ("could not connect to display", a
// plugin it could not load) are held: a start that fails says why in the
// program's own line alone, and one that succeeds says them after all.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString message;
};
std::vector<HeldMessage> heldMessages;

void WriteLine(const std::string& why)
{
    const std::string line = ToolkitLineHead(startOptions) + why + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

// Nothing has been written yet, and the half-started toolkit is left as it
// is: its own clean-up of a platform that failed is not run.
[[noreturn]] void EndTheStart(const std::string& why)
{
    WriteLine(why);
    _exit(1);
}

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        const auto text = [](const char* part) { return std::string(part != nullptr ? part : ""); };
        heldMessages.push_back(
            {type, text(context.file), context.line, text(context.function), text(context.category), message});
        return;
    }
    EndTheStart(WhyTheToolkitDidNotStart(startOptions, message.toStdString()));
}

// Tests run the program as a player does and learn from this mark that its
// first window is on the display: a file made where the switch names.
void MarkTheWindowShown()
{
    const std::string mark = plat::SwitchText(kWindowShownMarkSwitch);
    if (mark.empty())
        return;
    const int made = open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (made >= 0)
        close(made);
}

// Ends the time limit when the first window is shown on the display.
class FirstWindowWatch : public QObject {
public:
    explicit FirstWindowWatch(plat::StartTimeLimit& limit) : limit_(limit) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (WindowShownBy(watched, event) != nullptr) {
            limit_.Disarm();
            MarkTheWindowShown();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    plat::StartTimeLimit& limit_;
};

// The handlers take no state of their own: the options are kept for them.
// The line for a start that runs out of time is made then, from the
// connections the toolkit holds: the session bus when the toolkit waits on
// it, else the display.
std::function<void()> KeepOptionsAndNameTheSilence(const ToolkitOptions& options)
{
    startOptions = options;
    return [] {
        const std::string bus = plat::WhySessionBusSilent();
        WriteLine(bus.empty() ? WhyTheToolkitDoesNotAnswer(startOptions) : bus);
    };
}

} // namespace

ToolkitStartGuard::ToolkitStartGuard(const ToolkitOptions& options, std::chrono::milliseconds limit)
    : limit_(limit, KeepOptionsAndNameTheSilence(options))
{
    previousHandler = qInstallMessageHandler(EndOnFatalMessage);
}

ToolkitStartGuard::~ToolkitStartGuard()
{
    RestoreMessages();
}

void ToolkitStartGuard::Started()
{
    RestoreMessages();
    // A platform may start without a screen (a framebuffer it cannot open);
    // the dialog's window would then end the program in the toolkit.
    if (QGuiApplication::primaryScreen() == nullptr)
        EndTheStart("the toolkit has no screen to show a window on");
    firstWindowWatch_ = std::make_unique<FirstWindowWatch>(limit_);
    QCoreApplication::instance()->installEventFilter(firstWindowWatch_.get());
}

void ToolkitStartGuard::RestoreMessages()
{
    if (previousHandler == nullptr)
        return;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(held.file.c_str(), held.line, held.function.c_str(), held.category.c_str());
        previousHandler(held.type, context, held.message);
    }
    heldMessages.clear();
    previousHandler = nullptr;
}

} // namespace config

#include "ToolkitStartGuard.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace config {
namespace {

std::string lineHead;
QtMessageHandler previousHandler = nullptr;

// The first sentence of the toolkit's message: its reason, without the
// advice that follows it.
std::string FirstSentence(const QString& message)
{
    const std::string text = message.toStdString();
    const std::string line = text.substr(0, text.find('\n'));
    const std::size_t end = line.find(". ");
    return end == std::string::npos ? line : line.substr(0, end + 1);
}

// Nothing has been written yet, and the half-started toolkit is left as it
// is: its own clean-up of a platform that failed is not run.
[[noreturn]] void EndTheStart(const std::string& why)
{
    const std::string line = lineHead + why + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    _exit(1);
}

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    EndTheStart("the toolkit cannot start: " + FirstSentence(message));
}

} // namespace

ToolkitStartGuard::ToolkitStartGuard(std::string head)
{
    lineHead = std::move(head);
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
}

void ToolkitStartGuard::RestoreMessages()
{
    if (previousHandler == nullptr)
        return;
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace config

#include "ToolkitStartGuard.h"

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

void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        previousHandler(type, context, message);
        return;
    }
    const std::string line = lineHead + "the toolkit cannot start: " + FirstSentence(message) + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    // Nothing has been written yet, and the half-started toolkit is left as
    // it is: no clean-up of it runs.
    _exit(1);
}

} // namespace

ToolkitStartGuard::ToolkitStartGuard(std::string head)
{
    lineHead = std::move(head);
    previousHandler = qInstallMessageHandler(EndOnFatalMessage);
}

ToolkitStartGuard::~ToolkitStartGuard()
{
    Started();
}

void ToolkitStartGuard::Started()
{
    if (previousHandler == nullptr)
        return;
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace config

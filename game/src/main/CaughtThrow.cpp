#include "main/CaughtThrow.h"

#include <cstdio>
#include <exception>
#include <string>

#include "core/ErrorLog.h"
#include "core/ZephGlobals.h"
#include "platform/OutsideText.h"

namespace {

// The throw being handled, in words; empty for the game's own throw after a
// reported error.
std::string DescribeCurrentThrow()
{
    try {
        throw;
    } catch (const std::exception& caught) {
        // Its words are another library's, a path among them (a file system error's).
        return "an exception was caught: " + plat::OutsideText(caught.what());
    } catch (int) {
        return ErrorFlag ? std::string() : std::string("a failure was thrown before it was reported");
    } catch (...) {
        return "an exception of an unknown kind was caught";
    }
}

} // namespace

void ReportCaughtThrow(const char* source, int line)
{
    const std::string what = DescribeCurrentThrow();
    if (what.empty())
        return;
    std::fprintf(stderr, "Velmora: %s\n", what.c_str());
    if (ZephError != nullptr) {
        ZephError->Error(source, line, ERROR_GENERAL, "%s", what.c_str());
        return;
    }
    // No error object yet: the log in its three-line form all the same.
    WriteErrorLog(ErrorRecordLines(source, line, what), ErrorLogWrite::StartAfresh);
}

/*
 * Writes the game's own log lines to "Error.log" at its resolved path, appending or starting
 * afresh. When the file cannot be opened, written or closed, the same lines go to standard error
 * with the reason.
 */
#include "core/ErrorLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/OutsideText.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace {

constexpr char kLogName[] = "Error.log";

void LinesToStandardError(const std::string& reason, const std::string& lines)
{
    std::string text = lines;
    // Drops each CR of a CR LF, so standard error gets plain newlines. After an erase the LF sits
    // at `at`, so the next search starts there.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.erase(at, 1);
    std::fprintf(stderr, "Velmora: the log %s cannot be written (%s); what it was to hold:\n%s",
                 plat::OutsideText(plat::ResolvePath(kLogName)).Shown().c_str(), reason.c_str(), text.c_str());
}

} // namespace

std::string ErrorRecordLines(const char* source, int line, const std::string& what)
{
    // For example, ("Map.cpp", 12, "bad tile") gives "File : Map.cpp\r\nLine : 12\r\nbad
    // tile\r\n".
    return std::string("File : ") + source + "\r\nLine : " + std::to_string(line) + "\r\n" + what + "\r\n";
}

bool WriteErrorLog(const std::string& lines, ErrorLogWrite how)
{
    plat::WhyNotOpened why;
    std::FILE* log = plat::OpenRegularFileForWriting(
                         plat::ResolvePath(kLogName),
                         how == ErrorLogWrite::Append ? plat::WriteMode::Append : plat::WriteMode::Truncate, &why)
                         .release();
    if (log == nullptr) {
        LinesToStandardError(why.reason, lines);
        return false;
    }
    const bool written = std::fwrite(lines.data(), 1, lines.size(), log) == lines.size();
    // errno is kept right after the write because fclose may change it.
    const int writeError = errno;
    // A full disk shows only when the buffered lines go out at the close.
    const bool closed = std::fclose(log) == 0;
    if (!written || !closed) {
        // When the write succeeded, the failure came from the close, so the close's errno is
        // reported; otherwise the saved write error is reported.
        LinesToStandardError(std::strerror(written ? errno : writeError), lines);
        return false;
    }
    return true;
}

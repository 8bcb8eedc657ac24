// The game's own lines for "Error.log" (warnings, damaged data, start-up
// failures). A log that cannot be written (a full disk, a read-only folder,
// something other than a file in its place) loses nothing: its lines go to
// standard error with the reason.
#pragma once

#include <string>

enum class ErrorLogWrite { Append, StartAfresh };

// The error object's three-line form of a failure, for the failures the game
// logs itself before the error object exists or without raising its flag.
std::string ErrorRecordLines(const char* source, int line, const std::string& what);

// `lines` end in CR LF, as the log holds them. False when they went to
// standard error instead.
bool WriteErrorLog(const std::string& lines, ErrorLogWrite how);

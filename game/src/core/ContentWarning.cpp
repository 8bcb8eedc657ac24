/*
 * Reports a content warning on standard error and appends it, tagged with its area, to the error
 * log.
 */
#include "core/ContentWarning.h"

#include <cstdio>

#include "core/ErrorLog.h"

void WarnContent(const char* area, const std::string& what)
{
    std::fprintf(stderr, "Velmora: warning: %s\n", what.c_str());
    WriteErrorLog(std::string("Warning : ") + area + " : " + what + "\r\n", ErrorLogWrite::Append);
}

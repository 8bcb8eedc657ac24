/*
 * Names a damaged pack entry by the pack file's path and the entry's index, then reports that line
 * on standard error and appends it to the error log.
 */
#include "core/DamagedEntry.h"

#include <cstdio>

#include "core/ErrorLog.h"
#include "core/PackCatalogue.h"

std::string PackEntryName(int entry)
{
    std::string name = PACK_FILE_PATH;
    name.append(": entry ").append(std::to_string(entry));
    return name;
}

void NoteDamagedEntry(int entry, const std::string& what)
{
    const std::string line = PackEntryName(entry) + " " + what;
    std::fprintf(stderr, "Velmora: damaged data: %s\n", line.c_str());
    WriteErrorLog("Damage : " + line + "\r\n", ErrorLogWrite::Append);
}

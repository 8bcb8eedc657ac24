#include "core/DamagedEntry.h"

#include <cstdio>

#include "core/PackCatalogue.h"
#include "platform/Paths.h"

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
    if (std::FILE* log = std::fopen(plat::ResolvePath("Error.log").c_str(), "ab")) {
        std::fprintf(log, "Damage : %s\r\n", line.c_str());
        std::fclose(log);
    }
}

#include "core/DamagedEntry.h"

#include <cstdio>

#include "core/PackCatalogue.h"
#include "platform/Paths.h"

void NoteDamagedEntry(int entry, const std::string& what)
{
    const std::string line = std::string(PACK_FILE_PATH) + ": entry " + std::to_string(entry) + " " + what;
    std::fprintf(stderr, "Velmora: damaged data: %s\n", line.c_str());
    if (std::FILE* log = std::fopen(plat::ResolvePath("Error.log").c_str(), "ab")) {
        std::fprintf(log, "Damage : %s\r\n", line.c_str());
        std::fclose(log);
    }
}

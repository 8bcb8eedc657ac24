/*
 * Holds the enemy kinds parsed from the pack's enemy-kind entry in one process-wide vector.
 * LoadEnemyKinds fills it, FindEnemyKind reads it by index, and FreeEnemyKinds empties it. A
 * failed load reports the entry to standard error and to the error object, if one exists.
 */
#include "core/EnemyKinds.h"

#include <cstdio>
#include <string>

#include "core/ZephGlobals.h"
#include "core/DamagedEntry.h"
#include "core/EnemyDefParser.h"
#include "core/PackCatalogue.h"
#include "core/TableCheck.h"

// Never destroyed: the start-up object frees the data tables from an exit
// handler, which may run after this file's statics are gone.
std::vector<EnemyKind>& LoadedEnemyKinds()
{
    static auto* kinds = new std::vector<EnemyKind>();
    return *kinds;
}

bool LoadEnemyKinds(const std::uint8_t* bytes, std::size_t size)
{
    // Emptied first, so after a failed load FindEnemyKind returns null for every id.
    LoadedEnemyKinds().clear();
    std::vector<EnemyKind> parsed;
    EnemyDefFault fault;
    if (bytes == nullptr || !ParseEnemyKinds(bytes, size, parsed, fault)) {
        const std::string entry =
            PackEntryName(PACK_ENEMY_KIND_BLOB) + " (" + GameTableName(PACK_ENEMY_KIND_BLOB) + ")";
        // A null buffer is reported as "no entry"; otherwise the parser's fault line is appended.
        const std::string line = entry + (bytes == nullptr ? std::string(": no entry") : ", " + fault.Line());
        std::fprintf(stderr, "Velmora: %s\n", line.c_str());
        if (ZephError != nullptr)
            ZephError->Error("EnemyKinds", __LINE__, ERROR_GENERAL, "%s", line.c_str());
        return false;
    }
    // The parsed kinds replace the shared list only after the whole entry has parsed.
    LoadedEnemyKinds() = std::move(parsed);
    return true;
}

void FreeEnemyKinds()
{
    LoadedEnemyKinds().clear();
    // Releases the capacity as well, since the vector itself is never destroyed.
    LoadedEnemyKinds().shrink_to_fit();
}

const EnemyKind* FindEnemyKind(int id)
{
    std::vector<EnemyKind>& kinds = LoadedEnemyKinds();
    if (id < 0 || id >= static_cast<int>(kinds.size()))
        return nullptr;
    return &kinds[static_cast<std::size_t>(id)];
}

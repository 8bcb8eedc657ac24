/*
 * Loads the game's fixed data tables from pack 0 into global buffers, in the order of
 * kTableEntries. It refuses any entry shorter than its rows need, checks every field, and then
 * parses the enemy-kind entry. It then builds three per-kind lookups pointing at each kind's
 * definition, move rows and action rows inside that entry. LoadGameData must succeed before the
 * table globals are read. FreeGameData releases everything in reverse and resets each pointer, so
 * it can also follow a partial load.
 */
#include "core/GameDataTables.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "core/DamagedEntry.h"
#include "core/PackCatalogue.h"
#include "core/ReportLines.h"
#include "core/ZephGlobals.h"
#include "core/EnemyKinds.h"
#include "core/TableCheck.h"
#include "platform/LittleEndian.h"

// Each loaded buffer, in kTableEntries order; the named table pointers below alias these buffers
// rather than owning copies.
unsigned char* GameDataBuffers[GAME_DATA_BUFFER_COUNT] = {};
unsigned char* ItemTable = nullptr;
unsigned char* WeaponTable[3] = {};
unsigned char* ArmorTable[3] = {};
unsigned char* AccessoryTable = nullptr;
unsigned char* WarpPointTable = nullptr;
unsigned char* EnemyKindBlob = nullptr;
// ENEMY_KIND_COUNT pointers each, all pointing into EnemyKindBlob; the blob owns the bytes.
unsigned char** EnemyKindTable = nullptr;
unsigned char** EnemyMoveTable = nullptr;
unsigned char** EnemyActionTable = nullptr;

namespace {

struct TableEntry {
    int entry;
    // Zero for the enemy-kind entry, whose length is only checked while walking it.
    int minimumBytes;
    unsigned char** table;
};

// In load order; the enemy kinds, whose size is only known by walking them, come last.
const TableEntry kTableEntries[GAME_DATA_BUFFER_COUNT] = {
    {PACK_ITEM_TABLE, ITEM_ROW_COUNT* ITEM_ROW_SIZE, &ItemTable},
    {PACK_WEAPON_TABLES[0], WEAPON_ROW_COUNT* WEAPON_ROW_SIZE, &WeaponTable[0]},
    {PACK_WEAPON_TABLES[1], WEAPON_ROW_COUNT* WEAPON_ROW_SIZE, &WeaponTable[1]},
    {PACK_WEAPON_TABLES[2], WEAPON_ROW_COUNT* WEAPON_ROW_SIZE, &WeaponTable[2]},
    {PACK_ARMOR_TABLES[0], ARMOR_ROW_COUNT* ARMOR_ROW_SIZE, &ArmorTable[0]},
    {PACK_ARMOR_TABLES[1], ARMOR_ROW_COUNT* ARMOR_ROW_SIZE, &ArmorTable[1]},
    {PACK_ARMOR_TABLES[2], ARMOR_ROW_COUNT* ARMOR_ROW_SIZE, &ArmorTable[2]},
    {PACK_ACCESSORY_TABLE, ACCESSORY_ROW_COUNT* ACCESSORY_ROW_SIZE, &AccessoryTable},
    {PACK_WARP_POINT_TABLE, WARP_POINT_ROW_COUNT* WARP_POINT_ROW_SIZE, &WarpPointTable},
    {PACK_ENEMY_KIND_BLOB, 0, &EnemyKindBlob},
};

// Indexes the kinds, which lie back to back: definition, move rows, action rows.
// Every kind must lie wholly inside the entry.
bool IndexEnemyKinds(unsigned char* blob, int length)
{
    long offset = 0;
    for (int k = 0; k < ENEMY_KIND_COUNT; ++k) {
        // The definition must fit before its move and action counts can be read from it.
        if (offset + ENEMY_KIND_DEF_SIZE > length)
            return false;
        unsigned char* kind = blob + offset;
        // A kind with 3 moves and 2 actions takes ENEMY_KIND_DEF_SIZE + 3 × ENEMY_MOVE_DEF_SIZE +
        // 2 × ENEMY_ACTION_DEF_SIZE bytes; the next kind starts right after it.
        const long moveBytes = static_cast<long>(ENEMY_MOVE_DEF_SIZE) * EnemyKindMoveCount(kind);
        const long actionBytes = static_cast<long>(ENEMY_ACTION_DEF_SIZE) * EnemyKindActionCount(kind);
        const long kindBytes = ENEMY_KIND_DEF_SIZE + moveBytes + actionBytes;
        if (offset + kindBytes > length)
            return false;
        EnemyKindTable[k] = kind;
        EnemyMoveTable[k] = kind + ENEMY_KIND_DEF_SIZE;
        EnemyActionTable[k] = kind + ENEMY_KIND_DEF_SIZE + moveBytes;
        offset += kindBytes;
    }
    return true;
}

unsigned char** AllocateLookup()
{
    // Value-initialised, so every slot starts null; nothrow yields null on failure, which the
    // caller checks.
    return new (std::nothrow) unsigned char*[ENEMY_KIND_COUNT]();
}

} // namespace

int EnemyKindMoveCount(const unsigned char* kind)
{
    // Bits 4-7 of the little-endian word at byte 60, so 0 to 15 move rows.
    return static_cast<int>((plat::LoadLe32(kind + 4 * 15) >> 4) & 0xF);
}

int EnemyKindActionCount(const unsigned char* kind)
{
    // Bits 22-26 of the little-endian word at byte 56, so 0 to 31 action rows.
    return static_cast<int>((plat::LoadLe32(kind + 4 * 14) >> 22) & 0x1F);
}

bool LoadGameData()
{
    if (ZephFilePack == nullptr)
        return false;
    int enemyBlobLength = 0;
    for (int i = 0; i < GAME_DATA_BUFFER_COUNT; ++i) {
        const TableEntry& table = kTableEntries[i];
        int length = 0;
        unsigned char* buffer = ZephFilePack->LoadData(0, table.entry, &length, nullptr);
        if (buffer == nullptr)
            return false;
        // Recorded before the length check, so FreeGameData also returns the buffer of a refused
        // entry.
        GameDataBuffers[i] = buffer;
        *table.table = buffer;
        // A short table is refused like a missing one, before any row is read.
        if (length < table.minimumBytes) {
            NoteDamagedEntry(table.entry, "(" + GameTableName(table.entry) + ") holds " + std::to_string(length) +
                                              " bytes, " + std::to_string(table.minimumBytes) + " needed");
            return false;
        }
        // Kept for the enemy-kind parse and walk, which need the entry's real length.
        if (table.entry == PACK_ENEMY_KIND_BLOB)
            enemyBlobLength = length;
    }

    // Every field the game reads is checked once here; a bad one is named.
    TableFault fault;
    // Runs only once every entry is loaded and long enough.
    if (!CheckLoadedTables(fault)) {
        const std::string line = std::string(PACK_FILE_PATH) + ": " + fault.Line();
        std::fprintf(stderr, "Velmora: %s\n", line.c_str());
        if (ZephError != nullptr)
            ZephError->Error("GameDataTables", __LINE__, ERROR_GENERAL, "%s", line.c_str());
        return false;
    }

    EnemyKindTable = AllocateLookup();
    EnemyMoveTable = AllocateLookup();
    EnemyActionTable = AllocateLookup();
    // Any lookup already allocated is left for FreeGameData, whose delete[] also accepts null.
    if (EnemyKindTable == nullptr || EnemyMoveTable == nullptr || EnemyActionTable == nullptr) {
        if (ZephError != nullptr)
            ZephError->Error("Initialize.cpp", LINE_INITIALIZE_GAME_DATA_TABLES, ERROR_NO_MEMORY, nullptr);
        return false;
    }
    // The checked reading names what is wrong with a bad entry; the walk
    // below then cannot fail.
    return LoadEnemyKinds(EnemyKindBlob, static_cast<std::size_t>(enemyBlobLength)) &&
           IndexEnemyKinds(EnemyKindBlob, enemyBlobLength);
}

void FreeGameData()
{
    // Parsed kinds go first, then the lookups into the blob, then the buffers in reverse load
    // order.
    FreeEnemyKinds();
    delete[] EnemyActionTable;
    delete[] EnemyMoveTable;
    delete[] EnemyKindTable;
    EnemyActionTable = EnemyMoveTable = EnemyKindTable = nullptr;
    for (int i = GAME_DATA_BUFFER_COUNT - 1; i >= 0; --i) {
        // Buffers are handed back to the pack that gave them.
        if (GameDataBuffers[i] != nullptr && ZephFilePack != nullptr)
            ZephFilePack->FreeData(GameDataBuffers[i]);
        GameDataBuffers[i] = nullptr;
        *kTableEntries[i].table = nullptr;
    }
}

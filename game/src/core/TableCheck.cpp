/*
 * Checks the game-data tables loaded at start-up field by field, stopping at the first value
 * outside its range and filling the caller's TableFault with the table's name, its pack entry, the
 * row, the field and the reason. CheckLoadedTables runs the item table, then each of the three
 * members' weapon and armour tables, then the accessory and warp-point tables. A RowChecker
 * carries one table's name and entry, so each range test can fill the fault itself. The fault is
 * written only when a check fails, so on success it keeps whatever it held before.
 */
#include "core/TableCheck.h"

#include "core/EquipmentRows.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "core/PlaceNames.h"
#include "platform/LittleEndian.h"

namespace {

using equiprows::Bits;
using equiprows::Word;

// An item's name fills the row's first 18 bytes, before its description.
constexpr int kItemNameMost = 9;
// Byte offsets, within a row, of the word whose bit fields hold the name length; a weapon's effect
// is the single byte just before its word.
constexpr int kItemInfoOffset = 52;
constexpr int kArmorInfoOffset = 32;
constexpr int kWeaponInfoOffset = 20;
constexpr int kWeaponEffectOffset = 19;

// The fault is a reference, so a copy of the checker still writes into the caller's fault.
struct RowChecker {
    TableFault& fault;
    std::string table;
    int entry;

    // Refuse always returns false, which lets InRange read as "in range, or else record the fault
    // and fail".
    bool Refuse(int row, const char* field, int value, int low, int high)
    {
        fault.table = table;
        fault.entry = entry;
        fault.row = row;
        fault.field = field;
        fault.why = OutsideRangeText(value, low, high);
        return false;
    }
    bool InRange(int row, const char* field, int value, int low, int high)
    {
        // Both bounds are inclusive: with 0-9, a 9 passes and a 10 records "10 is outside 0-9".
        return (value >= low && value <= high) || Refuse(row, field, value, low, high);
    }
};

std::string OfMember(const char* table, int member)
{
    return std::string(table) + " of member " + std::to_string(member);
}

// The member whose table of `tables` is `entry`, or -1.
int MemberOf(const int (&tables)[3], int entry)
{
    // Members are 0 to 2; the first table that matches wins.
    for (int m = 0; m < 3; ++m)
        if (tables[m] == entry)
            return m;
    return -1;
}

bool CheckItems(TableFault& fault)
{
    RowChecker c{fault, GameTableName(PACK_ITEM_TABLE), PACK_ITEM_TABLE};
    for (int r = 0; r < ITEM_ROW_COUNT; ++r) {
        // The name length is a bit field of the row's info word, not a byte of its own.
        const std::uint32_t info = Word(ItemTable + r * ITEM_ROW_SIZE + kItemInfoOffset);
        if (!c.InRange(r, "name length", Bits(info, 15, 4), 0, kItemNameMost))
            return false;
    }
    return true;
}

bool CheckWeapons(TableFault& fault, int member)
{
    RowChecker c{fault, GameTableName(PACK_WEAPON_TABLES[member]), PACK_WEAPON_TABLES[member]};
    for (int r = 0; r < WEAPON_ROW_COUNT; ++r) {
        const unsigned char* row = WeaponTable[member] + r * WEAPON_ROW_SIZE;
        // The || stops at the first failure, so the effect is checked only once the name length
        // has passed. The effect byte is unsigned, so only its upper bound can refuse it.
        if (!c.InRange(r, "name length", Bits(Word(row + kWeaponInfoOffset), 14, 4), 0, EQUIP_NAME_MOST) ||
            !c.InRange(r, "effect", row[kWeaponEffectOffset], 0, WEAPON_EFFECT_COUNT - 1))
            return false;
    }
    return true;
}

// Armour and accessories share their layout; only the name length sits at another place.
bool CheckArmorLike(RowChecker c, const unsigned char* table, int rows, int nameShift)
{
    // Accessory rows are stepped by ARMOR_ROW_SIZE as well, because the two layouts are the same.
    for (int r = 0; r < rows; ++r) {
        const std::uint32_t info = Word(table + r * ARMOR_ROW_SIZE + kArmorInfoOffset);
        if (!c.InRange(r, "name length", Bits(info, nameShift, 4), 0, EQUIP_NAME_MOST))
            return false;
    }
    return true;
}

bool CheckWarpPoints(TableFault& fault)
{
    RowChecker c{fault, GameTableName(PACK_WARP_POINT_TABLE), PACK_WARP_POINT_TABLE};
    for (int r = 0; r < WARP_POINT_ROW_COUNT; ++r) {
        const unsigned char* row = WarpPointTable + r * WARP_POINT_ROW_SIZE;
        // Both fields are signed little-endian 16-bit values at bytes 0 and 2, so a negative map
        // or place is refused too.
        if (!c.InRange(r, "map", plat::LoadLeI16(row), 0, MAP_COUNT - 1) ||
            !c.InRange(r, "place", plat::LoadLeI16(row + 2), 0, PLACE_NAME_COUNT - 1))
            return false;
    }
    return true;
}

} // namespace

// A pack entry that matches none of the known tables still gets a name, "entry N".
std::string GameTableName(int entry)
{
    if (entry == PACK_ITEM_TABLE)
        return "item table";
    if (entry == PACK_ACCESSORY_TABLE)
        return "accessory table";
    if (entry == PACK_WARP_POINT_TABLE)
        return "warp point table";
    if (entry == PACK_ENEMY_KIND_BLOB)
        return "enemy kinds";
    if (const int m = MemberOf(PACK_WEAPON_TABLES, entry); m >= 0)
        return OfMember("weapon table", m);
    if (const int m = MemberOf(PACK_ARMOR_TABLES, entry); m >= 0)
        return OfMember("armour table", m);
    return "entry " + std::to_string(entry);
}

std::string TableFault::Line() const
{
    // For example: "item table (entry N), row 4, name length: 12 is outside 0-9".
    return table + " (entry " + std::to_string(entry) + "), row " + std::to_string(row) + ", " + field + ": " + why;
}

std::string OutsideRangeText(int value, int low, int high)
{
    return std::to_string(value) + " is outside " + std::to_string(low) + "-" + std::to_string(high);
}

bool CheckLoadedTables(TableFault& fault)
{
    if (!CheckItems(fault))
        return false;
    // For each member, its weapons are checked before its armour, and armour reads its name length
    // at shift 5. Accessories read it at shift 15.
    for (int m = 0; m < 3; ++m) {
        if (!CheckWeapons(fault, m) ||
            !CheckArmorLike({fault, GameTableName(PACK_ARMOR_TABLES[m]), PACK_ARMOR_TABLES[m]}, ArmorTable[m],
                            ARMOR_ROW_COUNT, 5))
            return false;
    }
    return CheckArmorLike({fault, GameTableName(PACK_ACCESSORY_TABLE), PACK_ACCESSORY_TABLE}, AccessoryTable,
                          ACCESSORY_ROW_COUNT, 15) &&
           CheckWarpPoints(fault);
}

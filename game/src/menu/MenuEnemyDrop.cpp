/*
 * Looks up which item an enemy kind drops and copies that item's name out of the raw item, weapon,
 * armour or accessory table row. It always writes an empty string first and returns 0 on any
 * failed lookup. Each category has a layout that gives the row count, the row stride, the byte
 * where the UTF-16 name starts, and the dword and shift of its 4-bit length. TableOf picks both
 * the table and its layout from the drop category.
 */
#include "menu/MenuEnemyDrop.h"

#include "core/EnemyKinds.h"
#include "core/GameDataTables.h"
#include "platform/LittleEndian.h"

namespace {

// Where a category's rows keep their name and its length.
struct DropTableLayout {
    int rows;
    // The byte stride between rows.
    int rowSize;
    int nameOffset;
    int lengthWord; // the dword holding the length
    // The 4-bit length starts this many bits up the dword.
    int lengthShift;
};

constexpr DropTableLayout kItemDropTable = {ITEM_ROW_COUNT, ITEM_ROW_SIZE, 0, 13, 15};
constexpr DropTableLayout kWeaponDropTable = {WEAPON_ROW_COUNT, WEAPON_ROW_SIZE, 0, 5, 14};
constexpr DropTableLayout kArmourDropTable = {ARMOR_ROW_COUNT, ARMOR_ROW_SIZE, 4, 8, 5};
constexpr DropTableLayout kAccessoryDropTable = {ACCESSORY_ROW_COUNT, ACCESSORY_ROW_SIZE, 4, 8, 15};
// Category 0 is items, 1 to 3 the weapon tables, 4 to 6 the armour tables, and 7 accessories.
constexpr int kCategoryCount = 8;

// Sets layout through the reference and may return null; the caller checks it.
const unsigned char* TableOf(int category, const DropTableLayout*& layout)
{
    switch (category) {
    case 0:
        layout = &kItemDropTable;
        return ItemTable;
    case 1:
    case 2:
    case 3:
        layout = &kWeaponDropTable;
        return WeaponTable[category - 1];
    case 4:
    case 5:
    case 6:
        layout = &kArmourDropTable;
        return ArmorTable[category - 4];
    default:
        layout = &kAccessoryDropTable;
        return AccessoryTable;
    }
}

} // namespace

int GetEnemyDropName(int kind, char16_t out[ENEMY_DROP_NAME_CHARS])
{
    // The empty string is set first, so every early return leaves a valid result.
    out[0] = 0;
    const EnemyKind* found = FindEnemyKind(kind);
    if (found == nullptr)
        return 0;
    const int category = found->def.DropItemCategory;
    const int id = found->def.DropItemId;
    if (category < 0 || category >= kCategoryCount)
        return 0;
    const DropTableLayout* layout = nullptr;
    const unsigned char* table = TableOf(category, layout);
    if (table == nullptr || id < 0 || id >= layout->rows)
        return 0;
    const unsigned char* row = table + static_cast<long>(id) * layout->rowSize;
    // For an item row the length is bits 15 to 18 of dword 13, which is bytes 52 to 55.
    int length = static_cast<int>((plat::LoadLe32(row + 4 * layout->lengthWord) >> layout->lengthShift) & 0xFu);
    // A name never runs into the word that holds its length.
    const int room = (4 * layout->lengthWord - layout->nameOffset) / 2;
    if (length > room)
        length = room;
    int n = 0;
    // The loop stops one short of the buffer to keep room for the terminator, and ends early at a
    // zero unit.
    for (; n < length && n < ENEMY_DROP_NAME_CHARS - 1; ++n) {
        const char16_t c =
            static_cast<char16_t>(row[layout->nameOffset + 2 * n] | row[layout->nameOffset + 2 * n + 1] << 8);
        if (c == 0)
            break;
        out[n] = c;
    }
    out[n] = 0;
    return n;
}

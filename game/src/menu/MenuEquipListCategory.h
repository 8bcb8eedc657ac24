// Which of the game data's item lists holds the candidates of an equipment
// category, and what a piece of a list is worn as.
#pragma once

#include "core/EquipmentRows.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

// The weapons and the armour of each member have a list of their own; the
// accessories every member shares have one list.
constexpr int EquipListCategory(int equipCategory)
{
    if (equipCategory < EQUIP_CATEGORY_ARMOR)
        return ITEM_CATEGORY_WEAPON + equipCategory - EQUIP_CATEGORY_WEAPON;
    if (equipCategory < EQUIP_CATEGORY_ACCESSORY)
        return ITEM_CATEGORY_ARMOR + equipCategory - EQUIP_CATEGORY_ARMOR;
    return ITEM_CATEGORY_ACCESSORY;
}

// A list's pieces are worn in slot `kind` (EQUIP_WEAPON, EQUIP_ARMOR,
// EQUIP_ACCESSORY; -1: the list is not equipment) by `member` (-1 for the
// accessories, which any member wears).
struct ListWear {
    int kind;
    int member;
};

constexpr ListWear WearOfList(int listCategory)
{
    if (listCategory >= ITEM_CATEGORY_WEAPON && listCategory < ITEM_CATEGORY_ARMOR)
        return {EQUIP_WEAPON, listCategory - ITEM_CATEGORY_WEAPON};
    if (listCategory >= ITEM_CATEGORY_ARMOR && listCategory < ITEM_CATEGORY_ACCESSORY)
        return {EQUIP_ARMOR, listCategory - ITEM_CATEGORY_ARMOR};
    if (listCategory == ITEM_CATEGORY_ACCESSORY)
        return {EQUIP_ACCESSORY, -1};
    return {-1, -1};
}

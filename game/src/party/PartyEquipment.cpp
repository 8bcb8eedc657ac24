// Equipment and the figures it gives: a member's stats are always computed
// afresh from its base stats and the three pieces, so nothing derived is
// kept in the saves.
#include "party/Equipment.h"

#include <algorithm>
#include <cstring>

#include "core/SceneTrace.h"
#include "party/Character.h"
#include "party/MemberIndex.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

// The memcpy in EquipMemberItem copies one MemberStats into statsWork, so both must have the same
// size.
static_assert(sizeof(MemberStats) == sizeof(CCharacter::statsWork), "the scratch record holds one computation");

namespace {

// The item-list category of a slot kind's pieces for the member.
int ListCategoryOf(int slotKind, int member)
{
    if (slotKind == EQUIP_ACCESSORY)
        return ITEM_CATEGORY_ACCESSORY;
    // Weapon and armour categories are offset by the member index, so member 2's armour is
    // ITEM_CATEGORY_ARMOR + 2; accessories share one category.
    return (slotKind == EQUIP_WEAPON ? ITEM_CATEGORY_WEAPON : ITEM_CATEGORY_ARMOR) + member;
}

// The piece's row: false (and nothing added) for -1 or an id beyond its table.
bool ReadPiece(int slotKind, int member, int id, EquipmentRow& row)
{
    return ReadEquipmentRow(EquipCategoryOf(slotKind, member), id, row);
}

void AddStats(MemberStats& out, const EquipmentRow& row)
{
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        out.stats[s] += row.stats[s];
    // The sum is narrowed to 16 bits here; ClampStats bounds it once all pieces are in.
    out.maxStamina = static_cast<std::int16_t>(out.maxStamina + row.stamina);
}

// Armour and accessories lower the defence levels and grant abilities.
void AddProtection(MemberStats& out, const EquipmentRow& row)
{
    AddStats(out, row);
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c)
        out.colourLevels[c] = static_cast<std::int8_t>(out.colourLevels[c] - row.colours[c]);
    // Abilities are ORed, so the armour's and the accessory's bits combine.
    out.abilityBits |= row.abilities;
}

void ClampStats(MemberStats& out)
{
    // Clamping comes after every piece is added, so a negative piece can be offset by another
    // before the limits apply.
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        out.stats[s] = std::clamp(out.stats[s], 0, MEMBER_STAT_MAX);
    out.maxStamina = static_cast<std::int16_t>(std::clamp<int>(out.maxStamina, 0, MEMBER_ST_MAX));
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c)
        out.colourLevels[c] = static_cast<std::int8_t>(std::clamp<int>(out.colourLevels[c], 0, DEFENCE_LEVEL_MAX));
}

} // namespace

void ComputeMemberStats(int member, MemberStats& out, int weapon, int armour, int accessory)
{
    // Reset first, so an invalid member gets all-zero stats.
    out = MemberStats{};
    if (!ValidMember(member))
        return;
    const CCharacter& party = *TheCharacter;
    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        out.stats[s] = party.statsA[member][s];
    out.maxStamina = MEMBER_ST_BASE;
    std::fill(std::begin(out.colourLevels), std::end(out.colourLevels), static_cast<std::int8_t>(DEFENCE_LEVEL_BASE));
    EquipmentRow row;
    // Only the weapon sets max SP and the special code; with no weapon both stay 0.
    if (ReadPiece(EQUIP_WEAPON, member, weapon, row)) {
        AddStats(out, row);
        out.maxSp = static_cast<std::uint8_t>(row.sp);
        out.specialCode = static_cast<std::uint8_t>(row.effect);
    }
    if (ReadPiece(EQUIP_ARMOR, member, armour, row))
        AddProtection(out, row);
    if (ReadPiece(EQUIP_ACCESSORY, member, accessory, row))
        AddProtection(out, row);
    ClampStats(out);
}

void EquipMemberItem(int member, int slotKind, int id)
{
    // The trace value packs the call: member 1, slot 2, id 5 gives 1205.
    SceneTrace::Note("EquipMemberItem", member * 1000 + slotKind * 100 + id);
    if (!ValidMember(member) || slotKind < EQUIP_WEAPON || slotKind > EQUIP_ACCESSORY)
        return;
    CCharacter& party = *TheCharacter;
    int pieces[3] = {party.equipment[EQUIP_WEAPON][member], party.equipment[EQUIP_ARMOR][member],
                     party.equipment[EQUIP_ACCESSORY][member]};
    // The other two slots keep the pieces worn now; only the chosen slot takes the new id.
    pieces[slotKind] = id;
    MemberStats stats;
    ComputeMemberStats(member, stats, pieces[EQUIP_WEAPON], pieces[EQUIP_ARMOR], pieces[EQUIP_ACCESSORY]);
    std::memcpy(party.statsWork, &stats, sizeof stats);
    // The new piece is recorded only after the stats are computed from it.
    party.equipment[slotKind][member] = static_cast<std::int16_t>(id);

    for (int s = 0; s < EQUIP_STAT_COUNT; ++s)
        SetMemberSlotB(member, s, stats.stats[s]);
    SetMemberMaxMP(member, stats.maxSp);
    SetMemberMaxGauge(member, stats.maxStamina);
    for (int c = 0; c < EQUIP_COLOUR_COUNT; ++c)
        party.elementLevel[member][c] = static_cast<std::uint8_t>(stats.colourLevels[c]);
    party.specialCode[member] = stats.specialCode;
    party.abilityBits[member] = stats.abilityBits;
    // Max HP is recomputed with the new ability bits.
    SetMemberMaxHP(member, party.baseMaxHp[member], party.abilityBits[member]);
    // ST is topped up by its shortfall, so any change of equipment refills it: ST 40 of 60 gains
    // 20.
    if (party.st[member] < party.maxSt[member])
        SetMemberGauge(member, party.maxSt[member] - party.st[member], false, false);
    // The worn piece stays at the top of its list in the menu.
    if (TheGameData != nullptr)
        TheGameData->RebuildItemLists(ListCategoryOf(slotKind, member), false);
}

void SetMemberEquipAndRefresh(int member)
{
    // Re-equipping the weapon already worn recomputes every figure of the member.
    if (ValidMember(member))
        EquipMemberItem(member, EQUIP_WEAPON, TheCharacter->equipment[EQUIP_WEAPON][member]);
}

void ValidateEquipment()
{
    if (TheCharacter == nullptr || TheGameData == nullptr)
        return;
    CCharacter& party = *TheCharacter;
    GameData& data = *TheGameData;
    for (int kind : {EQUIP_WEAPON, EQUIP_ARMOR})
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            const int worn = party.equipment[kind][m];
            const int category = ListCategoryOf(kind, m);
            // A worn weapon or armour still held is kept; one no longer held is swapped for the
            // first piece of the rebuilt list, or -1 when that list is empty.
            if (worn < 0 || data.HeldCount(category, worn) != 0)
                continue;
            data.RebuildItemLists(category, true);
            EquipMemberItem(m, kind, data.categoryListCount[category] > 0 ? data.categoryList[category][0] : -1);
        }
    // Two members wearing the same accessory need two of it: the earlier
    // member keeps it when only one is left.
    for (int id = 0; id < ACCESSORY_ROW_COUNT; ++id)
        party.accessoryScratch[id] =
            static_cast<std::uint8_t>(std::max(0, static_cast<int>(data.HeldCount(ITEM_CATEGORY_ACCESSORY, id))));
    // Members are walked in order, so earlier members claim the counted accessories first; an id
    // outside the table is taken off.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const int worn = party.equipment[EQUIP_ACCESSORY][m];
        if (worn < 0)
            continue;
        if (worn < ACCESSORY_ROW_COUNT && party.accessoryScratch[worn] > 0)
            --party.accessoryScratch[worn];
        else
            EquipMemberItem(m, EQUIP_ACCESSORY, -1);
    }
}

int GetEffectColorBits(int code)
{
    // Codes 22–25 and 26–29 map to the single bits 1, 2, 4 and 8; code 30 gives bits 1 and 2 (3)
    // and code 31 gives bits 4 and 8 (12).
    switch (code) {
    case 22:
    case 26:
        return 1;
    case 23:
    case 27:
        return 2;
    case 24:
    case 28:
        return 4;
    case 25:
    case 29:
        return 8;
    case 30:
        return 3;
    case 31:
        return 12;
    default:
        return 0;
    }
}

int GetEffectColorMode(int code)
{
    return code >= 26 && code <= 29 ? 1 : 0;
}

float GetElementBoostFactor(int code)
{
    // Codes 26–29 give 1.2, the other codes with bits (22–25, 30, 31) give 1.1, and any other code
    // gives 1.0.
    if (GetEffectColorMode(code) != 0)
        return 1.2f;
    return GetEffectColorBits(code) != 0 ? 1.1f : 1.0f;
}

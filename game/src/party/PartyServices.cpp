// The party services the game data, the save files and the use rules call:
// the new game's party, the refresh after a load or a new game, and the
// members to heal first.
#include "party/Character.h"

#include <algorithm>

#include "battle/BattleServices.h"
#include "core/Parts.h"
#include "media/PlaySE.h"
#include "menu/MenuServices.h"
#include "party/PartyBattle.h"
#include "party/PartyOptions.h"
#include "party/PartyServices.h"
#include "party/PartyStats.h"
#include "record/Pipkorn.h"

int GetMaxPartyLevel()
{
    if (TheCharacter == nullptr)
        return 0;
    // Every member counts, knocked out or not. With no party, or every level at or below 0, the
    // result is 0.
    int highest = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (TheCharacter->level[m] > highest)
            highest = TheCharacter->level[m];
    return highest;
}

namespace {

// Per member index, the new game's base maximum, maximum and current HP.
constexpr std::int32_t kNewGameMaxHp[PARTY_MEMBER_COUNT] = {200, 160, 120};
constexpr std::int16_t kNewGameSp = 255;
constexpr std::int16_t kNewGameStock = 255;
constexpr std::uint32_t kNewGameCurable = AILMENT_EFFECT_BITS;
constexpr int kNewGameOptions[BATTLE_OPTION_COUNT] = {3, 5, 4, 0, 0, 0};

} // namespace

void InitPartyNewGame()
{
    if (TheCharacter == nullptr)
        return;
    CCharacter& party = *TheCharacter;
    party.ResetKeepingTextures();
    std::fill(std::begin(party.learned), std::end(party.learned), std::uint8_t{0});
    std::fill(std::begin(party.autoMagicAllowed), std::end(party.autoMagicAllowed), std::uint8_t{0});
    // Only magic 0 starts learned and allowed for automatic use.
    party.learned[0] = 1;
    party.autoMagicAllowed[0] = 1;
    party.curableMask = kNewGameCurable;
    party.money = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        party.exp[m] = 0;
        party.level[m] = 1;
        // The four first stats come from row m of MEMBER_STAT_TABLE, narrowed to 16 bits.
        for (int s = 0; s < 4; ++s)
            party.statsA[m][s] = static_cast<std::int16_t>(MEMBER_STAT_TABLE[m][s]);
        party.baseMaxHp[m] = kNewGameMaxHp[m];
        party.maxHp[m] = kNewGameMaxHp[m];
        party.hp[m] = kNewGameMaxHp[m];
        party.hpPercent[m] = 100;
        party.sp[m] = kNewGameSp;
        party.equipment[EQUIP_WEAPON][m] = 0;
        party.equipment[EQUIP_ARMOR][m] = 0;
        // The accessory starts at -1, which is none, while weapon and armour start at piece 0.
        party.equipment[EQUIP_ACCESSORY][m] = -1;
        party.memberOptions[m][1] = 1;
        party.memberOptions[m][2] = 1;
    }
    // On the first page, the slots below QUICK_FIXED_SLOTS keep their fixed commands; every other
    // slot is emptied.
    for (int set = 0; set < QUICK_SLOT_PAGES; ++set)
        for (int slot = set == 0 ? QUICK_FIXED_SLOTS : 0; slot < QUICK_SLOTS_PER_PAGE; ++slot)
            party.quickSlots[set][slot] = {0, 0};
    // Options are set with apply false, so no member action is checked against the new values.
    for (int option = 0; option < BATTLE_OPTION_COUNT; ++option)
        SetBattleOption(option, kNewGameOptions[option], false);
    // The leader field and MagicOff are reset before RefreshMagicUsable runs, so it sees the new
    // game's settings.
    LeaderField::Set(party.partyWordC, 0);
    MagicOff::Clear(party.partyWordC);
    RefreshMagicUsable();
    SkillPoints::Set(party.partyWordD, 0);
    // The stocks start full; the first map's maxima cut them.
    std::fill(std::begin(party.stock), std::end(party.stock), kNewGameStock);
}

namespace {

std::uint8_t Percent(std::int64_t value, std::int64_t maximum)
{
    // A maximum of 0 or less counts as full, giving 100. Otherwise this is an integer percent, so
    // 30 of 120 gives 25.
    return static_cast<std::uint8_t>(maximum <= 0 ? 100 : value * 100 / maximum);
}

// The leader when it lacks some and healing it first is on, else the lowest
// share (ties keep the lower index; a maximum of 0 counts as full).
template <typename Value, typename Maximum> int PickLowest(const Value* values, const Maximum* maxima)
{
    if (TheCharacter == nullptr)
        return 0;
    const int leader = TheCharacter->Leader();
    // The leader index is checked against the member count before it indexes the arrays.
    if (TheCharacter->HealsLeaderFirst() && leader < PARTY_MEMBER_COUNT && values[leader] < maxima[leader])
        return leader;
    int lowest = 0;
    // Shares compare as whole percents. 119 of 200 and 59 of 100 both give 59, so the lower index
    // stays.
    for (int m = 1; m < PARTY_MEMBER_COUNT; ++m)
        if (Percent(values[m], maxima[m]) < Percent(values[lowest], maxima[lowest]))
            lowest = m;
    return lowest;
}

// The member's figures as they stand, on the status panel; the setters
// would clamp them to maxima the re-equipping has not recomputed yet.
void ShowMember(const CCharacter& party, int m)
{
    CBattleBackground* panel = TheBattleBackground;
    if (panel == nullptr)
        return;
    panel->SetHudLevel(m, party.level[m]);
    panel->SetHudExp(m, party.exp[m]);
    panel->SetHudHp(m, party.hp[m]);
    panel->SetHudMaxHp(m, party.maxHp[m]);
    panel->SetHudSp(m, party.sp[m]);
    panel->SetHudMaxSp(m, party.maxSp[m]);
    for (int s = 0; s < 4; ++s) {
        panel->SetHudMemberValueA(m, s, static_cast<std::uint16_t>(party.statsA[m][s]));
        panel->SetHudMemberValueB(m, s, static_cast<std::uint16_t>(party.statsB[m][s]));
    }
}

// Everything derived comes from the pieces again (a save keeps only the ids).
void ReequipMember(CCharacter& party, int m)
{
    // Each slot is worn again from its stored id. Max HP is recomputed last from the base maximum
    // and the abilityBits as the equipping left them.
    for (int kind : {EQUIP_WEAPON, EQUIP_ARMOR, EQUIP_ACCESSORY})
        EquipMemberItem(m, kind, party.equipment[kind][m]);
    SetMemberMaxHP(m, party.baseMaxHp[m], party.abilityBits[m]);
}

} // namespace

int PickLowestHPMember()
{
    return TheCharacter == nullptr ? 0 : PickLowest(TheCharacter->hp, TheCharacter->maxHp);
}

int PickLowestMPMember()
{
    return TheCharacter == nullptr ? 0 : PickLowest(TheCharacter->sp, TheCharacter->maxSp);
}

void ShowPartyStocks()
{
    if (TheCharacter == nullptr || TheBattleBackground == nullptr)
        return;
    for (int k = 0; k < STOCK_COUNT; ++k)
        TheBattleBackground->SetHudColumnValue(k, TheCharacter->stock[k]);
}

void ShowPartyHpSpAndStocks()
{
    if (TheCharacter == nullptr || TheBattleBackground == nullptr)
        return;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        TheBattleBackground->SetHudHp(m, TheCharacter->hp[m]);
        TheBattleBackground->SetHudSp(m, TheCharacter->sp[m]);
    }
    ShowPartyStocks();
}

void RefreshPartyDisplay()
{
    if (TheCharacter != nullptr) {
        CCharacter& party = *TheCharacter;
        // All panels are shown with the figures as loaded before any member is re-equipped.
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            ShowMember(party, m);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            ReequipMember(party, m);
        // The stocks as they stand: a new game's 255 waits for the first map's maxima.
        ShowPartyStocks();
        if (TheBattleBackground != nullptr) {
            TheBattleBackground->SetHudColumnMaxima(party.stockMax);
            TheBattleBackground->SetHudHitCount(0);
        }
        SetMoney(party.money, true);
        RefreshMagicUsable();
    }
    // The map menu and the item lists are refreshed even when there is no party.
    if (TheMapMenu != nullptr)
        TheMapMenu->ResetMapMenuState();
    if (TheGameData != nullptr)
        TheGameData->RebuildItemLists(LIST_ALL, false);
}

void SetPartyFlag30Ex(std::uint32_t value, bool toggle, bool refreshIndicators, bool sound)
{
    if (TheCharacter == nullptr)
        return;
    CCharacter& party = *TheCharacter;
    // Sound 5 plays before the flag changes, whatever the outcome.
    if (sound)
        PlaySoundEffect(5);
    // With toggle, the flag becomes the negation of PartyFlag30(); otherwise only bit 0 of value
    // counts.
    MagicOff::Set(party.partyWordC, toggle ? !party.PartyFlag30() : (value & 1u));
    const BattleMember& third = party.members[2];
    // Setting the flag stops member 2's magic only when it is casting, is not down, is not the
    // leader and KeepMagic is clear. Clearing the flag stops nothing.
    if (party.PartyFlag30() && third.Action() == ACTION_MAGIC && !third.IsDown() &&
        !KeepMagic::IsSet(party.partyWordC) && party.Leader() != 2) {
        ResetMemberFlagsAndAction(2);
        party.SetMemberSpriteRect(2);
    }
    if (refreshIndicators)
        RebuildMemberIndicators();
}

// Using an item or a magic outside battle: what it does to the party, and
// when it does nothing (and so is not spent).
#include "party/PartyServices.h"
#include "record/Pipkorn.h"
#include "media/PlaySE.h"
#include "record/UseRuleTables.h"

namespace {

// Played for the growth items and by ApplyRestoreItem. The value -1 means no sound is played.
constexpr int kOtherSound = 7; // after the others
// Passed to SetMemberHP as the amount for a full restore.
constexpr std::int32_t kFullHeal = PARTY_MAX_HP;

bool IsMember(int member)
{
    return member >= 0 && member < PARTY_MEMBER_COUNT;
}

// Uses >=, so a value above the maximum also counts as full. Callers must check TheCharacter and
// the member index before calling.
bool FullHp(int member)
{
    return TheCharacter->hp[member] >= TheCharacter->maxHp[member];
}

bool FullSp(int member)
{
    return TheCharacter->sp[member] >= TheCharacter->maxSp[member];
}

// Truncates. For example, maximum HP 250 at 80 percent gives 200, and 99 at 75 percent gives 74.
std::int32_t HealAmount(int member, int percent)
{
    return TheCharacter->maxHp[member] * percent / 100;
}

// One member by `percent` of its maximum HP; false when it is at full HP.
bool HealOne(int member, int percent)
{
    if (!IsMember(member) || FullHp(member))
        return false;
    SetMemberHP(member, HealAmount(member, percent), false);
    return true;
}

// Every member; false when even the most hurt one is at full HP.
bool HealAll(int percent)
{
    // Only the member chosen by PickLowestHPMember is tested. If that member is full, the item is
    // not spent; otherwise every member is healed, full ones included.
    if (FullHp(PickLowestHPMember()))
        return false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        SetMemberHP(m, HealAmount(m, percent), false);
    return true;
}

bool RestoreSpOne(int member, int amount)
{
    if (!IsMember(member) || FullSp(member))
        return false;
    // Returns true once the member is short of SP, whatever SetMemberMP then adds.
    SetMemberMP(member, amount, false);
    return true;
}

bool RestoreSpAll(int amount)
{
    // Works like HealAll, but tests the member chosen by PickLowestMPMember.
    if (FullSp(PickLowestMPMember()))
        return false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        SetMemberMP(m, amount, false);
    return true;
}

// Whom a full restore goes to when the item chooses.
int PickFullRestoreMember()
{
    const int leader = TheCharacter->Leader();
    // The leader comes first only when HealsLeaderFirst holds and the leader is short of either HP
    // or SP.
    if (TheCharacter->HealsLeaderFirst() && IsMember(leader) && (!FullHp(leader) || !FullSp(leader)))
        return leader;
    const int lowestHp = PickLowestHPMember();
    // If even the lowest-HP member is at full HP, the member lowest in SP gets the restore
    // instead.
    return FullHp(lowestHp) ? PickLowestMPMember() : lowestHp;
}

bool RestoreFully(int member)
{
    // Refused only when the member is full in both HP and SP. A gap in either one is enough.
    if (!IsMember(member) || (FullHp(member) && FullSp(member)))
        return false;
    SetMemberHP(member, kFullHeal, false);
    SetMemberMP(member, FULL_SP_HEAL, false);
    return true;
}

bool RestoreAllFully()
{
    // Uses the same two picks as HealAll and RestoreSpAll. Only when both are full is nothing
    // done.
    if (FullHp(PickLowestHPMember()) && FullSp(PickLowestMPMember()))
        return false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SetMemberHP(m, kFullHeal, false);
        SetMemberMP(m, FULL_SP_HEAL, false);
    }
    return true;
}

bool RaiseMaxHp(int member)
{
    if (!IsMember(member) || TheCharacter->baseMaxHp[member] >= PARTY_MAX_HP)
        return false;
    // Adds 10 but stops at the cap. For example, a base 5 below PARTY_MAX_HP becomes PARTY_MAX_HP.
    const std::int32_t raised = TheCharacter->baseMaxHp[member] + 10;
    SetMemberMaxHP(member, raised < PARTY_MAX_HP ? raised : PARTY_MAX_HP, TheCharacter->abilityBits[member]);
    return true;
}

bool RaiseStat(int member, int stat)
{
    if (!IsMember(member) || TheCharacter->statsA[member][stat] >= GROWTH_STAT_CAP)
        return false;
    // Raises the stat by exactly one. The check above keeps it from going past GROWTH_STAT_CAP.
    SetMemberSlotA(member, stat, TheCharacter->statsA[member][stat] + 1, true);
    return true;
}

} // namespace

// Uses one held item outside battle. It returns false without spending anything when the item is
// not held or changes nothing; on success it plays a sound and takes away one item.
bool GameData::UseFieldItem(int item, int member, bool autoTarget, bool throughList)
{
    if (TheCharacter == nullptr || item < 0 || item >= FIELD_ITEM_LIMIT || heldItems[item] < 1)
        return false;
    // With autoTarget, HP items go to the member with the lowest HP and SP items to the member
    // with the lowest SP. The growth items below always use `member`.
    const int lowestHp = autoTarget ? PickLowestHPMember() : member;
    const int lowestSp = autoTarget ? PickLowestMPMember() : member;
    bool used = false;
    int sound = SE_HEAL;
    switch (item) {
    case 0:
    case 1:
    case 5:
    case 6:
    case 7:
    case 14:
    case 16:
    case 18:
    case 20:
    case 40:
    case 45:
        used = HealOne(lowestHp, GetItemHealPercent(item));
        break;
    case 2:
    case 42:
    case 47:
        used = HealAll(GetItemHealPercent(item));
        break;
    case 8:
    case 9:
    case 19:
    case 41:
    case 46:
        used = RestoreSpOne(lowestSp, GetItemMpRestoreAmount(item));
        break;
    case 10:
    case 43:
    case 44:
        used = RestoreSpAll(GetItemMpRestoreAmount(item));
        break;
    case 11:
        used = RestoreFully(autoTarget ? PickFullRestoreMember() : member);
        break;
    case 12:
        used = RestoreAllFully();
        break;
    case 35:
        used = RaiseMaxHp(member);
        // Growth items replace SE_HEAL with kOtherSound.
        sound = kOtherSound;
        break;
    case 36:
    case 37:
    case 38:
    case 39:
        used = RaiseStat(member, item - 36);
        sound = kOtherSound;
        break;
    default:
        if (item >= FIRST_STOCK_ITEM && item <= DRAIN_STOCK_ITEM) {
            // ApplyRestoreItem plays kOtherSound itself, and -1 keeps the sound from being played
            // twice.
            used = ApplyRestoreItem(item, false);
            sound = -1; // the stock item has played its own
        }
        break;
    }
    if (!used)
        return false;
    if (sound >= 0)
        PlaySoundEffect(sound);
    // With throughList the item is removed through RemoveItem's item category; otherwise the held
    // count is decremented directly.
    if (throughList)
        RemoveItem(ITEM_CATEGORY_ITEM, item, 1);
    else
        --heldItems[item];
    return true;
}

// The stock items add to one stock. The last one, DRAIN_STOCK_ITEM, takes 100 from every stock.
// `inBattle` only matters for the drain.
bool GameData::ApplyRestoreItem(int item, bool inBattle)
{
    if (TheCharacter == nullptr || item < FIRST_STOCK_ITEM || item > DRAIN_STOCK_ITEM)
        return false;
    CCharacter& party = *TheCharacter;
    if (item < DRAIN_STOCK_ITEM) {
        // The same modulo mapping as CheckItemUsable, so the check and the effect always agree on
        // the stock.
        const int kind = (item - FIRST_STOCK_ITEM) % STOCK_COUNT;
        if (party.stock[kind] >= party.stockMax[kind])
            return false;
        // SetPartyStock takes a change. The first STOCK_COUNT items add 50 and the later runs add
        // 100.
        SetPartyStock(kind, item < FIRST_STOCK_ITEM + STOCK_COUNT ? 50 : 100, false);
    } else {
        // On maps that refill stocks, the drain is refused outside battle, just as
        // MapAllowsStockDrain marks it in CheckItemUsable.
        if (!inBattle && MapRefillsStocks())
            return false;
        bool anyStock = false;
        for (int k = 0; k < STOCK_COUNT; ++k)
            anyStock = anyStock || party.stock[k] != 0;
        if (!anyStock)
            return false;
        // Takes 100 from every stock, even the empty ones, once any stock is non-zero.
        for (int k = 0; k < STOCK_COUNT; ++k)
            SetPartyStock(k, -100, false);
    }
    PlaySoundEffect(kOtherSound);
    return true;
}

bool GameData::UseFieldMagic(int magic, int member, bool autoTarget)
{
    if (TheCharacter == nullptr || magic < 0 || magic >= MAGIC_COUNT || TheCharacter->learned[magic] == 0)
        return false;
    const int stock = MagicStock(magic);
    const int cost = MagicCostTable[magic];
    // Compares the stored stock only. Charge, which UsableStock counts in battle, does not count
    // here.
    if (TheCharacter->stock[stock] < cost)
        return false;
    // With autoTarget, the target is the member with the lowest HP, for both single-target magics.
    const int target = autoTarget ? PickLowestHPMember() : member;
    bool used = false;
    switch (magic) {
    // Magic 16 heals 80 percent, 19 heals 75 percent, and 18 heals 60 percent on every member. Any
    // other magic leaves `used` false and costs nothing.
    case 16:
        used = HealOne(target, 80);
        break;
    case 19:
        used = HealOne(target, 75);
        break;
    case 18:
        used = HealAll(60);
        break;
    default:
        break;
    }
    if (!used)
        return false;
    // The cost is taken only after the effect has worked, so a refused cast keeps the stock.
    SetPartyStock(stock, -cost, false);
    PlaySoundEffect(SE_HEAL);
    return true;
}

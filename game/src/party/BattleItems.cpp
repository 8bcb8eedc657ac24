// Battle items: who an item goes to, what it does, whether it is used up,
// and the cooldown that keeps the next item back for the item's seconds.
#include <algorithm>

#include "core/GameConstants.h"
#include "core/GameDataTables.h"
#include "core/Random.h"
#include "party/Character.h"
#include "party/MemberAttacks.h"
#include "party/PartyBattleHelpers.h"
#include "party/PartyQueries.h"
#include "party/PartyRecovery.h"
#include "party/PartyServices.h"
#include "party/StatusEffects.h"
#include "party/ThirdMember.h"
#include "platform/LittleEndian.h"
#include "record/Pipkorn.h"
#include "record/UseRuleTables.h"

namespace {

// Using item 21 never removes it from the held items (see UseBattleItem), and it revives every
// downed member at kRevivePercent.
constexpr int kEndlessItem = 21;
// Index of the little-endian 32-bit word in an item row, at byte offset 4 * 13 = 52, whose low
// byte is the cooldown in seconds.
constexpr int kCooldownWord = 13;
constexpr int kRevivePercent = 35;
// Item 13 revives at kRandomReviveBase + (GameRandom() * 81 >> 15) percent; a random value below
// 32768 gives 20 to 100.
constexpr int kRandomReviveBase = 20;
constexpr int kRandomReviveSpread = 81;

bool Hurt(int member)
{
    const CCharacter& party = TheParty();
    // A member with maxHp 0 never counts as hurt.
    return party.maxHp[member] > 0 && party.hp[member] < party.maxHp[member];
}

bool Ailing(int member)
{
    // A downed member never counts as ailing, so ailment cures and ailment-based targeting pass
    // over it.
    return IsMemberUp(member) && (TheParty().members[member].effectBits & AILMENT_EFFECT_BITS) != 0;
}

bool SpLacking(int member)
{
    return TheParty().sp[member] < TheParty().maxSp[member];
}

bool StLacking(int member)
{
    return TheParty().st[member] < TheParty().maxSt[member];
}

bool NeedsRestore(int member)
{
    // A downed member always needs restoring; an up member needs it when any of HP, ailments, SP
    // or ST is short of full.
    return !IsMemberUp(member) || Hurt(member) || Ailing(member) || SpLacking(member) || StLacking(member);
}

// Returns the lowest member index that passes the test, or -1 when none does.
int FirstWhere(bool (*test)(int))
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (test(m))
            return m;
    return -1;
}

bool Down(int member)
{
    return !IsMemberUp(member);
}

bool IsReviveItem(int item)
{
    // The items that may target a downed member; ApplyBattleItem moves every other item away from
    // a downed target.
    return item == 6 || item == 7 || item == 16 || item == 11 || item == 12 || item == 13 || item == kEndlessItem;
}

// The leader when the party heals it first and it is up and needs the item.
bool LeaderFirst(bool (*needs)(int))
{
    const int leader = TheParty().Leader();
    return TheParty().HealsLeaderFirst() && IsMemberUp(leader) && needs(leader);
}

bool HurtOrAiling(int member)
{
    return Hurt(member) || Ailing(member);
}

// Chooses the target when the player did not, checking the most pressing need first in each item
// group. It can return -1 (items 3, 15 and 13 when nobody qualifies), which ApplyBattleItem
// rejects.
int AutoTarget(int item)
{
    const int leader = TheParty().Leader();
    switch (item) {
    case 3:
    case 15:
        return FirstWhere(Ailing);
    case 5:
    case 18:
        if (LeaderFirst(HurtOrAiling))
            return leader;
        // Ailing members come before the heal choice; with nobody ailing, FirstWhere gives -1 and
        // ChooseHealTarget decides.
        return FirstWhere(Ailing) >= 0 ? FirstWhere(Ailing) : ChooseHealTarget();
    case 6:
    case 7:
    case 16:
        if (Down(leader))
            return leader;
        // A downed leader is revived first, then the lowest-index downed member, and only with
        // nobody down does the heal choice apply.
        return FirstWhere(Down) >= 0 ? FirstWhere(Down) : ChooseHealTarget();
    case 8:
    case 9:
    case 19:
        return ChooseLowestSpMember();
    case 11:
    case 12: {
        if (LeaderFirst(NeedsRestore))
            return leader;
        // Downed members come before ailing ones. Next comes the heal choice if it is hurt, then
        // the lowest-SP member if it lacks SP. Otherwise the lowest-ST member is returned whether
        // or not it lacks ST.
        for (bool (*needs)(int) : {Down, Ailing})
            if (FirstWhere(needs) >= 0)
                return FirstWhere(needs);
        if (Hurt(ChooseHealTarget()))
            return ChooseHealTarget();
        if (SpLacking(ChooseLowestSpMember()))
            return ChooseLowestSpMember();
        return ChooseLowestStMember();
    }
    case 13:
        return FirstWhere(Down);
    default:
        return ChooseHealTarget();
    }
}

void GiveRandomAilment(int member)
{
    CCharacter& party = *TheCharacter;
    ApplyHitStatusEffects(party.members[member], EFFECT_SIDE_PARTY, member, RandomAilmentEffect(), 0);
}

bool HealPercent(int item, int target, bool revive)
{
    // Fails only for an up member at full HP; a downed target goes ahead, with revive passed on to
    // HealMemberPercent.
    if (!Hurt(target) && IsMemberUp(target))
        return false;
    HealMemberPercent(target, GetItemHealPercent(item), revive, true);
    return true;
}

// Each case first checks that the item would change something and returns false if not, so
// UseBattleItem uses nothing up; true means the effect was applied.
bool ApplyTo(int item, int target)
{
    switch (item) {
    case 0:
    case 1:
    case 14:
    case 20:
        return HealPercent(item, target, false);
    case 2:
        // Item 2 heals every up member, but only when the chosen target is hurt; ApplyBattleItem
        // always chooses that target itself.
        if (!Hurt(target))
            return false;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (IsMemberUp(m))
                HealMemberPercent(m, FULL_HEAL_PERCENT, false, true);
        return true;
    case 3:
    case 15:
        if (!Ailing(target))
            return false;
        CureMemberAilments(target);
        return true;
    case 4:
    case 17:
        // Party-wide cures need only one ailing member to be allowed.
        if (FirstWhere(Ailing) < 0)
            return false;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            CureMemberAilments(m);
        return true;
    case 5:
    case 18:
        if (!HurtOrAiling(target))
            return false;
        // Heal, then cure: a member at full HP still sees its heal of 0.
        HealMemberPercent(target, GetItemHealPercent(item), false, true);
        if (IsMemberUp(target))
            CureMemberAilments(target);
        return true;
    case 6:
    case 7:
    case 16:
        return HealPercent(item, target, true);
    case 8:
    case 9:
    case 19:
        if (!SpLacking(target))
            return false;
        HealMemberMP(target, static_cast<std::uint32_t>(GetItemMpRestoreAmount(item)), true, true);
        return true;
    case 10:
        // Item 10 refills SP for everyone, but is allowed only when its target, always
        // ChooseLowestSpMember, lacks SP.
        if (!SpLacking(target))
            return false;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            HealMemberMP(m, FULL_SP_HEAL, true, true);
        return true;
    case 11:
        if (!NeedsRestore(target))
            return false;
        RestoreMemberFully(target);
        return true;
    case 12:
        if (FirstWhere(NeedsRestore) < 0)
            return false;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            RestoreMemberFully(m);
        return true;
    case 13:
        // Item 13 works only on a downed target, and adds a random ailment when the member is up
        // after the heal.
        if (IsMemberUp(target))
            return false;
        HealMemberPercent(target, kRandomReviveBase + (GameRandom() * kRandomReviveSpread >> 15), true, true);
        if (IsMemberUp(target))
            GiveRandomAilment(target);
        return true;
    case kEndlessItem:
        if (FirstWhere(Down) < 0)
            return false;
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if (Down(m))
                HealMemberPercent(m, kRevivePercent, true, true);
        return true;
    default:
        // Items without a case here go to the game data's restore handler; with no game data they
        // fail.
        return TheGameData != nullptr && TheGameData->ApplyRestoreItem(item, true);
    }
}

// The item's cooldown in seconds: the low byte of its row's last word.
int CooldownSeconds(int item)
{
    // With no item table, no item has a cooldown.
    if (ItemTable == nullptr)
        return 0;
    const unsigned char* row = ItemTable + static_cast<std::size_t>(item) * ITEM_ROW_SIZE;
    return static_cast<int>(plat::LoadLe32(row + 4 * kCooldownWord) & 0xFFu);
}

} // namespace

bool ApplyBattleItem(int item, int member, bool autoTarget)
{
    // Fails for an item out of range or when every member is down.
    if (item < 0 || item > BATTLE_ITEM_LAST || FirstWhere(IsMemberUp) < 0)
        return false;
    int target = member;
    // Item 10 always targets the lowest-SP member and item 2 always auto-targets, whatever member
    // and autoTarget say.
    if (autoTarget || item == 2 || item == 10)
        target = item == 10 ? ChooseLowestSpMember() : AutoTarget(item);
    if (target < 0 || target >= PARTY_MEMBER_COUNT)
        return false;
    // A non-revive item aimed at a downed member moves to FindOtherAliveMember, and a -1 or
    // still-downed result fails.
    if (!IsReviveItem(item) && Down(target)) {
        target = FindOtherAliveMember(target);
        if (target < 0 || Down(target))
            return false;
    }
    return ApplyTo(item, target);
}

bool UseBattleItem(int item, int member, bool autoTarget)
{
    // At least one must be held. The count drops only after a successful apply, so a refused item
    // is not spent.
    if (item < 0 || item > BATTLE_ITEM_LAST || TheGameData == nullptr || TheGameData->heldItems[item] <= 0)
        return false;
    CCharacter& party = *TheCharacter;
    // While uses are limited, a zero counter blocks every item, and each successful use calls
    // SetBattleItemCounter(-1, false).
    const bool limited = ItemUsesLimited::IsSet(party.partyWordD);
    if (limited && ItemUsesLeft::Get(party.partyWordD) == 0)
        return false;
    if (!ApplyBattleItem(item, member, autoTarget))
        return false;
    if (item != kEndlessItem)
        TheGameData->RemoveItem(ITEM_CATEGORY_ITEM, item, 1);
    if (limited)
        SetBattleItemCounter(-1, false);
    // A 3-second item sets itemCooldownLength to 3 * FRAMES_PER_SECOND and restarts the frame
    // count; a 0-second item leaves any running cooldown untouched.
    const int seconds = CooldownSeconds(item);
    if (seconds > 0) {
        ItemCooldownRunning::Set(party.partyWordB, 1);
        party.itemCooldownFrame = 0;
        party.itemCooldownLength = static_cast<std::int16_t>(seconds * FRAMES_PER_SECOND);
    }
    return true;
}

// Called once a frame, it counts the running cooldown up. When the count reaches its length it
// clears the running flag, sets the ready flag and clears the ready counter.
void TickItemCooldown()
{
    CCharacter& party = *TheCharacter;
    if (!ItemCooldownRunning::IsSet(party.partyWordB) || ++party.itemCooldownFrame < party.itemCooldownLength)
        return;
    ItemCooldownRunning::Clear(party.partyWordB);
    ItemReadyShown::Set(party.partyWordC, 1);
    ItemReadyCounter::Clear(party.partyWordC);
}

int GetTimerSeconds()
{
    const CCharacter& party = TheParty();
    // Whole seconds left, rounded up and held to 1..255, so an ended cooldown still reads 1.
    // Example with FRAMES_PER_SECOND at 60: 61 frames left gives 2.
    const int left = std::max(party.itemCooldownLength - party.itemCooldownFrame, 0);
    return std::clamp((left + FRAMES_PER_SECOND - 1) / FRAMES_PER_SECOND, 1, 255);
}

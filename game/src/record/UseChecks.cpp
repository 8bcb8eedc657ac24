// Whether an item, a magic or the third member's special command can be used
// now and on whom: the menus grey out entries and mark targets by these masks.
#include <algorithm>
#include <cstring>

#include "party/PartyServices.h"
#include "record/Pipkorn.h"
#include "record/UseRuleTables.h"

namespace {

// The third member cannot cast under these effects, nor use its special command.
constexpr std::uint32_t kMagicBlockingEffects = 0x8080;
// CheckSpecialUsable refuses both special commands while the third member has any of these bits
// set.
constexpr std::uint32_t kSpecialBlockingEffects = 0x8040;
// When this bit is already set on the third member, kind 2 is marked as having no effect instead
// of valid.
constexpr std::uint32_t kSpecialCuredEffect = 1u << 4;

// The items used on one member.
constexpr int kSingleTargetItems[] = {0,  1,  3,  5,  6,  7,  8,  9,  11, 13, 14, 15, 16,
                                      18, 19, 20, 35, 36, 37, 38, 39, 40, 41, 45, 46};

// Scans the table linearly. CheckItemUsable returns this result on every path, its early refusals
// included.
bool IsSingleTargetItem(int item)
{
    for (int single : kSingleTargetItems)
        if (item == single)
            return true;
    return false;
}

// The party as the checks see it; being knocked out counts only in battle.
class PartyView {
public:
    // Keeps a reference to the party, so the view must not outlive the CCharacter it was built
    // from.
    PartyView(const CCharacter& party, bool inBattle) : party_(party), inBattle_(inBattle) {}

    // Outside battle this is always false, so every member counts as Up and a rule that needs a
    // Down member never passes.
    bool Down(int m) const { return inBattle_ && party_.IsKnockedOut(m); }
    bool Up(int m) const { return !Down(m); }
    // Compares only current HP with maximum HP. Knockout is not checked here, which is why
    // HurtAndUp exists.
    bool Hurt(int m) const { return party_.hp[m] < party_.maxHp[m]; }
    bool HurtAndUp(int m) const { return Hurt(m) && Up(m); }
    bool LacksSp(int m) const { return party_.sp[m] < party_.maxSp[m]; }
    bool LacksGauge(int m) const { return party_.st[m] < party_.maxSt[m]; }
    // True when the member has any bit of AILMENT_EFFECT_BITS set.
    bool Ailing(int m) const { return (party_.members[m].effectBits & AILMENT_EFFECT_BITS) != 0; }
    // `stat` picks the column of statsA. Items 36 to 39 pass 0 to 3.
    bool StatBelowCap(int m, int stat) const { return party_.statsA[m][stat] < GROWTH_STAT_CAP; }
    bool AnyStock() const
    {
        // True when any of the STOCK_COUNT stock counts is non-zero.
        return std::any_of(party_.stock, party_.stock + STOCK_COUNT, [](std::int16_t s) { return s != 0; });
    }

    // What the magic's stock holds for it; in battle what has charged counts too.
    int UsableStock(int magic) const
    {
        // MagicStock maps the magic onto the stock that pays for it.
        const int k = MagicStock(magic);
        if (!inBattle_)
            return party_.stock[k];
        // A charge level outside the table charges nothing, like level 0.
        const int level = party_.stockRegenSpeed[k] < 8 ? party_.stockRegenSpeed[k] : 0;
        // Integer division drops the remainder. For example, with stock 3, frame 40, bonus 8 and
        // divisor 16, the result is 3 + 48 / 16 = 6.
        return party_.stock[k] + (party_.stockRegenFrame[k] + MagicChargeBonusTable[magic]) / ChargeDivisorTable[level];
    }

private:
    // Held by reference; the view copies no party data.
    const CCharacter& party_;
    // Decides whether knockouts count (Down) and whether charge counts toward stock (UsableStock).
    bool inBattle_;
};

// Writes one mark per member into `mask`, which must hold PARTY_MEMBER_COUNT entries. Every caller
// clears three entries first.
template <typename Rule> void MarkMembers(std::uint8_t mask[3], Rule rule)
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        mask[m] = rule(m);
}

// Stops at the first member that passes.
template <typename Test> bool AnyMember(Test test)
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (test(m))
            return true;
    return false;
}

// Gives only the valid and none marks. USE_MARK_NO_EFFECT and USE_MARK_NO_STOCK are set directly
// by the callers.
std::uint8_t Mark(bool valid)
{
    return valid ? USE_MARK_VALID : USE_MARK_NONE;
}

// The item cooldown runs (the word is negative), or the battle limits item
// uses and none is left.
bool NoItemsInBattle(const CCharacter& party)
{
    // Reads the word as signed, so its top bit alone decides whether the cooldown is running.
    const bool cooldown = static_cast<std::int32_t>(party.partyWordB) < 0;
    const bool usesLimited = (party.partyWordD & (1u << 28)) != 0;
    // A three-bit count in bits 18 to 20. With bit 28 set and those three bits zero, no item can
    // be used.
    const bool noUsesLeft = ((party.partyWordD >> 18) & 7u) == 0;
    return cooldown || (usesLimited && noUsesLeft);
}

// The drain item is refused outside battle on maps that refill stocks. ApplyRestoreItem applies
// the same rule when the item is used.
bool MapAllowsStockDrain()
{
    return !MapRefillsStocks();
}

} // namespace

// Fills one mark per member for `item` and returns whether the item targets one member. The mask
// is cleared first, so every early return leaves all entries at USE_MARK_NONE.
bool GameData::CheckItemUsable(int item, std::uint8_t mask[3], bool inBattle) const
{
    std::memset(mask, USE_MARK_NONE, 3);
    const bool single = IsSingleTargetItem(item);
    if (TheCharacter == nullptr || item < 0 || item >= FIELD_ITEM_LIMIT)
        return single;
    const CCharacter& party = *TheCharacter;
    // In battle, items from FIRST_GROWTH_ITEM up are refused, and so is every item while
    // NoItemsInBattle holds. Outside battle only 13 and 21 are refused: their rule below needs a
    // Down member, which never happens outside battle.
    if (inBattle ? item >= FIRST_GROWTH_ITEM || NoItemsInBattle(party) : item == 13 || item == 21)
        return single;
    const PartyView view(party, inBattle);
    switch (item) {
    case 0:
    case 1:
    case 2:
    case 14:
    case 20:
    case 40:
    case 42:
    case 45:
    case 47:
        // These are valid on members that are hurt and still standing.
        MarkMembers(mask, [&](int m) { return Mark(view.HurtAndUp(m)); });
        break;
    case 3:
    case 4:
    case 15:
    case 17:
        // These only work in battle. Outside battle every entry stays none.
        MarkMembers(mask, [&](int m) { return Mark(inBattle && view.Ailing(m) && view.Up(m)); });
        break;
    case 5:
    case 18:
        MarkMembers(mask, [&](int m) { return Mark(view.HurtAndUp(m) || (inBattle && view.Ailing(m) && view.Up(m))); });
        break;
    case 6:
    case 7:
    case 16:
        MarkMembers(mask, [&](int m) {
            // Knocked-out members are valid. Hurt members who are standing get the no-effect mark,
            // so they show as targets that gain nothing.
            return view.Down(m) ? USE_MARK_VALID : view.HurtAndUp(m) ? USE_MARK_NO_EFFECT : USE_MARK_NONE;
        });
        break;
    case 8:
    case 9:
    case 10:
    case 19:
    case 41:
    case 43:
    case 44:
    case 46:
        MarkMembers(mask, [&](int m) { return Mark(view.LacksSp(m) && view.Up(m)); });
        break;
    case 11:
    case 12:
        MarkMembers(mask, [&](int m) {
            // There is no Up check here: a knocked-out member still qualifies if it is hurt or
            // short of SP.
            return Mark(view.Hurt(m) || view.LacksSp(m) || (inBattle && (view.Ailing(m) || view.LacksGauge(m))));
        });
        break;
    case 13:
    case 21:
        MarkMembers(mask, [&](int m) { return Mark(view.Down(m)); });
        break;
    case DRAIN_STOCK_ITEM:
        // A party-wide item: only mask[0] is set.
        mask[0] = Mark((inBattle || MapAllowsStockDrain()) && view.AnyStock());
        break;
    case 35:
        // Checks baseMaxHp, not the current maximum, against PARTY_MAX_HP.
        MarkMembers(mask, [&](int m) { return Mark(party.baseMaxHp[m] < PARTY_MAX_HP); });
        break;
    case 36: // members 0 and 1 gain from the first stat, the third member only looks on
        MarkMembers(mask, [&](int m) {
            return view.StatBelowCap(m, 0) ? (m < 2 ? USE_MARK_VALID : USE_MARK_NO_EFFECT) : USE_MARK_NONE;
        });
        break;
    case 37: // the second stat serves the third member
        MarkMembers(mask, [&](int m) {
            return view.StatBelowCap(m, 1) ? (m < 2 ? USE_MARK_NO_EFFECT : USE_MARK_VALID) : USE_MARK_NONE;
        });
        break;
    case 38:
    case 39:
        // Item 38 checks stat 2 and item 39 checks stat 3.
        MarkMembers(mask, [&](int m) { return Mark(view.StatBelowCap(m, item - 36)); });
        break;
    default:
        if (item >= FIRST_STOCK_ITEM && item < DRAIN_STOCK_ITEM) {
            // The kind wraps modulo STOCK_COUNT, so each later run of items reuses the same
            // stocks. With four stocks, FIRST_STOCK_ITEM + 5 gives kind 1.
            const int kind = (item - FIRST_STOCK_ITEM) % STOCK_COUNT;
            mask[0] = Mark(party.stock[kind] < party.stockMax[kind]);
        }
        break;
    }
    // For a party-wide item, any valid member makes mask[0] valid, so the caller can read mask[0]
    // alone. The other entries are left as they are.
    if (!single && AnyMember([&](int m) { return mask[m] == USE_MARK_VALID; }))
        mask[0] = USE_MARK_VALID;
    return single;
}

bool GameData::CheckMagicUsable(int magic, std::uint8_t mask[3], bool inBattle) const
{
    std::memset(mask, USE_MARK_NONE, 3);
    // Only magics 16 and 19 target one member.
    const bool single = magic == 16 || magic == 19;
    if (TheCharacter == nullptr || magic < 0 || magic >= MAGIC_COUNT)
        return single;
    const CCharacter& party = *TheCharacter;
    const PartyView view(party, inBattle);
    // The third member's state blocks casting only in battle. Outside battle this check is
    // skipped.
    if (inBattle &&
        ((party.members[THIRD_MEMBER].effectBits & kMagicBlockingEffects) != 0 || party.IsKnockedOut(THIRD_MEMBER)))
        return single;
    // In battle, UsableStock adds stock that has charged. When the stock is short, battle shows
    // every entry as no stock, while outside battle the entries stay none.
    if (view.UsableStock(magic) < MagicCostTable[magic]) {
        if (inBattle)
            std::memset(mask, USE_MARK_NO_STOCK, 3);
        return single;
    }
    switch (magic) {
    case 16:
        MarkMembers(mask, [&](int m) { return Mark(view.HurtAndUp(m)); });
        break;
    case 17:
        // Needs battle and any ailing member, whether knocked out or not. Only mask[0] is set.
        mask[0] = Mark(inBattle && AnyMember([&](int m) { return view.Ailing(m); }));
        break;
    case 18:
        mask[0] = Mark(AnyMember([&](int m) { return view.HurtAndUp(m); }));
        break;
    case 19:
        MarkMembers(mask, [&](int m) {
            // Like the revival items, except that hurt members get the no-effect mark here even if
            // they are knocked out.
            return view.Down(m) ? USE_MARK_VALID : view.Hurt(m) ? USE_MARK_NO_EFFECT : USE_MARK_NONE;
        });
        break;
    default:
        if (inBattle)
            std::memset(mask, USE_MARK_VALID, 3);
        break;
    }
    // In battle, no entry that got this far stays none; it becomes no effect. The early returns
    // above skip this step.
    if (inBattle)
        std::replace(mask, mask + 3, std::uint8_t{USE_MARK_NONE}, std::uint8_t{USE_MARK_NO_EFFECT});
    return single;
}

// Always returns false, because both commands act on the whole party. Knockout is checked without
// a battle flag, unlike the item and magic checks.
bool GameData::CheckSpecialUsable(int kind, std::uint8_t mask[3]) const
{
    std::memset(mask, USE_MARK_NONE, 3);
    if (TheCharacter == nullptr || (kind != 1 && kind != 2))
        return false;
    const CCharacter& party = *TheCharacter;
    const std::uint32_t effects = party.members[THIRD_MEMBER].effectBits;
    if (party.IsKnockedOut(THIRD_MEMBER) || (effects & kSpecialBlockingEffects) != 0 ||
        party.sp[THIRD_MEMBER] < SpecialCostTable[kind])
        return false;
    // Kind 1 is valid only while the third member is below its maximum HP; otherwise it is marked
    // as having no effect.
    if (kind == 1)
        mask[0] = party.hp[THIRD_MEMBER] < party.maxHp[THIRD_MEMBER] ? USE_MARK_VALID : USE_MARK_NO_EFFECT;
    else
        mask[0] = (effects & kSpecialCuredEffect) != 0 ? USE_MARK_NO_EFFECT : USE_MARK_VALID;
    return false;
}

// The battle's experience shared out among the members standing, the money,
// their texts in the result window, and both poured in step by step.
#include <algorithm>

#include "party/BattleOutcome.h"
#include "party/Character.h"
#include "party/PartyServices.h"
#include "party/PartyStats.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kExpTextWidth = 4;
// Ability bit that raises a member's share by a tenth.
constexpr std::uint32_t kAbilityMoreExp = 1u << 23;
// Smallest ExpKey gap at which NarrowTheGap moves any experience.
constexpr std::int64_t kGapRuleFrom = 150;

// Not the result window's ResultTextDigits (BattleResultWindow.cpp): these
// texts stop at ten digits, the width of the largest 32-bit value they hold.
int RewardTextDigits(std::int64_t value)
{
    // Counts decimal digits, giving 1 for 0 or a negative value; 9999 gives 4 and 10000 gives 5.
    int digits = 1;
    for (std::int64_t limit = 10; value >= limit && digits < 10; limit *= 10)
        ++digits;
    return digits;
}

void UpdateExpText(int member)
{
    CCharacter& party = *TheCharacter;
    const std::int32_t value = party.pendingExp[member];
    FormatNumberRight(party.expText[member], value, RewardTextDigits(value), kExpTextWidth);
}

void UpdateMoneyText()
{
    CCharacter& party = *TheCharacter;
    const int width = std::min(static_cast<int>(MoneyTextWidth::Get(party.partyWordE)), MONEY_TEXT_WIDTH_MAX);
    FormatNumberRight(party.moneyText, party.pendingMoney, RewardTextDigits(party.pendingMoney), width);
}

std::int64_t ExpKey(const CCharacter& party, int m)
{
    // Orders members by level first and by exp within the level, as one number.
    return std::int64_t{party.level[m]} * EXP_PER_LEVEL + party.exp[m];
}

// Part of the highest member's share goes to the lowest member when their
// levels lie far apart.
void NarrowTheGap(const CCharacter& party, std::int64_t share[PARTY_MEMBER_COUNT])
{
    int low = -1;
    int high = -1;
    // Only members not knocked out take part; on ties the lower index keeps low and high.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        if (party.IsKnockedOut(m))
            continue;
        if (low < 0 || ExpKey(party, m) < ExpKey(party, low))
            low = m;
        if (high < 0 || ExpKey(party, m) > ExpKey(party, high))
            high = m;
    }
    // Nothing moves with no standing member, one standing member, or all keys equal, since then
    // low and high are the same index.
    if (low < 0 || high == low)
        return;
    const std::int64_t gap = ExpKey(party, high) - ExpKey(party, low);
    // Also skips when the high member's share already fills its room, unless that member is at the
    // top level.
    if (gap < kGapRuleFrom || (share[high] >= GetExpRoom(high) && party.level[high] != PARTY_MAX_LEVEL))
        return;
    // Example: a gap of 1250 moves 12, a gap from 150 to 599 moves 5, and the amount is capped at
    // half the high share and trimmed so the low share stays within 9999.
    std::int64_t moved = gap / 100 >= 6 ? gap / 100 : 5;
    moved = std::min(moved, share[high] / 2);
    if (share[low] + moved > REWARD_EXP_MAX)
        moved = REWARD_EXP_MAX - share[low];
    moved = std::max<std::int64_t>(moved, 0);
    share[high] -= moved;
    share[low] += moved;
}

} // namespace

void DistributeBattleRewards(std::uint32_t exp)
{
    CCharacter& party = *TheCharacter;
    std::int64_t share[PARTY_MEMBER_COUNT] = {};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        std::fill(std::begin(party.expText[m]), std::end(party.expText[m]), u'\0');
        if (party.IsKnockedOut(m))
            continue;
        // exp * 1.1 is computed in double and truncated, so 95 gives 104.
        share[m] = (party.abilityBits[m] & kAbilityMoreExp) != 0 ? static_cast<std::int64_t>(exp * 1.1) : exp;
    }
    NarrowTheGap(party, share);
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        // Each share is capped by the member's room and by 9999. Knocked-out members get 0, and
        // every member's text, cleared above, is rebuilt.
        const std::int64_t given = std::min<std::int64_t>(share[m], GetExpRoom(m));
        party.pendingExp[m] = static_cast<std::int32_t>(std::clamp<std::int64_t>(given, 0, REWARD_EXP_MAX));
        party.shownExp[m] = party.pendingExp[m];
        UpdateExpText(m);
    }
}

void SetBattleMoneyReward(std::uint32_t amount, std::int8_t width)
{
    CCharacter& party = *TheCharacter;
    // Money above PARTY_MAX_MONEY is cut to it; the width is held to 0..6 and stored in
    // partyWordE, where UpdateMoneyText reads it back.
    party.pendingMoney = static_cast<std::int32_t>(std::min<std::uint32_t>(amount, PARTY_MAX_MONEY));
    party.shownMoney = party.pendingMoney;
    MoneyTextWidth::Set(party.partyWordE, static_cast<std::uint32_t>(std::clamp<int>(width, 0, MONEY_TEXT_WIDTH_MAX)));
    UpdateMoneyText();
}

void GiveExpToMember(std::uint32_t member, std::int32_t step)
{
    if (member >= PARTY_MEMBER_COUNT || step <= 0)
        return;
    CCharacter& party = *TheCharacter;
    // Each call pours in at most `step` of what is still pending, so repeated calls empty
    // pendingExp while the text shows the remainder.
    const std::int32_t given = std::min(party.pendingExp[member], step);
    if (given <= 0)
        return;
    AddMemberExp(static_cast<int>(member), given, false);
    party.pendingExp[member] -= given;
    UpdateExpText(static_cast<int>(member));
}

void GiveMoneyReward(std::uint32_t step)
{
    CCharacter& party = *TheCharacter;
    // A negative pending amount counts as 0, so nothing is paid.
    const std::int32_t given =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::max(party.pendingMoney, 0), std::int64_t{step}));
    if (given == 0)
        return;
    SetMoney(given, false);
    party.pendingMoney -= given;
    UpdateMoneyText();
}

std::int32_t GetExpRoom(int member)
{
    const CCharacter& party = *TheCharacter;
    if (party.level[member] >= PARTY_MAX_LEVEL)
        return 0;
    // Full levels between plus the rest of the current one. Example with EXP_PER_LEVEL 100 at
    // level 253, exp 40 and PARTY_MAX_LEVEL 255: 1 * 100 + 60 = 160.
    return (PARTY_MAX_LEVEL - 1 - party.level[member]) * EXP_PER_LEVEL + (EXP_PER_LEVEL - party.exp[member]);
}

std::int32_t GetMaxStatOfAlive()
{
    // The largest GetExpRoom among standing members, or 0 when none stand.
    std::int32_t most = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (!TheCharacter->IsKnockedOut(m))
            most = std::max(most, GetExpRoom(m));
    return most;
}

std::int32_t GetMaxAliveLevel()
{
    // Starts at 1, so a fully knocked-out party reports level 1.
    std::int32_t highest = 1;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (!TheCharacter->IsKnockedOut(m))
            highest = std::max<std::int32_t>(highest, TheCharacter->level[m]);
    return highest;
}

bool HasMemberAbility(std::uint32_t mask)
{
    // Looks at every member's bits, knocked out or not.
    for (const std::uint32_t bits : TheCharacter->abilityBits)
        if ((bits & mask) != 0)
            return true;
    return false;
}

bool IsPartyActionable()
{
    // True when at least one member is standing and is neither bound nor stopped.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (!TheCharacter->IsKnockedOut(m) && !TheCharacter->HasEffect(m, EFFECT_BIND) &&
            !TheCharacter->HasEffect(m, EFFECT_STOP))
            return true;
    return false;
}

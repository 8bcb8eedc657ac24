// The party's small battle answers; every draw goes through the game's generator.
#include <array>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Random.h"
#include "party/AttackCosts.h"
#include "party/Character.h"
#include "party/Equipment.h"
#include "party/PartyBattleHelpers.h"
#include "party/PartyServices.h"

namespace {

// Share of max HP by kind (row 0 for kind 0, row 1 otherwise) and by member. PIERCE uses
// kPiercedShare instead.
constexpr double kContactShare[2][PARTY_MEMBER_COUNT] = {{0.1, 0.1, 0.18}, {0.14, 0.11, 0.08}};
constexpr double kPiercedShare[PARTY_MEMBER_COUNT] = {0.2, 0.25, 0.3333333333333333};
constexpr float kCornerNear = 16.0f;
constexpr float kCornerFar = 623.0f;
constexpr float kCornerTop = 96.0f;
constexpr float kCornerBottom = 463.0f;
// Where GetPartyCentre puts the party when every member is knocked out.
constexpr float kPartyCentreX = 320.0f;
constexpr float kPartyCentreY = 280.0f;
constexpr std::uint32_t kAilmentBits = 0x7FFE0u;
constexpr std::uint32_t kBoostBits = 0x1Fu;
constexpr std::uint32_t kImmunityAbilityBits = 0x3FFF;
constexpr int kBoostCount = 5;
constexpr int kFlagChance = 6553; // 20 %

// The chance out of 32768 each special code 1-12 and 33 gives its effect.
int OnHitChance(int code)
{
    // Out of 32768, 3276 is about one in ten and 218 about one in 150. Other codes return 0, so
    // RollOnHitStatus makes no draw for them.
    switch (code) {
    case 1:
    case 8:
    case 33:
        return 3276;
    case 2:
        return 655;
    case 3:
    case 7:
    case 9:
    case 10:
    case 13:
        return 1638;
    case 4:
    case 5:
    case 6:
        return 983;
    case 11:
    case 12:
        return 218;
    default:
        return 0;
    }
}

// The index of the largest (smallest) ratio among the kinds left; first (last) of equals.
int TakeHighest(const std::array<bool, STOCK_COUNT>& taken, const float* ratio)
{
    // Starting below 0 lets an empty stock (ratio 0) be taken. The strict test keeps the first of
    // equal ratios, and -1 comes back only when every kind is taken.
    int best = -1;
    float value = -0.1f;
    for (int k = 0; k < STOCK_COUNT; ++k)
        if (!taken[k] && ratio[k] > value) {
            value = ratio[k];
            best = k;
        }
    return best;
}
int TakeLowest(const std::array<bool, STOCK_COUNT>& taken, const float* ratio)
{
    int best = -1;
    // Starting above 1 with <= makes the last of equal ratios win.
    float value = 1.1f;
    for (int k = 0; k < STOCK_COUNT; ++k)
        if (!taken[k] && ratio[k] <= value) {
            value = ratio[k];
            best = k;
        }
    return best;
}

// Level 0 to 3 of a start boost: 19, 7, 4 and 2 in 32.
int RandomBoostLevel()
{
    // Shifting the 15-bit draw by 10 leaves 0 to 31.
    const int draw = GameRandom() >> 10;
    return draw < 19 ? 0 : draw < 26 ? 1 : draw < 30 ? 2 : 3;
}

} // namespace

std::uint32_t ScaleMemberMaxHp(int member, int kind)
{
    const CCharacter& party = *TheCharacter;
    const double share =
        party.HasEffect(member, EFFECT_PIERCE) ? kPiercedShare[member] : kContactShare[kind != 0 ? 1 : 0][member];
    // The product is rounded up. With max HP 250, member 2 on kind 0 gets 45, member 0 on another
    // kind gets 35, and a pierced member 1 gets 62.5, rounded up to 63.
    return static_cast<std::uint32_t>(std::ceil(static_cast<double>(party.maxHp[member]) * share));
}

void RankPartyStocks()
{
    CCharacter& party = *TheCharacter;
    for (int k = 0; k < STOCK_COUNT; ++k)
        party.stockRatio[k] = party.stockMax[k] > 0 ? static_cast<float>(party.stock[k]) / party.stockMax[k] : 0.0f;
    std::array<bool, STOCK_COUNT> taken{};
    const auto take = [&taken](int k) {
        taken[k] = true;
        return static_cast<std::uint8_t>(k);
    };
    // Highest and lowest picks alternate, each seeing only the kinds not yet taken. For example,
    // ratios 0.5, 1, 0, 0.25, 0.75, 0.25 give hi1 1, lo1 2, hi2 4 and lo2 5 (the last of the tied
    // 0.25s), leaving middle 0 and 3 for the order 1, 4, 0, 3, 5, 2.
    const std::uint8_t hi1 = take(TakeHighest(taken, party.stockRatio));
    const std::uint8_t lo1 = take(TakeLowest(taken, party.stockRatio));
    const std::uint8_t hi2 = take(TakeHighest(taken, party.stockRatio));
    const std::uint8_t lo2 = take(TakeLowest(taken, party.stockRatio));
    std::uint8_t middle[2] = {0, 0};
    int count = 0;
    for (int k = 0; k < STOCK_COUNT; ++k)
        if (!taken[k])
            middle[count++] = static_cast<std::uint8_t>(k);
    // The middle two go fullest first, and equal ratios keep index order.
    if (party.stockRatio[middle[1]] > party.stockRatio[middle[0]])
        std::swap(middle[0], middle[1]);
    const std::uint8_t order[STOCK_COUNT] = {hi1, hi2, middle[0], middle[1], lo2, lo1};
    for (int k = 0; k < STOCK_COUNT; ++k)
        party.stockOrder[k] = order[k];
}

void GetPartyCentre(float& x, float& y)
{
    const CCharacter& party = *TheCharacter;
    float sumX = 0.0f, sumY = 0.0f;
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        if (party.IsKnockedOut(m))
            continue;
        sumX += party.members[m].centerX;
        sumY += party.members[m].centerY;
        ++count;
    }
    // The average of the standing members' centres.
    x = count > 0 ? sumX / static_cast<float>(count) : kPartyCentreX;
    y = count > 0 ? sumY / static_cast<float>(count) : kPartyCentreY;
}

int MarkMembersOffField(std::uint8_t flags[3], bool skip)
{
    const CCharacter& party = *TheCharacter;
    int count = 0;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        flags[m] = 0;
        if (skip || party.IsKnockedOut(m))
            continue;
        const BattleMember& record = party.members[m];
        // The right and bottom edges are taken as x + 32 and y + 32. A member counts only when it
        // is past a side and past the top or bottom at once, that is, in a corner. Skip clears
        // every flag and returns 0.
        const bool side = record.x <= kCornerNear || record.x + 32.0f >= kCornerFar;
        const bool end = record.y <= kCornerTop || record.y + 32.0f >= kCornerBottom;
        if (side && end) {
            flags[m] = 1;
            ++count;
        }
    }
    return count;
}

bool AnyMemberHasAilment()
{
    const CCharacter& party = *TheCharacter;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (!party.IsKnockedOut(m) && (party.members[m].effectBits & kBoostBits) != 0)
            return true;
    return false;
}

int GetMemberSpecialCode(int member)
{
    const CCharacter& party = *TheCharacter;
    const int code = party.specialCode[member];
    const BattleMember& record = party.members[member];
    // Codes 15, 20, 21 and 35 hold only under a condition: 15 needs any ailment bit, 20 needs full
    // HP, 21 needs HP under a quarter (24 of 100 holds, 25 does not, and max HP 0 fails), and 35
    // needs no damage from a hit. The product is taken in long long. Every other code always
    // holds.
    const bool holds = (code != 15 || (record.effectBits & kAilmentBits) != 0) &&
                       (code != 20 || party.hp[member] == party.maxHp[member]) &&
                       (code != 21 || (party.maxHp[member] > 0 &&
                                       static_cast<long long>(party.hp[member]) * 100 / party.maxHp[member] < 25)) &&
                       (code != 35 || !DamagedByHit::IsSet(record.flags2));
    return holds ? code : 0;
}

std::uint32_t RollOnHitStatus(int code)
{
    const int chance = OnHitChance(code);
    // A code with chance 0 returns without drawing, so the generator does not advance.
    if (chance == 0 || GameRandom() >= chance)
        return 0;
    // Code 13 draws again for one of 12 ailments counted from FIRST_AILMENT_EFFECT. The other
    // codes map to fixed bits: code 1 to bit 5 and code 12 to bit 16.
    if (code == 13)
        return 1u << (FIRST_AILMENT_EFFECT + (GameRandom() * 12 >> 15));
    if (code == 33)
        return 1u << 11;
    return 1u << (code + 4);
}

int RandomAilmentEffect()
{
    // The 15-bit draw times AILMENT_COUNT, shifted down by 15, gives 0 to AILMENT_COUNT - 1.
    return FIRST_AILMENT_EFFECT + (GameRandom() * AILMENT_COUNT >> 15);
}

std::uint32_t RollMemberFlagChance(int)
{
    if (GameRandom() >= kFlagChance)
        return 0;
    return 1u << RandomAilmentEffect();
}

bool CanMemberBeTargeted(int member)
{
    const BattleMember& record = TheCharacter->members[member];
    return !Invincible::IsSet(record.state) && !record.HasEffect(EFFECT_HARDENING);
}

bool MarkMembersLackingFlags(std::uint32_t bits, std::uint8_t marks[3])
{
    const CCharacter& party = *TheCharacter;
    bool any = false;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const BattleMember& record = party.members[m];
        const std::uint32_t held = record.effectBits | record.immuneEffects;
        // A member stays marked only if the caller marked it, it is standing, and some of the bits
        // is neither an active effect nor an immunity of it.
        marks[m] = marks[m] != 0 && !party.IsKnockedOut(m) && (held & bits) != bits ? 1 : 0;
        any = any || marks[m] != 0;
    }
    return any;
}

void ApplyMemberElementSpecial(int member)
{
    CCharacter& party = *TheCharacter;
    BattleMember& record = party.members[member];
    const int code = party.specialCode[member];
    GuardDirections::Set(record.flags2, static_cast<std::uint32_t>(GetEffectColorBits(code)));
    record.guardFactor = GetElementBoostFactor(code);
}

void SetBattleItemCounter(int value, bool absolute)
{
    CCharacter& party = *TheCharacter;
    // The count is three bits of partyWordD, and the & 7 wraps it when the value is added: 7 + 2
    // stores 1, and 0 - 1 stores 7.
    std::int32_t count = static_cast<std::int32_t>(ItemUsesLeft::Get(party.partyWordD));
    CBattleMenu::SetOrAddMenuValue(value, absolute, &count);
    ItemUsesLeft::Set(party.partyWordD, static_cast<std::uint32_t>(count & 7));
    // The command menu's remaining-count box shows the new count.
    if (TheBattleMenu != nullptr)
        TheBattleMenu->SetBattleMenuDigit(count & 7);
}

std::uint32_t GetMemberInitFlags(int member)
{
    // Ability bits move up to the ailment effects' positions, so ability 0 becomes the bit at
    // FIRST_AILMENT_EFFECT.
    std::uint32_t flags = (TheCharacter->abilityBits[member] & kImmunityAbilityBits) << FIRST_AILMENT_EFFECT;
    if (member != 2)
        flags |= 1u << EFFECT_MAGIC_SEAL;
    return flags;
}

void RollMemberSpecial34(int member)
{
    CCharacter& party = *TheCharacter;
    // The flag is cleared when the code differs or the draw fails. The draw is made only for the
    // matching code.
    QuickMagic::Set(party.members[member].flags2,
                    party.specialCode[member] == QUICK_MAGIC_SPECIAL && GameRandom() < QUICK_MAGIC_CHANCE ? 1u : 0u);
}

void RollBattleStartBoost(int member)
{
    // Effects 0 to 4 are each as likely. A level is drawn, after the effect draw, only for effects
    // up to EFFECT_DEFENCE_UP; the rest get level 0.
    const int effect = GameRandom() * kBoostCount >> 15;
    const int level = effect <= EFFECT_DEFENCE_UP ? RandomBoostLevel() : 0;
    ApplyHitStatusEffects(TheCharacter->members[member], EFFECT_SIDE_PARTY, member, effect, level);
}

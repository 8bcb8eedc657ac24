// Which party member an enemy prefers, by its kind's AI type, and the hit
// memory that feeds the choice: counts, damage, the last attackers.
#include <limits>

#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyQueries.h"
#include "enemies/EnemyRecord.h"
#include "enemies/ShotMemberChoices.h"
#include "party/PartyServices.h"

namespace {

constexpr std::uint32_t kU32Max = std::numeric_limits<std::uint32_t>::max();
// Flag bit in FlagsF that marks that a hit was stored for AI types 0, 1, 4, 15, 16 and 23; while
// it is clear, a kind with ShuffleTargets ranks through RankByKind instead of the stored memory.
constexpr std::uint32_t kFlagsFHitRecorded = 1u << 22;
// Bit offsets of 3-bit fields in FlagsB: the per-enemy ring's fill count starts here and its write
// index at kFlagsBRingIndex; both hold up to 7, so kRingSize 5 fits.
constexpr int kFlagsBRingFill = 18;
constexpr int kFlagsBRingIndex = 21;
constexpr int kFlagsGFirstAttacker = 8;
// Bit offsets of the group ring in GroupBits2: 4-bit index and fill fields (up to 15, enough for
// kGroupRingSize 10) and a 2-bit fallback member.
constexpr int kGroupRingIndex = 4;
constexpr int kGroupRingFill = 8;
constexpr int kGroupFallbackMember = 16;
constexpr int kRingSize = 5;
constexpr int kGroupRingSize = 10;

// The ranking by three values of RankMembersByCount, which types 1, 3 and 22
// reuse: largest value first; ties to the lower member, member 2 only outright.
void RankMost(const std::int64_t a[3], int& first, int& second)
{
    // Trace a={5,3,5}: first=0, second=1; 5<5 fails, 3<5 sets second=2, giving 0 then 2. With
    // a={4,4,9}, member 2 wins and 0 comes second.
    first = a[0] < a[1] ? 1 : 0;
    second = 1 - first;
    if (a[first] < a[2]) {
        second = first;
        first = 2;
    } else if (a[second] < a[2]) {
        second = 2;
    }
}

// Smallest value first; ties to the higher member.
void RankFewest(const std::int64_t a[3], int& first, int& second)
{
    // Trace a={0,3,1}: first=2, second=1; 0<1 makes first=0, second=2. With all values equal the
    // order is 2, then 1.
    first = a[1] < a[2] ? 1 : 2;
    second = 3 - first;
    if (a[0] < a[first]) {
        second = first;
        first = 0;
    } else if (a[0] < a[second]) {
        second = 0;
    }
}

bool IsDown(int member)
{
    // A missing TheCharacter counts as down; GetAiTarget returns before this can matter.
    return TheCharacter == nullptr || TheCharacter->IsKnockedOut(member);
}

int OtherOf(int first)
{
    return first == 0 ? 1 : 0;
}

// Narrows the 64-bit values to int before handing them to RankMembersByValue.
void RankByKind(int slot, const std::int64_t a[3], int& first, int& second)
{
    const int values[3] = {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2])};
    RankMembersByValue(slot, values, first, second);
}

// Only entries below PARTY_MEMBER_COUNT are tallied, so other values are skipped; e.g. ring
// {0,2,2} with filled 3 gives counts {1,0,2}.
void CountRing(const std::uint8_t* ring, int filled, std::int64_t counts[3])
{
    counts[0] = counts[1] = counts[2] = 0;
    for (int i = 0; i < filled; ++i)
        if (ring[i] < PARTY_MEMBER_COUNT)
            ++counts[ring[i]];
}

} // namespace

void CEnemyGroup::RankMembersByCount(int slot, int& first, int& second) const
{
    const std::uint32_t* counts = Records[slot].HitCounts;
    // Widening to 64 bits keeps every 32-bit count exact for the comparisons.
    const std::int64_t a[3] = {counts[0], counts[1], counts[2]};
    RankMost(a, first, second);
}

int CEnemyGroup::GetAiTarget(int slot)
{
    const EnemyRecord& r = Records[slot];
    const EnemyKindDef& kind = *KindDefs[slot];
    const bool shuffle = kind.ShuffleTargets != 0;
    const bool hitRecorded = (r.FlagsF & kFlagsFHitRecorded) != 0;
    const std::int64_t zeros[3] = {0, 0, 0};
    int first = 0;
    int second = 1;
    bool kindRanked = false;
    int marked = 0;
    // A member with this ailment overrides the AI type entirely, with the next member as backup.
    if (TheCharacter != nullptr && FindMemberWithAilment40000(marked)) {
        first = marked;
        second = OtherOf(first);
    } else {
        std::int64_t a[3] = {0, 0, 0};
        switch (kind.AiType) {
        case 0:
        case 1:
        case 15:
        case 16: {
            // Type 1 ranks by total damage taken; types 0, 15 and 16 by number of hits.
            const std::uint32_t* values = kind.AiType == 1 ? r.DamageTotals : r.HitCounts;
            for (int m = 0; m < 3; ++m)
                a[m] = values[m];
            // A casting third member, or a caster in front for type 16, draws the attack to member
            // 2 with member 0 as backup.
            if (kind.AiType == 15 && IsMemberCasting(THIRD_MEMBER)) {
                first = 2;
                second = 0;
            } else if (kind.AiType == 16 && IsCasterInFront(*this, slot)) {
                first = 2;
                second = 0;
            } else if (shuffle && !hitRecorded) {
                RankByKind(slot, a, first, second);
                kindRanked = true;
            } else if (kind.AiType == 1) {
                RankMost(a, first, second);
            } else {
                RankMembersByCount(slot, first, second);
            }
            break;
        }
        case 2:
            // Until a last attacker has been stored, the attacker field is not used for shuffling
            // kinds.
            if (shuffle && !(r.FlagsE & FLAGS_E_HIT_VALID)) {
                RankByKind(slot, zeros, first, second);
                kindRanked = true;
            } else {
                first = static_cast<int>(GetBits(r.FlagsB, FLAGS_B_LAST_ATTACKER, 2));
            }
            break;
        case 3: {
            // The fill is read raw and clamped below, since the 3-bit field could hold up to 7
            // while the ring has 5 entries.
            const int filled = static_cast<int>(GetBits(r.FlagsB, kFlagsBRingFill, 3));
            CountRing(r.AttackerRing, std::min(filled, kRingSize), a);
            if (shuffle && filled == 0) {
                RankByKind(slot, a, first, second);
                kindRanked = true;
            } else {
                RankMost(a, first, second);
            }
            break;
        }
        case 4:
            for (int m = 0; m < 3; ++m)
                a[m] = r.HitCounts[m];
            if (shuffle && !hitRecorded) {
                // Negating reverses the order so the member hit least ranks highest: a={0,3,1}
                // becomes {-1,-4,-2}.
                const std::int64_t negated[3] = {-1 - a[0], -1 - a[1], -1 - a[2]};
                RankByKind(slot, negated, first, second);
                kindRanked = true;
            } else {
                RankFewest(a, first, second);
            }
            break;
        case 5:
        case 6:
        case 7:
        case 8:
            first = static_cast<int>(GetBits(r.FlagsB, FLAGS_B_RANDOM_MEMBER, 2));
            break;
        case 9:
            first = FindNearestMember(r.CenterX, r.CenterY, -1);
            break;
        case 10:
            first = ChooseFrontTarget(*this, slot);
            break;
        case 11:
            first = ChooseCasterOrNearest(*this, slot);
            break;
        case 12:
            first = ChooseFrontCasterOrNearest(*this, slot);
            break;
        case 13:
            first = ChooseFrontCasterOrNearest(*this, slot) == 2 ? 2 : ChooseFrontTarget(*this, slot);
            break;
        case 14:
            first = FindFarthestMember(r.CenterX, r.CenterY);
            break;
        case 17:
        case 18:
        case 19:
            // Types 17, 18 and 19 always prefer members 0, 1 and 2.
            first = kind.AiType - 17;
            second = OtherOf(first);
            break;
        case 20:
            first = static_cast<int>(GetBits(GroupBits2, GROUP2_SHARED_MEMBER, 2));
            break;
        case 21:
            first = PickRandomAliveMember();
            break;
        case 22: {
            // This ring lives in the group, so hits on every type-22 enemy feed one shared tally.
            const int filled = static_cast<int>(GetBits(GroupBits2, kGroupRingFill, 4));
            if (filled == 0) {
                first = static_cast<int>(GetBits(GroupBits2, kGroupFallbackMember, 2));
                second = OtherOf(first);
            } else {
                CountRing(GroupAttackerRing, std::min(filled, kGroupRingSize), a);
                RankMost(a, first, second);
            }
            break;
        }
        case 23:
            if (shuffle && !hitRecorded) {
                RankByKind(slot, zeros, first, second);
                kindRanked = true;
            } else {
                first = static_cast<int>(GetBits(r.FlagsG, kFlagsGFirstAttacker, 2));
            }
            break;
        default:
            break;
        }
        const int t = kind.AiType;
        // Types that pick only one member get its neighbour as backup: first 0 gives 1, any other
        // gives 0.
        const bool otherSecond = t == 2 || (t >= 5 && t <= 14) || t == 20 || t == 21 || t == 23;
        if (otherSecond && !kindRanked)
            second = OtherOf(first);
    }
    // Clamps any member index above the last party member so the knockout checks stay in range.
    first = std::min(first, PARTY_MEMBER_COUNT - 1);
    second = std::min(second, PARTY_MEMBER_COUNT - 1);
    if (TheCharacter == nullptr)
        return first;
    if (!IsDown(first))
        return first;
    if (!IsDown(second))
        return second;
    // Since members sum to 3, this is the remaining one: first 2 and second 0 give 1; the checks
    // reject it when first equals second.
    const int third = 3 - first - second;
    if (third >= 0 && third < PARTY_MEMBER_COUNT && third != first && third != second && !IsDown(third))
        return third;
    // With every candidate knocked out, the party leader is returned.
    return TheCharacter->Leader();
}

// Stores a hit in whichever memory the kind's AI type reads in GetAiTarget; other types store
// nothing.
void CEnemyGroup::RecordEnemyHitMemory(int slot, int member, std::uint32_t damage)
{
    if (member < 0 || member >= PARTY_MEMBER_COUNT || KindDefs[slot] == nullptr)
        return;
    EnemyRecord& r = Records[slot];
    switch (KindDefs[slot]->AiType) {
    case 0:
    case 4:
    case 15:
    case 16:
        // Saturates instead of wrapping to zero, so a heavily hit member keeps ranking first.
        if (r.HitCounts[member] != kU32Max)
            ++r.HitCounts[member];
        r.FlagsF |= kFlagsFHitRecorded;
        break;
    case 1:
        // Saturating add: a total of kU32Max-100 plus 500 damage stays at kU32Max.
        r.DamageTotals[member] = damage > kU32Max - r.DamageTotals[member] ? kU32Max : r.DamageTotals[member] + damage;
        r.FlagsF |= kFlagsFHitRecorded;
        break;
    case 2:
        r.FlagsE |= FLAGS_E_HIT_VALID;
        SetBits(r.FlagsB, FLAGS_B_LAST_ATTACKER, 2, static_cast<std::uint32_t>(member));
        break;
    case 3: {
        // Writes at the index and then advances it mod 5; once the fill reaches 5 each new hit
        // replaces the oldest.
        const int index = static_cast<int>(GetBits(r.FlagsB, kFlagsBRingIndex, 3)) % kRingSize;
        r.AttackerRing[index] = static_cast<std::uint8_t>(member);
        SetBits(r.FlagsB, kFlagsBRingIndex, 3, static_cast<std::uint32_t>((index + 1) % kRingSize));
        const std::uint32_t fill = GetBits(r.FlagsB, kFlagsBRingFill, 3);
        if (fill < kRingSize)
            SetBits(r.FlagsB, kFlagsBRingFill, 3, fill + 1);
        break;
    }
    case 22: {
        const int index = static_cast<int>(GetBits(GroupBits2, kGroupRingIndex, 4)) % kGroupRingSize;
        GroupAttackerRing[index] = static_cast<std::uint8_t>(member);
        SetBits(GroupBits2, kGroupRingIndex, 4, static_cast<std::uint32_t>((index + 1) % kGroupRingSize));
        const std::uint32_t fill = GetBits(GroupBits2, kGroupRingFill, 4);
        if (fill < kGroupRingSize)
            SetBits(GroupBits2, kGroupRingFill, 4, fill + 1);
        break;
    }
    case 23:
        // Only a hit landing at full HP records the first attacker.
        if (r.Hp == r.MaxHp) {
            SetBits(r.FlagsG, kFlagsGFirstAttacker, 2, static_cast<std::uint32_t>(member));
            r.FlagsF |= kFlagsFHitRecorded;
        }
        break;
    default:
        break;
    }
}

int CEnemyGroup::ResolveTargetMode(int slot, int mode)
{
    // Mode 2 becomes 3, 4 or 5 by the AI target; mode 7 the same by the front target.
    if (mode == 2)
        return 3 + GetAiTarget(slot);
    if (mode == 7)
        return 3 + ChooseFrontTarget(*this, slot);
    return mode;
}

int CEnemyGroup::ResolveSubPatternMode(int slot, int mode)
{
    // Mode 10 becomes 7, 8 or 9 by the AI target; other modes pass through.
    return mode == 10 ? 7 + GetAiTarget(slot) : mode;
}

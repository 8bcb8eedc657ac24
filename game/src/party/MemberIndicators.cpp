// The members' indicators: which of the six apply, their pairing row by row,
// and the three that fade out after 32 opaque frames. The entry points note
// their runs (see SceneTrace.h) for the battle frame's tests.
#include "battle/BattleServices.h"
#include "core/FadeInAlphaColor.h"
#include "core/SceneTrace.h"
#include "party/Character.h"
#include "party/MemberIndicators.h"
#include "party/PartyIcon.h"
#include "party/PartyServices.h"

namespace {

constexpr int kOpaqueFrames = 32;
constexpr int kIndicatorFadeStep = 16;
constexpr float kIndicatorDepth = 0.08f;
constexpr float kMagicOffDepth = 0.1f;
constexpr float kLeaderMarkerDepth = 0.061f;
enum GaugeEventKind : std::uint32_t { kGaugeFull = 1, kGaugeLow = 2 };

// The default case covers the leader marker slot and any other slot number.
bool SlotApplies(const CCharacter& party, int member, int slot)
{
    const BattleMember& record = party.members[member];
    switch (slot) {
    case INDICATOR_EFFECTS:
        return record.effectBits != 0;
    case INDICATOR_MAGIC_OFF:
        return member == THIRD_MEMBER && party.PartyFlag30() && !record.IsDown();
    case INDICATOR_CASTING:
        return member == THIRD_MEMBER && (record.Action() == ACTION_ATTACK || record.Action() == ACTION_MAGIC);
    case INDICATOR_GAUGE:
        return GaugeEvent::IsSet(record.flags);
    case INDICATOR_ITEM_READY:
        return ItemReadyShown::IsSet(party.partyWordC) && party.Leader() == member;
    default:
        return LeaderMarkerShown::IsSet(party.partyWordB) &&
               static_cast<int>(MarkedMember::Get(party.partyWordC)) == member;
    }
}

// Two passes: the count must be known first, because a slot's look depends on whether another
// shown slot follows it.
void RebuildMember(CCharacter& party, int member)
{
    BattleMember& record = party.members[member];
    int count = 0;
    for (int slot = 0; slot < INDICATOR_SLOTS; ++slot) {
        record.indicatorShown[slot] = SlotApplies(party, member, slot) ? 1 : 0;
        count += record.indicatorShown[slot];
    }
    IndicatorCount::Set(record.flags, static_cast<std::uint32_t>(count));
    int before = 0;
    for (int slot = 0; slot < INDICATOR_SLOTS; ++slot) {
        if (record.indicatorShown[slot] == 0)
            continue;
        const bool anotherFollows = before + 1 < count;
        // Shown slots pair up by row. With three shown, the first gets look 1 on row 0, the second
        // look 2 on row 0, and the last look 0 alone on row 1.
        record.indicatorLook[slot] = static_cast<std::uint8_t>(before % 2 == 1 ? 2 : (anotherFollows ? 1 : 0));
        record.indicatorRow[slot] = static_cast<std::uint8_t>(before / 2);
        ++before;
    }
}

// One 16 × 16 icon at the slot's place over the member.
void DrawIcon(CCharacter& party, int member, int slot, const float* u, float depth, std::uint32_t colour)
{
    const IconCorner at = IndicatorIconCorner(party, party.members[member], slot);
    DrawPartyIcon(party, party.iconTexture, at, depth, colour, u, party.iconRowV);
}

} // namespace

void RebuildMemberIndicators()
{
    SceneTrace::Note("RebuildMemberIndicators");
    CCharacter& party = *TheCharacter;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        RebuildMember(party, m);
}

void DrawMemberIndicators()
{
    SceneTrace::Note("DrawMemberIndicators");
    CCharacter& party = *TheCharacter;
    // In the battle draw list's order: members on one line lie in reverse
    // index order, member 0 on top.
    for (int i = 0; i < PARTY_MEMBER_COUNT; ++i) {
        // Members are visited in draw-list order, not by index.
        const int m = MemberInUnitOrder(i);
        const BattleMember& record = party.members[m];
        const float depth = DepthOverMember(record, kIndicatorDepth);
        const std::uint32_t event = GaugeEvent::Get(record.flags);
        // A full-gauge event uses iconUV31; any other nonzero event uses iconUV30.
        if (event != 0) {
            const int counter = static_cast<int>(FlashCounter::Get(record.flags));
            DrawIcon(party, m, INDICATOR_GAUGE, event == kGaugeFull ? party.iconUV31 : party.iconUV30, depth,
                     FadeInAlphaColor(kOpaqueFrames, counter, kIndicatorFadeStep));
        }
        // The item-ready icon is drawn only over the current leader and fades by its own counter.
        if (ItemReadyShown::IsSet(party.partyWordC) && party.Leader() == m) {
            const int counter = static_cast<int>(ItemReadyCounter::Get(party.partyWordC));
            DrawIcon(party, m, INDICATOR_ITEM_READY, party.iconUV26, depth,
                     FadeInAlphaColor(kOpaqueFrames, counter, kIndicatorFadeStep));
        }
    }
}

void DrawPartyOverlayIfFlagged()
{
    SceneTrace::Note("DrawPartyOverlayIfFlagged");
    CCharacter& party = *TheCharacter;
    if (!LeaderMarkerShown::IsSet(party.partyWordB))
        return;
    // The modulo keeps the marked member a valid index into memberIconUV.
    const int member = static_cast<int>(MarkedMember::Get(party.partyWordC)) % PARTY_MEMBER_COUNT;
    const int counter = static_cast<int>(LeaderMarkerCounter::Get(party.partyWordB));
    DrawIcon(party, member, INDICATOR_LEADER, party.memberIconUV[member], kLeaderMarkerDepth,
             FadeInAlphaColor(kOpaqueFrames, counter, kIndicatorFadeStep));
}

void DrawMemberBattleSprite()
{
    SceneTrace::Note("DrawMemberBattleSprite");
    CCharacter& party = *TheCharacter;
    // The magic-off icon is drawn only over the third member while it is not knocked out, fully
    // opaque and without fading.
    if (!party.PartyFlag30() || party.IsKnockedOut(THIRD_MEMBER))
        return;
    const float depth = DepthOverMember(party.members[THIRD_MEMBER], kMagicOffDepth);
    DrawIcon(party, THIRD_MEMBER, INDICATOR_MAGIC_OFF, party.iconUV25, depth, 0xFFFFFFFFu);
}

void ClearMemberTargetOf(int enemy)
{
    CCharacter& party = *TheCharacter;
    // The leader is skipped. Only the retarget counter is zeroed; the member's TargetEnemy value
    // stays as it is.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        if (m != party.Leader() && static_cast<int>(TargetEnemy::Get(party.members[m].flags)) == enemy)
            party.members[m].moveCounters[MOVE_COUNTER_RETARGET] = 0;
}

// Member 2's magic icon, drawn over it while it casts or uses a magic, and
// the indicators of the members when any shows one.
#include "core/DrawColours.h"
#include "core/SceneTrace.h"
#include "enemies/EnemyServices.h"
#include "party/Character.h"
#include "party/MemberIndicators.h"
#include "party/PartyIcon.h"
#include "party/PartyServices.h"

namespace {

constexpr float kIconDepth = 0.081f;

bool AnyIndicatorShown(const CCharacter& party)
{
    if (ItemReadyShown::IsSet(party.partyWordC))
        return true;
    for (const BattleMember& record : party.members)
        if (GaugeEvent::IsSet(record.flags))
            return true;
    return false;
}

void DrawMagicIcon(CCharacter& party)
{
    const CTexture* sheet = TheEnemyGroup != nullptr ? TheEnemyGroup->MarkTex : nullptr;
    const IconCorner at = IndicatorIconCorner(party, party.members[THIRD_MEMBER], INDICATOR_CASTING);
    DrawPartyIcon(party, sheet, at, kIconDepth, OPAQUE_WHITE, party.magicIconUV[0], party.magicIconUV[1]);
}

} // namespace

void DrawPartyMagicSprite()
{
    SceneTrace::Note("DrawPartyMagicSprite");
    CCharacter& party = *TheCharacter;
    const std::uint32_t action = party.members[THIRD_MEMBER].Action();
    if (action == ACTION_ATTACK || action == ACTION_MAGIC)
        DrawMagicIcon(party);
    if (AnyIndicatorShown(party))
        DrawMemberIndicators();
}

// A member's status marks floating over its head, and the icon of the
// effect its list shows now.
#include <algorithm>

#include "battle/BattleServices.h"
#include "core/DrawColours.h"
#include "core/FadeInAlphaColor.h"
#include "party/MemberIndicators.h"
#include "party/PartyIcon.h"
#include "party/PartyServices.h"
#include "party/StatusEffectTable.h"

namespace {

constexpr int kFadeStart = 32;
constexpr int kEffectIconFadeStep = 16;

} // namespace

const char16_t* GetEffectColor(int kind, int level)
{
    // The level is clamped to 0 to 3; attack and defence boosts have a label per level, other
    // kinds one name each, and a kind outside the table yields an empty string.
    level = std::clamp(level, 0, 3);
    if (kind == EFFECT_ATTACK_UP)
        return AttackLevelLabels[level];
    if (kind == EFFECT_DEFENCE_UP)
        return GuardLevelLabels[level];
    return kind >= 0 && kind < STATUS_EFFECT_COUNT ? EffectNames[kind] : u"";
}

float GetEffectScale(int kind, int level)
{
    // The width of that label text, used to centre it.
    return GetStatusLabelWidth(GetEffectColor(kind, level));
}

std::uint32_t FadeAlphaColor(int timer)
{
    return FadeInAlphaColor(kFadeStart, timer, kEffectIconFadeStep);
}

void DrawMemberEffects(int member)
{
    const BattleMember& record = TheCharacter->members[member];
    // Indicators sit two to a row, so 3 indicators make 2 rows and lift the marks by 36 above y -
    // 18.
    const int rows = (static_cast<int>(IndicatorCount::Get(record.flags)) + 1) / 2;
    const int count = static_cast<int>(MarkCount::Get(record.effectState));
    const float z = DepthOverMember(record, 0.09f);
    // Marks are drawn up to the count or the first negative timer, whichever comes first.
    for (int i = 0; i < count && record.markTimer[i] >= 0; ++i) {
        const int kind = record.markKind[i];
        const int level = record.markLevel[i];
        // Centres the label on x + 16; the cast to int drops the fraction so labels land on whole
        // pixels.
        const float x = static_cast<float>(static_cast<int>(record.x + 16.0f - GetEffectScale(kind, level) / 2.0f));
        const float y = static_cast<float>(static_cast<int>(record.y - 18.0f - 18.0f * static_cast<float>(rows)));
        DrawBattleLabel(x, y, z, GetEffectColor(kind, level), FadeAlphaColor(record.markTimer[i]));
    }
}

void DrawPartyBattleOverlay(int member)
{
    CCharacter& party = *TheCharacter;
    const BattleMember& record = party.members[member];
    const int count = static_cast<int>(ActiveEffectCount::Get(record.effectState));
    const int shown = static_cast<int>(ShownEffectIndex::Get(record.effectState));
    // Nothing is drawn with no active effect or a shown index past the count; the modulo keeps the
    // effect below STATUS_EFFECT_COUNT.
    if (count == 0 || shown >= count)
        return;
    const int effect = record.effectOrder[shown] % STATUS_EFFECT_COUNT;
    const float z = DepthOverMember(record, 0.1f);
    DrawPartyIcon(party, party.iconTexture, IndicatorIconCorner(party, record, INDICATOR_EFFECTS), z, OPAQUE_WHITE,
                  party.effectIconUV[effect], party.iconRowV);
}

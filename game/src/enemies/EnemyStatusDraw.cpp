// The enemy's status icon and effect labels: the party's icon sheet, label
// texts, colours and fade, placed over the enemy's picture.
#include "enemies/EnemyServices.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleServices.h"
#include "core/GameConstants.h"
#include "core/Parts.h"
#include "enemies/Enemy.h"
#include "party/PartyServices.h"

namespace {

// Depths before the enemy's own share is taken off, which is its bottom edge over
// BATTLE_DEPTH_SCALE; labels sit 0.01 below the icon.
constexpr float kStatusIconDepth = 0.1f;
constexpr float kLabelDepth = 0.09f;
constexpr float kLabelRow = 18.0f;
// Bit position of a 3-bit count of markers; markers stand two to a row, so 3 markers make 2 rows
// and lift the labels a further 36 pixels.
constexpr int FLAGS_D_MARKERS_SHOWN = 27; // 3 bits

const EnemyRecord* DrawnEnemy(int slot)
{
    // Null for a slot outside the group's range or for one with no kind definition.
    if (TheEnemyGroup == nullptr || slot < 0 || slot >= ENEMY_SLOTS || TheEnemyGroup->KindDefs[slot] == nullptr)
        return nullptr;
    return &TheEnemyGroup->Records[slot];
}

} // namespace

void DrawEnemyStatusIcon(int slot)
{
    const EnemyRecord* found = DrawnEnemy(slot);
    if (found == nullptr || TheCharacter == nullptr)
        return;
    const EnemyRecord& r = *found;
    const CEnemyGroup& group = *TheEnemyGroup;
    const CCharacter& party = *TheCharacter;
    const int count = static_cast<int>(ActiveEffectCount::Get(r.Status.effectState));
    const int shown = static_cast<int>(ShownEffectIndex::Get(r.Status.effectState));
    // Only the effect at ShownEffectIndex is drawn, and nothing at all when that index has run
    // past the active count or the icon sheet has no texture.
    if (count == 0 || shown >= count || party.iconTexture == nullptr || GetTextureHandle(*party.iconTexture) == nullptr)
        return;
    // The modulus keeps the stored effect within the rows of effectIconUV.
    const int effect = r.Status.effectOrder[shown] % STATUS_EFFECT_COUNT;
    // Over the status marker: its place in a pair and its row.
    float left, top;
    group.MarkerCorner(slot, 0, left, top);
    // Alpha, clamped to 0..255, goes into the top byte over white; an Alpha of 300 gives
    // 0xFFFFFFFF.
    const std::uint32_t colour = static_cast<std::uint32_t>(std::clamp<int>(r.Alpha, 0, 255)) << 24 | 0x00FFFFFFu;
    TexturedVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of the corner index picks the right side and bit 1 the bottom, giving top-left,
        // top-right, bottom-left, bottom-right.
        quad[i].x = left + ((i & 1) != 0 ? ICON_SIZE : 0.0f) - 0.5f;
        quad[i].y = top + ((i & 2) != 0 ? ICON_SIZE : 0.0f) - 0.5f;
        quad[i].z = kStatusIconDepth - (r.PosY + r.OuterBox.bottom) / BATTLE_DEPTH_SCALE;
        quad[i].rhw = 1.0f;
        quad[i].colour = colour;
        quad[i].u = party.effectIconUV[effect][i];
        quad[i].v = party.iconRowV[i];
    }
    SetCachedTexture(GetTextureHandle(*party.iconTexture));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(quad, sizeof(TexturedVertex));
}

void DrawEnemyEffects(int slot)
{
    const EnemyRecord* found = DrawnEnemy(slot);
    if (found == nullptr)
        return;
    const EnemyRecord& r = *found;
    const bool left = (r.FlagsA & FLAGS_A_ESCAPED) != 0;
    // An escaped enemy is drawn at its escape position; both coordinates are cut to whole pixels.
    const float x0 = std::trunc(left ? r.EscapeDrawX : r.PosX);
    const float y0 = std::trunc(left ? r.EscapeDrawY : r.PosY);
    const int markerRows = (static_cast<int>(GetBits(r.FlagsD, FLAGS_D_MARKERS_SHOWN, 3)) + 1) / 2;
    const float y = y0 + r.OuterBox.top - kLabelRow - static_cast<float>(markerRows) * kLabelRow;
    const float depth = kLabelDepth - ((left ? r.EscapeDrawY : r.PosY) + r.OuterBox.bottom) / BATTLE_DEPTH_SCALE;
    const int count = static_cast<int>(MarkCount::Get(r.Status.effectState));
    // Marks are read in order until the first one with a negative timer, and never past
    // STATUS_EFFECT_COUNT.
    for (int i = 0; i < count && i < STATUS_EFFECT_COUNT && r.Status.markTimer[i] >= 0; ++i) {
        const int kind = r.Status.markKind[i];
        const int level = r.Status.markLevel[i];
        // Each label is centred over the enemy's width using half of GetEffectScale.
        const float x = x0 + r.Width / 2.0f - GetEffectScale(kind, level) / 2.0f;
        DrawBattleLabel(x, y, depth, GetEffectColor(kind, level), FadeAlphaColor(r.Status.markTimer[i]));
    }
}

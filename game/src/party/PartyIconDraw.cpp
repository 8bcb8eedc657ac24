// The party's 16 × 16 icons: the quad every one of them is drawn with, the
// place of an indicator over a member, and one status icon of the party's
// icon sheet for the menus that list a member's effects.
#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "party/Character.h"
#include "party/PartyIcon.h"
#include "party/PartyServices.h"

namespace {

constexpr float kFootOffset = 32.0f;

} // namespace

float DepthOverMember(const BattleMember& record, float base)
{
    return base - (record.y + kFootOffset) / BATTLE_DEPTH_SCALE;
}

IconCorner IndicatorIconCorner(const CCharacter& party, const BattleMember& record, int slot)
{
    return {static_cast<float>(static_cast<int>(record.x)) + party.iconOffsetX[record.indicatorLook[slot] % 3],
            static_cast<float>(static_cast<int>(record.y)) - party.iconOffsetY[record.indicatorRow[slot] % 3]};
}

void DrawPartyIcon(CCharacter& party, const CTexture* sheet, IconCorner at, float z, std::uint32_t colour,
                   const float u[4], const float v[4])
{
    if (sheet == nullptr || GetTextureHandle(*sheet) == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        TexturedVertex& vertex = party.quad[i];
        vertex.x = at.left + ((i & 1) != 0 ? ICON_SIZE : 0.0f) - PARTY_QUAD_EDGE_SHIFT;
        vertex.y = at.top + ((i & 2) != 0 ? ICON_SIZE : 0.0f) - PARTY_QUAD_EDGE_SHIFT;
        vertex.z = z;
        vertex.rhw = 1.0f;
        vertex.colour = colour;
        vertex.u = u[i];
        vertex.v = v[i];
    }
    SetCachedTexture(GetTextureHandle(*sheet));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(party.quad, sizeof(TexturedVertex));
}

void DrawMemberIcon(int icon, float x, float y, float z)
{
    if (TheCharacter == nullptr || icon < 0 || icon >= STATUS_EFFECT_COUNT)
        return;
    CCharacter& party = *TheCharacter;
    DrawPartyIcon(party, party.iconTexture, {x, y}, z, OPAQUE_WHITE, party.effectIconUV[icon], party.iconRowV);
}

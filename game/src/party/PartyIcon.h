// How the party's quads meet the pixel grid, and the 16 × 16 icons it draws
// from its sheets: the indicators and effect icons over a member, member 2's
// magic icon and, for the menus, DrawMemberIcon (PartyServices.h).
#pragma once

#include <cstdint>

class CCharacter;
class CTexture;
struct BattleMember;

// The party's quads are drawn with their pixel edges this far up and left.
constexpr float PARTY_QUAD_EDGE_SHIFT = 0.5f;

// An icon's top-left on the screen.
struct IconCorner {
    float left;
    float top;
};

// Where an indicator slot's icon stands over the member: its place in the
// slot's pairing, from the member's whole-pixel top-left.
IconCorner IndicatorIconCorner(const CCharacter& party, const BattleMember& record, int slot);

// The depth of an icon or label over the member at the layer's base depth:
// over a member lower on the screen it lies nearer.
float DepthOverMember(const BattleMember& record, float base);

// One 16 × 16 icon of the sheet, with the four corners' texture coordinates;
// nothing when the sheet is not loaded.
void DrawPartyIcon(CCharacter& party, const CTexture* sheet, IconCorner at, float z, std::uint32_t colour,
                   const float u[4], const float v[4]);

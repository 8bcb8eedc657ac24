// The three members lying down in the corner of the game-over screen.
#include "party/Character.h"
#include "party/PartyServices.h"

namespace {

constexpr float kFallenCell = 64.0f;
constexpr float kFirstX = 496.0f;
constexpr float kFallenStepX = 32.0f; // each overlaps the one before by half
constexpr float kTop = 400.0f;
// Member 0 lies deepest, and each later member lies a little nearer.
constexpr float kFallenDepth[PARTY_MEMBER_COUNT] = {0.6f, 0.59f, 0.58f};

} // namespace

void DrawPartyGameOver()
{
    CCharacter& party = *TheCharacter;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const CTexture* sheet = party.memberTextures[m];
        // A member whose sheet is not loaded is skipped; the others are still drawn.
        if (sheet == nullptr || GetTextureHandle(*sheet) == nullptr)
            continue;
        // Left edges are 496 + 32m − 0.5, giving 495.5, 527.5 and 559.5; each quad is 64 wide.
        const float left = kFirstX + kFallenStepX * static_cast<float>(m) - 0.5f;
        for (int i = 0; i < 4; ++i) {
            TexturedVertex& vertex = party.quad[i];
            vertex.x = left + ((i & 1) != 0 ? kFallenCell : 0.0f);
            vertex.y = kTop - 0.5f + ((i & 2) != 0 ? kFallenCell : 0.0f);
            vertex.z = kFallenDepth[m];
            vertex.rhw = 1.0f;
            vertex.colour = 0xFFFFFFFFu;
            // Every member uses the same cell coordinates; only the sheet differs.
            vertex.u = party.downCellU[i];
            vertex.v = party.downCellV[i];
        }
        SetCachedTexture(GetTextureHandle(*sheet));
        SetCachedFvf(FVF_TEXTURED);
        DrawQuadStrip(party.quad, sizeof(TexturedVertex));
    }
}

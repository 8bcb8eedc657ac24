// A member's sprite in the battle, drawn at the depth the sorted draw gives.
#include "battle/BattleServices.h"
#include "party/CharaShot.h"
#include "party/Character.h"
#include "party/PartyServices.h"

namespace {

std::uint32_t WhiteWithAlpha(std::int16_t alpha)
{
    // Alpha is clamped to 0–255 and put in the top byte over white: 128 gives 0x80FFFFFF and 300
    // gives 0xFFFFFFFF.
    const std::uint32_t a = alpha < 0 ? 0u : alpha > 255 ? 255u : static_cast<std::uint32_t>(alpha);
    return (a << 24) | 0x00FFFFFFu;
}

void DrawMemberSprite(CCharacter& party, int member, float z)
{
    const CTexture* sheet = party.memberTextures[member];
    if (sheet == nullptr || GetTextureHandle(*sheet) == nullptr)
        return;
    const BattleMember& record = party.members[member];
    // The place is truncated to a whole pixel, then shifted by 0.5: x 10.7 gives a left edge of
    // 9.5.
    const float left = static_cast<float>(static_cast<int>(record.x)) - 0.5f;
    const float top = static_cast<float>(static_cast<int>(record.y)) - 0.5f;
    for (int i = 0; i < 4; ++i) {
        TexturedVertex& vertex = party.quad[i];
        // Bit 0 of i picks the right edge and bit 1 the bottom, giving top-left, top-right,
        // bottom-left, bottom-right for the strip.
        vertex.x = left + ((i & 1) != 0 ? MEMBER_SPRITE_SIZE : 0.0f);
        vertex.y = top + ((i & 2) != 0 ? MEMBER_SPRITE_SIZE : 0.0f);
        vertex.z = z;
        vertex.rhw = 1.0f;
        vertex.colour = WhiteWithAlpha(record.alpha);
        vertex.u = record.spriteU[i];
        vertex.v = record.spriteV[i];
    }
    SetCachedTexture(GetTextureHandle(*sheet));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(party.quad, sizeof(TexturedVertex));
}

} // namespace

void DrawPartyBattle(int member, float z)
{
    CCharacter& party = *TheCharacter;
    DrawMemberSprite(party, member, z);
    // The attached shot is drawn with member 0, at its depth.
    if (member == 0 && TheCharaShot != nullptr && TheCharaShot->attachedVisible != 0)
        TheCharaShot->DrawCharaShot(TheCharaShot->attachedShot, z);
    if (TheBattleEffect != nullptr)
        TheBattleEffect->DrawPartyHitSparks(member, z);
}

/*
 * Builds, resets and tears down the party object and keeps its texture coordinates in step with
 * its sheets. InitCharacter clears the record, applies the plain defaults, then loads the three
 * member sheets and the icon sheet. ResetKeepingTextures clears the record the same way but
 * carries the four texture pointers across and only recomputes their coordinates. Each coordinate
 * setter returns early on a sheet of unknown size, so a failed load leaves those coordinates zero.
 * ReleaseCharacter frees the sheets and nulls their pointers, so a second call does nothing.
 */
#include "party/Character.h"

#include <cstring>
#include <new>
#include <type_traits>

#include "core/GameConstants.h"
#include "core/PackCatalogue.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/ZephGlobals.h"
#include "party/PartyServices.h"

namespace {

// Pixels a knocked-back target travels in each of its first 20 frames.
constexpr float kKnockStep[20] = {4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
// A drain's ratio factor by member: a member's drain heal is divided by it, an enemy's drain gain multiplied.
constexpr double kDrainRatio[PARTY_MEMBER_COUNT] = {1.0, 0.8, 0.6};
constexpr float kIconOffsetX[3] = {8.0f, 16.0f, 0.0f};
constexpr float kIconOffsetY[3] = {16.0f, 34.0f, 52.0f};
constexpr int kDownColumn = 5;

// Sprite columns by action state: free (standing; walking uses 1 and 2),
// attack, magic, hit-stun, knocked out, strike.
constexpr int kPoseColumn[6] = {0, 4, 4, 3, kDownColumn, 0};

// Column c spans pixels ICON_SIZE × c to ICON_SIZE × (c + 1); column 27, member 0's icon, covers
// 27 to 28 icon widths.
void IconColumnU(const CTexture& sheet, int column, float u[4])
{
    sheet.PixelToU(ICON_SIZE * static_cast<float>(column), ICON_SIZE * static_cast<float>(column + 1), u);
}

// A sheet whose size is known; coordinates of any other would divide by zero.
bool SheetLoaded(const CTexture* sheet)
{
    return sheet != nullptr && sheet->width > 0.0f && sheet->height > 0.0f;
}

} // namespace

void CCharacter::InitCharacter()
{
    static_assert(std::is_trivially_copyable_v<CCharacter>, "the part is cleared with memset");
    // The clear also zeroes the texture pointers, so any sheets the record already holds are
    // forgotten, not freed; a used record needs ReleaseCharacter first.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    SetPlainDefaults();
    LoadCharacterTextures();
}

void CCharacter::ResetKeepingTextures()
{
    // The pointers are saved before the clear wipes them. The coordinates are recomputed below
    // because the clear zeroed every UV array too.
    CTexture* keptMembers[PARTY_MEMBER_COUNT] = {memberTextures[0], memberTextures[1], memberTextures[2]};
    CTexture* keptIcons = iconTexture;
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    SetPlainDefaults();
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        memberTextures[m] = keptMembers[m];
        SetMemberTextureCoordinates(m);
    }
    iconTexture = keptIcons;
    SetIconCoordinates();
}

void CCharacter::SetPlainDefaults()
{
    // 1-3 of construction: every field zero (done by the caller) except those listed.
    curableMask = AILMENT_EFFECT_BITS;
    FramesSinceHit::Set(partyWordA, 152);
    ThinkCounter::Set(partyWordB, 59);
    HpThresholdA::Set(partyWordC, 3);
    HpThresholdB::Set(partyWordC, 5);
    HpThresholdIndex::Set(partyWordD, 4);
    ItemUsesLeft::Set(partyWordD, BATTLE_ITEM_USES);
    quickSlots[0][0] = {3, 1};
    quickSlots[0][1] = {3, 2};
    for (auto& vertex : quad)
        vertex.rhw = 1.0f;
    // Entry 0 stays zero from the clear, and entry k + 1 adds frame k's step: 0, 4, 7, 10, 13, 15
    // and so on. From entry 15 on the total holds at 28, since the last five steps are zero.
    for (int k = 0; k < 20; ++k)
        cumulativeTable[k + 1] = cumulativeTable[k] + kKnockStep[k];
    // 6, without the textures.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        level[m] = 1;
        hp[m] = 1;
        baseMaxHp[m] = 1;
        maxHp[m] = 1;
        hpPercent[m] = 100; // 1 HP of 1
        members[m].alpha = 255;
        memberOptions[m][0] = 1;
        equipment[EQUIP_ACCESSORY][m] = -1;
        drainRatio[m] = kDrainRatio[m];
    }
    for (int i = 0; i < 3; ++i) {
        iconOffsetX[i] = kIconOffsetX[i];
        iconOffsetY[i] = kIconOffsetY[i];
    }
}

void CCharacter::LoadCharacterTextures()
{
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        // Out of memory reports and returns, so the later members' sheets and the icon sheet stay
        // null; ReleaseCharacter skips null pointers.
        auto* sheet = new (std::nothrow) CTexture();
        if (sheet == nullptr) {
            REPORT_ERROR(SOURCE_CHARACTER, LINE_CHARACTER_MEMBER_TEXTURE, ERROR_NO_MEMORY);
            return;
        }
        // The pointer is stored before loading, so a sheet that fails to load is still freed by
        // ReleaseCharacter.
        memberTextures[m] = sheet;
        sheet->InitTexture();
        // A failed load is reported by the texture itself.
        if (sheet->LoadTexture(0, PACK_MEMBER_SPRITES_FIRST + m))
            SetMemberTextureCoordinates(m);
    }
    iconTexture = new (std::nothrow) CTexture();
    if (iconTexture == nullptr) {
        REPORT_ERROR(SOURCE_CHARACTER, LINE_CHARACTER_ICON_TEXTURE, ERROR_NO_MEMORY);
        return;
    }
    iconTexture->InitTexture();
    if (iconTexture->LoadTexture(0, PACK_PARTY_ICONS))
        SetIconCoordinates();
}

void CCharacter::SetMemberTextureCoordinates(int member)
{
    const CTexture* sheet = memberTextures[member];
    if (!SheetLoaded(sheet))
        return;
    sheet->RectToUV(0.0f, 0.0f, MEMBER_SPRITE_SIZE, MEMBER_SPRITE_SIZE, members[member].spriteU,
                    members[member].spriteV);
    // Only member 0's sheet supplies the shared knocked-out cell, at column 5 of its top row.
    if (member == 0)
        sheet->RectToUV(MEMBER_SPRITE_SIZE * kDownColumn, 0.0f, MEMBER_SPRITE_SIZE * (kDownColumn + 1),
                        MEMBER_SPRITE_SIZE, downCellU, downCellV);
}

void CCharacter::SetIconCoordinates()
{
    if (!SheetLoaded(iconTexture))
        return;
    const CTexture& icons = *iconTexture;
    icons.PixelToV(0.0f, ICON_SIZE, iconRowV);
    for (int i = 0; i < STATUS_EFFECT_COUNT; ++i)
        IconColumnU(icons, i, effectIconUV[i]);
    IconColumnU(icons, 31, iconUV31);
    IconColumnU(icons, 30, iconUV30);
    IconColumnU(icons, 26, iconUV26);
    IconColumnU(icons, 25, iconUV25);
    IconColumnU(icons, 24, iconUV24);
    // Members' icons sit at columns 27 to 29, which BalloonU hands out for icons 0 to 2.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        IconColumnU(icons, 27 + m, memberIconUV[m]);
}

void CCharacter::ReleaseCharacter()
{
    if (iconTexture != nullptr) {
        iconTexture->ReleaseTexture();
        delete iconTexture;
        iconTexture = nullptr;
    }
    for (auto& sheet : memberTextures) {
        if (sheet == nullptr)
            continue;
        sheet->ReleaseTexture();
        delete sheet;
        sheet = nullptr;
    }
}

void CCharacter::SetMemberSpriteRect(int member)
{
    BattleMember& record = members[member];
    const std::uint32_t action = record.Action();
    // An action above 5 falls back to the standing column.
    int column = action < 6 ? kPoseColumn[action] : 0;
    if (action == ACTION_FREE && Walking::IsSet(record.state))
        column = record.walkFrame / 8 + 1;
    const float left = MEMBER_SPRITE_SIZE * static_cast<float>(column);
    // The row is the facing's low two bits, so facing 3 (down) uses the row starting at 96 px.
    const float top = MEMBER_SPRITE_SIZE * static_cast<float>(record.FacingDirection() & 3);
    const CTexture* sheet = memberTextures[member];
    // When the sheet's size is unknown, the member's previous coordinates stay as they were.
    if (!SheetLoaded(sheet))
        return;
    sheet->RectToUV(left, top, left + MEMBER_SPRITE_SIZE, top + MEMBER_SPRITE_SIZE, record.spriteU, record.spriteV);
}

void CCharacter::SetMemberPosX(int member, float x)
{
    members[member].x = x;
    // The centre is half a sprite past the left edge; x = 100 gives centreX = 116.
    members[member].centerX = x + MEMBER_SPRITE_SIZE / 2.0f;
}

void CCharacter::SetMemberPosY(int member, float y)
{
    members[member].y = y;
    members[member].centerY = y + MEMBER_SPRITE_SIZE / 2.0f;
}

const float* CCharacter::BalloonU(int icon) const
{
    if (icon >= 0 && icon < PARTY_MEMBER_COUNT)
        return memberIconUV[icon];
    // Icon 3 gives column 30; every other value, negatives included, gives column 31.
    return icon == PARTY_MEMBER_COUNT ? iconUV30 : iconUV31;
}

// The global qualifier reaches the free function of the same name instead of recursing into this
// member.
void CCharacter::SetPartyStockMax(const std::uint8_t* maxima)
{
    ::SetPartyStockMax(maxima);
}

/*
 * Builds and draws the battle's backdrop, status strip, menu panel and knocked-out marks, and owns
 * the two global text objects. InitBattleBackground resets the object and makes the text objects.
 * Only when both text objects exist does it load the three textures and fill the quads; it always
 * copies the HUD column layout. Quad positions are set once, while the UVs follow whatever
 * textures were loaded, so a backdrop change refreshes the backdrop and strip UVs.
 * ReleaseBattleBackground frees everything and leaves null pointers behind, so a second release
 * does nothing.
 */
#include "battle/BattleBackground.h"

#include <cstring>
#include <new>

#include "battle/BattleMenu.h"
#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "core/PackCatalogue.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "core/SceneTrace.h"
#include "core/ZephGlobals.h"
#include "media/Texture.h"
#include "party/PartyServices.h"

// Null until MakeTextObjects succeeds, and set back to null by ReleaseBattleBackground.
Zeph::CTextTexture* BattleTextTexture = nullptr;
Zeph::CTextTexture* BattleLargeTextTexture = nullptr;

namespace {

constexpr float kBackdropDepth = 0.9f;
constexpr float kStripDepth = 0.15f;
constexpr float kMarkDepth = 0.125f;
constexpr float kMenuPanelDepth = 0.05f;
constexpr float kStripBottom = FIELD_TOP;
constexpr float kMenuPanelBottom = 116.0f;
constexpr float kMarkSize = 24.0f;

// Height, glyph format and the full and half advances go to the text object's Init; `prepared` is
// handed to PrepareString after the digit set.
struct TextObjectLook {
    int height;
    int glyphFormat;
    int fullAdvance;
    int halfAdvance;
    const char16_t* prepared;
};
constexpr TextObjectLook kSmallText = {16, 1, 16, 8, u"道具魔法特技設定逃走"};
constexpr TextObjectLook kLargeText = {30, 6, 30, 15, u"IGTEHPX"};

// A quad over a screen rectangle at a depth, its edges shifted by half a pixel.
// Not the event pictures' PlaceQuad: this one takes the rectangle's far edges,
// not a size, and sets the colour too.
void PlaceFarEdgeQuad(TexturedVertex* quad, float left, float top, float right, float bottom, float z)
{
    // Bit 0 of the index picks the right edge and bit 1 the bottom, so the vertices are top-left,
    // top-right, bottom-left, bottom-right. Each edge is shifted by half a pixel.
    for (int i = 0; i < 4; ++i) {
        quad[i].x = ((i & 1) != 0 ? right : left) - 0.5f;
        quad[i].y = ((i & 2) != 0 ? bottom : top) - 0.5f;
        quad[i].z = z;
        quad[i].rhw = 1.0f;
        quad[i].colour = OPAQUE_WHITE;
    }
}

// Copies the four coordinates that RectToUV fills into the quad's vertices in index order.
void SetQuadUv(TexturedVertex* quad, const CTexture& texture, float left, float top, float right, float bottom)
{
    float u[4], v[4];
    texture.RectToUV(left, top, right, bottom, u, v);
    for (int i = 0; i < 4; ++i) {
        quad[i].u = u[i];
        quad[i].v = v[i];
    }
}

// A texture record holding a pack entry, or null (the loader reports its own failure).
CTexture* LoadRecord(int entry, bool& allocated)
{
    // `allocated` tells only whether the record could be made. A record that fails to load is
    // deleted and null is returned with `allocated` still true, so callers report no-memory only
    // for failed allocations.
    auto* record = new (std::nothrow) CTexture();
    allocated = record != nullptr;
    if (record == nullptr)
        return nullptr;
    if (!record->LoadTexture(0, entry)) {
        delete record;
        return nullptr;
    }
    return record;
}

// Nulls the caller's pointer, so the null checks in FillQuads and SetBackdropUv see it gone, and a
// second free deletes null.
void FreeRecord(CTexture*& record)
{
    delete record;
    record = nullptr;
}

// False (reported) when the object cannot be made or prepared; what was made stays in `slot` for the release.
bool MakeTextObject(const TextObjectLook& look, Zeph::CTextTexture*& slot)
{
    // A missing factory is reported the same way as a failed allocation.
    slot = CreateTextTextureProc != nullptr ? CreateTextTextureProc() : nullptr;
    if (slot == nullptr) {
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_NO_MEMORY);
        return false;
    }
    if (!slot->Init(look.height, 200, BATTLE_TEXT_FACE, 0, OPAQUE_WHITE, 0, 0, look.glyphFormat, 1.0f, 0, 0,
                    OPAQUE_BLACK, 0, 0xFF000000u, false, look.fullAdvance, look.halfAdvance, 0, 0.0f, false)) {
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_TEXT_INIT);
        return false;
    }
    if (!slot->PrepareCharSets(BATTLE_DIGIT_CHAR_SET) || !slot->PrepareString(look.prepared)) {
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_TEXTURE_LOAD);
        return false;
    }
    return true;
}

} // namespace

CBattleBackground::CBattleBackground()
{
    // Zeroes every pointer, text and digit count, and sets packedWord to backdrop kind 0. The
    // column widths then start at the narrowest width of three digits.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
    for (std::int8_t& width : HudColumnWidth)
        width = 3;
}

// A failure stops the text objects, textures and quads where it happened (the
// error flag ends the game); the menu layout is still copied.
void CBattleBackground::InitBattleBackground()
{
    *this = CBattleBackground();
    // The large text object is only tried once the small one is made.
    if (MakeTextObjects()) {
        LoadPanelTextures();
        FillQuads();
    }
    LayoutHudColumn();
}

bool CBattleBackground::MakeTextObjects()
{
    return MakeTextObject(kSmallText, BattleTextTexture) && MakeTextObject(kLargeText, BattleLargeTextTexture);
}

// An allocation failure stops here and leaves the later textures null. A record that merely fails
// to load lets the next texture still be tried. After the reset in InitBattleBackground the kind
// is 0, so the first backdrop entry is loaded.
void CBattleBackground::LoadPanelTextures()
{
    bool allocated = false;
    backdropTexture = LoadRecord(PACK_BATTLE_BACKDROP_FIRST + BackdropKind(), allocated);
    if (!allocated) {
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_NO_MEMORY);
        return;
    }
    iconTexture = LoadRecord(PACK_BATTLE_MARKS, allocated);
    if (!allocated) {
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_NO_MEMORY);
        return;
    }
    menuPanelTexture = LoadRecord(PACK_BATTLE_MENU_PANEL, allocated);
    if (!allocated)
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_NO_MEMORY);
}

// The backdrop and the strip share one texture: the field rectangle for the backdrop, and the band
// from the top of the screen down to the field's top for the strip.
void CBattleBackground::SetBackdropUv()
{
    if (backdropTexture == nullptr)
        return;
    SetQuadUv(backdropQuad, *backdropTexture, FIELD_LEFT, FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM);
    SetQuadUv(stripQuad, *backdropTexture, 0.0f, 0.0f, SCREEN_WIDTH, kStripBottom);
}

// Positions are set even when a texture is missing; only the UVs of a missing texture are skipped.
// Member 1's mark spans x 170–194 and y 2–26, and its icon starts at x 174 and y 30.
void CBattleBackground::FillQuads()
{
    PlaceFarEdgeQuad(backdropQuad, FIELD_LEFT, FIELD_TOP, FIELD_RIGHT, FIELD_BOTTOM, kBackdropDepth);
    PlaceFarEdgeQuad(stripQuad, 0.0f, 0.0f, SCREEN_WIDTH, kStripBottom, kStripDepth);
    PlaceFarEdgeQuad(menuPanelQuad, 0.0f, 0.0f, SCREEN_WIDTH, kMenuPanelBottom, kMenuPanelDepth);
    SetBackdropUv();
    if (menuPanelTexture != nullptr)
        SetQuadUv(menuPanelQuad, *menuPanelTexture, 0.0f, 0.0f, SCREEN_WIDTH, kMenuPanelBottom);
    for (int m = 0; m < HUD_MEMBERS; ++m) {
        const float x = HUD_COLUMN_STEP * static_cast<float>(m);
        PlaceFarEdgeQuad(markQuads[m], x + 7.0f, 2.0f, x + 7.0f + kMarkSize, 2.0f + kMarkSize, kMarkDepth);
        PlaceFarEdgeQuad(menuMarkQuads[m], x + 7.0f, 2.0f, x + 7.0f + kMarkSize, 2.0f + kMarkSize,
                         BATTLE_MENU_DEPTH_BACK);
        PlaceFarEdgeQuad(menuIconQuads[m], x + 11.0f, 30.0f, x + 11.0f + ICON_SIZE, 30.0f + ICON_SIZE,
                         BATTLE_MENU_DEPTH_BACK);
        if (iconTexture == nullptr)
            continue;
        // Member m's mark is the m-th 24-pixel cell along the icon texture's top row; member 2
        // uses u 48–72.
        const float cell = kMarkSize * static_cast<float>(m);
        SetQuadUv(markQuads[m], *iconTexture, cell, 0.0f, cell + kMarkSize, kMarkSize);
        SetQuadUv(menuMarkQuads[m], *iconTexture, cell, 0.0f, cell + kMarkSize, kMarkSize);
    }
}

void CBattleBackground::ReleaseBattleBackground()
{
    FreeRecord(menuPanelTexture);
    FreeRecord(iconTexture);
    FreeRecord(backdropTexture);
    if (BattleLargeTextTexture != nullptr)
        BattleLargeTextTexture->Release();
    BattleLargeTextTexture = nullptr;
    if (BattleTextTexture != nullptr)
        BattleTextTexture->Release();
    BattleTextTexture = nullptr;
}

// A kind whose image cannot be loaded is still the kind kept, with no
// backdrop drawn; the coordinates follow the size of the image actually
// loaded.
void CBattleBackground::SetBattleBackground(int kind)
{
    // Masking maps any int onto the four kinds: 5 becomes 1 and -1 becomes 3. A kind that failed
    // to load leaves the texture null, so a later call for the same kind tries the load again.
    kind &= BATTLE_BACKDROP_KINDS - 1;
    if (kind == BackdropKind() && backdropTexture != nullptr)
        return;
    // The new kind is kept and the old picture let go before the new one is
    // loaded: a backdrop that cannot be had leaves the battle without one,
    // never with another map's.
    packedWord = (packedWord & ~3u) | static_cast<std::uint32_t>(kind);
    FreeRecord(backdropTexture);
    bool allocated = false;
    backdropTexture = LoadRecord(PACK_BATTLE_BACKDROP_FIRST + kind, allocated);
    // Only a failed allocation is reported here, at a fixed report line; a failed load is left to
    // the loader.
    if (!allocated)
        REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, LINE_BATTLE_BACKGROUND_BACKDROP_RECORD, ERROR_NO_MEMORY);
    SetBackdropUv();
}

// Each member's icon u values come from the party, and the v values come from the party's shared
// icon row.
void CBattleBackground::SyncHudFromParty()
{
    if (TheCharacter == nullptr)
        return;
    for (int m = 0; m < HUD_MEMBERS; ++m)
        for (int k = 0; k < 4; ++k) {
            menuIconQuads[m][k].u = TheCharacter->memberIconUV[m][k];
            menuIconQuads[m][k].v = TheCharacter->iconRowV[k];
        }
}

// Only the backdrop quad is drawn here; the strip belongs to the HUD draw.
void CBattleBackground::DrawBattleBackground()
{
    SceneTrace::Note("DrawBattleBackground");
    DrawTexturedQuad(backdropTexture, backdropQuad);
}

// Marks are drawn only for members knocked out; the texts are drawn last.
void CBattleBackground::DrawBattleHud()
{
    SceneTrace::Note("DrawBattleHud");
    DrawTexturedQuad(backdropTexture, stripQuad);
    for (int m = 0; m < HUD_MEMBERS; ++m)
        if (TheCharacter->IsKnockedOut(m))
            DrawHudQuad(markQuads[m]);
    DrawHudTexts();
}

void CBattleBackground::DrawBattleHudInMenu()
{
    SceneTrace::Note("DrawBattleHudInMenu");
    DrawTexturedQuad(menuPanelTexture, menuPanelQuad);
    // Only the leader's icon is drawn, on the party's icon texture, using the UVs copied by
    // SyncHudFromParty.
    DrawTexturedQuad(TheCharacter->iconTexture, menuIconQuads[TheCharacter->Leader()]);
    for (int m = 0; m < HUD_MEMBERS; ++m)
        if (TheCharacter->IsKnockedOut(m))
            DrawHudQuad(menuMarkQuads[m]);
    DrawHudTextsInMenu();
}

// The marks' UVs are cells of `iconTexture`, so they are drawn with it.
void CBattleBackground::DrawHudQuad(const TexturedVertex quad[4])
{
    DrawTexturedQuad(iconTexture, quad);
}

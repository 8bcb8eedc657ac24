// The menu's permanent background: the party window (each member's level,
// HP, SP and experience, the money), the colour counters, the two small
// windows with the controlled member's icon, and the place window.
#include "battle/BattleServices.h"
#include "core/DrawColours.h"
#include "core/GameConstants.h"
#include "core/MemberNames.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "core/PlaceNames.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr float kPartyTextDepth = 0.301f;
// Width of a three-character name; a value column wider than this centres the name over it.
constexpr float kNameWidth = 3.0f * 22.0f;
constexpr float kValueColumn = 36.0f; // a value column starts this far right of its label
constexpr float kColumnGap = 22.0f;
constexpr float kMoneyInset = 34.0f;
constexpr int kIconKindMagicOff = 3;
constexpr std::uint32_t kAiNoMagic = 1u << 30;
// Bits 18-19 of party word C hold the controlled member shown in the small window.
constexpr int kLeaderShift = 18;

struct FrameBox {
    float left, top, right, bottom;
};

// Where a five-piece frame of the game data stands: its top edge spans it,
// its bottom edge ends it.
FrameBox BoxOf(const ColouredVertex frame[CFixedWindowSet::kFrameVertexCount])
{
    // Vertex 4 gives the top-left corner, vertex 5 the right end of that edge and vertex 14 the
    // bottom, so these indices follow the frame's vertex order.
    return {frame[4].x, frame[4].y, frame[5].x, frame[14].y};
}

// The status panel lays the party and colour windows out once it knows the
// widths of its figures; until then there is nothing to place texts in.
bool LaidOut(const FrameBox& box)
{
    // A frame with no width or height has not been laid out, so its window and texts are skipped.
    return box.right > box.left && box.bottom > box.top;
}

ColouredVertex* MenuFrame(int frame)
{
    return TheGameData->frames[frame];
}

} // namespace

// Draws the party window, then the colour window, then the small icon windows; a failed text draw
// in either text window ends the whole pass, skipping everything after it.
void CMapMenu::DrawMenuPartyWindows()
{
    ColouredVertex* party = MenuFrame(FRAME_WIDE_STATUS);
    const FrameBox box = BoxOf(party);
    if (LaidOut(box)) {
        CFixedWindowSet::DrawFixedWindowQuad(party, 0);
        if (!DrawPartyColumns(box.left, box.top) || !DrawMoney(box.right, box.bottom))
            return;
    }
    ColouredVertex* colours = MenuFrame(FRAME_LONG_COLUMN);
    const FrameBox colourBox = BoxOf(colours);
    if (LaidOut(colourBox)) {
        CFixedWindowSet::DrawFixedWindowQuad(colours, 0);
        if (!DrawColourCounters(colourBox.left, colourBox.top))
            return;
    }

    // The small windows: the magic-off mark when the party's AI may not use
    // magic, then the controlled member.
    const std::uint32_t word = TheCharacter->partyWordC;
    // With magic off, the mark takes small window 0 and the member's icon moves to window 1;
    // otherwise the member sits alone in window 0.
    const int noMagic = (word & kAiNoMagic) != 0 ? 1 : 0;
    if (noMagic) {
        CFixedWindowSet::DrawFixedWindowQuad(MenuFrame(FRAME_RECORD_0), 0);
        DrawPartyWindowIcon(0, kIconKindMagicOff);
    }
    CFixedWindowSet::DrawFixedWindowQuad(MenuFrame(FRAME_RECORD_0 + noMagic), 0);
    // The leader field is two bits, so the kind passed is 0-3.
    DrawPartyWindowIcon(noMagic, static_cast<int>((word >> kLeaderShift) & 3u));
}

// Lays out one column per member from left to right; each column's width depends on that member's
// digit count, so later columns shift with earlier ones.
bool CMapMenu::DrawPartyColumns(float left, float top)
{
    const CBattleBackground& panel = *TheBattleBackground;
    const float y0 = top + WINDOW_TEXT_INSET;
    float x = left + WINDOW_TEXT_INSET;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        const int w = TheGameData->statusDigits[m];
        // E.g. with 4 digits the column is 36 pixels plus four digit cells wide, and the values
        // are drawn in a 4-digit field starting 36 pixels from the column's left.
        const float columnWidth = 12.0f + 24.0f + TEXT_DIGIT_WIDTH * static_cast<float>(w);
        const float nameShift = columnWidth > kNameWidth ? (columnWidth - kNameWidth) / 2.0f : 0.0f;
        const float values = x + kValueColumn;
        const bool drawn = DrawMenuText(x + nameShift, y0, kPartyTextDepth, OPAQUE_WHITE, MemberNameTable[m],
                                        MEMBER_NAME_LENGTH, __LINE__) &&
                           DrawMenuText(x, y0 + WINDOW_ROW_PITCH, kPartyTextDepth, OPAQUE_WHITE, u"Lv\nHP", 5, __LINE__,
                                        WINDOW_ROW_PITCH) &&
                           DrawMenuText(x, y0 + 106.0f, kPartyTextDepth, OPAQUE_WHITE, u"SP", 2, __LINE__) &&
                           DrawMenuText(x, y0 + 160.0f, kPartyTextDepth, OPAQUE_WHITE, u"EX", 2, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 26.0f, kPartyTextDepth, panel.HudLevelText[m],
                                               panel.HudLevelDigits[m], w, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 52.0f, kPartyTextDepth, panel.HudHpText[m],
                                               panel.HudHpDigits[m], w, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 78.0f, kPartyTextDepth, panel.HudMaxHpText[m],
                                               panel.HudMaxHpDigits[m], w, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 106.0f, kPartyTextDepth, panel.HudSpText[m],
                                               panel.HudSpDigits[m], w, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 132.0f, kPartyTextDepth, panel.HudMaxSpText[m],
                                               panel.HudMaxSpDigits[m], w, __LINE__) &&
                           DrawMenuNumberRight(values, y0 + 160.0f, kPartyTextDepth, panel.HudExpText[m],
                                               panel.HudExpDigits[m], w, __LINE__);
        if (!drawn)
            return false;
        // The next column starts after this one plus a 22-pixel gap.
        x += columnWidth + kColumnGap;
    }
    return true;
}

// The money's last digit ends 34 pixels left of the window's right edge, "G" after it.
bool CMapMenu::DrawMoney(float right, float bottom)
{
    const CBattleBackground& panel = *TheBattleBackground;
    const float n = static_cast<float>(panel.HudMoneyDigits);
    // E.g. 5 digits start the number 5 cells plus 34 pixels left of the right edge; the unit then
    // comes one empty cell after the last digit.
    const float x = right - kMoneyInset - TEXT_DIGIT_WIDTH * n;
    // The row also sits 34 pixels above the bottom edge.
    const float y = bottom - kMoneyInset;
    return DrawMenuNumber(x, y, kPartyTextDepth, OPAQUE_WHITE, panel.HudMoneyText, panel.HudMoneyDigits, __LINE__) &&
           DrawMenuNumber(x + TEXT_DIGIT_WIDTH * n + TEXT_DIGIT_WIDTH, y, kPartyTextDepth, OPAQUE_WHITE, MONEY_UNIT, 1,
                          __LINE__);
}

// Six colours in two blocks of three rows: name, counter, "/", its maximum.
bool CMapMenu::DrawColourCounters(float left, float top)
{
    const CBattleBackground& panel = *TheBattleBackground;
    const int w = TheGameData->columnDigits;
    const float width = static_cast<float>(w);
    const float y0 = top + WINDOW_TEXT_INSET;
    // a, b, c and d are the x of a colour's name, its counter, the slash and its maximum.
    float a = left + WINDOW_TEXT_INSET;
    for (int k = 0; k < MENU_COLOR_COUNT; ++k) {
        // The fourth colour starts the second block, shifted right by the first block's width
        // (name, two w-digit counters, slash and gaps) plus a 22-pixel gap.
        if (k == 3)
            a += 12.0f + 22.0f + (2.0f * width + 3.0f) * TEXT_DIGIT_WIDTH + 22.0f;
        const float b = a + 34.0f;
        const float c = b + TEXT_DIGIT_WIDTH * width + 12.0f;
        const float d = c + 24.0f;
        // Colours 0-2 and 3-5 each use rows 0-2 of their block.
        const float y = y0 + WINDOW_ROW_PITCH * static_cast<float>(k % 3);
        const bool drawn =
            DrawMenuText(a, y, kPartyTextDepth, ColorTable[k].colour, ColorTable[k].name, 1, __LINE__) &&
            DrawMenuNumberRight(b, y, kPartyTextDepth, panel.HudStockText[k], panel.HudStockDigits[k], w, __LINE__) &&
            DrawMenuNumber(c, y, kPartyTextDepth, OPAQUE_WHITE, u"/", 1, __LINE__) &&
            DrawMenuNumberRight(d, y, kPartyTextDepth, panel.HudStockMaxText[k], panel.HudStockMaxDigits[k], w,
                                __LINE__);
        if (!drawn)
            return false;
    }
    return true;
}

// Fills the shared picture quad 0 with an icon and places it in small window 0 or 1; any other
// window number draws nothing.
void CMapMenu::DrawPartyWindowIcon(int window, int kind)
{
    if (window < 0 || window > 1)
        return;
    const CCharacter& party = *TheCharacter;
    TexturedVertex* quad = pictureQuads[0];
    for (int i = 0; i < 4; ++i) {
        // A kind in the member range takes that member's icon, otherwise kind 3 takes the
        // magic-off mark; any other kind keeps the quad's earlier u coordinates.
        if (kind >= 0 && kind < PARTY_MEMBER_COUNT)
            quad[i].u = party.memberIconUV[kind][i];
        else if (kind == kIconKindMagicOff)
            quad[i].u = party.iconUV30[i];
        quad[i].v = party.iconRowV[i];
    }
    const FrameBox box = BoxOf(MenuFrame(FRAME_RECORD_0 + window));
    // The icon is shifted half a pixel up and left from the text inset.
    const float left = box.left + WINDOW_TEXT_INSET - 0.5f;
    const float top = box.top + WINDOW_TEXT_INSET - 0.5f;
    // Corner i takes the right edge when bit 0 is set and the bottom when bit 1 is, giving
    // top-left, top-right, bottom-left, bottom-right for the strip.
    for (int i = 0; i < 4; ++i) {
        quad[i].x = left + (i & 1 ? ICON_SIZE : 0.0f);
        quad[i].y = top + (i & 2 ? ICON_SIZE : 0.0f);
    }
    // Without the party's icon sheet there is nothing to show.
    if (party.iconTexture == nullptr)
        return;
    // Texture and vertex format are set through the cache before the strip is drawn from the quad.
    SetCachedTexture(GetTextureHandle(*party.iconTexture));
    SetCachedFvf(FVF_TEXTURED);
    DrawQuadStrip(quad, sizeof(TexturedVertex));
}

void CMapMenu::DrawMenuPlaceWindow()
{
    // Nothing is shown unless the menu was opened on a map.
    if (!openedOnMap)
        return;
    ColouredVertex* frame = MenuFrame(FRAME_PLACE_NAME);
    CFixedWindowSet::DrawFixedWindowQuad(frame, 0);
    const FrameBox box = BoxOf(frame);
    const float x = box.left + WINDOW_TEXT_INSET;
    const float y = box.top + WINDOW_TEXT_INSET;
    const GameData& data = *TheGameData;
    // A place number the table does not hold names no area.
    const int place = TheMap->PlaceNumber();
    if (place >= 0 && place < PLACE_NAME_COUNT &&
        !DrawMenuText(x, y, kPartyTextDepth, OPAQUE_WHITE, PlaceNameTable[place], data.placeNameLength, __LINE__))
        return;
    const char16_t* mapName = TheMap->Header().name;
    if (data.mapNameLength > 0) {
        // The map name is cut to one unit less than the header's name buffer, so a longer length
        // in the game data never reads past it.
        const int longest = mapblob::kNameUnits - 1;
        const int length = data.mapNameLength < longest ? data.mapNameLength : longest;
        if (!DrawMenuText(x + data.placeNameWidth, y, kPartyTextDepth, OPAQUE_WHITE, mapName, length, __LINE__))
            return;
    }
    const int map = TheMap->GetMapNumber();
    // Only these two maps show an overlay, and only while the overlay item is held.
    if ((map == OVERLAY_MAP_A || map == OVERLAY_MAP_B) && data.heldItems[OVERLAY_ITEM] != 0)
        TheMap->DrawMapOverlay();
}

// The on-map status displays: the party's HP window and the colour-stock
// window, on the side of the screen away from the player.
#include "core/TextArguments.h"
#include "media/FixedWindowSet.h"
#include "media/WindowLayout.h"
#include "record/Pipkorn.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "battle/BattleServices.h"
#include "party/PartyServices.h"
#include "core/SceneState.h"
#include "field/Map.h"
#include "menu/MenuServices.h"
#include "core/ZephGlobals.h"
#include "core/GameConstants.h"

namespace {

constexpr float kTextDepth = 0.299f;
constexpr std::uint8_t kShowHp = 1;
constexpr std::uint8_t kShowStocks = 2;

// Three "HP" labels on three lines; with the two line breaks that makes the 8 characters passed to
// DrawText.
constexpr char16_t kHpLabels[] = u"HP\nHP\nHP";

// The top-left corner of a frame: its top edge starts there.
void FrameOrigin(const ColouredVertex frame[20], float& x, float& y)
{
    // Vertex 4 of the 20-vertex frame is taken as its top-left corner, where the top edge starts.
    x = frame[4].x;
    y = frame[4].y;
}

// Returns false and reports the error under the caller's line when there is no text texture or
// DrawString fails. Each caller then gives up the rest of its window for the frame.
bool DrawText(float x, float y, std::uint32_t colour, const char16_t* text, int length, float lineAdvance,
              float widthLimit, int minimumAdvance, int line)
{
    const float position[3] = {x, y, kTextDepth};
    if (ZephTextTexture != nullptr && ZephTextTexture->DrawString(position, colour, text, length, lineAdvance,
                                                                  widthLimit, TEXT_WHOLE, minimumAdvance))
        return true;
    REPORT_ERROR(SOURCE_MAP, line, ERROR_TEXTURE_LOAD);
    return false;
}

// A member at or above full HP is drawn yellow-white, below a quarter of the maximum reddish, and
// white otherwise. Example: maxHp 100 and hp 24 gives 24 < 25, so reddish. With maxHp 3, the
// quarter is 0, so the reddish colour never shows.
std::uint32_t HpColour(int hp, int maxHp)
{
    if (hp >= maxHp)
        return 0xFFFFFF72u;
    if (hp < maxHp / 4)
        return 0xFFFFA0A0u;
    return 0xFFFFFFFFu;
}

// A stock below its maximum is white, and a full stock is yellow-white. A stock whose maximum is 0
// counts as full and is drawn grey instead.
std::uint32_t StockColour(int stock, int stockMax)
{
    if (stock < stockMax)
        return 0xFFFFFFFFu;
    if (stockMax == 0)
        return 0xFFA0A0A0u;
    return 0xFFFFFF72u;
}

} // namespace

void CMap::DrawMapHud()
{
    // Bit 1 of hudMode shows the HP window and bit 2 the stock window; both bits may be set.
    const std::uint8_t mode = TheGameData->hudMode;
    // A text that cannot be drawn ends the displays for this frame.
    if ((mode & kShowHp) && !DrawHpWindow())
        return;
    if ((mode & kShowStocks) && !DrawStockWindow())
        return;
    // The overlay is drawn after the windows, only on the two overlay maps and only while the
    // party holds OVERLAY_ITEM.
    if ((mapNumber == OVERLAY_MAP_A || mapNumber == OVERLAY_MAP_B) && TheGameData->heldItems[OVERLAY_ITEM] != 0)
        DrawMapOverlay();
}

bool CMap::DrawHpWindow()
{
    // hudSide chooses the left or right frame; the header describes the windows as sitting on the
    // side away from the player.
    ColouredVertex* frame = TheGameData->frames[hudSide ? FRAME_HP_RIGHT : FRAME_HP_LEFT];
    CFixedWindowSet::DrawFixedWindowQuad(frame, 0);
    float x = 0.0f;
    float y = 0.0f;
    FrameOrigin(frame, x, y);
    x += WINDOW_TEXT_INSET;
    y += WINDOW_TEXT_INSET;
    if (!DrawText(x, y, 0xFFFFFFFFu, kHpLabels, 8, WINDOW_ROW_PITCH, SCREEN_WIDTH, 0, LINE_MAP_HUD_HP_LABELS)) {
        return false;
    }
    for (int member = 0; member < PARTY_MEMBER_COUNT; ++member) {
        const int digits = TheBattleBackground->HudHpDigits[member];
        // Digits are right-aligned by shifting short numbers along. Example: with hpDigits 3 and a
        // two-digit value, the text starts one TEXT_DIGIT_WIDTH further right.
        const float digitX = x + 36.0f + static_cast<float>(TheGameData->hpDigits - digits) * TEXT_DIGIT_WIDTH;
        const std::uint32_t colour = HpColour(TheCharacter->hp[member], TheCharacter->maxHp[member]);
        if (!DrawText(digitX, y + WINDOW_ROW_PITCH * member, colour, TheBattleBackground->HudHpText[member], digits,
                      0.0f, SCREEN_WIDTH, 12, LINE_MAP_HUD_HP_DIGITS)) {
            return false;
        }
    }
    return true;
}

bool CMap::DrawStockWindow()
{
    const bool belowHp = (TheGameData->hudMode & kShowHp) != 0;
    int frameIndex = hudSide ? FRAME_COLUMN_RIGHT_UPPER : FRAME_COLUMN_LEFT_UPPER;
    // When the HP window is also shown, the next frame index is used instead of the upper one.
    if (belowHp)
        ++frameIndex;
    ColouredVertex* frame = TheGameData->frames[frameIndex];
    CFixedWindowSet::DrawFixedWindowQuad(frame, 0);
    float left = 0.0f;
    float top = 0.0f;
    FrameOrigin(frame, left, top);
    for (int k = 0; k < STOCK_COUNT; ++k) {
        const float y = top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * k;
        // Each row begins with one character of the colour's name, drawn in that colour, followed
        // by the stock count.
        if (!DrawText(left + WINDOW_TEXT_INSET, y, ColorTable[k].colour, ColorTable[k].name, 1, 0.0f, TEXT_NO_WRAP, 0,
                      LINE_MAP_HUD_STOCK_LABEL)) {
            return false;
        }
        const int digits = TheBattleBackground->HudStockDigits[k];
        const float x = left + WINDOW_TEXT_INSET + 34.0f +
                        static_cast<float>(TheGameData->columnDigits - digits) * TEXT_DIGIT_WIDTH;
        const std::uint32_t colour = StockColour(TheCharacter->stock[k], TheCharacter->stockMax[k]);
        if (!DrawText(x, y, colour, TheBattleBackground->HudStockText[k], digits, 0.0f, TEXT_NO_WRAP, 0,
                      LINE_MAP_HUD_STOCK_DIGITS)) {
            return false;
        }
    }
    return true;
}

// The status panel's texts: each member's HP, SP and ST over their maxima,
// the six stock counters, the hit count and the item wait, in the normal
// layout and in the command menu's. The digit strings are formatted by the
// setters (BattleHudDigits.cpp); here they are only placed and drawn.
#include <algorithm>

#include "battle/BattleMenu.h"
#include "core/DrawColours.h"
#include "Zeph.h"
#include "battle/BattleBackground.h"
#include "core/Parts.h"
#include "core/ReportSources.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "party/PartyServices.h"

namespace {

// Depth of every text in the normal layout; the menu layout draws the same texts at
// BATTLE_MENU_DEPTH_BACK instead.
constexpr float kNormalDepth = 0.125f;
// Width of one small digit: Aligned shifts a short number right by this for each digit it lacks.
constexpr float kSmallDigitAdvance = 8.0f;
// Digit width of the large text object, used only for the hit count.
constexpr float kLargeDigitAdvance = 15.0f;
// Line step of the multi-line label and slash strings; it equals the row spacing of kMemberRowY
// (5, 23, 41), so their lines meet the value rows.
constexpr float kLabelLineAdvance = 18.0f;
// Colour of a stock value that has reached a non-zero maximum.
constexpr std::uint32_t kAtMaximum = 0xFFE06020u;
// Colour of a stock value whose maximum is zero.
constexpr std::uint32_t kNoStock = 0xFF808080u;
// Stock, stock maximum and hit count are right-aligned in columns three digits wide.
constexpr int kStockDigits = 3;

// DrawMemberTexts draws this with length 8: two characters per label plus the two line breaks.
constexpr const char16_t* kMemberLabel = u"HP\nSP\nST";
// The length passed picks how many lines are drawn: 5 units ("/\n/\n/") give three slashes for the
// member rows, and 11 units give all six for the menu's stock rows.
constexpr const char16_t* kSlashes = u"/\n/\n/\n/\n/\n/";
constexpr int kMemberSlashUnits = 5;
constexpr int kStockSlashUnits = 11;
// Each label is one character, drawn with length 1 in the stock's entry of HudStockColours.
constexpr const char16_t* kStockLabels[HUD_STOCKS] = {u"赤", u"青", u"黄", u"茶", u"白", u"黒"};
constexpr std::uint32_t HudStockColours[HUD_STOCKS] = {0xFFFF0000u, 0xFF0000FFu, 0xFFE09040u,
                                                       0xFFA05000u, 0xFFF8F8F8u, 0xFF000000u};

// Draws one string; false (reported) when the text object refuses, which
// ends the panel for this frame.
bool DrawText(Zeph::CTextTexture* text, float x, float y, float z, const char16_t* string, int length,
              std::uint32_t colour, float lineAdvance = 0.0f)
{
    if (text == nullptr)
        return false;
    const float position[3] = {x, y, z};
    // Lines wrap only at the string's own line breaks; `lineAdvance` is the step between those
    // lines.
    if (text->DrawString(position, colour, string, length, lineAdvance, TEXT_NO_WRAP, TEXT_WHOLE, 0))
        return true;
    // The panel belongs to the backdrop part, whose name its failures carry.
    REPORT_ERROR(SOURCE_BATTLE_BACKGROUND, __LINE__, ERROR_TEXTURE_LOAD);
    return false;
}

// Right-aligned in a column of `width` digits from `base`; a string not yet
// set stands at the base.
float Aligned(float base, int width, int digits, float advance = kSmallDigitAdvance)
{
    // Example: width 4 and 2 digits give base + 8 × 2 = base + 16, so the last digit always ends
    // in the same place.
    return digits == 0 ? base : base + advance * static_cast<float>(width - digits);
}

constexpr float kMemberRowY[3] = {5.0f, 23.0f, 41.0f};
constexpr float kMenuStockValueX = 528.0f;

float ColumnX(int member)
{
    // Member 0's column starts at x 0, and each later column starts HUD_COLUMN_STEP further right.
    return HUD_COLUMN_STEP * static_cast<float>(member);
}

} // namespace

// Fills x[0] with the slash column and x[1..6] with the value and maximum of HP, SP and ST. The
// column is never narrower than HUD_NARROWEST_COLUMN digits. Example, w = 3: values end at left +
// 82, the slash is at left + 90, and maxima start at left + 106, each shifted right by 8 per
// missing digit.
void CBattleBackground::MemberTextX(int m, float (&x)[HUD_MEMBER_TEXTS]) const
{
    const float left = ColumnX(m);
    const int w = std::max<int>(HUD_NARROWEST_COLUMN, HudColumnWidth[m]);
    const float valueX = left + 58.0f;
    const float maxX = left + 82.0f + kSmallDigitAdvance * static_cast<float>(w);
    x[0] = left + 66.0f + kSmallDigitAdvance * static_cast<float>(w);
    x[1] = Aligned(valueX, w, HudHpDigits[m]);
    x[2] = Aligned(maxX, w, HudMaxHpDigits[m]);
    x[3] = Aligned(valueX, w, HudSpDigits[m]);
    x[4] = Aligned(maxX, w, HudMaxSpDigits[m]);
    x[5] = Aligned(valueX, w, HudStDigits[m]);
    x[6] = Aligned(maxX, w, HudMaxStDigits[m]);
}

void CBattleBackground::LayoutHudColumn()
{
    // The menu layout draws from these cached positions and does not recompute them, so it shows
    // them as they stood at the last call here.
    for (int m = 0; m < HUD_MEMBERS; ++m)
        MemberTextX(m, HudMenuMemberX[m]);
    for (int i = 0; i < HUD_STOCKS; ++i)
        HudMenuStockX[i] = Aligned(kMenuStockValueX, kStockDigits, HudStockDigits[i]);
}

void CBattleBackground::UpdateItemWaitDigits(int member)
{
    const int seconds = GetTimerSeconds();
    // The digits are split again only when the second changes; a digit count of 0 forces the first
    // split.
    if (seconds != HudItemWaitShown || HudItemWaitDigits == 0) {
        HudItemWaitDigits = SplitDigits(static_cast<std::uint32_t>(seconds), HudItemWaitText);
        HudItemWaitShown = static_cast<std::int16_t>(seconds);
    }
    // A member outside the party still gets its text updated, but HudItemWaitX keeps its last
    // value.
    if (member < 0 || member >= HUD_MEMBERS)
        return;
    // The seconds stand in the member's value column, right-aligned under the HP value.
    HudItemWaitX = Aligned(ColumnX(member) + 58.0f, std::max<int>(HUD_NARROWEST_COLUMN, HudColumnWidth[member]),
                           HudItemWaitDigits);
}

// A member's column at `x`: labels, slashes, and the three values over their maxima.
bool CBattleBackground::DrawMemberTexts(int m, const float (&x)[HUD_MEMBER_TEXTS], float z)
{
    // Pairs each value with its maximum so that row r reads x[1 + 2r] and x[2 + 2r].
    const struct {
        const char16_t* value;
        int digits;
        const char16_t* maximum;
        int maxDigits;
    } rows[3] = {{HudHpText[m], HudHpDigits[m], HudMaxHpText[m], HudMaxHpDigits[m]},
                 {HudSpText[m], HudSpDigits[m], HudMaxSpText[m], HudMaxSpDigits[m]},
                 {HudStText[m], HudStDigits[m], HudMaxStText[m], HudMaxStDigits[m]}};
    // Labels and slashes each start at y 5 and step 18 per line, landing on the three value rows.
    if (!DrawText(BattleTextTexture, ColumnX(m) + 34.0f, 5.0f, z, kMemberLabel, 8, OPAQUE_BLACK, kLabelLineAdvance) ||
        !DrawText(BattleTextTexture, x[0], 5.0f, z, kSlashes, kMemberSlashUnits, OPAQUE_BLACK, kLabelLineAdvance))
        return false;
    for (int r = 0; r < 3; ++r) {
        if (!DrawText(BattleTextTexture, x[1 + 2 * r], kMemberRowY[r], z, rows[r].value, rows[r].digits,
                      OPAQUE_BLACK) ||
            !DrawText(BattleTextTexture, x[2 + 2 * r], kMemberRowY[r], z, rows[r].maximum, rows[r].maxDigits,
                      OPAQUE_BLACK))
            return false;
    }
    return true;
}

// The item wait under the controlled member: "IU" and the seconds left.
bool CBattleBackground::DrawItemWait(float z)
{
    // While the cooldown flag is clear nothing is drawn, and the result is true.
    if (!ItemCooldownRunning::IsSet(TheCharacter->partyWordB))
        return true;
    const int leader = TheCharacter->Leader();
    UpdateItemWaitDigits(leader);
    // "IU" shares the labels' x offset, one row (59 = 41 + 18) below ST.
    return DrawText(BattleTextTexture, ColumnX(leader) + 34.0f, 59.0f, z, u"IU", TEXT_WHOLE, OPAQUE_BLACK) &&
           DrawText(BattleTextTexture, HudItemWaitX, 59.0f, z, HudItemWaitText, HudItemWaitDigits, OPAQUE_BLACK);
}

void CBattleBackground::DrawHudTexts()
{
    CCharacter& party = *TheCharacter;
    for (int m = 0; m < HUD_MEMBERS; ++m) {
        float x[HUD_MEMBER_TEXTS];
        MemberTextX(m, x);
        if (!DrawMemberTexts(m, x, kNormalDepth))
            return;
    }
    for (int i = 0; i < HUD_STOCKS; ++i) {
        // The first four stocks stand at 504 in rows 0-3, and the last two at 560 in rows 0-1; for
        // example i = 5 gives x 560, y 23.
        const float left = i < 4 ? 504.0f : 560.0f;
        const float y = 5.0f + 18.0f * static_cast<float>(i < 4 ? i : i - 4);
        std::uint32_t colour = OPAQUE_BLACK;
        // A stock below its maximum stays black. At or above it, the colour is kAtMaximum, or
        // kNoStock when the maximum is 0.
        if (party.stockMax[i] <= party.stock[i])
            colour = party.stockMax[i] != 0 ? kAtMaximum : kNoStock;
        if (!DrawText(BattleTextTexture, left, y, kNormalDepth, kStockLabels[i], 1, HudStockColours[i]) ||
            !DrawText(BattleTextTexture, Aligned(left + 24.0f, kStockDigits, HudStockDigits[i]), y, kNormalDepth,
                      HudStockText[i], HudStockDigits[i], colour))
            return;
    }
    // The hit count shows only for HIT_COMBO_SHOWN_FRAMES frames after a hit: "HIT" at 610 and the
    // large digits right-aligned from 563.
    if (FramesSinceHit::Get(party.partyWordA) < HIT_COMBO_SHOWN_FRAMES) {
        if (!DrawText(BattleTextTexture, 610.0f, 59.0f, kNormalDepth, u"HIT", TEXT_WHOLE, party.hitCountColorA) ||
            !DrawText(BattleLargeTextTexture, Aligned(563.0f, kStockDigits, HudHitDigits, kLargeDigitAdvance), 47.0f,
                      kNormalDepth, HudHitText, HudHitDigits, party.hitCountColorB))
            return;
    }
    // The result is not checked because nothing is drawn after it.
    DrawItemWait(kNormalDepth);
}

// The menu layout: the member texts where they were last copied, every
// stock row with its maximum, never coloured.
void CBattleBackground::DrawHudTextsInMenu()
{
    for (int m = 0; m < HUD_MEMBERS; ++m)
        if (!DrawMemberTexts(m, HudMenuMemberX[m], BATTLE_MENU_DEPTH_BACK))
            return;
    for (int i = 0; i < HUD_STOCKS; ++i) {
        // The menu puts all six stocks in one column 18 apart; i = 5 gives y 95.
        const float y = 5.0f + 18.0f * static_cast<float>(i);
        // Label at 504, value at its cached x, and maximum right-aligned from 576.
        if (!DrawText(BattleTextTexture, 504.0f, y, BATTLE_MENU_DEPTH_BACK, kStockLabels[i], 1, HudStockColours[i]) ||
            !DrawText(BattleTextTexture, HudMenuStockX[i], y, BATTLE_MENU_DEPTH_BACK, HudStockText[i],
                      HudStockDigits[i], OPAQUE_BLACK) ||
            !DrawText(BattleTextTexture, Aligned(576.0f, kStockDigits, HudStockMaxDigits[i]), y, BATTLE_MENU_DEPTH_BACK,
                      HudStockMaxText[i], HudStockMaxDigits[i], OPAQUE_BLACK))
            return;
    }
    // One 11-unit string puts a slash at x 560 on each of the six stock rows, between the value
    // and the maximum.
    if (!DrawText(BattleTextTexture, 560.0f, 5.0f, BATTLE_MENU_DEPTH_BACK, kSlashes, kStockSlashUnits, OPAQUE_BLACK,
                  kLabelLineAdvance))
        return;
    DrawItemWait(BATTLE_MENU_DEPTH_BACK);
}

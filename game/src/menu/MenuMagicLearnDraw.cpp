// The magic learning page: the 24 magics with their learn states and costs,
// the points held and the confirm window.
#include "core/DrawColours.h"
#include "core/Parts.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "menu/MenuTextTables.h"
#include "party/PartyServices.h"

namespace {

// Window 32 frames the list on its last page and window 33, the next one, on the other pages; 34
// and 35 are the points and confirm windows.
constexpr int kLearnWindow = 32;
constexpr int kPointsWindow = 34;
constexpr int kConfirmWindow = 35;
constexpr float kCostX = 210.0f;
// Cost texts indexed by a magic's step in its chain, matching MAGIC_LEARN_COSTS.
constexpr const char16_t* kCosts[MAGIC_CHAIN_LENGTH] = {u"1P", u"3P", u"5P", u"7P"};

} // namespace

// Draws one page of the learning list: each row's magic is page * 10 + row, so page 2 row 3 is
// magic 23, and a row past MENU_LEARNABLE_MAGIC ends the loop.
void CMapMenu::DrawMagicLearnList()
{
    const bool active = mode == MenuMagicLearn;
    DrawPagedListFrame(kLearnWindow, active, ORIGIN_LEARN_PAGE);
    const int window = mainList.page + 1 >= mainList.pageCount ? kLearnWindow : kLearnWindow + 1;
    const auto& rect = TheFixedWindowSet->windowRects[window];
    // Text sits nearer than its window, and the whole list sinks further back while another mode
    // has the focus.
    const float z = WindowDepth(window) + (active ? 0.0f : MENU_DIMMED_FURTHER) - MENU_TEXT_NEARER;
    const std::uint32_t normal = active ? OPAQUE_WHITE : MENU_TEXT_GREY;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        const int magic = mainList.page * 10 + row;
        if (magic < 0 || magic >= MENU_LEARNABLE_MAGIC)
            break;
        const int state = learnStates[magic];
        // A magic whose earlier step is unlearned is one shade darker than the rest, whether or
        // not the list has the focus.
        const std::uint32_t colour = state == MAGIC_NOT_YET ? (active ? MENU_TEXT_GREY : MENU_TEXT_DARK_GREY) : normal;
        const bool learned = state == MAGIC_LEARNED;
        const char16_t* name = MagicNameTable[magic];
        const float x = rect.left + WINDOW_TEXT_INSET;
        const float y = rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row);
        // An unlearned magic shows as many marks as its name has characters, and its cost.
        if (!DrawMenuText(x, y, z, colour, learned ? name : MENU_HIDDEN_NAME, MenuTextLength(name), __LINE__))
            return;
        // A learned magic shows no cost; the cost follows the magic's step in its chain, e.g.
        // magic 6 is step 2 and shows 5P. A failed draw stops the page.
        if (!learned && !DrawMenuText(x + kCostX, y, z, colour, kCosts[magic % MAGIC_CHAIN_LENGTH], 2, __LINE__))
            return;
    }
}

// The magic under the list cursor, its name shown only once it is learned.
void CMapMenu::DrawLearnDescription()
{
    // The band is drawn even when the cursor is outside the list, which then leaves it empty.
    TheFixedWindowSet->DrawFixedWindow(MENU_DESCRIPTION_WINDOW, 0);
    const int magic = mainList.position;
    if (magic >= 0 && magic < MENU_LEARNABLE_MAGIC)
        DrawMagicDescription(magic, learnStates[magic] == MAGIC_LEARNED);
}

void CMapMenu::DrawLearnPointsWindow()
{
    TheFixedWindowSet->DrawFixedWindow(kPointsWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kPointsWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    constexpr float z = 0.295f;
    const int length = learnPoints.length;
    // Two digit cells follow the label and a 44-pixel gap; a one-digit count starts one cell
    // further right so its last digit lines up with a two-digit one.
    const float at = x + TEXT_DIGIT_WIDTH + 44.0f + static_cast<float>(2 - length) * TEXT_DIGIT_WIDTH;
    if (DrawMenuText(x, y, z, OPAQUE_WHITE, u"所持", 2, __LINE__) &&
        DrawMenuText(at, y, z, OPAQUE_WHITE, learnPoints.text, length, __LINE__))
        DrawMenuText(at + TEXT_DIGIT_WIDTH * static_cast<float>(length), y, z, OPAQUE_WHITE, u"P", 1, __LINE__);
}

void CMapMenu::DrawLearnConfirmWindow()
{
    TheFixedWindowSet->DrawFixedWindow(kConfirmWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kConfirmWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    constexpr float z = 0.293f;
    // The points are the low seven bits of party word D, so 0 to 127.
    const int points = static_cast<int>(TheCharacter->partyWordD & MAGIC_LEARNING_POINTS);
    // The double modulo keeps the step non-negative even for a negative cursor, e.g. -1 gives step
    // 3 and cost 7.
    const int cost =
        MAGIC_LEARN_COSTS[(mainList.position % MAGIC_CHAIN_LENGTH + MAGIC_CHAIN_LENGTH) % MAGIC_CHAIN_LENGTH];
    // Too few points only greys the learn row; this window does not itself block the choice.
    if (DrawMenuText(x, y, z, points < cost ? MENU_TEXT_GREY : OPAQUE_WHITE, u"習得する", 4, __LINE__))
        DrawMenuText(x, y + WINDOW_ROW_PITCH, z, OPAQUE_WHITE, u"やめる", 3, __LINE__);
}

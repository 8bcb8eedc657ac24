// The small texts of the lists: the held count of each visible row ("× 7")
// and the page text ("1  /  3").
#include "core/Parts.h"
#include "core/ReportSources.h"
#include "core/ZephGlobals.h"
#include "menu/MapMenu.h"
#include "menu/MenuEquipListCategory.h"
#include "menu/MenuNumberTexts.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// Either page number with more than four digits leaves the line empty.
constexpr int kPageDigitsMost = 4;
constexpr float kSlashGap = 6.0f;

} // namespace

void CMapMenu::FormatCountText(char16_t out[3], int count)
{
    // The count is clamped to 0..HELD_COUNT_CAP. Exactly three units are written, with no
    // terminator. For example, 7 gives "× 7" and 42 gives "×42".
    if (count < 0)
        count = 0;
    if (count > HELD_COUNT_CAP)
        count = HELD_COUNT_CAP;
    out[0] = u'×';
    out[1] = count < 10 ? u' ' : static_cast<char16_t>(u'0' + count / 10);
    out[2] = static_cast<char16_t>(u'0' + count % 10);
}

int CMapMenu::FormatPageNumberText(PageNumberLine& line, int pageIndex, int pageTotal)
{
    line = PageNumberLine{};
    // pageIndex counts from 0. Page index 0 of 3 gives "1", then the five units of "  /  ", then
    // "3", for "1  /  3" with length 7 and a return of 1.
    const int shown = pageIndex + 1;
    const int firstDigits = DigitCount(shown);
    const int digits = firstDigits > DigitCount(pageTotal) ? firstDigits : DigitCount(pageTotal);
    if (digits > kPageDigitsMost)
        return 0;
    int at = FormatNumberText(line.text, shown, firstDigits, false, false);
    // The range loop also visits the literal's terminator; the check skips it.
    for (char16_t c : u"  /  ")
        if (c != 0)
            line.text[at++] = c;
    at += FormatNumberText(line.text + at, pageTotal, digits, false, false);
    line.length = at;
    // The caller uses the first number's digit count to measure the text up to the slash; 0 means
    // the line was left empty.
    return firstDigits;
}

void CMapMenu::BuildPageNumberLine(PageNumberLine& line, int pageIndex, int pageTotal)
{
    const int firstDigits = FormatPageNumberText(line, pageIndex, pageTotal);
    if (firstDigits == 0)
        return;
    // The first number and the two blanks after it; the slash stands 6 pixels on.
    const int width = ZephTextTexture->GetStringWidth(line.text, firstDigits + 2);
    if (width < 0) {
        REPORT_ERROR(SOURCE_MAP_MENU, __LINE__, ERROR_TEXTURE_LOAD);
        throw 0;
    }
    // line.width is the width of the first number and its two blanks, plus the 6-pixel gap.
    line.width = static_cast<float>(width) + kSlashGap;
}

// One count a visible row, rows separated by line feeds; a row whose count
// is below 0 has none.
template <typename CountOfEntry> void CMapMenu::WriteCountColumn(int listCount, CountOfEntry countOf)
{
    int at = 0;
    const int first = mainList.page * MENU_PAGE_ROWS;
    // With R rows a page, page 1 of a 13-entry list runs from entry R to entry min(2R, 13) - 1.
    const int end = first + MENU_PAGE_ROWS < listCount ? first + MENU_PAGE_ROWS : listCount;
    for (int entry = first; entry < end; ++entry) {
        // The line feed comes before every row but the first, even when a row has no count, so
        // each count keeps its row's line.
        if (entry != first)
            countText[at++] = u'\n';
        const int count = countOf(entry);
        if (count >= 0) {
            FormatCountText(countText + at, count);
            at += 3;
        }
    }
    countText[at] = 0;
    // The length is stored as 8 bits.
    countTextLength = static_cast<std::uint8_t>(at);
}

void CMapMenu::FormatHeldCountColumn(const std::int16_t* items, int listCount)
{
    WriteCountColumn(listCount,
                     [items](int entry) { return TheGameData->HeldCount(ITEM_CATEGORY_ITEM, items[entry]); });
}

void CMapMenu::FormatEquipCountColumn()
{
    const int category = EquipListCategory(equipCategory);
    const int listed = TheGameData->categoryListCount[category];
    // Categories 0 to 2 are weapons, 3 to 5 armour, and 6 and above accessories; member is the
    // category modulo 3.
    const int kind = equipCategory < 3 ? EQUIP_WEAPON : equipCategory < 6 ? EQUIP_ARMOR : EQUIP_ACCESSORY;
    const int member = equipCategory % 3;
    WriteCountColumn(mainList.count, [&](int entry) {
        // The row past the pieces is "wear nothing".
        if (entry >= listed)
            return -1;
        const int id = TheGameData->categoryList[category][entry];
        int worn = 0;
        // A weapon or armour piece counts only the one member's own slot, while an accessory
        // counts every member wearing it. For example, 2 held accessories with 1 worn shows 1.
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            if ((kind == EQUIP_ACCESSORY || m == member) && TheCharacter->equipment[kind][m] == id)
                ++worn;
        return TheGameData->HeldCount(category, id) - worn;
    });
}

void CMapMenu::FormatListedCountColumn()
{
    // Each row shows GetListedItemCount for its entry; a row whose count is below 0 gets no text.
    WriteCountColumn(mainList.count, [this](int entry) { return GetListedItemCount(entry); });
}

// The play records window: the play time, kept current field by field while
// the page is open, and the battle counters as they were when it opened.
#include <algorithm>

#include "core/DrawColours.h"
#include "core/MemberNames.h"
#include "core/Parts.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextTables.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kRecordsWindow = 20;
constexpr float kRecordsDepth = 0.295f;
// Seven full-width characters and a cell, then one more cell.
constexpr float kPlayValueColumn = 7.0f * TEXT_FULL_WIDTH + 2.0f * TEXT_DIGIT_WIDTH;
// Counts are right-aligned within this many digit cells.
constexpr int kCountCells = 10;
constexpr float kMemberNameX = 100.0f;

// One field of the play-time word (and of the menu's cache of it).
struct TimeField {
    // Bit position and mask of the field in the play-time word; width is the field's fixed text
    // width.
    int shift;
    std::uint32_t mask;
    int largest; // what its text can show
    int width;
};

// Hours take bits 0-14, minutes bits 15-21 and seconds bits 22-28; hours above 9999 show as 9999.
constexpr TimeField kTimeFields[3] = {
    {0, 0x7FFF, 9999, 4}, // hours
    {15, 0x7F, 99, 2},    // minutes
    {22, 0x7F, 99, 2},    // seconds
};

// Field 0 gives the hours buffer, field 1 the minutes, and any other the seconds.
char16_t* TimeText(PlayRecordTexts& texts, int field)
{
    switch (field) {
    case 0:
        return texts.hours;
    case 1:
        return texts.minutes;
    default:
        return texts.seconds;
    }
}

// The length is narrowed to a byte; a 32-bit counter has at most ten digits, so it fits.
std::uint8_t Format(std::uint32_t counter, char16_t* out)
{
    return static_cast<std::uint8_t>(FormatNumber64(counter, out));
}

} // namespace

// Formats the battle counters once; unlike the play time they keep these texts until this runs
// again.
void CMapMenu::PreparePlayRecordTexts()
{
    const GameData& data = *TheGameData;
    playRecords.battlesWonLength = Format(data.battlesWon, playRecords.battlesWon);
    playRecords.defeatedLength = Format(data.enemiesDefeated, playRecords.defeated);
    for (int m = 0; m < MEMBER_NAME_COUNT; ++m)
        playRecords.memberDefeatLengths[m] = Format(data.defeatedByMember[m], playRecords.memberDefeats[m]);
}

// Reformats only the fields whose value differs from the cached word packedWord, then writes the
// new value into that word, so an unchanged field keeps its text.
void CMapMenu::UpdatePlayTimeTexts()
{
    const std::uint32_t time = TheGameData->playTime;
    for (int f = 0; f < 3; ++f) {
        const TimeField& field = kTimeFields[f];
        const std::uint32_t value = (time >> field.shift) & field.mask;
        if (value == ((packedWord >> field.shift) & field.mask))
            continue;
        packedWord = (packedWord & ~(field.mask << field.shift)) | (value << field.shift);
        // E.g. 5 minutes become "05" and 12 hours "  12".
        FormatFixedWidthNumber(std::min(static_cast<int>(value), field.largest), TimeText(playRecords, f), field.width);
    }
}

void CMapMenu::DrawPlayRecordsWindow()
{
    TheFixedWindowSet->DrawFixedWindow(kRecordsWindow, 0);
    const auto& rect = TheFixedWindowSet->windowRects[kRecordsWindow];
    const float x = rect.left + WINDOW_TEXT_INSET;
    const float y = rect.top + WINDOW_TEXT_INSET;
    auto text = [&](float at, int row, const char16_t* what, int length) {
        return DrawMenuText(x + at, y + WINDOW_ROW_PITCH * static_cast<float>(row), kRecordsDepth, OPAQUE_WHITE, what,
                            length, __LINE__);
    };
    // A count right-aligned in ten cells.
    auto count = [&](int row, const char16_t* digits, int length) {
        // Clamping to ten cells keeps the offset from going negative; e.g. 3 digits start seven
        // cells in.
        length = std::clamp(length, 0, kCountCells);
        return text(kPlayValueColumn + static_cast<float>(kCountCells - length) * TEXT_DIGIT_WIDTH, row, digits,
                    length);
    };

    if (!text(0.0f, 0, u"プレイ時間", 5))
        return;
    // The play time is refreshed each time the window is drawn, after the label and before its
    // fields.
    UpdatePlayTimeTexts();
    // Hours take four cells, then a colon, two cells of minutes, a colon and two of seconds.
    if (!text(kPlayValueColumn, 0, playRecords.hours, 4) ||
        !text(kPlayValueColumn + 4.0f * TEXT_DIGIT_WIDTH, 0, u":", 1) ||
        !text(kPlayValueColumn + 5.0f * TEXT_DIGIT_WIDTH, 0, playRecords.minutes, 2) ||
        !text(kPlayValueColumn + 7.0f * TEXT_DIGIT_WIDTH, 0, u":", 1) ||
        !text(kPlayValueColumn + 8.0f * TEXT_DIGIT_WIDTH, 0, playRecords.seconds, 2))
        return;
    if (!text(0.0f, 1, u"戦闘勝利回数", 6) || !count(1, playRecords.battlesWon, playRecords.battlesWonLength) ||
        !text(0.0f, 2, u"倒した敵:", 4) || !count(2, playRecords.defeated, playRecords.defeatedLength))
        return;
    for (int m = 0; m < MEMBER_NAME_COUNT; ++m) {
        // Member rows follow the two total rows.
        const int row = 3 + m;
        if (!text(0.0f, row, u"倒した敵:", 5) || !text(kMemberNameX, row, MemberNameTable[m], MEMBER_NAME_LENGTH) ||
            !count(row, playRecords.memberDefeats[m], playRecords.memberDefeatLengths[m]))
            return;
    }
}

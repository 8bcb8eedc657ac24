// The enemy records page on screen: the names of the kinds met, 16 a page,
// and the chosen kind's picture, name, values (once defeated), resistances,
// immunities, treasure and number defeated, all from the prepared texts.
#include <algorithm>

#include "core/DrawColours.h"
#include "core/EnemyKinds.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "field/FieldServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuLayoutRules.h"
#include "menu/MenuEnemyDrop.h"
#include "menu/MenuEnemyRecordLayout.h"
#include "menu/MenuEquipTables.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextDraw.h"
#include "menu/MenuTextOrigins.h"
#include "menu/MenuTextTables.h"
#include "record/Pipkorn.h"

namespace {
// Extra vertical space between the last resistance row and the immunity grid.
constexpr float kGridGap = 13.0f;
// Horizontal distance between grid cells. With kGridColumns at 4, the twelve effects fill three
// rows.
constexpr float kGridPitch = 66.0f;
constexpr int kGridColumns = 4;
// The grid shows effects 5 through 16, so it tests bits 5 through 16 of immunityMask.
constexpr int kFirstGridEffect = 5;
constexpr int kGridEffects = 12;
constexpr float kTreasureField = 148.0f;
constexpr float kTreasureNameShift = 56.0f;
constexpr float kIconWidth = 26.0f;
constexpr float kDefeatedGap = 35.0f;
// Offset from column1 to the four digit cells where the defeated count is right-aligned.
constexpr float kDefeatedColumn = 12.0f + 88.0f;
// The markers slot that holds the enemy kind whose details are shown.
constexpr int kShownKindMarker = 3;

// Indexed by the low three bits of a resistance value, so any stored value selects one of these
// eight texts.
constexpr const char16_t* kResistTexts[8] = {u"25", u"50", u"75", u"100", u"125", u"150", u"200", u"250"};

// Where a value of `length` digits starts after a label: five cells, a
// longer value growing one cell at most.
float ValueX(float column, int length)
{
    // A value shorter than five digits is pushed right. For example, length 2 gives three extra
    // cells after the label. Length 6 or more starts one cell early.
    return column + TEXT_DIGIT_WIDTH + MENU_LABEL_WIDTH +
           static_cast<float>(5 - std::min(length, 6)) * TEXT_DIGIT_WIDTH;
}

// Returns DrawMenuText's result. Every caller stops drawing the rest of the page when this returns
// false.
bool Text(float x, float y, std::uint32_t colour, const char16_t* text, int length, int line)
{
    return DrawMenuText(x, y, ENEMY_RECORD_DEPTH, colour, text, length, line);
}

// The && means the value is drawn only if the label was drawn.
bool Labelled(float column, float y, const char16_t* label, int labelLength, const RecordNumber& value, int line)
{
    return Text(column, y, OPAQUE_WHITE, label, labelLength, line) &&
           Text(ValueX(column, value.length), y, OPAQUE_WHITE, value.text, value.length, line);
}

} // namespace

// The list is drawn first. If it fails, neither the detail frame nor its contents appear. An
// unknown kind leaves the detail frame empty.
void CMapMenu::DrawEnemyRecordsPage()
{
    if (!DrawEnemyRecordList())
        return;
    DrawPageFrame(ENEMY_DETAIL_WINDOW, true);
    const int kind = markers[kShownKindMarker];
    const EnemyKind* found = FindEnemyKind(kind);
    if (found == nullptr)
        return;
    const EnemyKindDef& def = found->def;
    const EnemyDetailArea area = EnemyDetailLayout();

    // The picture is drawn only when both the picture and its texture exist; pictureQuads must
    // already be laid out.
    if (enemyPicture != nullptr && enemyPicture->texture != nullptr) {
        SetCachedFvf(FVF_TEXTURED);
        SetCachedTexture(enemyPicture->texture);
        DrawQuadStrip(pictureQuads[0], sizeof(TexturedVertex));
    }
    // The name is centred in the area and truncated to a whole pixel. For example, width 200,
    // headingX 40 and nameWidth 60 give 100 + 40 - 30 = 110.
    const float nameX =
        static_cast<float>(static_cast<int>(area.width / 2.0f + area.headingX - enemyDetail.nameWidth / 2.0f));
    if (!Text(nameX, area.headingY, OPAQUE_WHITE, def.Name, std::clamp(def.NameLength, 0, ENEMY_NAME_UNITS), __LINE__))
        return;
    // Level, HP, EXP, money, stats, resistances and immunities appear only when the kind's record
    // has the ENEMY_RECORD_DEFEATS bit. The treasure line and the defeated count are drawn either
    // way.
    const std::uint16_t record = TheGameData->enemyRecords[kind];
    if ((record & ENEMY_RECORD_DEFEATS) != 0 &&
        !DrawEnemyValueBlock(area.headingY + ENEMY_PICTURE_BAND + WINDOW_ROW_PITCH))
        return;
    if (!DrawEnemyTreasureLine(kind))
        return;
    // The count is right-aligned in four cells. For example, a two-digit count starts two cells to
    // the right of kDefeatedColumn.
    const float y = area.treasureY + kDefeatedGap;
    const RecordNumber& defeated = enemyDetail.defeated;
    if (Text(area.column1, y, OPAQUE_WHITE, u"倒した数", 4, __LINE__))
        Text(area.column1 + kDefeatedColumn + static_cast<float>(4 - defeated.length) * TEXT_DIGIT_WIDTH, y,
             OPAQUE_WHITE, defeated.text, defeated.length, __LINE__);
}

// The list of kinds met; a list entry naming no kind leaves its row empty.
bool CMapMenu::DrawEnemyRecordList()
{
    DrawPageFrame(ENEMY_LIST_WINDOW, true);
    const auto& rect = TheFixedWindowSet->windowRects[ENEMY_LIST_WINDOW];
    const GameData& data = *TheGameData;
    for (int row = 0; row < mainList.rowsOnPage; ++row) {
        // For example, row 3 of page 2 reads entry 2 * ENEMY_ROWS_PER_PAGE + 3. Entries at or past
        // enemyListCount, or naming an unknown kind, produce a null result.
        const int at = mainList.page * ENEMY_ROWS_PER_PAGE + row;
        const EnemyKind* found = at < data.enemyListCount ? FindEnemyKind(data.enemyList[at]) : nullptr;
        if (found == nullptr)
            continue;
        if (!Text(rect.left + WINDOW_TEXT_INSET,
                  rect.top + WINDOW_TEXT_INSET + WINDOW_ROW_PITCH * static_cast<float>(row), OPAQUE_WHITE,
                  found->def.Name, std::clamp(found->def.NameLength, 0, ENEMY_NAME_UNITS), __LINE__))
            return false;
    }
    // A single page shows neither the page number line nor the arrows.
    if (mainList.pageCount <= 1)
        return true;
    const MenuTextOrigin& origin = textOrigins[ORIGIN_ENEMY_PAGE];
    if (!Text(origin.x, origin.y, OPAQUE_WHITE, pageLines[0].text, pageLines[0].length, __LINE__))
        return false;
    DrawPageArrows(ENEMY_LIST_WINDOW, ENEMY_RECORD_DEPTH, mainList);
    return true;
}

bool CMapMenu::DrawEnemyValueBlock(float y)
{
    const EnemyDetailArea area = EnemyDetailLayout();
    const EnemyRecordDetail& detail = enemyDetail;
    // Lv and HP share the first row, EXP and money the second. The || chain stops at the first
    // failed draw.
    if (!Labelled(area.column1, y, u"Lv", 2, detail.level, __LINE__) ||
        !Labelled(area.column2, y, u"HP", 2, detail.hp, __LINE__) ||
        !Labelled(area.column1, y + WINDOW_ROW_PITCH, u"EXP", 3, detail.exp, __LINE__) ||
        !Labelled(area.column2, y + WINDOW_ROW_PITCH, MONEY_UNIT, 1, detail.money, __LINE__))
        return false;
    y += 2.0f * WINDOW_ROW_PITCH;
    for (int s = 0; s < ENEMY_RECORD_STATS; ++s) {
        // Even stats go in the left column and odd stats in the right, on row s / 2. For example,
        // s = 3 is drawn in column2 on the second row.
        const float column = s % 2 == 0 ? area.column1 : area.column2;
        if (!Labelled(column, y + WINDOW_ROW_PITCH * static_cast<float>(s / 2), EquipStatLabelTable[s], 2,
                      detail.stats[s], __LINE__))
            return false;
    }
    y += 2.0f * WINDOW_ROW_PITCH;
    for (int e = 0; e < ENEMY_RECORD_ELEMENTS; ++e) {
        const float column = e % 2 == 0 ? area.column1 : area.column2;
        const float rowY = y + WINDOW_ROW_PITCH * static_cast<float>(e / 2);
        // The number plus the "%" after it fill five cells. For example, "100" has length 3, so it
        // starts 5 - 4 = 1 cell past the label.
        const char16_t* percent = kResistTexts[detail.resist[e] & 7];
        const int length = MenuTextLength(percent);
        const float at =
            column + TEXT_DIGIT_WIDTH + MENU_LABEL_WIDTH + static_cast<float>(5 - (length + 1)) * TEXT_DIGIT_WIDTH;
        // The element's mark is drawn in its own colour, then the percentage, then the sign one
        // digit cell later.
        if (!Text(column, rowY, ColorTable[e].colour, ColorTable[e].name, 1, __LINE__) ||
            !Text(at, rowY, OPAQUE_WHITE, percent, length, __LINE__) ||
            !Text(at + TEXT_DIGIT_WIDTH * static_cast<float>(length), rowY, OPAQUE_WHITE, u"%", 1, __LINE__))
            return false;
    }
    // Effects the kind is immune to are greyed.
    y += 2.0f * WINDOW_ROW_PITCH + kGridGap;
    // Cell i sits in column i % 4 and row i / 4. For example, i = 6 is in column 2, row 1, and
    // shows effect 11, read from mask bit 11.
    for (int i = 0; i < kGridEffects; ++i) {
        const int effect = kFirstGridEffect + i;
        const bool immune = (detail.immunityMask >> effect) & 1u;
        if (!Text(area.gridX + kGridPitch * static_cast<float>(i % kGridColumns),
                  y + WINDOW_ROW_PITCH * static_cast<float>(i / kGridColumns), immune ? MENU_TEXT_GREY : OPAQUE_WHITE,
                  StatusNameTable[effect], 2, __LINE__))
            return false;
    }
    return true;
}

// "宝" and then: none carried, not obtained yet, or the icon and name
// right-aligned in a field 148 pixels wide.
bool CMapMenu::DrawEnemyTreasureLine(int kind)
{
    const EnemyDetailArea area = EnemyDetailLayout();
    const float x = area.column1;
    const float y = area.treasureY;
    if (!Text(x, y, OPAQUE_WHITE, u"宝", 1, __LINE__))
        return false;
    // Dereferenced without a check: the kind must be one that FindEnemyKind finds, as
    // DrawEnemyRecordsPage has already confirmed.
    const EnemyKindDef& def = FindEnemyKind(kind)->def;
    char16_t name[ENEMY_DROP_NAME_CHARS];
    // A zero DropChance skips the name lookup, so such a kind shows "なし" like a kind with no drop
    // name.
    const int length = def.DropChance != 0 ? GetEnemyDropName(kind, name) : 0;
    if (length == 0)
        return Text(x + kTreasureField - 2.0f * TEXT_FULL_WIDTH, y, OPAQUE_WHITE, u"なし", 2, __LINE__);
    // A drop exists but the ENEMY_RECORD_DROP_TAKEN bit is clear, so only a question mark is
    // shown.
    if ((TheGameData->enemyRecords[kind] & ENEMY_RECORD_DROP_TAKEN) == 0)
        return Text(x + kTreasureField - TEXT_FULL_WIDTH, y, OPAQUE_WHITE, u"？", 1, __LINE__);
    float at = x + kTreasureNameShift;
    // Worked example: a name 40 pixels wide leaves room = 148 - (40 + 56 + 26) = 26. The icon then
    // goes at x + 82 and the name ends at x + 148. Names wider than 66 pixels get no shift and run
    // past the field.
    const float room = kTreasureField - (enemyDetail.dropNameWidth + kTreasureNameShift + kIconWidth);
    if (room > 0.0f)
        at += room;
    // The icon is chosen by the drop's item category and drawn left of the name.
    TheEvent->DrawEventIconTinted(def.DropItemCategory, at, y, ENEMY_RECORD_DEPTH, OPAQUE_WHITE);
    return Text(at + kIconWidth, y, OPAQUE_WHITE, name, length, __LINE__);
}

// The result window of a won battle: the battle's experience, money and best
// hit combo, each member's level and experience with what it gains, the
// money with what it gains, and the items obtained.
#include <algorithm>

#include "battle/BattleBackground.h"
#include "battle/BattleMenu.h"
#include "core/EquipmentRows.h"
#include "core/MemberNames.h"
#include "core/MoneyUnit.h"
#include "core/Parts.h"
#include "core/ReportSources.h"
#include "core/TextArguments.h"
#include "core/ZephGlobals.h"
#include "enemies/EnemyServices.h"
#include "media/FixedWindowSet.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// The battle totals share one digit width of three to six. The money reward is given at least four
// digits.
constexpr int kMinResultDigits = 3;
constexpr int kMaxResultDigits = 6;
constexpr int kMinMoneyDigits = 4;
constexpr float kLargeDigitWidth = 15.0f;
constexpr float kTotalsColumn = 60.0f;
constexpr float kLargeLineAdvance = 34.0f;
constexpr float kTextDigitWidth = 8.0f;
constexpr float kItemNameColumn = 19.0f;
constexpr float kNarrowItemWidth = 128.0f;
constexpr float kWideItemWidth = 168.0f;
constexpr float kItemRowGap = 2.0f;
constexpr int kItemListMost = 8;
constexpr int kItemCategoryMost = 7;
// A drop entry whose category is this value is skipped when the item list is drawn.
constexpr int kEmptyCategory = 15;
constexpr int kGainedExpLength = 4;

// 1 plus the powers of ten not above the value. Not the party's reward-text
// RewardTextDigits (BattleRewards.cpp), which stops at ten digits.
int ResultTextDigits(std::int64_t value)
{
    // Counts the powers of ten not above the value, starting from one digit. For example, 0 gives
    // 1, 999 gives 3 and 1000 gives 4; a negative value gives 1. The count stops at 19.
    int digits = 1;
    for (std::int64_t power = 10; power <= value && digits < 19; power *= 10)
        ++digits;
    return digits;
}

int ObtainedCount()
{
    // The drop list length is read from five bits of the group's bits, so it ranges from 0 to 31,
    // and is then capped at eight lines.
    return std::min(static_cast<int>(GetBits(TheEnemyGroup->GroupBits, GROUP_DROP_LIST_LENGTH, 5)), kItemListMost);
}

bool DrawLarge(float x, float y, float z, const char16_t* text, int length, float lineAdvance, int line)
{
    const float position[3] = {x, y, z};
    if (BattleLargeTextTexture != nullptr &&
        BattleLargeTextTexture->DrawString(position, BATTLE_TEXT_BLACK, text, length, lineAdvance, TEXT_NO_WRAP,
                                           TEXT_WHOLE, 0))
        return true;
    // A failed draw, or a missing large text object, is reported with the caller's line number,
    // which comes in as __LINE__.
    REPORT_ERROR(SOURCE_BATTLE_MENU, line, ERROR_TEXTURE_LOAD);
    return false;
}

bool DrawSmall(float x, float y, float z, const char16_t* text, int length, int line)
{
    return CBattleMenu::DrawBattleMenuText(x, y, z, BATTLE_TEXT_BLACK, text, length, line);
}

// An obtained item's name from the table of its category: 0 the items,
// 1-3 the members' weapons, 4-6 their armour, 7 the accessories. False for
// a row its table does not hold.
bool ReadObtainedName(int category, int row, char16_t name[16], int& length)
{
    // Category 0 reads the item table. Categories 1 to 7 read equipment table category - 1.
    if (category == 0) {
        MenuItemRow item{};
        if (!ReadMenuItemRow(row, item))
            return false;
        std::copy(std::begin(item.name), std::end(item.name), name);
        length = item.nameLength;
        return true;
    }
    EquipmentRow piece{};
    if (!ReadEquipmentRow(category - 1, row, piece))
        return false;
    std::copy(std::begin(piece.name), std::end(piece.name), name);
    length = piece.nameLength;
    return true;
}

} // namespace

void CBattleMenu::PrepareBattleResult()
{
    CEnemyGroup& group = *TheEnemyGroup;
    CCharacter& party = *TheCharacter;
    // The rewards must be computed first, because the totals read next come from that computation.
    // Negative totals are then shown and paid as zero.
    group.ComputeBattleRewards();
    const std::int32_t exp = std::max(group.ExpTotal, 0);
    const std::int32_t money = std::max(group.MoneyTotal, 0);
    const std::int32_t hits = static_cast<std::int32_t>(BestCombo::Get(party.partyWordA));
    DistributeBattleRewards(static_cast<std::uint32_t>(exp));
    const int expDigits = ResultTextDigits(exp);
    const int moneyDigits = ResultTextDigits(money);
    const int hitDigits = ResultTextDigits(hits);
    // The widest of the three numbers sets the shared width. For example, experience 12345, money
    // 80 and 7 hits give 5. If all three have fewer than three digits, the width is 3.
    const int digits = std::max({expDigits, moneyDigits, hitDigits});
    SetBattleMoneyReward(static_cast<std::uint32_t>(money),
                         static_cast<std::int8_t>(std::max(moneyDigits, kMinMoneyDigits)));
    ResultDigits = static_cast<std::uint8_t>(std::clamp(digits, kMinResultDigits, kMaxResultDigits));
    FormatNumberRight(ExpText, exp, expDigits, ResultDigits);
    FormatNumberRight(GoldText, money, moneyDigits, ResultDigits);
    FormatNumberRight(HitText, hits, hitDigits, ResultDigits);

    CFixedWindowSet& frames = *TheFixedWindowSet;
    auto& totals = frames.cursorRects[BATTLE_FRAME_RESULT];
    // Each digit adds 15 pixels to the totals window. Five digits make it 5 × 15 + 60 = 135 wide.
    totals.right = totals.left + ResultDigits * kLargeDigitWidth + kTotalsColumn;
    frames.SetCursorFrameRect(BATTLE_FRAME_RESULT);
    const int count = ObtainedCount();
    // With nothing dropped, the item window keeps its old rectangle; DrawBattleResult does not
    // draw it either.
    if (count == 0)
        return;
    auto& items = frames.cursorRects[BATTLE_FRAME_RESULT_ITEMS];
    const bool wide = (group.GroupBits & GROUP_DROP_RECORDED) != 0;
    // A group with GROUP_DROP_RECORDED set gets the 168-pixel name column instead of the 128-pixel
    // one.
    items.right = items.left + kItemNameColumn + (wide ? kWideItemWidth : kNarrowItemWidth);
    // The window is one row high per obtained line, less the 2-pixel gap under the last row.
    items.bottom = items.top + count * BATTLE_MENU_ROW_HEIGHT - kItemRowGap;
    frames.SetCursorFrameRect(BATTLE_FRAME_RESULT_ITEMS);
}

// Reads the texts and ResultDigits that PrepareBattleResult set, so that call must come first. The
// first failed text draw ends the whole window for this frame.
void CBattleMenu::DrawBattleResult()
{
    CFixedWindowSet& frames = *TheFixedWindowSet;
    const int count = ObtainedCount();
    frames.DrawCursorFrame(BATTLE_FRAME_RESULT, BATTLE_WINDOW_ACTIVE);
    frames.DrawCursorFrame(BATTLE_FRAME_RESULT_MEMBERS, BATTLE_WINDOW_ACTIVE);
    if (count != 0)
        frames.DrawCursorFrame(BATTLE_FRAME_RESULT_ITEMS, BATTLE_WINDOW_ACTIVE);

    // The battle's totals in large digits.
    const auto& totals = frames.cursorRects[BATTLE_FRAME_RESULT];
    const float z = BATTLE_MENU_DEPTH_BACK;
    const float x = totals.left + kTotalsColumn;
    // The three labels are one text split by newlines with a 34-pixel advance, so each value is
    // drawn 34 pixels lower to stay level with its label.
    if (!DrawLarge(totals.left, totals.top, z, u"EXP\nG\nHIT", TEXT_WHOLE, kLargeLineAdvance, __LINE__) ||
        !DrawLarge(x, totals.top, z, ExpText, ResultDigits, 0.0f, __LINE__) ||
        !DrawLarge(x, totals.top + kLargeLineAdvance, z, GoldText, ResultDigits, 0.0f, __LINE__) ||
        !DrawLarge(x, totals.top + 2 * kLargeLineAdvance, z, HitText, ResultDigits, 0.0f, __LINE__))
        return;

    // Each member's level and experience with what it gains.
    const CCharacter& party = *TheCharacter;
    const CBattleBackground& panel = *TheBattleBackground;
    const auto& members = frames.cursorRects[BATTLE_FRAME_RESULT_MEMBERS];
    float y = members.top;
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m, y += BATTLE_MENU_ROW_HEIGHT) {
        const int levelDigits = panel.HudLevelDigits[m];
        const int expDigits = panel.HudExpDigits[m];
        float pen = members.left;
        if (!DrawSmall(pen, y, z, MemberNameTable[m], MEMBER_NAME_LENGTH, __LINE__))
            return;
        pen += 64.0f;
        if (!DrawSmall(pen, y, z, u"Lv", 2, __LINE__))
            return;
        // The level is right-aligned in a three-digit space. A two-digit level moves the pen by 1
        // × 8 + 24 = 32 pixels.
        pen += (3 - levelDigits) * kTextDigitWidth + 24.0f;
        if (!DrawSmall(pen, y, z, panel.HudLevelText[m], levelDigits, __LINE__))
            return;
        pen += levelDigits * kTextDigitWidth + 16.0f;
        if (!DrawSmall(pen, y, z, u"EXP", 3, __LINE__))
            return;
        // Experience is right-aligned in a four-digit space in the same way.
        pen += (4 - expDigits) * kTextDigitWidth + 32.0f;
        if (!DrawSmall(pen, y, z, panel.HudExpText[m], expDigits, __LINE__))
            return;
        pen += expDigits * kTextDigitWidth + 8.0f;
        if (!DrawSmall(pen, y, z, u"+", 1, __LINE__))
            return;
        pen += 16.0f;
        // The gained experience is always drawn as four characters, whatever its value.
        if (!DrawSmall(pen, y, z, party.expText[m], kGainedExpLength, __LINE__))
            return;
    }

    // The money with what it gains, right-aligned in the window.
    const int moneyDigits = panel.HudMoneyDigits;
    const int width = std::max(moneyDigits, kMinMoneyDigits);
    const int gainedLength = static_cast<int>(MoneyTextWidth::Get(party.partyWordE));
    const float moneyY = y + 4.0f; // under the third member line
    // The money line's width is (gainedLength + 3 + width) × 8 + 16 pixels: its fixed 16, 8 and
    // 16-pixel steps add 40 pixels, which is 3 × 8 + 16. With width 4 and three gained characters,
    // the line starts 96 pixels left of the right edge.
    float pen = members.right - ((gainedLength + 3 + width) * kTextDigitWidth + 16.0f);
    if (!DrawSmall(pen, moneyY, z, MONEY_UNIT, 1, __LINE__))
        return;
    pen += (width - moneyDigits) * kTextDigitWidth + 16.0f;
    if (!DrawSmall(pen, moneyY, z, panel.HudMoneyText, moneyDigits, __LINE__))
        return;
    pen += moneyDigits * kTextDigitWidth + 8.0f;
    if (!DrawSmall(pen, moneyY, z, u"+", 1, __LINE__))
        return;
    pen += 16.0f;
    if (!DrawSmall(pen, moneyY, z, party.moneyText, gainedLength, __LINE__))
        return;

    // The items obtained, a line each; an entry that names nothing draws none.
    const CEnemyGroup& group = *TheEnemyGroup;
    const auto& list = frames.cursorRects[BATTLE_FRAME_RESULT_ITEMS];
    for (int i = 0; i < count; ++i) {
        const int category = group.DropItemCategory(i);
        const int quantity = group.DropItemCount(i);
        char16_t name[16] = {};
        int nameLength = 0;
        // Entries that are empty, in an unknown category, of zero quantity or missing from their
        // table are skipped.
        if (category == kEmptyCategory || category > kItemCategoryMost || quantity == 0 ||
            !ReadObtainedName(category, group.DropItemId(i), name, nameLength))
            continue;
        // The row comes from i, not from a count of drawn lines, so a skipped entry leaves a blank
        // line in its place.
        const float lineY = list.top + i * BATTLE_MENU_ROW_HEIGHT;
        float itemX = list.left;
        DrawMenuIconAt(category, itemX, lineY, z, BATTLE_TEXT_WHITE);
        itemX += kItemNameColumn;
        if (!DrawSmall(itemX, lineY, z, name, nameLength, __LINE__))
            return;
        if (quantity <= 1)
            continue;
        itemX += 136.0f;
        if (!DrawSmall(itemX, lineY, z, u"×", 1, __LINE__))
            return;
        itemX += 24.0f;
        // Up to 15 of one item: two digits from 10.
        const char16_t digits[3] = {static_cast<char16_t>(u'0' + quantity / 10),
                                    static_cast<char16_t>(u'0' + quantity % 10), 0};
        // Quantities of 10 or more draw both characters; smaller ones start one character in. For
        // example, 12 shows "12" and 7 shows "7".
        if (!DrawSmall(itemX, lineY, z, quantity >= 10 ? digits : digits + 1, quantity >= 10 ? 2 : 1, __LINE__))
            return;
    }
}

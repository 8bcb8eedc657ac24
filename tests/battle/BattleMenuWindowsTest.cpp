// What the battle menu's list, description, target, settings, shortcut and
// escape windows draw: texts, places, colours, bounds and line layout, with
// the sample item table and the party's words; damaged values draw safely.
#include "BattleMenuWindowsFixture.h"
#include "battle/BattleMenuTables.h"
#include "party/PartyWords.h"

namespace battlewindows {
namespace {

// Colours the windows' texts are compared against: kListOff is a greyed row of the active list,
// kListOffBehind the same row while a later window covers the list, and kOff the greyed choice of
// the escape and shortcut action windows.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kListOff = 0xFF888888u, kListOffBehind = 0xFF444444u;
constexpr std::uint32_t kOff = 0xFF989898u;
// Every text of the item description window is expected at this depth, including the name and the
// use time.
constexpr float kDescriptionZ = 0.0499f;

// The item table row's use-time place counts, rewritten for a case.
void SetPlaceCounts(std::vector<std::uint8_t>& table, int item, int full, int half)
{
    // The use-time place counts sit in the 32-bit word at byte 52 of the item's row.
    std::uint8_t* info = table.data() + item * ITEM_ROW_SIZE + 52;
    // The four bytes are put together little-endian, so byte 52 holds the lowest bits.
    std::uint32_t word = info[0] | info[1] << 8 | info[2] << 16 | static_cast<std::uint32_t>(info[3]) << 24;
    // Bits 23 to 30 are cleared and refilled. The full-width count takes bits 23 to 26 and the
    // half-width count bits 27 to 30, so each case value stays within 0 to 15. For full 7 and half
    // 2, that byte range becomes 7 | 2 << 4.
    word = (word & ~(0xFFu << 23)) | static_cast<std::uint32_t>(full) << 23 | static_cast<std::uint32_t>(half) << 27;
    // The word is written back byte by byte in the same little-endian order, so bits 0 to 22 and
    // bit 31 keep the table's values.
    for (int i = 0; i < 4; ++i)
        info[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

using ItemDescriptionTest = MenuWindowsTest;

// A one-character colour word at the start of the body is drawn apart in its own colour, and the
// body shifts right by one full-width character. A leading 黒 stays part of the body.
TEST_F(ItemDescriptionTest, ColourWordPrefixIsDrawnAloneAndBlackIsNotAPrefix)
{
    // prefixColour also picks the layout. Zero means no colour word is split off, so the body is
    // the second text.
    const struct {
        int item;
        std::vector<std::u16string> texts;
        std::uint32_t prefixColour; // 0: no prefix
    } cases[] = {
        {3, {u"毒消し", u"赤", u"い実で毒を治す", u"10秒"}, 0xFFFF0000u},
        {6, {u"聖水", u"白", u"い光で全員の状態異常を治す", u"10秒"}, 0xFFF8F8F8u},
        {4, {u"万能薬", u"黒い瓶の万能の薬"}, 0},
        {1, {u"回復薬", u"HPを全回復する"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        menu().DrawItemDescription(c.item);
        const auto drawn = Take();
        // Expected order: name, optional colour word, body, optional use time.
        ASSERT_EQ(Texts(drawn), c.texts);
        EXPECT_EQ(drawn[0].x, 147.0f);
        EXPECT_EQ(drawn[0].y, 394.0f);
        for (const DrawnText& d : drawn)
            EXPECT_EQ(d.z, kDescriptionZ);
        // The body's index depends on whether a colour word was split off before it.
        const DrawnText& body = drawn[c.prefixColour != 0 ? 2 : 1];
        EXPECT_EQ(body.y, 415.0f);
        EXPECT_EQ(body.colour, kBlack);
        EXPECT_EQ(body.lineAdvance, 21.0f);
        if (c.prefixColour != 0) {
            // The colour word takes the body's usual place at 128 and is one character long.
            EXPECT_EQ(drawn[1].x, 128.0f);
            EXPECT_EQ(drawn[1].length, 1);
            EXPECT_EQ(drawn[1].colour, c.prefixColour);
            // The body moves 16 right and its limit shrinks by the same 16, so 144 + 368 still
            // ends at 512, as 128 + 384 does.
            EXPECT_EQ(body.x, 144.0f);
            EXPECT_EQ(body.widthLimit, 368.0f);
        } else {
            EXPECT_EQ(body.x, 128.0f);
            EXPECT_EQ(body.widthLimit, 384.0f);
        }
    }
    // Splitting a colour word must not go through the error reporter.
    EXPECT_TRUE(error.reports.empty());
}

// The use-time x is 144, plus 16 for each counted full-width character and 8 for each half-width
// one. 7 and 2 give 144 + 112 + 16 = 272, 3 and 5 give 232, and 15 and 15 give 504.
TEST_F(ItemDescriptionTest, UseTimeStandsAfterTheCountedCharactersOfTheFirstLine)
{
    const struct {
        int full, half;
        float x;
    } places[] = {{0, 0, 144}, {7, 2, 272}, {3, 5, 232}, {15, 15, 504}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.x);
        SetPlaceCounts(items, 0, p.full, p.half); // 薬草: 10 seconds, the number alone in the line
        menu().DrawItemDescription(0);
        const auto drawn = Take();
        // Item 0 has no colour word, so it draws three texts: name, body and the use time last.
        ASSERT_EQ(drawn.size(), 3u);
        EXPECT_EQ(drawn[2].text, u"10秒");
        EXPECT_EQ(drawn[2].x, p.x);
        EXPECT_EQ(drawn[2].y, 415.0f);
        // The drawn x is also stored as the duration text's position, so the two must agree.
        EXPECT_EQ(menu().TextPos[BATTLE_TEXT_DURATION].x, p.x);
    }
}

TEST_F(ItemDescriptionTest, AnItemOutsideTheTableDrawsTheEmptyWindow)
{
    // Negative ids and ids at or past the table's row count draw no text at all.
    for (int item : {-1, ITEM_ROW_COUNT, 30000}) {
        menu().DrawItemDescription(item);
        EXPECT_TRUE(Take().empty()) << item;
    }
}

TEST_F(MenuWindowsTest, MagicSkillAndAilmentDescriptionsFillTheirThreeLines)
{
    menu().DrawMagicDescription(12); // アーストラップ, brown
    auto drawn = Take();
    // The body's third line stands at 394 + 2 × 21 = 436.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].text, u"アーストラップ");
    EXPECT_EQ(drawn[1].text, u"茶");
    EXPECT_EQ(drawn[1].colour, 0xFFA05000u);
    EXPECT_EQ(drawn[2].x, 152.0f);
    EXPECT_EQ(drawn[2].text, std::u16string(parts->mapMenu.magicInfoText));
    EXPECT_EQ(drawn[3].text, u"敵の付近に4個攻撃を作成");
    EXPECT_EQ(drawn[3].y, 436.0f);
    EXPECT_EQ(drawn[3].length, 17);

    // Member 2's cost carries the action time; the others' are bare numbers.
    menu().DrawSkillDescription(2, 0);
    drawn = Take();
    // For member 2, the cost and the action time share one 11-character text after the SP label,
    // at x 148.
    EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"祈り", u"SP", u"40　行動時間1.8秒", u"自身のHP+1～100%"}));
    EXPECT_EQ(drawn[2].x, 148.0f);
    EXPECT_EQ(drawn[2].length, 11);
    // Member 0's second skill has no action time, so its cost text is the bare number.
    menu().DrawSkillDescription(0, 1);
    EXPECT_EQ(Texts(Take()), (std::vector<std::u16string>{u"強打", u"SP", u"60", u"威力800%"}));

    // Ailment 0 (毒): 5400 frames are 90 seconds; 秒 after two half-width digits.
    menu().DrawAilmentDescription(0);
    drawn = Take();
    EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"毒", u"効果時間", u"90", u"秒",
                                                         u"5秒毎に最大HPの4%のダメージ　攻撃力-10%"}));
    // The duration digits start at 192, and 秒 follows at 192 + 2 × 8 = 208.
    EXPECT_EQ(drawn[2].x, 192.0f);
    EXPECT_EQ(drawn[3].x, 208.0f);
    EXPECT_EQ(drawn[4].length, 24);

    // Magic ids -1 and 24, skill member 3, skill index 2 and ailment 14 each lie just outside
    // their tables and must draw nothing.
    for (int bad : {-1, 24})
        menu().DrawMagicDescription(bad);
    menu().DrawSkillDescription(3, 0);
    menu().DrawSkillDescription(0, 2);
    menu().DrawAilmentDescription(14);
    EXPECT_TRUE(Take().empty());
}

TEST_F(MenuWindowsTest, TargetWindowColoursRowsByMaskAndCancelStaysBlack)
{
    // Mask values pick each member row's colour: 1 black, 0 grey, 3 red.
    const std::uint8_t mask[3] = {1, 0, 3};
    menu().DrawTargetWindow(BATTLE_FRAME_MAGIC_TARGET, 0.0495f, mask, BATTLE_TARGET_MEMBERS);
    auto drawn = Take();
    const auto& f = frame(BATTLE_FRAME_MAGIC_TARGET);
    ASSERT_EQ(Texts(drawn),
              (std::vector<std::u16string>{u"使う:", u"ピプコ", u"使う:", u"ピプオ", u"使う:", u"ピプメ", u"やめる"}));
    // rowColours[m] is the colour expected for mask[m] in the members layout.
    const std::uint32_t rowColours[3] = {kBlack, 0xFF989898u, 0xFFA04040u};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(drawn[2 * m].colour, rowColours[m]);
        EXPECT_EQ(drawn[2 * m + 1].colour, rowColours[m]);
        EXPECT_EQ(drawn[2 * m].x, f.left);
        // The label takes 40 pixels before the member name.
        EXPECT_EQ(drawn[2 * m + 1].x, f.left + 40.0f);
        EXPECT_EQ(drawn[2 * m].y, f.top + 18.0f * static_cast<float>(m));
    }
    // Cancel stands on a fourth row, three steps of 18 below the top, and ignores the mask.
    EXPECT_EQ(drawn[6].y, f.top + 54.0f);
    EXPECT_EQ(drawn[6].colour, kBlack);

    // The two-row window reads the first mask value; one the checks never write is grey.
    menu().DrawTargetWindow(BATTLE_FRAME_ITEM_TARGET, 0.0495f, mask, BATTLE_TARGET_USE);
    drawn = Take();
    ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"使う", u"やめる"}));
    EXPECT_EQ(drawn[0].colour, kBlack);
    EXPECT_EQ(drawn[1].y, frame(BATTLE_FRAME_ITEM_TARGET).top + 18.0f);
    // 2 gives green. 7 is a value no check sets, and it must fall back to grey.
    const std::uint8_t green[3] = {2, 0, 0}, damaged[3] = {7, 1, 1};
    menu().DrawTargetWindow(BATTLE_FRAME_ITEM_TARGET, 0.0495f, green, BATTLE_TARGET_USE);
    drawn = Take();
    ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"使う", u"やめる"}));
    EXPECT_EQ(drawn[0].colour, 0xFF10A810u);
    EXPECT_EQ(drawn[1].colour, kBlack);
    menu().DrawTargetWindow(BATTLE_FRAME_ITEM_TARGET, 0.0495f, damaged, BATTLE_TARGET_USE);
    EXPECT_EQ(Take()[0].colour, 0xFF989898u);
}

TEST_F(MenuWindowsTest, ListsShowTheVisiblePageAndGreyMagicByUseFlag)
{
    // Three battle items fit on one page, so the last page's frame is used and no page text is
    // drawn.
    SetBattleItems({0, 3, 4});
    menu().ListPage = 0;
    menu().ListPageCount = 1;
    menu().ListRows = 3;
    menu().BattleMenuState = BATTLE_MENU_ITEMS;
    menu().CountTextLength = 0;
    menu().DrawItemListWindow();
    auto drawn = Take();
    EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"薬草", u"毒消し", u"万能薬"}));
    EXPECT_EQ(drawn[1].y, frame(BATTLE_FRAME_ITEM_LAST).top + 18.0f);

    // A second page: the full frame and the page text, never on a single page.
    SetBattleItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    menu().ListPage = 1;
    menu().ListPageCount = 2;
    menu().ListRows = 2;
    // The page text is built for page 2 of 2 before drawing, since the window draws what PageText
    // holds.
    menu().BuildListPageText(menu().PageText, 1, 2);
    menu().DrawItemListWindow();
    drawn = Take();
    // Two item names for the second page's two rows, plus the page text.
    ASSERT_EQ(drawn.size(), 3u);
    // Rows on page 1 follow the ten rows of page 0, so the first is item 10.
    EXPECT_EQ(drawn[0].text, u"道具10");
    EXPECT_EQ(drawn[2].text, u"2  /  2");
    EXPECT_EQ(drawn[2].x, menu().TextPos[BATTLE_TEXT_ITEM_PAGE_LAST].x);
    // The page text stands at the full frame's origin on every page but the last.
    menu().TextPos[BATTLE_TEXT_ITEM_PAGE_FULL] = {300.0f, 250.0f, 0.0497f};
    menu().TextPos[BATTLE_TEXT_ITEM_PAGE_LAST] = {300.0f, 130.0f, 0.0497f};
    // Page 0 has ten rows and draws eleven texts, with the page text at the full frame's y. Page 1
    // is the last page; it has two rows and uses the last frame's y.
    for (const auto& [page, rows, y] : {std::tuple{0, 10, 250.0f}, {1, 2, 130.0f}}) {
        SCOPED_TRACE(page);
        menu().ListPage = page;
        menu().ListRows = rows;
        menu().BuildListPageText(menu().PageText, page + 1, 2);
        menu().DrawItemListWindow();
        drawn = Take();
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(rows + 1));
        EXPECT_EQ(drawn.back().y, y);
    }

    // Only magic 16 has its auto-use flag set, so it alone is black.
    SetMagicList({0, 16, 21});
    party().autoMagicAllowed[16] = 1;
    menu().ListPage = 0;
    menu().ListPageCount = 1;
    menu().ListRows = 3;
    // The grey depends on the state. With the magic list active it is kListOff; with the target
    // window opened over it, kListOffBehind.
    for (const auto& [state, off] :
         {std::pair{BATTLE_MENU_MAGIC, kListOff}, {BATTLE_MENU_MAGIC_TARGET, kListOffBehind}}) {
        menu().BattleMenuState = state;
        menu().DrawMagicListWindow();
        drawn = Take();
        ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"スリーファイア", u"ヒール", u"ルアーボイス"}));
        EXPECT_EQ(drawn[0].colour, off);
        EXPECT_EQ(drawn[1].colour, kBlack);
        EXPECT_EQ(drawn[2].colour, off);
    }
}

TEST_F(MenuWindowsTest, DamagedListEntriesDrawNoRow)
{
    // An item id past the table, a magic id past 23, rows beyond the list's count.
    SetBattleItems({0, 200});
    menu().ListPage = 0;
    menu().ListPageCount = 1;
    menu().ListRows = 10;
    // Ten rows are asked for, but of the two entries only the valid one draws.
    menu().DrawItemListWindow();
    EXPECT_EQ(Texts(Take()), (std::vector<std::u16string>{u"薬草"}));
    // Ids 40 and -3 are skipped, and magic 1 is drawn.
    SetMagicList({40, 1, -3});
    menu().DrawMagicListWindow();
    EXPECT_EQ(Texts(Take()), (std::vector<std::u16string>{u"フロントファイア"}));
    // A page far past the list's single page finds no entries.
    menu().ListPage = 9;
    menu().DrawMagicListWindow();
    EXPECT_TRUE(Take().empty());
    // Skipping damaged entries reports nothing.
    EXPECT_TRUE(error.reports.empty());
}

TEST_F(MenuWindowsTest, SkillWindowsGreyDisallowedSkills)
{
    // The skill list follows SkillMember, so member 1's two skills are listed.
    menu().SkillMember = 1;
    party().memberOptions[1][1] = 1; // 毒矢 allowed, 吸収矢 not
    for (const auto& [state, off] :
         {std::pair{BATTLE_MENU_SKILLS, kListOff}, {BATTLE_MENU_SKILL_TARGET, kListOffBehind}}) {
        menu().BattleMenuState = state;
        menu().DrawSkillListWindow();
        const auto drawn = Take();
        ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"毒矢", u"吸収矢"}));
        EXPECT_EQ(drawn[0].colour, kBlack);
        EXPECT_EQ(drawn[1].colour, off);
        EXPECT_EQ(drawn[0].length, 5);
    }
    menu().DrawSkillMemberWindow();
    EXPECT_EQ(Texts(Take()), (std::vector<std::u16string>{u"ピプコ", u"ピプオ", u"ピプメ"}));
    menu().DrawShortcutSkillList();
    const auto drawn = Take();
    EXPECT_EQ(Texts(drawn), (std::vector<std::u16string>{u"祈り", u"青い盾"}));
    EXPECT_EQ(drawn[0].x, 111.0f);
    EXPECT_EQ(drawn[1].y, 107.0f);
}

// --- Settings ---

class SettingHelpTest : public MenuWindowsTest {
protected:
    // Moves the settings cursor to the row, draws its help and returns only that draw's texts.
    std::vector<DrawnText> HelpOfRow(int row)
    {
        menu().SettingIndex = row;
        menu().DrawSettingHelp();
        return Take();
    }
};

TEST_F(SettingHelpTest, EachRowShowsItsHelpAndCurrentValue)
{
    // Fields of party words C and D give the current values that rows 1 to 9 show. A threshold n
    // shows as 10n + 9 percent, padded to two digits, so 4 gives 49% and 0 gives " 9%".
    LeaderField::Set(party().partyWordC, 1);
    MagicOff::Set(party().partyWordC, 1);
    HpThresholdA::Set(party().partyWordC, 4);
    HpThresholdB::Set(party().partyWordC, 9);
    HpThresholdIndex::Set(party().partyWordD, 0);
    KeepActionsOption::Set(party().partyWordD, 1);
    HealLeaderFirst::Set(party().partyWordC, 1);
    IgnoreStockCheck::Set(party().partyWordC, 0);
    const struct {
        int row;
        const char16_t* help;
        const char16_t* value; // null: no current line
        // valueY is 430 where the help's second line or the button labels take y 412, and 412 for
        // the threshold rows.
        float valueY;
    } rows[] = {
        {0, u"ショートカットボタン", nullptr, 0},
        {1, u"操作するキャラクター", u"ピプオ", 430},
        {2, u"AIが魔法を使用するか", u"使用しない", 430},
        {3, u"AIがHP回復魔法を使用するHP%", u"49%", 412},
        {4, u"AIが祈りを使用するHP%", u" 9%", 412},
        {5, u"AIが全体HP回復魔法を使用するHP%(対象2名以上)", u"99%", 412},
        {6, u"AIが状態異常回復魔法を使用する状態異常", nullptr, 0},
        {7, u"AIが行動できない、する必要がない状態になった時\n行動を中断するか", u"中断しない", 430},
        {8, u"ショートカットによる道具使用を\n操作キャラクター優先にするか", u"優先する", 430},
        {9, u"使用する色が足りない場合でも\nショートカットによる詠唱を開始するか", u"詠唱しない", 430},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const auto drawn = HelpOfRow(r.row);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].text, r.help);
        EXPECT_EQ(drawn[0].x, 128.0f);
        EXPECT_EQ(drawn[0].y, 394.0f);
        EXPECT_EQ(drawn[0].lineAdvance, 18.0f);
        EXPECT_EQ(drawn[0].length, 33);
        const DrawnText* current = Find(drawn, u"現在の設定:");
        if (r.value == nullptr) {
            EXPECT_EQ(current, nullptr);
            // Rows without a current value draw the help alone.
            EXPECT_EQ(drawn.size(), 1u);
            continue;
        }
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->x, 128.0f);
        EXPECT_EQ(current->y, r.valueY);
        // The value is the last text and starts 96 to the right of the 現在の設定: label.
        EXPECT_EQ(drawn.back().text, r.value);
        EXPECT_EQ(drawn.back().x, 224.0f);
        EXPECT_EQ(drawn.back().y, r.valueY);
        // No text of the help window is greyed.
        for (const DrawnText& d : drawn)
            EXPECT_EQ(d.colour, kBlack);
    }
}

TEST_F(SettingHelpTest, ButtonLabelsMoveThePenByDigitsAndKeyNameWidths)
{
    // Controlled member: button 3 with a five-letter half-width name.
    auto drawn = HelpOfRow(1);
    // Each piece moves the pen by its own width. ボタン is three full-width characters, so 128 + 48 =
    // 176. One digit adds 8, so ( is at 184. Space is five half-width letters, so 192 + 40 = 232.
    const std::vector<std::pair<std::u16string, float>> leader = {
        {u"ボタン", 128}, {u"3", 176}, {u"(", 184}, {u"Space", 192}, {u")", 232}};
    ASSERT_GE(drawn.size(), leader.size() + 1);
    for (std::size_t i = 0; i < leader.size(); ++i) {
        EXPECT_EQ(drawn[1 + i].text, leader[i].first) << i;
        EXPECT_EQ(drawn[1 + i].x, leader[i].second) << i;
        EXPECT_EQ(drawn[1 + i].y, 412.0f) << i;
    }
    // AI magic: buttons 1 and 10 joined by a plus; 10 has two digits and a full-width name.
    drawn = HelpOfRow(2);
    // The plus stands 12 after the closing bracket, and the second ボタン 12 after the plus. 10 has
    // two digits, so ( moves to 272 + 16 = 288. 左シフト is four full-width characters, so 296 + 64 =
    // 360.
    const std::vector<std::pair<std::u16string, float>> aiMagic = {
        {u"ボタン", 128}, {u"1", 176},  {u"(", 184}, {u"Z", 192},        {u")", 200}, {u"+", 212},
        {u"ボタン", 224}, {u"10", 272}, {u"(", 288}, {u"左シフト", 296}, {u")", 360}};
    ASSERT_GE(drawn.size(), aiMagic.size() + 1);
    for (std::size_t i = 0; i < aiMagic.size(); ++i) {
        EXPECT_EQ(drawn[1 + i].text, aiMagic[i].first) << i;
        EXPECT_EQ(drawn[1 + i].x, aiMagic[i].second) << i;
    }
}

TEST_F(SettingHelpTest, DamagedLeaderAndThresholdsShowTheLastValue)
{
    // Leader 3 is past the three members, so the last name is shown.
    LeaderField::Set(party().partyWordC, 3);
    EXPECT_EQ(HelpOfRow(1).back().text, u"ピプメ");
    // Threshold values 15, 12 and 10 all go past the ten choices, so each shows the last one, 99%.
    HpThresholdA::Set(party().partyWordC, 15);
    HpThresholdIndex::Set(party().partyWordD, 12);
    HpThresholdB::Set(party().partyWordC, 10);
    for (int row : {3, 4, 5})
        EXPECT_EQ(HelpOfRow(row).back().text, u"99%") << row;
    // A settings cursor past the list draws the empty window.
    EXPECT_TRUE(HelpOfRow(10).empty());
    EXPECT_TRUE(HelpOfRow(-1).empty());
}

TEST_F(MenuWindowsTest, SettingListAndOptionWindowsListTheirRows)
{
    // Ten setting rows on page 0 draw ten names, with row 9 at 9 × 18 = 162 below the frame's top.
    menu().SettingRows = 10;
    menu().SettingPage = 0;
    menu().DrawSettingListWindow();
    auto drawn = Take();
    ASSERT_EQ(drawn.size(), 10u);
    EXPECT_EQ(drawn[0].text, u"ショートカット");
    EXPECT_EQ(drawn[2].text, u"AIの魔法使用");
    EXPECT_EQ(drawn[9].text, u"詠唱判定");
    EXPECT_EQ(drawn[9].y, frame(BATTLE_FRAME_SETTINGS).top + 162.0f);
    EXPECT_EQ(drawn[0].length, 8);

    // Each choice window is reached through a member pointer, so one loop checks every window's
    // rows and frame.
    const struct {
        void (CBattleMenu::*draw)();
        int frame;
        std::vector<std::u16string> rows;
    } windows[] = {
        {&CBattleMenu::DrawLeaderChoiceWindow, BATTLE_FRAME_LEADER, {u"ピプコ", u"ピプオ", u"ピプメ"}},
        {&CBattleMenu::DrawAiMagicChoiceWindow, BATTLE_FRAME_AI_MAGIC, {u"使用する", u"使用しない"}},
        {&CBattleMenu::DrawPercentChoiceWindow,
         BATTLE_FRAME_PERCENT,
         {u" 9%", u"19%", u"29%", u"39%", u"49%", u"59%", u"69%", u"79%", u"89%", u"99%"}},
        {&CBattleMenu::DrawInterruptChoiceWindow, BATTLE_FRAME_INTERRUPT, {u"中断する", u"中断しない"}},
        {&CBattleMenu::DrawItemPriorityChoiceWindow, BATTLE_FRAME_ITEM_PRIORITY, {u"優先する", u"優先しない"}},
        {&CBattleMenu::DrawChantCheckChoiceWindow, BATTLE_FRAME_CHANT_CHECK, {u"詠唱する", u"詠唱しない"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.frame);
        (menu().*w.draw)();
        drawn = Take();
        ASSERT_EQ(Texts(drawn), w.rows);
        EXPECT_EQ(drawn.back().x, frame(w.frame).left);
        // Rows step by 18, so the last of n rows stands 18(n − 1) below the top.
        EXPECT_EQ(drawn.back().y, frame(w.frame).top + 18.0f * static_cast<float>(w.rows.size() - 1));
        EXPECT_EQ(drawn.back().z, 0.0495f);
    }
}

TEST_F(MenuWindowsTest, AilmentGridIsSevenRowsOfTwoGreyedByTheCureMask)
{
    // Cure-mask bit i + 5 governs grid entry i. Bit 5 lights 毒 at index 0 and bit 18 lights 標的 at
    // index 13; every other entry is greyed.
    party().curableMask = 1u << 5 | 1u << 18;
    menu().DrawAilmentToggleWindow();
    const auto drawn = Take();
    ASSERT_EQ(Texts(drawn),
              (std::vector<std::u16string>{u"毒", u"技封", u"魔封", u"混乱", u"鈍足", u"足封", u"滑り", u"衰弱",
                                           u"能低", u"貫通", u"停止", u"脆弱", u"呪い", u"標的"}));
    const auto& f = frame(BATTLE_FRAME_AILMENTS);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        SCOPED_TRACE(i);
        // Even entries take the left column and odd ones the column 56 to the right, so each pair
        // shares a row.
        EXPECT_EQ(drawn[i].x, f.left + (i % 2 == 0 ? 0.0f : 56.0f));
        EXPECT_EQ(drawn[i].y, f.top + 18.0f * static_cast<float>(i / 2));
        EXPECT_EQ(drawn[i].colour, i == 0 || i == 13 ? kBlack : kListOff);
    }
}

TEST_F(MenuWindowsTest, EscapeWindowGreysRunAwayWhenNoMemberCanAct)
{
    for (const bool canEscape : {true, false}) {
        // Only the kCanEscape flag decides the colour of 逃げる; やめる stays black either way.
        menu().flags = canEscape ? CBattleMenu::kCanEscape : 0u;
        menu().DrawEscapeWindow();
        const auto drawn = Take();
        ASSERT_EQ(Texts(drawn), (std::vector<std::u16string>{u"逃げる", u"やめる"}));
        EXPECT_EQ(drawn[0].colour, canEscape ? kBlack : kOff);
        EXPECT_EQ(drawn[1].colour, kBlack);
        EXPECT_EQ(drawn[0].x, 42.0f);
        EXPECT_EQ(drawn[1].y, 179.0f);
    }
}

// --- Shortcuts ---

class ShortcutTest : public MenuWindowsTest {
protected:
    // The last test installs this as TheBattleBackground for a full menu draw.
    CBattleBackground panel;
    // Row r of the window is slot (r + 2) mod 6 of page (r + 2) / 6.
    QuickSlot& SlotOfRow(int row) { return party().quickSlots[(row + 2) / 6][(row + 2) % 6]; }
    // The colour of the icon drawn last (the cursor quad's vertices).
    std::uint32_t LastIconColour() const
    {
        // Searches the device's draws from the end and returns the first vertex colour of the last
        // textured draw, or 0 when none was textured.
        for (auto it = device.draws.rbegin(); it != device.draws.rend(); ++it)
            if (it->stride == sizeof(TexturedVertex))
                return it->vertex[0].colour;
        return 0;
    }
    std::size_t IconDraws() const
    {
        // Counts the textured draws, which the tests take as icon draws.
        std::size_t n = 0;
        for (const auto& d : device.draws)
            n += d.stride == sizeof(TexturedVertex) ? 1 : 0;
        return n;
    }
};

TEST_F(ShortcutTest, SlotRowsShowTheirEntryOrNone)
{
    // Going by the names the rows show, kind 1 is magic, 2 an item and 4 a skill.
    SlotOfRow(0) = {1, 18}; // ヒーリングミスト
    SlotOfRow(1) = {2, 3};  // 毒消し
    SlotOfRow(2) = {4, 2};  // 青い盾
    SlotOfRow(3) = {3, 5};  // shown like an empty slot
    SlotOfRow(4) = {7, 1};  // an unknown kind
    SlotOfRow(5) = {1, 24}; // magic past the table
    SlotOfRow(6) = {2, 70}; // item past the table
    SlotOfRow(7) = {4, 3};  // no third skill
    SlotOfRow(8) = {4, 0};
    SlotOfRow(9) = {2, 0}; // 薬草
    menu().BattleMenuState = BATTLE_MENU_SHORTCUT_SLOTS;
    menu().DrawShortcutSlotWindow();
    const auto drawn = Take();
    // Each of the ten rows draws three texts: label, number and entry.
    ASSERT_EQ(drawn.size(), 30u);
    const std::u16string entries[10] = {
        u"ヒーリングミスト", u"毒消し", u"青い盾", u"なし", u"なし", u"なし", u"なし", u"なし", u"なし", u"薬草"};
    const auto& f = frame(BATTLE_FRAME_SHORTCUT_SLOTS);
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        const float y = f.top + 18.0f * static_cast<float>(row);
        EXPECT_EQ(drawn[3 * row].text, u"ショートカット");
        EXPECT_EQ(drawn[3 * row].x, f.left);
        // A one-digit and a two-digit number start at the same x; so do the entries.
        EXPECT_EQ(drawn[3 * row + 1].text, row < 9 ? std::u16string(1, static_cast<char16_t>(u'1' + row)) : u"10");
        EXPECT_EQ(drawn[3 * row + 1].x, f.left + 112.0f);
        EXPECT_EQ(drawn[3 * row + 2].text, entries[row]);
        EXPECT_EQ(drawn[3 * row + 2].x, f.left + 155.0f);
        EXPECT_EQ(drawn[3 * row + 2].y, y);
    }
    // Icons only for the four real entries, lit while the slot window is active.
    EXPECT_EQ(IconDraws(), 4u);
    EXPECT_EQ(LastIconColour(), 0xFFFFFFFFu);
}

TEST_F(ShortcutTest, IconsDimBehindTheActionWindowWhileNamesStayBlack)
{
    SlotOfRow(0) = {1, 0};
    menu().BattleMenuState = BATTLE_MENU_SHORTCUT_ACTION;
    menu().DrawShortcutSlotWindow();
    const auto drawn = Take();
    // With the action window over the slots, the icons are drawn at half brightness.
    EXPECT_EQ(LastIconColour(), 0xFF808080u);
    EXPECT_EQ(drawn[2].text, u"スリーファイア");
    EXPECT_EQ(drawn[2].colour, kBlack);
}

TEST_F(ShortcutTest, DescriptionEndsWithTheButtonsOfTheRow)
{
    // A kind-3 slot has no entry text, so its description holds only the button labels, starting
    // with its first text.
    SlotOfRow(0) = {3, 1};
    SlotOfRow(1) = {4, 1}; // the third member's first special, 祈り
    SlotOfRow(4) = {2, 4};
    SlotOfRow(9) = {1, 16};
    // labelAt counts the description texts before the buttons. The buttons' y shows how many lines
    // came before: 394, then 394 + 2 × 21 = 436, and 394 + 3 × 21 = 457.
    const struct {
        int row;
        std::u16string first; // the description's first text
        std::size_t labelAt;  // index of the first label text
        float y;
        std::vector<std::u16string> buttons;
    } cases[] = {
        {0, u"ボタン", 0, 394, {u"ボタン", u"6", u"(", u"D", u")"}},
        {1, u"祈り", 4, 457, {u"ボタン", u"7", u"(", u"Q", u")"}},
        {4, u"万能薬", 2, 436, {u"ボタン", u"4", u"(", u"A", u")", u"+", u"ボタン", u"10", u"(", u"左シフト", u")"}},
        {9, u"ヒール", 4, 457, {u"ボタン", u"9", u"(", u"E", u")", u"+", u"ボタン", u"10", u"(", u"左シフト", u")"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        menu().ShortcutSlot = static_cast<std::int8_t>(c.row);
        menu().DrawShortcutDescription();
        const auto drawn = Take();
        // Nothing follows the button labels.
        ASSERT_EQ(drawn.size(), c.labelAt + c.buttons.size());
        EXPECT_EQ(drawn[0].text, c.first);
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            EXPECT_EQ(drawn[c.labelAt + i].text, c.buttons[i]) << i;
            EXPECT_EQ(drawn[c.labelAt + i].y, c.y) << i;
        }
        // The first label starts its line at x 128, whatever came before it.
        EXPECT_EQ(drawn[c.labelAt].x, 128.0f);
    }
}

TEST_F(ShortcutTest, ActionWindowGreysItemsWithoutBattleItems)
{
    // 道具 is black with a battle item held and greyed with none. It is a darker grey when the item
    // window is opened over the action window.
    for (const auto& [held, state, colour] : {std::tuple{true, BATTLE_MENU_SHORTCUT_ACTION, kBlack},
                                              {false, BATTLE_MENU_SHORTCUT_ACTION, kOff},
                                              {false, BATTLE_MENU_SHORTCUT_ITEM, 0xFF4C4C4Cu}}) {
        SetBattleItems({});
        if (held)
            SetBattleItems({0});
        menu().BattleMenuState = state;
        menu().DrawShortcutActionWindow();
        const auto drawn = Take();
        ASSERT_EQ(Texts(drawn),
                  (std::vector<std::u16string>{u"道具", u"魔法", u"特技", u":", u"ピプメ", u"設定しない"}));
        EXPECT_EQ(drawn[0].colour, colour);
        const auto& f = frame(BATTLE_FRAME_SHORTCUT_ACTION);
        EXPECT_EQ(drawn[3].x, f.left + 32.0f);
        EXPECT_EQ(drawn[4].x, f.left + 40.0f);
        EXPECT_EQ(drawn[5].y, f.top + 54.0f);
    }
}

TEST_F(ShortcutTest, AFailedTextEndsItsWindowAndIsReported)
{
    // Every text call from the second on fails, so only the first text of the slot window is
    // drawn.
    text.failFrom = 1;
    menu().DrawShortcutSlotWindow();
    EXPECT_EQ(Take().size(), 1u);
    ASSERT_EQ(error.reports.size(), 1u);
    // The failure is reported once, under "BattleMenu" with code 10, and the window stops.
    EXPECT_EQ(error.reports[0].file, "BattleMenu");
    EXPECT_EQ(error.reports[0].code, 10);
}

TEST_F(ShortcutTest, AFailedTextInOneWindowLeavesTheOtherWindowsOfTheFrame)
{
    TheBattleBackground = &panel;
    menu().BattleMenuState = BATTLE_MENU_SHORTCUT_ACTION;
    menu().SettingRows = 10;
    SetBattleItems({0});
    // Count the texts before the slot window, then fail its second row's number.
    menu().DrawBattleMenu();
    const auto whole = Take();
    // Index 1 picks the second ショートカット, the first row label of the slot window.
    const DrawnText* firstRow = Find(whole, u"ショートカット", 1); // the settings list's is the first
    ASSERT_NE(firstRow, nullptr);
    // Resetting the call counter makes failAt count from the start of the next full draw, which
    // repeats the same order of texts.
    text.calls = 0;
    // The first row's label, number and entry come first, then the second row's label, so offset 4
    // is the second row's number.
    text.failAt = static_cast<int>(firstRow - whole.data()) + 4;
    menu().DrawBattleMenu();
    const auto drawn = Take();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].code, 10);
    EXPECT_EQ(Find(drawn, u"2"), nullptr) << "the slot window stops at its failed text";
    EXPECT_NE(Find(drawn, u"設定しない"), nullptr) << "the action window after it is drawn";
}

} // namespace
} // namespace battlewindows

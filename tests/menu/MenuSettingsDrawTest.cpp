// What the settings pages draw: the description band per row with its
// buttons and current value, the choice windows, the ailment window, the
// shortcut list and detail, and the magic learning page.
#include <functional>

#include "MenuFixture.h"
#include "core/GameConstants.h"
#include "core/GameDataTables.h"
#include "record/Config.h"
#include "menu/MenuTextTables.h"
#include "record/KeyNames.h"

namespace menutest {
namespace {

constexpr std::uint32_t kOff = 0xFFA0A0A0u;
constexpr float kX = BOTTOM_TEXT_X, kY = BOTTOM_TEXT_Y;

class SettingsDrawTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        KeyNameText[1] = u"Z";
        KeyNameHalfCount[1] = 1;
        KeyNameText[2] = u"C";
        KeyNameHalfCount[2] = 1;
        KeyNameText[3] = u"Space";
        KeyNameHalfCount[3] = 5;
        KeyNameText[10] = u"左シフト"; // full-width
        KeyNameFullCount[10] = 4;
        for (int b = 4; b < 10; ++b) {
            KeyNameText[b] = u"A";
            KeyNameHalfCount[b] = 1;
        }
    }
    std::vector<DrawnText> DrawAll()
    {
        text.drawn.clear();
        menu().DrawMapMenu();
        return text.drawn;
    }
    std::vector<DrawnText> SettingsPageOn(int row)
    {
        menu().SetMapMenuMode(MenuSettings);
        menu().settingsList.position = row;
        text.drawn.clear();
        menu().DrawSettingsPage();
        return text.drawn;
    }
    using Place = std::pair<float, float>;
    static Place At(const DrawnText& d) { return {d.x - kX, d.y - kY}; }
};

TEST_F(SettingsDrawTest, EachRowsDescriptionExtraLineAndCurrentValue)
{
    GameConfig.BGMVol = 10;
    GameConfig.SoundVol = 3;
    data().hudMode = 7; // damaged: the last display mode
    data().textSpeed = 1;
    data().effectOption = 1;
    parts->party.partyWordC &= ~(0xFu << 10);                                       // HP heal at index 0
    parts->party.partyWordD = (parts->party.partyWordD & ~(0xFu << 14)) | 2u << 14; // prayer at index 2
    parts->party.partyWordC = (parts->party.partyWordC & ~(0xFu << 14)) | 5u << 14; // group heal at index 5
    parts->party.partyWordC &= ~(1u << 27);                                         // no casting short of colours
    const struct {
        int row;
        const char16_t* first; // the description, or the first label
        const char16_t* value; // nullptr: no current line
        float valueY;
        std::vector<std::u16string> buttons; // the numbers of the button labels drawn
    } rows[] = {
        {0, u"ショートカットボタン", nullptr, 0, {}},
        {1, u"魔法の習得", nullptr, 0, {}},
        {2, u"操作するキャラクター", u"ピプコ", 64, {u"3"}},
        {3, u"マップ移動時のウィンドウ表示方法", u"HP&色", 64, {u"2", u"10"}},
        {4, u"BGMの音量　0で演奏しない", u"10", 32, {}},
        {5, u"効果音の音量　0で演奏しない", u"3", 32, {}},
        {6, u"文章を表示する速度", u"普通", 32, {}},
        {7, u"特殊な画面効果を使用するか", u"使用しない", 32, {}},
        {8, u"ボタン", u"通常", 32, {u"1"}},
        {9, u"AIが魔法を使用するか", u"使用する", 64, {u"1", u"10"}},
        {10, u"AIがHP回復魔法を使用するHP%", u" 9%", 32, {}}, // index 0 set below
        {11, u"AIが祈りを使用するHP%", u"29%", 32, {}},
        {12, u"AIが全体HP回復魔法を使用するHP%(対象2名以上)", u"59%", 32, {}},
        {13, u"AIが状態異常回復魔法を使用する状態異常", nullptr, 0, {}},
        {14, u"AIが行動できない、する必要がない状態になった時\n行動を中断するか", u"中断する", 64, {}},
        {15, u"ショートカットによる道具使用を\n操作キャラクター優先にするか", u"優先しない", 64, {}},
        {16, u"使用する色が足りない場合でも\nショートカットによる詠唱を開始するか", u"詠唱しない", 64, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const auto drawn = SettingsPageOn(r.row);
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].text, r.first);
        EXPECT_EQ(At(drawn[0]), Place(0, 0));
        std::vector<std::u16string> buttons;
        for (size_t i = 0; i + 1 < drawn.size(); ++i)
            if (drawn[i].text == u"ボタン")
                buttons.push_back(drawn[i + 1].text);
        EXPECT_EQ(buttons, r.buttons);
        const DrawnText* current = FindText(drawn, u"現在の設定:");
        if (r.value == nullptr) {
            EXPECT_EQ(current, nullptr);
            continue;
        }
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(At(*current), Place(0, r.valueY));
        EXPECT_EQ(drawn.back().text, r.value);
        EXPECT_EQ(At(drawn.back()), Place(134, r.valueY));
    }
    // The list itself: seventeen settings over two pages, its page line shown.
    menu().SetMapMenuMode(MenuSettings);
    EXPECT_NE(FindText(DrawAll(), u"1  /  2"), nullptr);
}

// The seventeen names over two pages: ten rows in window 24, the last seven in
// window 23, each 10 pixels inside its window's corner and 26 below the last.
TEST_F(SettingsDrawTest, TheSettingsNamesStandInsideTheirWindowPageByPage)
{
    const std::u16string names[] = {
        u"ショートカット", u"魔法習得",         u"操作キャラクター", u"ウィンドウ表示", u"BGM音量",    u"SE音量",
        u"文章表示速度",   u"画面効果",         u"通常移動",         u"AIの魔法使用",   u"HP回復使用", u"祈り使用",
        u"全体HP回復使用", u"状態異常回復使用", u"行動の中断",       u"道具使用優先",   u"詠唱判定"};
    const struct {
        int page, window, first, rows;
    } pages[] = {{0, MENU_SETTINGS_FULL_WINDOW, 0, 10}, {1, MENU_SETTINGS_WINDOW, 10, 7}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        menu().SetMapMenuMode(MenuSettings);
        menu().settingsList.page = p.page;
        menu().RefreshMenuList(MenuSettings, false);
        text.drawn.clear();
        menu().DrawSettingsList();
        ASSERT_GE(text.drawn.size(), static_cast<std::size_t>(p.rows));
        for (int row = 0; row < p.rows; ++row) {
            const DrawnText& name = text.drawn[static_cast<std::size_t>(row)];
            EXPECT_EQ(name.text, names[p.first + row]) << row;
            EXPECT_EQ(name.x, rect(p.window).left + 10.0f) << row;
            EXPECT_EQ(name.y, rect(p.window).top + 10.0f + 26.0f * static_cast<float>(row)) << row;
            EXPECT_EQ(name.colour, kWhite) << row;
        }
    }
}

// The settings list shows its page arrows only while it is the active list
// (mode 15); behind a setting's choices it keeps its page text but no arrows.
TEST_F(SettingsDrawTest, TheSettingsListShowsItsPageArrowsOnlyWhileActive)
{
    const auto* sprites = GiveEventSprites();
    for (const int mode : {int{MenuSettings}, int{MenuShortcutButton}, int{MenuChantCheck}}) {
        SCOPED_TRACE(mode);
        menu().SetMapMenuMode(MenuSettings);
        menu().settingsList.page = 0;
        menu().RefreshMenuList(MenuSettings, false);
        ASSERT_GT(menu().settingsList.pageCount, 1);
        menu().mode = mode;
        device.draws.clear();
        text.drawn.clear();
        menu().DrawSettingsList();
        const std::u16string pageText(menu().pageLines[1].text, menu().pageLines[1].length);
        EXPECT_NE(FindText(text.drawn, pageText), nullptr);
        EXPECT_EQ(DrawsWith(sprites) > 0, mode == MenuSettings);
    }
}

TEST_F(SettingsDrawTest, ButtonLabelsAdvanceByTheirKeyNames)
{
    // Row 8: the label of button 1 and the description behind it.
    auto drawn = SettingsPageOn(8);
    const std::vector<std::pair<std::u16string, float>> row8 = {
        {u"ボタン", 0}, {u"1", 66}, {u"(", 78}, {u"Z", 90}, {u")", 102}, {u"を押していない時の移動速度", 114}};
    ASSERT_GE(drawn.size(), row8.size());
    for (std::size_t i = 0; i < row8.size(); ++i) {
        EXPECT_EQ(drawn[i].text, row8[i].first) << i;
        EXPECT_EQ(At(drawn[i]), Place(row8[i].second, 0)) << i;
    }
    // Row 3: button 2, a plus and button 10 with a full-width name.
    drawn = SettingsPageOn(3);
    const std::vector<std::pair<std::u16string, float>> row3 = {
        {u"ボタン", 0},   {u"2", 66},   {u"(", 78},  {u"C", 90},         {u")", 102}, {u"+", 120},
        {u"ボタン", 138}, {u"10", 204}, {u"(", 228}, {u"左シフト", 240}, {u")", 328}};
    ASSERT_GE(drawn.size(), row3.size() + 1);
    for (std::size_t i = 0; i < row3.size(); ++i) {
        EXPECT_EQ(drawn[1 + i].text, row3[i].first) << i;
        EXPECT_EQ(At(drawn[1 + i]), Place(row3[i].second, 32)) << i;
    }
    // Button 9, the last of one digit.
    text.drawn.clear();
    float x = kX;
    ASSERT_TRUE(menu().DrawButtonLabel(x, kY, BOTTOM_TEXT_DEPTH, 9));
    std::vector<std::u16string> label;
    for (const DrawnText& d : text.drawn)
        label.push_back(d.text);
    EXPECT_EQ(label, (std::vector<std::u16string>{u"ボタン", u"9", u"(", u"A", u")"}));
    EXPECT_EQ(x, kX + 114.0f);
    // Row 1: the learning note in place of buttons.
    drawn = SettingsPageOn(1);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1].text, u"ピプメ");
    EXPECT_EQ(At(drawn[1]), Place(0, 32));
    EXPECT_EQ(drawn[2].text, u"のLvが1上がる毎に習得ポイントが1増加");
    EXPECT_EQ(At(drawn[2]), Place(66, 32));
}

TEST_F(SettingsDrawTest, ChoiceWindowsShowTheirValuesUnderTheDescription)
{
    menu().SetMapMenuMode(MenuSettings);
    menu().settingsList.position = 4;
    menu().SetMapMenuMode(MenuBgmVolume);
    const auto drawn = DrawAll();
    EXPECT_NE(FindText(drawn, u"BGMの音量　0で演奏しない"), nullptr) << "the description stays";
    const auto& window = rect(38);
    for (int v = 0; v <= 10; ++v) {
        const std::string digits = std::to_string(v);
        const DrawnText* row = nullptr;
        for (const auto& d : drawn)
            if (d.text == std::u16string(digits.begin(), digits.end()) && d.x == window.left + 10.0f)
                row = &d;
        ASSERT_NE(row, nullptr) << v;
        EXPECT_EQ(row->y, window.top + 10.0f + 26.0f * static_cast<float>(v));
        EXPECT_FLOAT_EQ(row->z, 0.295f);
    }
}

TEST_F(SettingsDrawTest, TheAilmentWindowDescribesTheChosenAilmentAndGreysTheUncured)
{
    menu().SetMapMenuMode(MenuAiCureAilments);
    menu().optionValue = 2; // 魔封, effect 7
    parts->party.curableMask = (1u << 5) | (1u << 7) | (1u << 18);
    CTexture icons;
    auto* iconSheet = new fakes::FakeTexture(320, 16);
    icons.texture = iconSheet;
    parts->party.iconTexture = &icons;
    parts->party.effectIconUV[7][0] = 0.375f;
    const auto drawn = DrawAll();
    parts->party.iconTexture = nullptr;
    // The ailment's own icon, its corner half a pixel up and left of the band's inset.
    const fakes::DrawnPrimitive* icon = nullptr;
    for (const auto& d : device.draws)
        if (d.texture == iconSheet)
            icon = &d;
    ASSERT_NE(icon, nullptr);
    const auto corner = icon->VertexAt<TexturedVertex>(0);
    EXPECT_EQ(corner.u, 0.375f);
    EXPECT_EQ(corner.x, kX + 4.0f - 0.5f);
    EXPECT_EQ(corner.y, kY + 4.0f - 0.5f);
    const DrawnText* name = FindText(drawn, u"魔封");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(At(*name), Place(26, 0));
    ASSERT_NE(FindText(drawn, u"45"), nullptr);
    EXPECT_EQ(At(*FindText(drawn, u"45")), Place(88, 32));
    EXPECT_EQ(At(*FindText(drawn, u"秒")), Place(112, 32));
    EXPECT_EQ(At(*FindText(drawn, u"魔法が使用できなくなる")), Place(0, 64));
    menu().optionValue = AILMENT_COUNT - 1; // the last, 標的
    ASSERT_NE(FindText(DrawAll(), u"敵に狙われやすくなる"), nullptr);
    const auto& grid = rect(43);
    const struct {
        const char16_t* name;
        int column, row;
        std::uint32_t colour;
    } cells[] = {{u"毒", 0, 0, kWhite},
                 {u"技封", 1, 0, kOff},
                 {u"魔封", 0, 1, kWhite},
                 {u"標的", 1, 6, kWhite},
                 {u"呪い", 0, 6, kOff}};
    for (const auto& c : cells) {
        const DrawnText* cell = FindText(drawn, c.name, std::u16string(c.name) == u"魔封" ? 1 : 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->x, grid.left + 10.0f + 76.0f * static_cast<float>(c.column));
        EXPECT_EQ(cell->y, grid.top + 10.0f + 26.0f * static_cast<float>(c.row));
        EXPECT_EQ(cell->colour, c.colour);
    }
}

TEST_F(SettingsDrawTest, ShortcutRowsByKindAndTheDetailNamesTheButtons)
{
    auto& slots = parts->party.quickSlots;
    slots[0][2] = {1, 5};  // shortcut 1: a magic
    slots[0][3] = {2, 1};  // 2: an item
    slots[0][4] = {4, 2};  // 3: a skill
    slots[0][5] = {0, 0};  // 4: none
    slots[1][0] = {1, 30}; // 5: a magic past the table
    slots[1][1] = {4, 0};  // 6: not a skill a shortcut holds
    slots[1][2] = {4, 3};  // 7: past the skills
    menu().SetMapMenuMode(MenuShortcutButton);
    menu().shortcutButtonCursor = 4;
    const auto drawn = DrawAll();
    const auto& list = rect(25);
    const std::u16string expected[7] = {MagicNameTable[5], u"", SkillNameTable[2], u"なし", u"なし", u"なし", u"なし"};
    for (int row = 0; row < 7; ++row) {
        if (row == 1)
            continue; // the item's name comes from the item table
        const float y = list.top + 10.0f + 26.0f * static_cast<float>(row);
        const auto found = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
            return d.y == y && d.x == list.left + 10.0f + 216.0f;
        });
        ASSERT_NE(found, drawn.end()) << row;
        EXPECT_EQ(found->text, expected[row]) << row;
        EXPECT_EQ(found->colour, kWhite);
    }
    // Ten rows, each numbered 154 pixels on: "1" to "9", then "10" in two characters.
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const DrawnText& d) { return d.text == u"ショートカット"; }),
              10);
    for (int row = 0; row < 10; ++row) {
        const float y = list.top + 10.0f + 26.0f * static_cast<float>(row);
        const auto number = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
            return d.y == y && d.x == list.left + 10.0f + 154.0f;
        });
        ASSERT_NE(number, drawn.end()) << row;
        EXPECT_EQ(number->text, row < 9 ? std::u16string(1, static_cast<char16_t>(u'1' + row)) : u"10");
        EXPECT_FLOAT_EQ(number->z, 0.296f - 0.001f) << "just before the active window";
    }
    // Shortcut 5 is button 4 with button 10; its magic is out of range, so no description.
    const auto label = std::find_if(drawn.begin(), drawn.end(), [](const DrawnText& d) { return d.text == u"ボタン"; });
    ASSERT_NE(label, drawn.end());
    EXPECT_EQ(At(*label), Place(0, 0));
    const std::vector<std::u16string> combination = {u"ボタン", u"4",  u"(", u"A",        u")", u"+",
                                                     u"ボタン", u"10", u"(", u"左シフト", u")"};
    ASSERT_GE(static_cast<size_t>(drawn.end() - label), combination.size());
    for (size_t i = 0; i < combination.size(); ++i) {
        EXPECT_EQ(label[static_cast<std::ptrdiff_t>(i)].text, combination[i]) << i;
        EXPECT_EQ(label[static_cast<std::ptrdiff_t>(i)].y, label->y) << i;
    }

    menu().shortcutButtonCursor = 0; // the magic: three lines of description, then button 6 alone
    const auto detail = DrawAll();
    const DrawnText* button = FindText(detail, u"ボタン");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(At(*button), Place(0, 96));
    EXPECT_EQ(FindText(detail, u"+"), nullptr);
}

// Below the description of what a shortcut holds, its buttons: a magic or a
// skill takes three lines of 32 pixels, an item two, an empty slot none.
TEST_F(SettingsDrawTest, TheShortcutsButtonsStandBelowTheLinesItsDescriptionTakes)
{
    const struct {
        const char* what;
        QuickSlot slot;
        float buttonsY;
    } cases[] = {
        {"a magic", {1, 16}, 96}, {"an item", {2, 1}, 64}, {"a skill", {4, 2}, 96},
        {"none", {0, 0}, 0},      {"kind 3", {3, 1}, 0},
    };
    std::vector<unsigned char> items(ITEM_ROW_COUNT * ITEM_ROW_SIZE, 0); // rows of nameless items
    ItemTable = items.data();
    menu().SetMapMenuMode(MenuShortcutButton);
    menu().shortcutButtonCursor = 1; // shortcut 2: slot 3, button 7 alone
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        parts->party.quickSlots[0][3] = c.slot;
        text.drawn.clear();
        menu().DrawShortcutDetail();
        const DrawnText* label = FindText(text.drawn, u"ボタン");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(At(*label), Place(0, c.buttonsY));
        const DrawnText* number = FindText(text.drawn, u"7");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->y, label->y);
    }
}

// The kind window's four rows, 26 pixels apart; the skills' row names the
// member whose skills they are after a colon.
TEST_F(SettingsDrawTest, TheKindWindowsSkillRowNamesItsMemberAfterAColon)
{
    menu().SetMapMenuMode(MenuShortcutKind);
    text.drawn.clear();
    menu().DrawShortcutKindWindow();
    const auto& kinds = rect(26);
    const struct {
        const char16_t* text;
        float x, y;
    } cells[] = {{u"道具", 0, 0}, {u"魔法", 0, 26},    {u"特技", 0, 52},
                 {u":", 44, 52},  {u"ピプメ", 56, 52}, {u"設定しない", 0, 78}};
    ASSERT_EQ(text.drawn.size(), std::size(cells));
    for (size_t i = 0; i < std::size(cells); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(text.drawn[i].text, cells[i].text);
        EXPECT_EQ(text.drawn[i].x, kinds.left + 10.0f + cells[i].x);
        EXPECT_EQ(text.drawn[i].y, kinds.top + 10.0f + cells[i].y);
    }
}

// The kind window offers items once one is listed: white or grey while it is
// the active window, grey or dark grey behind the skill list; its other rows
// are white while active, grey behind.
TEST_F(SettingsDrawTest, TheKindWindowOffersItemsOnceOneIsListedAndTheMagicListTenAPage)
{
    const struct {
        int mode, listed;
        std::uint32_t items, others;
    } cases[] = {
        {MenuShortcutKind, 0, kGrey, kWhite},
        {MenuShortcutKind, 1, kWhite, kWhite},
        {MenuShortcutSkill, 0, kDark, kGrey},
        {MenuShortcutSkill, 1, kGrey, kGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << ", items listed " << c.listed);
        menu().SetMapMenuMode(c.mode);
        data().battleItemCount = static_cast<std::int16_t>(c.listed);
        const auto drawn = DrawAll();
        const auto& kinds = rect(26);
        const auto items = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
            return d.text == u"道具" && d.x == kinds.left + 10.0f && d.y == kinds.top + 10.0f;
        });
        ASSERT_NE(items, drawn.end());
        EXPECT_EQ(items->colour, c.items);
        const DrawnText* skills = FindText(drawn, u"特技");
        ASSERT_NE(skills, nullptr);
        EXPECT_EQ(skills->colour, c.others);
    }

    // Twelve learned magics: the first page of the shortcut magic list shows ten.
    for (int magic = 0; magic < 12; ++magic)
        parts->party.learned[magic] = 1;
    data().magicListCount = 12;
    for (int magic = 0; magic < 12; ++magic)
        data().magicList[magic] = static_cast<std::int8_t>(magic);
    menu().SetMapMenuMode(MenuShortcutMagic);
    ASSERT_EQ(menu().mainList.pageCount, 2);
    const auto drawn = DrawAll();
    const auto& full = rect(30);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [&](const DrawnText& d) { return d.x == full.left + 10.0f && d.z < 0.2915f; }),
              10);
    const auto top = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
        return d.x == full.left + 10.0f && d.y == full.top + 10.0f && d.z < 0.2915f;
    });
    ASSERT_NE(top, drawn.end()) << "the first row 10 inside window 30";
    EXPECT_EQ(top->text, MagicNameTable[0]);
    // The second page starts at the eleventh magic.
    keys.Press(fakes::FakeKeyInput::kRight);
    Frame();
    ASSERT_EQ(menu().mainList.page, 1);
    const auto second = DrawAll();
    const auto& last = rect(29);
    const auto firstRow = std::find_if(second.begin(), second.end(), [&](const DrawnText& d) {
        return d.x == last.left + 10.0f && d.y == last.top + 10.0f && d.z < 0.2915f;
    });
    ASSERT_NE(firstRow, second.end());
    EXPECT_EQ(firstRow->text, MagicNameTable[10]);
}

// The magic a shortcut may take is white while the party allows it, pale
// grey when its switch is off; so are member 2's two skills by member 2's
// own flag for each.
TEST_F(SettingsDrawTest, TheShortcutChoicesGreyWhatIsSwitchedOff)
{
    for (int magic : {0, 1})
        parts->party.learned[magic] = 1;
    const struct {
        const char* what;
        int mode;
        std::function<void(bool)> allow; // the switch of the first row's choice
        std::u16string first, second;
    } cases[] = {
        {"magic", MenuShortcutMagic, [&](bool on) { parts->party.autoMagicAllowed[0] = on ? 1 : 0; }, MagicNameTable[0],
         MagicNameTable[1]},
        {"skills", MenuShortcutSkill, [&](bool on) { parts->party.memberOptions[2][1] = on ? 1 : 0; }, u"祈り",
         u"青い盾"},
    };
    parts->party.autoMagicAllowed[1] = 1;
    parts->party.memberOptions[2][2] = 1;
    for (const auto& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(::testing::Message() << c.what << (on ? ", switched on" : ", switched off"));
            c.allow(on);
            menu().SetMapMenuMode(MenuShortcutKind);
            menu().SetMapMenuMode(c.mode);
            ASSERT_EQ(menu().mode, c.mode);
            const auto drawn = DrawAll();
            // The list's rows, not the description above them.
            const auto listRow = [&](const std::u16string& name) {
                return std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
                    return d.text == name && d.z > 0.2905f && d.z < 0.2915f;
                });
            };
            const auto first = listRow(c.first);
            const auto second = listRow(c.second);
            ASSERT_NE(first, drawn.end());
            ASSERT_NE(second, drawn.end());
            EXPECT_EQ(first->colour, on ? kWhite : kOff);
            EXPECT_EQ(second->colour, kWhite) << "the other row keeps its own switch";
            EXPECT_EQ(second->y - first->y, 26.0f);
        }
    }
}

TEST_F(SettingsDrawTest, TheLearnListHidesUnlearnedNamesAndGreysWhatCannotBeLearned)
{
    parts->party.learned[0] = 1;
    parts->party.learned[10] = 1; // shown by name on the second page
    parts->party.partyWordD = 2;  // two points
    menu().SetMapMenuMode(MenuMagicLearn);
    auto drawn = DrawAll();
    const auto& list = rect(32 + (menu().mainList.pageCount > 1 ? 1 : 0));
    const float x = list.left + 10.0f;
    auto rowText = [&](int row, float at) -> const DrawnText* {
        for (const auto& d : drawn)
            if (d.x == x + at && d.y == list.top + 10.0f + 26.0f * static_cast<float>(row))
                return &d;
        return nullptr;
    };
    ASSERT_NE(rowText(0, 0), nullptr);
    EXPECT_EQ(rowText(0, 0)->text, MagicNameTable[0]);
    EXPECT_EQ(rowText(0, 210), nullptr) << "a learned magic shows no cost";
    EXPECT_EQ(rowText(1, 0)->text, u"？？？？？？？？") << "as many marks as フロントファイア has characters";
    EXPECT_EQ(rowText(1, 0)->colour, kWhite);
    EXPECT_EQ(rowText(1, 210)->text, u"3P");
    EXPECT_EQ(rowText(2, 0)->colour, kGrey) << "not learnable yet";
    EXPECT_EQ(rowText(4, 210)->text, u"1P");
    // The points right-aligned in two digits after "所持", then "P".
    const auto& pointsWindow = rect(34);
    const DrawnText* owned = FindText(drawn, u"所持");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->x, pointsWindow.left + 10.0f);
    const DrawnText* two = FindText(drawn, u"2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->x, pointsWindow.left + 10.0f + 12 + 44 + 12);
    EXPECT_EQ(two->y, pointsWindow.top + 10.0f);
    ASSERT_NE(FindText(drawn, u"P"), nullptr);
    EXPECT_EQ(FindText(drawn, u"P")->x, two->x + 12);

    // The second page starts at magic 10.
    menu().mainList.page = 1;
    menu().mainList.position = 10;
    drawn = DrawAll();
    const auto& second = rect(33);
    const auto firstRow = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
        return d.x == second.left + 10.0f && d.y == second.top + 10.0f;
    });
    ASSERT_NE(firstRow, drawn.end());
    EXPECT_EQ(firstRow->text, MagicNameTable[10]);
    menu().mainList.page = 0;

    // The confirm window: 習得する grey while the points fall short.
    for (const auto& [points, colour] : {std::pair{2, kGrey}, std::pair{3, kWhite}}) {
        parts->party.partyWordD = static_cast<std::uint32_t>(points);
        menu().mainList.position = 1; // costs 3
        menu().SetMapMenuMode(MenuMagicLearnConfirm);
        drawn = DrawAll();
        const DrawnText* learn = FindText(drawn, u"習得する");
        ASSERT_NE(learn, nullptr);
        EXPECT_EQ(learn->colour, colour) << points;
        const DrawnText* back = FindText(drawn, u"やめる");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->y, learn->y + 26.0f);
        EXPECT_EQ(back->colour, kWhite);
        EXPECT_EQ(rowText(2, 0)->colour, kDark) << "the list dimmed behind it";
    }
}

} // namespace
} // namespace menutest

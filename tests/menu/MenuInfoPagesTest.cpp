// The information pages: the five-row menu and its refusal, the member
// status window's columns, and the play records with their time kept current.
#include "MenuFixture.h"
#include "core/MemberNames.h"
#include "menu/MenuTextTables.h"

namespace menutest {
namespace {

// Information pages on the base menu fixture, with helpers that set how many enemy kinds are
// known, open the menu on a row and capture one draw's texts.
class InfoPagesTest : public MenuTest {
protected:
    // Clears every enemy record, marks kinds 0 to count − 1 as met and rebuilds the enemy list. A
    // count of 0 leaves the enemies row refused and greyed.
    void KnowEnemies(int count)
    {
        std::fill(std::begin(data().enemyRecords), std::end(data().enemyRecords), 0);
        for (int i = 0; i < count; ++i)
            data().MarkEnemyKindMet(i);
        data().RebuildItemLists(LIST_ENEMIES, false);
    }
    // Sets the mode and row directly, then drops any sounds played so far so a test hears only its
    // own button.
    void OpenInfoOnRow(int row)
    {
        menu().SetMapMenuMode(MenuInfo);
        menu().infoCursor = static_cast<std::int8_t>(row);
        TakeSounds();
    }
    // Draws the whole menu and returns only this draw's texts.
    std::vector<DrawnText> Draw()
    {
        text.drawn.clear();
        menu().DrawMapMenu();
        return text.drawn;
    }
    // A window's texts start 10 pixels in from its left and top.
    float OriginX(int window) const { return parts->windows.windowRects[window].left + 10.0f; }
    float OriginY(int window) const { return parts->windows.windowRects[window].top + 10.0f; }
};

// Rows 0 to 2 open a member's status and row 4 the play records, at any count. Row 3 opens the
// enemies only when a kind is known; otherwise it refuses and stays on the menu.
TEST_F(InfoPagesTest, EachRowOpensItsPageAndEnemiesNeedAKnownEnemy)
{
    const struct {
        int row;
        int known;
        int mode;
        int sound;
    } cases[] = {
        {0, 0, MenuInfoMember, kConfirmSound},  {2, 0, MenuInfoMember, kConfirmSound},
        {3, 0, MenuInfo, kRefusedSound},        {3, 2, MenuInfoEnemies, kConfirmSound},
        {4, 0, MenuInfoRecords, kConfirmSound}, {4, 2, MenuInfoRecords, kConfirmSound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", known " << c.known);
        KnowEnemies(c.known);
        OpenInfoOnRow(c.row);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, c.mode);
        EXPECT_EQ(TakeSounds(), std::vector<int>{c.sound});
        EXPECT_EQ(menu().infoCursor, c.row) << "the row stays chosen";
    }
}

// Status and records return to the menu on the row that opened them, with either button. The
// cursor stands at the window top + 11 + 26 a row, so 115 down for row 4.
TEST_F(InfoPagesTest, StatusAndRecordsGoBackToTheMenuOnItsRow)
{
    for (int row : {1, 4})
        for (int button : {kConfirm, kCancel}) {
            SCOPED_TRACE(testing::Message() << "row " << row << ", button " << button);
            OpenInfoOnRow(row);
            PushButton(kConfirm);
            TakeSounds();
            PushButton(button);
            EXPECT_EQ(menu().mode, MenuInfo);
            EXPECT_EQ(menu().infoCursor, row);
            EXPECT_EQ(menu().cursorY, rect(18).top + 11.0f + 26.0f * static_cast<float>(row));
            EXPECT_EQ(TakeSounds(), std::vector<int>{button == kConfirm ? kConfirmSound : kBackSound});
        }
    // Cancel on the menu itself goes back to the top menu.
    OpenInfoOnRow(2);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuTop);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kBackSound});

    OpenInfoOnRow(0);
    PushButton(kConfirm);
    TakeSounds();
    // The menu button on a page closes the whole menu back to walking.
    PushButton(kMenuButton);
    EXPECT_EQ(MapSceneState, MAP_SCENE_WALK);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kMenuSound});
}

// On the menu the names are white and the enemies row white or grey by the known count. On a page
// both are a step darker, grey and dark grey, drawn at z 0.397 rather than 0.297.
TEST_F(InfoPagesTest, EnemiesIsGreyedByTheKnownCountOnEveryInformationPage)
{
    const struct {
        int mode;
        int known;
        std::uint32_t names, enemies;
        float z;
    } cases[] = {
        {MenuInfo, 0, kWhite, kGrey, 0.297f},       {MenuInfo, 3, kWhite, kWhite, 0.297f},
        {MenuInfoMember, 0, kGrey, kDark, 0.397f},  {MenuInfoMember, 3, kGrey, kGrey, 0.397f},
        {MenuInfoRecords, 0, kGrey, kDark, 0.397f}, {MenuInfoRecords, 3, kGrey, kGrey, 0.397f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", known " << c.known);
        KnowEnemies(c.known);
        menu().mode = c.mode;
        const auto drawn = Draw();
        const DrawnText* enemies = FindText(drawn, u"敵");
        const DrawnText* total = FindText(drawn, u"総合");
        ASSERT_NE(enemies, nullptr);
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(enemies->colour, c.enemies);
        EXPECT_EQ(total->colour, c.names);
        EXPECT_FLOAT_EQ(enemies->z, c.z);
        EXPECT_EQ(enemies->x, OriginX(18));
        // The enemies row is the fourth, after the three member names at 26 pixels a row.
        EXPECT_EQ(enemies->y, OriginY(18) + 3 * 26.0f);
        for (int m = 0; m < 3; ++m) {
            const DrawnText* name = FindText(drawn, MemberNameTable[m]);
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->colour, c.names);
            EXPECT_EQ(name->y, OriginY(18) + 26.0f * static_cast<float>(m));
        }
    }
}

// Draws member 1's status window alone and measures each text against window 19's text origin.
class StatusTest : public InfoPagesTest {
protected:
    // Member 1 with the figures given; the other members' stay empty.
    void SetFigures(const std::u16string& level, const std::u16string& hp, const std::u16string& stat)
    {
        CBattleBackground& panel = parts->panel;
        SetDigits(panel.HudLevelText[1], panel.HudLevelDigits[1], level);
        // HudHpDigits is stored unsigned, so the count passes through a signed local that
        // SetDigits accepts.
        std::int8_t hpDigits = 0;
        SetDigits(panel.HudHpText[1], hpDigits, hp);
        panel.HudHpDigits[1] = static_cast<std::uint8_t>(hpDigits);
        // Max HP gets the same text as HP, so each HP figure is drawn twice.
        SetDigits(panel.HudMaxHpText[1], panel.HudMaxHpDigits[1], hp);
        SetDigits(panel.HudSpText[1], panel.HudSpDigits[1], u"8");
        SetDigits(panel.HudMaxSpText[1], panel.HudMaxSpDigits[1], u"40");
        SetDigits(panel.HudExpText[1], panel.HudExpDigits[1], u"999");
        for (int s = 0; s < 4; ++s) {
            SetDigits(panel.HudStatTextA[1][s], panel.HudStatDigitsA[1][s], stat);
            SetDigits(panel.HudStatTextB[1][s], panel.HudStatDigitsB[1][s], stat);
        }
        SetDigits(panel.HudStText[1], panel.HudStDigits[1], u"120");
    }
    std::vector<DrawnText> DrawStatus()
    {
        menu().mode = MenuInfoMember;
        menu().infoCursor = 1;
        text.drawn.clear();
        menu().DrawMemberStatusWindow(1);
        return text.drawn;
    }
    // Where a text stands in the status window, relative to its text origin.
    std::pair<float, float> At(const DrawnText& d) const { return {d.x - OriginX(19), d.y - OriginY(19)}; }
    using Place = std::pair<float, float>;
};

// Each figure ends where its column ends, at 12 pixels a character: the first column at 116 and
// the second at 212. Level 255 starts at 116 − 36 = 80, HP 99999 at 116 − 60 = 56, and the second
// attack 9999 at 212 − 48 = 164.
TEST_F(StatusTest, FiguresAreRightAlignedInTheirColumns)
{
    const struct {
        const char* what;
        std::u16string level, hp, stat;
        float levelX, hpX, maxHpX, statX, statBX;
    } cases[] = {
        {"one-digit figures", u"7", u"9", u"5", 104, 104, 200, 104, 200},
        {"five-digit figures", u"255", u"99999", u"9999", 80, 56, 152, 68, 164},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetFigures(c.level, c.hp, c.stat);
        const auto drawn = DrawStatus();
        ASSERT_NE(FindText(drawn, c.level), nullptr);
        EXPECT_EQ(At(*FindText(drawn, c.level)), Place(c.levelX, 26));
        // The level is drawn before HP, so when the two texts match the skip passes over it.
        const DrawnText* hp = FindText(drawn, c.hp, c.level == c.hp ? 1 : 0);
        ASSERT_NE(hp, nullptr);
        EXPECT_EQ(At(*hp), Place(c.hpX, 52));
        // The next match is max HP, drawn after HP in the second column.
        EXPECT_EQ(At(*FindText(drawn, c.hp, c.level == c.hp ? 2 : 1)), Place(c.maxHpX, 52));
        EXPECT_EQ(At(*FindText(drawn, c.stat, c.stat == c.hp ? 2 : 0)), Place(c.statX, 130))
            << "攻撃 without equipment";
        EXPECT_EQ(At(*FindText(drawn, c.stat, c.stat == c.hp ? 3 : 1)), Place(c.statBX, 130)) << "攻撃 with equipment";
        // Placement comes only from each text's own x.
        for (const DrawnText& d : drawn)
            EXPECT_EQ(d.minimumAdvance, 0) << "figures are placed by cells, not by a minimum advance";
    }
}

// The experience row: 999 ends the first column at 80 + 36 = 116, and the limit 1000 ends the
// second at 164 + 48 = 212.
TEST_F(StatusTest, LabelsSlashesAndTheExperienceLimit)
{
    SetFigures(u"12", u"345", u"60");
    const auto drawn = DrawStatus();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].text, u"ピプオ");
    EXPECT_EQ(At(drawn[0]), Place(73, 0)) << "centred in 212 pixels";
    // The slashes of HP, SP and experience are one text of three lines, 26 pixels apart, starting
    // at y 52.
    const DrawnText* slashes = FindText(drawn, u"/\n/\n/");
    ASSERT_NE(slashes, nullptr) << "three slashes only";
    EXPECT_EQ(At(*slashes), Place(128, 52));
    EXPECT_EQ(slashes->lineAdvance, 26.0f);
    const DrawnText* levelAndHp = FindText(drawn, u"Lv\nHP");
    ASSERT_NE(levelAndHp, nullptr);
    EXPECT_EQ(At(*levelAndHp), Place(0, 26));
    EXPECT_EQ(levelAndHp->lineAdvance, 26.0f);
    EXPECT_EQ(At(*FindText(drawn, u"SP")), Place(0, 78));
    ASSERT_NE(FindText(drawn, u"8"), nullptr);
    // SP 8 ends at 104 + 12 = 116, and the most SP, 40, at 188 + 24 = 212.
    EXPECT_EQ(At(*FindText(drawn, u"8")), Place(104, 78)) << "SP in the first column";
    ASSERT_NE(FindText(drawn, u"40"), nullptr);
    EXPECT_EQ(At(*FindText(drawn, u"40")), Place(188, 78)) << "the most SP in the second";
    EXPECT_EQ(At(*FindText(drawn, u"1000")), Place(164, 104));
    EXPECT_EQ(At(*FindText(drawn, u"999")), Place(80, 104));
    EXPECT_EQ(At(*FindText(drawn, u"魔防")), Place(0, 208));
    EXPECT_EQ(At(*FindText(drawn, u"体力")), Place(0, 234));
    EXPECT_EQ(At(*FindText(drawn, u"120")), Place(80, 234));
    // Every text in the window shares z 0.295 and falls within its fourteen rows of 26 pixels.
    for (const DrawnText& d : drawn) {
        EXPECT_FLOAT_EQ(d.z, 0.295f) << std::string(d.text.begin(), d.text.end());
        EXPECT_LT(d.y - OriginY(19), 14 * 26.0f) << "inside the window's 14 rows";
    }
    // The last row's 24-pixel line must end inside the window's 10-pixel bottom margin.
    EXPECT_LE(OriginY(19) + 13 * 26.0f + 24.0f, rect(19).bottom - 10.0f);
}

// Four colour levels, read as signed bytes, are shown as percentages on rows 10 to 13, each with
// its mark in its own colour.
TEST_F(StatusTest, ColourLevelsAsPercentagesWithinTheTable)
{
    const std::uint8_t stored[4] = {0, 3, 7, 0xFF}; // the last a signed -1
    for (int c = 0; c < 4; ++c)
        parts->party.elementLevel[1][c] = stored[c];
    // Level 7 is replaced before drawing, so 7 itself is never shown.
    parts->party.elementLevel[1][2] = 12; // damaged: the top of the table
    SetFigures(u"1", u"1", u"1");
    const auto drawn = DrawStatus();
    const struct {
        const char16_t* mark;
        std::uint32_t colour;
        const char16_t* percent;
        float x;
    } rows[4] = {
        {u"赤", 0xFFFF0000u, u"40", 80},
        {u"青", 0xFF0078FFu, u"100", 68},
        {u"黄", 0xFFFFFF00u, u"350", 68},
        {u"茶", 0xFFAF6F16u, u"40", 80},
    };
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const float y = 26.0f * static_cast<float>(10 + c);
        const DrawnText* mark = FindText(drawn, rows[c].mark);
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(At(*mark), Place(0, y));
        EXPECT_EQ(mark->colour, rows[c].colour);
        // Takes the c-th percent sign in draw order, so the signs must be drawn in colour order.
        const DrawnText* sign = FindText(drawn, u"%", c);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(At(*sign), Place(104, y)) << "the percentage and its sign fill the first column";
        // Matched by text and row, since 40 is shown twice.
        const auto percent = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
            return d.text == rows[c].percent && At(d).second == y;
        });
        ASSERT_NE(percent, drawn.end());
        // Percentages end at 104, where the sign starts: 40 at 80, and 100 and 350 at 68.
        EXPECT_EQ(At(*percent), Place(rows[c].x, y));
    }
}

// Draws only the records window and measures texts from window 20's text origin.
class PlayRecordsTest : public InfoPagesTest {
protected:
    void SetPlayTime(int hours, int minutes, int seconds)
    {
        // Hours take bits 0 to 14, minutes start at bit 15 and seconds at bit 22, so 5 h 30 m 7 s
        // is 5 | 30 << 15 | 7 << 22.
        data().playTime = static_cast<std::uint32_t>(hours) | static_cast<std::uint32_t>(minutes) << 15 |
                          static_cast<std::uint32_t>(seconds) << 22;
    }
    std::vector<DrawnText> DrawRecords()
    {
        text.drawn.clear();
        menu().DrawPlayRecordsWindow();
        return text.drawn;
    }
    std::pair<float, float> At(const DrawnText& d) const { return {d.x - OriginX(20), d.y - OriginY(20)}; }
    using Place = std::pair<float, float>;
};

// Hours are four characters padded with spaces; minutes and seconds are two with a leading zero.
// Each field starts where the previous one ends at 12 pixels a character: 178 + 48 = 226 for the
// first colon, then 238, 262 and 274.
TEST_F(PlayRecordsTest, ThePlayTimeInItsThreeFields)
{
    const struct {
        int hours, minutes, seconds;
        std::u16string h, m, s;
    } cases[] = {
        {0, 0, 7, u"  00", u"00", u"07"},
        {5, 0, 0, u"  05", u"00", u"00"},
        {123, 45, 59, u" 123", u"45", u"59"},
        {9999, 59, 59, u"9999", u"59", u"59"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + " hours");
        menu().SetMapMenuMode(MenuInfoRecords);
        SetPlayTime(c.hours, c.minutes, c.seconds);
        const auto drawn = DrawRecords();
        ASSERT_GE(drawn.size(), 6u);
        EXPECT_EQ(drawn[0].text, u"プレイ時間");
        const std::vector<std::pair<std::u16string, float>> expected = {
            {c.h, 178}, {u":", 226}, {c.m, 238}, {u":", 262}, {c.s, 274}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(drawn[1 + i].text, expected[i].first) << i;
            EXPECT_EQ(At(drawn[1 + i]), Place(expected[i].second, 0)) << i;
        }
    }
}

// The marks written over the first characters survive a change of seconds alone, so only the
// seconds text is written again.
TEST_F(PlayRecordsTest, OnlyTheFieldsThatChangedAreFormattedAgain)
{
    SetPlayTime(5, 30, 7);
    menu().UpdatePlayTimeTexts();
    EXPECT_EQ(std::u16string(menu().playRecords.minutes), u"30");
    // Marks in the texts show which ones are written again.
    menu().playRecords.hours[0] = u'h';
    menu().playRecords.minutes[0] = u'm';
    SetPlayTime(5, 30, 8);
    menu().UpdatePlayTimeTexts();
    EXPECT_EQ(std::u16string(menu().playRecords.seconds), u"08");
    EXPECT_EQ(menu().playRecords.minutes[0], u'm');
    EXPECT_EQ(menu().playRecords.hours[0], u'h');
    // Hours and minutes both change, from 5:30 to 6:00, so both marks are overwritten.
    SetPlayTime(6, 0, 0);
    menu().UpdatePlayTimeTexts();
    EXPECT_EQ(std::u16string(menu().playRecords.hours), u"  06");
    EXPECT_EQ(std::u16string(menu().playRecords.minutes), u"00");
}

// Counters show as they stood when the page opened, right-aligned to 298: 0 at 298 − 12 = 286,
// 1234 at 250, and the ten characters of 4000000000 at 178.
TEST_F(PlayRecordsTest, CountersAreThoseOfTheMomentThePageOpened)
{
    const struct {
        std::uint32_t value;
        std::u16string shown;
        float x;
    } cases[] = {{0, u"0", 286}, {4000000000u, u"4000000000", 178}, {1234, u"1234", 250}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        data().battlesWon = c.value;
        data().enemiesDefeated = c.value;
        for (auto& member : data().defeatedByMember)
            member = c.value;
        menu().SetMapMenuMode(MenuInfoRecords);
        // Set after the page opens, so 77 must never be drawn.
        data().battlesWon = data().enemiesDefeated = 77; // counted while the page is open
        const auto drawn = DrawRecords();
        const std::vector<std::pair<std::u16string, float>> labels = {
            {u"戦闘勝利回数", 1}, {u"倒した敵", 2}, {u"倒した敵:", 3}, {u"倒した敵:", 4}, {u"倒した敵:", 5}};
        int memberRow = 0;
        for (const auto& [label, row] : labels) {
            // The skip counts up through the three copies of the member label.
            const DrawnText* found = FindText(drawn, label, label == u"倒した敵:" ? memberRow++ : 0);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(At(*found), Place(0, 26 * row));
        }
        for (int row = 1; row <= 5; ++row) {
            // The value appears five times, once per row, in draw order.
            const DrawnText* value = FindText(drawn, c.shown, row - 1);
            ASSERT_NE(value, nullptr) << row;
            EXPECT_EQ(At(*value), Place(c.x, 26.0f * static_cast<float>(row))) << row;
        }
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(At(*FindText(drawn, MemberNameTable[m])), Place(100, 26.0f * static_cast<float>(3 + m)));
        EXPECT_EQ(FindText(drawn, u"77"), nullptr);
    }
}

// GiveEventSprites supplies the sheet the cursor is drawn from. Draws are cleared so only this
// menu draw is counted, and none of it may use that sheet.
TEST_F(PlayRecordsTest, TheWholeMenuOnTheRecordsPageShowsNoCursor)
{
    GiveEventSprites();
    menu().SetMapMenuMode(MenuInfoRecords);
    device.draws.clear();
    const auto drawn = Draw();
    EXPECT_NE(FindText(drawn, u"プレイ時間"), nullptr);
    EXPECT_NE(FindText(drawn, u"総合"), nullptr);
    EXPECT_EQ(DrawsWith(parts->event.spriteSheet->texture), 0) << "no cursor on the records page";
}

} // namespace
} // namespace menutest

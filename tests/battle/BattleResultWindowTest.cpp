// The battle menu's windows for other scenes: the result window of a won
// battle (its digits, its frames, its member, money and item lines) and the
// game over's choice window.
#include <algorithm>

#include "BattleMenuFixture.h"
#include "SampleData.h"
#include "core/EquipmentRows.h"
#include "core/GameDataTables.h"
#include "core/MemberNames.h"
#include "menu/MenuServices.h"
#include "menu/MenuTextTables.h"

namespace {

using battletest::BattleMenuTest;
using battletest::Button;

// Adds the large text texture, the sample item table and one weapon table per member to the battle
// fixture, so the result window can name drops and draw its totals.
class BattleResultWindowTest : public BattleMenuTest {
protected:
    void SetUp() override
    {
        BattleMenuTest::SetUp();
        // The totals' labels and digits go to this second recorder, apart from text.drawn.
        world.Keep(BattleLargeTextTexture, static_cast<Zeph::CTextTexture*>(&largeText));
        items = sampledata::ItemTableEntry();
        world.Keep(ItemTable, items.data());
        // One weapon table for each of the three members; the weapon drop case reads these.
        for (int m = 0; m < 3; ++m) {
            weapons[m] = sampledata::WeaponTableEntry(m);
            world.Keep(WeaponTable[m], weapons[m].data());
        }
    }

    // A won battle of one beaten enemy worth `money`, `exp` gathered and a best combo of `hits`.
    void Won(std::int32_t exp, std::int32_t money, int hits)
    {
        // The kind is copied so money and level can change without touching the shared definition,
        // and enemy 0 points at the copy.
        kind = *enemies().KindDefs[0];
        kind.Money = money;
        kind.Level = 255; // no level gap scales the experience down
        enemies().KindDefs[0] = &kind;
        // Only enemy 0 counts as beaten.
        enemies().Records[0].FlagsA |= FLAGS_A_DEFEATED;
        enemies().ExpTotal = exp;
        // The party's money starts at zero, so pendingMoney shows only this battle's gain.
        party().money = 0;
        BestCombo::Set(party().partyWordA, static_cast<std::uint32_t>(hits));
        // The drop list stays empty unless a case fills it.
        SetBits(enemies().GroupBits, GROUP_DROP_LIST_LENGTH, 5, 0);
    }

    std::vector<std::u16string> Drawn() const
    {
        std::vector<std::u16string> all;
        for (const fakes::DrawnText& d : text.drawn)
            all.push_back(d.text);
        return all;
    }

    fakes::RecordingText largeText;
    EnemyKindDef kind{};
    std::vector<std::uint8_t> items;
    std::vector<std::uint8_t> weapons[3];
};

TEST_F(BattleResultWindowTest, TheTotalsSetTheDigitsAndTheWindowsWidth)
{
    struct Case {
        const char* name;
        std::int32_t exp, money;
        int hits;
        int digits;
        float width;
        std::u16string expText, goldText;
        int moneyWidth;
    };
    // ResultDigits is the widest of the three totals but never below 3. The window is 105 wide at
    // 3 digits and grows by 15 per digit, so 4 digits give 120 and 6 give 150.
    const Case cases[] = {
        {"nothing", 0, 0, 0, 3, 105.0f, u"  0", u"  0", 4},
        {"six-digit money", 5, 100000, 0, 6, 150.0f, u"     5", u"100000", 6},
        {"hits lead", 12, 40, 1000, 4, 120.0f, u"  12", u"  40", 4},
        {"five-digit experience", 9999, 7, 3, 4, 120.0f, u"9999", u"   7", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Won(c.exp, c.money, c.hits);
        menu().PrepareBattleResult();
        EXPECT_EQ(menu().ResultDigits, c.digits);
        EXPECT_EQ(frame(BATTLE_FRAME_RESULT).right - frame(BATTLE_FRAME_RESULT).left, c.width);
        // Totals are right-aligned to ResultDigits, so 5 at six digits is five spaces and then 5.
        EXPECT_EQ(std::u16string(menu().ExpText), c.expText);
        EXPECT_EQ(std::u16string(menu().GoldText), c.goldText);
        EXPECT_EQ(party().pendingMoney, c.money) << "the money is poured by the battle end";
        EXPECT_EQ(static_cast<int>(MoneyTextWidth::Get(party().partyWordE)), c.moneyWidth)
            << "money shows at least four digits";
    }
}

TEST_F(BattleResultWindowTest, ItemLinesNameWhatWasObtainedAndCountAboveOne)
{
    MenuItemRow potion{};
    ASSERT_TRUE(ReadMenuItemRow(3, potion));
    // The expected names come from the same tables the window reads.
    const std::u16string potionName(potion.name, static_cast<size_t>(potion.nameLength));
    EquipmentRow sword{};
    ASSERT_TRUE(ReadEquipmentRow(1, 2, sword));
    const std::u16string swordName(sword.name, static_cast<size_t>(sword.nameLength));
    struct Entry {
        int id, count, category;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::u16string> lines; // the texts drawn for the items, in order
        // frameRows counts every entry the list length names, even those that draw nothing.
        int frameRows;
    };
    const Case cases[] = {
        {"once", {{3, 1, 0}}, {potionName}, 1},
        {"three of one", {{3, 3, 0}}, {potionName, u"×", u"3"}, 1},
        {"twelve of one", {{3, 12, 0}}, {potionName, u"×", u"12"}, 1},
        {"a weapon of member 1", {{2, 1, 2}}, {swordName}, 1},
        {"an empty entry, a category past 7, a row past its table",
         {{3, 1, ENEMY_DROP_EMPTY}, {3, 1, 9}, {100, 1, 0}, {3, 2, 0}},
         {potionName, u"×", u"2"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Won(0, 0, 0);
        for (size_t i = 0; i < c.entries.size(); ++i)
            enemies().SetDropItem(static_cast<int>(i), c.entries[i].id, c.entries[i].count, c.entries[i].category);
        // The drop list length sets how many entries are read.
        SetBits(enemies().GroupBits, GROUP_DROP_LIST_LENGTH, 5, static_cast<std::uint32_t>(c.entries.size()));
        menu().PrepareBattleResult();
        EXPECT_EQ(frame(BATTLE_FRAME_RESULT_ITEMS).bottom - frame(BATTLE_FRAME_RESULT_ITEMS).top,
                  18.0f * c.frameRows - 2.0f);
        text.drawn.clear();
        menu().DrawBattleResult();
        // The member and money lines come first: 3 × 7 texts and 4.
        const std::vector<std::u16string> all = Drawn();
        ASSERT_GE(all.size(), 25u);
        EXPECT_EQ(std::vector<std::u16string>(all.begin() + 25, all.end()), c.lines);
    }
}

TEST_F(BattleResultWindowTest, TwoEnemiesDroppingOneItemWidenTheItemBoxAroundTheirCount)
{
    Won(0, 0, 0);
    // Both enemies share this kind, which drops item 3 of category 0.
    kind.DropItemCategory = 0;
    kind.DropItemId = 3;
    enemies().Records[1] = enemies().Records[0];
    enemies().KindDefs[1] = &kind;
    enemies().ActionDefs[1] = enemies().ActionDefs[0];
    SetBits(enemies().GroupBits, GROUP_COUNT, 5, 2);
    for (int slot = 0; slot < 2; ++slot) {
        EnemyRecord& r = enemies().Records[slot];
        r.FlagsA &= ~FLAGS_A_DEFEATED;
        // Each enemy is set to carry its drop and not to have handed it over, so the defeat can
        // add it.
        r.KindWord = (r.KindWord | KIND_WORD_CARRIES_DROP) & ~KIND_WORD_DROP_TAKEN;
        // Damage of one more than the enemy's HP defeats it.
        enemies().DamageEnemy(slot, r.Hp + 1, 0, 0, 0);
        ASSERT_TRUE(r.FlagsA & FLAGS_A_DEFEATED);
    }
    menu().PrepareBattleResult();
    const auto& box = frame(BATTLE_FRAME_RESULT_ITEMS);
    // The same item from both enemies merges into one line counted 2. The box then spans the 19
    // margin plus 168.
    EXPECT_EQ(box.right - box.left, 19.0f + 168.0f) << "a repeated item widens the list";
    EXPECT_EQ(box.bottom - box.top, 16.0f) << "one line";
    text.drawn.clear();
    menu().DrawBattleResult();
    ASSERT_EQ(text.drawn.size(), 25u + 3u);
    EXPECT_EQ(text.drawn[26].text, u"×");
    EXPECT_EQ(text.drawn[27].text, u"2");
    // The name 19 in from the box's left, the sign 136 further, the count 24 after it.
    EXPECT_EQ(text.drawn[25].x, box.left + 19.0f);
    EXPECT_EQ(text.drawn[26].x, box.left + 19.0f + 136.0f);
    EXPECT_EQ(text.drawn[27].x, box.left + 19.0f + 136.0f + 24.0f);
    for (int i = 25; i < 28; ++i)
        EXPECT_EQ(text.drawn[i].y, box.top);
    // A one-digit count is 8 wide.
    EXPECT_LE(text.drawn[27].x + 8.0f, box.right) << "the count stays inside its box";
}

TEST_F(BattleResultWindowTest, AListLongerThanItsEightEntriesIsCutToThem)
{
    Won(0, 0, 0);
    // Every enemy slot drops item 3, and the list claims 20 entries.
    for (int i = 0; i < ENEMY_SLOTS; ++i)
        enemies().SetDropItem(i, 3, 1, 0);
    SetBits(enemies().GroupBits, GROUP_DROP_LIST_LENGTH, 5, 20);
    menu().PrepareBattleResult();
    // Only eight rows: 18 × 8 − 2 = 142.
    EXPECT_EQ(frame(BATTLE_FRAME_RESULT_ITEMS).bottom - frame(BATTLE_FRAME_RESULT_ITEMS).top, 18.0f * 8 - 2.0f);
    text.drawn.clear();
    menu().DrawBattleResult();
    // Eight single-count names, each without × or a count.
    EXPECT_EQ(text.drawn.size(), 25u + 8u);
}

TEST_F(BattleResultWindowTest, MemberAndMoneyLinesStandWhereTheirDigitsPutThem)
{
    Won(100, 50, 0);
    menu().PrepareBattleResult();
    largeText.drawn.clear();
    text.drawn.clear();
    menu().DrawBattleResult();
    const auto& totals = frame(BATTLE_FRAME_RESULT);
    ASSERT_EQ(largeText.drawn.size(), 4u);
    // The three labels go out as one three-line text.
    EXPECT_EQ(largeText.drawn[0].text, u"EXP\nG\nHIT");
    EXPECT_EQ(largeText.drawn[1].x, totals.left + 60.0f);
    EXPECT_EQ(largeText.drawn[3].y, totals.top + 68.0f);
    const auto& members = frame(BATTLE_FRAME_RESULT_MEMBERS);
    ASSERT_GE(text.drawn.size(), 25u);
    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        // Each member line is seven texts, its name first and its experience text last.
        const fakes::DrawnText& name = text.drawn[static_cast<size_t>(7 * m)];
        EXPECT_EQ(name.text, MemberNameTable[m]);
        EXPECT_EQ(name.x, members.left);
        EXPECT_EQ(name.y, members.top + 18.0f * m);
        EXPECT_EQ(text.drawn[static_cast<size_t>(7 * m + 1)].x, members.left + 64.0f);
        EXPECT_EQ(text.drawn[static_cast<size_t>(7 * m + 6)].text, std::u16string(party().expText[m]));
    }
    const fakes::DrawnText& g = text.drawn[21];
    EXPECT_EQ(g.text, u"G");
    // The money line sits 58 below the members frame's top, after the three 18-high rows.
    EXPECT_EQ(g.y, members.top + 58.0f);
    EXPECT_EQ(text.drawn[24].text, u"  50") << "the money gained, four wide";
    // Four characters of 8 each end exactly at the frame's right.
    EXPECT_EQ(text.drawn[24].x + 4 * 8.0f, members.right) << "the line ends at the window's right";
}

TEST_F(BattleResultWindowTest, AFailedTextEndsTheWindowForTheFrame)
{
    Won(0, 0, 0);
    menu().PrepareBattleResult();
    // Every text call from the fourth on fails, so three texts are drawn before the window stops
    // and reports.
    text.failFrom = 3;
    menu().DrawBattleResult();
    EXPECT_EQ(text.drawn.size(), 3u);
    ASSERT_FALSE(error.reports.empty());
    EXPECT_EQ(error.reports.back().file, "BattleMenu");
    EXPECT_EQ(error.reports.back().code, 10);
}

// The retry choice's text is reported at the line its part gives it, and
// its cursor is not drawn.
TEST_F(BattleResultWindowTest, AFailedChoiceTextIsReportedAtItsOwnLineAndDrawsNoCursor)
{
    menu().OpenBattleChoice();
    text.failFrom = 0;
    // Earlier reports are cleared so the choice's own report is the only one.
    error.reports.clear();
    device.draws.clear();
    menu().DrawBattleChoice();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].file, "BattleMenu");
    EXPECT_EQ(error.reports[0].line, 4037);
    EXPECT_EQ(error.reports[0].code, 10);
    // With text working again, the draw includes the cursor and makes more device draws than the
    // failed run.
    text.failFrom = -1;
    const std::size_t withoutCursor = device.draws.size();
    device.draws.clear();
    menu().DrawBattleChoice();
    EXPECT_GT(device.draws.size(), withoutCursor) << "the cursor is drawn once the text is";
}

TEST_F(BattleResultWindowTest, TheChoiceStartsOnItsFirstRowWrapsAndHasNoCancel)
{
    // Opening puts the cursor on row 0, at the window's top and 18 to its left.
    menu().OpenBattleChoice();
    const auto& window = frame(BATTLE_FRAME_CHOICE);
    EXPECT_EQ(menu().ChoiceCursor, 0);
    EXPECT_EQ(menu().CursorY, window.top);
    EXPECT_EQ(menu().CursorX, window.left - 18.0f);
    struct Step {
        int buttons, directions;
        int answer, cursor;
    };
    // Each step feeds one frame of input. The answer stays 0 until a confirm; confirming row 1
    // answers 2.
    const Step steps[] = {
        {Button(1), 0, 0, 0},                   // no cancel
        {0, fakes::FakeKeyInput::kUp, 0, 2},    // up wraps to the last row
        {0, fakes::FakeKeyInput::kDown, 0, 0},  // down wraps to the first
        {0, fakes::FakeKeyInput::kRight, 0, 2}, // right jumps to the last
        {0, fakes::FakeKeyInput::kLeft, 0, 0},  // left to the first
        {0, fakes::FakeKeyInput::kDown, 0, 1},
        {Button(0), 0, 2, 1}, // the menu row: answer 2
    };
    for (const Step& s : steps) {
        // The buttons named by the step's bits, 0 to 10, are pushed.
        for (int b = 0; b < 11; ++b)
            if (s.buttons & (1 << b))
                keys.PushButton(b);
        if (s.directions != 0)
            keys.Press(s.directions);
        soundEffects.CountPlaySEFrame();
        EXPECT_EQ(menu().UpdateBattleChoice(), s.answer);
        // The next frame starts with nothing held, so no press carries into the following step.
        keys.NextFrame();
        keys.Hold(0);
        EXPECT_EQ(menu().ChoiceCursor, s.cursor);
        EXPECT_EQ(menu().CursorY, window.top + 18.0f * s.cursor);
    }
    text.drawn.clear();
    menu().DrawBattleChoice();
    ASSERT_EQ(text.drawn.size(), 1u);
    // The three rows are drawn as one black text.
    EXPECT_EQ(text.drawn[0].text, u"リトライ\nメニュー\n戻る");
    EXPECT_EQ(text.drawn[0].colour, 0xFF000000u);
}

} // namespace

// The item and magic pages: choosing, using on a member, shortcut buttons,
// the info texts of the descriptions and what a map restores afterwards.
#include <functional>

#include "MenuFixture.h"
#include "record/UseRuleTables.h"
#include "core/GameDataTables.h"
#include "menu/MenuTextTables.h"

namespace menutest {
namespace {

class ItemPageTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Every held count is cleared so that only the entries a test sets appear in the item
        // list.
        std::memset(data().heldItems, 0, sizeof data().heldItems);
        parts->party.hp[1] = 10; // member 1 hurt, the others whole
    }
    // The list of `listMode` opened from the top menu and its entry under the cursor chosen.
    void ChooseFromList(int listMode, int targetMode)
    {
        // The top menu is set first so that each list is entered from it, whatever mode the
        // previous case left behind.
        menu().SetMapMenuMode(MenuTop);
        menu().SetMapMenuMode(listMode);
        // Confirm acts on the entry under the list cursor. With a single listed entry, that is the
        // one the caller placed.
        PushButton(kConfirm);
        ASSERT_EQ(menu().mode, targetMode);
        // The opening's sounds and trace notes are dropped so that the caller's checks see only
        // what the following use produces.
        TakeSounds();
        SceneTrace::Clear();
    }
    // The item list opened on `item` held `count` times, then its target page.
    void ChooseItem(int item, int count)
    {
        // The count is narrowed to a signed byte, so it only holds for counts up to 127. The tests
        // use 1 to 3.
        data().heldItems[item] = static_cast<std::int8_t>(count);
        ChooseFromList(MenuItemList, MenuItemTarget);
    }
    void UseOnRow(int row)
    {
        // The target cursor is placed directly rather than stepped with keys, so confirm acts on
        // exactly that row.
        menu().targetCursor = static_cast<std::int8_t>(row);
        PushButton(kConfirm);
    }
    // An item or a magic chosen from its list, alone in it, for one member (target kind 1) or the whole party (0).
    struct TargetCase {
        // `what` only labels the case in failure traces.
        const char* what;
        bool magic;
        // `entry` is an item index into heldItems, or a magic index into learned.
        int entry;
        // `kind` is the targetKind the page is expected to take.
        int kind;
    };
    static constexpr TargetCase kTargetCases[] = {
        {"an item for one member", false, 5, 1},
        {"an item for the whole party", false, 2, 0},
        {"a magic for one member", true, 16, 1},
        {"a magic for the whole party", true, 18, 0},
    };
    // Held items are cleared on every call, so an item from an earlier case cannot stay listed
    // ahead of this one.
    void OpenTarget(const TargetCase& c)
    {
        std::memset(data().heldItems, 0, sizeof data().heldItems);
        if (!c.magic) {
            ChooseItem(c.entry, 1);
            return;
        }
        // Only this magic is learned, which puts it alone under the magic list's cursor.
        std::memset(parts->party.learned, 0, sizeof parts->party.learned);
        parts->party.learned[c.entry] = 1;
        ChooseFromList(MenuMagicList, MenuMagicTarget);
    }
};

TEST_F(ItemPageTest, UsingAnItemOnAMember)
{
    const struct {
        const char* what;
        // `held` is the count before the use, and `heldAfter` is the count once the row is
        // confirmed.
        int held;
        int row;
        std::vector<int> sounds;
        // `mode` is the page expected after the confirm. Going back to the list means either the
        // last piece was used up or the back row was chosen.
        int mode;
        int heldAfter;
        // `restored` says whether the map's party restore was noted. The refused rows and the back
        // row never use the item, so nothing is restored.
        bool restored;
    } cases[] = {
        {"the last piece on the hurt member", 1, 1, {kHealSound}, MenuItemList, 0, true},
        {"one of three on the hurt member", 3, 1, {kHealSound}, MenuItemTarget, 2, true},
        {"one of two: the one left keeps the page", 2, 1, {kHealSound}, MenuItemTarget, 1, true},
        {"a member it does nothing for", 3, 0, {kRefusedSound}, MenuItemTarget, 3, false},
        {"the third member's row is a member, not the way back", 3, 2, {kRefusedSound}, MenuItemTarget, 3, false},
        {"the last row goes back", 3, 3, {kConfirmSound}, MenuItemList, 3, false},
    };
    SetMapFlags(kTransfers | 1u << 31); // this map restores the party after a use
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int frame = 0; frame < 4; ++frame)
            effects.CountPlaySEFrame(); // the heal sound may sound again
        // A previous case's use, or the map's restore, made member 1 whole again, so it is hurt
        // anew.
        parts->party.hp[1] = 10;
        data().heldItems[0] = 9; // a second item, listed after it, keeps the list from going empty
        ChooseItem(5, c.held);
        // Target kind 1 gives one row for each of the three members plus the way back.
        ASSERT_EQ(menu().targetKind, 1) << "a member is chosen: three rows and back";
        // Member 0 has full hp, so the item would do nothing for it; hurt member 1 is marked
        // valid.
        EXPECT_EQ(menu().targetMask[0], USE_MARK_NONE) << "whole: not a target";
        EXPECT_EQ(menu().targetMask[1], USE_MARK_VALID);
        // The window offers each member by name.
        text.drawn.clear();
        menu().DrawMapMenu();
        // The window labels each of its three member rows with this text, so exactly three copies
        // are drawn.
        EXPECT_EQ(
            std::count_if(text.drawn.begin(), text.drawn.end(), [](const DrawnText& d) { return d.text == u"使う:"; }),
            3);
        UseOnRow(c.row);
        // A refused member keeps the page and the count. The back row plays the plain confirm
        // sound and leaves the count unchanged.
        EXPECT_EQ(TakeSounds(), c.sounds);
        EXPECT_EQ(menu().mode, c.mode);
        EXPECT_EQ(data().heldItems[5], c.heldAfter);
        EXPECT_EQ(Noted("RestoreParty"), c.restored);
        // This applies only when the page stays open after a real use, which is when the map's
        // restore has run.
        if (c.mode == MenuItemTarget && c.restored) {
            EXPECT_EQ(menu().targetMask[1], USE_MARK_NONE) << "the mask is taken again: the map made everyone whole";
            // A use leaving 2 gives "× 2". A single digit suffices because these counts stay below
            // 10.
            const std::u16string left = u"× " + std::u16string(1, static_cast<char16_t>(u'0' + c.heldAfter));
            EXPECT_NE(std::u16string(menu().countText).find(left), std::u16string::npos) << "the counts rebuilt";
        }
        // When the last piece is used up, only item 0 is left in the list, so the list shrinks to
        // one entry at position 0.
        if (c.heldAfter == 0) {
            EXPECT_EQ(menu().mainList.count, 1) << "the list rebuilt without it";
            EXPECT_EQ(menu().mainList.position, 0) << "the cursor inside the shorter list";
        }
    }
}

// An item or magic for one member offers the three members and the way back
// in a window 122 pixels wide inside; one for the whole party a use row and
// the way back in one 66 wide. Rows of 24 pixels 2 apart inside a 2 × 2
// border and 16 of margin.
TEST_F(ItemPageTest, TheTargetWindowHasFourRowsForAMemberAndTwoForTheWholeParty)
{
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.what);
        OpenTarget(c);
        EXPECT_EQ(menu().targetKind, c.kind);
        // Window 7 holds the magic target page and window 4 the item target page.
        const int window = c.magic ? 7 : 4;
        const int rows = c.kind != 0 ? 4 : 2;
        // For a member target: 4 + 16 + 4 × 24 + 6 = 122 tall. For the whole party: 4 + 16 + 2 ×
        // 24 + 2 = 70.
        EXPECT_EQ(rect(window).bottom - rect(window).top, 4 + 16 + rows * 24 + (rows * 2 - 2));
        // The width works out the same way: 4 + 16 + 122 = 142 for a member target and 4 + 16 + 66
        // = 86 for the whole party.
        EXPECT_EQ(rect(window).right - rect(window).left, 4 + 16 + (c.kind != 0 ? 122 : 66));
    }
}

// The target page's last row goes back to the list without a use, and the
// cursor runs round the page's own rows.
TEST_F(ItemPageTest, TheTargetPagesLastRowGoesBackAndTheCursorRunsRoundItsRows)
{
    using Keys = fakes::FakeKeyInput;
    for (const TargetCase& c : kTargetCases) {
        SCOPED_TRACE(c.what);
        OpenTarget(c);
        const int mode = c.magic ? MenuMagicTarget : MenuItemTarget;
        // The last row index is 3 for the three members plus back, or 1 for the use row plus back.
        const int last = c.kind != 0 ? 3 : 1;
        // Up from row 0 wraps to the back row, and down from the back row wraps to row 0.
        ExpectCursorStep({mode, &CMapMenu::targetCursor, 0, Keys::kUp, last});
        ExpectCursorStep({mode, &CMapMenu::targetCursor, last, Keys::kDown, 0});
        // The cursor steps' sounds and notes are dropped so that only the back row's confirm is
        // checked.
        TakeSounds();
        SceneTrace::Clear();
        UseOnRow(last);
        EXPECT_EQ(TakeSounds(), std::vector<int>{kConfirmSound});
        EXPECT_EQ(menu().mode, c.magic ? MenuMagicList : MenuItemList);
        EXPECT_FALSE(Noted("RestoreParty")) << "nothing was used";
        if (!c.magic) {
            // The single piece is still held, since going back uses nothing.
            EXPECT_EQ(data().heldItems[c.entry], 1);
        }
    }
}

TEST_F(ItemPageTest, ShortcutButtonsTakeTheItemUnderTheCursor)
{
    const struct {
        const char* what;
        // `button` is the shortcut button pushed, and `modifier` says whether the modifier is held
        // during the push.
        int button;
        bool modifier;
        int sound;
        // `page` and `slot` name the quick slot expected to receive the item. A page of -1 means
        // no slot may change.
        int page, slot;
    } cases[] = {
        {"button 6, first set", 6, false, kSetSound, 0, 2},
        {"button 9, first set", 9, false, kSetSound, 0, 5},
        {"button 4 holds a fixed command in the first set", 4, false, kRefusedSound, -1, -1},
        {"button 4 with the modifier", 4, true, kSetSound, 1, 0},
        {"button 5 with the modifier", 5, true, kSetSound, 1, 1},
    };
    data().heldItems[3] = 2;
    menu().SetMapMenuMode(MenuItemList);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Page 0 slot 0 is given a kind 3 entry each time. Button 4 without the modifier would
        // land on this slot, and the push must be refused.
        parts->party.quickSlots[0][0] = {3, 1};
        // Every other slot from 1 upwards is emptied, so each case sees fresh slots and a write
        // from an earlier case cannot satisfy it.
        for (auto& page : parts->party.quickSlots)
            for (int s = 1; s < QUICK_SLOTS_PER_PAGE; ++s)
                page[s] = {0, 0};
        TakeSounds();
        // The modifier is held only around the push, so it cannot carry into the next case.
        keys.heldButtons = c.modifier ? 1 << kModifier : 0;
        PushButton(c.button);
        keys.heldButtons = 0;
        EXPECT_EQ(TakeSounds(), std::vector<int>{c.sound});
        EXPECT_EQ(menu().mode, MenuItemList);
        if (c.page >= 0) {
            // Kind 2 marks an item entry, and the id is the held item 3 under the cursor.
            EXPECT_EQ(parts->party.quickSlots[c.page][c.slot].kind, 2);
            EXPECT_EQ(parts->party.quickSlots[c.page][c.slot].id, 3);
        } else {
            EXPECT_EQ(parts->party.quickSlots[0][0].kind, 3) << "the fixed command stays";
        }
    }
}

TEST_F(ItemPageTest, TheMagicListTogglesAndAssignsLearnedMagic)
{
    parts->party.learned[16] = 1;
    menu().SetMapMenuMode(MenuMagicList);
    ASSERT_EQ(menu().mode, MenuMagicList);
    // The value is read beforehand so that the toggle is checked as a change, whatever its
    // starting state.
    const std::uint8_t before = parts->party.autoMagicAllowed[16];
    PushButton(kSecond);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kToggleSound});
    EXPECT_NE(parts->party.autoMagicAllowed[16], before);
    // Button 7 maps to slot 3 of page 0, by the same minus 4 rule the item shortcuts follow.
    PushButton(7);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kSetSound});
    // Kind 1 marks a magic entry, against kind 2 for items.
    EXPECT_EQ(parts->party.quickSlots[0][3].kind, 1);
    EXPECT_EQ(parts->party.quickSlots[0][3].id, 16);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuTop);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kBackSound});
}

TEST_F(ItemPageTest, MapRestoreFlagsInEveryCombination)
{
    const struct {
        std::uint32_t flagsA, flagsB;
        // `party` and `stocks` say which of the two restores is expected to be noted for that flag
        // pair.
        bool party, stocks;
    } cases[] = {
        {0, 0, false, false}, {1u << 31, 0, true, false}, {0, 1u << 7, false, true}, {1u << 31, 1u << 7, true, true}};
    for (const auto& c : cases) {
        // The trace is cleared for each pairing so that a note from the previous pairing cannot
        // count.
        SceneTrace::Clear();
        parts->map.header.flagsA = c.flagsA;
        parts->map.header.flagsB = c.flagsB;
        menu().ApplyMapRestoreFlags();
        EXPECT_EQ(Noted("RestoreParty"), c.party) << c.flagsA << " " << c.flagsB;
        EXPECT_EQ(Noted("RestorePartyStock"), c.stocks) << c.flagsA << " " << c.flagsB;
    }
}

// The info text tests need nothing beyond the shared menu fixture.
class InfoTextTest : public MenuTest {};

// The chant time in tenths of a second, the tenth raised whenever the
// hundredths and thousandths reach 0.005 s (160 frames: 2.666 s show as 2.7).
TEST_F(InfoTextTest, MagicInfoForEveryMagic)
{
    // Each text gives the cost, then a power percentage for magic 0 to 15 only, then the chant
    // time. Whole seconds drop the decimal, as in "2秒".
    const char16_t* expected[MENU_MAGIC_COUNT] = {
        u"15　威力200%　詠唱時間2秒",   u"22　威力250%　詠唱時間2.7秒", u"30　威力250%　詠唱時間3.8秒",
        u"35　威力300%　詠唱時間4.7秒", u"12　威力500%　詠唱時間1.6秒", u"18　威力300%　詠唱時間2.2秒",
        u"21　威力400%　詠唱時間3.2秒", u"35　威力200%　詠唱時間4秒",   u"15　威力200%　詠唱時間1.5秒",
        u"22　威力350%　詠唱時間2.4秒", u"30　威力100%　詠唱時間4.3秒", u"50　威力200%　詠唱時間6秒",
        u"12　威力350%　詠唱時間3.1秒", u"16　威力125%　詠唱時間2.7秒", u"22　威力300%　詠唱時間4秒",
        u"40　威力75%　詠唱時間7.8秒",  u"16　詠唱時間2.7秒",           u"10　詠唱時間2.7秒",
        u"24　詠唱時間3.4秒",           u"32　詠唱時間3.4秒",           u"15　詠唱時間3秒",
        u"20　詠唱時間1.8秒",           u"15　詠唱時間4.2秒",           u"85　詠唱時間8秒",
    };
    for (int magic = 0; magic < MENU_MAGIC_COUNT; ++magic) {
        menu().SetMagicInfoText(magic);
        const std::u16string info(menu().magicInfoText, static_cast<size_t>(menu().magicInfoLength));
        EXPECT_EQ(info, expected[magic]) << magic;
        // Every text must fit in 21 characters and be terminated with a zero right after its
        // length.
        EXPECT_LE(menu().magicInfoLength, 21) << magic;
        EXPECT_EQ(menu().magicInfoText[menu().magicInfoLength], 0);
    }
}

TEST_F(InfoTextTest, TextsAreRebuiltOnlyForANewValue)
{
    menu().SetMagicInfoText(3);
    // Only a rebuild can replace this marker, which makes a rebuild visible.
    menu().magicInfoText[0] = u'#'; // a rebuild would overwrite it
    menu().SetMagicInfoText(3);
    EXPECT_EQ(menu().magicInfoText[0], u'#');
    // Magic 4 is built in between, so the later call for 3 is a new value again. The text then
    // starts with '3' from the cost "35".
    menu().SetMagicInfoText(4);
    menu().SetMagicInfoText(3);
    EXPECT_EQ(menu().magicInfoText[0], u'3');

    const struct {
        int seconds;
        std::u16string text;
    } durations[] = {{1, u"使用時間1秒"}, {7, u"使用時間7秒"}, {10, u"使用時間10秒"}, {120, u"使用時間120秒"}};
    for (const auto& d : durations) {
        menu().SetDurationText(d.seconds);
        EXPECT_EQ(std::u16string(menu().useTimeText, static_cast<size_t>(menu().useTimeLength)), d.text);
    }
    // Asking for 120 again, the last value built, must leave the marker in place.
    menu().useTimeText[0] = u'#';
    menu().SetDurationText(120);
    EXPECT_EQ(menu().useTimeText[0], u'#');
}

// Installs a zeroed item table of its own as ItemTable, so each test writes exactly the rows it
// draws.
class ItemDrawTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        table.assign(ITEM_ROW_COUNT * ITEM_ROW_SIZE, 0);
        // ItemTable points into `table`, so the vector must not be resized while a test runs.
        ItemTable = table.data();
    }
    // A row: name, description, use time and its place counts.
    void Row(int item, const std::u16string& name, const std::u16string& description, int seconds, int a, int b)
    {
        // Characters are stored as little-endian UTF-16: the name from byte 0, and the description
        // from byte 18, which leaves room for nine name characters.
        unsigned char* row = table.data() + item * ITEM_ROW_SIZE;
        for (size_t i = 0; i < name.size(); ++i) {
            row[2 * i] = static_cast<unsigned char>(name[i] & 0xFF);
            row[2 * i + 1] = static_cast<unsigned char>(name[i] >> 8);
        }
        for (size_t i = 0; i < description.size(); ++i) {
            row[18 + 2 * i] = static_cast<unsigned char>(description[i] & 0xFF);
            row[18 + 2 * i + 1] = static_cast<unsigned char>(description[i] >> 8);
        }
        // The 32-bit info word at byte 52 packs the seconds into bits 0 to 14, the name length
        // from bit 15, the description length from bit 19, a from bit 23 and b from bit 27.
        const std::uint32_t info = static_cast<std::uint32_t>(seconds) | name.size() << 15 | description.size() << 19 |
                                   static_cast<std::uint32_t>(a) << 23 | static_cast<std::uint32_t>(b) << 27;
        // The info word is stored little-endian, low byte first.
        for (int i = 0; i < 4; ++i)
            row[52 + i] = static_cast<unsigned char>(info >> (8 * i));
    }
    std::vector<DrawnText> Describe(int item)
    {
        text.drawn.clear();
        // Only the texts drawn by this one description are returned.
        menu().DrawItemDescription(item);
        return text.drawn;
    }
    std::vector<unsigned char> table;
};

TEST_F(ItemDrawTest, ColourMarksUseTimeAndTheUncolouredItems)
{
    // Icon 0 of the event layer's icons heads an item's description.
    auto* icons = new fakes::FakeTexture(256, 32);
    parts->event.iconSheet = std::make_unique<CTexture>();
    parts->event.iconSheet->texture = icons;
    // This coordinate lets the check tell icon 0's draw apart from any other draw.
    parts->event.iconU[0][0] = 0.375f;
    // "赤" is a colour mark. With a = 5 and b = 2, the use time lands at a known place.
    Row(3, u"毒消し", u"赤い実の薬", 30, 5, 2);
    Row(56, u"鍵", u"黒い鍵", 0, 0, 0);
    Row(7, u"印", u"青", 0, 0, 0);
    Row(9, u"石", u"ただの石", 0, 0, 0);
    device.draws.clear();
    const auto marked = Describe(3);
    ASSERT_EQ(DrawsWith(icons), 1);
    for (const auto& d : device.draws) {
        if (d.texture == icons) {
            EXPECT_EQ(d.VertexAt<TexturedVertex>(0).u, 0.375f);
        }
    }
    ASSERT_EQ(marked.size(), 4u);
    EXPECT_EQ(marked[0].text, u"毒消し");
    // The name starts 26 pixels right of the band's left edge at 56.
    EXPECT_EQ(marked[0].x, 82.0f);
    EXPECT_EQ(marked[1].text, u"赤");
    EXPECT_EQ(marked[1].colour, 0xFFFF0000u);
    // The mark is drawn at the band's edge in red, and the rest of the text follows one 22-pixel
    // character later, at 78.
    EXPECT_EQ(marked[1].x, 56.0f);
    EXPECT_EQ(marked[2].text, u"い実の薬");
    EXPECT_EQ(marked[2].x, 78.0f);
    // With the mark taking 22 pixels, the remaining width is 528 − 22 = 506.
    EXPECT_EQ(marked[2].widthLimit, 506.0f) << "the rest wraps inside the band";
    EXPECT_EQ(marked[3].text, u"使用時間30秒");
    // The use time goes at 56 + 110 + 24 + 22 = 212, the place set by a = 5 and b = 2.
    EXPECT_EQ(marked[3].x, 56.0f + 22 * 5 + 12 * 2 + 22);

    const auto plain = Describe(56);
    // With no use time set, only the name and the text are drawn.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].text, u"黒い鍵");
    EXPECT_EQ(plain[1].colour, 0xFFFFFFFFu) << "items past 55 are never coloured";
    EXPECT_EQ(plain[1].x, 56.0f);
    // Without a mark, the full 528-pixel band is available for wrapping.
    EXPECT_EQ(plain[1].widthLimit, 528.0f) << "the whole text wraps inside the band";
    EXPECT_EQ(plain[1].lineAdvance, 32.0f);

    const auto unmarked = Describe(9);
    // "た" is no colour mark, so the text is drawn whole, in white, from the edge.
    ASSERT_EQ(unmarked.size(), 2u) << "a first character that is no colour mark: the text whole";
    EXPECT_EQ(unmarked[1].text, u"ただの石");
    EXPECT_EQ(unmarked[1].colour, 0xFFFFFFFFu);
    EXPECT_EQ(unmarked[1].x, 56.0f);

    // The name is as long as its stored length says, whatever follows it in the row.
    Row(11, u"石", u"ただの石", 0, 0, 0);
    // Name characters 1 to 8 are filled with 'X'. The stored length of 1 must keep them out of the
    // drawn name.
    for (int c = 1; c < 9; ++c) {
        table[11 * ITEM_ROW_SIZE + 2 * c] = 'X';
        table[11 * ITEM_ROW_SIZE + 2 * c + 1] = 0;
    }
    const auto padded = Describe(11);
    ASSERT_FALSE(padded.empty());
    EXPECT_EQ(padded[0].text, u"石");

    const auto markOnly = Describe(7);
    ASSERT_EQ(markOnly.size(), 2u) << "a one-character text is the mark alone";
    // The single character "青" is taken as a mark, and its blue colour is applied to the line.
    EXPECT_EQ(markOnly[1].colour, 0xFF0078FFu);
}

TEST_F(ItemDrawTest, MemberChoiceColoursFollowTheMarks)
{
    // Each member's mark selects its colour: 1 gives white, 0 gives grey and 3 gives pink.
    const std::uint8_t marks[3] = {1, 0, 3};
    text.drawn.clear();
    menu().DrawMemberChoiceWindow(4, 0.295f, marks, true);
    // With `true`, each member gives a label and a second text, for six in all, plus the back row.
    ASSERT_EQ(text.drawn.size(), 7u);
    const std::uint32_t colours[3] = {0xFFFFFFFFu, 0xFF808080u, 0xFFFFC0C0u};
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(text.drawn[2 * m].text, u"使う:");
        EXPECT_EQ(text.drawn[2 * m].colour, colours[m]) << m;
        // The second text of each member row sits 56 pixels past the label, at the window's left
        // edge plus 10.
        EXPECT_EQ(text.drawn[2 * m + 1].x, rect(4).left + 10 + 56) << m;
        EXPECT_EQ(text.drawn[2 * m + 1].colour, colours[m]) << m;
    }
    EXPECT_EQ(text.drawn[6].text, u"やめる");
    // The back row is the fourth: 3 × (24 + 2) = 78 below the first.
    EXPECT_EQ(text.drawn[6].y, rect(4).top + 10 + 78);

    text.drawn.clear();
    // With `false`, there is one use row plus back, with no marks and no member texts.
    menu().DrawMemberChoiceWindow(4, 0.295f, marks, false);
    ASSERT_EQ(text.drawn.size(), 2u);
    EXPECT_EQ(text.drawn[0].text, u"使う");
    EXPECT_EQ(text.drawn[0].colour, 0xFFFFFFFFu);
}

TEST_F(ItemDrawTest, APageBeforeTheLastHasTenRowsAndItsPageTextUnderTheFullPageWindow)
{
    // Twelve entries fill one page of ten and spill two onto a second.
    for (int i = 0; i < 12; ++i) {
        data().heldItems[i] = 1;
        parts->party.learned[i] = 1;
    }
    struct ListCase {
        int mode;
        std::function<void()> draw;
        int pages;
        // `fullWindow` and `lastWindow` are the window indices the list uses for a full page and
        // for its last page.
        int fullWindow;
        int lastWindow;
        int lastRows;
    };
    const ListCase cases[] = {
        {MenuItemList, [&] { menu().DrawItemList(); }, 2, 3, 2, 2},
        {MenuMagicList, [&] { menu().DrawMagicList(); }, 2, 6, 5, 2},
        {MenuMagicLearn, [&] { menu().DrawMagicLearnList(); }, 3, 33, 32, 4},
        {MenuShortcutMagic, [&] { menu().DrawShortcutMagicList(); }, 2, 30, 29, 2},
    };
    // Draws the list for the current mode and finds the drawn copy of the page line. The pointer
    // is only valid until text.drawn is next cleared.
    auto pageTextLine = [&]() -> const DrawnText* {
        text.drawn.clear();
        for (const auto& c : cases)
            if (c.mode == menu().mode)
                c.draw();
        // Only the first page line is searched for.
        const std::u16string pageText(menu().pageLines[0].text, menu().pageLines[0].length);
        for (const auto& d : text.drawn)
            if (d.text == pageText)
                return &d;
        return nullptr;
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.mode);
        menu().SetMapMenuMode(MenuTop);
        menu().SetMapMenuMode(c.mode);
        ASSERT_EQ(menu().mode, c.mode);
        ASSERT_EQ(menu().mainList.page, 0);
        EXPECT_EQ(menu().mainList.pageCount, c.pages);
        EXPECT_EQ(menu().mainList.rowsOnPage, 10);
        const DrawnText* line = pageTextLine();
        ASSERT_NE(line, nullptr);
        // Left of the window's middle by the measured first number and its two blanks
        // (12 pixels a character here) and 6 more, so the slash stands near the middle; 34 above its bottom.
        const float half =
            static_cast<float>(static_cast<int>((rect(c.fullWindow).right - rect(c.fullWindow).left) / 2));
        EXPECT_EQ(line->x, rect(c.fullWindow).left + half - (12.0f * 3 + 6.0f));
        // The page line sits 34 pixels above the window's bottom edge.
        EXPECT_EQ(line->y, rect(c.fullWindow).bottom - 34.0f);

        // The last page's window is only as tall as its rows and the page line.
        for (int page = 1; page < c.pages; ++page) {
            keys.Press(8); // right
            Frame();
        }
        ASSERT_EQ(menu().mainList.page, c.pages - 1);
        EXPECT_EQ(menu().mainList.position, 10 * (c.pages - 1)) << "each turn moves the cursor ten entries on";
        EXPECT_EQ(menu().mainList.rowsOnPage, c.lastRows);
        line = pageTextLine();
        // The last page's rows are the entries from page × 10 on, one a row.
        const float rowX = rect(c.lastWindow).left + 10.0f;
        // Each row's text starts at the window's left edge plus 10, so the count of such texts is
        // the row count.
        EXPECT_EQ(std::count_if(text.drawn.begin(), text.drawn.end(), [&](const DrawnText& d) { return d.x == rowX; }),
                  c.lastRows);
        ASSERT_NE(line, nullptr);
        // With 2 rows: 4 + 16 + 48 + 2 = 70, plus 32 for the page line gives 102.
        const float rowsHeight = 4 + 16 + 24.0f * c.lastRows + 2.0f * c.lastRows - 2;
        EXPECT_EQ(rect(c.lastWindow).bottom, rect(c.lastWindow).top + rowsHeight + 32.0f);
        EXPECT_EQ(line->y, rect(c.lastWindow).bottom - 34.0f);
    }
}

TEST_F(ItemDrawTest, MagicListGreysAndPageArrowsOnlyWhileActive)
{
    for (int magic : {0, 4, 16})
        parts->party.learned[magic] = 1;
    // Rows are greyed by the party's usable byte, which the stock maxima set:
    // learned, with a stock whose maximum covers the cost (magic 4: 12 from stock 1).
    const std::uint8_t maxima[STOCK_COUNT] = {
        static_cast<std::uint8_t>(MagicCostTable[0] - 1), static_cast<std::uint8_t>(MagicCostTable[4]), 0, 0, 0, 0};
    SetPartyStockMax(maxima);
    const auto* sprites = GiveEventSprites();
    menu().SetMapMenuMode(MenuMagicList);
    device.draws.clear();
    const struct {
        int mode;
        std::uint32_t usable, unusable;
    } cases[] = {{MenuMagicList, 0xFFFFFFFFu, 0xFFA0A0A0u}, {MenuMagicTarget, 0xFF808080u, 0xFF505050u}};
    for (const auto& c : cases) {
        menu().mode = c.mode;
        text.drawn.clear();
        menu().DrawMagicList();
        // Three learned magics fill a single page, so only the three names are drawn.
        ASSERT_EQ(text.drawn.size(), 3u) << "one page: no page text";
        for (const auto& d : text.drawn)
            EXPECT_EQ(d.colour, d.text == MagicNameTable[4] ? c.usable : c.unusable) << c.mode;
    }
    // With a single page, no arrow sprites are drawn in either mode.
    EXPECT_EQ(DrawsWith(sprites), 0);

    // Twelve items: a page text, and arrows only on the active list.
    for (int i = 0; i < 12; ++i)
        data().heldItems[i] = 1;
    menu().SetMapMenuMode(MenuItemList);
    device.draws.clear();
    text.drawn.clear();
    menu().DrawItemList();
    EXPECT_GT(DrawsWith(sprites), 0) << "the arrow to the next page";
    const std::vector<DrawnText> active = text.drawn;
    device.draws.clear();
    text.drawn.clear();
    // Switching the mode to the target page puts the same list behind the choice window.
    menu().mode = MenuItemTarget;
    menu().DrawItemList();
    EXPECT_EQ(DrawsWith(sprites), 0);
    // The page text, the names and the counts, all further back behind the target choice.
    ASSERT_EQ(text.drawn.size(), active.size());
    ASSERT_GT(active.size(), 2u);
    for (size_t i = 0; i < active.size(); ++i)
        EXPECT_FLOAT_EQ(text.drawn[i].z, active[i].z + 0.1f) << i;
}

TEST_F(ItemDrawTest, TheMagicTargetWindowOffersEachMemberOrTheWholeParty)
{
    parts->party.learned[16] = 1;
    menu().SetMapMenuMode(MenuMagicList);
    menu().SetMapMenuMode(MenuMagicTarget);
    ASSERT_EQ(menu().mode, MenuMagicTarget);
    for (const auto& [kind, uses, members] : {std::tuple{1, 3, 0}, std::tuple{0, 0, 1}}) {
        SCOPED_TRACE(kind);
        // The kind is set directly, so one learned magic is enough to draw both layouts.
        menu().targetKind = static_cast<std::uint8_t>(kind);
        text.drawn.clear();
        menu().DrawMapMenu();
        const auto count = [&](const std::u16string& what) {
            return std::count_if(text.drawn.begin(), text.drawn.end(),
                                 [&](const DrawnText& d) { return d.text == what && d.x == rect(7).left + 10.0f; });
        };
        EXPECT_EQ(count(u"使う:"), uses) << "one row a member";
        // The whole party layout has one plain "使う" row and no member labels.
        EXPECT_EQ(count(u"使う"), members) << "one row for the whole party";
        EXPECT_EQ(count(u"やめる"), 1);
    }
}

TEST_F(ItemDrawTest, TheMagicDescriptionShowsIconNameElementInfoAndText)
{
    // Icon 8 of the event layer's icons, told apart by its texture coordinate.
    auto* icons = new fakes::FakeTexture(256, 32);
    parts->event.iconSheet = std::make_unique<CTexture>();
    parts->event.iconSheet->texture = icons;
    // This coordinate lets the check pick out icon 8 among all the draws.
    parts->event.iconU[8][0] = 0.75f;
    const struct {
        bool revealed;
        std::u16string name;
    } cases[] = {{true, u"フロントファイア"}, {false, u"？？？？？？？？"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revealed);
        device.draws.clear();
        text.drawn.clear();
        // Magic 1's texts match the info text the info test expects for magic 1.
        menu().DrawMagicDescription(1, c.revealed);
        std::vector<float> iconsDrawn;
        for (const auto& d : device.draws)
            if (d.texture == icons)
                iconsDrawn.push_back(d.VertexAt<TexturedVertex>(0).u);
        // Exactly one draw uses the icon sheet, and it is icon 8.
        EXPECT_EQ(iconsDrawn, std::vector<float>{0.75f});
        ASSERT_EQ(text.drawn.size(), 4u);
        EXPECT_EQ(text.drawn[0].text, c.name);
        EXPECT_EQ(text.drawn[0].x, 82.0f);
        // The name, the mark line and the description run at 350, 382 and 414, 32 pixels apart.
        EXPECT_EQ(text.drawn[0].y, 350.0f);
        EXPECT_EQ(text.drawn[1].text, u"赤");
        EXPECT_EQ(text.drawn[1].colour, 0xFFFF0000u);
        EXPECT_EQ(text.drawn[1].x, 56.0f);
        EXPECT_EQ(text.drawn[1].y, 382.0f);
        EXPECT_EQ(text.drawn[2].text, u"22　威力250%　詠唱時間2.7秒");
        // The info text starts 28 pixels past the mark at the band's edge.
        EXPECT_EQ(text.drawn[2].x, 56.0f + 28.0f);
        EXPECT_EQ(text.drawn[3].text, u"前面に5個攻撃を作成");
        EXPECT_EQ(text.drawn[3].x, 56.0f);
        EXPECT_EQ(text.drawn[3].y, 414.0f);
        // Every text is drawn at the depth 0.299.
        for (const auto& d : text.drawn)
            EXPECT_FLOAT_EQ(d.z, 0.299f);
    }
}

} // namespace
} // namespace menutest

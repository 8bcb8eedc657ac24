// The settings pages' input: every choice window reads its value back,
// stores it only on confirm through its own setter, the ailment grid, the
// shortcut buttons and magic learning.
#include <functional>

#include "MenuFixture.h"
#include "field/MapCharacter.h"
#include "media/PlayBGM.h"
#include "record/Config.h"

namespace menutest {
namespace {

// Installs fakes for the MIDI, BGM player and map character through globals and clears learned
// magic, auto-magic switches and member options. Every test starts from these zeroed arrays, and
// the global pointers stay valid only while the fixture lives.
class SettingsTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ZephMidi = &midi;
        ThePlayBGM = &music;
        TheMapCharacter = &player;
        // A party that has learned nothing yet, every member switch off.
        std::memset(parts->party.learned, 0, sizeof parts->party.learned);
        std::memset(parts->party.autoMagicAllowed, 0, sizeof parts->party.autoMagicAllowed);
        std::memset(parts->party.memberOptions, 0, sizeof parts->party.memberOptions);
    }
    // The settings list with its cursor on `row`.
    void OpenSettingsOn(int row)
    {
        // Opens the page that holds the row, for example row 13 on page 1. The position is written
        // after the refresh, so the requested row replaces whatever the refresh left there.
        // Draining the sounds afterwards means later checks see only the sounds of the action
        // under test.
        menu().SetMapMenuMode(MenuSettings);
        menu().settingsList.page = row / 10;
        menu().RefreshMenuList(MenuSettings, false);
        menu().settingsList.position = row;
        TakeSounds();
    }
    // Presses the keys for exactly one frame. Plain button presses go through PushButton instead.
    void Press(int directions)
    {
        keys.Press(directions);
        Frame();
    }
    std::uint32_t& WordC() { return parts->party.partyWordC; }
    std::uint32_t& WordD() { return parts->party.partyWordD; }
    // Reads a bit field. For example, shift 18 and width 2 make the mask 3, so a word holding 3 <<
    // 18 reads back as 3. The widths used here run from 1 to 7.
    static int Bits(std::uint32_t word, int shift, int width) { return (word >> shift) & ((1u << width) - 1u); }
    static void Put(std::uint32_t& word, int shift, int width, int value)
    {
        // Only the field's bits change, and the value is cut to the width. With shift 10 and width
        // 4 the mask is 0x3C00, and a value of 17 would store 1.
        const std::uint32_t mask = ((1u << width) - 1u) << shift;
        word = (word & ~mask) | ((static_cast<std::uint32_t>(value) << shift) & mask);
    }

    fakes::CallLog midiLog;
    fakes::RecordingMidi midi{midiLog};
    CPlayMidi music;
    CMapCharacter player{};
};

// Each row is stored at its last value and opened. The cursor must stand on that value, and one
// step down wraps to 0. A cancel must leave the value untouched, while a confirm must store the
// wrapped value. For the BGM volume, 10 is stored, the cursor sits at top + 11 + 260, and the
// confirm stores 0.
TEST_F(SettingsTest, EveryChoiceReadsItsValueBackAndStoresItOnlyOnConfirm)
{
    GameData& d = data();
    // Each row gives the settings row, the mode its confirm opens, how many values it offers, the
    // window its cursor is measured against, and the field it stores into. Inverted rows show a
    // stored 1 on the first line and a stored 0 on the second.
    const struct {
        int row, mode, values;
        int window; // where the cursor stands
        bool inverted;
        std::function<void(int)> store;
        std::function<int()> stored;
    } rows[] = {
        {2, MenuControlledMember, 3, 36, false, [&](int v) { Put(WordC(), 18, 2, v); },
         [&] { return Bits(WordC(), 18, 2); }},
        {3, MenuWindowDisplay, 4, 37, false, [&](int v) { d.hudMode = static_cast<std::uint8_t>(v); },
         [&] { return int{d.hudMode}; }},
        {4, MenuBgmVolume, 11, 38, false, [&](int v) { GameConfig.BGMVol = v; }, [&] { return GameConfig.BGMVol; }},
        {5, MenuSeVolume, 11, 38, false, [&](int v) { GameConfig.SoundVol = v; }, [&] { return GameConfig.SoundVol; }},
        {6, MenuTextSpeed, 3, 39, false, [&](int v) { d.textSpeed = static_cast<std::uint8_t>(v); },
         [&] { return int{d.textSpeed}; }},
        {7, MenuScreenEffect, 2, 40, false, [&](int v) { d.effectOption = static_cast<std::uint8_t>(v); },
         [&] { return int{d.effectOption}; }},
        {8, MenuWalkSpeed, 2, 41, false, [&](int v) { d.autoRun = static_cast<std::uint8_t>(v); },
         [&] { return int{d.autoRun}; }},
        {9, MenuAiMagic, 2, 40, false, [&](int v) { Put(WordC(), 30, 1, v); }, [&] { return Bits(WordC(), 30, 1); }},
        {10, MenuAiHealPercent, 10, 42, false, [&](int v) { Put(WordC(), 10, 4, v); },
         [&] { return Bits(WordC(), 10, 4); }},
        {11, MenuAiPrayPercent, 10, 42, false, [&](int v) { Put(WordD(), 14, 4, v); },
         [&] { return Bits(WordD(), 14, 4); }},
        {12, MenuAiGroupHealPercent, 10, 42, false, [&](int v) { Put(WordC(), 14, 4, v); },
         [&] { return Bits(WordC(), 14, 4); }},
        {14, MenuActionInterrupt, 2, 44, false, [&](int v) { Put(WordD(), 26, 1, v); },
         [&] { return Bits(WordD(), 26, 1); }},
        {15, MenuItemPriority, 2, 45, true, [&](int v) { Put(WordC(), 25, 1, v); },
         [&] { return Bits(WordC(), 25, 1); }},
        {16, MenuChantCheck, 2, 46, true, [&](int v) { Put(WordC(), 27, 1, v); }, [&] { return Bits(WordC(), 27, 1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        const int stored = r.values - 1; // the last value, so a step down wraps to 0
        r.store(stored);
        const int shown = r.inverted ? 1 - stored : stored;
        OpenSettingsOn(r.row);
        PushButton(kConfirm);
        ASSERT_EQ(menu().mode, r.mode);
        EXPECT_EQ(menu().valueCount, r.values);
        // Lines sit 26 apart, starting 11 below the window's top.
        EXPECT_EQ(menu().cursorY, rect(r.window).top + 11.0f + 26.0f * static_cast<float>(shown));
        Press(kDown);
        PushButton(kCancel);
        EXPECT_EQ(menu().mode, MenuSettings);
        EXPECT_EQ(menu().settingsList.position, r.row);
        EXPECT_EQ(r.stored(), stored) << "cancel stores nothing";
        // Draining the sounds here makes the last sound of the second pass the confirm's own.
        TakeSounds();

        PushButton(kConfirm);
        Press(kDown);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, MenuSettings);
        // On the item-priority row, shown is 0, so chosen is 1 and the stored value becomes 1 - 1
        // = 0.
        const int chosen = (shown + 1) % r.values;
        EXPECT_EQ(r.stored(), r.inverted ? 1 - chosen : chosen);
        EXPECT_EQ(TakeSounds().back(), kConfirmSound);
    }
}

// These three rows open a page of their own instead of a value window. The menu button closes the
// whole menu from there.
TEST_F(SettingsTest, RowsZeroOneAndThirteenOpenTheirPages)
{
    const struct {
        int row, mode;
    } cases[] = {{0, MenuShortcutButton}, {1, MenuMagicLearn}, {13, MenuAiCureAilments}};
    for (const auto& c : cases) {
        OpenSettingsOn(c.row);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, c.mode) << c.row;
        EXPECT_EQ(TakeSounds(), std::vector<int>{kConfirmSound});
        PushButton(kMenuButton);
        EXPECT_EQ(MapSceneState, MAP_SCENE_WALK) << "the menu button closes the menu";
        // Putting the scene back into the menu lets the next case start from a menu that is open.
        MapSceneState = MAP_SCENE_MENU;
    }
}

// Confirming a row's value clears the balloon that belongs to that row and leaves any other
// balloon alone. Row 2 clears the leader balloon, and row 9 clears the party-flag balloon. The
// first confirm opens the value window and the second stores the value.
TEST_F(SettingsTest, TheBalloonGoesAfterTheChangeItShows)
{
    const struct {
        int row;
        int balloon;
        int left;
    } cases[] = {
        {2, CMapCharacter::kBalloonLeader, CMapCharacter::kBalloonNone},
        {2, CMapCharacter::kBalloonPartyFlag, CMapCharacter::kBalloonPartyFlag},
        {9, CMapCharacter::kBalloonPartyFlag, CMapCharacter::kBalloonNone},
        {9, CMapCharacter::kBalloonLeader, CMapCharacter::kBalloonLeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << ", balloon " << c.balloon);
        player.balloonState = static_cast<std::uint8_t>(c.balloon);
        OpenSettingsOn(c.row);
        PushButton(kConfirm);
        PushButton(kConfirm);
        EXPECT_EQ(player.balloonState, c.left);
    }
}

// Right moves ten rows ahead: 3 goes to 13. From 7, the result 17 lies past the last row, 16, so
// the cursor stops at 16.
TEST_F(SettingsTest, TurningThePageMovesTenRowsAndStopsAtTheLast)
{
    for (const auto& [from, to] : {std::pair{3, 13}, std::pair{7, 16}}) {
        OpenSettingsOn(from);
        Press(kRight);
        EXPECT_EQ(menu().settingsList.page, 1);
        EXPECT_EQ(menu().settingsList.position, to);
    }
}

// The grid's index counts two per row, so right then down goes 0 → 1 → 3, and the second column
// sits 76 to the right. The first confirm sets the bit for option 3, and the second button clears
// it again. Five more downs go 3 → 5 → 7 → 9 → 11 → 13.
TEST_F(SettingsTest, TheAilmentGridMovesOverTwoColumnsAndToggles)
{
    OpenSettingsOn(13);
    PushButton(kConfirm);
    const float firstColumn = menu().cursorX;
    Press(kRight);
    Press(kDown);
    EXPECT_EQ(menu().optionValue, 3);
    EXPECT_EQ(menu().cursorX, firstColumn + 76.0f);
    TakeSounds();
    parts->party.curableMask = 0;
    PushButton(kConfirm);
    EXPECT_EQ(parts->party.curableMask, 1u << 8);
    PushButton(kSecond);
    EXPECT_EQ(parts->party.curableMask, 0u);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{kToggleSound, kToggleSound}));
    EXPECT_EQ(menu().mode, MenuAiCureAilments) << "the grid stays";
    for (int i = 0; i < 5; ++i)
        Press(kDown);
    EXPECT_EQ(menu().optionValue, 13) << "the last row, second column";
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuSettings);
}

// The button cursor is written directly before the confirm, so any row can be reached without
// walking the list. Each helper leaves the menu in the window it opened.
class ShortcutTest : public SettingsTest {
protected:
    void OpenButtonRow(int row)
    {
        OpenSettingsOn(0);
        PushButton(kConfirm);
        menu().shortcutButtonCursor = static_cast<std::int8_t>(row);
        PushButton(kConfirm);
        ASSERT_EQ(menu().mode, MenuShortcutKind);
        TakeSounds();
    }
    void ChooseKind(int kind)
    {
        menu().shortcutKindCursor = static_cast<std::int8_t>(kind);
        PushButton(kConfirm);
    }
    const QuickSlot& Slot(int set, int slot) const { return parts->party.quickSlots[set][slot]; }
};

TEST_F(ShortcutTest, TheButtonListHasTenRowsAndTheKindWindowFour)
{
    using Keys = fakes::FakeKeyInput;
    OpenButtonRow(0);
    // Each step gives the mode, the cursor member, its start, the key and the expected result.
    // Down from 3 wraps to 0 and up from 0 wraps to 3, so the kind window has four rows.
    ExpectCursorStep({MenuShortcutKind, &CMapMenu::shortcutKindCursor, 3, Keys::kDown, 0});
    ExpectCursorStep({MenuShortcutKind, &CMapMenu::shortcutKindCursor, 0, Keys::kUp, 3});
    PushButton(kCancel);
    ExpectCursorStep({MenuShortcutButton, &CMapMenu::shortcutButtonCursor, 9, Keys::kDown, 0});
    ExpectCursorStep({MenuShortcutButton, &CMapMenu::shortcutButtonCursor, 0, Keys::kUp, 9});
}

// Each button row maps to a slot in one of two sets, and each kind stores its own kind code.
// Before each case the slot is filled with {7, 99}, so a case that stored nothing would show. An
// id of -1 stands for the first entry of the battle item list.
TEST_F(ShortcutTest, EachKindGoesIntoTheSlotOfTheChosenButton)
{
    HoldItems(4); // items 0 to 3, all usable in battle
    data().RebuildItemLists(LIST_BATTLE_ITEMS, false);
    // Learning magic 5 makes it the only entry in the magic list, so the confirm picks id 5.
    parts->party.learned[5] = 1;
    data().RebuildItemLists(LIST_MAGIC, false);
    const struct {
        int row, kind, set, slot;
        std::uint8_t storedKind;
        std::int16_t id;
    } cases[] = {
        {0, 0, 0, 2, 2, -1}, // the first item of the list
        {9, 1, 1, 5, 1, 5},  // a magic
        {3, 2, 0, 5, 4, 2},  // the second skill
        {4, 3, 1, 0, 0, 0},  // none
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        parts->party.quickSlots[c.set][c.slot] = {7, 99};
        OpenButtonRow(c.row);
        ChooseKind(c.kind);
        if (c.kind == 2)
            Press(kDown); // the second skill
        // The fourth kind, none, stores at once from the kind window. The other kinds need a
        // second confirm in their list.
        if (c.kind < 3)
            PushButton(kConfirm);
        EXPECT_EQ(Slot(c.set, c.slot).kind, c.storedKind);
        EXPECT_EQ(Slot(c.set, c.slot).id, c.id < 0 ? data().battleItemList[0] : c.id);
        EXPECT_EQ(menu().mode, MenuShortcutButton);
        EXPECT_EQ(menu().shortcutButtonCursor, c.row);
        EXPECT_EQ(TakeSounds().back(), kSetSound);
    }
}

// With no usable items, choosing the item kind is refused and the menu stays in the kind window.
// The second button flips the auto-magic switch in the magic list and sets a member option in the
// skill list. Three cancels then climb back to the settings list.
TEST_F(ShortcutTest, ItemsAreRefusedWithNoneToUseAndSecondActionsToggle)
{
    HoldItems(0);
    OpenButtonRow(0);
    ChooseKind(0);
    EXPECT_EQ(menu().mode, MenuShortcutKind);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kRefusedSound});

    parts->party.learned[2] = 1;
    ChooseKind(1);
    ASSERT_EQ(menu().mode, MenuShortcutMagic);
    const std::uint8_t before = parts->party.autoMagicAllowed[2];
    PushButton(kSecond);
    EXPECT_NE(parts->party.autoMagicAllowed[2], before);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuShortcutKind);

    ChooseKind(2);
    ASSERT_EQ(menu().mode, MenuShortcutSkill);
    PushButton(kSecond);
    EXPECT_EQ(parts->party.memberOptions[2][1], 1);
    // Draining the sounds here leaves only the three cancel sounds to compare.
    TakeSounds();
    PushButton(kCancel);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuShortcutButton);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuSettings);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{kBackSound, kBackSound, kBackSound}));
}

// The learn list's page and position are set before its refresh, the reverse of the order used by
// the settings list. The points live in the low 7 bits of the fourth party word, so they range
// from 0 to 127.
class LearnTest : public SettingsTest {
protected:
    void OpenLearnOn(int magic)
    {
        OpenSettingsOn(1);
        PushButton(kConfirm);
        ASSERT_EQ(menu().mode, MenuMagicLearn);
        menu().mainList.page = magic / 10;
        menu().mainList.position = magic;
        menu().RefreshMenuList(MenuMagicLearn, false);
        TakeSounds();
    }
    void SetPoints(int points) { Put(WordD(), 0, 7, points); }
};

// The states form chains of four. State 2 marks learned magic, 1 marks a step that can be learned
// now, and 0 marks a locked step. In the third chain, 8 is open as the chain's first step. Because
// 9 is learned, 10 opens, while 11 stays locked.
TEST_F(LearnTest, ChainsOpenOneStepAtATime)
{
    auto& learned = parts->party.learned;
    learned[4] = learned[5] = 1; // the second chain's first two
    learned[9] = 1;              // a later step alone
    menu().RefreshMagicLearnStates();
    const std::uint8_t expected[12] = {1, 0, 0, 0, 2, 2, 1, 0, 1, 2, 1, 0};
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(menu().learnStates[m], expected[m]) << m;
}

// The confirm window opens on the cancel choice, so confirming it learns nothing. With 6 points
// the 7-point cost is refused. With 7 points it is paid down to 0, and the list is rebuilt with
// the cursor kept on magic 3.
TEST_F(LearnTest, TheCostIsPaidFromThePointsAndTheListIsRebuilt)
{
    auto& learned = parts->party.learned;
    learned[0] = learned[1] = learned[2] = 1;
    SetPoints(6);
    OpenLearnOn(3);
    PushButton(kConfirm);
    ASSERT_EQ(menu().mode, MenuMagicLearnConfirm);
    EXPECT_EQ(menu().learnConfirmCursor, 1) << "the cursor starts on やめる";
    PushButton(kConfirm);
    EXPECT_EQ(menu().mode, MenuMagicLearn);
    EXPECT_EQ(learned[3], 0);
    TakeSounds();

    PushButton(kConfirm);
    Press(kDown); // onto 習得する
    PushButton(kConfirm);
    EXPECT_EQ(menu().mode, MenuMagicLearnConfirm) << "7 points needed, 6 held";
    EXPECT_EQ(TakeSounds().back(), kRefusedSound);
    EXPECT_EQ(learned[3], 0);

    // The confirm window is still open after the refusal, so raising the points lets the next
    // confirm go through.
    SetPoints(7);
    PushButton(kConfirm);
    EXPECT_EQ(learned[3], 1);
    EXPECT_EQ(Bits(WordD(), 0, 7), 0);
    EXPECT_EQ(menu().mode, MenuMagicLearn);
    EXPECT_EQ(menu().mainList.position, 3) << "the cursor stays on the magic";
    EXPECT_EQ(menu().learnStates[3], MAGIC_LEARNED) << "the list is rebuilt";
    EXPECT_EQ(std::u16string(menu().learnPoints.text), u"0");

    PushButton(kConfirm);
    EXPECT_EQ(menu().mode, MenuMagicLearn) << "a learned magic cannot be chosen";
    EXPECT_EQ(TakeSounds().back(), kRefusedSound);
    // Magic 4 is unlearned, so magic 5 in the same chain is still locked.
    menu().mainList.position = 5; // not learnable yet
    PushButton(kConfirm);
    EXPECT_EQ(TakeSounds().back(), kRefusedSound);
}

} // namespace
} // namespace menutest

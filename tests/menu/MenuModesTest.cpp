// The menu's modes: the top menu's rows and refusals, leaving the menu,
// the state each mode starts from, and lists with nothing to show.
#include "MenuFixture.h"
#include "record/Config.h"

namespace menutest {
namespace {

// Fixture whose helper opens the menu the way the map does and then puts the top cursor on a
// chosen row, so each test starts from the top page without any key input.
class ModesTest : public MenuTest {
protected:
    // The menu as the player opens it on the map, cursor on `row`.
    void OpenOnRow(int row)
    {
        // MenuTop is entered first and topCursor is written afterwards, so the row is placed
        // directly. TakeSounds then empties the queue, and each later sound check sees only the
        // sounds of the press under test.
        menu().SetMapMenuMode(MenuTop);
        menu().topCursor = static_cast<std::int8_t>(row);
        TakeSounds();
    }
};

TEST_F(ModesTest, TopRowsOpenTheirPages)
{
    // Each of the eight top rows is paired with the mode it opens and the window its cursor must
    // stand in.
    const struct {
        int row, mode, window;
    } rows[] = {
        {0, MenuItemList, 2}, {1, MenuMagicList, 5}, {2, MenuEquipMember, 8}, {3, MenuSkillMember, 16},
        {4, MenuInfo, 18},    {5, MenuSettings, 23}, {6, MenuTransfer, 47},   {7, MenuRecord, 49},
    };
    parts->party.learned[16] = 1; // one magic, so its list has something to show
    HoldItems(1);                 // one item is enough for 道具
    for (const auto& r : rows) {
        SCOPED_TRACE("row " + std::to_string(r.row));
        OpenOnRow(r.row);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, r.mode);
        EXPECT_EQ(menu().cursorWindow, r.window);
        // The cursor stands 14 pixels left of its window's left edge. For example, window 2 at
        // left 62 puts it at 48.
        EXPECT_EQ(menu().cursorX, rect(r.window).left - 14.0f);
        // The comparison is against a one-element vector, so a missing sound or an extra one both
        // fail.
        EXPECT_EQ(TakeSounds(), std::vector<int>{kConfirmSound});
    }
}

TEST_F(ModesTest, TheTopCursorWrapsOverItsEightRows)
{
    // From row 0, up must wrap to row 7, and down from row 7 must come back to row 0.
    OpenOnRow(0);
    keys.Press(fakes::FakeKeyInput::kUp);
    Frame();
    EXPECT_EQ(menu().topCursor, 7) << "up from 道具 to 記録";
    keys.Press(fakes::FakeKeyInput::kDown);
    Frame();
    EXPECT_EQ(menu().topCursor, 0) << "down from 記録 to 道具";
}

TEST_F(ModesTest, ItemsAndTransfersAreRefusedWhenThereAreNone)
{
    // Each case leaves exactly one precondition unmet: no held item for row 0, or no transfer flag
    // for row 6.
    const struct {
        const char* what;
        int row;
        int itemsHeld;
        std::uint32_t flags;
    } cases[] = {
        {"道具 with nothing held", 0, 0, kTransfers},
        {"移動 on a map without transfers", 6, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HoldItems(c.itemsHeld);
        SetMapFlags(c.flags);
        OpenOnRow(c.row);
        // Key repeat and cursor swing are given nonzero values before the refused confirm, so the
        // checks below can show that a refusal clears all four.
        menu().repeatHeld[MENU_DOWN] = 1;
        menu().repeatCounters[MENU_DOWN] = 12;
        menu().swingCounter = 20;
        menu().cursorSwing = 2.0f;
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, MenuTop);
        EXPECT_EQ(menu().topCursor, c.row);
        EXPECT_EQ(TakeSounds(), std::vector<int>{kRefusedSound});
        EXPECT_EQ(menu().repeatHeld[MENU_DOWN], 0);
        EXPECT_EQ(menu().repeatCounters[MENU_DOWN], 0);
        EXPECT_EQ(menu().swingCounter, 0);
        EXPECT_EQ(menu().cursorSwing, 0.0f);
    }
}

TEST_F(ModesTest, CancelMenuAndSecondActionOnTheTopMenu)
{
    // held is a mask of buttons held during the press; note names a trace entry that the press
    // must leave, or is null when none is expected.
    const struct {
        const char* what;
        int button;
        int held;
        int mapScene;
        std::vector<int> sounds;
        const char* note;
    } cases[] = {
        {"cancel closes", kCancel, 0, MAP_SCENE_WALK, {kBackSound}, nullptr},
        {"cancel with the modifier toggles the AI's magic",
         kCancel,
         1 << kModifier,
         MAP_SCENE_MENU,
         {SE_TOGGLE},
         "TogglePartyFlag30"},
        {"the menu button closes", kMenuButton, 0, MAP_SCENE_WALK, {kMenuSound}, nullptr},
        {"the second action changes the controlled member", kSecond, 0, MAP_SCENE_MENU, {kLeaderSound}, "CycleLeader"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The scene is put back to the menu before each case, because the closing cases leave it
        // at MAP_SCENE_WALK.
        MapSceneState = MAP_SCENE_MENU;
        OpenOnRow(3);
        // The trace is cleared so Noted only sees what this case's press records.
        SceneTrace::Clear();
        keys.heldButtons = c.held;
        PushButton(c.button);
        // The held mask is cleared so the modifier does not carry into the next case.
        keys.heldButtons = 0;
        EXPECT_EQ(MapSceneState, c.mapScene);
        EXPECT_EQ(menu().mode, MenuTop);
        // Even when the menu closes, the mode and the top row are left as they were, so reopening
        // starts on row 3.
        EXPECT_EQ(menu().topCursor, 3);
        EXPECT_EQ(TakeSounds(), c.sounds);
        if (c.note != nullptr) {
            EXPECT_TRUE(Noted(c.note));
        }
    }
}

TEST_F(ModesTest, TheRetryMenuStaysOpen)
{
    // Opening on the retry menu marks the menu as not opened on the map and makes the retry menu
    // its home mode.
    menu().SetMapMenuMode(MenuRetry);
    EXPECT_EQ(menu().openedOnMap, 0);
    EXPECT_EQ(menu().homeMode, MenuRetry);
    EXPECT_EQ(menu().cursorWindow, MENU_RETRY_WINDOW);
    menu().SetMapMenuMode(MenuSettings);
    menu().topCursor = 3;
    // From a page, the menu button goes back to the home retry menu on row 0 instead of closing.
    // The two presses after it also leave it open.
    PushButton(kMenuButton);
    EXPECT_EQ(menu().mode, MenuRetry);
    EXPECT_EQ(menu().topCursor, 0);
    EXPECT_EQ(MapSceneState, MAP_SCENE_MENU);
    PushButton(kMenuButton);
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuRetry);
    EXPECT_EQ(MapSceneState, MAP_SCENE_MENU);
}

TEST_F(ModesTest, ModesOutsideTheTableChangeNothing)
{
    OpenOnRow(2);
    menu().cursorX = 12.5f;
    // 48 and the negative values lie outside the mode table. cursorX was set to the odd value 12.5
    // just before, so any write to it would show.
    for (int mode : {48, 1000, -1, -48}) {
        menu().SetMapMenuMode(mode);
        menu().PlaceCursorForMode(mode);
        EXPECT_EQ(menu().mode, MenuTop) << mode;
        EXPECT_EQ(menu().cursorWindow, MENU_TOP_WINDOW) << mode;
        EXPECT_EQ(menu().cursorX, 12.5f) << mode;
    }
    menu().mode = -3; // even set by hand, a frame does nothing with it
    PushButton(kMenuButton);
    // With mode -3, the menu button does not close the menu, and the scene stays on the menu.
    EXPECT_EQ(MapSceneState, MAP_SCENE_MENU);
}

TEST_F(ModesTest, EmptyListsGoBackWithoutShowingAPage)
{
    const struct {
        const char* what;
        int mode;
        int backTo;
        int window; // where the cursor stands
    } cases[] = {
        {"no learned magic", MenuMagicList, MenuTop, 1},
        {"no transfer point", MenuTransfer, MenuTop, 1},
        {"no known enemy", MenuInfoEnemies, MenuInfo, 18},
        {"no item for a shortcut", MenuShortcutItem, MenuShortcutKind, 26},
        {"no magic for a shortcut", MenuShortcutMagic, MenuShortcutKind, 26},
    };
    // The flags, held items and learned magic are cleared, so the lists in every case have nothing
    // to show.
    std::memset(data().ownedKeyFlags, 0, sizeof data().ownedKeyFlags);
    std::memset(data().heldItems, 0, sizeof data().heldItems);
    std::memset(parts->party.learned, 0, sizeof parts->party.learned);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenOnRow(5);
        menu().SetMapMenuMode(c.mode);
        EXPECT_EQ(menu().mode, c.backTo);
        EXPECT_EQ(menu().cursorWindow, c.window);
        // Even with a count of zero, the list's page and position must not go negative.
        EXPECT_GE(menu().mainList.page, 0);
        EXPECT_GE(menu().mainList.position, 0);
        // Only the cases that fall back to the top page check the row, which stays on row 5 where
        // OpenOnRow put it.
        if (c.backTo == MenuTop) {
            EXPECT_EQ(menu().topCursor, 5);
        }
    }
}

TEST_F(ModesTest, TheItemListStartsOnItsFirstPageSizedToTheLastOne)
{
    HoldItems(12);
    // Stale page and position values are set first, so the test can show that entering the list
    // resets both to 0.
    menu().mainList.page = 1;
    menu().mainList.position = 17;
    menu().SetMapMenuMode(MenuItemList);
    const MenuListFields& list = menu().mainList;
    EXPECT_EQ(list.count, 12);
    // With 12 items there are 2 pages: 10 rows, then 2.
    EXPECT_EQ(list.pageCount, 2);
    EXPECT_EQ(list.page, 0);
    EXPECT_EQ(list.position, 0);
    EXPECT_EQ(list.rowsOnPage, 10);
    EXPECT_EQ(std::u16string(menu().pageLines[0].text), u"1  /  2");
    // Two rows on the last page, and the page text below them.
    EXPECT_EQ(rect(2).bottom, rect(2).top + 20 + 2 * 24 + 2 + 32);
    // Window 3 keeps the full-page height: 20 + 258 + 32, where 258 = 10 * 24 + 9 * 2.
    EXPECT_EQ(rect(3).bottom, rect(3).top + 20 + 258 + 32) << "the full page keeps its height";
    EXPECT_EQ(std::u16string(menu().countText).size(), 10 * 3 + 9u);
    // Row 0 puts the cursor 11 pixels below the window's top.
    EXPECT_EQ(menu().cursorY, rect(2).top + 11.0f);

    // Three items: no page text line.
    HoldItems(3);
    menu().SetMapMenuMode(MenuItemList);
    // Three items fit on one page, so no page line is added: 20 + 3 * 24 + 2 * 2 = 96 pixels tall.
    EXPECT_EQ(rect(2).bottom, rect(2).top + 20 + 3 * 24 + 4);
    EXPECT_EQ(list.pageCount, 1);
}

TEST_F(ModesTest, AShrunkListPutsThePositionBackOnItsLastEntry)
{
    // 25 items make pages of 10, 10 and 5. Position 24 is the last entry on page 2.
    HoldItems(25);
    menu().SetMapMenuMode(MenuItemList);
    menu().mainList.page = 2;
    menu().mainList.position = 24;
    HoldItems(14);
    // After shrinking to 14 items there are two pages (10 + 4). The refresh clamps the position to
    // the last entry, 13, which is row 3 of page 1.
    menu().RefreshMenuList(MenuItemList, true);
    EXPECT_EQ(menu().mainList.page, 1);
    EXPECT_EQ(menu().mainList.position, 13);
    EXPECT_EQ(menu().mainList.rowsOnPage, 4);
    // Row 3 of the page: 11 + 26 * 3 = 89 pixels below the window's top.
    EXPECT_EQ(menu().cursorY, rect(2).top + 11.0f + 26.0f * 3);
}

TEST_F(ModesTest, TheTargetWindowOpensBesideTheChosenRow)
{
    HoldItems(6);
    menu().SetMapMenuMode(MenuItemList);
    menu().mainList.position = 3;
    menu().SetMapMenuMode(MenuItemTarget);
    EXPECT_EQ(menu().mode, MenuItemTarget);
    EXPECT_EQ(menu().targetCursor, 0);
    // The target window has 4 rows when targetKind is 1, and 2 rows otherwise.
    const int rows = menu().targetKind == 1 ? 4 : 2;
    // The window's top follows the chosen row: position 3 is 3 * 26 = 78 pixels below the list's
    // top.
    EXPECT_EQ(rect(4).top, rect(2).top + 3 * 26);
    EXPECT_EQ(rect(4).bottom, rect(4).top + 20 + rows * 24 + (rows * 2 - 2));
    EXPECT_EQ(rect(4).right - rect(4).left, 20 + (rows == 4 ? 122 : 66));

    // A cursor past the list's end goes back to the list.
    menu().mainList.position = 6;
    // Position 6 equals the count of 6 items, so it is past the last entry, and the target mode
    // falls back to the item list.
    menu().SetMapMenuMode(MenuItemTarget);
    EXPECT_EQ(menu().mode, MenuItemList);
}

TEST_F(ModesTest, SettingValuesStartFromTheStoredOptions)
{
    CCharacter& party = parts->party;
    // Each option is packed into these words at its own shift, and the table expects the packed
    // values. For example, the 7 at bit 10 is the heal percentage, as the check at the end of this
    // test shows.
    party.partyWordC = (2u << 18) | (7u << 10) | (4u << 14) | (1u << 30) | (1u << 25);
    party.partyWordD = (9u << 14) | (1u << 26);
    data().hudMode = 3;
    data().textSpeed = 2;
    data().effectOption = 1;
    data().autoRun = 0;
    GameConfig.BGMVol = 7;
    GameConfig.SoundVol = 25; // beyond the window's values
    const struct {
        int mode, values, value;
        int window; // where the cursor stands
    } cases[] = {
        {MenuControlledMember, 3, 2, 36},    {MenuWindowDisplay, 4, 3, 37},
        {MenuBgmVolume, 11, 7, 38},          {MenuSeVolume, 11, 10, 38},
        {MenuTextSpeed, 3, 2, 39},           {MenuScreenEffect, 2, 1, 40},
        {MenuWalkSpeed, 2, 0, 41},           {MenuAiMagic, 2, 1, 40},
        {MenuAiHealPercent, 10, 7, 42},      {MenuAiPrayPercent, 10, 9, 42},
        {MenuAiGroupHealPercent, 10, 4, 42}, {MenuActionInterrupt, 2, 1, 44},
        {MenuItemPriority, 2, 0, 45},        {MenuChantCheck, 2, 1, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        menu().SetMapMenuMode(c.mode);
        EXPECT_EQ(menu().mode, c.mode);
        EXPECT_EQ(menu().valueCount, c.values);
        // Which field holds the starting value depends on the mode.
        const int value = c.mode == MenuControlledMember ? menu().controlledMemberValue
                          : c.mode == MenuWindowDisplay  ? menu().displayModeValue
                                                         : menu().optionValue;
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(menu().cursorWindow, c.window);
        // The cursor stands on the row of the starting value. For example, a BGM volume of 7 is 11
        // + 26 * 7 = 193 pixels below the top.
        EXPECT_EQ(menu().cursorY, rect(c.window).top + 11.0f + 26.0f * c.value);
    }
    // A stored percentage index past the last value is kept inside the window.
    party.partyWordC |= 15u << 10;
    menu().SetMapMenuMode(MenuAiHealPercent);
    EXPECT_EQ(menu().optionValue, 9);
}

TEST_F(ModesTest, EntryStateOfTheOtherModes)
{
    // Every cursor is preset to 2, so a reset to 0 or 1 on entry is visible.
    menu().memberCursor = menu().slotKind = menu().skillCursor = menu().infoCursor = 2;
    menu().recordRow = menu().shortcutButtonCursor = menu().shortcutKindCursor = 2;
    const struct {
        int mode;
        std::int8_t CMapMenu::*cursor;
        int value;
        int window; // where the cursor stands
    } cases[] = {
        {MenuEquipMember, &CMapMenu::memberCursor, 0, 8},
        {MenuSkillMember, &CMapMenu::memberCursor, 0, 16},
        {MenuEquipSlot, &CMapMenu::slotKind, 0, 9},
        {MenuSkillList, &CMapMenu::skillCursor, 0, 17},
        {MenuInfo, &CMapMenu::infoCursor, 0, 18},
        {MenuShortcutButton, &CMapMenu::shortcutButtonCursor, 0, 25},
        {MenuShortcutKind, &CMapMenu::shortcutKindCursor, 0, 26},
        {MenuRecord, &CMapMenu::recordRow, 0, 49},
        {MenuMagicLearnConfirm, &CMapMenu::learnConfirmCursor, 1, 35},
        {MenuTitleConfirm, &CMapMenu::titleQuitCursor, 1, 52},
        {MenuSlotConfirm, &CMapMenu::confirmCursor, 1, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Two cases share memberCursor, so each case sets its cursor to 2 again before entering.
        menu().*c.cursor = 2;
        menu().SetMapMenuMode(c.mode);
        EXPECT_EQ(menu().mode, c.mode);
        // The list and page modes start on row 0. The three confirmation modes start on row 1.
        EXPECT_EQ(menu().*c.cursor, c.value);
        EXPECT_EQ(menu().cursorWindow, c.window);
        EXPECT_EQ(menu().cursorY, rect(c.window).top + 11.0f + 26.0f * c.value);
    }
    menu().SetMapMenuMode(MenuQuitConfirm);
    // Entering the quit question arms it and puts its cursor on row 1.
    EXPECT_EQ(menu().quitArmed, 1);
    EXPECT_EQ(menu().titleQuitCursor, 1);

    // The slot confirmation stands beside the chosen slot.
    menu().slotCursor = 2;
    // Slot 2 puts the question 2 * 26 = 52 pixels below the slot window's top. Its height is 20 +
    // 48 + 2 = 70 pixels.
    menu().SetMapMenuMode(MenuSlotConfirm);
    EXPECT_EQ(rect(51).top, rect(50).top + 52);
    EXPECT_EQ(rect(51).bottom, rect(51).top + 70);
    EXPECT_EQ(menu().confirmArmed, 1);

    // The settings list: 17 entries, first page of two.
    menu().settingsList.page = 1;
    menu().settingsList.position = 15;
    // 17 entries give two pages of 10 and 7. The stale page 1 and position 15 must both return to
    // 0.
    menu().SetMapMenuMode(MenuSettings);
    EXPECT_EQ(menu().settingsList.page, 0);
    EXPECT_EQ(menu().settingsList.position, 0);
    EXPECT_EQ(menu().settingsList.pageCount, 2);
    EXPECT_EQ(menu().settingsList.rowsOnPage, 10);
    EXPECT_EQ(std::u16string(menu().pageLines[1].text), u"1  /  2");

    // The cure-ailment grid puts its cursor by column and row.
    menu().SetMapMenuMode(MenuAiCureAilments);
    EXPECT_EQ(menu().optionValue, 0);
    // optionValue 5 is placed one column right (76 pixels) and two rows down (52 pixels) from the
    // grid's first cell.
    menu().optionValue = 5;
    menu().PlaceCursorForMode(MenuAiCureAilments);
    EXPECT_EQ(menu().cursorX, rect(43).left - 14.0f + 76.0f);
    EXPECT_EQ(menu().cursorY, rect(43).top + 11.0f + 26.0f * 2);
}

TEST_F(ModesTest, ConstructionAndTheReset)
{
    EXPECT_EQ(menu().markers[0], -1);
    EXPECT_EQ(menu().markers[1], -2);
    EXPECT_EQ(menu().markers[2], -1);
    EXPECT_EQ(menu().markers[3], -1);
    // The packed word starts with its low 29 bits set.
    EXPECT_EQ(menu().packedWord, (1u << 29) - 1);
    EXPECT_EQ(menu().settingsList.count, 17);
    EXPECT_EQ(menu().openedOnMap, 1);
    EXPECT_EQ(std::u16string(menu().useTimeLabel), u"使用時間");
    // Duration texts, one per index, are filled in at construction.
    const char16_t* seconds[MENU_DURATION_COUNT] = {u"90", u"45", u"45", u"30", u"30", u"20",  u"40",
                                                    u"60", u"60", u"60", u"15", u"30", u"120", u"45"};
    for (int i = 0; i < MENU_DURATION_COUNT; ++i)
        EXPECT_EQ(std::u16string(menu().durationTexts[i].text), seconds[i]) << i;
    EXPECT_EQ(menu().pictureQuads[1][0].z, 0.301f);

    menu().markers[0] = 5;
    menu().markers[1] = 6;
    menu().markers[3] = 40;
    menu().packedWord = 0;
    // A texture is given to the enemy picture, so the check below can show that the reset clears
    // the pointer.
    menu().enemyPicture = new CTexture();
    // The reset must restore the same markers and packed word that construction set.
    menu().ResetMapMenuState();
    EXPECT_EQ(menu().enemyPicture, nullptr);
    EXPECT_EQ(menu().markers[0], -1);
    EXPECT_EQ(menu().markers[1], -2);
    EXPECT_EQ(menu().markers[3], -1);
    EXPECT_EQ(menu().packedWord, (1u << 29) - 1);
}

} // namespace
} // namespace menutest

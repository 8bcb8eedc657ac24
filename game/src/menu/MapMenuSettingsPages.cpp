// The settings pages' input: the 17-row settings list, the choice windows
// that store a value only on confirm, the ailment grid, the shortcut pages
// and magic learning.
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuKeys.h"
#include "menu/MenuServices.h"
#include "menu/MenuSettingValues.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// The pages that also act on MENU_BUTTON_SECOND read four buttons; the other pages read
// MENU_PAGE_BUTTON_COUNT.
constexpr int kSecondActionButtons = 4;
// Rows 0 to 2 open the item, magic and skill lists; row 3 clears the button's slot.
constexpr int kShortcutKinds = 4;
constexpr int kLearnRows = 2;
// Any row other than this one answers no and goes back to the learn list.
constexpr int kLearnYes = 0;

// The shortcut button row r is slot r + 2 of the two sets of six.
int ShortcutSet(int row)
{
    // Row 0 gives set 0, slot 2; row 3 gives set 0, slot 5; row 4 gives (4 + 2) / 6 = set 1, slot
    // 0.
    return (row + 2) / 6;
}
int ShortcutSlot(int row)
{
    return (row + 2) % 6;
}

// The balloon the player shows after a leader or AI change goes once the
// change is made here.
void ClearPlayerBalloon(int shown)
{
    // Only the balloon passed in is cleared; any other balloon the player shows stays.
    if (TheMapCharacter != nullptr && TheMapCharacter->balloonState == shown)
        TheMapCharacter->ClearBalloonState();
}

} // namespace

void CMapMenu::UpdateSettingsPages()
{
    switch (mode) {
    case MenuSettings:
        UpdateSettingsList();
        break;
    case MenuShortcutButton:
        UpdateShortcutButtons();
        break;
    case MenuShortcutKind:
        UpdateShortcutKind();
        break;
    case MenuShortcutItem:
    case MenuShortcutMagic:
        UpdateShortcutEntries(mode == MenuShortcutMagic);
        break;
    case MenuShortcutSkill:
        UpdateShortcutSkill();
        break;
    case MenuMagicLearn:
        UpdateMagicLearnList();
        break;
    case MenuMagicLearnConfirm:
        UpdateMagicLearnConfirm();
        break;
    case MenuAiCureAilments:
        UpdateAilmentGrid();
        break;
    default:
        // Every mode in this range is a single choice window edited through SettingValue(mode);
        // modes outside every case do nothing.
        if (mode >= MenuControlledMember && mode <= MenuChantCheck)
            UpdateSettingChoice();
        break;
    }
}

void CMapMenu::UpdateSettingsList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        // The position is the row across the whole list, so row 0 and row 1 are the first two
        // settings wherever the page stands.
        const int row = settingsList.position;
        PlaySoundEffect(SE_CONFIRM);
        // Rows 0 and 1 open the shortcut and learning pages, the others their choice window.
        SetMapMenuMode(row == 0 ? MenuShortcutButton : row == 1 ? MenuMagicLearn : SettingRowMode(row));
        return;
    }
    // When LeftPage reports true the frame ends, so the list does not also move its cursor. This
    // list returns to homeMode, while its own sub-pages return to MenuSettings.
    if (LeftPage(pushed, homeMode))
        return;
    UpdateListWaiting(MENU_PAGE_ROWS, settingsList);
}

void CMapMenu::UpdateSettingChoice()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    // The window's cursor row is this value: UpdateRowCursor moves it within valueCount rows, and
    // confirm passes it on.
    std::int8_t& value = SettingValue(mode);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        // The controlled-member window sets the party leader instead of storing a setting. Both it
        // and the AI magic window also clear the player's matching balloon.
        if (mode == MenuControlledMember) {
            SetPartyLeader(value, false);
            ClearPlayerBalloon(CMapCharacter::kBalloonLeader);
        } else {
            StoreSettingValue(mode, value);
            if (mode == MenuAiMagic)
                ClearPlayerBalloon(CMapCharacter::kBalloonPartyFlag);
        }
        // Confirm and cancel both return to the settings list; only confirm passes the value on.
        PlaceCursorForMode(MenuSettings);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    UpdateRowCursor(value, valueCount);
}

void CMapMenu::UpdateAilmentGrid()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kSecondActionButtons);
    // Confirm and the second button do the same thing: they flip bit FIRST_AILMENT_EFFECT + cell
    // and stay on the grid. For example, cell 3 flips bit FIRST_AILMENT_EFFECT + 3.
    if (pushed & (MENU_BUTTON_CONFIRM | MENU_BUTTON_SECOND)) {
        PlaySoundEffect(SE_TOGGLE);
        TogglePartyOptionBit(FIRST_AILMENT_EFFECT + optionValue);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    // optionValue is the cell index, moved over AILMENT_COUNT cells laid out in
    // MENU_AILMENT_COLUMNS columns and MENU_AILMENT_ROWS rows.
    MoveGridCursorByKeys(optionValue, AILMENT_COUNT, MENU_AILMENT_COLUMNS, MENU_AILMENT_COLUMN_PITCH, MENU_AILMENT_ROWS,
                         false);
    AnimateMenuCursor();
}

void CMapMenu::UpdateShortcutButtons()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        // shortcutButtonCursor is kept, and SetShortcut uses it once an entry is chosen.
        SetMapMenuMode(MenuShortcutKind);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    UpdateRowCursor(shortcutButtonCursor, MENU_SHORTCUT_ROWS);
}

void CMapMenu::UpdateShortcutKind()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        switch (shortcutKindCursor) {
        case 0:
            // An empty battle item list is refused, so the item page never opens with nothing to
            // pick.
            if (TheGameData->battleItemCount <= 0) {
                Refuse();
                return;
            }
            PlaySoundEffect(SE_CONFIRM);
            SetMapMenuMode(MenuShortcutItem);
            return;
        case 1:
            PlaySoundEffect(SE_CONFIRM);
            SetMapMenuMode(MenuShortcutMagic);
            return;
        case 2:
            PlaySoundEffect(SE_CONFIRM);
            SetMapMenuMode(MenuShortcutSkill);
            return;
        default:
            // Row 3 sets the slot to QUICK_SLOT_EMPTY with id 0 at once and opens no page.
            SetShortcut(QUICK_SLOT_EMPTY, 0);
            return;
        }
    }
    if (LeftPage(pushed, MenuShortcutButton))
        return;
    UpdateRowCursor(shortcutKindCursor, kShortcutKinds);
}

// The chosen button's slot takes the entry; back to the buttons.
void CMapMenu::SetShortcut(int kind, int id)
{
    PlaySoundEffect(SE_SET);
    // The entry pages and the clear row all end here, so every path returns to the button page.
    SetCommandSlot(ShortcutSlot(shortcutButtonCursor), ShortcutSet(shortcutButtonCursor), kind, id);
    PlaceCursorForMode(MenuShortcutButton);
}

void CMapMenu::UpdateShortcutEntries(bool magic)
{
    // Only the magic list reads four buttons, because only it acts on the second button.
    const int pushed = ZephKeyInput->GetButtonPushMask(magic ? kSecondActionButtons : MENU_PAGE_BUTTON_COUNT);
    const GameData& data = *TheGameData;
    const int at = mainList.position;
    if (pushed & MENU_BUTTON_CONFIRM) {
        const int count = magic ? data.magicListCount : data.battleItemCount;
        // With an empty list the count is 0, so every position is refused.
        if (at < 0 || at >= count) {
            Refuse();
            return;
        }
        // The slot stores the id taken from the list, not the list position.
        SetShortcut(magic ? QUICK_SLOT_MAGIC : QUICK_SLOT_ITEM, magic ? data.magicList[at] : data.battleItemList[at]);
        return;
    }
    if (LeftPage(pushed, MenuShortcutKind))
        return;
    // This is checked after LeftPage, so a frame that leaves the page toggles nothing. The toggle
    // changes whether the listed magic is enabled and keeps the page open.
    if (magic && (pushed & MENU_BUTTON_SECOND)) {
        PlaySoundEffect(SE_TOGGLE);
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        TheCharacter->ToggleSkillEnabled(ListedMagic());
        return;
    }
    UpdateListWaiting(MENU_PAGE_ROWS, mainList);
}

void CMapMenu::UpdateShortcutSkill()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kSecondActionButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        // Skill ids start at 1: cursor 0 stores QUICK_SLOT_ATTACK with id 1. The toggle below uses
        // the same number.
        SetShortcut(QUICK_SLOT_ATTACK, skillCursor + 1);
        return;
    }
    if (LeftPage(pushed, MenuShortcutKind))
        return;
    if (pushed & MENU_BUTTON_SECOND) {
        PlaySoundEffect(SE_TOGGLE);
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        ToggleMemberOption(THIRD_MEMBER, skillCursor + 1);
        return;
    }
    UpdateRowCursor(skillCursor, MENU_SKILLS_PER_MEMBER);
}

void CMapMenu::UpdateMagicLearnList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        const int at = mainList.position;
        // The confirm window opens only for a row inside the learnable range whose state is
        // MAGIC_LEARNABLE. mainList.position stays set and names the magic there.
        if (at < 0 || at >= MENU_LEARNABLE_MAGIC || learnStates[at] != MAGIC_LEARNABLE) {
            Refuse();
            return;
        }
        PlaySoundEffect(SE_CONFIRM);
        SetMapMenuMode(MenuMagicLearnConfirm);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    UpdateListWaiting(MENU_PAGE_ROWS, mainList);
}

void CMapMenu::UpdateMagicLearnConfirm()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(MENU_PAGE_BUTTON_COUNT);
    if (pushed & MENU_BUTTON_CONFIRM) {
        if (learnConfirmCursor != kLearnYes) {
            BackTo(MenuMagicLearn, SE_CONFIRM);
            return;
        }
        const int magic = mainList.position;
        // The points are partyWordD masked by MAGIC_LEARNING_POINTS. The cost is chosen by
        // position in the chain, so magic c * MAGIC_CHAIN_LENGTH + k costs MAGIC_LEARN_COSTS[k]. A
        // cost above the points is refused.
        const int points = static_cast<int>(TheCharacter->partyWordD & MAGIC_LEARNING_POINTS);
        if (magic < 0 || magic >= MENU_LEARNABLE_MAGIC || MAGIC_LEARN_COSTS[magic % MAGIC_CHAIN_LENGTH] > points) {
            Refuse();
            return;
        }
        PlaySoundEffect(SE_CONFIRM);
        LearnMagic(magic);
        // The learn list is rebuilt before the cursor returns to it, so the list shows the magic
        // just learned.
        RefreshMenuList(MenuMagicLearn, true);
        PlaceCursorForMode(MenuMagicLearn);
        return;
    }
    if (LeftPage(pushed, MenuMagicLearn))
        return;
    UpdateRowCursor(learnConfirmCursor, kLearnRows);
}

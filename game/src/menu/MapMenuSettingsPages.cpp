// The settings pages' input: the 17-row settings list, the choice windows
// that store a value only on confirm, the ailment grid, the shortcut pages
// and magic learning.
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuServices.h"
#include "menu/MenuSettingValues.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

constexpr int kMapMenuSettingsPagesPageButtons = 3;
constexpr int kSecondActionButtons = 4;
constexpr int kMapMenuSettingsPagesShortcutButtons = 10;
constexpr int kShortcutKinds = 4;
constexpr int kMapMenuSettingsPagesSkillRows = 2;
constexpr int kLearnRows = 2;
constexpr int kLearnYes = 0;
constexpr std::uint32_t kLearningPoints = 0x7F;
constexpr int kMapMenuSettingsPagesSkillMember = 2;

// The slot kinds of the party's shortcut table.
enum MapMenuSettingsPagesSlotKind : int {
    kSlotNone = 0,
    kMapMenuSettingsPagesSlotMagic = 1,
    kMapMenuSettingsPagesSlotItem = 2,
    kSlotSkill = 4
};

// The shortcut button row r is slot r + 2 of the two sets of six.
int ShortcutSet(int row)
{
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
        if (mode >= MenuControlledMember && mode <= MenuChantCheck)
            UpdateSettingChoice();
        break;
    }
}

void CMapMenu::UpdateSettingsList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        const int row = settingsList.position;
        PlaySoundEffect(SE_CONFIRM);
        // Rows 0 and 1 open the shortcut and learning pages, the others their choice window.
        SetMapMenuMode(row == 0 ? MenuShortcutButton : row == 1 ? MenuMagicLearn : SettingRowMode(row));
        return;
    }
    if (LeftPage(pushed, homeMode))
        return;
    UpdateListWaiting(MENU_PAGE_ROWS, settingsList);
}

void CMapMenu::UpdateSettingChoice()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    std::int8_t& value = SettingValue(mode);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        if (mode == MenuControlledMember) {
            SetPartyLeader(value, false);
            ClearPlayerBalloon(CMapCharacter::kBalloonLeader);
        } else {
            StoreSettingValue(mode, value);
            if (mode == MenuAiMagic)
                ClearPlayerBalloon(CMapCharacter::kBalloonPartyFlag);
        }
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
    if (pushed & (MENU_BUTTON_CONFIRM | MENU_BUTTON_SECOND)) {
        PlaySoundEffect(SE_TOGGLE);
        TogglePartyOptionBit(FIRST_AILMENT_EFFECT + optionValue);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    MoveGridCursorByKeys(optionValue, AILMENT_COUNT, MENU_AILMENT_COLUMNS, MENU_AILMENT_COLUMN_PITCH, MENU_AILMENT_ROWS,
                         false);
    AnimateMenuCursor();
}

void CMapMenu::UpdateShortcutButtons()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        SetMapMenuMode(MenuShortcutKind);
        return;
    }
    if (LeftPage(pushed, MenuSettings))
        return;
    UpdateRowCursor(shortcutButtonCursor, kMapMenuSettingsPagesShortcutButtons);
}

void CMapMenu::UpdateShortcutKind()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        switch (shortcutKindCursor) {
        case 0:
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
            SetShortcut(kSlotNone, 0);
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
    SetCommandSlot(ShortcutSlot(shortcutButtonCursor), ShortcutSet(shortcutButtonCursor), kind, id);
    PlaceCursorForMode(MenuShortcutButton);
}

void CMapMenu::UpdateShortcutEntries(bool magic)
{
    const int pushed = ZephKeyInput->GetButtonPushMask(magic ? kSecondActionButtons : kMapMenuSettingsPagesPageButtons);
    const GameData& data = *TheGameData;
    const int at = mainList.position;
    if (pushed & MENU_BUTTON_CONFIRM) {
        const int count = magic ? data.magicListCount : data.battleItemCount;
        if (at < 0 || at >= count) {
            Refuse();
            return;
        }
        SetShortcut(magic ? kMapMenuSettingsPagesSlotMagic : kMapMenuSettingsPagesSlotItem,
                    magic ? data.magicList[at] : data.battleItemList[at]);
        return;
    }
    if (LeftPage(pushed, MenuShortcutKind))
        return;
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
        SetShortcut(kSlotSkill, skillCursor + 1);
        return;
    }
    if (LeftPage(pushed, MenuShortcutKind))
        return;
    if (pushed & MENU_BUTTON_SECOND) {
        PlaySoundEffect(SE_TOGGLE);
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        ToggleMemberOption(kMapMenuSettingsPagesSkillMember, skillCursor + 1);
        return;
    }
    UpdateRowCursor(skillCursor, kMapMenuSettingsPagesSkillRows);
}

void CMapMenu::UpdateMagicLearnList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        const int at = mainList.position;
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
    const int pushed = ZephKeyInput->GetButtonPushMask(kMapMenuSettingsPagesPageButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        if (learnConfirmCursor != kLearnYes) {
            BackTo(MenuMagicLearn, SE_CONFIRM);
            return;
        }
        const int magic = mainList.position;
        const int points = static_cast<int>(TheCharacter->partyWordD & kLearningPoints);
        if (magic < 0 || magic >= MENU_LEARNABLE_MAGIC || MAGIC_LEARN_COSTS[magic % MAGIC_CHAIN_LENGTH] > points) {
            Refuse();
            return;
        }
        PlaySoundEffect(SE_CONFIRM);
        LearnMagic(magic);
        RefreshMenuList(MenuMagicLearn, true);
        PlaceCursorForMode(MenuMagicLearn);
        return;
    }
    if (LeftPage(pushed, MenuMagicLearn))
        return;
    UpdateRowCursor(learnConfirmCursor, kLearnRows);
}

// The item and magic pages: their lists, and the target windows that use
// an item or order the third member's magic.
#include "battle/BattleBackground.h"
#include "battle/BattleMenu.h"
#include "battle/BattleMenuKeys.h"
#include "core/Parts.h"
#include "media/PlaySE.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// The battle item under the list's selection, or -1 past the list.
int SelectedItem(const CBattleMenu& menu)
{
    // Returns -1 when ListIndex is outside the battle item list, so callers can refuse or pass the
    // -1 on to shortcut assignment.
    const GameData& data = *TheGameData;
    return menu.ListIndex >= 0 && menu.ListIndex < data.battleItemCount ? data.battleItemList[menu.ListIndex] : -1;
}

// The magic list counterpart of SelectedItem, with the same -1 rule.
int SelectedMagic(const CBattleMenu& menu)
{
    const GameData& data = *TheGameData;
    return menu.ListIndex >= 0 && menu.ListIndex < data.magicListCount ? data.magicList[menu.ListIndex] : -1;
}

// The members window has four rows and the use window two; in both, the last row cancels.
int TargetRows(const CBattleMenu& menu)
{
    return menu.TargetKind == BATTLE_TARGET_MEMBERS ? 4 : 2;
}

// The cancel row is row 3 of the members window or row 1 of the use window.
bool OnCancelRow(const CBattleMenu& menu)
{
    return menu.TargetCursor == TargetRows(menu) - 1;
}

} // namespace

void CBattleMenu::UpdateItemListState()
{
    // Buttons are tested in a fixed order: confirm, cancel, menu, then shortcuts. Only the first
    // match acts, and the list moves only when none did.
    const std::uint32_t buttons = BattleMenuButtons(BATTLE_KEYS_SHORTCUTS);
    if (buttons & MENU_BUTTON_CONFIRM)
        return EnterWithConfirm(BATTLE_MENU_ITEM_TARGET);
    if (buttons & MENU_BUTTON_CANCEL)
        return BackTo(BATTLE_MENU_COMMAND);
    if (buttons & MENU_BUTTON_MENU)
        return CloseWithSound(SE_MENU_OPEN_CLOSE);
    if (buttons & BATTLE_SHORTCUT_BUTTONS) {
        ClearRepeatAndSwing();
        // The whole button word is passed on, so the assignment itself decides which shortcut the
        // press names.
        return TheCharacter->AssignItemShortcut(SelectedItem(*this), static_cast<int>(buttons));
    }
    PageMoveList();
}

void CBattleMenu::UpdateItemTargetState()
{
    const std::uint32_t buttons = BattleMenuButtons(BATTLE_KEYS_SHORTCUTS);
    if (buttons & MENU_BUTTON_CONFIRM) {
        // Confirm on the cancel row returns to the list with the confirm sound, not the refusal.
        if (OnCancelRow(*this)) {
            PlaySoundEffect(SE_CONFIRM);
            return SetBattleMenuState(BATTLE_MENU_ITEMS);
        }
        ClearRepeatAndSwing();
        const int item = SelectedItem(*this);
        // The checks short-circuit, so UseBattleItem runs only with a valid item, a target row
        // allowed by TargetMask and the cooldown bit in partyWordB clear. Any failure plays the
        // refusal.
        if (item < 0 || TargetMask[TargetCursor] == 0 || ItemCooldownRunning::IsSet(TheCharacter->partyWordB) ||
            !UseBattleItem(item, TargetCursor, false))
            return PlaySoundEffect(SE_REFUSE);
        // A use changes the party, so the HUD column and the member indicators are rebuilt before
        // the list is shown again.
        TheBattleBackground->LayoutHudColumn();
        RebuildMemberIndicators();
        if (TheGameData->HeldCount(ITEM_CATEGORY_ITEM, item) == 0) {
            // The last one is gone: the list is rebuilt and the selection re-clamped.
            SetBattleMenuState(BATTLE_MENU_ITEMS);
            // The state is set first; the rebuild then re-runs RebuildItemLists, and FitListWindow
            // sends an emptied list back to the command window.
            return RefreshBattleMenuWindow(BATTLE_MENU_ITEMS, true);
        }
        // The item is still held, so only the count text is rebuilt over the unchanged list.
        BuildItemCountText(TheGameData->battleItemList, TheGameData->battleItemCount);
        return SetBattleMenuState(BATTLE_MENU_ITEMS);
    }
    if (buttons & MENU_BUTTON_CANCEL)
        return BackTo(BATTLE_MENU_ITEMS);
    if (buttons & MENU_BUTTON_MENU)
        return CloseWithSound(SE_MENU_OPEN_CLOSE);
    if (buttons & BATTLE_SHORTCUT_BUTTONS) {
        ClearRepeatAndSwing();
        return TheCharacter->AssignItemShortcut(SelectedItem(*this), static_cast<int>(buttons));
    }
    MoveStateCursor(TargetCursor, TargetRows(*this));
}

void CBattleMenu::UpdateMagicListState()
{
    const std::uint32_t buttons = BattleMenuButtons(BATTLE_KEYS_SHORTCUTS);
    if (buttons & MENU_BUTTON_CONFIRM)
        return EnterWithConfirm(BATTLE_MENU_MAGIC_TARGET);
    if (buttons & MENU_BUTTON_CANCEL)
        return BackTo(BATTLE_MENU_COMMAND);
    if (buttons & MENU_BUTTON_MENU)
        return CloseWithSound(SE_MENU_OPEN_CLOSE);
    if (buttons & MENU_BUTTON_SECOND)
        return ToggleSelectedMagic();
    if (buttons & BATTLE_SHORTCUT_BUTTONS) {
        ClearRepeatAndSwing();
        return TheCharacter->AssignMagicShortcut(SelectedMagic(*this), static_cast<int>(buttons));
    }
    PageMoveList();
}

void CBattleMenu::UpdateMagicTargetState()
{
    const std::uint32_t buttons = BattleMenuButtons(BATTLE_KEYS_SHORTCUTS);
    if (buttons & MENU_BUTTON_CONFIRM) {
        if (OnCancelRow(*this)) {
            PlaySoundEffect(SE_CONFIRM);
            return SetBattleMenuState(BATTLE_MENU_MAGIC);
        }
        ClearRepeatAndSwing();
        const int magic = SelectedMagic(*this);
        // The same refusal order as the item target: no magic, a masked target row, or an order
        // the third member cannot take.
        if (magic < 0 || TargetMask[TargetCursor] == 0 ||
            !OrderThirdMemberMagic(static_cast<std::uint32_t>(magic), static_cast<std::uint32_t>(TargetCursor)))
            return PlaySoundEffect(SE_REFUSE);
        PlaySoundEffect(SE_CONFIRM);
        // Runs after the order succeeds, rechecking the magic so TargetMask is refreshed for the
        // window being left.
        TheGameData->CheckMagicUsable(magic, TargetMask, true);
        return SetBattleMenuState(BATTLE_MENU_MAGIC);
    }
    if (buttons & MENU_BUTTON_CANCEL)
        return BackTo(BATTLE_MENU_MAGIC);
    if (buttons & MENU_BUTTON_MENU)
        return CloseWithSound(SE_MENU_OPEN_CLOSE);
    if (buttons & BATTLE_SHORTCUT_BUTTONS) {
        ClearRepeatAndSwing();
        TheCharacter->AssignMagicShortcut(SelectedMagic(*this), static_cast<int>(buttons));
        // Unlike the item target, a new magic shortcut here makes the third member replan.
        return ReplanThirdMember();
    }
    MoveStateCursor(TargetCursor, TargetRows(*this));
}

// Button 3 on a magic: the third member may or may not cast it by itself.
void CBattleMenu::ToggleSelectedMagic()
{
    // The sound plays and repeat and swing are cleared before the toggle, and the third member
    // replans after it.
    PlaySoundEffect(SE_TOGGLE);
    ClearRepeatAndSwing();
    TheCharacter->ToggleSkillEnabled(SelectedMagic(*this));
    ReplanThirdMember();
}

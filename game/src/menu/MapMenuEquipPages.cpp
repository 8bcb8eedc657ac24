// The equipment pages (a member, a slot, a candidate, or the window saying
// there is none) and the skill pages (a member, its two skills). Equipping
// is the party's service; a map that restores lets it restore the party.
#include "core/Parts.h"
#include "core/ZephGlobals.h"
#include "field/FieldServices.h"
#include "media/PlaySE.h"
#include "menu/MapMenu.h"
#include "menu/MapMenuModes.h"
#include "menu/MenuKeys.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"

namespace {

constexpr int kEquipButtons = 3;
constexpr int kSkillListButtons = 10;
constexpr int kMemberRows = 3;
constexpr int kSlotRows = 3;

} // namespace

void CMapMenu::UpdateEquipMember()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kEquipButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        SetMapMenuMode(MenuEquipSlot);
    } else if (!LeftPage(pushed, homeMode)) {
        UpdateRowCursor(memberCursor, kMemberRows);
    }
}

void CMapMenu::UpdateEquipSlot()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kEquipButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        SetMapMenuMode(MenuEquipList);
    } else if (!LeftPage(pushed, MenuEquipMember)) {
        UpdateRowCursor(slotKind, kSlotRows);
    }
}

void CMapMenu::UpdateEquipList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kEquipButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_SET);
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        EquipMemberItem(memberCursor, slotKind, GetEquipListItemId());
        if (TheMap->Header().RestoresParty())
            TheCharacter->RestoreParty();
        PlaceCursorForMode(MenuEquipSlot);
    } else if (!LeftPage(pushed, MenuEquipSlot)) {
        UpdateListWaiting(MENU_PAGE_ROWS, mainList);
    }
}

// Nothing to offer: either button goes back to the slots.
void CMapMenu::UpdateEquipEmpty()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kEquipButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        BackTo(MenuEquipSlot, SE_CONFIRM);
    } else if (!LeftPage(pushed, MenuEquipSlot)) {
        AnimateMenuCursor();
    }
}

void CMapMenu::UpdateSkillMember()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kEquipButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        PlaySoundEffect(SE_CONFIRM);
        SetMapMenuMode(MenuSkillList);
    } else if (!LeftPage(pushed, homeMode)) {
        UpdateRowCursor(memberCursor, kMemberRows);
    }
}

// A skill cannot be used from here; its second action switches it on or off
// for the member's own use, and the third member's go on the shortcut buttons.
void CMapMenu::UpdateSkillList()
{
    const int pushed = ZephKeyInput->GetButtonPushMask(kSkillListButtons);
    if (pushed & MENU_BUTTON_CONFIRM) {
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        PlaySoundEffect(SE_REFUSE);
    } else if (LeftPage(pushed, MenuSkillMember)) {
    } else if (pushed & MENU_BUTTON_SECOND) {
        PlaySoundEffect(SE_TOGGLE);
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        ToggleMemberOption(memberCursor, skillCursor + 1);
    } else if (pushed & MENU_SHORTCUT_BUTTONS) {
        ResetKeyRepeat();
        ResetMenuCursorAnimation();
        if (memberCursor == THIRD_MEMBER)
            AssignCommandToSlot(skillCursor + 1, pushed);
        else
            PlaySoundEffect(SE_REFUSE);
    } else {
        UpdateRowCursor(skillCursor, MENU_SKILLS_PER_MEMBER);
    }
}

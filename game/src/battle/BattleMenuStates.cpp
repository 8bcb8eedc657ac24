// The battle menu's states: the per-frame dispatch, opening a state with
// fresh selections, showing one with the selections kept, closing, and the
// actions the state handlers share.
#include "battle/BattleLoops.h"
#include "battle/BattleBackground.h"
#include "battle/BattleMenu.h"
#include "battle/MagicCircle.h"
#include "core/Parts.h"
#include "core/SceneTrace.h"
#include "core/ZephGlobals.h"
#include "media/FixedWindowSet.h"
#include "media/PlaySE.h"
#include "menu/MenuServices.h"
#include "party/PartyServices.h"
#include "record/Pipkorn.h"

namespace {

// Each state's window: the battle frame its cursor stands in.
constexpr int kStateFrame[BATTLE_MENU_STATE_COUNT] = {
    BATTLE_FRAME_COMMAND,
    BATTLE_FRAME_ITEM_LAST,
    BATTLE_FRAME_ITEM_TARGET,
    BATTLE_FRAME_MAGIC_LAST,
    BATTLE_FRAME_MAGIC_TARGET,
    BATTLE_FRAME_SKILL_MEMBERS,
    BATTLE_FRAME_SKILLS,
    BATTLE_FRAME_SKILL_TARGET,
    BATTLE_FRAME_SETTINGS,
    BATTLE_FRAME_SHORTCUT_SLOTS,
    BATTLE_FRAME_SHORTCUT_ACTION,
    BATTLE_FRAME_SHORTCUT_ITEM_LAST,
    BATTLE_FRAME_SHORTCUT_MAGIC_LAST,
    BATTLE_FRAME_SHORTCUT_SKILLS,
    BATTLE_FRAME_LEADER,
    BATTLE_FRAME_AI_MAGIC,
    BATTLE_FRAME_PERCENT,
    BATTLE_FRAME_PERCENT,
    BATTLE_FRAME_PERCENT,
    BATTLE_FRAME_AILMENTS,
    BATTLE_FRAME_INTERRUPT,
    BATTLE_FRAME_ITEM_PRIORITY,
    BATTLE_FRAME_CHANT_CHECK,
    BATTLE_FRAME_ESCAPE,
};

// The ailment toggles stand in two columns this far apart.

CMapMenu& MenuKeys()
{
    // The battle menu runs its key repeat and cursor swing through the map menu object; each call
    // dereferences the pointer, so that object must exist while the battle menu is updated.
    return *TheMapMenu;
}

// An option value read from the party's words, kept inside its window.
std::int8_t ClampedOption(std::uint32_t value, int count)
{
    // Values at or above count fall to the last row. For example, a stored 12 with 10 options
    // gives 9, and 3 with 10 options stays 3.
    return static_cast<std::int8_t>(static_cast<int>(value) < count ? static_cast<int>(value) : count - 1);
}

} // namespace

void CBattleMenu::UpdateBattleMenu()
{
    SceneTrace::Note("UpdateBattleMenu");
    // Key repeat advances once per frame, before whichever state handler runs below.
    MenuKeys().UpdateKeyRepeat();
    switch (BattleMenuState) {
    case BATTLE_MENU_COMMAND:
        return UpdateCommandState();
    case BATTLE_MENU_ITEMS:
        return UpdateItemListState();
    case BATTLE_MENU_ITEM_TARGET:
        return UpdateItemTargetState();
    case BATTLE_MENU_MAGIC:
        return UpdateMagicListState();
    case BATTLE_MENU_MAGIC_TARGET:
        return UpdateMagicTargetState();
    case BATTLE_MENU_SKILL_MEMBER:
        return UpdateSkillMemberState();
    case BATTLE_MENU_SKILLS:
        return UpdateSkillListState();
    case BATTLE_MENU_SKILL_TARGET:
        return UpdateSkillTargetState();
    case BATTLE_MENU_ESCAPE:
        return UpdateEscapeState();
    default:
        // The settings-side states between BATTLE_MENU_SETTINGS and BATTLE_MENU_ESCAPE share one
        // handler. A state outside every case and range does nothing for the frame.
        if (BattleMenuState >= BATTLE_MENU_SETTINGS && BattleMenuState < BATTLE_MENU_ESCAPE)
            UpdateBattleSettingStates();
        return;
    }
}

// Each case resets only the selection fields of the state being opened. This happens before
// SetBattleMenuState because that call places the cursor from StateCursorRow, which reads those
// fields.
void CBattleMenu::EnterBattleMenuState(int state)
{
    SceneTrace::Note("EnterBattleMenuState", state);
    const CCharacter& party = *TheCharacter;
    switch (state) {
    case BATTLE_MENU_COMMAND:
        ThePlaySE->SetLoopSE(BATTLE_CIRCLE_LOOP, false, true);
        PlaySoundEffect(SE_MENU_OPEN_CLOSE);
        TheGameData->RebuildItemLists(LIST_BATTLE_ITEMS, false);
        TheBattleBackground->LayoutHudColumn();
        // The menu phase set here lasts until CloseBattleMenu puts the party back in
        // BATTLE_PHASE_ACTION.
        TheCharacter->SetBattlePhase(BATTLE_PHASE_MENU);
        RebuildMemberIndicators();
        TopCursor = 0;
        break;
    case BATTLE_MENU_ITEMS:
    case BATTLE_MENU_MAGIC:
    case BATTLE_MENU_SHORTCUT_ITEM:
    case BATTLE_MENU_SHORTCUT_MAGIC:
        // The list states start again on the first row of the first page, with no rows counted
        // until their window is refreshed below.
        PageText = PageNumberLine{};
        ListIndex = ListPage = ListCount = 0;
        ListRows = 0;
        break;
    case BATTLE_MENU_ITEM_TARGET:
    case BATTLE_MENU_MAGIC_TARGET:
    case BATTLE_MENU_SKILL_TARGET:
        TargetCursor = 0;
        break;
    case BATTLE_MENU_SKILL_MEMBER:
        SkillMember = 0;
        break;
    case BATTLE_MENU_SKILLS:
    case BATTLE_MENU_SHORTCUT_SKILL:
        SkillIndex = 0;
        break;
    case BATTLE_MENU_SETTINGS:
        SettingIndex = SettingPage = 0;
        SettingRows = 0;
        break;
    case BATTLE_MENU_SHORTCUT_SLOTS:
        ShortcutSlot = 0;
        break;
    case BATTLE_MENU_SHORTCUT_ACTION:
        ShortcutAction = 0;
        break;
    case BATTLE_MENU_LEADER:
        // The leader option has one row per party member; the stored field is clamped into that
        // range.
        SetOptionEntry(PARTY_MEMBER_COUNT, LeaderField::Get(party.partyWordC));
        break;
    case BATTLE_MENU_AI_MAGIC:
        SetOptionEntry(2, MagicOff::Get(party.partyWordC));
        break;
    case BATTLE_MENU_HEAL_PERCENT:
        SetOptionEntry(10, HpThresholdA::Get(party.partyWordC));
        break;
    case BATTLE_MENU_PRAYER_PERCENT:
        SetOptionEntry(10, HpThresholdIndex::Get(party.partyWordD));
        break;
    case BATTLE_MENU_GROUP_HEAL_PERCENT:
        SetOptionEntry(10, HpThresholdB::Get(party.partyWordC));
        break;
    case BATTLE_MENU_AILMENTS:
        OptionValue = 0;
        break;
    case BATTLE_MENU_INTERRUPT:
        SetOptionEntry(2, KeepActionsOption::Get(party.partyWordD));
        break;
    case BATTLE_MENU_ITEM_PRIORITY:
        // These two fields are shown inverted: a stored 1 puts the cursor on row 0, and a stored 0
        // puts it on row 1.
        SetOptionEntry(2, 1u - HealLeaderFirst::Get(party.partyWordC));
        break;
    case BATTLE_MENU_CHANT_CHECK:
        SetOptionEntry(2, 1u - IgnoreStockCheck::Get(party.partyWordC));
        break;
    case BATTLE_MENU_ESCAPE:
        // The cursor starts on row 1. kCanEscape records, at the moment the window opens, whether
        // the party can act.
        EscapeCursor = 1;
        flags = IsPartyActionable() ? (flags | kCanEscape) : (flags & ~kCanEscape);
        break;
    default:
        break;
    }
    // Only after the fields above are reset does the state become current and the cursor get
    // placed.
    SetBattleMenuState(state);
    switch (state) {
    case BATTLE_MENU_ITEMS:
    case BATTLE_MENU_ITEM_TARGET:
    case BATTLE_MENU_MAGIC:
    case BATTLE_MENU_MAGIC_TARGET:
    case BATTLE_MENU_SKILL_TARGET:
    case BATTLE_MENU_SETTINGS:
    case BATTLE_MENU_SHORTCUT_ITEM:
    case BATTLE_MENU_SHORTCUT_MAGIC:
        // Only these states rebuild their window when opened. BackTo shows a state through
        // SetBattleMenuState alone, so going back to one keeps its window and selection as they
        // were.
        RefreshBattleMenuWindow(state, true);
        break;
    case BATTLE_MENU_SHORTCUT_ACTION:
        TheGameData->RebuildItemLists(LIST_BATTLE_ITEMS, false);
        break;
    default:
        break;
    }
}

// OptionCount is stored in a signed byte, so count must fit in one.
void CBattleMenu::SetOptionEntry(int count, std::uint32_t value)
{
    OptionCount = static_cast<std::int8_t>(count);
    OptionValue = ClampedOption(value, count);
}

// Returns the cursor's row inside the state's window, not the index into the whole list. For
// settings, that is the index minus the rows of the earlier pages.
int CBattleMenu::StateCursorRow(int state) const
{
    switch (state) {
    case BATTLE_MENU_COMMAND:
        return TopCursor;
    case BATTLE_MENU_ITEMS:
    case BATTLE_MENU_MAGIC:
    case BATTLE_MENU_SHORTCUT_ITEM:
    case BATTLE_MENU_SHORTCUT_MAGIC:
        return ListRowOnPage();
    case BATTLE_MENU_ITEM_TARGET:
    case BATTLE_MENU_MAGIC_TARGET:
    case BATTLE_MENU_SKILL_TARGET:
        return TargetCursor;
    case BATTLE_MENU_SKILL_MEMBER:
        return SkillMember;
    case BATTLE_MENU_SKILLS:
    case BATTLE_MENU_SHORTCUT_SKILL:
        return SkillIndex;
    case BATTLE_MENU_SETTINGS:
        return SettingIndex - BATTLE_LIST_PAGE_ROWS * SettingPage;
    case BATTLE_MENU_SHORTCUT_SLOTS:
        return ShortcutSlot;
    case BATTLE_MENU_SHORTCUT_ACTION:
        return ShortcutAction;
    case BATTLE_MENU_AILMENTS:
        // A value v stands at row v / BATTLE_AILMENT_COLUMNS; its column is v %
        // BATTLE_AILMENT_COLUMNS, taken in SetBattleMenuState. With two columns, value 5 is row 2,
        // column 1.
        return OptionValue / BATTLE_AILMENT_COLUMNS;
    case BATTLE_MENU_ESCAPE:
        return EscapeCursor;
    default:
        // The single-choice option states use the chosen value itself as the row.
        return OptionValue;
    }
}

void CBattleMenu::SetBattleMenuState(int state)
{
    // The state is stored, and key repeat and swing are cleared, even for a value with no window.
    // Only the cursor placement below is skipped for such a value.
    BattleMenuState = state;
    ClearRepeatAndSwing();
    if (state < 0 || state >= BATTLE_MENU_STATE_COUNT)
        return;
    // kStateFrame is indexed by state, so its order must follow the BATTLE_MENU_ numbering. The
    // three percent states share one frame.
    CursorFrame = kStateFrame[state];
    const CFixedWindowSet::Rect& frame = TheFixedWindowSet->cursorRects[CursorFrame];
    const float column =
        state == BATTLE_MENU_AILMENTS ? BATTLE_AILMENT_COLUMN_PITCH * (OptionValue % BATTLE_AILMENT_COLUMNS) : 0.0f;
    // The cursor's x is the frame's left edge plus a column offset, which is non-zero only for the
    // ailment toggles. Its y comes from the frame's top and StateCursorRow.
    SetBattleMenuCursorX(frame.left, column);
    SetBattleMenuCursorRow(frame.top, StateCursorRow(state));
}

void CBattleMenu::CloseBattleMenu()
{
    SceneTrace::Note("CloseBattleMenu");
    TheCharacter->SetBattlePhase(BATTLE_PHASE_ACTION);
    // The circles' loop was faded out when the menu opened; it comes back only while one lives.
    if (TheMagicCircle != nullptr)
        TheMagicCircle->AnyMagicCircle();
}

// --- The actions the handlers share ---

void CBattleMenu::ClearRepeatAndSwing()
{
    // Every state change and every refusal clears both, so a key held from the previous state
    // starts its repeat afresh.
    MenuKeys().ResetMenuCursorAnimation();
    MenuKeys().ResetKeyRepeat();
}

void CBattleMenu::EnterWithConfirm(int state)
{
    PlaySoundEffect(SE_CONFIRM);
    // Goes through EnterBattleMenuState, so the new state's selection is reset. BackTo, below,
    // keeps it.
    EnterBattleMenuState(state);
}

void CBattleMenu::BackTo(int state)
{
    PlaySoundEffect(SE_CANCEL);
    SetBattleMenuState(state);
}

void CBattleMenu::Refuse()
{
    // The state is left unchanged; only the sound plays and the held key's repeat is cleared.
    PlaySoundEffect(SE_REFUSE);
    ClearRepeatAndSwing();
}

void CBattleMenu::CloseWithSound(int sound)
{
    PlaySoundEffect(sound);
    CloseBattleMenu();
}

// There are two overloads so that both signed and unsigned byte cursor fields can be moved with
// the same step and swing.
void CBattleMenu::MoveStateCursor(std::int8_t& cursor, int count)
{
    MoveBattleMenuCursor(cursor, count);
    MenuKeys().AnimateMenuCursor();
}

void CBattleMenu::MoveStateCursor(std::uint8_t& cursor, int count)
{
    MoveBattleMenuCursor(cursor, count);
    MenuKeys().AnimateMenuCursor();
}

void CBattleMenu::PageMoveList()
{
    // The cursor swing restarts only when the paged mover returns false.
    if (!MoveListCursorWithPages(BATTLE_LIST_PAGE_ROWS, &ListIndex, &ListCount, &ListPage, &ListPageCount, &ListRows))
        MenuKeys().AnimateMenuCursor();
}

void CBattleMenu::PageMoveSettings()
{
    if (!MoveListCursorWithPages(BATTLE_LIST_PAGE_ROWS, &SettingIndex, &SettingCount, &SettingPage, &SettingPageCount,
                                 &SettingRows))
        MenuKeys().AnimateMenuCursor();
}

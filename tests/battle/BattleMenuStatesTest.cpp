// The battle menu's states: what each handler does with the keys of one
// frame, opening and closing, and the option windows' entries.
#include <functional>

#include "BattleMenuFixture.h"
#include "party/BattleButtons.h"

namespace {

using battletest::BattleMenuTest;
using battletest::Button;
using Calls = std::vector<std::string>;
using Tweak = std::function<void(BattleMenuTest&, CBattleMenu&, CCharacter&)>;

// The four buttons most rows push or check; any other button a row needs is written in place as
// Button(n), and plain direction rows push no button at all.
constexpr int kConfirm = Button(0), kCancel = Button(1), kMenu = Button(2), kExtra = Button(3);

// The tweak that changes nothing. It is also the default check, so a row needing no setup or extra
// assertion can name it or leave it out.
void None(BattleMenuTest&, CBattleMenu&, CCharacter&) {}

// Reads from TheGameData how many of this item the party holds, so a check can tell whether a use
// took a unit.
int HeldItem(int item)
{
    return TheGameData->HeldCount(ITEM_CATEGORY_ITEM, item);
}

// One row of the handler table. The named state is reached with fresh selections and the tweak is
// applied. Then one frame runs with the pushed and held buttons and directions. Afterwards the
// state, sounds, cursor frame and row, traced calls, battle phase and the extra check are
// compared.
struct HandlerCase {
    const char* name;
    int state; // reached with the selections fresh
    // Counts handed to HoldItems and LearnMagic before the state is reached.
    int items, magic;
    Tweak tweak;
    // pushed and directions go to Frame; held sits in keys.heldButtons for that one frame only.
    int pushed, held, directions;
    int nextState;
    std::vector<int> sounds;
    // The cursor frame expected after the frame, and the row within it that RowY turns into the
    // expected CursorY.
    int frame, row;
    Calls calls;  // noted, in any order
    Calls absent; // not noted
    // The battle phase expected afterwards: the menu phase while the menu stays up, the action
    // phase after any close.
    int phase;
    Tweak check = None;
};

// Adds a way to open any state along the player's path and a lookup in the scene trace.
class BattleMenuHandlerTest : public BattleMenuTest {
protected:
    // The state opened the way the player opens it, each window entered in turn.
    void Reach(int state)
    {
        // Every path starts with the command window open. States not named below are entered
        // straight from it, except the option windows.
        Open();
        // Each step enters through EnterBattleMenuState, the same call the handlers use, so each
        // window sets itself up from the one before.
        const auto enter = [&](int s) { menu().EnterBattleMenuState(s); };
        switch (state) {
        case BATTLE_MENU_COMMAND:
            break;
        case BATTLE_MENU_ITEM_TARGET:
        case BATTLE_MENU_MAGIC_TARGET:
            // Relies on each target window being numbered one above its list. Item target 2 is
            // reached through item list 1, and magic target 4 through magic list 3.
            enter(state - 1);
            enter(state);
            break;
        case BATTLE_MENU_SKILLS:
            enter(BATTLE_MENU_SKILL_MEMBER);
            enter(state);
            break;
        case BATTLE_MENU_SKILL_TARGET:
            enter(BATTLE_MENU_SKILL_MEMBER);
            // The third member is picked before its skills open. In the table, a skill of member 0
            // answers confirm with sound 3 and no target window, so only this member's skill leads
            // on to the special target.
            menu().SkillMember = 2;
            enter(BATTLE_MENU_SKILLS);
            enter(state);
            break;
        case BATTLE_MENU_SHORTCUT_SLOTS:
            enter(BATTLE_MENU_SETTINGS);
            enter(state);
            break;
        case BATTLE_MENU_SHORTCUT_ACTION:
        case BATTLE_MENU_SHORTCUT_ITEM:
        case BATTLE_MENU_SHORTCUT_MAGIC:
        case BATTLE_MENU_SHORTCUT_SKILL:
            enter(BATTLE_MENU_SETTINGS);
            enter(BATTLE_MENU_SHORTCUT_SLOTS);
            enter(BATTLE_MENU_SHORTCUT_ACTION);
            if (state != BATTLE_MENU_SHORTCUT_ACTION) {
                // Turns the wanted list into the action row that opens it: item 0, magic 1, skill
                // 2. This matches the rows where ShortcutAction 1 opens state 12 and
                // ShortcutAction 2 opens state 13. The row is set after the action window is
                // entered, so entering does not overwrite it.
                menu().ShortcutAction = static_cast<std::int8_t>(state - BATTLE_MENU_SHORTCUT_ITEM);
                enter(state);
            }
            break;
        default:
            // The option windows lie between settings and escape and are opened from a settings
            // row. With the leader window at 14, as the row table further down shows, state 16
            // sets SettingIndex 3 and state 22 sets 9. States outside this range, such as the
            // skill member window or escape, are entered straight from the command window.
            if (state > BATTLE_MENU_SETTINGS && state < BATTLE_MENU_ESCAPE) {
                enter(BATTLE_MENU_SETTINGS);
                menu().SettingIndex = state - BATTLE_MENU_LEADER + 1; // the settings row that opens it
            }
            enter(state);
            break;
        }
        // The sounds and calls made while reaching the state are thrown away, so a row's
        // expectations see only its own frame.
        TakeSounds();
        SceneTrace::Clear();
    }

    // A linear search for an exact match, arguments included. "AssignItemShortcut(2)" does not
    // match a call with any other argument.
    static bool HasCall(const std::string& call)
    {
        for (const std::string& c : SceneTrace::Calls())
            if (c == call)
                return true;
        return false;
    }
};

// A two-row target window whose first row may be used.
void UsableTwoRows(BattleMenuTest&, CBattleMenu& m, CCharacter&)
{
    // TargetKind USE gives the two-row window. The first row is the use, the second the cancel
    // row, as the cancel-row cases with TargetCursor 1 show by going back. Mask 1 lets the first
    // row be chosen.
    m.TargetKind = BATTLE_TARGET_USE;
    m.TargetMask[0] = 1;
}

Tweak Top(int row)
{
    // Puts the command window's cursor on a row before the frame. Row 4 is escape, as the escape
    // rows show.
    return [row](BattleMenuTest&, CBattleMenu& m, CCharacter&) { m.TopCursor = static_cast<std::uint8_t>(row); };
}

Tweak Fields(std::function<void(CBattleMenu&)> set)
{
    // Wraps a setter that touches only menu fields into the full tweak signature.
    return [set](BattleMenuTest&, CBattleMenu& m, CCharacter&) { set(m); };
}

TEST_F(BattleMenuHandlerTest, EachHandlerLineAnswersItsKeys)
{
    // Short names for the two phases used in the phase column.
    const int M = BATTLE_PHASE_MENU, A = BATTLE_PHASE_ACTION;
    const HandlerCase cases[] = {
        // The command window.
        {"items", 0, 3, 0, Top(0), kConfirm, 0, 0, 1, {0}, 3, 0, {}, {}, M},
        {"items refused when none are held", 0, 0, 0, Top(0), kConfirm, 0, 0, 0, {3}, 1, 0, {}, {}, M},
        {"magic", 0, 0, 3, Top(1), kConfirm, 0, 0, 3, {0}, 6, 0, {}, {}, M},
        {"magic with none learned comes straight back", 0, 0, 0, Top(1), kConfirm, 0, 0, 0, {0}, 1, 1, {}, {}, M},
        {"skills", 0, 0, 0, Top(2), kConfirm, 0, 0, 5, {0}, 9, 0, {}, {}, M},
        {"settings", 0, 0, 0, Top(3), kConfirm, 0, 0, 8, {0}, 12, 0, {}, {}, M},
        {"escape", 0, 0, 0, Top(4), kConfirm, 0, 0, 23, {0}, 27, 1, {}, {}, M},
        {"escape refused in a battle that forbids it",
         0,
         0,
         0,
         [](BattleMenuTest&, CBattleMenu& m, CCharacter& p) {
             // Confirm on the escape row with escape forbidden: sound 3, the state stays the
             // command window, and the cursor stays on row 4.
             m.TopCursor = 4;
             // The loop sets EscapeAllowed again before every row, so only this row runs with it
             // cleared.
             EscapeAllowed::Clear(p.partyWordD);
         },
         kConfirm,
         0,
         0,
         0,
         {3},
         1,
         4,
         {},
         {},
         M},
        {"cancel closes", 0, 0, 0, None, kCancel, 0, 0, 0, {1}, 1, 0, {"CloseBattleMenu"}, {}, A},
        {"cancel with button 10 toggles the AI's magic",
         0,
         0,
         0,
         None,
         kCancel,
         Button(10),
         0,
         0,
         {5},
         1,
         0,
         {"RebuildMemberIndicators"},
         {"CloseBattleMenu"},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_TRUE(MagicOff::IsSet(p.partyWordC)); }},
        {"menu button closes", 0, 0, 0, None, kMenu, 0, 0, 0, {4}, 1, 0, {"CloseBattleMenu"}, {}, A},
        {"menu button with button 10 moves on the ailments and still moves",
         0,
         0,
         0,
         None,
         kMenu,
         Button(10),
         kDown,
         0,
         {2},
         1,
         1,
         {},
         {"CloseBattleMenu"},
         M},
        {"button 3 switches the leader, then moves",
         0,
         0,
         0,
         None,
         kExtra,
         0,
         kDown,
         0,
         {10, 2},
         1,
         1,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_EQ(p.Leader(), 1); }},
        {"up wraps to escape", 0, 0, 0, None, 0, 0, kUp, 0, {2}, 1, 4, {}, {}, M},
        {"shortcut buttons are not read",
         0,
         3,
         0,
         None,
         Button(6),
         0,
         0,
         0,
         {},
         1,
         0,
         {},
         {"AssignItemShortcut(2)"},
         M},
        // The item list and its target window.
        {"item chosen", 1, 3, 0, None, kConfirm, 0, 0, 2, {0}, 5, 0, {}, {}, M},
        {"item list back", 1, 3, 0, None, kCancel, 0, 0, 0, {1}, 1, 0, {}, {}, M},
        {"item list closes", 1, 3, 0, None, kMenu, 0, 0, 1, {4}, 3, 0, {"CloseBattleMenu"}, {}, A},
        {"item on a shortcut",
         1,
         3,
         0,
         None,
         Button(6),
         0,
         0,
         1,
         {6},
         3,
         0,
         {"AssignItemShortcut(2)"},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_EQ(p.quickSlots[0][2].kind, 2); }},
        {"item list down", 1, 3, 0, None, 0, 0, kDown, 1, {2}, 3, 1, {}, {}, M},
        {"target window's cancel row",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             // Row 1 is the cancel row. Confirm goes back to the item list, state 1, with sound 0
             // and no indicator rebuild.
             UsableTwoRows(t, m, p);
             m.TargetCursor = 1;
         },
         kConfirm,
         0,
         0,
         1,
         {0},
         3,
         0,
         {},
         {"RebuildMemberIndicators"},
         M},
        {"item used on a hurt party: one fewer held",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // Half HP gives the party's heal something to do. The loop refills every member's HP
             // before each row, so no other row starts hurt.
             p.hp[0] = p.maxHp[0] / 2;
         },
         kConfirm,
         0,
         0,
         1,
         {8}, // the party's heal
         3,
         0,
         {"RebuildMemberIndicators"},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu& m, CCharacter&) {
             // Item 2 starts at 3 held, as the refused-use row confirms, so one use leaves 2.
             EXPECT_EQ(HeldItem(2), 2);
             // CountText holds one count per row, joined by newlines, highest id first. The rows
             // read item 2 (now 2), item 1 (2) and item 0 (1).
             EXPECT_EQ(std::u16string(m.CountText), u"× 2\n× 2\n× 1");
         }},
        {"the last unit used: the list shrinks and the selection moves up",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // The bottom row, item 0, is held once, so this use empties it.
             m.ListIndex = 2; // item 0, held once
             p.hp[0] = p.maxHp[0] / 2;
         },
         kConfirm,
         0,
         0,
         1,
         {},
         3,
         1,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu& m, CCharacter&) {
             // Emptying an entry drops it from the list. The count goes from 3 to 2, and ListIndex
             // moves from the removed bottom row 2 to the new bottom row 1.
             EXPECT_EQ(HeldItem(0), 0);
             EXPECT_EQ(m.ListCount, 2);
             EXPECT_EQ(m.ListIndex, 1);
         }},
        {"item use the party refuses: no uses left in this battle",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             // Both limit fields live in partyWordD. With uses limited and none left, the use is
             // refused: sound 3, the window stays, and item 2 is still held 3 times.
             UsableTwoRows(t, m, p);
             p.hp[0] = p.maxHp[0] / 2;
             ItemUsesLimited::Set(p.partyWordD, 1);
             ItemUsesLeft::Set(p.partyWordD, 0);
         },
         kConfirm,
         0,
         0,
         2,
         {3},
         5,
         0,
         {},
         {"RebuildMemberIndicators"},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter&) { EXPECT_EQ(HeldItem(2), 3); }},
        {"item on a target the mask rules out",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // Clears the mask that UsableTwoRows set, so the same first row is now refused.
             m.TargetMask[0] = 0;
         },
         kConfirm,
         0,
         0,
         2,
         {3},
         5,
         0,
         {},
         {"RebuildMemberIndicators"},
         M},
        {"item while the item wait runs",
         2,
         3,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // A running item wait in partyWordB refuses the use, just as the mask does.
             ItemCooldownRunning::Set(p.partyWordB, 1);
         },
         kConfirm,
         0,
         0,
         2,
         {3},
         5,
         0,
         {},
         {"RebuildMemberIndicators"},
         M},
        {"target back", 2, 3, 0, UsableTwoRows, kCancel, 0, 0, 1, {1}, 3, 0, {}, {}, M},
        {"target closes", 2, 3, 0, UsableTwoRows, kMenu, 0, 0, 2, {4}, 5, 0, {"CloseBattleMenu"}, {}, A},
        {"target on a shortcut",
         2,
         3,
         0,
         UsableTwoRows,
         Button(9),
         0,
         0,
         2,
         {6},
         5,
         0,
         {"AssignItemShortcut(2)"},
         {},
         M},
        {"target down", 2, 3, 0, UsableTwoRows, 0, 0, kDown, 2, {2}, 5, 1, {}, {}, M},
        // The magic list and its target window.
        {"magic chosen", 3, 0, 3, None, kConfirm, 0, 0, 4, {0}, 8, 0, {}, {}, M},
        {"magic list back", 3, 0, 3, None, kCancel, 0, 0, 0, {1}, 1, 0, {}, {}, M},
        {"magic list closes", 3, 0, 3, None, kMenu, 0, 0, 3, {4}, 6, 0, {"CloseBattleMenu"}, {}, A},
        {"magic switched for the third member",
         3,
         0,
         3,
         None,
         kExtra,
         0,
         0,
         3,
         {5},
         6,
         0,
         {"ToggleSkillEnabled(0)"},
         {},
         M},
        {"magic on a shortcut", 3, 0, 3, None, Button(7), 0, 0, 3, {6}, 6, 0, {"AssignMagicShortcut(0)"}, {}, M},
        {"magic list down", 3, 0, 3, None, 0, 0, kDown, 3, {2}, 6, 1, {}, {}, M},
        {"magic target's cancel row",
         4,
         0,
         3,
         Fields([](CBattleMenu& m) {
             // In the members window the cancel row is row 3. Confirm there goes back to the magic
             // list, state 3, with sound 0.
             m.TargetKind = BATTLE_TARGET_MEMBERS;
             m.TargetCursor = 3;
         }),
         kConfirm,
         0,
         0,
         3,
         {0},
         6,
         0,
         {},
         {},
         M},
        {"magic on a member the mask rules out",
         4,
         0,
         3,
         Fields([](CBattleMenu& m) {
             // The third member's row is masked out: sound 3, and the window and cursor row 2 stay
             // put.
             m.TargetKind = BATTLE_TARGET_MEMBERS;
             m.TargetCursor = 2;
             m.TargetMask[2] = 0;
         }),
         kConfirm,
         0,
         0,
         4,
         {3},
         8,
         2,
         {},
         {},
         M},
        {"magic ordered",
         4,
         0,
         3,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             // The two-row use layout also applies to a magic target. Row 0 gives the order and
             // the menu returns to the magic list with sound 0.
             UsableTwoRows(t, m, p);
             m.TargetCursor = 0;
         },
         kConfirm,
         0,
         0,
         3,
         {0},
         6,
         0,
         {},
         {},
         M},
        {"magic target back", 4, 0, 3, None, kCancel, 0, 0, 3, {1}, 6, 0, {}, {}, M},
        {"magic target closes", 4, 0, 3, None, kMenu, 0, 0, 4, {4}, 8, 0, {"CloseBattleMenu"}, {}, A},
        {"magic target on a shortcut", 4, 0, 3, None, Button(8), 0, 0, 4, {6}, 8, 0, {"AssignMagicShortcut(0)"}, {}, M},
        // Skills.
        {"member chosen", 5, 0, 0, None, kConfirm, 0, 0, 6, {0}, 10, 0, {}, {}, M},
        {"member back", 5, 0, 0, None, kCancel, 0, 0, 0, {1}, 1, 0, {}, {}, M},
        {"member window closes", 5, 0, 0, None, kMenu, 0, 0, 5, {4}, 9, 0, {"CloseBattleMenu"}, {}, A},
        {"member window down", 5, 0, 0, None, 0, 0, kDown, 5, {2}, 9, 1, {}, {}, M},
        {"a skill of member 0 takes no order", 6, 0, 0, None, kConfirm, 0, 0, 6, {3}, 10, 0, {}, {}, M},
        {"a skill of the third member",
         6,
         0,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter&) {
             // The third member's first skill opens the special target window, unlike member 0's.
             m.SkillMember = 2;
             (void)t;
         },
         kConfirm,
         0,
         0,
         7,
         {0},
         11,
         0,
         {},
         {},
         M},
        {"skill list back", 6, 0, 0, None, kCancel, 0, 0, 5, {1}, 9, 0, {}, {}, M},
        {"skill list closes", 6, 0, 0, None, kMenu, 0, 0, 6, {4}, 10, 0, {"CloseBattleMenu"}, {}, A},
        {"skill switched", 6, 0, 0, None, kExtra, 0, 0, 6, {5}, 10, 0, {"ToggleMemberOption(1)"}, {}, M},
        {"member 0's skill on a shortcut",
         6,
         0,
         0,
         None,
         Button(6),
         0,
         0,
         6,
         {3},
         10,
         0,
         {},
         {"AssignCommandToSlot(1)"},
         M},
        {"third member's skill on a shortcut",
         6,
         0,
         0,
         Fields([](CBattleMenu& m) { m.SkillMember = 2; }),
         Button(6),
         0,
         0,
         6,
         {6},
         10,
         0,
         {"AssignCommandToSlot(1)"},
         {},
         M},
        {"skill list down", 6, 0, 0, None, 0, 0, kDown, 6, {2}, 10, 1, {}, {}, M},
        {"special target's cancel row",
         7,
         0,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             // Row 1 is the cancel row here as well. Confirm returns to the skill list, state 6.
             UsableTwoRows(t, m, p);
             m.TargetCursor = 1;
         },
         kConfirm,
         0,
         0,
         6,
         {0},
         10,
         0,
         {},
         {},
         M},
        {"special the mask rules out",
         7,
         0,
         0,
         Fields([](CBattleMenu& m) {
             // Masking the only usable row refuses the special: sound 3, state 7 kept.
             m.TargetKind = BATTLE_TARGET_USE;
             m.TargetMask[0] = 0;
         }),
         kConfirm,
         0,
         0,
         7,
         {3},
         11,
         0,
         {},
         {},
         M},
        {"special ordered",
         7,
         0,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // SP and its maximum are raised to 99 so the special's cost is met. The order is
             // given and the menu returns to the skill list with sound 0.
             p.sp[2] = p.maxSp[2] = 99;
         },
         kConfirm,
         0,
         0,
         6,
         {0},
         10,
         0,
         {},
         {},
         M},
        {"special the party refuses without the SP",
         7,
         0,
         0,
         [](BattleMenuTest& t, CBattleMenu& m, CCharacter& p) {
             UsableTwoRows(t, m, p);
             // With no SP the special is refused with sound 3, and the target window stays open.
             p.sp[2] = 0;
         },
         kConfirm,
         0,
         0,
         7,
         {3},
         11,
         0,
         {},
         {},
         M},
        {"special target back", 7, 0, 0, UsableTwoRows, kCancel, 0, 0, 6, {1}, 10, 0, {}, {}, M},
        {"special target closes", 7, 0, 0, UsableTwoRows, kMenu, 0, 0, 7, {4}, 11, 0, {"CloseBattleMenu"}, {}, A},
        {"special target on a shortcut",
         7,
         0,
         0,
         UsableTwoRows,
         Button(7),
         0,
         0,
         7,
         {6},
         11,
         0,
         {"AssignCommandToSlot(1)"},
         {},
         M},
        // Settings and shortcuts.
        {"setting opened",
         8,
         0,
         0,
         Fields([](CBattleMenu& m) { m.SettingIndex = 1; }),
         kConfirm,
         0,
         0,
         14,
         {0},
         20,
         0,
         {},
         {},
         M},
        {"settings back", 8, 0, 0, None, kCancel, 0, 0, 0, {1}, 1, 0, {}, {}, M},
        {"settings close", 8, 0, 0, None, kMenu, 0, 0, 8, {4}, 12, 0, {"CloseBattleMenu"}, {}, A},
        {"settings down", 8, 0, 0, None, 0, 0, kDown, 8, {2}, 12, 1, {}, {}, M},
        {"shortcut row chosen", 9, 0, 0, None, kConfirm, 0, 0, 10, {0}, 14, 0, {}, {}, M},
        {"shortcut rows back", 9, 0, 0, None, kCancel, 0, 0, 8, {1}, 12, 0, {}, {}, M},
        {"shortcut rows close", 9, 0, 0, None, kMenu, 0, 0, 9, {4}, 13, 0, {"CloseBattleMenu"}, {}, A},
        {"shortcut rows wrap up", 9, 0, 0, None, 0, 0, kUp, 9, {2}, 13, 9, {}, {}, M},
        {"an item for the shortcut", 10, 3, 0, None, kConfirm, 0, 0, 11, {0}, 15, 0, {}, {}, M},
        {"no item to put on it", 10, 0, 0, None, kConfirm, 0, 0, 10, {3}, 14, 0, {}, {}, M},
        {"a magic for the shortcut",
         10,
         0,
         3,
         Fields([](CBattleMenu& m) { m.ShortcutAction = 1; }),
         kConfirm,
         0,
         0,
         12,
         {0},
         17,
         0,
         {},
         {},
         M},
        {"a skill for the shortcut",
         10,
         0,
         0,
         Fields([](CBattleMenu& m) { m.ShortcutAction = 2; }),
         kConfirm,
         0,
         0,
         13,
         {0},
         19,
         0,
         {},
         {},
         M},
        {"the shortcut cleared",
         10,
         0,
         0,
         [](BattleMenuTest&, CBattleMenu& m, CCharacter& p) {
             // Action row 3 clears the slot. The slot row Reach left selected writes to
             // quickSlots[0][2], so that entry is filled first to prove the clear empties it.
             m.ShortcutAction = 3;
             p.quickSlots[0][2] = {2, 5};
         },
         kConfirm,
         0,
         0,
         9,
         {6},
         13,
         0,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) {
             // Both the kind and the id are zeroed, not only the kind.
             EXPECT_EQ(p.quickSlots[0][2].kind, 0);
             EXPECT_EQ(p.quickSlots[0][2].id, 0);
         }},
        {"shortcut action back", 10, 0, 0, None, kCancel, 0, 0, 9, {1}, 13, 0, {}, {}, M},
        {"shortcut action closes", 10, 0, 0, None, kMenu, 0, 0, 10, {4}, 14, 0, {"CloseBattleMenu"}, {}, A},
        {"shortcut action down", 10, 0, 0, None, 0, 0, kDown, 10, {2}, 14, 1, {}, {}, M},
        {"the list's first item written to the last row's slot",
         11,
         3,
         0,
         [](BattleMenuTest&, CBattleMenu& m, CCharacter&) {
             // Slot row 9 writes to quickSlots[1][5], and slot row 4 (below) to quickSlots[1][0].
             // After writing, the slot rows return with the written row still selected.
             m.ShortcutSlot = 9;
             m.ListIndex = 0;
         },
         kConfirm,
         0,
         0,
         9,
         {6},
         13,
         9,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) {
             EXPECT_EQ(p.quickSlots[1][5].kind, 2);
             // With three items held, list row 0 is item 2.
             EXPECT_EQ(p.quickSlots[1][5].id, 2) << "the list holds the highest id first";
         }},
        {"shortcut items back", 11, 3, 0, None, kCancel, 0, 0, 10, {1}, 14, 0, {}, {}, M},
        {"shortcut items close", 11, 3, 0, None, kMenu, 0, 0, 11, {4}, 15, 0, {"CloseBattleMenu"}, {}, A},
        {"shortcut items down", 11, 3, 0, None, 0, 0, kDown, 11, {2}, 15, 1, {}, {}, M},
        {"magic written to row 4's slot",
         12,
         0,
         3,
         Fields([](CBattleMenu& m) { m.ShortcutSlot = 4; }),
         kConfirm,
         0,
         0,
         9,
         {6},
         13,
         4,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_EQ(p.quickSlots[1][0].kind, 1); }},
        {"shortcut magic back", 12, 0, 3, None, kCancel, 0, 0, 10, {1}, 14, 1, {}, {}, M},
        {"shortcut magic closes", 12, 0, 3, None, kMenu, 0, 0, 12, {4}, 17, 0, {"CloseBattleMenu"}, {}, A},
        {"shortcut magic switched", 12, 0, 3, None, kExtra, 0, 0, 12, {5}, 17, 0, {"ToggleSkillEnabled(0)"}, {}, M},
        {"skill written",
         13,
         0,
         0,
         Fields([](CBattleMenu& m) { m.SkillIndex = 1; }),
         kConfirm,
         0,
         0,
         9,
         {6},
         13,
         0,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) {
             // Kind 4 marks a skill, as kind 2 marks an item and kind 1 a magic. List index 1
             // stores id 2.
             EXPECT_EQ(p.quickSlots[0][2].kind, 4);
             EXPECT_EQ(p.quickSlots[0][2].id, 2);
         }},
        {"shortcut skills back", 13, 0, 0, None, kCancel, 0, 0, 10, {1}, 14, 2, {}, {}, M},
        {"shortcut skills close", 13, 0, 0, None, kMenu, 0, 0, 13, {4}, 19, 0, {"CloseBattleMenu"}, {}, A},
        {"shortcut skill switched", 13, 0, 0, None, kExtra, 0, 0, 13, {5}, 19, 0, {"ToggleMemberOption(21)"}, {}, M},
        {"shortcut skills down", 13, 0, 0, None, 0, 0, kDown, 13, {2}, 19, 1, {}, {}, M},
        // Options.
        {"heal threshold stored",
         16,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 3; }),
         kConfirm,
         0,
         0,
         8,
         {0},
         12,
         3,
         {"SetBattleOption(3)"},
         {},
         M},
        {"item priority stores the value shown first as 1",
         21,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 0; }),
         kConfirm,
         0,
         0,
         8,
         {0},
         12,
         8,
         {"SetBattleOption(401)"},
         {},
         M},
        {"leader stored",
         14,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 2; }),
         kConfirm,
         0,
         0,
         8,
         {0},
         12,
         1,
         {},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_EQ(p.Leader(), 2); }},
        {"AI magic stored without a sound of its own",
         15,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 1; }),
         kConfirm,
         0,
         0,
         8,
         {0},
         12,
         2,
         {"RebuildMemberIndicators"},
         {},
         M,
         [](BattleMenuTest&, CBattleMenu&, CCharacter& p) { EXPECT_TRUE(MagicOff::IsSet(p.partyWordC)); }},
        {"option back", 20, 0, 0, None, kCancel, 0, 0, 8, {1}, 12, 7, {}, {"SetBattleOption(300)"}, M},
        {"option closes", 22, 0, 0, None, kMenu, 0, 0, 22, {4}, 26, 1, {"CloseBattleMenu"}, {}, A},
        {"option down",
         17,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 0; }),
         0,
         0,
         kDown,
         17,
         {2},
         22,
         1,
         {},
         {},
         M},
        {"ailment toggled",
         19,
         0,
         0,
         Fields([](CBattleMenu& m) { m.OptionValue = 3; }),
         kConfirm,
         0,
         0,
         19,
         {5},
         23,
         1,
         {"TogglePartyOptionBit(8)"},
         {},
         M},
        {"ailment toggled by button 3",
         19,
         0,
         0,
         None,
         kExtra,
         0,
         0,
         19,
         {5},
         23,
         0,
         {"TogglePartyOptionBit(5)"},
         {},
         M},
        {"ailments back", 19, 0, 0, None, kCancel, 0, 0, 8, {1}, 12, 6, {}, {}, M},
        {"ailments close", 19, 0, 0, None, kMenu, 0, 0, 19, {4}, 23, 0, {"CloseBattleMenu"}, {}, A},
        {"ailments right", 19, 0, 0, None, 0, 0, kRight, 19, {2}, 23, 0, {"SetBattleMenuCursorX(56)"}, {}, M},
        // Escape.
        {"escape's cancel row", 23, 0, 0, None, kConfirm, 0, 0, 0, {0}, 1, 0, {}, {"BeginBattleEnd(2)"}, M},
        {"escape",
         23,
         0,
         0,
         Fields([](CBattleMenu& m) { m.EscapeCursor = 0; }),
         kConfirm,
         0,
         0,
         23,
         {24},
         27,
         0,
         {"BeginBattleEnd(2)"},
         {},
         M},
        {"escape with nobody able to act",
         23,
         0,
         0,
         Fields(
             [](CBattleMenu& m) {
                 // With flags cleared the run is refused: sound 3, no BeginBattleEnd, and the
                 // escape window stays.
                 m.EscapeCursor = 0;
                 m.flags = 0;
             }),
         kConfirm,
         0,
         0,
         23,
         {3},
         27,
         0,
         {},
         {"BeginBattleEnd(2)"},
         M},
        {"escape back", 23, 0, 0, None, kCancel, 0, 0, 0, {1}, 1, 0, {}, {}, M},
        {"escape closes", 23, 0, 0, None, kMenu, 0, 0, 23, {4}, 27, 1, {"CloseBattleMenu"}, {}, A},
        {"escape up", 23, 0, 0, None, 0, 0, kUp, 23, {2}, 27, 0, {}, {}, M},
    };
    // Every row starts from the same base. Items, magic, the three shortcut slots the table
    // writes, the party words and full HP are all set again before Reach.
    for (const HandlerCase& c : cases) {
        SCOPED_TRACE(std::string("state ") + std::to_string(c.state) + ": " + c.name);
        HoldItems(c.items);
        LearnMagic(c.magic);
        // Only [0][2], [1][0] and [1][5] are written by rows, so only these are emptied.
        party().quickSlots[0][2] = {};
        party().quickSlots[1][0] = party().quickSlots[1][5] = {};
        MagicOff::Clear(party().partyWordC);
        ItemCooldownRunning::Clear(party().partyWordB);
        ItemUsesLimited::Clear(party().partyWordD);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            party().hp[m] = party().maxHp[m];
        // Escape allowed and leader 0 are the base every row expects. A row that wants otherwise
        // changes them in its tweak.
        EscapeAllowed::Set(party().partyWordD, 1);
        LeaderField::Set(party().partyWordC, 0);
        // Reach opens the state first, then the tweak changes fields, so that entering does not
        // overwrite them.
        Reach(c.state);
        c.tweak(*this, menu(), party());
        // Re-applies the current state so the cursor follows fields the tweak changed. It does not
        // re-enter the state: entering the command window puts TopCursor back to 0, as the opening
        // test shows, which would undo Top(n).
        menu().SetBattleMenuState(menu().BattleMenuState);
        // Applying the state again may trace calls, and the row's call lists must see only its
        // frame.
        SceneTrace::Clear();
        keys.heldButtons = c.held;
        Frame(c.pushed, c.directions);
        // Held buttons are cleared at once so they cannot leak into the next row.
        keys.heldButtons = 0;
        EXPECT_EQ(menu().BattleMenuState, c.nextState);
        EXPECT_EQ(TakeSounds(), c.sounds);
        EXPECT_EQ(menu().CursorFrame, c.frame);
        // The row is checked through its Y position, computed by RowY for the expected frame.
        EXPECT_EQ(menu().CursorY, RowY(c.frame, c.row));
        for (const std::string& call : c.calls)
            EXPECT_TRUE(HasCall(call)) << call;
        for (const std::string& call : c.absent)
            EXPECT_FALSE(HasCall(call)) << call;
        EXPECT_EQ(party().GetBattlePhase(), c.phase);
        c.check(*this, menu(), party());
    }
}

// The escape window lets the party run while any member can act, neither
// knocked out nor bound nor stopped: member 0 alone as much as the others.
TEST_F(BattleMenuHandlerTest, TheEscapeWindowLetsThePartyRunWhileAnyMemberCanAct)
{
    struct Case {
        const char* members; // per member: '-' able, 'k' knocked out, 'b' bound, 's' stopped
        bool canEscape;
    };
    // The single able member is put in each of the three places. Then come all-unable mixes of
    // bound, stopped and knocked out.
    const Case cases[] = {{"-kk", true}, {"k-k", true}, {"kk-", true}, {"bsk", false}, {"sbb", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        for (int i = 0; i < 4; ++i)
            soundEffects.CountPlaySEFrame(); // the case before's sound holds back none of this one's
        Reach(BATTLE_MENU_COMMAND);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            BattleMember& member = party().members[m];
            // Each member gets at most one of bind or stop; knocked out is a separate state field.
            KnockedOut::Set(member.state, c.members[m] == 'k' ? 1u : 0u);
            member.effectBits = c.members[m] == 'b' ? 1u << EFFECT_BIND : c.members[m] == 's' ? 1u << EFFECT_STOP : 0u;
        }
        menu().TopCursor = 4;
        // Confirm on command row 4 opens the escape window whether or not anyone can run. The ask
        // comes only when the run is chosen.
        Frame(kConfirm);
        ASSERT_EQ(menu().BattleMenuState, BATTLE_MENU_ESCAPE);
        EXPECT_EQ(menu().CanEscape(), c.canEscape);
        TakeSounds();
        // Row 0 of the escape window is the run row, as in the table's escape row.
        menu().EscapeCursor = 0;
        Frame(kConfirm);
        EXPECT_EQ(HasCall("BeginBattleEnd(2)"), c.canEscape);
        // Exactly one sound per case: the escape sound or the refusal.
        EXPECT_EQ(TakeSounds(), std::vector<int>{c.canEscape ? SE_ESCAPE : SE_REFUSE});
    }
}

TEST_F(BattleMenuHandlerTest, OpeningShowsTheCommandWindowAndFadesTheCircleLoop)
{
    HoldItems(2);
    // A nonzero cursor shows that opening resets it to row 0.
    menu().TopCursor = 3;
    // A loop sound is started so that opening has one to fade out. The calls are then cleared so
    // that only opening's calls are seen.
    ThePlaySE->SetLoopSE(0, true, false);
    soundCalls.clear();
    menu().EnterBattleMenuState(BATTLE_MENU_COMMAND);
    EXPECT_EQ(party().GetBattlePhase(), BATTLE_PHASE_MENU);
    EXPECT_EQ(menu().TopCursor, 0);
    EXPECT_EQ(menu().CursorFrame, BATTLE_FRAME_COMMAND);
    // The cursor stands 18 units left of the command frame's left edge, level with its top.
    EXPECT_EQ(menu().CursorX, frame(BATTLE_FRAME_COMMAND).left - 18.0f);
    EXPECT_EQ(menu().CursorY, frame(BATTLE_FRAME_COMMAND).top);
    ASSERT_FALSE(soundCalls.empty());
    // Fading the loop is the first sound call opening makes.
    EXPECT_EQ(soundCalls.front().rfind("FadeOut(", 0), 0u) << soundCalls.front();
    EXPECT_EQ(TakeSounds(), std::vector<int>{SE_MENU_OPEN_CLOSE});
}

TEST_F(BattleMenuHandlerTest, ClosingFadesTheCircleLoopBackOnlyWhileACircleLives)
{
    for (bool circle : {false, true}) {
        SCOPED_TRACE(circle ? "a circle lives" : "no circle");
        // Each pass starts with no circles and spawns at most one, so the two passes differ only
        // in whether a circle lives.
        battle->circles.ClearMagicCircles();
        if (circle)
            battle->circles.SpawnMagicCircle(1, 0, 300, 0, false);
        // The loop is restarted on each pass, so the second pass does not depend on the first's
        // fade.
        ThePlaySE->SetLoopSE(0, true, false);
        Open();
        soundCalls.clear();
        Frame(kMenu);
        EXPECT_EQ(party().GetBattlePhase(), BATTLE_PHASE_ACTION);
        bool fadedIn = false;
        for (const std::string& call : soundCalls)
            fadedIn = fadedIn || call.rfind("FadeIn(", 0) == 0;
        EXPECT_EQ(fadedIn, circle);
    }
}

// Values read from the party's words are kept inside their windows, so a
// saved leader of 3 or an option of 15 never puts the cursor below the last row.
TEST_F(BattleMenuHandlerTest, OptionWindowsOpenOnTheStoredValueKeptInRange)
{
    struct Case {
        int state;
        std::function<void(CCharacter&)> store;
        int count, value;
    };
    // A stored value past the last row is clamped: leader 3 becomes row 2 of 3, and a heal value
    // of 15 becomes row 9 of 10. Item priority and chant check read their bits inverted.
    // HealLeaderFirst 1 opens on row 0, and IgnoreStockCheck 0 opens on row 1.
    const Case cases[] = {
        {BATTLE_MENU_LEADER, [](CCharacter& p) { LeaderField::Set(p.partyWordC, 1); }, 3, 1},
        {BATTLE_MENU_LEADER, [](CCharacter& p) { LeaderField::Set(p.partyWordC, 3); }, 3, 2},
        {BATTLE_MENU_AI_MAGIC, [](CCharacter& p) { MagicOff::Set(p.partyWordC, 1); }, 2, 1},
        {BATTLE_MENU_HEAL_PERCENT, [](CCharacter& p) { HpThresholdA::Set(p.partyWordC, 4); }, 10, 4},
        {BATTLE_MENU_HEAL_PERCENT, [](CCharacter& p) { HpThresholdA::Set(p.partyWordC, 15); }, 10, 9},
        {BATTLE_MENU_PRAYER_PERCENT, [](CCharacter& p) { HpThresholdIndex::Set(p.partyWordD, 12); }, 10, 9},
        {BATTLE_MENU_GROUP_HEAL_PERCENT, [](CCharacter& p) { HpThresholdB::Set(p.partyWordC, 7); }, 10, 7},
        {BATTLE_MENU_INTERRUPT, [](CCharacter& p) { KeepActionsOption::Set(p.partyWordD, 1); }, 2, 1},
        {BATTLE_MENU_ITEM_PRIORITY, [](CCharacter& p) { HealLeaderFirst::Set(p.partyWordC, 1); }, 2, 0},
        {BATTLE_MENU_CHANT_CHECK, [](CCharacter& p) { IgnoreStockCheck::Set(p.partyWordC, 0); }, 2, 1},
        {BATTLE_MENU_CHANT_CHECK, [](CCharacter& p) { IgnoreStockCheck::Set(p.partyWordC, 1); }, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Reach(BATTLE_MENU_SETTINGS);
        c.store(party());
        menu().EnterBattleMenuState(c.state);
        EXPECT_EQ(menu().OptionCount, c.count);
        EXPECT_EQ(menu().OptionValue, c.value);
        // The cursor stands on the row of the kept value, not of the raw stored value.
        EXPECT_EQ(menu().CursorY, RowY(menu().CursorFrame, c.value));
    }
}

TEST_F(BattleMenuHandlerTest, EverySettingsRowOpensItsWindow)
{
    // Row 0 opens the shortcut slots; rows 1 to 9 open the option windows 14 to 22 in order.
    const int opened[10] = {9, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    // Rows 3, 4 and 5 share frame 22, while every other row has a frame of its own.
    const int frames[10] = {13, 20, 21, 22, 22, 22, 23, 24, 25, 26};
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        Reach(BATTLE_MENU_SETTINGS);
        // The row is set directly, since Reach stops on the settings window.
        menu().SettingIndex = row;
        Frame(kConfirm);
        EXPECT_EQ(menu().BattleMenuState, opened[row]);
        EXPECT_EQ(menu().CursorFrame, frames[row]);
        EXPECT_EQ(TakeSounds(), std::vector<int>{SE_CONFIRM});
    }
}

// Toggling an ailment, by confirm or by button 3, stops member 2's cure
// (magic 17) now that the choices changed; any other magic goes on.
TEST_F(BattleMenuHandlerTest, TogglingAnAilmentStopsMemberTwosCureOnly)
{
    const struct {
        int button;
        std::uint32_t magic;
        bool stops;
    } cases[] = {{kConfirm, 17, true}, {kExtra, 17, true}, {kConfirm, 16, false}, {kExtra, 18, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "button " << c.button << ", magic " << c.magic);
        LeaderField::Set(party().partyWordC, 0);
        Reach(BATTLE_MENU_AILMENTS);
        BattleMember& third = party().members[2];
        // The third member is put mid-cast of the case's magic, so the toggle's effect on it can
        // be seen.
        ActionState::Set(third.state, ACTION_MAGIC);
        MagicIdField::Set(third.state, c.magic);
        Frame(c.button, 0);
        EXPECT_EQ(menu().BattleMenuState, BATTLE_MENU_AILMENTS);
        // Only magic 17 is stopped, and the member is set free. Magic 16 and 18 keep going.
        EXPECT_EQ(third.Action(), c.stops ? ACTION_FREE : ACTION_MAGIC);
        // The action is reset so the next case starts with the member free.
        ActionState::Set(third.state, ACTION_FREE);
    }
}

TEST_F(BattleMenuHandlerTest, TheAilmentGridWrapsInTwoColumnsOfSeven)
{
    Reach(BATTLE_MENU_AILMENTS);
    // The same 18-unit offset from the frame's left edge as the command cursor.
    const float left = frame(BATTLE_FRAME_AILMENTS).left - 18.0f;
    // The value is twice the row plus the column. Up from value 0 wraps to row 6, column 0, which
    // is value 12.
    Frame(0, kUp);
    EXPECT_EQ(menu().OptionValue, 12);
    EXPECT_EQ(menu().CursorY, RowY(BATTLE_FRAME_AILMENTS, 6));
    EXPECT_EQ(menu().CursorX, left);
    Frame(0, kRight);
    EXPECT_EQ(menu().OptionValue, 13);
    // The second column stands 56 units right of the first, the step the table's right-press row
    // also traces.
    EXPECT_EQ(menu().CursorX, left + 56.0f);
    Frame(0, kRight);
    EXPECT_EQ(menu().OptionValue, 12) << "right from the second column wraps within the row";
}

// The special target window asks about the chosen special of the third
// member: the first (the prayer) helps only while it is hurt, the second
// only while it is free of the effect it cures. Neither is aimed at a member.
TEST_F(BattleMenuHandlerTest, TheSpecialTargetWindowAsksAboutTheChosenSpecial)
{
    const struct {
        const char* name;
        int skill;
        bool hurt, cured;
        int state;
        std::uint8_t mark;
    } cases[] = {
        {"prayer, hurt", 0, true, false, BATTLE_MENU_SKILL_TARGET, USE_MARK_VALID},
        {"prayer, unhurt", 0, false, false, BATTLE_MENU_SKILL_TARGET, USE_MARK_NO_EFFECT},
        {"second special, free", 1, false, false, BATTLE_MENU_SKILL_TARGET, USE_MARK_VALID},
        {"second special, cured already", 1, true, true, BATTLE_MENU_SKILL_TARGET, USE_MARK_NO_EFFECT},
        {"no third special", 2, true, false, BATTLE_MENU_SKILLS, USE_MARK_NONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The third member is hurt at 100 of 200 or unhurt at 200. SP 200 keeps cost out of the
        // picture.
        party().maxHp[THIRD_MEMBER] = 200;
        party().hp[THIRD_MEMBER] = c.hurt ? 100 : 200;
        party().sp[THIRD_MEMBER] = 200;
        // Bit 4 stands for the effect the second special cures; set, it leaves that special
        // nothing to do.
        party().members[THIRD_MEMBER].effectBits = c.cured ? 1u << 4 : 0u;
        Open();
        menu().EnterBattleMenuState(BATTLE_MENU_SKILL_MEMBER);
        menu().SkillMember = THIRD_MEMBER;
        menu().EnterBattleMenuState(BATTLE_MENU_SKILLS);
        menu().SkillIndex = static_cast<std::int8_t>(c.skill);
        // The mark is cleared first, so whatever is read afterwards is what entering the target
        // window wrote.
        menu().TargetMask[0] = USE_MARK_NONE;
        menu().EnterBattleMenuState(BATTLE_MENU_SKILL_TARGET);
        // With no third special, entering the target is refused. The skill list stays open and the
        // mark stays empty.
        EXPECT_EQ(menu().BattleMenuState, c.state);
        EXPECT_EQ(menu().TargetMask[0], c.mark);
        if (c.state == BATTLE_MENU_SKILL_TARGET) {
            // The specials always use the two-row use window, never a members window.
            EXPECT_EQ(menu().TargetKind, BATTLE_TARGET_USE);
        }
    }
}

} // namespace

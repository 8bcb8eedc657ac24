// The equipment pages (member, slot, candidates with their preview, the
// window for no candidate) and the skill pages: what each button does, what
// the preview says of a candidate, and the candidate list's rows and pages.
#include "MenuEquipFixture.h"

namespace menutest {
namespace {

// Pressing button 6 files the skill in quick slot 6 − 4 = 2 of the first set, which is the slot
// the skill test reads back.
constexpr int kShortcutFirstFree = 6; // buttons 4 and 5 only in the second set
// A map header flag bit. With it set, equipping is expected to note RestoreParty; with the flag
// word at 0 it is not.
constexpr std::uint32_t kRestoring = 1u << 31;

// Member 0 wears sword 0 and armour 0 and holds three kinds of each. Its figures are set to match
// what it wears, so every preview is read against attack 20, defence 15, SP 30, stamina 100 and
// colour levels of 3.
class EquipPagesTest : public EquipTest {
protected:
    void SetUp() override
    {
        EquipTest::SetUp();
        // On the base attack of 10, the preview table shows sword 0 at attack 20 and SP 30, and
        // sword 1 at attack 28 and SP 32.
        Weapon(0, 0, u"木の剣", 10, 30);
        Weapon(0, 1, u"鉄の剣", 18, 32, 1);
        Weapon(0, 2, u"銅の剣", 12, 30);
        // The cloth adds 5 to defence. The preview table shows armour 1 taking defence to 12,
        // stamina to 95 and the first two colour levels to 2 and 4.
        Guard(3, 0, u"布の服", {{0, 0, 5, 0}});
        Guard(3, 1, u"赤の鎧", {{0, 0, 2, 0}, -1, {1, -1, 0, 0}});
        Guard(3, 2, u"皮の鎧", {{0, 0, 7, 0}});
        // Sword 0 and armour 0 are worn, and the figures set below already count them.
        parts->party.equipment[EQUIP_WEAPON][0] = 0;
        parts->party.equipment[EQUIP_ARMOR][0] = 0;
        HoldWeapon(0, 0);
        HoldWeapon(0, 1);
        HoldWeapon(0, 2);
        // The list holds one row per kind, so two pieces of sword 0 still take a single row.
        HoldWeapon(0, 0, 2); // a second wooden sword: three listed
        HoldArmour(0, 0, 2);
        HoldArmour(0, 1);
        HoldArmour(0, 2);
        BaseStats(0, {10, 10, 10, 12}); // the wooden sword and the cloth add 10 and 5
        // These are the figures each preview is compared with, mark by mark: attack, defence and
        // two more stats, SP 30, stamina 100 and four colour levels of 3.
        Figures(0, {20, 10, 15, 12}, 30, 100, {3, 3, 3, 3});
    }
    // Member 0's weapon list of `count` swords: the three of every case, then
    // swords 3 and on with attack 10 + id.
    void OpenWeaponsOf(int count)
    {
        // Ids start after the three fixture swords, so a count of 3 or less adds none. A count of
        // 14 adds ids 3 to 13, with attack 13 to 23.
        for (int id = 3; id < count; ++id) {
            Weapon(0, id, u"剣", 10 + id);
            HoldWeapon(0, id);
        }
        OpenCandidates(0, EQUIP_WEAPON);
    }
    // Preview texts are counted, so the string is built from the pointer and its length rather
    // than read up to a terminator.
    static std::u16string Text(const char16_t* text, int length) { return std::u16string(text, length); }
    // True when any noted call starts with `call`; the fixture's Noted needs the whole text to
    // match.
    bool NotedWith(const std::string& call) const
    {
        for (const auto& noted : SceneTrace::Calls())
            if (noted.rfind(call, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(EquipPagesTest, ThePreviewOfACandidate)
{
    // Each row holds the slot kind (0 weapon, 1 armour) and the candidate id, with -1 for an empty
    // slot. It then gives the expected texts and marks for the four stats, SP, stamina and the
    // four colour levels.
    const struct {
        const char* what;
        int kind;
        int candidate;
        std::array<const char16_t*, 4> stats;
        // A mark reads 2 for a figure above the current one, 1 for the same and 0 for below. The
        // iron sword's 28 against attack 20 gives 2; no armour's defence of 10 against 15 gives 0.
        std::array<int, 4> statMarks;
        const char16_t* sp;
        int spMark;
        const char16_t* stamina;
        int staminaMark;
        // These are the expected colour levels after the change; their marks are compared against
        // the levels of 3 set in SetUp.
        std::array<int, 4> levels;
        std::array<int, 4> levelMarks;
    } cases[] = {
        {"a stronger weapon",
         0,
         1,
         {u"28", u"10", u"15", u"12"},
         {2, 1, 1, 1},
         u"32",
         2,
         u"105",
         2,
         {3, 3, 3, 3},
         {1, 1, 1, 1}},
        {"the worn weapon again",
         0,
         0,
         {u"20", u"10", u"15", u"12"},
         {1, 1, 1, 1},
         u"30",
         1,
         u"100",
         1,
         {3, 3, 3, 3},
         {1, 1, 1, 1}},
        {"armour lowering red and raising blue",
         1,
         1,
         {u"20", u"10", u"12", u"12"},
         {1, 1, 0, 1},
         u"30",
         1,
         u"95",
         0,
         {2, 4, 3, 3},
         {2, 0, 1, 1}},
        {"no armour at all",
         1,
         -1,
         {u"20", u"10", u"10", u"12"},
         {1, 1, 0, 1},
         u"30",
         1,
         u"100",
         1,
         {3, 3, 3, 3},
         {1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fills menu().equipPreview for member 0. The candidate -1 previews the slot left empty,
        // so defence falls to the base 10.
        menu().ComputeEquipPreview(0, c.kind, c.candidate);
        const EquipPreview& p = menu().equipPreview;
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(Text(p.statText[s], p.statLength[s]), c.stats[s]) << "stat " << s;
            // Each stat text must also carry a zero right after its counted characters.
            EXPECT_EQ(p.statText[s][p.statLength[s]], 0) << "the stat texts end in a zero";
            EXPECT_EQ(p.statChange[s], c.statMarks[s]) << "stat " << s;
            EXPECT_EQ(p.colourLevel[s], c.levels[s]) << "colour " << s;
            EXPECT_EQ(p.colourChange[s], c.levelMarks[s]) << "colour " << s;
        }
        EXPECT_EQ(Text(p.spText, p.spLength), c.sp);
        EXPECT_EQ(p.spChange, c.spMark);
        EXPECT_EQ(Text(p.staminaText, p.staminaLength), c.stamina);
        EXPECT_EQ(p.staminaChange, c.staminaMark);
    }
}

// The weapon list holds only what is held. The armour list adds a last row for wearing nothing,
// whose id reads -1.
TEST_F(EquipPagesTest, CandidateListsAndTheWearNothingRow)
{
    OpenCandidates(0, EQUIP_WEAPON);
    ASSERT_EQ(menu().mode, MenuEquipList);
    EXPECT_EQ(menu().mainList.count, 3) << "three weapons, no row for wearing nothing";
    EXPECT_EQ(menu().mainList.rowsOnPage, 3);
    EXPECT_EQ(menu().equipCategory, EQUIP_CATEGORY_WEAPON);

    OpenCandidates(0, EQUIP_ARMOR);
    ASSERT_EQ(menu().mode, MenuEquipList);
    EXPECT_EQ(menu().mainList.count, 4) << "three pieces of armour and wearing nothing";
    EXPECT_EQ(menu().mainList.rowsOnPage, 4);
    EXPECT_EQ(menu().equipCategory, EQUIP_CATEGORY_ARMOR);
    // The defence each armour id adds, indexed by the first row's id because the list's order is
    // read from the menu, not assumed. If armour 2 came first, the preview would read 15 − 5 + 7 =
    // 17.
    const int defenceBonus[3] = {5, 2, 7};
    const int first = menu().GetEquipListItemId();
    ASSERT_GE(first, 0);
    // Every expected defence here, 12 to 17, has two digits.
    EXPECT_EQ(menu().equipPreview.statLength[2], 2);
    EXPECT_EQ(std::stoi(std::string(menu().equipPreview.statText[2], menu().equipPreview.statText[2] + 2)),
              15 - 5 + defenceBonus[first])
        << "entering previews the first candidate";

    // Down to the last row: wearing nothing, previewed as no armour.
    for (int row = 0; row < 3; ++row) {
        // Three presses from row 0 land on row 3, the wearing-nothing row.
        keys.Press(fakes::FakeKeyInput::kDown);
        Frame();
    }
    EXPECT_EQ(menu().mainList.position, 3);
    EXPECT_EQ(menu().GetEquipListItemId(), -1);
    // With no armour only the base defence of 10 remains, which is below the current 15.
    EXPECT_EQ(Text(menu().equipPreview.statText[2], menu().equipPreview.statLength[2]), u"10");
    EXPECT_EQ(menu().equipPreview.statChange[2], EQUIP_FALLS);
}

// A page counts only the entries that exist, and RefreshEquipList pulls a cursor that lies past
// the list back inside it.
TEST_F(EquipPagesTest, AListShorterThanItsPageKeepsTheCursorInside)
{
    // Fourteen swords at ten a page give a full first page and four entries on the second.
    OpenWeaponsOf(14);
    ASSERT_EQ(menu().mainList.count, 14);
    ASSERT_EQ(menu().mainList.pageCount, 2);

    // Past the last page: the first entry of the new last page.
    menu().mainList.page = 1;
    menu().mainList.position = 13;
    // Swords 5 to 13 are dropped, leaving ids 0 to 4: five entries on one page.
    for (int id = 5; id < 14; ++id)
        data().heldWeapons[0][id] = 0;
    menu().RefreshEquipList(true);
    EXPECT_EQ(menu().mainList.pageCount, 1);
    EXPECT_EQ(menu().mainList.page, 0);
    EXPECT_EQ(menu().mainList.position, 0);
    EXPECT_EQ(menu().mainList.rowsOnPage, 5);
    // The cursor's y is the window top plus 11 plus 26 a row, so row 0 sits at top + 11.
    EXPECT_EQ(menu().cursorY, rect(10).top + 11.0f) << "on the page's first row";

    // Past the end on the same page: the last entry.
    menu().mainList.position = 4;
    // Dropping sword 4 leaves four entries, so position 4 falls back to 3, drawn at top + 11 + 78.
    data().heldWeapons[0][4] = 0;
    menu().RefreshEquipList(true);
    EXPECT_EQ(menu().mainList.position, 3);
    EXPECT_EQ(menu().cursorY, rect(10).top + 11.0f + 26.0f * 3);
}

TEST_F(EquipPagesTest, APageTurnOntoAShortLastPagePreviewsTheEntryUnderTheCursor)
{
    // Fifteen swords: ten on page 0 and five on page 1.
    OpenWeaponsOf(15);
    ASSERT_EQ(menu().mainList.count, 15);
    // Seven presses put the cursor on row 7 of the first page, so the page turn aims ten entries
    // further.
    for (int row = 0; row < 7; ++row) {
        keys.Press(fakes::FakeKeyInput::kDown);
        Frame();
    }
    ASSERT_EQ(menu().mainList.position, 7);
    // A full page's window (11) holds the page text at its foot.
    const std::u16string pageText(menu().pageLines[0].text, menu().pageLines[0].length);
    const auto full = Drawn([&] { menu().DrawEquipCandidateList(); });
    const DrawnText* line = FindText(full, pageText);
    ASSERT_NE(line, nullptr);
    // The page line sits 34 pixels above the bottom of window 11.
    EXPECT_EQ(line->y, rect(11).bottom - 34.0f);

    // Entry 17 does not exist: the cursor stops on entry 14, and so does the preview.
    keys.Press(fakes::FakeKeyInput::kRight);
    Frame();
    EXPECT_EQ(menu().mainList.page, 1);
    EXPECT_EQ(menu().mainList.position, 14);
    EXPECT_EQ(menu().mainList.rowsOnPage, 5);
    // The id shown on entry 14 comes from the sorted weapon list, so the expected attack is worked
    // out from whichever sword it turns out to be.
    const int shown = data().categoryList[ITEM_CATEGORY_WEAPON][14];
    ASSERT_GE(shown, 0);
    EXPECT_EQ(menu().GetEquipListItemId(), shown);
    // Base attack 10 plus the sword's own: 10, 18 or 12 for the fixture swords and 10 + id for the
    // rest. Sword 14 would give 10 + 24 = 34.
    const int attack = 10 + (shown < 3 ? std::array<int, 3>{10, 18, 12}[shown] : 10 + shown);
    const EquipPreview& p = menu().equipPreview;
    // Built as two digits, which holds for every sword here; the highest, sword 14, makes 34.
    EXPECT_EQ(Text(p.statText[0], p.statLength[0]),
              std::u16string(u"") + char16_t(u'0' + attack / 10) + char16_t(u'0' + attack % 10))
        << "the base 10 and the sword's own attack";
    // Compared with the current attack of 20 from SetUp.
    EXPECT_EQ(p.statChange[0], attack > 20 ? EQUIP_RISES : (attack == 20 ? EQUIP_STAYS : EQUIP_FALLS));
}

// For each of three members and three slots, only one piece, id 4, is held. It must be listed
// first and drawn with its own name.
TEST_F(EquipPagesTest, EveryMemberAndSlotListsItsOwnCandidates)
{
    for (int member = 0; member < 3; ++member)
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE("member " + std::to_string(member) + " slot " + std::to_string(kind));
            // All held equipment is cleared, so this round's piece is the only candidate.
            std::memset(data().heldWeapons, 0, sizeof data().heldWeapons);
            std::memset(data().heldArmor, 0, sizeof data().heldArmor);
            std::memset(data().heldAccessories, 0, sizeof data().heldAccessories);
            // A fullwidth digit 3 × member + kind, from 0 to 8, makes each round's name distinct,
            // so a name left over from an earlier round cannot pass.
            const std::u16string name = u"品" + std::u16string(1, static_cast<char16_t>(u'０' + 3 * member + kind));
            if (kind == EQUIP_WEAPON) {
                Weapon(member, 4, name, 5);
                HoldWeapon(member, 4);
            } else if (kind == EQUIP_ARMOR) {
                // Armour goes in a category offset by the member, while every member's accessory
                // shares one category.
                Guard(EQUIP_CATEGORY_ARMOR + member, 4, name, {{0, 0, 1, 0}});
                HoldArmour(member, 4);
            } else {
                Guard(EQUIP_CATEGORY_ACCESSORY, 4, name, {{0, 0, 1, 0}});
                HoldAccessory(4);
            }
            OpenCandidates(member, kind);
            ASSERT_EQ(menu().mode, MenuEquipList);
            EXPECT_EQ(menu().GetEquipListItemId(), 4);
            // The list's first row (window 10: one page) names that piece.
            text.drawn.clear();
            menu().DrawEquipCandidateList();
            // The first row's text starts 10 pixels in from window 10's left and top.
            const auto row = std::find_if(text.drawn.begin(), text.drawn.end(), [&](const DrawnText& d) {
                return d.x == rect(10).left + 10.0f && d.y == rect(10).top + 10.0f;
            });
            ASSERT_NE(row, text.drawn.end());
            EXPECT_EQ(row->text, name);
        }
}

// Member pages wrap among three rows and the skill list between two, in both directions.
TEST_F(EquipPagesTest, TheMemberPagesHaveThreeRowsAndTheSkillListTwo)
{
    using Keys = fakes::FakeKeyInput;
    menu().SetMapMenuMode(MenuTop);
    menu().SetMapMenuMode(MenuEquipMember);
    ExpectCursorStep({MenuEquipMember, &CMapMenu::memberCursor, 0, Keys::kUp, 2});
    menu().SetMapMenuMode(MenuTop);
    menu().SetMapMenuMode(MenuSkillMember);
    ExpectCursorStep({MenuSkillMember, &CMapMenu::memberCursor, 2, Keys::kDown, 0});
    menu().SetMapMenuMode(MenuSkillList);
    ExpectCursorStep({MenuSkillList, &CMapMenu::skillCursor, 1, Keys::kDown, 0});
    ExpectCursorStep({MenuSkillList, &CMapMenu::skillCursor, 0, Keys::kUp, 1});
}

// Ten rows fit a page: 10 swords take one page, while 11 and 20 need two.
TEST_F(EquipPagesTest, TenCandidatesAPage)
{
    const struct {
        int weapons, pages;
    } cases[] = {{10, 1}, {11, 2}, {20, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapons);
        // The cases rise in count, so the swords an earlier case held are all among the later
        // case's ids and the count stays exact.
        OpenWeaponsOf(c.weapons);
        ASSERT_EQ(menu().mainList.count, c.weapons);
        EXPECT_EQ(menu().mainList.pageCount, c.pages);
    }
}

// The candidate window is as tall as the rows of the list's last page (ten for a full one): 2 × 2 of
// frame, 16 inside, 24 a row and 2 between rows, with 32 more for the page line of a longer list; its
// frame is rebuilt to that height.
TEST_F(EquipPagesTest, TheCandidateWindowIsAsTallAsItsLastPage)
{
    const struct {
        const char* what;
        int kind, count, rows;
        bool pageLine;
    } cases[] = {
        {"only wearing nothing", EQUIP_ARMOR, 1, 1, false},     {"three swords", EQUIP_WEAPON, 3, 3, false},
        {"a full page", EQUIP_WEAPON, 10, 10, false},           {"one on the second page", EQUIP_WEAPON, 11, 1, true},
        {"four on the second page", EQUIP_WEAPON, 14, 4, true}, {"two full pages", EQUIP_WEAPON, 20, 10, true},
    };
    // With no armour held, the armour list has only its wearing-nothing row.
    std::memset(data().heldArmor, 0, sizeof data().heldArmor);
    // As in the paging test, the weapon cases rise in count so earlier swords never exceed the new
    // count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.kind == EQUIP_WEAPON)
            OpenWeaponsOf(c.count);
        else
            OpenCandidates(0, c.kind);
        ASSERT_EQ(menu().mode, MenuEquipList);
        ASSERT_EQ(menu().mainList.count, c.count);
        // Four rows on a second page give 4 + 16 + 96 + 6 + 32 = 154; one row without a page line
        // gives 4 + 16 + 24 + 0 = 44.
        const float height = 2 * 2 + 16 + 24.0f * c.rows + (2.0f * c.rows - 2) + (c.pageLine ? 32.0f : 0.0f);
        EXPECT_EQ(rect(10).bottom - rect(10).top, height);
        float frameBottom = 0.0f;
        // The lowest vertex of window 10's frame must reach the window's new bottom.
        for (const ColouredVertex& v : parts->windows.windowVertices[10])
            frameBottom = std::max(frameBottom, v.y);
        EXPECT_EQ(frameBottom, rect(10).bottom) << "the frame is rebuilt";
    }
}

TEST_F(EquipPagesTest, EquippingStepByStep)
{
    const struct {
        const char* what;
        std::uint32_t mapFlags;
        bool restored;
    } cases[] = {
        {"an ordinary map", 0, false},
        {"a map that restores", kRestoring, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // SetMapFlags replaces the whole flag word, so the fixture's transfer bit is dropped in
        // both cases.
        SetMapFlags(c.mapFlags);
        menu().SetMapMenuMode(MenuTop);
        // Row 2 of the top menu opens the equipment member page.
        menu().topCursor = 2;
        // Drops earlier sounds so that only the three confirms are compared.
        TakeSounds();
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, MenuEquipMember);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, MenuEquipSlot);
        PushButton(kConfirm);
        EXPECT_EQ(menu().mode, MenuEquipList);
        EXPECT_EQ(TakeSounds(), (std::vector<int>{kConfirmSound, kConfirmSound, kConfirmSound}));

        // The second weapon: worn, its figures kept, back on the slots.
        keys.Press(fakes::FakeKeyInput::kDown);
        Frame();
        TakeSounds();
        // Only the calls made by this confirm are checked.
        SceneTrace::Clear();
        const int chosen = menu().GetEquipListItemId();
        PushButton(kConfirm);
        EXPECT_EQ(TakeSounds(), std::vector<int>{kSetSound});
        EXPECT_EQ(menu().mode, MenuEquipSlot);
        EXPECT_EQ(parts->party.equipment[EQUIP_WEAPON][0], chosen);
        EXPECT_TRUE(NotedWith("EquipMemberItem"));
        EXPECT_EQ(Noted("RestoreParty"), c.restored);

        // Back out page by page.
        PushButton(kConfirm);
        PushButton(kCancel);
        EXPECT_EQ(menu().mode, MenuEquipSlot);
        PushButton(kCancel);
        EXPECT_EQ(menu().mode, MenuEquipMember);
        PushButton(kCancel);
        EXPECT_EQ(menu().mode, MenuTop);
        EXPECT_EQ(TakeSounds(), (std::vector<int>{kConfirmSound, kBackSound, kBackSound, kBackSound}));
        // Sword 0 is worn again, so the next case starts as SetUp left it.
        parts->party.equipment[EQUIP_WEAPON][0] = 0;
    }
}

// With no candidate, window 12 takes the cursor. Either button returns to the slots, confirm with
// the confirm sound and cancel with the back sound.
TEST_F(EquipPagesTest, NoCandidateShowsItsWindowAndGoesBackToTheSlots)
{
    for (int button : {kConfirm, kCancel}) {
        OpenCandidates(1, EQUIP_WEAPON); // member 1 holds no weapon
        EXPECT_EQ(menu().mode, MenuEquipEmpty);
        EXPECT_EQ(menu().cursorWindow, 12);
        PushButton(button);
        EXPECT_EQ(menu().mode, MenuEquipSlot);
        EXPECT_EQ(TakeSounds(), std::vector<int>{button == kConfirm ? kConfirmSound : kBackSound});
    }
}

// Skill pages on the base menu fixture, without the equipment set-up.
class SkillPagesTest : public MenuTest {
protected:
    // Enters the member's skill list through the member page, then drops sounds and noted calls so
    // each test sees only its own.
    void OpenSkills(int member)
    {
        menu().SetMapMenuMode(MenuTop);
        menu().SetMapMenuMode(MenuSkillMember);
        menu().memberCursor = static_cast<std::int8_t>(member);
        PushButton(kConfirm);
        ASSERT_EQ(menu().mode, MenuSkillList);
        TakeSounds();
        SceneTrace::Clear();
    }
};

// Confirm on a skill only plays the refusal and stays on the list. Cancel returns to the member
// page with the same member under the cursor.
TEST_F(SkillPagesTest, ASkillIsNeverUsedHere)
{
    OpenSkills(0);
    PushButton(kConfirm);
    EXPECT_EQ(menu().mode, MenuSkillList);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kRefusedSound});
    PushButton(kCancel);
    EXPECT_EQ(menu().mode, MenuSkillMember);
    EXPECT_EQ(menu().memberCursor, 0);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kBackSound});
}

TEST_F(SkillPagesTest, TheSecondActionSwitchesTheSkillUnderTheCursor)
{
    OpenSkills(1);
    // Both options start at 1 so each press shows which one switched. The skill under the cursor
    // on entry switches option 1; one row down, the next press switches option 2.
    parts->party.memberOptions[1][1] = 1;
    parts->party.memberOptions[1][2] = 1;
    PushButton(kSecond);
    EXPECT_EQ(parts->party.memberOptions[1][1], 0);
    EXPECT_EQ(parts->party.memberOptions[1][2], 1);
    keys.Press(fakes::FakeKeyInput::kDown);
    Frame();
    TakeSounds();
    PushButton(kSecond);
    EXPECT_EQ(parts->party.memberOptions[1][2], 0);
    EXPECT_EQ(TakeSounds(), std::vector<int>{kToggleSound});
}

// Only member 2's skill is filed in a quick slot, as kind 4 and id 2 for the skill on row 1.
// Members 0 and 1 are refused and leave the slot empty.
TEST_F(SkillPagesTest, OnlyTheThirdMembersSkillsGoOnTheButtons)
{
    const struct {
        int member;
        std::vector<int> sounds;
        QuickSlot slot;
    } cases[] = {
        {0, {kRefusedSound}, {0, 0}},
        {1, {kRefusedSound}, {0, 0}},
        {2, {kSetSound}, {4, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        // Slots are zeroed each round so that a refused press shows as {0, 0}.
        std::memset(parts->party.quickSlots, 0, sizeof parts->party.quickSlots);
        OpenSkills(c.member);
        menu().skillCursor = 1;
        PushButton(kShortcutFirstFree);
        EXPECT_EQ(TakeSounds(), c.sounds);
        const QuickSlot& slot = parts->party.quickSlots[0][kShortcutFirstFree - 4];
        EXPECT_EQ(slot.kind, c.slot.kind);
        EXPECT_EQ(slot.id, c.slot.id);
        // Filing a skill, or being refused, leaves the skill list open.
        EXPECT_EQ(menu().mode, MenuSkillList);
    }
}

} // namespace
} // namespace menutest

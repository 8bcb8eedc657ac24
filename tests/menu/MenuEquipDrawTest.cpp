// What the equipment and skill pages draw: the description band of a piece
// (bonuses, colours, abilities wrapped at the band's edge, weapon effects),
// the stat texts it keeps between frames, the comparison windows, the
// candidate list and the skill page.
#include <functional>

#include "MenuEquipFixture.h"

namespace menutest {
namespace {

// The colours a comparison figure can take. kRises is expected on member 2's new magic attack, 60
// over the current 40, and on the red row's 75. kFalls is expected on the blue row's 150.
// Unchanged figures stay kWhite.
constexpr std::uint32_t kFalls = 0xFFA8A8FFu;
constexpr std::uint32_t kRises = 0xFFFF8080u;
// Expected on the worn piece's row in the candidate list, but only when that row heads the list.
constexpr std::uint32_t kWorn = 0xFF7FFF7Fu;
// The description band's lines start here. The name line sits at y 350 with the name at x 82, and
// the lines below it follow every 32 pixels: 382, 414 and 446. A fifth line would start at 478,
// and nothing is drawn there.
constexpr float kLineLeft = 56.0f;
constexpr float kLine2 = 382.0f, kLine3 = 414.0f, kLine4 = 446.0f;

// Gives members 0 and 2 fixed base stats and shown figures, so every comparison and description
// below can be traced to these numbers. The fixture also adds helpers to find texts and to place a
// comparison window's rows.
class EquipDrawTest : public EquipTest {
protected:
    // The base class's SetUp must run first, so that these stats land on a menu that already
    // exists.
    void SetUp() override
    {
        EquipTest::SetUp();
        // The base stats under the figures: member 0 with a sword of 10, member 2 with a staff of 10.
        BaseStats(0, {10, 10, 15, 12});
        BaseStats(2, {8, 30, 9, 30});
        // Member 0's shown figures are 20, 30 and 100, which reappear as the three rows of the
        // no-candidate window. Each member starts at level 3 in all four colours, the level the
        // armour comparison moves from.
        Figures(0, {20, 10, 15, 12}, 30, 100, {3, 3, 3, 3});
        // Member 2's magic attack is 40: base 30 plus its staff 0 of 10. Swapping that staff for
        // one of 30 gives the 60 of the weapon comparison.
        Figures(2, {8, 40, 9, 30}, 60, 90, {3, 3, 3, 3});
    }
    // True when the text was drawn anywhere in the list, at any position.
    static bool Has(const std::vector<DrawnText>& drawn, const std::u16string& what)
    {
        return FindText(drawn, what) != nullptr;
    }
    // The origin of a comparison window's texts.
    float X(int window) { return rect(window).left + 10.0f; }
    // Rows lie 26 pixels apart, starting 10 below the window's top. Row 4 of a window whose top is
    // T therefore sits at T + 114.
    float Y(int window, int row) { return rect(window).top + 10.0f + 26.0f * static_cast<float>(row); }
};

// The sign is always written, so 0 gives "+0". The returned length covers the sign and digits
// only. The int16 extremes check the widest case: "-32768" takes six of the eight slots.
TEST_F(EquipDrawTest, FormatSignedNumber)
{
    const struct {
        int value;
        const char16_t* text;
    } cases[] = {{-1, u"-1"}, {9, u"+9"}, {10, u"+10"}, {32767, u"+32767"}, {-32768, u"-32768"}, {0, u"+0"}};
    for (const auto& c : cases) {
        // The buffer is pre-filled with '#' so that any write past the returned length would show.
        char16_t out[8] = {u'#', u'#', u'#', u'#', u'#', u'#', u'#', u'#'};
        const int length = CMapMenu::FormatSignedNumber(static_cast<std::int16_t>(c.value), out);
        EXPECT_EQ(std::u16string(out, length), c.text);
        // The slot right after the text must still hold '#': the formatter writes no terminator,
        // and callers must use the length.
        EXPECT_EQ(out[length], u'#') << "no terminator";
    }
}

TEST_F(EquipDrawTest, ArmourDescriptions)
{
    // A Guard row holds four stats, a stamina change (drawn times 5, so -2 shows as "-10"), four
    // colour changes and an ability bit mask. Empty braces give a piece with none of them.
    Guard(3, 1, u"無地の服", {});
    Guard(3, 2, u"毒除けの服", {{}, 0, {}, 1u});
    // The ring's zero stats and zero colour changes are left out of the drawing, which is why only
    // 防御, 体力, 青 and 茶 appear.
    Guard(6, 3, u"指輪", {{0, 0, 4, 0}, -2, {0, -1, 0, 2}});
    // Four stats fill the second line, 体力 wraps to the third, the abilities
    // take the fourth; the third ability would start below it.
    Guard(3, 4, u"重鎧", {{1234, 1234, 1234, 1234}, 15, {}, 1u << 28 | 1u << 20 | 1u << 21 | 1u << 22});

    // A description always opens with the piece's name at (82, 350), one line above the band's
    // first stat line.
    const auto plain = Drawn([&] { menu().DrawArmorDescription(3, 1); });
    ASSERT_EQ(plain.size(), 1u) << "a piece with nothing: its name alone";
    EXPECT_EQ(plain[0].text, u"無地の服");
    EXPECT_EQ(plain[0].x, 82.0f);
    EXPECT_EQ(plain[0].y, 350.0f);

    const auto ability = Drawn([&] { menu().DrawArmorDescription(3, 2); });
    ASSERT_EQ(ability.size(), 2u);
    EXPECT_EQ(ability[1].text, u"毒無効");
    // With no stats to draw, the abilities start on the second line rather than after an empty
    // one.
    EXPECT_EQ(ability[1].x, kLineLeft) << "abilities from the second line";
    EXPECT_EQ(ability[1].y, kLine2);

    const auto ring = Drawn([&] { menu().DrawArmorDescription(6, 3); });
    const std::u16string texts[] = {u"指輪", u"防御", u"+4", u"体力", u"-10", u"青", u"-1", u"茶", u"+2"};
    ASSERT_EQ(ring.size(), std::size(texts));
    for (size_t i = 0; i < std::size(texts); ++i)
        EXPECT_EQ(ring[i].text, texts[i]);
    // The colour mark is drawn in its own colour, and the figure after it in white.
    EXPECT_EQ(ring[5].colour, 0xFF0078FFu) << "the colour mark in its colour";
    EXPECT_EQ(ring[6].colour, kWhite);
    // Traced: 防御 at 56, its label 44 wide, "+4" two cells of 12 (24), a gap of 22, then the 体力
    // label of 44. That puts "-10" at x 190.
    EXPECT_EQ(ring[4].x, kLineLeft + 44.0f + 24.0f + 22.0f + 44.0f);

    const auto heavy = Drawn([&] { menu().DrawArmorDescription(3, 4); });
    const DrawnText* stamina = FindText(heavy, u"体力");
    ASSERT_NE(stamina, nullptr);
    // Each "+1234" stat takes 44 + 5×12 + 22 = 126 pixels, so four of them reach 56 + 504 = 560,
    // and 体力 starts the next line.
    EXPECT_EQ(stamina->x, kLineLeft) << "体力 does not fit after four stats";
    EXPECT_EQ(stamina->y, kLine3);
    const DrawnText* first = FindText(heavy, u"状態異常無効 80%");
    const DrawnText* second = FindText(heavy, u"戦闘開始時、ランダム状態異常");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->x, kLineLeft) << "bit 28 first, on a line of its own";
    EXPECT_EQ(first->y, kLine4);
    // Bit 28 is 180 wide, so bit 20 follows it on the same line at 56 + 180 + 22 = 258.
    EXPECT_EQ(second->x, kLineLeft + 180.0f + 22.0f);
    EXPECT_EQ(second->y, kLine4);
    EXPECT_FALSE(Has(heavy, u"戦闘開始時、ランダム上昇効果")) << "it would start at y 478";
    EXPECT_FALSE(Has(heavy, u"戦闘開始時、速度上昇状態")) << "and nothing after it";
}

TEST_F(EquipDrawTest, WeaponDescriptionsAndTheirEffects)
{
    // The arguments are member, id, name, attack, SP, stamina and effect. Effects 30, 27 and 5
    // each have a text; effect 40 has none.
    Weapon(0, 1, u"赤青の剣", 10, 0, 0, 30);
    Weapon(0, 2, u"青の剣", 10, 0, 0, 27);
    Weapon(0, 3, u"ただの剣", 10, 3, -2, 0);
    Weapon(0, 4, u"鈍の剣", 0, 0, 0, 5);
    Weapon(0, 5, u"謎の剣", 10, 0, 0, 40);
    Weapon(2, 1, u"杖", 25);
    Weapon(2, 2, u"小枝", 1);

    const auto both = Drawn([&] { menu().DrawWeaponDescription(0, 1); });
    const std::u16string bothTexts[] = {u"赤青の剣", u"攻撃", u"+10", u"赤", u"青", u"魔法の攻撃力+10%"};
    ASSERT_EQ(both.size(), std::size(bothTexts));
    for (size_t i = 0; i < std::size(bothTexts); ++i)
        EXPECT_EQ(both[i].text, bothTexts[i]);
    // A weapon effect starts a fresh line below the stat line. Its colour marks come first, 22
    // pixels apart, and its text follows in white.
    EXPECT_EQ(both[3].x, kLineLeft) << "the effect starts the next line";
    EXPECT_EQ(both[3].y, kLine3);
    EXPECT_EQ(both[3].colour, 0xFFFF0000u);
    EXPECT_EQ(both[4].x, kLineLeft + 22.0f);
    EXPECT_EQ(both[5].x, kLineLeft + 44.0f);
    EXPECT_EQ(both[5].colour, kWhite);

    const auto blue = Drawn([&] { menu().DrawWeaponDescription(0, 2); });
    ASSERT_EQ(blue.size(), 5u);
    EXPECT_EQ(blue[3].text, u"青");
    EXPECT_EQ(blue[4].text, u"魔法の攻撃力+20%");

    const auto plain = Drawn([&] { menu().DrawWeaponDescription(0, 3); });
    const std::u16string plainTexts[] = {u"ただの剣", u"攻撃", u"+10", u"SP", u"+3", u"体力", u"-10"};
    ASSERT_EQ(plain.size(), std::size(plainTexts)) << "effect 0: the stats alone";
    for (size_t i = 0; i < std::size(plainTexts); ++i)
        EXPECT_EQ(plain[i].text, plainTexts[i]);
    // The "+10" attack text ends at 56 + 44 + 36, and after the gap of 22 the SP label begins at
    // 158.
    EXPECT_EQ(plain[3].x, kLineLeft + 44.0f + 36.0f + 22.0f);
    // The SP label is only 24 wide, not 44 like the other labels. "+3" adds 24 and the gap adds
    // 22, which places 体力 at 228.
    EXPECT_EQ(plain[5].x, plain[3].x + 24.0f + 24.0f + 22.0f);

    const auto slow = Drawn([&] { menu().DrawWeaponDescription(0, 4); });
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_EQ(slow[1].text, u"鈍足追加 3%");
    // A weapon whose stats are all zero draws only its name and its effect, and the effect moves
    // up to the second line.
    EXPECT_EQ(slow[1].y, kLine2) << "no stats: the effect on the second line";

    const auto unknown = Drawn([&] { menu().DrawWeaponDescription(0, 5); });
    // Only the name, 攻撃 and "+10" are drawn; the unknown effect adds no text and no colour mark.
    EXPECT_EQ(unknown.size(), 3u) << "an effect past the table has no text";

    const auto staff = Drawn([&] { menu().DrawWeaponDescription(2, 1); });
    ASSERT_EQ(staff.size(), 3u);
    EXPECT_EQ(staff[1].text, u"魔攻") << "the third member's weapons add magic";
    const auto twig = Drawn([&] { menu().DrawWeaponDescription(2, 2); });
    // The magic bonus is shown for any non-zero value, even a bonus of 1.
    ASSERT_EQ(twig.size(), 3u) << "even a magic bonus of 1 is shown";
    EXPECT_EQ(twig[1].text, u"魔攻");
    EXPECT_EQ(twig[2].text, u"+1");
}

// 体力 and each colour change wrap to the next line only when their text
// would end past 584; one that ends there exactly stays on the line.
TEST_F(EquipDrawTest, StaminaAndColourChangesWrapOnlyPastTheBandsRightEdge)
{
    // Each stat takes 44 + its text's length × 12 + 22 from 56, 体力 the same;
    // a colour mark 22 + 24 + 22.
    struct WrapCase {
        const char* what;
        GuardRow piece;
        const char16_t* label;
        float x, y;
    };
    const WrapCase cases[] = {
        {"体力 ending at 584", {{10000, 10000, 10, 10}, 1}, u"体力", 536.0f, kLine2},
        {"体力 ending 12 inside", {{10000, 10000, 10, 1}, 1}, u"体力", 524.0f, kLine2},
        {"体力 ending at 596", {{10000, 10000, 10, 10}, 15}, u"体力", kLineLeft, kLine3},
        {"a colour ending at 584", {{10000, 10000, 10000, 0}, 0, {1, -1, 0, 0}}, u"青", 538.0f, kLine2},
        {"a colour ending 12 inside", {{10000, 10000, 1000, 0}, 0, {1, -1, 0, 0}}, u"青", 526.0f, kLine2},
        {"a colour ending at 594", {{10000, 10000, 100, 10}, 0, {0, 0, 0, -3}}, u"茶", kLineLeft, kLine3},
        {"the colour after one ending at 584", {{10000, 10000, 10000, 0}, 0, {1, -1, 2, 0}}, u"黄", kLineLeft, kLine3},
    };
    // Stat texts are cached per piece, so reusing one id would show the first case's layout in
    // every later case. Each case therefore gets a new id.
    int id = 10; // a piece of its own each, as the texts are kept per piece
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Three "+10000" stats reach 470, and one colour change takes 22 + 24 + 22 = 68, so 青
        // follows 赤 at 538. With "+1000" as the third stat, 青 comes at 526 instead.
        Guard(3, ++id, u"鎧", c.piece);
        const auto drawn = Drawn([&] { menu().DrawArmorDescription(3, id); });
        const DrawnText* label = FindText(drawn, c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->x, c.x);
        EXPECT_EQ(label->y, c.y);
    }
}

// Every ability by its bit: its text, and its width, which places the next
// ability after it (width + 22) on the same line.
TEST_F(EquipDrawTest, EachAbilityShowsItsTextAndTakesItsWidth)
{
    const std::u16string texts[29] = {u"毒無効",
                                      u"技封無効",
                                      u"魔封無効",
                                      u"混乱無効",
                                      u"鈍足無効",
                                      u"足封無効",
                                      u"滑り無効",
                                      u"衰弱無効",
                                      u"能低無効",
                                      u"貫通無効",
                                      u"停止無効",
                                      u"脆弱無効",
                                      u"呪い無効",
                                      u"標的無効",
                                      u"黒い渦無効",
                                      u"ダメージ半減 10%",
                                      u"ダメージ無効化 5%",
                                      u"SP自動回復速度+50%",
                                      u"ダメージ2倍 25%",
                                      u"戦闘開始時、毒状態",
                                      u"戦闘開始時、ランダム状態異常",
                                      u"戦闘開始時、ランダム上昇効果",
                                      u"戦闘開始時、速度上昇状態",
                                      u"取得経験値+10%",
                                      u"取得ゴールド+10%",
                                      u"最大HP+25%",
                                      u"最大HP-20%",
                                      u"ダメージ時、20%でランダム状態異常",
                                      u"状態異常無効 80%"};
    // The widths: 66 for bit 0, 88 for the twelve "…無効" of bits 1 to 13, then one each.
    const float longer[15] = {110, 180, 190, 204, 170, 198, 308, 308, 264, 158, 180, 116, 116, 366, 180};
    // Widths by bit: bit 0 is 66, bits 1 to 13 are 88, and bits 14 to 28 read from the table, so
    // bit 28 is 180 and bit 20 is 308.
    auto width = [&](int bit) { return bit == 0 ? 66.0f : bit < 14 ? 88.0f : longer[bit - 14]; };
    // Bit 28 comes first, then 0 to 27: each bit with the first later one that fits beside it.
    std::vector<int> order = {28};
    for (int bit = 0; bit < 28; ++bit)
        order.push_back(bit);
    // For each bit, the loop takes the first later bit whose pair fits within 584. For example,
    // bit 28 (180) pairs with bit 0 (66): 56 + 180 + 22 + 66 = 324.
    for (size_t i = 0; i < order.size(); ++i) {
        const int bit = order[i];
        int next = -1;
        for (size_t j = i + 1; j < order.size() && next < 0; ++j)
            if (kLineLeft + width(bit) + 22.0f + width(order[j]) <= 584.0f)
                next = order[j];
        SCOPED_TRACE("bit " + std::to_string(bit) + " then " + std::to_string(next));
        // Only the pair is set, so exactly the name and one or two abilities are drawn. That is
        // why the drawn count is checked against 2 or 3.
        const std::uint32_t bits = 1u << bit | (next >= 0 ? 1u << next : 0u);
        // Rewriting the same piece 5 each round relies on the cached texts being kept only for
        // stats; the abilities are read from the piece on each draw.
        Guard(3, 5, u"鎧", {{}, 0, {}, bits});
        const auto drawn = Drawn([&] { menu().DrawArmorDescription(3, 5); });
        ASSERT_EQ(drawn.size(), next >= 0 ? 3u : 2u);
        EXPECT_EQ(drawn[1].text, texts[bit]);
        EXPECT_EQ(drawn[1].x, kLineLeft);
        EXPECT_EQ(drawn[1].y, kLine2);
        if (next < 0)
            continue;
        EXPECT_EQ(drawn[2].text, texts[next]);
        EXPECT_EQ(drawn[2].x, kLineLeft + width(bit) + 22.0f);
        EXPECT_EQ(drawn[2].y, kLine2);
    }
}

TEST_F(EquipDrawTest, StatTextsAreBuiltOncePerPiece)
{
    Guard(3, 1, u"鎧", {{0, 0, 2, 0}});
    Guard(4, 1, u"服", {{0, 0, 0, 7}});
    // Reads the third stat's text, the defence figure, from the cache the menu keeps between
    // frames.
    auto defence = [&] {
        const EquipStatTexts& t = menu().equipStatTexts;
        return std::u16string(t.statText[2], t.statLength[2]);
    };
    menu().UpdateEquipStatTexts(3, 1);
    EXPECT_EQ(defence(), u"+2");
    Guard(3, 1, u"鎧", {{0, 0, 9, 0}});
    // The piece's defence is now 9, but the cache is keyed by category and id, so the old "+2" is
    // still shown.
    menu().UpdateEquipStatTexts(3, 1);
    EXPECT_EQ(defence(), u"+2") << "the same piece again: kept";
    menu().UpdateEquipStatTexts(4, 1);
    // Category 4 with id 1 is a different key, so the cache is rebuilt. That piece's defence is
    // zero, which leaves no text, and its fourth stat gives "+7", two characters long.
    EXPECT_EQ(defence(), u"") << "the same id of another member's armour: rebuilt";
    EXPECT_EQ(menu().equipStatTexts.statLength[3], 2);
    // Returning to category 3 rebuilds the cache again, and this time it picks up the new 9.
    menu().UpdateEquipStatTexts(3, 1);
    EXPECT_EQ(defence(), u"+9");

    // Ids past a category's own table build nothing.
    const struct {
        int category, id;
        bool built;
    } bounds[] = {{0, 34, true}, {0, 35, false}, {3, 33, true}, {3, 34, false},
                  {6, 82, true}, {6, 83, false}, {0, -1, false}};
    for (const auto& b : bounds) {
        SCOPED_TRACE(b.category * 100 + b.id);
        // The pieces are rewritten every round, so a built case always finds a piece with a
        // non-zero stat.
        Weapon(0, 34, u"剣", 5);
        Guard(3, 33, u"鎧", {{0, 0, 5, 0}});
        Guard(6, 82, u"輪", {{0, 0, 5, 0}});
        menu().BuildEquipStatTexts(b.category, b.id);
        const EquipStatTexts& t = menu().equipStatTexts;
        // An out-of-range id must leave both lengths at zero, even right after a round that built
        // texts. So building clears the old texts before checking the id.
        EXPECT_EQ(t.statLength[0] + t.statLength[2] > 0, b.built);
    }
}

TEST_F(EquipDrawTest, WeaponComparisons)
{
    Weapon(0, 0, u"剣", 10, 30);
    Weapon(2, 0, u"杖", 10, 60, -2);
    Weapon(2, 1, u"杖", 30, 62, -2);
    // Both members wear weapon 0, so each comparison has a current piece to compare against.
    parts->party.equipment[EQUIP_WEAPON][0] = 0;
    parts->party.equipment[EQUIP_WEAPON][2] = 0;

    menu().ComputeEquipPreview(0, EQUIP_WEAPON, 0);
    const auto same = Drawn([&] { menu().DrawWeaponComparison(13, 0, 0, false); });
    // Ten texts in this order: three labels, three current figures, one arrow column, and three
    // new figures.
    ASSERT_EQ(same.size(), 10u);
    for (const auto& d : same)
        EXPECT_EQ(d.colour, kWhite) << "nothing changes: all white";
    EXPECT_EQ(same[0].text, u"攻撃");
    EXPECT_EQ(same[3].text, u"20");
    // "20" is right-aligned in four cells of 12, so it starts two cells in: 56 + 24 = 80 from the
    // window's text origin.
    EXPECT_EQ(same[3].x, X(13) + 56.0f + 24.0f) << "right-aligned in four cells";
    EXPECT_EQ(same[7].text, u"20");
    EXPECT_EQ(same[7].x, X(13) + 150.0f + 24.0f);
    // Three arrows, one a row, between the columns.
    EXPECT_EQ(same[6].text, u"→\n→\n→");
    EXPECT_EQ(same[6].x, X(13) + 116.0f);
    EXPECT_EQ(same[6].y, Y(13, 0));
    EXPECT_EQ(same[6].lineAdvance, 26.0f);

    menu().ComputeEquipPreview(2, EQUIP_WEAPON, 1);
    const auto staff = Drawn([&] { menu().DrawWeaponComparison(13, 2, 1, false); });
    ASSERT_EQ(staff.size(), 10u);
    EXPECT_EQ(staff[0].text, u"魔攻");
    // 40 is member 2's magic attack with staff 0. Staff 1 adds 30 instead of 10, which gives 60.
    EXPECT_EQ(staff[3].text, u"40");
    EXPECT_EQ(staff[7].text, u"60");
    EXPECT_EQ(staff[7].colour, kRises);
    EXPECT_EQ(staff[8].text, u"62");
    EXPECT_EQ(staff[9].colour, kWhite) << "体力 stays";
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(staff[7 + row].y, Y(13, row)) << "the new figures, one a row";

    // Mode 8 on the weapon slot: the current figures on both sides.
    menu().memberCursor = 0;
    menu().slotKind = EQUIP_WEAPON;
    // -1 stands for no new piece, so the preview keeps the current figures.
    menu().ComputeEquipPreview(0, EQUIP_WEAPON, -1);
    const auto none = Drawn([&] { menu().DrawNoCandidateWindow(); });
    ASSERT_EQ(none.size(), 11u);
    EXPECT_EQ(none[0].text, u"変更しない");
    const std::u16string figures[] = {u"20", u"30", u"100"};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(none[4 + row].text, figures[row]);
        EXPECT_EQ(none[8 + row].text, figures[row]);
        // The new column is 94 to the right of the current column (150 - 56), just as in the
        // weapon comparison.
        EXPECT_EQ(none[8 + row].x, none[4 + row].x + 94.0f);
        EXPECT_EQ(none[8 + row].colour, kWhite);
    }
    menu().slotKind = EQUIP_ARMOR;
    // For armour, only the window's title is drawn: no figures and no arrows.
    EXPECT_EQ(Drawn([&] { menu().DrawNoCandidateWindow(); }).size(), 1u) << "armour: the window alone";
}

TEST_F(EquipDrawTest, ArmourComparisons)
{
    Guard(3, 1, u"鎧", {{0, 0, 2, 0}, 0, {1, -1, 0, 0}});
    Guard(5, 1, u"衣", {{0, 0, 2, 0}});
    Guard(6, 1, u"輪", {{0, 0, 2, 0}});
    const struct {
        const char* what;
        int member, kind, window;
        std::vector<std::u16string> stats;
    } cases[] = {
        {"armour of member 0", 0, EQUIP_ARMOR, 14, {u"攻撃", u"防御", u"魔防"}},
        {"armour of member 2", 2, EQUIP_ARMOR, 14, {u"魔攻", u"防御", u"魔防"}},
        {"an accessory", 0, EQUIP_ACCESSORY, 15, {u"攻撃", u"魔攻", u"防御", u"魔防"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        menu().ComputeEquipPreview(c.member, c.kind, 1);
        const auto drawn = Drawn([&] { menu().DrawArmorComparison(c.window, c.member, c.kind, 1); });
        std::vector<std::u16string> labels;
        // The stat labels are the white texts at the window's left edge. 体力 is left out so that
        // only the attack and defence labels are compared.
        for (const auto& d : drawn)
            if (d.x == X(c.window) && d.colour == kWhite && d.text != u"体力")
                labels.push_back(d.text);
        EXPECT_EQ(labels, c.stats);
        // After the stats come one row for 体力 and four colour rows.
        const int rows = static_cast<int>(c.stats.size()) + 5;
        // The arrow column holds one arrow per row, joined by newlines, so nine rows need 17
        // characters.
        const DrawnText* arrows = FindText(drawn, std::u16string(u"→\n→\n→\n→\n→\n→\n→\n→\n→").substr(0, 2 * rows - 1));
        EXPECT_NE(arrows, nullptr);
        const DrawnText* brown = FindText(drawn, u"茶");
        ASSERT_NE(brown, nullptr);
        // 茶 is the last of the four colour rows and sits on the last row.
        EXPECT_EQ(brown->y, Y(c.window, rows - 1)) << "the colours are the last four rows";
    }

    // Member 0's armour lowers red from 3 to 2 and raises blue from 3 to 4.
    menu().ComputeEquipPreview(0, EQUIP_ARMOR, 1);
    const auto drawn = Drawn([&] { menu().DrawArmorComparison(14, 0, EQUIP_ARMOR, 1); });
    const float newColumn = X(14) + 150.0f;
    // Member 0's armour changes red and blue by +1 and -1 from level 3, giving 75 and 150 on the
    // new side.
    const DrawnText* red = FindText(drawn, u"75");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->colour, kRises);
    // The two-digit 75 starts one cell, 12 pixels, right of the new column's edge. The three-digit
    // 150 starts at the edge itself.
    EXPECT_EQ(red->x, newColumn + 12.0f) << "with its sign it fills the four cells";
    EXPECT_EQ(red->y, Y(14, 4));
    const DrawnText* blue = FindText(drawn, u"150");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->colour, kFalls);
    EXPECT_EQ(blue->x, newColumn);
    // Index 1 selects the second "%" column, the one beside the new figures at 186.
    const DrawnText* percent = FindText(drawn, u"%\n%\n%\n%", 1);
    ASSERT_NE(percent, nullptr);
    EXPECT_EQ(percent->x, X(14) + 186.0f);
    EXPECT_EQ(percent->lineAdvance, 26.0f);

    // A colour level outside 0-7 is shown as the nearest level.
    parts->party.elementLevel[0][3] = 9;
    const auto clamped = Drawn([&] { menu().DrawArmorComparison(14, 0, EQUIP_ARMOR, 1); });
    // The level is clamped, so level 9 shows the same 350 as the highest level.
    EXPECT_NE(FindText(clamped, u"350"), nullptr);
}

// Each figure column of the colour rows carries its percent signs: one column of four "%", 36 pixels right
// of the figure column's left edge, from the first colour row down, in white.
TEST_F(EquipDrawTest, BothFigureColumnsCarryThePercentSignsOfTheColourRows)
{
    // The accessory row carries a colour change of its own, but its "%" columns must still come
    // out as exactly two.
    Guard(3, 1, u"鎧", {{0, 0, 2, 0}, 0, {1, -1, 0, 0}});
    Guard(5, 1, u"衣", {{0, 0, 2, 0}});
    Guard(6, 1, u"輪", {{0, 0, 2, 0}, 0, {0, 0, 1, 0}});
    const struct {
        const char* what;
        int member, kind, window, firstColourRow;
    } cases[] = {
        {"armour of member 0", 0, EQUIP_ARMOR, 14, 4},
        {"armour of member 2", 2, EQUIP_ARMOR, 14, 4},
        {"an accessory", 0, EQUIP_ACCESSORY, 15, 5},
    };
    const struct {
        const char* what;
        float x;
    } columns[] = {{"current", 92.0f}, {"new", 186.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        menu().ComputeEquipPreview(c.member, c.kind, 1);
        const auto drawn = Drawn([&] { menu().DrawArmorComparison(c.window, c.member, c.kind, 1); });
        std::vector<const DrawnText*> signs;
        for (const auto& d : drawn)
            if (d.text.find(u'%') != std::u16string::npos)
                signs.push_back(&d);
        ASSERT_EQ(signs.size(), std::size(columns));
        for (size_t i = 0; i < std::size(columns); ++i) {
            SCOPED_TRACE(columns[i].what);
            const DrawnText& sign = *signs[i];
            EXPECT_EQ(sign.text, u"%\n%\n%\n%");
            EXPECT_EQ(sign.x, X(c.window) + columns[i].x);
            // The signs begin on the first colour row: row 4 when there are three stats, row 5 for
            // an accessory's four.
            EXPECT_EQ(sign.y, Y(c.window, c.firstColourRow));
            EXPECT_EQ(sign.lineAdvance, 26.0f);
            EXPECT_EQ(sign.colour, kWhite);
        }
    }
}

TEST_F(EquipDrawTest, TheWornPieceIsLightGreenOnlyAtTheTop)
{
    Guard(3, 0, u"布の服", {{0, 0, 5, 0}});
    Guard(3, 2, u"皮の鎧", {{0, 0, 7, 0}});
    parts->party.equipment[EQUIP_ARMOR][0] = 0;
    const struct {
        const char* what;
        int lastAdded;
        std::uint32_t colour;
    } cases[] = {{"first in its list", 0, kWorn}, {"after the piece last added", 2, kWhite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Piece 2 is held twice and piece 0 once, which gives the list its two piece rows.
        data().heldArmor[0][0] = 2;
        data().heldArmor[0][2] = 1;
        data().lastAdded[ITEM_CATEGORY_ARMOR] = static_cast<std::int16_t>(c.lastAdded);
        OpenCandidates(0, EQUIP_ARMOR);
        const auto drawn = Drawn([&] { menu().DrawEquipCandidateList(); });
        const auto worn = std::find_if(drawn.begin(), drawn.end(), [&](const DrawnText& d) {
            // Matching on the list window's left edge skips the same name drawn in the description
            // band.
            return d.text == u"布の服" && d.x == rect(10).left + 10.0f; // the list's row, not the description
        });
        ASSERT_NE(worn, drawn.end());
        EXPECT_EQ(worn->colour, c.colour);
        const DrawnText* nothing = FindText(drawn, u"装備しない");
        ASSERT_NE(nothing, nullptr);
        // Two piece rows come first, so the wear-nothing row is the third, at row index 2.
        EXPECT_EQ(nothing->y, rect(10).top + 10.0f + 26.0f * 2) << "the last row";
    }
}

// Twelve pieces over two pages: the first page shows ten of them in the full
// page's window; on the last page the armour and accessory lists give their
// row after the pieces to wearing nothing, the weapon list has no such row.
TEST_F(EquipDrawTest, OnlyTheLastPageOfAnArmourOrAccessoryListEndsWithWearingNothing)
{
    const struct {
        const char* what;
        int kind;
        int lastRows; // the pieces on the last page
        bool wearNothing;
    } cases[] = {
        {"armour", EQUIP_ARMOR, 2, true},
        {"accessories", EQUIP_ACCESSORY, 2, true},
        {"weapons", EQUIP_WEAPON, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All three held lists are cleared for each kind, so the twelve pieces are the only
        // candidates.
        std::memset(data().heldWeapons, 0, sizeof data().heldWeapons);
        std::memset(data().heldArmor, 0, sizeof data().heldArmor);
        std::memset(data().heldAccessories, 0, sizeof data().heldAccessories);
        for (int id = 0; id < 12; ++id) {
            // Each piece gets a distinct one-character suffix, so no two rows share a name.
            const std::u16string name = u"品" + std::u16string(1, static_cast<char16_t>(u'Ａ' + id));
            if (c.kind == EQUIP_WEAPON) {
                Weapon(0, id, name, 10);
                HoldWeapon(0, id);
            } else if (c.kind == EQUIP_ARMOR) {
                Guard(EQUIP_CATEGORY_ARMOR, id, name, {{0, 0, 1, 0}});
                HoldArmour(0, id);
            } else {
                Guard(EQUIP_CATEGORY_ACCESSORY, id, name, {{0, 0, 1, 0}});
                HoldAccessory(id);
            }
        }
        OpenCandidates(0, c.kind);
        // Twelve pieces at ten rows per page make two pages.
        ASSERT_EQ(menu().mainList.pageCount, 2);
        auto rows = [&](int window) {
            std::vector<std::u16string> shown;
            for (const DrawnText& d : Drawn([&] { menu().DrawEquipCandidateList(); }))
                if (d.x == rect(window).left + 10.0f && d.y >= rect(window).top && d.y < rect(window).bottom)
                    shown.push_back(d.text);
            return shown;
        };
        // The first page draws in window 11, the last in window 10.
        const auto first = rows(11);
        EXPECT_EQ(first.size(), 10u);
        EXPECT_EQ(std::count(first.begin(), first.end(), u"装備しない"), 0);

        // Pressing right for one frame turns to the next page.
        keys.Press(fakes::FakeKeyInput::kRight);
        Frame();
        ASSERT_EQ(menu().mainList.page, 1);
        const auto last = rows(10);
        ASSERT_EQ(last.size(), static_cast<size_t>(c.lastRows + (c.wearNothing ? 1 : 0)));
        EXPECT_EQ(std::count(last.begin(), last.end(), u"装備しない"), c.wearNothing ? 1 : 0);
        if (c.wearNothing) {
            EXPECT_EQ(last.back(), u"装備しない") << "after the pieces";
        }
    }
}

TEST_F(EquipDrawTest, AListRowThatCannotBeDrawnLeavesTheComparisonOut)
{
    Guard(3, 0, u"布の服", {{0, 0, 5, 0}});
    data().heldArmor[0][0] = 1;
    OpenCandidates(0, EQUIP_ARMOR);
    const auto whole = Drawn([&] { menu().DrawEquipCandidateList(); });
    const auto row =
        std::find_if(whole.begin(), whole.end(), [&](const DrawnText& d) { return d.x == rect(10).left + 10.0f; });
    ASSERT_NE(row, whole.end());
    ASSERT_NE(FindText(whole, u"体力"), nullptr) << "the comparison, when all goes well";

    // Rows are drawn in the order of the full drawing, so failing at the call with the row's index
    // stops the drawing right at that row.
    text.failAt = text.calls + static_cast<int>(row - whole.begin());
    const auto cut = Drawn([&] { menu().DrawEquipCandidateList(); });
    // The failure is reported once, with the file "MapMenu" and code 10.
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].file, "MapMenu");
    EXPECT_EQ(error.reports[0].code, 10);
    // Every text drawn before the failing row is kept; nothing after it is drawn, not even the
    // comparison.
    EXPECT_EQ(cut.size(), static_cast<size_t>(row - whole.begin())) << "the drawer stops at the row";
    EXPECT_EQ(FindText(cut, u"体力"), nullptr);
}

// The held counts beside the item list, the equipment candidates and the
// shortcut items are numbers: 12 pixels a character, within the screen's width.
TEST_F(EquipDrawTest, CountColumnsAreDrawnAsNumbers)
{
    HoldItems(3);
    // The battle item list must be rebuilt after items are added so the item list has rows to
    // count.
    data().RebuildItemLists(LIST_BATTLE_ITEMS, false);
    Weapon(0, 0, u"木の剣", 10);
    HoldWeapon(0, 0, 2);
    const struct {
        const char* what;
        int mode;
        std::function<void()> open;
    } cases[] = {
        {"item list", MenuItemList, [&] { menu().SetMapMenuMode(MenuItemList); }},
        {"equipment candidates", MenuEquipList, [&] { OpenCandidates(0, EQUIP_WEAPON); }},
        {"shortcut items", MenuShortcutItem, [&] { menu().SetMapMenuMode(MenuShortcutItem); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.open();
        ASSERT_EQ(menu().mode, c.mode);
        const auto drawn = Drawn([&] { menu().DrawMapMenu(); });
        // All held counts are joined into one text, which the test looks up as a single drawn
        // string.
        const std::u16string counts(menu().countText, static_cast<size_t>(menu().countTextLength));
        ASSERT_FALSE(counts.empty());
        const DrawnText* column = FindText(drawn, counts);
        ASSERT_NE(column, nullptr);
        // Each character advances at least 12 pixels, and the column is bounded by the screen's
        // width of 640.
        EXPECT_EQ(column->minimumAdvance, 12);
        EXPECT_EQ(column->widthLimit, 640.0f);
        EXPECT_EQ(column->lineAdvance, 26.0f);
    }
}

TEST_F(EquipDrawTest, TheSlotWindowNamesWhatIsWorn)
{
    Weapon(1, 3, u"長弓", 20);
    parts->party.equipment[EQUIP_WEAPON][1] = 3;
    menu().memberCursor = 1;
    menu().SetMapMenuMode(MenuEquipSlot);
    const auto drawn = Drawn([&] { menu().DrawEquipSlotWindow(); });
    ASSERT_EQ(drawn.size(), 4u);
    // The three slot labels are drawn as one text with newlines.
    EXPECT_EQ(drawn[0].text, u"武器:\n防具:\n装飾:");
    EXPECT_EQ(drawn[1].text, u"長弓");
    // The worn piece's name starts 68 pixels right of the labels.
    EXPECT_EQ(drawn[1].x, drawn[0].x + 68.0f);
    EXPECT_EQ(drawn[2].text, u"なし");
    EXPECT_EQ(drawn[3].text, u"なし");
    EXPECT_EQ(drawn[2].colour, kWhite);

    // The description band of the slot page: the worn weapon, nothing for an empty slot.
    EXPECT_EQ(Drawn([&] { menu().DrawEquippedItemDescription(); }).front().text, u"長弓");
    menu().slotKind = EQUIP_ARMOR;
    // An empty armour slot draws nothing in the band, not even "なし".
    EXPECT_TRUE(Drawn([&] { menu().DrawEquippedItemDescription(); }).empty());
}

class SkillDrawTest : public MenuTest {};

TEST_F(SkillDrawTest, ASwitchedOffSkillIsGreyAndStillDescribed)
{
    // Member 1 has skill option 1 set to 1 and option 2 set to 0. The cursor then rests on the set
    // one, 吸収矢, which is listed grey while 毒矢 stays white.
    parts->party.memberOptions[1][1] = 1;
    parts->party.memberOptions[1][2] = 0;
    menu().memberCursor = 1;
    menu().SetMapMenuMode(MenuSkillList);
    menu().skillCursor = 1;
    // The list is cleared first, so only the two windows drawn here are searched.
    text.drawn.clear();
    menu().DrawSkillMemberWindow();
    menu().DrawSkillListWindow();
    const auto& drawn = text.drawn;
    const DrawnText* member = FindText(drawn, u"ピプオ");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->colour, MENU_TEXT_GREY) << "the member column dimmed behind";
    // Drawn just in front of a window at depth 0.398.
    EXPECT_FLOAT_EQ(member->z, 0.398f - 0.001f) << "in front of its dimmed window";
    const DrawnText* described = FindText(drawn, u"吸収矢");
    ASSERT_NE(described, nullptr);
    EXPECT_EQ(described->x, 82.0f);
    EXPECT_EQ(described->colour, kWhite);
    EXPECT_NE(FindText(drawn, u"威力150% HP吸収"), nullptr);
    // The first 吸収矢 is in the description band and the second is in the list.
    const DrawnText* listed = FindText(drawn, u"吸収矢", 1);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->colour, 0xFFA0A0A0u);
    EXPECT_EQ(FindText(drawn, u"毒矢")->colour, kWhite);

    menu().memberCursor = 2;
    menu().skillCursor = 0;
    text.drawn.clear();
    // Member 2's skill 1: its cost line starts at x 86 on the band's second line.
    menu().DrawSkillDescription(2, 1);
    const DrawnText* cost = FindText(text.drawn, u"50　行動時間2.5秒");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->x, 86.0f);
    EXPECT_EQ(cost->y, kLine2);
}

} // namespace
} // namespace menutest

// The backdrop part: its text objects, textures and quads, a change of
// backdrop and what fails; the panel's digit strings and column widths.
#include "BattleFixture.h"
#include "fakes/RecordingText.h"
#include "party/PartyWords.h"

namespace {

using battletest::BattleTest;

// Every text object the factory made, in the order it made them. After InitBattleBackground, index
// 0 holds the menu words and index 1 the HIT digits.
std::vector<fakes::RecordingText*> madeTexts;
// The objects live here so the pointers handed to the panel stay valid until the next SetUp clears
// the list.
std::vector<std::unique_ptr<fakes::RecordingText>> ownedTexts;
// This is read at each creation and stays set until SetUp resets it, so every object made after it
// is set also fails to start.
bool failNextInit = false;

// Given to the world as CreateTextTextureProc, so each text object the panel creates is a
// recording one that this file can inspect.
Zeph::CTextTexture* MakeRecordingText()
{
    ownedTexts.push_back(std::make_unique<fakes::RecordingText>());
    ownedTexts.back()->failInit = failNextInit;
    madeTexts.push_back(ownedTexts.back().get());
    return ownedTexts.back().get();
}

class BattleBackgroundTest : public BattleTest {
protected:
    void SetUp() override
    {
        BattleTest::SetUp();
        panel().ReleaseBattleBackground(); // the map's backdrop, loaded on entry: each case starts bare
        madeTexts.clear();
        ownedTexts.clear();
        failNextInit = false;
        // The factory is installed after the release above, so only objects the case itself
        // creates are recorded.
        world.Keep(CreateTextTextureProc, &MakeRecordingText);
        // These are the sizes the loader reports for the menu panel and the marks sheet; the
        // texture coordinates checked below divide by them, for example v 116 / 128.
        pack.images[PACK_BATTLE_MENU_PANEL] = {640, 128};
        pack.images[PACK_BATTLE_MARKS] = {72, 24};
        // Cleared last, so reports from the base set-up and from the release do not count in any
        // case.
        error.reports.clear();
    }
    void TearDown() override
    {
        panel().ReleaseBattleBackground();
        BattleTest::TearDown();
    }

    CBattleBackground& panel() { return parts->battleBackground; }
    // Returns the v texture coordinate of one corner of a four-corner quad.
    static float V(const TexturedVertex* quad, int corner) { return quad[corner].v; }
};

TEST_F(BattleBackgroundTest, ConstructionMakesTheTextObjectsAndTheQuads)
{
    panel().InitBattleBackground();
    EXPECT_TRUE(error.reports.empty());
    // Exactly two text objects are made, the menu words first and the HIT digits second.
    ASSERT_EQ(madeTexts.size(), 2u);
    EXPECT_EQ(BattleTextTexture, madeTexts[0]);
    EXPECT_EQ(madeTexts[0]->look, (fakes::TextLook{16, 1, 16, 8, 0}));
    EXPECT_EQ(madeTexts[0]->prepared, std::vector<std::u16string>{u"道具魔法特技設定逃走"});
    EXPECT_EQ(madeTexts[1]->look, (fakes::TextLook{30, 6, 30, 15, 0}));
    EXPECT_EQ(madeTexts[1]->prepared, std::vector<std::u16string>{u"IGTEHPX"});

    const CBattleBackground& p = panel();
    // The backdrop covers from y 80 down to the bottom, with a half-pixel shift: top 80 − 0.5 =
    // 79.5, right 640 − 0.5 = 639.5.
    EXPECT_EQ(p.backdropQuad[0].y, 79.5f);
    EXPECT_EQ(p.backdropQuad[3].x, 639.5f);
    EXPECT_EQ(p.backdropQuad[0].z, 0.9f);
    // It shows rows 80 to 480 of the 480-high picture, so v runs from 80/480 to 1. The strip takes
    // the rows above, ending at v 80/480.
    EXPECT_FLOAT_EQ(V(p.backdropQuad, 0), 80.0f / 480.0f);
    EXPECT_FLOAT_EQ(V(p.backdropQuad, 3), 1.0f);
    EXPECT_FLOAT_EQ(V(p.stripQuad, 3), 80.0f / 480.0f);
    EXPECT_EQ(p.stripQuad[0].z, 0.15f);
    EXPECT_EQ(p.menuPanelQuad[3].y, 115.5f);
    EXPECT_FLOAT_EQ(V(p.menuPanelQuad, 3), 116.0f / 128.0f);
    // Mark n sits at x 163 × n + 7, less the half pixel, so mark 2 is at 332.5.
    EXPECT_EQ(p.markQuads[2][0].x, 163.0f * 2 + 7 - 0.5f);
    EXPECT_FLOAT_EQ(p.markQuads[2][3].u, 1.0f);
    EXPECT_EQ(p.menuMarkQuads[1][0].z, 0.0499f);
    EXPECT_EQ(p.menuIconQuads[0][3].y, 45.5f);

    // Release lets each text object go exactly once and clears both the global BattleTextTexture
    // and the backdrop texture.
    panel().ReleaseBattleBackground();
    EXPECT_EQ(madeTexts[0]->releases, 1);
    EXPECT_EQ(madeTexts[1]->releases, 1);
    EXPECT_EQ(BattleTextTexture, nullptr);
    EXPECT_EQ(panel().backdropTexture, nullptr);
}

TEST_F(BattleBackgroundTest, AFailedTextObjectStopsConstruction)
{
    // The first text object fails to start. The second is then never made and no backdrop is
    // loaded, which gives one report with code 4.
    failNextInit = true;
    panel().InitBattleBackground();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].code, 4);
    EXPECT_EQ(madeTexts.size(), 1u);
    EXPECT_EQ(panel().backdropTexture, nullptr) << "no texture is loaded after the failure";
    // A null factory makes no object at all, and that is reported as code 1 rather than 4.
    world.Keep(CreateTextTextureProc, nullptr);
    error.reports.clear();
    panel().InitBattleBackground();
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].code, 1);
}

TEST_F(BattleBackgroundTest, AChangedBackdropIsLoadedAndMappedByItsOwnSize)
{
    // Kind 2's picture is 960 high, twice the 480 of the first case, so the v values that split
    // backdrop from strip become 80/960.
    pack.images[PACK_BATTLE_BACKDROP_FIRST + 2] = {640, 960};
    panel().InitBattleBackground();
    CTexture* first = panel().backdropTexture;
    panel().SetBattleBackground(0);
    EXPECT_EQ(panel().backdropTexture, first) << "the kind already set loads nothing";

    panel().SetBattleBackground(2);
    EXPECT_EQ(panel().BackdropKind(), 2);
    EXPECT_NE(panel().backdropTexture, nullptr);
    EXPECT_EQ(panel().backdropTexture->height, 960.0f);
    EXPECT_FLOAT_EQ(V(panel().backdropQuad, 0), 80.0f / 960.0f);
    EXPECT_FLOAT_EQ(V(panel().stripQuad, 3), 80.0f / 960.0f);
}

// The old picture is let go before the new one is loaded: a backdrop that
// cannot be loaded leaves the new kind without a picture, never the old one.
TEST_F(BattleBackgroundTest, ABackdropThatCannotBeLoadedLeavesNoPicture)
{
    pack.images.erase(PACK_BATTLE_BACKDROP_FIRST + 3);
    panel().InitBattleBackground();
    ASSERT_NE(panel().backdropTexture, nullptr);
    panel().SetBattleBackground(3);
    EXPECT_EQ(panel().backdropTexture, nullptr);
    EXPECT_EQ(panel().BackdropKind(), 3);
    EXPECT_FALSE(error.reports.empty()) << "the loader reports the entry";
    device.ForgetCalls();
    panel().DrawBattleBackground();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(BattleBackgroundTest, WithoutATextureNothingIsDrawn)
{
    pack.images.erase(PACK_BATTLE_BACKDROP_FIRST);
    pack.images.erase(PACK_BATTLE_MARKS);
    panel().InitBattleBackground();
    EXPECT_EQ(panel().backdropTexture, nullptr);
    // A knocked-out member would normally get a mark, but with neither the backdrop nor the marks
    // picture loaded, neither draw issues a quad.
    party().members[1].state |= MEMBER_KNOCKED_OUT;
    device.ForgetCalls();
    panel().DrawBattleBackground();
    panel().DrawBattleHud();
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(BattleBackgroundTest, KnockedOutMembersShowTheirMarkOnTheStrip)
{
    panel().InitBattleBackground();
    party().members[1].state |= MEMBER_KNOCKED_OUT;
    device.ForgetCalls();
    panel().DrawBattleHud();
    // Only two quads are drawn: the strip, then the mark of member 1. Members who are not knocked
    // out get no mark.
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[0].vertex[0].z, 0.15f) << "the strip";
    EXPECT_EQ(device.draws[1].vertex[0].x, 163.0f + 7 - 0.5f) << "member 1's mark";
}

TEST_F(BattleBackgroundTest, NumbersAreCappedAndKeptAsDigits)
{
    CBattleBackground& p = panel();
    // Each value is capped to its column: HP at 99999, experience at 1000, hits at 999, gold at
    // 99999999, stock at 255 and stat B at 9999.
    p.SetHudHp(0, 123456);
    EXPECT_EQ(std::u16string(p.HudHpText[0]), u"99999");
    // HudHpDigits counts the characters written, five for the capped 99999.
    EXPECT_EQ(p.HudHpDigits[0], 5);
    p.SetHudHp(1, 0);
    EXPECT_EQ(std::u16string(p.HudHpText[1]), u"0");
    p.SetHudExp(2, 5000);
    EXPECT_EQ(std::u16string(p.HudExpText[2]), u"1000");
    p.SetHudHitCount(1000);
    EXPECT_EQ(std::u16string(p.HudHitText), u"999");
    p.SetHudGold(4000000000u);
    EXPECT_EQ(std::u16string(p.HudMoneyText), u"99999999");
    p.SetHudColumnValue(5, 300);
    EXPECT_EQ(std::u16string(p.HudStockText[5]), u"255");
    p.SetHudMemberValueB(2, 3, 12345);
    EXPECT_EQ(std::u16string(p.HudStatTextB[2][3]), u"9999");
    p.SetHudMemberValueA(0, 0, 42); // the first stat is a stat like the others
    EXPECT_EQ(std::u16string(p.HudStatTextA[0][0]), u"42");
    p.SetHudMemberValueB(1, 0, 7);
    EXPECT_EQ(std::u16string(p.HudStatTextB[1][0]), u"7");
    p.SetHudHp(3, 5); // no such member: nothing is written
    EXPECT_EQ(std::u16string(p.HudHpText[2]), u"");
}

TEST_F(BattleBackgroundTest, TheWidestMaximumHpLaysTheStatusWindowsOut)
{
    CBattleBackground& p = panel();
    // hpDigits starts at 3. A maximum of 10000 has five digits, which widens the shared hpDigits
    // to 5 and member 1's statusDigits with it.
    TheGameData->hpDigits = 3;
    p.SetHudMaxHp(0, 999);
    EXPECT_EQ(p.HudColumnWidth[0], 3);
    EXPECT_EQ(TheGameData->hpDigits, 3);
    p.SetHudMaxHp(1, 10000);
    EXPECT_EQ(p.HudColumnWidth[1], 5);
    EXPECT_EQ(TheGameData->hpDigits, 5);
    EXPECT_EQ(TheGameData->statusDigits[1], 5);
    // Every member's column counts in the widest, whichever one is wide.
    for (int wide = 0; wide < HUD_MEMBERS; ++wide) {
        SCOPED_TRACE(wide);
        // Setting every member back to 999 brings hpDigits down to 3 again. The width is therefore
        // the widest over the current maxima, not the largest ever seen.
        for (int m = 0; m < HUD_MEMBERS; ++m)
            p.SetHudMaxHp(m, 999);
        EXPECT_EQ(TheGameData->hpDigits, 3);
        p.SetHudMaxHp(wide, 10000);
        EXPECT_EQ(TheGameData->hpDigits, 5);
        EXPECT_EQ(TheGameData->statusDigits[wide], 5);
    }
    // Of these maxima the widest is 255, which sets columnDigits to 3. Each maximum is also kept
    // as its own text, as the 10 shows.
    const std::int16_t maxima[HUD_STOCKS] = {5, 10, 255, 0, 0, 99};
    p.SetHudColumnMaxima(maxima);
    EXPECT_EQ(TheGameData->columnDigits, 3);
    EXPECT_EQ(std::u16string(p.HudStockMaxText[1]), u"10");
}

} // namespace

namespace {

// The texts drawn with a text object, found by their string.
const fakes::DrawnText* Find(const fakes::RecordingText& text, const std::u16string& string, float y)
{
    // A draw must match both the string and the exact y; x is left to the caller. The first such
    // draw is returned, and nullptr when there is none.
    for (const fakes::DrawnText& drawn : text.drawn)
        if (drawn.text == string && drawn.y == y)
            return &drawn;
    return nullptr;
}

TEST_F(BattleBackgroundTest, TheColumnsRightAlignTheirNumbersInThreeOrFiveDigits)
{
    panel().InitBattleBackground();
    for (int m = 0; m < HUD_MEMBERS; ++m) {
        panel().SetHudMaxHp(m, 999);
        panel().SetHudHp(m, 7);
        panel().SetHudMaxSp(m, 50);
        panel().SetHudSp(m, 50);
        panel().SetHudMaxSt(m, 100);
        panel().SetHudSt(m, 30);
    }
    // Member 1's maximum of 10000 widens its columns to five digits; the other members stay at
    // three.
    panel().SetHudMaxHp(1, 10000);
    panel().SetHudHp(1, 123);
    madeTexts[0]->drawn.clear();
    panel().DrawBattleHud();
    const fakes::RecordingText& text = *madeTexts[0];
    // Member columns start 163 apart. With W the member's column width, each value is
    // right-aligned from x 58 at 58 + 8 × (W − digits), the slashes sit at 66 + 8W and the maximum
    // at 82 + 8W. The HP, SP and ST rows lie at y 5, 23 and 41. For example, member 1's "123" with
    // W 5 is at 163 + 58 + 16.
    const struct {
        const char16_t* string;
        float y;
        float x;
    } cases[] = {
        {u"999", 5, 82 + 24},         // member 0: W 3, the maximum after the slash
        {u"7", 5, 58 + 16},           // HP right-aligned in three digits
        {u"10000", 5, 163 + 82 + 40}, // member 1: W 5
        {u"123", 5, 163 + 58 + 16},   // HP in five digits
        {u"50", 23, 326 + 58 + 8},    // member 2's SP
        {u"30", 41, 58 + 8},          // member 0's ST
        {u"100", 41, 82 + 24},        // and its maximum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.string, c.string + std::char_traits<char16_t>::length(c.string)));
        bool found = false;
        for (const fakes::DrawnText& drawn : text.drawn)
            found = found || (drawn.text == c.string && drawn.y == c.y && drawn.x == c.x);
        EXPECT_TRUE(found);
    }
    const fakes::DrawnText* slashes = nullptr;
    // The HP, SP and ST slashes come as one three-line text, placed at 66 + 8 × 5 = 106 in member
    // 1's column.
    for (const fakes::DrawnText& drawn : text.drawn)
        if (drawn.text == u"/\n/\n/" && drawn.x == 163 + 66 + 40)
            slashes = &drawn;
    EXPECT_NE(slashes, nullptr) << "member 1's slashes move to X + 106";

    // The menu layout: one slash for each of the six stock rows.
    madeTexts[0]->drawn.clear();
    panel().DrawBattleHudInMenu();
    // In the menu layout the six slash lines start at y 5 at a fixed x of 560, whatever the
    // widths.
    const fakes::DrawnText* stockSlashes = Find(text, u"/\n/\n/\n/\n/\n/", 5);
    ASSERT_NE(stockSlashes, nullptr);
    EXPECT_EQ(stockSlashes->x, 560.0f);
}

// In the menu layout each stock row shows its maximum right-aligned in three
// digits from x 576: 576 + 8 × (3 − d).
TEST_F(BattleBackgroundTest, TheMenuLayoutRightAlignsEachStocksMaximumFrom576)
{
    panel().InitBattleBackground();
    const std::int16_t maxima[HUD_STOCKS] = {5, 42, 255, 7, 60, 200};
    panel().SetHudColumnMaxima(maxima);
    for (int i = 0; i < HUD_STOCKS; ++i)
        panel().SetHudColumnValue(i, 0);
    madeTexts[0]->drawn.clear();
    panel().DrawBattleHudInMenu();
    const fakes::RecordingText& text = *madeTexts[0];
    const struct {
        const char16_t* string;
        float x;
    } rows[HUD_STOCKS] = {{u"5", 592}, {u"42", 584}, {u"255", 576}, {u"7", 592}, {u"60", 584}, {u"200", 576}};
    for (int i = 0; i < HUD_STOCKS; ++i) {
        SCOPED_TRACE(i);
        // Stock rows are 18 apart from y 5, so the last row, row 5, is at y 95.
        const fakes::DrawnText* drawn = Find(text, rows[i].string, 5.0f + 18.0f * static_cast<float>(i));
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->x, rows[i].x);
    }
}

TEST_F(BattleBackgroundTest, StocksHitCountAndItemWaitShowAsThePartyStands)
{
    panel().InitBattleBackground();
    // The panel gets the stock values as text only. The colours below follow the party's own stock
    // and stockMax, since no maxima were given to the panel.
    CCharacter& party = parts->character;
    for (int i = 0; i < HUD_STOCKS; ++i) {
        // Row 0 has a maximum of 0, so it is grey. Row 2 holds 1 against a maximum of 5, so it is
        // black. The other rows sit at 5 of 5, so they are orange.
        party.stock[i] = static_cast<std::int16_t>(i == 2 ? 1 : 5);
        party.stockMax[i] = static_cast<std::int16_t>(i == 0 ? 0 : 5);
        panel().SetHudColumnValue(i, party.stock[i]);
    }
    panel().SetHudHitCount(1000);
    // At 152 frames since the last hit the HIT counter is hidden; the second draw sets 151 and
    // finds it shown.
    FramesSinceHit::Set(party.partyWordA, 152);
    // With no item wait running, the IU label is not drawn.
    ItemCooldownRunning::Clear(party.partyWordB);
    madeTexts[0]->drawn.clear();
    panel().DrawBattleHud();
    const fakes::RecordingText& text = *madeTexts[0];
    ASSERT_NE(Find(text, u"5", 5.0f), nullptr);
    EXPECT_EQ(Find(text, u"5", 5.0f)->colour, 0xFF808080u) << "row 0: no maximum, grey";
    EXPECT_EQ(Find(text, u"5", 23.0f)->colour, 0xFFE06020u) << "row 1 at its maximum";
    EXPECT_EQ(Find(text, u"1", 41.0f)->colour, 0xFF000000u) << "row 2 below it";
    EXPECT_EQ(Find(text, u"HIT", 59.0f), nullptr) << "the timer starts at 152";
    EXPECT_EQ(Find(text, u"IU", 59.0f), nullptr);

    FramesSinceHit::Set(party.partyWordA, 151);
    ItemCooldownRunning::Set(party.partyWordB, 1);
    // Leader field 2 puts IU in member 2's column, at x 326 + 34.
    LeaderField::Set(party.partyWordC, 2);
    party.itemCooldownLength = 600;
    // Frame 599 of a 600-frame wait leaves 600 − 599 = 1 frame.
    party.itemCooldownFrame = 599;
    madeTexts[0]->drawn.clear();
    madeTexts[1]->drawn.clear();
    panel().DrawBattleHud();
    EXPECT_NE(Find(text, u"HIT", 59.0f), nullptr);
    // The second text object draws only the hit count, already capped from 1000 to 999.
    ASSERT_EQ(madeTexts[1]->drawn.size(), 1u);
    EXPECT_EQ(madeTexts[1]->drawn[0].text, u"999");
    ASSERT_NE(Find(text, u"IU", 59.0f), nullptr);
    EXPECT_EQ(Find(text, u"IU", 59.0f)->x, 326.0f + 34.0f) << "under the controlled member";
    EXPECT_NE(Find(text, u"1", 59.0f), nullptr) << "the last frame still shows 1, never 0";
    party.itemCooldownFrame = 600;
    panel().UpdateItemWaitDigits(2);
    EXPECT_EQ(std::u16string(panel().HudItemWaitText), u"1");
}

TEST_F(BattleBackgroundTest, AFailedTextDrawEndsThePanelForTheFrame)
{
    panel().InitBattleBackground();
    // From the draw at index 1 on, the text object fails. One text is recorded, then the HUD stops
    // for the frame and makes a single report under its own file name.
    madeTexts[0]->failFrom = 1;
    error.reports.clear();
    panel().DrawBattleHud();
    EXPECT_EQ(madeTexts[0]->drawn.size(), 1u);
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0].file, "BattleBackground") << "the panel's own part";
    EXPECT_EQ(error.reports[0].code, 10);
}

} // namespace

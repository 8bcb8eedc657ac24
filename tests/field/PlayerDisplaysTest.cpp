// What the field shows about the party beside the map: the HP digits of the
// on-map display and the balloon over the player.
#include <cmath>

#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "fakes/RecordingText.h"
#include "field/MapCharacter.h"

namespace fieldtest {
namespace {

constexpr std::uint32_t kFullHp = 0xFFFFFF72u;
constexpr std::uint32_t kLowHp = 0xFFFFA0A0u;
constexpr std::uint32_t kPlainHp = 0xFFFFFFFFu;

class PlayerDisplaysTest : public FieldTest {
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        ZephTextTexture = &text;
        ASSERT_TRUE(Enter(MapBlobBuilder(24, 18), 9, 7));
        TheGameData->hudMode = 1; // the HP display only
    }

    // The colour of each member's HP digits (after the label).
    std::vector<std::uint32_t> HpColours()
    {
        text.drawn.clear();
        map().DrawMapHud();
        std::vector<std::uint32_t> colours;
        for (std::size_t i = 1; i < text.drawn.size(); ++i)
            colours.push_back(text.drawn[i].colour);
        return colours;
    }

    // Whether the last quad drawn is the direction overlay.
    bool OverlayDrawnLast()
    {
        return !device.draws.empty() && map().overlayTexture != nullptr &&
               device.draws.back().texture == map().overlayTexture->texture;
    }

    fakes::RecordingText text;
};

// The HP colour compares with the maximum after abilities, which can lie
// above the base maximum.
TEST_F(PlayerDisplaysTest, HpDigitsAreColouredAgainstTheMaximumAfterAbilities)
{
    struct Case {
        int hp, baseMax, max;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {100, 100, 100, kFullHp}, {120, 100, 150, kPlainHp}, {150, 100, 150, kFullHp},
        {30, 100, 150, kLowHp},   {36, 100, 150, kLowHp},    {37, 100, 150, kPlainHp},
    };
    for (const Case& c : cases) {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            TheCharacter->hp[m] = c.hp;
            TheCharacter->baseMaxHp[m] = c.baseMax;
            TheCharacter->maxHp[m] = c.max;
        }
        EXPECT_EQ(HpColours(), std::vector<std::uint32_t>(PARTY_MEMBER_COUNT, c.colour))
            << c.hp << " of " << c.max << " (base " << c.baseMax << ")";
    }
}

TEST_F(PlayerDisplaysTest, HpDigitsAreRightAlignedInTheirFieldOnOneRowAMember)
{
    TheGameData->hpDigits = 4;
    const std::u16string hp[PARTY_MEMBER_COUNT] = {u"7", u"1234", u"56"};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        std::copy(hp[m].begin(), hp[m].end(), TheBattleBackground->HudHpText[m]);
        TheBattleBackground->HudHpText[m][hp[m].size()] = 0;
        TheBattleBackground->HudHpDigits[m] = static_cast<std::int8_t>(hp[m].size());
    }
    text.drawn.clear();
    map().DrawMapHud();
    ASSERT_EQ(text.drawn.size(), 1u + PARTY_MEMBER_COUNT);
    const auto& labels = text.drawn[0];
    EXPECT_EQ(labels.text, u"HP\nHP\nHP");
    EXPECT_EQ(labels.length, 8) << "the labels' characters and no more";
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SCOPED_TRACE(m);
        const auto& digits = text.drawn[1 + static_cast<std::size_t>(m)];
        EXPECT_EQ(digits.text, hp[m]);
        EXPECT_EQ(digits.x, labels.x + 36.0f + 12.0f * static_cast<float>(4 - hp[m].size()));
        EXPECT_EQ(digits.y, labels.y + 26.0f * static_cast<float>(m));
        EXPECT_EQ(digits.minimumAdvance, 12) << "digits at least 12 pixels apart";
    }
}

TEST_F(PlayerDisplaysTest, ColourStocksShowLabelsAndRightAlignedDigitsBelowTheHpWhenBothShow)
{
    TheGameData->hpDigits = 3;
    TheGameData->LayoutHudWindows(0);
    TheGameData->LayoutHudColumnWindows(3);
    struct Stock {
        const char16_t* label;
        std::uint32_t labelColour;
        int stock, max;
        const char16_t* digits;
        std::uint32_t digitColour;
    };
    const Stock stocks[STOCK_COUNT] = {
        {u"赤", 0xFFFF0000u, 5, 10, u"5", 0xFFFFFFFFu},      {u"青", 0xFF0078FFu, 0, 0, u"0", 0xFFA0A0A0u},
        {u"黄", 0xFFFFFF00u, 12, 12, u"12", 0xFFFFFF72u},    {u"茶", 0xFFAF6F16u, 99, 100, u"99", 0xFFFFFFFFu},
        {u"白", 0xFFFFFFFFu, 100, 100, u"100", 0xFFFFFF72u}, {u"黒", 0xFF585858u, 1, 2, u"1", 0xFFFFFFFFu},
    };
    for (int k = 0; k < STOCK_COUNT; ++k) {
        TheCharacter->stock[k] = static_cast<std::int16_t>(stocks[k].stock);
        TheCharacter->stockMax[k] = static_cast<std::int16_t>(stocks[k].max);
        const std::u16string digits = stocks[k].digits;
        std::copy(digits.begin(), digits.end(), TheBattleBackground->HudStockText[k]);
        TheBattleBackground->HudStockDigits[k] = static_cast<std::int8_t>(digits.size());
    }
    const bool right = map().hudSide != 0;
    for (const int mode : {2, 3}) {
        SCOPED_TRACE("display mode " + std::to_string(mode));
        TheGameData->hudMode = static_cast<std::uint8_t>(mode);
        text.drawn.clear();
        map().DrawMapHud();
        // With the HP window too (its labels and three digit strings first), the lower variant.
        const std::size_t first = mode == 3 ? 4 : 0;
        ASSERT_EQ(text.drawn.size(), first + 2 * STOCK_COUNT);
        const int frame = (right ? FRAME_COLUMN_RIGHT_UPPER : FRAME_COLUMN_LEFT_UPPER) + (mode == 3 ? 1 : 0);
        const float left = TheGameData->frames[frame][4].x;
        const float top = TheGameData->frames[frame][4].y;
        if (mode == 3) {
            EXPECT_GT(top + 10.0f, text.drawn[3].y) << "below the last HP row";
        }
        for (int k = 0; k < STOCK_COUNT; ++k) {
            SCOPED_TRACE(k);
            const auto& label = text.drawn[first + 2 * static_cast<std::size_t>(k)];
            const auto& digits = text.drawn[first + 2 * static_cast<std::size_t>(k) + 1];
            EXPECT_EQ(label.text, stocks[k].label);
            EXPECT_EQ(label.colour, stocks[k].labelColour);
            EXPECT_EQ(label.length, 1);
            EXPECT_EQ(label.x, left + 10.0f);
            EXPECT_EQ(label.y, top + 10.0f + 26.0f * static_cast<float>(k));
            EXPECT_EQ(digits.text, stocks[k].digits);
            EXPECT_EQ(digits.colour, stocks[k].digitColour);
            const float width = static_cast<float>(3 - std::u16string(stocks[k].digits).size());
            EXPECT_EQ(digits.x, left + 10.0f + 34.0f + 12.0f * width);
            EXPECT_EQ(digits.y, label.y);
            EXPECT_EQ(digits.widthLimit, 65536.0f);
        }
    }
}

TEST_F(PlayerDisplaysTest, TheDirectionOverlayOfMapsTwentyAndTwentyOneTurnsToItsDirection)
{
    // Map 21's data: a direction byte per cell, row by row.
    std::string cells(24 * 18, '\x03');
    cells[7 * 24 + 9] = '\x01';
    cells[7 * 24 + 10] = '\xFF';
    pack.data[PACK_MAP21_DATA] = cells;
    // The texture corner shown at the square's top-left, by direction: as
    // stored, a quarter turn anticlockwise, half a turn, a quarter clockwise.
    const float topLeftUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    struct OverlayCase {
        const char* what;
        int map;
        int x;
        std::int8_t hint; // map 20: the next expected number of the sequence puzzle
        bool itemHeld;
        int direction; // -1: no overlay
    };
    const OverlayCase cases[] = {
        {"map 20, hint 1", 20, 9, 1, true, 0},
        {"map 20, hint 2", 20, 9, 2, true, 2},
        {"map 20, hint 3", 20, 9, 3, true, 3},
        {"map 20 without the item", 20, 9, 1, false, -1},
        {"map 21, a cell of direction 1", 21, 9, 0, true, 1},
        {"map 21, a negative cell", 21, 10, 0, true, 3},
        {"another map", 22, 9, 1, true, -1},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Enter(MapBlobBuilder(24, 18, c.map), c.x, 7));
        TheGameData->hudMode = 0;
        TheGameData->heldItems[58] = c.itemHeld ? 1 : 0;
        parts->event.sequence[0] = c.hint;
        device.draws.clear();
        map().DrawMapHud();
        if (c.direction < 0) {
            EXPECT_TRUE(device.draws.empty());
            continue;
        }
        ASSERT_EQ(device.draws.size(), 1u);
        bool found = false;
        for (std::size_t i = 0; i < 4; ++i) {
            const TexturedVertex v = device.draws[0].VertexAt<TexturedVertex>(i);
            if (v.x == -0.5f && v.y == 415.5f) {
                found = true;
                EXPECT_FLOAT_EQ(v.u, topLeftUv[c.direction][0]);
                EXPECT_FLOAT_EQ(v.v, topLeftUv[c.direction][1]);
            }
            EXPECT_TRUE(v.x == -0.5f || v.x == 63.5f);
            EXPECT_TRUE(v.y == 415.5f || v.y == 479.5f);
        }
        EXPECT_TRUE(found) << "a 64-pixel square at the screen's bottom-left";
    }
    // Released, the map gives map 21's data back to the pack.
    ASSERT_TRUE(Enter(MapBlobBuilder(24, 18, 21), 9, 7));
    const int held = pack.outstandingData;
    map().ReleaseMap();
    EXPECT_EQ(pack.outstandingData, held - 1);
}

// Map 21 whose cells' data the pack does not hold is reported at its line
// and ends the frame.
TEST_F(PlayerDisplaysTest, MapTwentyOneWithoutItsCellsIsReportedAndThrown)
{
    pack.data.erase(PACK_MAP21_DATA);
    error.reports.clear();
    EXPECT_ANY_THROW(Enter(MapBlobBuilder(24, 18, OVERLAY_MAP_B), 9, 7));
    ASSERT_EQ(error.reports.size(), 1u);
    EXPECT_EQ(error.reports[0], (fakes::ErrorReport{"Map", 1212, 1}));
}

// The overlay is drawn after whichever on-map windows show, over them.
TEST_F(PlayerDisplaysTest, TheDirectionOverlayFollowsTheOnMapWindows)
{
    TheGameData->hpDigits = 3;
    TheGameData->LayoutHudWindows(0);
    TheGameData->LayoutHudColumnWindows(3);
    pack.data[PACK_MAP21_DATA] = std::string(24 * 18, '\x03');
    struct Case {
        const char* what;
        int map, mode;
        std::size_t texts; // the windows' texts drawn before the overlay
    };
    const Case cases[] = {
        {"map 20, no window", 20, 0, 0},
        {"map 20, the HP window", 20, 1, 4},
        {"map 20, the stock window", 20, 2, 2 * STOCK_COUNT},
        {"map 20, both windows", 20, 3, 4 + 2 * STOCK_COUNT},
        {"map 21, the stock window", 21, 2, 2 * STOCK_COUNT},
        {"map 21, both windows", 21, 3, 4 + 2 * STOCK_COUNT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Enter(MapBlobBuilder(24, 18, c.map), 9, 7));
        TheGameData->hudMode = static_cast<std::uint8_t>(c.mode);
        TheGameData->heldItems[58] = 1;
        device.draws.clear();
        text.drawn.clear();
        map().DrawMapHud();
        EXPECT_EQ(text.drawn.size(), c.texts);
        ASSERT_TRUE(OverlayDrawnLast());
        EXPECT_EQ(device.draws.size() > 1, c.mode != 0) << "the windows' frames come first";
        // The windows in the first colour set: light edges round a dark, slightly clear inside.
        for (std::size_t d = 0; d + 1 < device.draws.size(); ++d) {
            const std::uint32_t colour = device.draws[d].VertexAt<ColouredVertex>(0).colour;
            EXPECT_TRUE(colour == 0xFFE0E0E0u || colour == 0xE8707070u) << std::hex << colour;
        }
        const fakes::DrawnPrimitive& overlay = device.draws.back();
        for (std::size_t i = 0; i < 4; ++i) {
            const TexturedVertex v = overlay.VertexAt<TexturedVertex>(i);
            EXPECT_TRUE(v.x == -0.5f || v.x == 63.5f) << v.x;
            EXPECT_TRUE(v.y == 415.5f || v.y == 479.5f) << v.y;
        }
    }
}

// A text that cannot be drawn is reported with the place of its call and
// ends the displays for this frame: nothing after it, the overlay neither.
TEST_F(PlayerDisplaysTest, ATextThatCannotBeDrawnIsReportedAndEndsTheDisplays)
{
    TheGameData->hpDigits = 3;
    TheGameData->LayoutHudWindows(0);
    TheGameData->LayoutHudColumnWindows(3);
    ASSERT_TRUE(Enter(MapBlobBuilder(24, 18, 20), 9, 7));
    TheGameData->hudMode = 3;
    TheGameData->heldItems[58] = 1;
    struct Case {
        const char* what;
        int failingCall;
        int line;
    };
    const Case cases[] = {
        {"the HP labels", 0, 756},
        {"the first HP digits", 1, 778},
        {"the first stock label", 4, 805},
        {"the first stock digits", 5, 822},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        error.reports.clear();
        text.drawn.clear();
        text.calls = 0;
        text.failAt = c.failingCall;
        device.draws.clear();
        map().DrawMapHud();
        ASSERT_EQ(error.reports.size(), 1u);
        EXPECT_EQ(error.reports[0].file, std::string("Map"));
        EXPECT_EQ(error.reports[0].line, c.line);
        EXPECT_EQ(error.reports[0].code, 10);
        EXPECT_EQ(text.calls, c.failingCall + 1) << "no text after the failing one";
        EXPECT_FALSE(device.draws.empty()) << "the windows' frames are drawn";
        EXPECT_FALSE(OverlayDrawnLast());
    }
}

// The leader change and the party-flag toggle of the field show their
// balloon over the player only when asked to.
TEST_F(PlayerDisplaysTest, TheLeaderAndPartyFlagBalloonsShowOnlyWhenAsked)
{
    player().ClearBalloonState();
    TheCharacter->CycleLeader(0);
    TheCharacter->TogglePartyFlag30(0);
    EXPECT_EQ(player().balloonState, CMapCharacter::kBalloonNone);
    TheCharacter->CycleLeader(1);
    EXPECT_EQ(player().balloonState, CMapCharacter::kBalloonLeader);
    TheCharacter->TogglePartyFlag30(1);
    EXPECT_EQ(player().balloonState, CMapCharacter::kBalloonPartyFlag);
}

// The balloon over the player, as the walking frame counts it and the
// draw shows it. The game's own rule for its colour: the balloon counter is
// the fade's total and 32 its elapsed frames, so the icon is opaque for 32
// frames and fades out over the next 16.
TEST_F(PlayerDisplaysTest, GameRuleTheBalloonIsOpaqueThirtyTwoFramesFadesOverSixteenAndGoesAtFortyEight)
{
    // Each icon its own texture column, to tell them apart.
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        std::fill(std::begin(TheCharacter->memberIconUV[m]), std::end(TheCharacter->memberIconUV[m]), 0.1f * (m + 1));
    std::fill(std::begin(TheCharacter->iconUV30), std::end(TheCharacter->iconUV30), 0.5f);
    std::fill(std::begin(TheCharacter->iconUV31), std::end(TheCharacter->iconUV31), 0.6f);
    struct Shown {
        const char* what;
        int member;     // the leader balloon's member, -1: the party-flag balloon
        bool partyFlag; // the flag the party-flag balloon shows
        float u;
    };
    const Shown balloons[] = {
        {"leader 0", 0, false, 0.1f},
        {"leader 2", 2, false, 0.3f},
        {"party flag clear", -1, false, 0.5f},
        {"party flag set", -1, true, 0.6f},
    };
    // The alpha drawn after each walking frame: counter = frames walked.
    const struct {
        int frames;
        std::uint32_t alpha;
    } frames[] = {{0, 0xFF}, {1, 0xFF}, {32, 0xFF}, {33, 0xEF}, {40, 0x7F}, {47, 0x0F}};
    for (const Shown& b : balloons)
        for (const auto& f : frames) {
            SCOPED_TRACE(std::string(b.what) + ", frame " + std::to_string(f.frames));
            if (TheCharacter->PartyFlag30() != b.partyFlag)
                TheCharacter->TogglePartyFlag30(0);
            if (b.member >= 0)
                player().SetPlayerStateA(b.member);
            else
                player().SetPlayerStateB();
            Walk(f.frames);
            device.draws.clear();
            player().DrawMapCharacter();
            ASSERT_EQ(device.draws.size(), 1u);
            const TexturedVertex corner = device.draws[0].VertexAt<TexturedVertex>(0);
            EXPECT_EQ(corner.colour, f.alpha << 24 | 0x00FFFFFFu);
            EXPECT_FLOAT_EQ(corner.u, b.u);
            EXPECT_EQ(corner.z, 0.475f);
            // Over the player by the party's offsets, on whole pixels.
            EXPECT_EQ(corner.x, std::trunc(player().screenX + TheCharacter->BalloonOffsetX()) - 0.5f);
            EXPECT_EQ(corner.y, std::trunc(player().screenY - TheCharacter->BalloonOffsetY()) - 0.5f);
        }
    // The 48th frame ends it: nothing is drawn any more.
    player().SetPlayerStateB();
    Walk(47);
    EXPECT_NE(player().balloonState, CMapCharacter::kBalloonNone);
    Walk(1);
    EXPECT_EQ(player().balloonState, CMapCharacter::kBalloonNone);
    device.draws.clear();
    player().DrawMapCharacter();
    EXPECT_TRUE(device.draws.empty());
}

} // namespace
} // namespace fieldtest

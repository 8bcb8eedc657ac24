// Where the party's end-of-battle and status pictures land: the members
// lying in the game-over corner, the shown effect's icon over a member and
// a status icon where a menu asks for it.
#include <cmath>

#include "PartyWorld.h"
#include "fakes/FakeTexture.h"
#include "fakes/RecordingDevice.h"
#include "battle/DrawBattleSortObject.h"
#include "party/BattleOutcome.h"
#include "party/MemberAttacks.h"
#include "party/MemberIndicators.h"
#include "party/PartyIcon.h"
#include "party/StatusEffects.h"

namespace {

using partytest::PartyBattleTest;

// Each member gets a 256 × 256 fake sheet and the party a 320 × 16 icon sheet, and every draw
// lands in the recording device, so the tests read the quads back from device.draws.
class PartyOverlayDraw : public PartyBattleTest {
protected:
    void SetUp() override
    {
        PartyBattleTest::SetUp();
        // Pointing the global device at the recorder is what lets the draws be read back.
        D3DDevice = &device;
        // The render-state caches are reset so state cached by an earlier test does not carry into
        // this one.
        ResetRenderStateCaches();
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            sheets[m].texture = new fakes::FakeTexture(256, 256);
            party.memberTextures[m] = &sheets[m];
        }
        icons.texture = new fakes::FakeTexture(320, 16);
        party.iconTexture = &icons;
    }

    // The party's texture pointers and the enemies' mark texture point at CTexture objects held by
    // this fixture or by a test, so they are cleared before those objects go away.
    void TearDown() override
    {
        for (CTexture*& sheet : party.memberTextures)
            sheet = nullptr;
        party.iconTexture = nullptr;
        enemies.MarkTex = nullptr;
        PartyBattleTest::TearDown();
    }

    fakes::RecordingDevice device;
    CTexture sheets[PARTY_MEMBER_COUNT];
    CTexture icons;
};

TEST_F(PartyOverlayDraw, TheFallenMembersOverlapInTheGameOverCorner)
{
    // The down cells' u run 0, 0.25, 0.5, 0.75, so the top-right corner's u of 0.25 shows which
    // value was used.
    for (int i = 0; i < 4; ++i) {
        party.downCellU[i] = 0.25f * static_cast<float>(i);
        party.downCellV[i] = 0.5f;
    }
    DrawPartyGameOver();
    // One quad per member, in member order.
    ASSERT_EQ(device.draws.size(), 3u);
    // Each member lies 0.01 lower in depth than the one before.
    const float depths[PARTY_MEMBER_COUNT] = {0.6f, 0.59f, 0.58f};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SCOPED_TRACE(m);
        const fakes::DrawnPrimitive& quad = device.draws[static_cast<std::size_t>(m)];
        EXPECT_EQ(quad.texture, sheets[m].texture);
        EXPECT_EQ(quad.fvf, static_cast<std::uint32_t>(FVF_TEXTURED));
        // Members stand 32 px apart but each quad is 64 px wide, so they overlap by half: member 0
        // at 495.5, member 1 at 527.5, member 2 at 559.5, each with the half-pixel shift.
        EXPECT_EQ(quad.vertex[0].x, 496.0f + 32.0f * static_cast<float>(m) - 0.5f);
        // The top edge is 399.5 and the quad is 64 px tall, so the bottom edge is 463.5.
        EXPECT_EQ(quad.vertex[0].y, 399.5f);
        EXPECT_EQ(quad.vertex[1].y, 399.5f) << "the top-right corner";
        EXPECT_EQ(quad.vertex[2].y, 463.5f) << "the bottom-left corner";
        EXPECT_EQ(quad.vertex[3].x - quad.vertex[0].x, 64.0f);
        EXPECT_EQ(quad.vertex[3].y - quad.vertex[0].y, 64.0f);
        EXPECT_EQ(quad.vertex[0].z, depths[m]);
        EXPECT_EQ(quad.vertex[1].u, 0.25f);
        EXPECT_EQ(quad.vertex[2].colour, 0xFFFFFFFFu);
    }
}

TEST_F(PartyOverlayDraw, TheShownEffectsIconSitsOverItsMember)
{
    // Member 1 has no effect yet, so nothing is drawn.
    DrawPartyBattleOverlay(1);
    EXPECT_TRUE(device.draws.empty()) << "no effect, no icon";

    BattleMember& record = party.members[1];
    ApplyHitStatusEffects(record, EFFECT_SIDE_PARTY, 1, EFFECT_SLOW, 0);
    ApplyHitStatusEffects(record, EFFECT_SIDE_PARTY, 1, EFFECT_POISON, 0);
    // Fractional positions: the expected corner uses 100 and 200, so the place is cut to whole
    // pixels before the half-pixel shift.
    party.SetMemberPosX(1, 100.75f);
    party.SetMemberPosY(1, 200.5f);
    // Look 1 and row 2 choose which offsets apply: iconOffsetX[1] across and iconOffsetY[2]
    // upward.
    record.indicatorLook[0] = 1;
    record.indicatorRow[0] = 2;
    for (int i = 0; i < 4; ++i)
        party.effectIconUV[EFFECT_SLOW][i] = 0.5f + 0.01f * static_cast<float>(i);
    DrawPartyBattleOverlay(1);
    ASSERT_EQ(device.draws.size(), 1u);
    const fakes::DrawnPrimitive& quad = device.draws[0];
    EXPECT_EQ(quad.texture, icons.texture);
    // Slow is still the one shown: poison joined the list before it.
    EXPECT_EQ(quad.vertex[0].u, party.effectIconUV[EFFECT_SLOW][0]);
    EXPECT_EQ(quad.vertex[3].u, party.effectIconUV[EFFECT_SLOW][3]);
    EXPECT_EQ(quad.vertex[0].x, 100.0f + party.iconOffsetX[1] - 0.5f);
    EXPECT_EQ(quad.vertex[0].y, 200.0f - party.iconOffsetY[2] - 0.5f);
    EXPECT_EQ(quad.vertex[3].x - quad.vertex[0].x, 16.0f);
    // The depth uses the unrounded y: 0.1 - (200.5 + 32) / 61440 gives about 0.0962.
    EXPECT_FLOAT_EQ(quad.vertex[0].z, 0.1f - (200.5f + 32.0f) / (480.0f * 128.0f));
}

// Member 2 stopped in its own cast, when the last enemy falls or when the
// magic-off flag is set, is shown standing at once.
TEST_F(PartyOverlayDraw, MemberTwoStoppedMidCastIsShownStanding)
{
    const struct {
        const char* name;
        void (*stop)();
    } cases[] = {{"the win", BeginPartyPhase4},
                 {"the magic-off flag", [] { SetPartyFlag30Ex(1, false, false, false); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from the base fixture's world before member 2 is set up.
        PartyBattleTest::SetUp();
        // The sheet size is set so the sprite rectangle has real u values to compare.
        sheets[2].width = sheets[2].height = 256.0f;
        party.SetMemberSpriteRect(2);
        // The standing frame's u values are kept to compare with after the stop.
        const std::vector<float> standing(party.members[2].spriteU, party.members[2].spriteU + 4);
        ASSERT_TRUE(StartMemberMagic(2, 0, false, 0, 0, -1));
        party.SetMemberSpriteRect(2);
        // The cast must change the sprite first, or the later match would prove nothing.
        ASSERT_NE(std::vector<float>(party.members[2].spriteU, party.members[2].spriteU + 4), standing);
        c.stop();
        EXPECT_EQ(Action(2), ACTION_FREE);
        EXPECT_EQ(std::vector<float>(party.members[2].spriteU, party.members[2].spriteU + 4), standing);
    }
}

// The icons over a member stand at its slot's place with their pixel edges
// half a pixel up and left, each at its own depth.
TEST_F(PartyOverlayDraw, IconsOverAMemberSitOnTheirSlotsAtTheirDepths)
{
    // Both depths come from the unrounded y 250.5 plus 32, in the same form as the effect icon's
    // depth.
    const float back = 0.08f - (250.5f + 32.0f) / (480.0f * 128.0f);
    const float magicOff = 0.1f - (250.5f + 32.0f) / (480.0f * 128.0f);
    const struct {
        const char* name;
        int slot;
        void (*prepare)(CCharacter&);
        void (*draw)();
        float z;
    } cases[] = {
        {"gauge event", INDICATOR_GAUGE, [](CCharacter& p) { GaugeEvent::Set(p.members[2].flags, 1); },
         DrawMemberIndicators, back},
        {"item ready", INDICATOR_ITEM_READY,
         [](CCharacter& p) {
             // The item icon is shown and the leader field set to 2, so it is drawn over member 2.
             ItemReadyShown::Set(p.partyWordC, 1);
             LeaderField::Set(p.partyWordC, 2);
         },
         DrawMemberIndicators, back},
        {"leader marker", INDICATOR_LEADER,
         [](CCharacter& p) {
             // The leader marker is shown and points at member 2.
             LeaderMarkerShown::Set(p.partyWordB, 1);
             MarkedMember::Set(p.partyWordC, 2);
         },
         DrawPartyOverlayIfFlagged, 0.061f},
        {"magic icon", INDICATOR_CASTING, [](CCharacter& p) { ActionState::Set(p.members[2].state, ACTION_MAGIC); },
         DrawPartyMagicSprite, 0.081f},
        {"magic off", INDICATOR_MAGIC_OFF, [](CCharacter& p) { MagicOff::Set(p.partyWordC, 1); },
         DrawMemberBattleSprite, magicOff},
    };
    // Every case points enemies.MarkTex at this texture before drawing.
    CTexture marks;
    marks.texture = new fakes::FakeTexture(256, 256);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PartyBattleTest::SetUp();
        device.draws.clear();
        enemies.MarkTex = &marks;
        party.SetMemberPosX(2, 300.75f);
        party.SetMemberPosY(2, 250.5f);
        // Look 1 and row 1 place each icon at iconOffsetX[1] across and iconOffsetY[1] up from the
        // member.
        party.members[2].indicatorLook[c.slot] = 1;
        party.members[2].indicatorRow[c.slot] = 1;
        c.prepare(party);
        c.draw();
        ASSERT_EQ(device.draws.size(), 1u);
        const fakes::DrawnPrimitive& quad = device.draws[0];
        // 300.75 is cut to 300 before the half-pixel shift, as for the member sprite.
        EXPECT_EQ(quad.vertex[0].x, 300.0f + party.iconOffsetX[1] - 0.5f);
        EXPECT_EQ(quad.vertex[0].y, 250.0f - party.iconOffsetY[1] - 0.5f);
        EXPECT_EQ(quad.vertex[3].x - quad.vertex[0].x, 16.0f);
        EXPECT_EQ(quad.vertex[3].y - quad.vertex[0].y, 16.0f);
        EXPECT_EQ(quad.vertex[1].x, 300.0f + party.iconOffsetX[1] + 16.0f - 0.5f) << "the top-right corner";
        EXPECT_EQ(quad.vertex[1].y, quad.vertex[0].y);
        EXPECT_EQ(quad.vertex[2].x, quad.vertex[0].x) << "the bottom-left corner";
        EXPECT_EQ(quad.vertex[2].y, quad.vertex[0].y + 16.0f);
        EXPECT_FLOAT_EQ(quad.vertex[0].z, c.z);
    }
    // A fresh world where member 2 is not casting, so the magic icon must stay off.
    PartyBattleTest::SetUp();
    device.draws.clear();
    enemies.MarkTex = &marks;
    LeaderMarkerShown::Clear(party.partyWordB);
    DrawPartyMagicSprite();
    EXPECT_TRUE(device.draws.empty()) << "no magic icon while member 2 stands free";
}

TEST_F(PartyOverlayDraw, AStatusIconLandsWhereAskedAndOnlyForEffects0To18)
{
    for (int i = 0; i < 4; ++i)
        party.effectIconUV[18][i] = 0.9f + 0.01f * static_cast<float>(i);
    // The icon sits at the given place: 128 - 0.5 = 127.5 left, 394 - 0.5 = 393.5 top, and 16 px
    // down to 409.5; the depth is passed through untouched.
    DrawMemberIcon(18, 128.0f, 394.0f, 0.0499f);
    ASSERT_EQ(device.draws.size(), 1u);
    const fakes::DrawnPrimitive& quad = device.draws[0];
    EXPECT_EQ(quad.texture, icons.texture);
    EXPECT_EQ(quad.vertex[0].u, party.effectIconUV[18][0]);
    EXPECT_EQ(quad.vertex[3].u, party.effectIconUV[18][3]);
    EXPECT_EQ(quad.vertex[0].x, 127.5f);
    EXPECT_EQ(quad.vertex[3].y, 409.5f);
    EXPECT_EQ(quad.vertex[1].y, 393.5f) << "the top-right corner";
    EXPECT_EQ(quad.vertex[2].y, 409.5f) << "the bottom-left corner";
    EXPECT_EQ(quad.vertex[0].z, 0.0499f);
    EXPECT_EQ(quad.vertex[1].colour, 0xFFFFFFFFu);
    // Only effects 0 to 18 draw: 0 adds a quad, while 19 and -1 add none.
    DrawMemberIcon(0, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(device.draws.size(), 2u) << "effect 0 has its icon too";
    DrawMemberIcon(19, 0.0f, 0.0f, 0.5f);
    DrawMemberIcon(-1, 0.0f, 0.0f, 0.5f);
    EXPECT_EQ(device.draws.size(), 2u) << "no icon beyond the row";
}

// A member's sprite: its 32-px cell at its place truncated to whole pixels,
// half a pixel up and left, white at the member's alpha; member 0's blow
// follows it while the blow is shown.
TEST_F(PartyOverlayDraw, AMemberSpriteSitsOnItsWholePixelsWithItsAlphaAndMemberZerosBlow)
{
    CTexture blowSheet;
    blowSheet.texture = new fakes::FakeTexture(128, 128);
    // The shot sheet is swapped for a fake one and put back at the end.
    CTexture* const before = shots.texture;
    shots.texture = &blowSheet;
    // An attached shot owned by member 0 is made and shown, so member 0's sprite is followed by a
    // second quad.
    CharaShotSpec spec{};
    spec.kind = SHOT_ATTACHED;
    spec.ownerRecord = &party.members[0];
    ASSERT_TRUE(shots.CreateCharaShot(spec));
    shots.attachedShot = shots.tail;
    shots.attachedVisible = 1;
    struct Case {
        int member;
        std::int16_t alpha;
        std::uint32_t colour;
        std::size_t draws; // the sprite, and the blow after member 0's
    };
    // Alpha 128 gives 0x80 in the colour's top byte, 300 is clamped to 0xFF and -5 to 0.
    const Case cases[] = {{0, 128, 0x80FFFFFFu, 2}, {1, 300, 0xFFFFFFFFu, 1}, {2, -5, 0x00FFFFFFu, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        device.draws.clear();
        party.SetMemberPosX(c.member, 300.75f);
        party.SetMemberPosY(c.member, 250.5f);
        party.members[c.member].alpha = c.alpha;
        DrawPartyBattle(c.member, 0.25f);
        ASSERT_EQ(device.draws.size(), c.draws);
        // x 300.75 is cut to 300 and shifted to 299.5, then 32 px wide to 331.5; y runs from 249.5
        // to 281.5.
        const float x[4] = {299.5f, 331.5f, 299.5f, 331.5f};
        const float y[4] = {249.5f, 249.5f, 281.5f, 281.5f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(device.draws[0].vertex[i].x, x[i]) << i;
            EXPECT_EQ(device.draws[0].vertex[i].y, y[i]) << i;
            EXPECT_EQ(device.draws[0].vertex[i].colour, c.colour) << i;
        }
        EXPECT_FLOAT_EQ(device.draws[0].vertex[0].z, 0.25f);
    }
    // The shot list is emptied before the shot sheet is restored.
    shots.ClearCharaShots();
    shots.texture = before;
}

// The gauge icon: cell 31 when the gauge filled, cell 30 when it fell low;
// opaque for 32 frames of its counter, then 16 less alpha a frame.
TEST_F(PartyOverlayDraw, TheGaugeIconShowsItsEventAndFades)
{
    // The two cells get different u values, so the drawn u shows which cell was chosen.
    std::fill(std::begin(party.iconUV31), std::end(party.iconUV31), 0.25f);
    std::fill(std::begin(party.iconUV30), std::end(party.iconUV30), 0.75f);
    const struct {
        std::uint32_t event, counter;
        float u;
        std::uint32_t alpha;
    } cases[] = {{1, 32, 0.25f, 255}, {2, 40, 0.75f, 255 - 8 * 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        device.draws.clear();
        GaugeEvent::Set(party.members[2].flags, c.event);
        FlashCounter::Set(party.members[2].flags, c.counter);
        DrawMemberIndicators();
        ASSERT_EQ(device.draws.size(), 1u);
        EXPECT_EQ(device.draws[0].vertex[0].u, c.u);
        EXPECT_EQ(device.draws[0].vertex[0].colour >> 24, c.alpha);
    }
}

// The gauge and item-ready icons follow the battle draw list: back to front
// by the members' foot lines, and members on one line in reverse index
// order, so member 0's icon lies on top.
TEST_F(PartyOverlayDraw, TheGaugeAndItemIconsFollowTheBattleDrawList)
{
    CDrawBattleSortObject sortList{};
    sortList.InitDrawBattleSortObject();
    TheDrawBattleSortObject = &sortList;
    // Traced: with feet at 300, 200 and 250, member 1 is drawn first, then 2, then 0 and its
    // second icon; with members 0 and 2 on one line ahead of member 1, 2 comes before 0, and
    // member 0's two icons follow each other.
    const struct {
        const char* name;
        float y[PARTY_MEMBER_COUNT];
        std::vector<int> drawn; // members by the x of their icons; the leader, member 0, draws two
    } cases[] = {
        {"all on one line", {200.0f, 200.0f, 200.0f}, {2, 1, 0, 0}},
        {"by their foot lines", {300.0f, 200.0f, 250.0f}, {1, 2, 0, 0}},
        {"two on one line behind the third", {200.0f, 250.0f, 200.0f}, {2, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        device.draws.clear();
        ItemReadyShown::Set(party.partyWordC, 1);
        // Member 0 leads, so the item-ready icon goes to it as well as its gauge icon.
        SetLeader(0);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            // x = 100 × (m + 1) lets each quad be traced back to its member.
            party.SetMemberPosX(m, 100.0f * static_cast<float>(m + 1));
            party.SetMemberPosY(m, c.y[m]);
            GaugeEvent::Set(party.members[m].flags, 1);
        }
        // The sort list is rebuilt after the positions change, since the icons follow it.
        sortList.MakeBattleSortList();
        DrawMemberIndicators();
        std::vector<int> drawn;
        for (const fakes::DrawnPrimitive& quad : device.draws)
            drawn.push_back(static_cast<int>(std::lround((quad.vertex[0].x - party.iconOffsetX[0]) / 100.0f)) - 1);
        EXPECT_EQ(drawn, c.drawn);
    }
}

} // namespace

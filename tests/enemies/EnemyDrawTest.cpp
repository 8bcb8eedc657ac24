// What the enemies put on the device: sprites, markers, names, badges.
#include <cmath>

#include "EnemyActFixture.h"
#include "battle/BattleBackground.h"
#include "fakes/RecordingText.h"

namespace enemytest {
namespace {

class EnemyDrawTest : public EnemyActTest {
protected:
    void Drawn() { device.draws.clear(); }
};

TEST_F(EnemyDrawTest, TheSpriteIsAQuadOfItsFrameAtItsWholePixelPlaceWithItsAlpha)
{
    OneEnemy([](EnemyKind&) {}, 100.7f, 200.2f);
    rec().Alpha = 128;
    Drawn();
    group().DrawEnemyObject(0, 0.25f);
    ASSERT_EQ(device.draws.size(), 1u);
    const fakes::DrawnPrimitive& p = device.draws[0];
    EXPECT_EQ(p.vertex[0].x, 99.5f);
    EXPECT_EQ(p.vertex[0].y, 199.5f);
    EXPECT_EQ(p.vertex[3].x, 99.5f + rec().Width);
    EXPECT_EQ(p.vertex[3].y, 199.5f + rec().Height);
    EXPECT_EQ(p.vertex[2].z, 0.25f);
    EXPECT_EQ(p.vertex[1].colour, 0x80FFFFFFu);
    EXPECT_EQ(p.vertex[0].u, group().SpriteUv[0][0]);
    EXPECT_EQ(p.vertex[3].v, group().SpriteUv[0][3]);
    EXPECT_EQ(p.fvf, FVF_TEXTURED);

    rec().FlagsE |= FLAGS_E_UPSIDE_DOWN;
    rec().Alpha = 0;
    Drawn();
    group().DrawEnemyObject(0, 0.25f);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].vertex[0].v, group().SpriteUv[0][3]);
    EXPECT_EQ(device.draws[0].vertex[2].v, group().SpriteUv[0][1]);
    EXPECT_EQ(device.draws[0].vertex[0].colour >> 24, 0u) << "drawn, fully transparent";
}

TEST_F(EnemyDrawTest, MarkersAreLaidOutInOrderStatusMovementAction)
{
    struct Case {
        bool status, move, action;
        std::uint8_t shapes[3], rows[3];
    };
    const Case cases[] = {
        {true, false, false, {0, 0, 0}, {0, 0, 0}},
        {false, false, true, {0, 0, 0}, {0, 0, 0}},
        {true, false, true, {1, 0, 2}, {0, 0, 0}},
        {true, true, true, {1, 2, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(0, 0)};
            k.actions[0].IconId = c.action ? 3 : -1;
            k.actions[0].Length = 1000;
            k.moves = {Mv(0, 0)};
            k.moves[0].Shielded = c.move;
            k.moves[0].WithAction = 1;
        });
        Frames(1);
        if (c.status)
            rec().Status.effectBits |= 1u << 6;
        group().UpdateEnemyMarkers();
        const std::uint8_t flags = (c.status ? 1 : 0) | (c.move ? 2 : 0) | (c.action ? 4 : 0);
        EXPECT_EQ(group().MarkerFlags[0], flags);
        for (int m = 0; m < 3; ++m) {
            if (!(flags & (1 << m)))
                continue;
            EXPECT_EQ(group().MarkerShape[0][m], c.shapes[m]) << int(flags) << " marker " << m;
            EXPECT_EQ(group().MarkerRow[0][m], c.rows[m]) << int(flags) << " marker " << m;
        }
    }
}

TEST_F(EnemyDrawTest, TheActionMarkerShowsOnlyForAVisibleActingEnemy)
{
    OneEnemy([](EnemyKind& k) {
        k.actions = {Act(0, 0)};
        k.actions[0].IconId = 2;
        k.actions[0].IconRow = 1;
        k.actions[0].Length = 1000;
    });
    Frames(1);
    rec().FlagsC &= ~FLAGS_C_ATTACK_DONE;
    group().UpdateEnemyMarkers();
    Drawn();
    group().DrawEnemyMarkers();
    ASSERT_EQ(device.draws.size(), 1u);
    // Icon 2 of row 1 in the 128-px mark sheet; alone, centred 8 px left of the middle.
    EXPECT_FLOAT_EQ(device.draws[0].vertex[0].u, 32.0f / 128.0f);
    EXPECT_FLOAT_EQ(device.draws[0].vertex[0].v, 16.0f / 128.0f);
    EXPECT_EQ(device.draws[0].vertex[0].x, 300.0f + rec().Width / 2 - 8.0f - 0.5f);
    rec().Alpha = 0;
    Drawn();
    group().DrawEnemyMarkers();
    EXPECT_TRUE(device.draws.empty());
}

// A marker alone stands 8 px left of the enemy's middle; of a pair the first
// stands 1 px right of it and the second 17 px left, as the party's
// indicators put the first of a pair on the right; a third marker stands
// alone on the row above (34 px up instead of 16).
TEST_F(EnemyDrawTest, TheFirstMarkerOfAPairStandsRightAndTheSecondLeft)
{
    struct Case {
        const char* what;
        bool status, move;
        float statusX, actionX, actionLift; // -1: that marker is not drawn
    };
    const Case cases[] = {
        {"the action alone", false, false, -1.0f, -8.0f, 16.0f},
        {"status and action", true, false, 1.0f, -17.0f, 16.0f},
        {"movement and action", false, true, -1.0f, -17.0f, 16.0f},
        {"all three", true, true, 1.0f, -8.0f, 34.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(0, 0)};
            k.actions[0].IconId = 2;
            k.actions[0].Length = 1000;
            k.moves = {Mv(0, 0)};
            k.moves[0].Shielded = c.move;
            k.moves[0].WithAction = 1;
        });
        Frames(1);
        rec().FlagsC &= ~FLAGS_C_ATTACK_DONE;
        if (c.status)
            rec().Status.effectBits |= 1u << 6;
        group().UpdateEnemyMarkers();
        Drawn();
        group().DrawEnemyMarkers();
        const float middle = std::trunc(rec().PosX) + rec().Width / 2;
        const float top = std::trunc(rec().PosY) + rec().OuterBox.top;
        ASSERT_EQ(device.draws.size(), c.status ? 2u : 1u);
        if (c.status) {
            const fakes::DrawnPrimitive& status = device.draws[0];
            EXPECT_FLOAT_EQ(status.vertex[0].u, 112.0f / 128.0f) << "the status marker's cell";
            EXPECT_EQ(status.vertex[0].x, middle + c.statusX - 0.5f);
            EXPECT_EQ(status.vertex[0].y, top - 16.0f - 0.5f);
        }
        const fakes::DrawnPrimitive& action = device.draws.back();
        EXPECT_FLOAT_EQ(action.vertex[0].u, 32.0f / 128.0f) << "the action's icon";
        EXPECT_EQ(action.vertex[0].x, middle + c.actionX - 0.5f);
        EXPECT_EQ(action.vertex[0].y, top - c.actionLift - 0.5f);
        for (const fakes::DrawnPrimitive& marker : device.draws)
            EXPECT_FLOAT_EQ(marker.vertex[0].z, 0.07f - (rec().PosY + rec().OuterBox.bottom) / (480.0f * 128.0f));
    }
}

// The action's icon in the 128-px mark sheet: icons 0 to 5 in their own
// column and the action's row, from 6 on seven to a column from column 6;
// a shielding attack first draws its 24-px arrow frame, the second row of
// frames for icons from 8 on.
TEST_F(EnemyDrawTest, ActionIconsTakeTheirCellsAndAShieldingAttackItsArrow)
{
    struct Row {
        int icon, iconRow;
        bool shielding;
        float markU, markV, arrowU, arrowV;
    };
    const Row rows[] = {
        {0, 3, false, 0, 48, 0, 0},   {5, 3, false, 80, 48, 0, 0},  {6, 3, false, 96, 0, 0, 0},
        {13, 3, false, 112, 0, 0, 0}, {7, 0, true, 96, 16, 168, 0}, {8, 0, true, 96, 32, 0, 24},
        {9, 0, true, 96, 48, 24, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.icon);
        OneEnemy([&](EnemyKind& k) {
            k.actions = {Act(0, 0)};
            k.actions[0].IconId = row.icon;
            k.actions[0].IconRow = row.iconRow;
            k.actions[0].ShieldedWhileAttacking = row.shielding ? 1 : 0;
            k.actions[0].Length = 1000;
        });
        Frames(1);
        rec().FlagsC &= ~FLAGS_C_ATTACK_DONE;
        group().UpdateEnemyMarkers();
        Drawn();
        group().DrawEnemyMarkers();
        ASSERT_EQ(device.draws.size(), row.shielding ? 2u : 1u);
        const fakes::DrawnPrimitive& mark = device.draws.back();
        EXPECT_FLOAT_EQ(mark.vertex[0].u, row.markU / 128.0f);
        EXPECT_FLOAT_EQ(mark.vertex[0].v, row.markV / 128.0f);
        if (row.shielding) {
            EXPECT_FLOAT_EQ(device.draws[0].vertex[0].u, row.arrowU / 128.0f);
            EXPECT_FLOAT_EQ(device.draws[0].vertex[0].v, row.arrowV / 128.0f);
        }
    }
}

TEST_F(EnemyDrawTest, NamesAreNotDrawnForDefeatedEnemies)
{
    world.Keep(TheBattleBackground, &parts->background);
    OneEnemy([](EnemyKind&) {});
    AddEnemy(1, 100, 100);
    group().Records[1].State = ENEMY_DEFEATED;
    group().Records[1].FlagsA |= FLAGS_A_DEFEATED;
    static fakes::RecordingText labels;
    labels.drawn.clear();
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    group().DrawEnemyNames();
    effect.ReleaseBattleEffect();
    ASSERT_EQ(labels.drawn.size(), 1u) << "only the standing enemy's name";
    EXPECT_EQ(labels.drawn[0].text, std::u16string(group().KindDefs[0]->Name, group().KindDefs[0]->NameLength));
}

// The names are the battle's text object's: drawn with no backdrop part in
// the frame, and left out (never a crash) when the battle has no text object.
TEST_F(EnemyDrawTest, NamesNeedOnlyTheBattlesTextObject)
{
    world.Keep(TheBattleBackground, nullptr);
    OneEnemy([](EnemyKind&) {});
    static fakes::RecordingText labels;
    labels.drawn.clear();
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    group().DrawEnemyNames();
    EXPECT_EQ(labels.drawn.size(), 1u) << "drawn without a backdrop";
    world.Keep(TheBattleEffect, nullptr);
    group().DrawEnemyNames();
    EXPECT_EQ(labels.drawn.size(), 1u) << "nothing more without a text object";
    effect.ReleaseBattleEffect();
}

// Markers and names follow the frame's unit order, back to front: an enemy
// higher on the field (farther back) is drawn before one below it, whatever
// their slots.
TEST_F(EnemyDrawTest, MarkersAndNamesAreDrawnBackToFront)
{
    world.Keep(TheBattleBackground, &parts->background);
    OneEnemy([](EnemyKind&) {}, 300, 320);
    AddEnemy(1, 100, 100);
    AddEnemy(2, 500, 200);
    for (int slot = 0; slot < 3; ++slot)
        group().Records[slot].Status.effectBits |= 1u << 6;
    parts->sortList.MakeBattleSortList();
    group().UpdateEnemyMarkers();
    static fakes::RecordingText labels;
    labels.drawn.clear();
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    Drawn();
    group().DrawEnemyMarkers();
    group().DrawEnemyNames();
    effect.ReleaseBattleEffect();
    const int backToFront[3] = {1, 2, 0};
    ASSERT_EQ(device.draws.size(), 3u);
    ASSERT_EQ(labels.drawn.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const EnemyRecord& r = record(backToFront[i]);
        EXPECT_EQ(device.draws[i].vertex[0].y, std::trunc(r.PosY) + r.OuterBox.top - 16.0f - 0.5f) << "marker " << i;
        EXPECT_EQ(labels.drawn[i].y, std::trunc(r.PosY + r.LabelHeight - 12.0f)) << "name " << i;
    }
}

// The names stand opaque through opening frame 74, then lose 9 of alpha a
// frame: 21 left when the opening ends at frame 100.
TEST_F(EnemyDrawTest, NamesStandThroughTheOpeningThenFade)
{
    world.Keep(TheBattleBackground, &parts->background);
    OneEnemy([](EnemyKind&) {});
    static fakes::RecordingText labels;
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    struct Case {
        int openingFrame;
        std::uint32_t alpha;
    };
    const Case cases[] = {{0, 255}, {45, 255}, {74, 255}, {75, 246}, {99, 30}, {100, 21}, {102, 3}, {103, 0}};
    for (const Case& c : cases) {
        group().OpeningFrames = static_cast<std::uint16_t>(c.openingFrame);
        labels.drawn.clear();
        group().DrawEnemyNames();
        ASSERT_EQ(labels.drawn.size(), 1u);
        EXPECT_EQ(labels.drawn[0].colour, c.alpha << 24 | 0x00FFFFFFu) << "opening frame " << c.openingFrame;
    }
    effect.ReleaseBattleEffect();
}

// A dropped item's picture stands opaque while its timer is at or below 104,
// then loses 16 of alpha a frame, gone as the picture ends at 120.
TEST_F(EnemyDrawTest, TheDropPictureStandsThenFadesOut)
{
    OneEnemy([](EnemyKind&) {});
    rec().DropShown = true;
    struct Case {
        int timer;
        std::uint32_t alpha;
    };
    const Case cases[] = {{0, 255}, {16, 255}, {104, 255}, {105, 239}, {119, 15}, {120, 0}};
    for (const Case& c : cases) {
        SetBits(rec().FlagsC, FLAGS_C_DROP_TIMER, 8, static_cast<std::uint32_t>(c.timer));
        Drawn();
        group().DrawEnemyObject(0, 0.3f);
        ASSERT_EQ(device.draws.size(), 2u);
        for (int v = 0; v < 4; ++v)
            EXPECT_EQ(device.draws[1].vertex[v].colour, c.alpha << 24 | 0x00FFFFFFu) << "drop timer " << c.timer;
    }
}

TEST_F(EnemyDrawTest, TheDropBadgeFallsFromTheCentreAndGoesAfter120Frames)
{
    OneEnemy([](EnemyKind&) {});
    rec().DropShown = true;
    rec().DropFallLimit = 10.0f;
    Frames(3);
    EXPECT_FLOAT_EQ(rec().DropFall, 4.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(rec().DropFall, 10.0f);
    Drawn();
    group().DrawEnemyObject(0, 0.3f);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(device.draws[1].vertex[0].x, rec().CenterX - 12.0f - 0.5f);
    EXPECT_EQ(device.draws[1].vertex[0].y, rec().CenterY - 12.0f + 10.0f - 0.5f);
    Frames(107);
    EXPECT_FALSE(rec().DropShown);
}

} // namespace
} // namespace enemytest

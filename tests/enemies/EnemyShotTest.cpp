// The enemy shot list: creation, the frame loop, removal and the queries.
#include <bit>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

class EnemyShotTest : public EnemyActTest {
protected:
    static EnemyShotSpec Spec(float x = 200, float y = 200)
    {
        EnemyShotSpec s{};
        s.x = x;
        s.y = y;
        s.lifeMin = s.lifeMax = 1000;
        s.aimKind = 22; // keeps its heading
        return s;
    }
    void Update(int frames)
    {
        for (int i = 0; i < frames; ++i)
            shots().UpdateEnemyShot();
    }
};

// A shot is a 16-px quad at its whole-pixel place, opaque until its last 32
// frames, then 8 less each frame, and never above the list's fade.
TEST_F(EnemyShotTest, TheSpriteIsASixteenPixelQuadFadingOverItsLastThirtyTwoFrames)
{
    // The shot is placed at fractional coordinates so the quad corners show how the position is
    // rounded before drawing.
    EnemyShotNode* n = shots().CreateEnemyShot(Spec(100.7f, 200.2f));
    ASSERT_NE(n, nullptr);
    struct Row {
        int age, life, listAlpha;
        std::uint32_t alpha;
    };
    // With life 100 the fade starts after age 68, giving 255 − 8 × (age − 68): 247 at 69, 79 at 90
    // and 7 at 99. At age 100 the formula gives −1, and the sprite shows 0. The list's Alpha caps
    // the result, so a fade of 60 beats 79 and a fade of 100 beats 255.
    const Row rows[] = {{0, 100, 255, 255}, {68, 100, 255, 255}, {69, 100, 255, 247}, {99, 100, 255, 7},
                        {100, 100, 255, 0}, {0, 100, 100, 100},  {90, 100, 60, 60},   {90, 100, 255, 79}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "age " << row.age << " fade " << row.listAlpha);
        // Age and Life are written straight into the node, so each row is set up without running
        // the frame loop and no row depends on the one before.
        n->Age = static_cast<std::int16_t>(row.age);
        n->Life = static_cast<std::int16_t>(row.life);
        shots().Alpha = static_cast<std::int16_t>(row.listAlpha);
        // Clearing the fake device first makes draws[0] the quad of this row alone.
        device.draws.clear();
        shots().DrawEnemyShotSprite(n, 0.4f);
        ASSERT_EQ(device.draws.size(), 1u);
        const fakes::DrawnPrimitive& p = device.draws[0];
        // 100.7 and 200.2 drop to 100 and 200, and the quad starts half a pixel before them. It
        // spans 99.5 to 115.5 and 199.5 to 215.5, with the corners in the order top-left,
        // top-right, bottom-left, bottom-right.
        const float corners[4][2] = {{99.5f, 199.5f}, {115.5f, 199.5f}, {99.5f, 215.5f}, {115.5f, 215.5f}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.vertex[i].x, corners[i][0]) << i;
            EXPECT_EQ(p.vertex[i].y, corners[i][1]) << i;
            EXPECT_EQ(p.vertex[i].z, 0.4f) << i;
            // The alpha sits in the top byte of the colour, over white.
            EXPECT_EQ(p.vertex[i].colour, row.alpha << 24 | 0x00FFFFFFu) << i;
        }
    }
}

// Every life lands in 256..295 when the range is 240..280, so the random part adds 0..39 to 240 +
// 16. Over 400 draws, values near both ends are all but sure to appear.
TEST_F(EnemyShotTest, LifeIsTheMinimumPlus16OrARandomPointOfTheRangePlus16)
{
    EnemyShotSpec s = Spec();
    s.lifeMin = 240;
    s.lifeMax = 280;
    int lowest = 1000, highest = 0;
    for (int i = 0; i < 400; ++i) {
        const int life = shots().CreateEnemyShot(s)->Life;
        lowest = std::min(lowest, life);
        highest = std::max(highest, life);
    }
    // The outer bounds check the range itself. The inner ones (below 260, above 290) show that the
    // draw really spreads across it.
    EXPECT_GE(lowest, 256);
    EXPECT_LE(highest, 295);
    EXPECT_LT(lowest, 260);
    EXPECT_GT(highest, 290);
    // When lifeMax equals lifeMin, or lies below it, no random part is drawn and the life is the
    // minimum plus 16.
    s.lifeMax = 240;
    EXPECT_EQ(shots().CreateEnemyShot(s)->Life, 256);
    s.lifeMax = 100;
    EXPECT_EQ(shots().CreateEnemyShot(s)->Life, 256);
}

TEST_F(EnemyShotTest, CreationCapsTheAttackMasksFieldsAndPicksTheSheetCell)
{
    EnemyShotSpec s = Spec();
    s.attack = 1500000;
    // 67 & 63 = 3 is what Motion keeps.
    s.motion = 64 + 3; // masked to 6 bits
    // 9 & 7 = 1 is what Hits keeps.
    s.hits = 9;        // masked to 3 bits
    s.magic = true;
    s.element = 3;
    s.erasable = false;
    const EnemyShotNode* n = shots().CreateEnemyShot(s);
    // An attack of 1500000 is held at the cap of 999999.
    EXPECT_EQ(n->Attack(), 999999);
    EXPECT_EQ(eshot::Motion::Get(n->BitsA), 3u);
    EXPECT_EQ(eshot::Hits::Get(n->BitsA), 1u);
    // Sheet 128 × 32: magic shots by element column, row 1 when not erasable.
    EXPECT_FLOAT_EQ(n->U[0], 48.0f / 128.0f);
    EXPECT_FLOAT_EQ(n->V[0], 16.0f / 32.0f);
    s.magic = false;
    s.erasable = true;
    n = shots().CreateEnemyShot(s);
    // A plain erasable shot takes the cell at u 96 on row 0, whatever its element.
    EXPECT_FLOAT_EQ(n->U[0], 96.0f / 128.0f);
    EXPECT_FLOAT_EQ(n->V[0], 0.0f);
}

TEST_F(EnemyShotTest, TheOwnersStatusStrengthensOrWeakensTheShot)
{
    struct Case {
        std::uint32_t effects;
        int level;
        float power;
    };
    // Divided by the base power of 10, the rows give these factors: bit 0 alone 1.2, bit 0 at
    // level 3 4.0, bit 12 0.85 and bit 13 0.75. Bit 5 yields 9.000001 rather than an exact 9,
    // which FLOAT_EQ accepts. The last row equals 10 × 1.5 × 0.75.
    const Case cases[] = {{0, 0, 10.0f},
                          {1u << 0, 0, 12.0f},
                          {1u << 0, 3, 40.0f},
                          {1u << 5, 0, 9.000001f},
                          {1u << 12, 0, 8.5f},
                          {1u << 13, 0, 7.5f},
                          {(1u << 0) | (1u << 13), 1, 11.25f}};
    for (const Case& c : cases) {
        // A zeroed owner per case means only the effect bits and the level set here can change the
        // power.
        EnemyRecord owner{};
        owner.Status.effectBits = c.effects;
        ::AttackUpLevel::Set(owner.Status.boostLevels, static_cast<std::uint32_t>(c.level));
        EnemyShotSpec s = Spec();
        s.power = 10.0f;
        s.owner = &owner;
        EXPECT_FLOAT_EQ(GetEffectiveShotPower(*shots().CreateEnemyShot(s)), c.power) << c.effects;
    }
}

// Trace: a start age of −30 keeps the shot hidden and unmoved through 30 updates, with no sound 33
// played. The 31st update shows it, plays sound 33 once and moves it 2 px down at speed 2.
TEST_F(EnemyShotTest, AWaitingShotIsHiddenUntilItsAgeReachesZeroThenSoundsAndStarts)
{
    EnemyShotSpec s = Spec();
    s.startAge = -30;
    s.speed = 2.0f;
    EnemyShotNode* n = shots().CreateEnemyShot(s);
    EXPECT_FALSE(eshot::Visible::IsSet(n->BitsA));
    Update(30);
    EXPECT_FALSE(eshot::Visible::IsSet(n->BitsA));
    EXPECT_EQ(n->Y, 200.0f);
    EXPECT_EQ(Played(33), 0);
    Update(1);
    EXPECT_TRUE(eshot::Visible::IsSet(n->BitsA));
    EXPECT_EQ(n->Y, 202.0f);
    EXPECT_EQ(Played(33), 1);

    // A shot on the silent child row that starts at age 0 becomes active on its first update. The
    // count of sound 33 stays at the 1 from before.
    s.childRow = ENEMY_SHOT_SILENT_ROW;
    s.startAge = 0;
    shots().CreateEnemyShot(s);
    player.CountPlaySEFrame();
    Update(1);
    EXPECT_EQ(Played(33), 1) << "that child row starts silently";
}

// With period 60, 61 frames hold one action and 181 frames hold three. With once set, the count
// stays at 1 after the first.
TEST_F(EnemyShotTest, TheActionRunsEveryPeriodOrOnlyAtTheFirstWithOnce)
{
    for (bool once : {false, true}) {
        EnemyShotSpec s = Spec();
        s.period = 60;
        s.once = once;
        s.chance = 100; // the action roll always passes
        EnemyShotNode* n = shots().CreateEnemyShot(s);
        Update(61);
        EXPECT_EQ(eshot::ActionCount::Get(n->BitsD), 1u);
        Update(120);
        EXPECT_EQ(eshot::ActionCount::Get(n->BitsD), once ? 1u : 3u);
    }
}

// Each shot starts beyond one edge and moves 10 px further out in a single frame. This is enough
// to remove it long before its life of 1016 ends.
TEST_F(EnemyShotTest, ShotsFarPastTheScreenAreRemovedBeforeTheirLifeEnds)
{
    struct Case {
        float x, y, angle;
    };
    // The angles show the heading convention the shots use here: 0 moves down the screen, −π up,
    // π/2 right and −π/2 left.
    const Case cases[] = {
        {200, 715, 0.0f}, {200, -250, -BATTLE_PI}, {875, 200, BATTLE_PI / 2}, {-250, 200, -BATTLE_PI / 2}};
    for (const Case& c : cases) {
        EnemyShotSpec s = Spec(c.x, c.y);
        s.speed = 10.0f;
        s.angle = c.angle;
        shots().CreateEnemyShot(s);
        Update(1);
        EXPECT_EQ(shots().CountEnemyShots(), 0) << c.x << ", " << c.y;
        // Clearing between cases means each count sees only that case's shot.
        shots().ClearEnemyShots();
    }
    // Moving from 700 to 710 keeps the shot, while the first case, ending at 725, is gone. The
    // bottom limit therefore lies between those two positions.
    EnemyShotSpec s = Spec(200, 700);
    s.speed = 10.0f;
    shots().CreateEnemyShot(s);
    Update(1);
    EXPECT_EQ(shots().CountEnemyShots(), 1) << "y 710 is still within 240 of the screen";
}

TEST_F(EnemyShotTest, TheLast16FramesEndAndTheLast32Fade)
{
    EnemyShotSpec s = Spec();
    // Trace of this 100-frame life: opaque at age 68, alpha 247 at 69, the Ending flag set at 84
    // (the last 16 frames), and removal on the update that reaches 100.
    s.lifeMin = s.lifeMax = 84; // life 100
    EnemyShotNode* n = shots().CreateEnemyShot(s);
    Update(68);
    EXPECT_EQ(n->Age, 68);
    shots().DrawEnemyShotSprite(n, 0.5f);
    EXPECT_EQ(shots().Quad[0].colour >> 24, 255u);
    Update(1);
    shots().DrawEnemyShotSprite(n, 0.5f);
    // Both draws went to the fake device, and Quad holds the last one built.
    EXPECT_EQ(shots().Quad[0].colour >> 24, 255u - 8u);
    EXPECT_EQ(device.draws.size(), 2u);
    Update(14);
    EXPECT_FALSE(eshot::Ending::IsSet(n->BitsB));
    Update(1);
    EXPECT_TRUE(eshot::Ending::IsSet(n->BitsB));
    // At age 84 the fade alone would give 255 − 8 × 16 = 127. A list fade of 100 is lower, so it
    // wins.
    shots().SetShotFade(100);
    shots().DrawEnemyShotSprite(n, 0.5f);
    EXPECT_EQ(shots().Quad[0].colour >> 24, 100u);
    Update(15);
    EXPECT_EQ(shots().CountEnemyShots(), 1);
    Update(1);
    EXPECT_EQ(shots().CountEnemyShots(), 0);
}

// Of owner 1's shots, node 0 has started and node 2 is magic, so only the waiting plain node 1
// goes. Removing nodes 0 and 4 afterwards leaves node 2 as head and node 3 as tail, which also
// shows that each new shot is added at the tail.
TEST_F(EnemyShotTest, RemovalKeepsTheLinksFromEitherEndAndWaitingShotsOfAnOwnerGo)
{
    EnemyShotNode* nodes[5];
    for (int i = 0; i < 5; ++i) {
        EnemyShotSpec s = Spec();
        s.ownerSlot = i < 3 ? 1 : 2;
        s.startAge = i == 1 ? -10 : 0;
        s.magic = i == 2;
        if (i == 2)
            s.startAge = -5;
        nodes[i] = shots().CreateEnemyShot(s);
    }
    shots().RemoveEnemyShotsOfOwner(1);
    ASSERT_EQ(shots().CountEnemyShots(), 4) << "only the waiting plain shot of owner 1 goes";
    shots().RemoveEnemyShot(nodes[0]);
    shots().RemoveEnemyShot(nodes[4]);
    EXPECT_EQ(shots().ShotHead, nodes[2]);
    EXPECT_EQ(shots().ShotTail, nodes[3]);
    EXPECT_EQ(nodes[2]->Next, nodes[3]);
    EXPECT_EQ(nodes[3]->Prev, nodes[2]);
    // Both ends must have their outer links cleared, or a walk from either end would run past the
    // list.
    EXPECT_EQ(shots().ShotHead->Prev, nullptr);
    EXPECT_EQ(shots().ShotTail->Next, nullptr);
    // Owner slot 2 still has node 3. No shot was created with owner slot 0.
    EXPECT_TRUE(shots().HasEnemyShotOfOwner(2));
    EXPECT_FALSE(shots().HasEnemyShotOfOwner(0));
}

TEST_F(EnemyShotTest, ShotsRemovedDuringAWalkLeaveTheListWhole)
{
    EnemyShotNode* nodes[6];
    for (int i = 0; i < 6; ++i) {
        // Shots 0, 2, 3 and 5 are far off the screen and go in the first frame.
        const bool gone = i == 0 || i == 2 || i == 3 || i == 5;
        // At y 900 a shot is beyond the bottom limit from the start and goes in the first update,
        // even though it has no speed. This removes the head, the tail, and two neighbours in one
        // walk.
        nodes[i] = shots().CreateEnemyShot(Spec(200, gone ? 900.0f : 200.0f));
    }
    Update(1);
    ASSERT_EQ(shots().CountEnemyShots(), 2);
    EXPECT_EQ(shots().ShotHead, nodes[1]);
    EXPECT_EQ(shots().ShotTail, nodes[4]);
    EXPECT_EQ(nodes[1]->Next, nodes[4]);
    EXPECT_EQ(nodes[4]->Prev, nodes[1]);

    // Three waiting shots of owner 5 are added behind node 4 and then removed together. The tail
    // must fall back to node 4 with its Next link cleared.
    for (int i = 0; i < 3; ++i) {
        EnemyShotSpec s = Spec();
        s.ownerSlot = 5;
        s.startAge = -1;
        shots().CreateEnemyShot(s);
    }
    shots().RemoveEnemyShotsOfOwner(5);
    EXPECT_EQ(shots().CountEnemyShots(), 2);
    EXPECT_EQ(shots().ShotTail, nodes[4]);
    EXPECT_EQ(nodes[4]->Next, nullptr);
}

// The shot is magic with element 2, so only a query for owner 3, element 2, with the magic flag
// set matches it.
TEST_F(EnemyShotTest, OwnerQueriesMatchTheElementOnlyForMagicShots)
{
    EnemyShotSpec s = Spec();
    s.ownerSlot = 3;
    s.magic = true;
    s.element = 2;
    s.targetMode = 4;
    shots().CreateEnemyShot(s);
    EXPECT_TRUE(shots().HasEnemyShotOfOwnerTarget(3, 2, true));
    EXPECT_FALSE(shots().HasEnemyShotOfOwnerTarget(3, 1, true));
    EXPECT_FALSE(shots().HasEnemyShotOfOwnerTarget(3, 2, false));
    int member = -1;
    // The found aim is written through the member out-parameter. For owner slot 4 nothing matches,
    // and the call returns false.
    EXPECT_TRUE(shots().FindEnemyShotAim(member, 3, 2, true));
    EXPECT_EQ(member, 1);
    EXPECT_FALSE(shots().FindEnemyShotAim(member, 4, 2, true));
}

// After 3 frames, shortening owner 1's shots sets Life to Age + 17 and clears their period and
// action, while owner 2's shot keeps its 1016. One update later the age has grown by one, so Life
// = Age + 16, which puts the shot in its last 16 frames and sets Ending.
TEST_F(EnemyShotTest, ShorteningEndsMatchingShotsOnTheNextFrame)
{
    EnemyShotSpec s = Spec();
    s.ownerSlot = 1;
    s.period = 10;
    s.action = 5;
    EnemyShotNode* hit = shots().CreateEnemyShot(s);
    s.ownerSlot = 2;
    EnemyShotNode* other = shots().CreateEnemyShot(s);
    Update(3);
    shots().ShortenEnemyShots(1, 0, false, 0, true);
    EXPECT_EQ(hit->Life, hit->Age + 17);
    EXPECT_EQ(hit->Period, 0);
    EXPECT_EQ(eshot::Action::Get(hit->BitsA), 0u);
    EXPECT_EQ(other->Life, 1016);
    Update(1);
    EXPECT_TRUE(eshot::Ending::IsSet(hit->BitsB));
    ASSERT_EQ(hit->Life, hit->Age + 16);
    // Shortening again must not pull the end of an already ending shot any closer.
    shots().ShortenEnemyShots(1, 0, false, 0, false);
    EXPECT_EQ(hit->Life, hit->Age + 16) << "a shot already in its last 16 frames keeps its end";
}

// Only a live orbiting shot (motion 14) of the slot's orbit counts.
TEST_F(EnemyShotTest, AnOrbitingShotIsFoundByItsOrbitSlot)
{
    EnemyShotSpec s = Spec();
    s.orbitSlot = 2;
    shots().CreateEnemyShot(s);
    EXPECT_FALSE(shots().HasShotKind14OfSide(2)) << "motion 0 does not orbit";
    s.motion = 14;
    EnemyShotNode* orbiting = shots().CreateEnemyShot(s);
    EXPECT_TRUE(shots().HasShotKind14OfSide(2));
    EXPECT_FALSE(shots().HasShotKind14OfSide(1));
    // Removing the only orbiting shot makes the query false again, so it reads the live list.
    shots().RemoveEnemyShot(orbiting);
    EXPECT_FALSE(shots().HasShotKind14OfSide(2));
}

TEST_F(EnemyShotTest, OnlyStillStartedShotsOfSolidMotionsBlockThePartysMovement)
{
    struct Case {
        int motion, age;
        float velX;
        bool ignores;
    };
    // The solid motions 0, 1, 3, 4, 5, 6, 8, 10, 11, 13 and 15; the others let the party through.
    const Case cases[] = {
        {0, 1, 0, false},  {15, 5, 0, false}, {2, 5, 0, true},  {0, 0, 0, true},  {0, 5, 0.5f, true}, {13, 5, 0, false},
        {1, 5, 0, false},  {3, 5, 0, false},  {4, 5, 0, false}, {5, 5, 0, false}, {6, 5, 0, false},   {8, 5, 0, false},
        {10, 5, 0, false}, {11, 5, 0, false}, {7, 5, 0, true},  {9, 5, 0, true},  {12, 5, 0, true},   {14, 5, 0, true}};
    for (const Case& c : cases) {
        // The node is built on the stack, outside the list. The answer comes from the motion, age
        // and velocity set here, with every other field zero.
        EnemyShotNode n{};
        eshot::Motion::Set(n.BitsA, static_cast<std::uint32_t>(c.motion));
        n.Age = c.age;
        n.VelX = c.velX;
        EXPECT_EQ(ShotIgnoresTouch(n), c.ignores) << c.motion << " " << c.age;
    }
}

// x is held in 0..623 and y in 80..463. With the 16-px sprite, the far edges therefore end at 639
// and 479.
TEST_F(EnemyShotTest, TheFieldClampKeepsTheSpriteOnePixelInsideTheFarEdges)
{
    float x = -5, y = 470;
    ClampToBattleField(x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 463.0f);
    x = 630, y = 10;
    ClampToBattleField(x, y);
    EXPECT_EQ(x, 623.0f);
    EXPECT_EQ(y, 80.0f);
}

// The rolls succeed when the generator gives a value below rate × 327670 / 100.
TEST_F(EnemyShotTest, AilmentMasksOfEveryKind)
{
    // These are the full masks of kinds 15..30, indexed by kind − 15.
    const std::uint32_t fixed[16] = {4128,   192,  2304,   262656, 69632, 16896, 66560, 94688,
                                     491488, 8320, 491488, 524256, 16640, 6144,  8736,  12288};
    for (int kind = -1; kind <= 31; ++kind) {
        SCOPED_TRACE(kind);
        std::uint32_t all = 0;
        // Kinds 1..14 each own the single bit kind + 4, so kind 1 is bit 5 (32). Kinds −1, 0 and
        // 31 own nothing.
        if (kind >= 1 && kind <= 14)
            all = 1u << (kind + 4);
        else if (kind >= 15 && kind <= 30)
            all = fixed[kind - 15];
        const std::uint32_t seed = 99;
        // Everything with `all` when every roll succeeds; nothing when none can.
        SeedGameRandom(seed);
        if (kind < 1 || kind > 14) {
            EXPECT_EQ(GetShotKindMask(kind, 0, true), all);
        }
        // A rate of 0 gives a threshold of 0 × 327670 / 100 = 0, so no draw can lie below it.
        EXPECT_EQ(GetShotKindMask(kind, 0, false), 0u);
        // Without `all`, the picking kinds give one bit of theirs, the others a subset.
        SeedGameRandom(seed);
        // A rate of 7 gives a threshold of 7 × 327670 / 100 = 22936, so some rolls pass. Whatever
        // passes must stay inside the kind's full mask.
        const std::uint32_t some = GetShotKindMask(kind, 7, false);
        EXPECT_EQ(some & ~all, 0u);
        if (kind == 22 || kind == 25 || kind == 26 || kind == 29) {
            EXPECT_LE(std::popcount(some), 1);
        }
    }
}

TEST_F(EnemyShotTest, ScriptedRollsDecideEachAilment)
{
    // Kind 1 (bit 5): one roll against 3 × 327670 / 100 = 9830.
    for (std::uint32_t n = 1; n <= 20; ++n) {
        // Multiplying n by a large odd constant spreads the 20 seeds over the whole 32-bit range.
        const std::uint32_t seed = n * 2654435761u;
        const bool succeeds = PeekRandom(seed) < 9830;
        EXPECT_EQ(GetShotKindMask(1, 3, false), succeeds ? 32u : 0u) << seed;
        // Kind 16 (bits 6 and 7): a roll for each bit, lowest first.
        const int first = PeekRandom(seed);
        const int second = PeekRandom(seed, 1);
        const std::uint32_t expected = (first < 9830 ? 64u : 0u) | (second < 9830 ? 128u : 0u);
        EXPECT_EQ(GetShotKindMask(16, 3, false), expected) << seed;
        // Kind 29 picks one of three and rolls for it.
        const std::uint32_t choices[3] = {32, 512, 8192};
        // A draw below 32768 times 3, shifted right by 15, gives 0..2. For example, a draw of
        // 20000 gives 60000 >> 15 = 1, which picks 512.
        const std::uint32_t pick = choices[PeekRandom(seed) * 3 >> 15];
        const bool kept = PeekRandom(seed, 1) < 9830;
        EXPECT_EQ(GetShotKindMask(29, 3, false), kept ? pick : 0u) << seed;
        // Kind 25 never gives bit 15.
        EXPECT_EQ(GetShotKindMask(25, 10, false) & (1u << 15), 0u);
    }
}

// Kind 25 picks one of thirteen bits, 5-14 and 16-18, from a single draw
// (5 + draw x 13 >> 15, past 14 one higher), then rolls for it.
TEST_F(EnemyShotTest, KindTwentyFivePicksOneOfItsThirteenBits)
{
    bool sawHighest = false;
    for (std::uint32_t n = 1; n <= 200; ++n) {
        const std::uint32_t seed = n * 2654435761u;
        // For example, a draw of 30000 gives 390000 >> 15 = 11, so bit 16, which becomes 17 past
        // 14. A draw of 32767 gives 12, so bit 17, which becomes 18.
        int bit = 5 + (PeekRandom(seed) * 13 >> 15);
        if (bit >= 15)
            ++bit;
        sawHighest = sawHighest || bit == 18;
        EXPECT_EQ(GetShotKindMask(25, 10, false), 1u << bit) << seed;
    }
    // Over 200 seeds a draw high enough to give bit 18 is expected. Seeing it shows the shift past
    // 14 does not run beyond 18.
    EXPECT_TRUE(sawHighest) << "a draw near the top gives bit 18, never 19";
}

} // namespace
} // namespace enemytest

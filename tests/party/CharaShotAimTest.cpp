// Party shots among enemies: first aims and targets, turning toward a
// target, lock-on cycles, bounces, the slowing and speeding subtypes, the
// homing shot, the cooldown walk, and what the party and the enemies ask of
// the list (straight shots reaching an enemy, magic on the field, the
// nearest magic shot).
#include <cmath>

#include "PartyWorld.h"
#include "core/BattleAngles.h"
#include "fakes/FakeEnemyGroup.h"
#include "party/MagicShotTable.h"

namespace {

using partytest::PartyBattleTest;
using partytest::SeedDrawing;
using partytest::Within;

// Fixture that builds shots owned by party member 2 and steps the shot list frame by frame. The
// enemy group wraps the fixture's enemy list, so placing or defeating an enemy changes what every
// shot reads.
class CharaShotAim : public PartyBattleTest {
protected:
    // Every shot gets power 100 and party slot 2 as owner, by both index and record. The test
    // fails if creation does. The shot returned is the list's tail, which relies on new shots
    // being appended at the end.
    CharaShotNode* Make(std::uint32_t kind, float x, float y, int direction, int subtype)
    {
        CharaShotSpec spec{};
        spec.kind = kind;
        spec.x = x;
        spec.y = y;
        spec.power = 100;
        spec.ownerRecord = &party.members[2];
        spec.owner = 2;
        spec.direction = direction;
        spec.subtype = subtype;
        EXPECT_TRUE(shots.CreateCharaShot(spec));
        return shots.tail;
    }
    // One UpdateCharaShot call is one frame, so a shot's age after n calls is n.
    void Update(int frames)
    {
        for (int i = 0; i < frames; ++i)
            shots.UpdateCharaShot();
    }
    // Measures from the shot's centre, 16 px in from its top-left corner on each axis, as the
    // tests' expected headings do.
    static float HeadingTo(const CharaShotNode& node, float cx, float cy)
    {
        return AngleFromDelta(cx - (node.x + 16.0f), cy - (node.y + 16.0f));
    }

    // Bound at construction to the same enemies object the shots search.
    fakes::FakeEnemyGroup group{enemies};
};

TEST_F(CharaShotAim, ChasersTakeTheNearestEnemyAndTurnAtTheirRate)
{
    group.Place(0, 400, 300);
    group.Place(1, 100, 300); // nearest to the shot; centre (116, 316), to its left
    struct Case {
        int subtype;
        float rate, speed;
    };
    // Each subtype's turn rate per frame and its speed. For subtype 0 after one frame, the heading
    // is -pi + 0.0125. x moves by sin(heading) × 3, about -0.0375, so the shot drifts slightly
    // left.
    for (const Case c : {Case{0, 0.0125f, 3.0f}, Case{1, 0.01625f, 2.8f}, Case{2, 0.0175f, 2.6f}}) {
        SCOPED_TRACE(c.subtype);
        // Cleared so that only this case's shot is in the list.
        shots.ClearCharaShots();
        // Direction 0 starts heading up (-pi); left (-pi/2) lies above it.
        CharaShotNode* node = Make(SHOT_MAGIC, 200, 300, 0, c.subtype);
        Update(1);
        EXPECT_EQ(ShotTarget::Get(node->shotBits), 1u);
        EXPECT_FLOAT_EQ(node->heading, -BATTLE_PI + c.rate);
        // Position follows heading with x from sine and y from cosine, so heading 0 points down
        // (+y) and pi/2 points right.
        EXPECT_FLOAT_EQ(node->x, 200.0f + std::sin(node->heading) * c.speed);
        EXPECT_FLOAT_EQ(node->y, 300.0f + std::cos(node->heading) * c.speed);
    }
}

TEST_F(CharaShotAim, TurningStopsExactlyOnTheTarget)
{
    // The shot centre is 184 + 16 = 200, equal to the enemy centre x, so the target lies at
    // heading 0.
    group.Place(0, 184, 500); // centre (200, 516): straight below a shot at x 184
    CharaShotNode* node = Make(SHOT_MAGIC, 184, 100, 4, 0);
    Update(1);
    EXPECT_EQ(node->heading, 0.0f) << "on target, a turn snaps back onto it";
    EXPECT_EQ(node->x, 184.0f);
    // 0.01 is under the 0.0125 step, so the turn lands on the target instead of overshooting it.
    node->heading = 0.01f;
    Update(1);
    EXPECT_EQ(node->heading, 0.0f) << "less than one step off";
    // 0.05 is more than one step off, so one frame takes off only 0.0125.
    node->heading = 0.05f;
    Update(1);
    EXPECT_FLOAT_EQ(node->heading, 0.05f - 0.0125f);
    node->heading = -3.0f; // nearly up: the short way down rises through -pi/2
    Update(1);
    EXPECT_FLOAT_EQ(node->heading, -3.0f + 0.0125f);
}

TEST_F(CharaShotAim, LockedShotsJumpAndFlyAtTheirTarget)
{
    group.Place(0, 500, 300); // centre (516, 316)
    // Subtype 4 locks onto its target on the first frame and points straight at it.
    CharaShotNode* node = Make(SHOT_MAGIC, 100, 300, 0, 4);
    Update(1);
    EXPECT_TRUE(ShotLocked::IsSet(node->shotBits));
    // The target lies due right of the shot centre, with no vertical offset.
    const float heading = AngleFromDelta(516.0f - 116.0f, 316.0f - 316.0f);
    EXPECT_FLOAT_EQ(node->heading, heading);
    // The x gain of 40.5 is a 32 px jump plus one 8.5 px step.
    EXPECT_FLOAT_EQ(node->x, 100.0f + 32.0f + 8.5f);
    Update(10);
    EXPECT_FLOAT_EQ(node->heading, heading) << "subtype 4 never turns";

    // Without a living enemy the direction heading stands.
    group.Defeat(0);
    // Direction 6 gives heading pi/2 when nothing can be picked.
    CharaShotNode* blind = Make(SHOT_MAGIC, 100, 300, 6, 4);
    Update(1);
    EXPECT_FALSE(ShotLocked::IsSet(blind->shotBits));
    EXPECT_FLOAT_EQ(blind->heading, BATTLE_PI / 2.0f);
}

TEST_F(CharaShotAim, SeekerRestsUnlockedRepicksEvery120FramesAndIsNeverLost)
{
    // No enemy is placed, so the first pick finds nothing. The shot starts far outside the field.
    CharaShotNode* node = Make(SHOT_MAGIC, 2000, 2000, 0, MAGIC_SHOT_SEEKER);
    Update(1);
    EXPECT_FALSE(ShotLocked::IsSet(node->shotBits));
    const float x = node->x;
    Update(100);
    EXPECT_EQ(node->x, x) << "an unlocked seeker stands still";
    EXPECT_EQ(shots.head, node) << "far outside, yet kept";
    // The enemy appears only after the failed first pick, so a lock can come only from the
    // periodic repick.
    group.Place(0, 300, 300);
    Update(18); // age 119: (age + 1) mod 120 = 0 picks again
    EXPECT_TRUE(ShotLocked::IsSet(node->shotBits));
    // The frame that locks does not move the shot yet.
    EXPECT_EQ(node->x, x);
    Update(1);
    EXPECT_LT(node->x, x) << "locked, it moves again";
}

TEST_F(CharaShotAim, PickingWithNobodyFallsBackToTheLastDefeatedOrSlotZero)
{
    group.Place(0, 300, 300);
    group.Place(1, 350, 300);
    group.Place(2, 400, 300);
    group.Defeat(0);
    group.Defeat(1);
    group.Defeat(2);
    // With every enemy defeated, the chaser's pick falls back to the recorded last-defeated slot.
    group.SetLastDefeated(2);
    CharaShotNode* chaser = Make(SHOT_MAGIC, 100, 300, 0, 0);
    Update(1);
    EXPECT_EQ(ShotTarget::Get(chaser->shotBits), 2u);
    // The homing shot also skips the invisible and falls back to slot 0.
    group.Place(1, 350, 300).Alpha = 0;
    CharaShotNode* homing = Make(SHOT_HOMING, 100, 300, 4, 0);
    // Homing shots pick at creation, so no frame needs to run.
    EXPECT_EQ(ShotTarget::Get(homing->shotBits), 0u);
    // Re-placing slot 2 makes it a visible, living target.
    group.Place(2, 400, 300);
    CharaShotNode* second = Make(SHOT_HOMING, 100, 300, 4, 0);
    EXPECT_EQ(ShotTarget::Get(second->shotBits), 2u);
    EXPECT_TRUE(ShotLocked::IsSet(second->shotBits));
}

TEST_F(CharaShotAim, HomingShotTurnsSlowlyAndFlies)
{
    group.Place(0, 400, 100);
    CharaShotNode* node = Make(SHOT_HOMING, 100, 300, 0, 0);
    // The homing heading is set at creation, pointing from the shot centre (116, 316) to the
    // target centre (416, 116).
    const float locked = node->heading;
    EXPECT_FLOAT_EQ(locked, AngleFromDelta(416.0f - 116.0f, 116.0f - 316.0f));
    group.Place(0, 400, 400); // the target moves below: the shot turns toward it
    Update(1);
    EXPECT_FLOAT_EQ(node->heading, locked - 0.00390625f);
    EXPECT_FLOAT_EQ(node->x, 100.0f + std::sin(node->heading) * 2.5f);
    // 1 + 88 = 89 frames leave the shot alive, and the 90th frame removes it.
    Update(88);
    EXPECT_EQ(shots.head, node);
    Update(1);
    EXPECT_EQ(shots.head, nullptr) << "homing shots live 90 frames";
}

TEST_F(CharaShotAim, BouncersMirrorOrTurnAwayFromTheEdge)
{
    // Subtype 5 heading down-right (direction 5) meets the bottom edge.
    CharaShotNode* mirror = Make(SHOT_MAGIC, 300, 440, 5, 5);
    // Two frames at direction 5 would carry y past 447, so y is held there and the heading is
    // mirrored to pi - h.
    Update(2);
    EXPECT_EQ(mirror->y, 447.0f);
    EXPECT_FLOAT_EQ(mirror->heading, BATTLE_PI - BATTLE_PI / 4.0f) << "down-right becomes up-right";
    // Subtype 7 takes a random heading into the field.
    CharaShotNode* dancer = Make(SHOT_MAGIC, 4, 300, 2, 7);
    Update(1);
    EXPECT_EQ(dancer->x, 0.0f);
    // A heading in [0, pi) has a positive sine, so x grows and the shot moves back into the field.
    EXPECT_GE(dancer->heading, 0.0f);
    EXPECT_LT(dancer->heading, BATTLE_PI) << "away from the left edge";
}

TEST_F(CharaShotAim, TheTopEdgeTurnsABouncerDown)
{
    // Subtype 5 heading up-right (direction 7) at 5 px a frame.
    CharaShotNode* mirror = Make(SHOT_MAGIC, 300, 84, 7, 5);
    // cos(0.75 pi) × 5 is about -3.54, leaving y near 80.46, still above the clamp at 80.
    Update(1);
    EXPECT_FLOAT_EQ(mirror->y, 84.0f + std::cos(0.75f * BATTLE_PI) * 5.0f) << "still below the edge";
    EXPECT_FLOAT_EQ(mirror->heading, 0.75f * BATTLE_PI);
    // The next step would pass 80, so y is clamped and the heading becomes pi - 3pi/4 = pi/4.
    Update(1);
    EXPECT_EQ(mirror->y, 80.0f);
    EXPECT_FLOAT_EQ(mirror->heading, BATTLE_PI / 4.0f) << "up-right becomes down-right";
}

// The caprice that does not seek takes one of 1024 headings from -pi up to
// just short of pi.
TEST_F(CharaShotAim, CapriceHeadingsSpanTheCircle)
{
    struct Case {
        int low, high; // the heading's draw
        float heading;
    };
    // 32768 draws over 1024 headings is 32 per heading, with steps of 0.0061359233. Draws 0–31
    // give index 0 (-pi), and 32736–32767 give index 1023.
    const Case cases[] = {{0, 32, -BATTLE_PI}, {32736, 32768, 1023.0f * 0.0061359233f - BATTLE_PI}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        // The first draw sets the life, as the drawn-lives test shows. A second draw of 4096 or
        // more leaves flag 31 clear, while one under 4096 makes the seeking variant. The third
        // draw is the heading.
        SeedGameRandom(SeedDrawing({Within(0, 32768), Within(4096, 32768), Within(c.low, c.high)}));
        CharaShotNode* node = Make(SHOT_MAGIC, 300, 260, 0, 6);
        ASSERT_FALSE(ShotFlag31::IsSet(node->shotBits));
        Update(1);
        EXPECT_FLOAT_EQ(node->heading, c.heading);
        shots.ClearCharaShots();
    }
}

TEST_F(CharaShotAim, TheSwayOfSubtype11RepeatsEverySixtyFrames)
{
    CharaShotNode* whirl = Make(SHOT_MAGIC, 0, 150, 0, 11);
    Update(1);
    const float first = whirl->heading;
    // After the first frame, ages 2 to 29 add 28 more steps of 0.04. Ages 30 to 59 then take 30
    // steps back.
    Update(58);
    EXPECT_NEAR(whirl->heading, first + 28.0f * 0.04f - 30.0f * 0.04f, 1e-5) << "age 59: the last turn back";
    const float back = whirl->heading;
    Update(1);
    EXPECT_FLOAT_EQ(whirl->heading, back + 0.04f) << "age 60 sways forth again";
}

TEST_F(CharaShotAim, CapriceSeeksOnlyAsItsVariant)
{
    group.Place(0, 500, 300);
    // The second draw under 4096 sets flag 31, the seeking variant of subtype 6.
    SeedGameRandom(SeedDrawing({Within(0, 32768), Within(0, 4096)}));
    CharaShotNode* seeker = Make(SHOT_MAGIC, 100, 300, 0, 6);
    ASSERT_TRUE(ShotFlag31::IsSet(seeker->shotBits));
    Update(1);
    EXPECT_TRUE(ShotLocked::IsSet(seeker->shotBits));
    EXPECT_FLOAT_EQ(seeker->heading, AngleFromDelta(516.0f - 116.0f, 0.0f));
    // The x gain of 38 is a 32 px jump plus one 6 px step toward the target on the right.
    EXPECT_FLOAT_EQ(seeker->x, 100.0f + 32.0f + 6.0f);
}

TEST_F(CharaShotAim, SlowingAndSpeedingSubtypes)
{
    // 8: 7 - 0.06 age px, the vertical part scaled by 432/672, then it stops.
    CharaShotNode* gust = Make(SHOT_MAGIC, 300, 100, 4, 8);
    Update(1);
    // At age 1 the speed is 6.94, and its vertical part is 6.94 × 432 / 672, about 4.46 px.
    EXPECT_FLOAT_EQ(gust->y, 100.0f + (7.0f - 0.06f) / (672.0f / 432.0f));
    Update(120); // from age 117 the speed is spent
    const float stoppedY = gust->y;
    Update(1);
    EXPECT_EQ(gust->y, stoppedY);
    shots.ClearCharaShots();
    // 9 backs off first (-4 + 0.067 age), then speeds up to 8.
    CharaShotNode* back = Make(SHOT_MAGIC, 300, 300, 6, 9);
    Update(1);
    EXPECT_FLOAT_EQ(back->x, 300.0f + std::sin(back->heading) * (0.067f - 4.0f));
    EXPECT_LT(back->x, 300.0f);
    // 10 always flies at -30 degrees; 11 sways by 0.04 a frame.
    CharaShotNode* thunder = Make(SHOT_MAGIC, 300, 100, 0, 10);
    Update(1);
    // That value is -pi/6 radians.
    EXPECT_FLOAT_EQ(thunder->heading, -0.5235988f);
    group.Place(0, 400, 200, 32, 64); // centre y 232
    // With an enemy present, the first frame puts the shot's top at the enemy centre y minus 16
    // (232 - 16 = 216) before its 5 px step.
    CharaShotNode* whirl = Make(SHOT_MAGIC, -32, 80, 0, 11);
    Update(1);
    EXPECT_FLOAT_EQ(whirl->heading, BATTLE_PI / 2.0f - 0.56f + 0.04f);
    EXPECT_FLOAT_EQ(whirl->y, 216.0f + std::cos(whirl->heading) * 5.0f);
    Update(28);
    // Ages 1 to 29 each add 0.04.
    EXPECT_NEAR(whirl->heading, BATTLE_PI / 2.0f - 0.56f + 29.0f * 0.04f, 1e-5);
    const float peak = whirl->heading;
    Update(1);
    EXPECT_FLOAT_EQ(whirl->heading, peak - 0.04f) << "age 30 turns back";
}

TEST_F(CharaShotAim, CooldownsCountDownOnlyOverTheSlotsInUse)
{
    // Filling slot 2 puts three slots in use, so only cooldowns 0 to 2 drop from 25 to 24.
    group.Place(2, 300, 100);
    CharaShotNode* node = Make(SHOT_MAGIC, 300, 300, 0, 12);
    for (auto& cooldown : node->hitCooldown)
        cooldown = 25;
    Update(1);
    const std::uint8_t expected[8] = {24, 24, 24, 25, 25, 25, 25, 25};
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(node->hitCooldown[slot], expected[slot]) << slot;
    // A count beyond eight walks eight slots, never past the array.
    enemies.GroupBits = (enemies.GroupBits & ~0x1Fu) | 15u; // the largest the signed field holds
    Update(1);
    // Slot 7 still held 25 from the frame before, so it now drops to 24.
    EXPECT_EQ(node->hitCooldown[7], 24);
}

TEST_F(CharaShotAim, StraightShotReachesTheEnemyOnItsSide)
{
    // Counters are reset so earlier state does not affect the hit queries.
    shots.ResetCharaShotCounters();
    group.Place(0, 300, 200, 64, 64); // box 300-364 × 200-264
    struct Case {
        int direction;
        float x, y;
        bool reached;
    };
    // Each facing is tested in pairs one pixel apart. For FACING_LEFT, x 287 reaches the enemy and
    // 286 does not. For FACING_RIGHT, 345 reaches and 346 does not.
    const Case cases[] = {
        {FACING_LEFT, 287, 220, true},   {FACING_LEFT, 288, 220, true}, {FACING_LEFT, 286, 220, false},
        {FACING_UP, 320, 187, true},     {FACING_UP, 320, 186, false},  {FACING_RIGHT, 345, 220, true},
        {FACING_RIGHT, 346, 220, false}, {FACING_DOWN, 320, 245, true}, {FACING_DOWN, 320, 246, false},
    };
    for (const Case& c : cases) {
        shots.ClearCharaShots();
        Make(SHOT_STRAIGHT, c.x, c.y, c.direction, 0);
        EXPECT_EQ(shots.CharaShotHitsEnemy(c.direction, 0), c.reached) << c.direction << " at " << c.x << "," << c.y;
    }
    shots.ClearCharaShots();
    Make(SHOT_STRAIGHT, 100, 220, FACING_RIGHT, 0);
    // The first shot flies right, away from the queried facing, so the query skips it and finds
    // this one.
    Make(SHOT_STRAIGHT, 287, 220, FACING_LEFT, 0);
    EXPECT_TRUE(shots.CharaShotHitsEnemy(FACING_LEFT, 0)) << "the first shot flying that way, past one flying away";
    shots.ClearCharaShots();
    EXPECT_FALSE(shots.CharaShotHitsEnemy(FACING_LEFT, 0)) << "no shot flies";
    // 7 is not one of the four facings, so nothing is matched.
    EXPECT_FALSE(shots.CharaShotHitsEnemy(7, 0)) << "no such direction";
    Make(SHOT_STRAIGHT, 287, 220, FACING_LEFT, 0);
    // The shot is in place, but a defeated enemy is never reached.
    group.Defeat(0);
    EXPECT_FALSE(shots.CharaShotHitsEnemy(FACING_LEFT, 0));
}

TEST_F(CharaShotAim, EnemiesSeeMagicInsideTheWideFieldOnly)
{
    // The start value of 1 shows that a failed query writes 0.
    float angle = 1.0f;
    Make(SHOT_STRAIGHT, 300, 300, FACING_UP, 0);
    EXPECT_FALSE(shots.AnyCharaShotInRect()) << "straight shots are not magic";
    EXPECT_FALSE(shots.NearestCharaShot(angle, 0, 0));
    EXPECT_EQ(angle, 0.0f);
    Make(SHOT_MAGIC, -16, 300, 0, 12); // x = -16 is not inside (strict)
    EXPECT_FALSE(shots.AnyCharaShotInRect());
    // Magic shot centres in list order are 0, 416 and 116 on x, all at y 316.
    Make(SHOT_MAGIC, 400, 300, 0, 12);
    Make(SHOT_MAGIC, 100, 300, 0, 12);
    EXPECT_TRUE(shots.AnyCharaShotInRect());
    ASSERT_TRUE(shots.NearestCharaShot(angle, 116, 100));
    EXPECT_FLOAT_EQ(angle, 0.0f) << "straight below";
    ASSERT_TRUE(shots.NearestCharaShot(angle, 116, 500));
    EXPECT_FLOAT_EQ(angle, -BATTLE_PI) << "straight above is -pi";
    // A shot at zero distance is not counted.
    EXPECT_FALSE(shots.NearestCharaShot(angle, 116, 316)) << "the point is its centre";
    EXPECT_EQ(angle, 0.0f);
    // Equal distances: the first in the list wins.
    ASSERT_TRUE(shots.NearestCharaShot(angle, 266, 316));
    EXPECT_FLOAT_EQ(angle, BATTLE_PI / 2.0f);
}

// Subtypes 5, 6 and 7 draw their life: 440-499, one of five, 400-579.
TEST_F(CharaShotAim, DrawnLivesSpanTheirRanges)
{
    struct Case {
        int subtype;
        int low, high; // the life's draw
        int life;
    };
    // Subtype 5 has 60 lives, about 546 draws each. Subtype 6 has five, about 6554 draws each,
    // from 200 to 1440. Subtype 7 has 180, about 182 draws each.
    const Case cases[] = {
        {5, 0, 546, 440},        {5, 32222, 32768, 499}, {6, 0, 6553, 200},
        {6, 26215, 32768, 1440}, {7, 0, 182, 400},       {7, 32586, 32768, 579},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "subtype " << c.subtype << ", draw from " << c.low);
        // Only one draw is seeded, so the life must come from the first draw.
        SeedGameRandom(SeedDrawing({Within(c.low, c.high)}));
        EXPECT_EQ(Make(SHOT_MAGIC, 300, 260, 0, c.subtype)->life, c.life);
        shots.ClearCharaShots();
    }
}

} // namespace

// The contact passes of a battle frame: party shots on enemies, the
// whole-field strike, shots cancelling enemy shots, enemy bodies and crushes
// on members, and enemy shots on members.
#include <functional>
#include <vector>

#include "EnemyShotSpecs.h"
#include "TouchFixture.h"
#include "battle/TouchRoles.h"
#include "core/BattleAngles.h"

namespace touchtest {
namespace {

using partytest::SeedDrawing;
using partytest::Within;
using Draws = std::vector<std::function<bool(int)>>;

// Seeds the game's generator so that the draws after a hit's damage factor
// satisfy `draws` in turn.
void SeedAfterTheDamageFactor(Draws draws)
{
    draws.insert(draws.begin(), Within(0, 32768));
    SeedGameRandom(SeedDrawing(draws));
}

TEST_F(TouchTest, AShotHitsAnEnemyOnceUntilItsCooldownRunsOut)
{
    Enemy(0, 200, 200);
    CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200, 20);
    ShotHitsLeft::Set(shot.shotBits, 0);
    touch.UpdateBattleTouch();
    EXPECT_LT(enemies.Records[0].Hp, 100);
    EXPECT_EQ(Popups(POPUP_DAMAGE), 1) << "the damage number over the enemy";
    EXPECT_EQ(shot.hitCooldown[0], SHOT_HIT_COOLDOWN);
    const std::int32_t hp = enemies.Records[0].Hp;
    touch.UpdateBattleTouch();
    EXPECT_EQ(enemies.Records[0].Hp, hp);
    shot.hitCooldown[0] = 0;
    touch.UpdateBattleTouch();
    EXPECT_LT(enemies.Records[0].Hp, hp);
    EXPECT_EQ(ShotCount(), 1); // no pierce count: it goes on hitting
}

TEST_F(TouchTest, AShotThatTakesTheLastHpDefeatsTheEnemyOnItsOwnersAccount)
{
    Enemy(0, 200, 200);
    enemies.Records[0].Hp = 1;
    CharaShotNode& shot = Shot(SHOT_STRAIGHT, 2, 200, 200, 20);
    ShotHitsLeft::Set(shot.shotBits, 0);
    touch.UpdateBattleTouch();
    const EnemyRecord& r = enemies.Records[0];
    EXPECT_EQ(r.Hp, 0);
    EXPECT_EQ(r.State, ENEMY_DEFEATED) << "defeated, not knocked back";
    EXPECT_TRUE(r.FlagsA & FLAGS_A_DEFEATED);
    EXPECT_EQ(enemies.DefeatedBy[0], 2);
    // The defeated enemy takes no further hits from the shot that goes on.
    shot.hitCooldown[0] = 0;
    touch.UpdateBattleTouch();
    EXPECT_EQ(r.Hp, 0);
    EXPECT_EQ(r.State, ENEMY_DEFEATED);
}

TEST_F(TouchTest, ShotsEndByTheirPierceCountOrAnAbsorbingEnemy)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        int pierce;
        bool magical, absorbing;
        bool hit[3];
        int shotsLeft;
    };
    const Case cases[] = {
        {"pierce 2 against three", SHOT_STRAIGHT, 2, false, false, {true, true, false}, 0},
        {"pierce 1", SHOT_STRAIGHT, 1, false, false, {true, false, false}, 0},
        {"magic into an absorbing enemy", SHOT_MAGIC, 0, true, true, {true, false, false}, 0},
        {"plain shot into an absorbing enemy", SHOT_STRAIGHT, 0, false, true, {true, true, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.SetEnemyCount(0);
        for (int e = 0; e < 3; ++e)
            Enemy(e, 200.0f + 5.0f * static_cast<float>(e), 200);
        SetRole(0, ENEMY_ROLE_ABSORBS_SHOTS, c.absorbing);
        CharaShotNode& shot = Shot(c.kind, c.kind == SHOT_MAGIC ? 2 : 1, 200, 200);
        ShotHitsLeft::Set(shot.shotBits, static_cast<std::uint32_t>(c.pierce));
        ShotMagical::Set(shot.specialBits, c.magical ? 1u : 0u);
        ShotType::Set(shot.shotBits, 0);
        enemies.Records[0].KindBytes[0] = 0;
        SceneTrace::Clear();
        touch.UpdateBattleTouch();
        for (int e = 0; e < 3; ++e)
            EXPECT_EQ(enemies.Records[e].Hp < 100, c.hit[e]) << "enemy " << e;
        EXPECT_EQ(ShotCount(), c.shotsLeft);
        // The absorbed magic shot is counted under its shot type.
        EXPECT_EQ(enemies.Records[0].KindBytes[0], c.kind == SHOT_MAGIC && c.absorbing ? 1 : 0);
        shots.ClearCharaShots();
    }
}

TEST_F(TouchTest, ABlowOverTwoEnemiesCostsTenStOnce)
{
    Enemy(0, 200, 200);
    Enemy(1, 204, 200);
    CharaShotNode& blow = Shot(SHOT_ATTACHED, 0, 200, 200);
    blow.x = 200;
    blow.y = 200;
    party.st[0] = 100;
    touch.UpdateBattleTouch();
    EXPECT_LT(enemies.Records[0].Hp, 100);
    EXPECT_LT(enemies.Records[1].Hp, 100);
    EXPECT_EQ(party.st[0], 90);
    // Past its 15th frame the blow hits nothing.
    blow.hitCooldown[0] = blow.hitCooldown[1] = 0;
    blow.age = 16;
    const std::int32_t hp = enemies.Records[0].Hp;
    touch.UpdateBattleTouch();
    EXPECT_EQ(enemies.Records[0].Hp, hp);
    EXPECT_EQ(party.st[0], 90);
}

TEST_F(TouchTest, AShotWithABoxIndexPastTheTableHitsNothing)
{
    Enemy(0, 200, 200);
    for (std::uint32_t row : {9u, 15u}) {
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200);
        ShotHitBox::Set(shot.shotBits, row);
        ShotCancelsEnemyShots::Set(shot.powerBits, 1);
    }
    enemyShots.CreateEnemyShot([] {
        EnemyShotSpec spec = testsupport::PlainEnemyShot(205, 205);
        spec.erasable = true;
        return spec;
    }());
    touch.UpdateBattleTouch();
    touch.CancelEnemyShotsByShots();
    EXPECT_EQ(enemies.Records[0].Hp, 100);
    EXPECT_EQ(enemyShots.CountEnemyShots(), 1);
}

TEST_F(TouchTest, DrainsHealTheOwnerByTheirRolls)
{
    struct Case {
        const char* name;
        std::uint8_t code;
        int subKind;
        int roll; // the drain roll (effect 18), drawn after the damage factor
        bool heals;
    };
    const Case cases[] = {
        {"effect 18 at 982", 18, 0, 982, true}, {"effect 18 at 983", 18, 0, 983, false},
        {"effect 36", 36, 0, -1, true},         {"a straight shot of sub-kind 2", 0, 2, -1, true},
        {"sub-kind 1", 0, 1, -1, false},        {"sub-kind 3", 0, 3, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        party.hp[1] = 50;
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200);
        ShotSpecialCode::Set(shot.specialBits, c.code);
        ShotSubtype::Set(shot.shotBits, static_cast<std::uint32_t>(c.subKind));
        if (c.roll >= 0)
            SeedGameRandom(SeedDrawing({Within(0, 32768), Within(c.roll, c.roll + 1)}));
        touch.UpdateBattleTouch();
        EXPECT_EQ(party.hp[1] > 50, c.heals);
        shots.ClearCharaShots();
    }
}

// Effect 36 gives back a tenth of the damage, at least 1.
TEST_F(TouchTest, TheSmallDrainHealsATenthOfTheDamage)
{
    for (int power : {3, 30, 270}) {
        SCOPED_TRACE(power);
        Enemy(0, 200, 200);
        enemies.Records[0].Hp = 30000; // more than any hit takes
        party.hp[1] = 1;
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200, power);
        ShotSpecialCode::Set(shot.specialBits, 36);
        touch.UpdateBattleTouch();
        const int damage = 30000 - enemies.Records[0].Hp;
        ASSERT_GT(damage, 0);
        EXPECT_EQ(party.hp[1] - 1, std::max(damage / 10, 1)) << "damage " << damage;
        shots.ClearCharaShots();
    }
}

// A shot passes over an enemy that is intangible or still appearing, and a
// magic shot of sub-kind 16 hits nothing; a sub-kind 16 of another kind hits.
TEST_F(TouchTest, OnlyAPresentSolidEnemyTakesShotsAndMagicOfSubKindSixteenNone)
{
    const struct {
        const char* name;
        void (*set)(EnemyRecord&);
        std::uint32_t kind;
        int subKind;
        bool hit;
    } cases[] = {
        {"standing", [](EnemyRecord&) {}, SHOT_STRAIGHT, 0, true},
        {"intangible", [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_SKIP_RECT; }, SHOT_STRAIGHT, 0, false},
        {"appearing", [](EnemyRecord& r) { r.State = ENEMY_APPEARING; }, SHOT_STRAIGHT, 0, false},
        {"magic of sub-kind 16", [](EnemyRecord&) {}, SHOT_MAGIC, 16, false},
        {"magic of sub-kind 15", [](EnemyRecord&) {}, SHOT_MAGIC, 15, true},
        {"a straight shot of sub-kind 16", [](EnemyRecord&) {}, SHOT_STRAIGHT, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        c.set(enemies.Records[0]);
        CharaShotNode& shot = Shot(c.kind, 1, 200, 200);
        ShotSubtype::Set(shot.shotBits, static_cast<std::uint32_t>(c.subKind));
        touch.UpdateBattleTouch();
        EXPECT_EQ(enemies.Records[0].Hp < 100, c.hit);
        shots.ClearCharaShots();
    }
}

// A damaging hit advances the owner's SP; a hit for 0 gives nothing. An
// effect code from 1 to 13 rolls its status on the hit (code 1, poison, on a
// roll below 3276).
TEST_F(TouchTest, AHitGivesSpOnlyWithDamageAndRollsItsCodesStatus)
{
    const struct {
        const char* name;
        std::int32_t defence;
        int code;
        bool sp, poisoned;
    } cases[] = {
        {"damage", 0, 0, true, false},
        {"no damage", 100, 0, false, false},
        {"code 1", 0, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        enemies.Records[0].Defence = c.defence;
        enemies.Records[0].Status.effectBits = 0;
        party.sp[1] = 0;
        party.maxSp[1] = 100;
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200, 100);
        ShotSpecialCode::Set(shot.specialBits, static_cast<std::uint32_t>(c.code));
        SeedGameRandom(SeedDrawing({Within(0, 32768), Within(0, 1)}));
        touch.UpdateBattleTouch();
        EXPECT_EQ(party.sp[1] > 0, c.sp);
        EXPECT_EQ(enemies.Records[0].Status.HasEffect(EFFECT_POISON), c.poisoned);
        shots.ClearCharaShots();
    }
}

// The rolls drawn after a damaging hit's damage factor: effect code 16 gives
// the owner 10 SP more than its 2 a hit on a roll below 983, and code 17
// knocks at strength 2 on a roll below 9830. The codes beside them roll
// neither (18 rolls its drain instead), and the shot's own level is 0.
TEST_F(TouchTest, EffectCodesSixteenAndSeventeenRollForSpAndAHardKnock)
{
    const auto below = Within(0, 983);
    const struct {
        const char* name;
        int code;
        Draws draws; // after the damage factor
        int sp, strength;
    } cases[] = {
        {"code 16 at 982", 16, {Within(982, 983)}, 2 + 10, 0},
        {"code 16 at 983", 16, {Within(983, 984)}, 2, 0},
        {"code 15", 15, {below, below}, 2, 0},
        {"code 17 at 9829", 17, {Within(9829, 9830)}, 2, 2},
        {"code 17 at 9830", 17, {Within(9830, 9831)}, 2, 0},
        {"code 17 with low rolls", 17, {below, below}, 2, 2},
        {"code 18", 18, {Within(983, 32768), Within(0, 9830)}, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        enemies.Records[0].Hp = 30000; // it lives through the hit
        party.sp[1] = 0;
        party.maxSp[1] = 100;
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 200, 200, 100);
        ShotSpecialCode::Set(shot.specialBits, static_cast<std::uint32_t>(c.code));
        SeedAfterTheDamageFactor(c.draws);
        touch.UpdateBattleTouch();
        ASSERT_EQ(enemies.Records[0].State, ENEMY_KNOCKBACK) << "a damaging hit";
        EXPECT_EQ(party.sp[1], c.sp);
        EXPECT_EQ(static_cast<int>(GetBits(enemies.Records[0].FlagsB, FLAGS_B_HIT_STRENGTH, 2)), c.strength);
        shots.ClearCharaShots();
    }
}

// A magic shot knocks an enemy along its last step when that step is 2 or
// more; a shorter one knocks away from the shot's centre.
TEST_F(TouchTest, AMagicShotKnocksAlongAStepOfTwoOrMore)
{
    const struct {
        float step;
        int side;
    } cases[] = {{1, FACING_RIGHT}, {2, FACING_DOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        Enemy(0, 200, 200);
        enemies.Records[0].Hp = 30000; // it lives through the hit
        CharaShotNode& shot = Shot(SHOT_MAGIC, 1, 190, 200);
        shot.width = shot.height = 32; // its centre (206, 216), level with the enemy's (216, 216)
        shot.prevX = 190;
        shot.prevY = 200 - c.step;
        SeedGameRandom(SeedDrawing({Within(32767, 32768)}));
        touch.UpdateBattleTouch();
        ASSERT_EQ(enemies.Records[0].State, ENEMY_KNOCKBACK);
        EXPECT_EQ(static_cast<int>(GetBits(enemies.Records[0].FlagsA, FLAGS_A_HIT_DIRECTION, 2)), c.side);
        shots.ClearCharaShots();
    }
}

// A slow shot knocks the enemy away from its centre: along x when the two
// centres lie at least as far apart across as down, to side 0 when the shot's
// centre is level with or right of the enemy's.
TEST_F(TouchTest, ASlowShotKnocksAwayFromItsCentreLevelCentresToSideZero)
{
    const struct {
        const char* name;
        float dx, dy; // the shot's centre from the enemy's
        int side;
    } cases[] = {
        {"on the enemy's centre", 0, 0, 0},
        {"one right", 1, 0, 0},
        {"one left", -1, 0, 2},
        {"diagonal down-right", 4, 4, 0},
        {"diagonal up-left", -4, -4, 2},
        {"below", 3, 4, 1},
        {"above", 3, -4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        enemies.Records[0].Hp = 30000;
        CharaShotNode& shot = Shot(SHOT_MAGIC, 1, 200 + c.dx, 200 + c.dy);
        shot.width = shot.height = 32; // the same size as the enemy
        shot.prevX = shot.x;
        shot.prevY = shot.y - 1; // a step of 1
        SeedGameRandom(SeedDrawing({Within(32767, 32768)}));
        touch.UpdateBattleTouch();
        ASSERT_EQ(enemies.Records[0].State, ENEMY_KNOCKBACK);
        EXPECT_EQ(static_cast<int>(GetBits(enemies.Records[0].FlagsA, FLAGS_A_HIT_DIRECTION, 2)), c.side);
        shots.ClearCharaShots();
    }
}

TEST_F(TouchTest, TheWholeFieldStrikeHitsEveryEnemyOnceWithItsMasks)
{
    struct Case {
        std::uint32_t pending;
        std::uint32_t mask;
    };
    const Case cases[] = {{1, 32}, {2, 128}, {4, 1024}, {8, 65536}, {5, 32 | 1024}, {15, 32 | 128 | 1024 | 65536}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pending);
        enemies.SetEnemyCount(0);
        Enemy(0, 100, 200);
        Enemy(1, 400, 300);
        enemies.Records[1].Status.effectBits = 1u << EFFECT_DEFENCE_UP;
        MagicInForce::Set(party.partyWordA, c.pending);
        touch.UpdateBattleTouch();
        EXPECT_EQ(enemies.Records[0].Hp, 99);
        EXPECT_EQ(enemies.Records[1].Hp, 99);
        // Each is knocked back, at level 0.
        for (int e = 0; e < 2; ++e) {
            EXPECT_EQ(enemies.Records[e].State, ENEMY_KNOCKBACK) << e;
            EXPECT_EQ(GetBits(enemies.Records[e].FlagsB, FLAGS_B_HIT_STRENGTH, 2), 0u) << e;
        }
        // The strike's ailments take hold on the enemy that had nothing.
        for (int status = 0; status < STATUS_EFFECT_COUNT; ++status)
            EXPECT_EQ(enemies.Records[0].Status.HasEffect(status), ((c.mask >> status) & 1u) != 0) << status;
        EXPECT_EQ(enemies.Records[1].Status.HasEffect(EFFECT_DEFENCE_UP), (c.pending & 1u) == 0);
        EXPECT_EQ(MagicInForce::Get(party.partyWordA), 0u);
    }
}

TEST_F(TouchTest, CancellingShotsRemoveErasableShotsWithinTheirWiderBox)
{
    struct Case {
        float x;
        bool erasable;
        int age;     // below 0 the shot has not started
        bool ending; // fading out, yet still alive
        bool removed;
    };
    // The party shot's box is 102..129 wide; the enemy shot's cancel box is x - 2..x + 17.
    const Case cases[] = {{127, true, 0, false, true},   {130.9f, true, 0, false, true}, {131, true, 0, false, false},
                          {85.1f, true, 0, false, true}, {85, true, 0, false, false},    {110, false, 0, false, false},
                          {110, true, 0, true, true},    {110, true, -1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " age " << c.age << (c.ending ? " ending" : ""));
        CharaShotNode& shot = Shot(SHOT_STRAIGHT, 1, 100, 100);
        ShotCancelsEnemyShots::Set(shot.powerBits, 1);
        EnemyShotSpec spec = testsupport::PlainEnemyShot(c.x, 110);
        spec.erasable = c.erasable;
        EnemyShotNode* node = enemyShots.CreateEnemyShot(spec);
        ASSERT_NE(node, nullptr);
        node->Age = c.age;
        eshot::Ending::Set(node->BitsB, c.ending ? 1u : 0u);
        touch.CancelEnemyShotsByShots();
        EXPECT_EQ(enemyShots.CountEnemyShots(), c.removed ? 0 : 1);
        enemyShots.ClearEnemyShots();
        shots.ClearCharaShots();
    }
}

TEST_F(TouchTest, ABodyHitPushesTheMemberTheWayTheEnemyMovedOrAwayFromIt)
{
    struct Case {
        const char* name;
        float prevDx, prevDy, vx, vy; // the enemy's step since the last frame
        int side;
    };
    const Case cases[] = {
        {"moved right", -3, 0, 3, 0, FACING_RIGHT},
        {"moved up", 0, 2, 0, -2, FACING_UP},
        {"moved 1 px: by position (enemy on the left)", -1, 0, 1, 0, FACING_RIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 190, 200).HarmfulTouch = 1;
        EnemyRecord& r = enemies.Records[0];
        r.Attack = 60;
        r.PrevX = r.PosX + c.prevDx;
        r.PrevY = r.PosY + c.prevDy;
        r.MoveX = c.vx;
        r.MoveY = c.vy;
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        touch.UpdateEnemyBodyContact();
        EXPECT_LT(party.hp[0], 100);
        EXPECT_EQ(static_cast<int>(KnockSide::Get(party.members[0].state)), c.side);
        EXPECT_EQ(KnockKind::Get(party.members[0].state), 0u) << "a body touch knocks at level 0";
        // The hit makes the member invincible: the next frame does nothing.
        const std::int32_t hp = party.hp[0];
        touch.UpdateEnemyBodyContact();
        EXPECT_EQ(party.hp[0], hp);
    }
}

// Only an enemy that is there and solid hurts by its body.
TEST_F(TouchTest, OnlyAPresentSolidEnemyHurtsByItsBody)
{
    const struct {
        const char* name;
        void (*set)(EnemyRecord&);
        bool hurts;
    } cases[] = {
        {"standing", [](EnemyRecord&) {}, true},
        {"intangible", [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_SKIP_RECT; }, false},
        {"appearing", [](EnemyRecord& r) { r.State = ENEMY_APPEARING; }, false},
        {"in its appear grace", [](EnemyRecord& r) { SetBits(r.FlagsB, FLAGS_B_GRACE_COUNT, ENEMY_GRACE_BITS, 5); },
         false},
        {"defeated", [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_DEFEATED; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 190, 200).HarmfulTouch = 1;
        enemies.Records[0].Attack = 60;
        c.set(enemies.Records[0]);
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        touch.UpdateEnemyBodyContact();
        EXPECT_EQ(party.hp[0] < 100, c.hurts);
    }
}

// A body touch and a ram alike.
TEST_F(TouchTest, ASelfDamagingBodyTakesTheSameDamageOnTheMembersAccount)
{
    struct Case {
        std::int32_t hp;
        bool defeated;
        bool ram;
    };
    for (const Case& c : {Case{100, false, false}, Case{1, true, false}, Case{100, false, true}, Case{1, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.hp << (c.ram ? " ram" : " touch"));
        EnemyKindDef& kind = Enemy(0, c.ram ? 220 : 190, 200);
        kind.HarmfulTouch = c.ram ? 0 : 1;
        kind.Ram = c.ram ? 1 : 0;
        kind.SelfDamage = 1;
        EnemyRecord& r = enemies.Records[0];
        r.Attack = 60;
        r.Hp = c.hp;
        r.MoveX = c.ram ? -2.0f : 0.0f;
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        if (c.ram)
            touch.TestEnemyTouch(0, FACING_LEFT);
        else
            touch.UpdateEnemyBodyContact();
        const std::int32_t taken = 100 - party.hp[0];
        ASSERT_GT(taken, 0);
        EXPECT_EQ(r.State == ENEMY_DEFEATED, c.defeated);
        if (c.defeated) {
            EXPECT_EQ(r.Hp, 0);
            EXPECT_EQ(enemies.DefeatedBy[0], 0);
        } else {
            EXPECT_EQ(r.Hp, c.hp - taken);
        }
    }
}

TEST_F(TouchTest, ACrushingEnemyTakesAllHpOnTheHundredFiftiethFrame)
{
    struct Case {
        std::uint32_t countBefore;
        bool crushed;
        std::uint32_t countAfter;
    };
    const Case cases[] = {{0, false, 1}, {148, false, 149}, {149, true, 150}, {511, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore);
        Enemy(0, 195, 195);
        enemies.crushCheck = 1;
        SetRole(0, ENEMY_ROLE_CRUSHES, true);
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        CrushCounter::Set(party.members[0].flags2, c.countBefore);
        touch.UpdateEnemyBodyContact();
        EXPECT_EQ(party.hp[0] == 0, c.crushed);
        if (!c.crushed) {
            EXPECT_EQ(CrushCounter::Get(party.members[0].flags2), c.countAfter);
        }
    }
    // An enemy without the crushing flag never crushes, however long it stands there.
    Enemy(0, 195, 195);
    SetRole(0, ENEMY_ROLE_CRUSHES, false);
    Place(0, 200, 200);
    party.hp[0] = 100;
    party.members[0].state = 0;
    CrushCounter::Set(party.members[0].flags2, 149);
    touch.UpdateEnemyBodyContact();
    EXPECT_EQ(party.hp[0], 100);
    EXPECT_EQ(CrushCounter::Get(party.members[0].flags2), 149u);
    SetRole(0, ENEMY_ROLE_CRUSHES, true);
    // Only a body reaching over the middle of the foot box crushes.
    Enemy(0, 186, 195);
    Place(0, 200, 200);
    party.hp[0] = 100;
    party.members[0].state = 0;
    CrushCounter::Set(party.members[0].flags2, 0);
    touch.UpdateEnemyBodyContact();
    EXPECT_EQ(CrushCounter::Get(party.members[0].flags2), 0u);
}

TEST_F(TouchTest, EnemyShotsHitMembersByTheirCountAndNotAfterVictory)
{
    struct Case {
        const char* name;
        int phase;
        int hits;
        bool hit0, hit1;
        int shotsLeft;
    };
    const Case cases[] = {
        {"victory phase", BATTLE_PHASE_VICTORY, 1, false, false, 1},
        {"hit count 1", BATTLE_PHASE_ACTION, 1, true, false, 0},
        {"hit count 2", BATTLE_PHASE_ACTION, 2, true, true, 0},
        {"hit count 0", BATTLE_PHASE_ACTION, 0, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        party.SetBattlePhase(c.phase);
        for (int m = 0; m < 2; ++m) {
            Place(m, 200, 200);
            party.hp[m] = 100;
            party.members[m].state = 0;
        }
        EnemyShotSpec spec = testsupport::PlainEnemyShot(205, 205);
        spec.attack = 50;
        spec.power = 1.0f;
        spec.hits = c.hits;
        ASSERT_NE(enemyShots.CreateEnemyShot(spec), nullptr);
        touch.UpdateEnemyShotHits();
        EXPECT_EQ(party.hp[0] < 100, c.hit0);
        EXPECT_EQ(party.hp[1] < 100, c.hit1);
        EXPECT_EQ(enemyShots.CountEnemyShots(), c.shotsLeft);
        enemyShots.ClearEnemyShots();
    }
}

// The side a shot knocks a member to: along its flight when it flies fast,
// or slowly with a knock-back level; else away from the shot's centre.
TEST_F(TouchTest, AShotKnocksAlongItsFlightOnlyWhenFastOrKnocking)
{
    const struct {
        const char* name;
        float vy;
        std::uint32_t knock;
        int side;
    } cases[] = {
        {"fast", -3, 0, FACING_UP},
        {"slow with a knock-back level", -1, 1, FACING_UP},
        {"slow without one", -1, 0, FACING_RIGHT},
        {"still with one", 0, 1, FACING_RIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        party.SetBattlePhase(BATTLE_PHASE_ACTION);
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        EnemyShotSpec spec = testsupport::PlainEnemyShot(195, 205); // its centre left of the member's
        spec.attack = 50;
        spec.power = 1.0f;
        spec.hits = 1;
        EnemyShotNode* shot = enemyShots.CreateEnemyShot(spec);
        ASSERT_NE(shot, nullptr);
        shot->VelX = 0.0f;
        shot->VelY = c.vy;
        eshot::Knock::Set(shot->BitsA, c.knock);
        touch.UpdateEnemyShotHits();
        ASSERT_LT(party.hp[0], 100);
        EXPECT_EQ(static_cast<int>(KnockSide::Get(party.members[0].state)), c.side);
        enemyShots.ClearEnemyShots();
    }
}

TEST_F(TouchTest, AShotHitSetsTheMembersKnockHeadingAwayFromTheShotOrAlongASteeringKindsShot)
{
    constexpr int kSteeringKind = 139;
    constexpr int kByAngle = 62;
    struct Case {
        const char* name;
        int ownerKind;
        int action;
        float angle;
        float knockAngle;
        std::uint32_t source;
        bool byAngle;
    };
    const float pi = BATTLE_PI;
    const Case cases[] = {
        {"plain shot heading down", 5, kByAngle, 0.0f, -pi, 0, true},
        {"plain shot heading right", 5, kByAngle, pi / 2, -pi / 2, 0, true},
        {"plain shot heading up-left", 5, kByAngle, -3 * pi / 4, pi / 4, 0, true},
        {"steering kind keeps its own angle", kSteeringKind, kByAngle, pi / 2, pi / 2, 1, true},
        // Any other attack kind knocks by side: the stun start drops the angle mark.
        {"plain action knocks by side", 5, 0, pi / 2, -pi / 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        party.SetBattlePhase(BATTLE_PHASE_ACTION);
        placer.Place(3, 500, 400, 32, 32, c.ownerKind);
        Place(0, 200, 200);
        party.hp[0] = 100;
        party.members[0].state = 0;
        party.members[0].flags2 = 0;
        EnemyShotSpec spec = testsupport::PlainEnemyShot(205, 205);
        spec.attack = 50;
        spec.power = 1.0f;
        spec.angle = c.angle;
        spec.ownerSlot = 3;
        spec.action = c.action;
        spec.hits = 1;
        ASSERT_NE(enemyShots.CreateEnemyShot(spec), nullptr);
        touch.UpdateEnemyShotHits();
        ASSERT_LT(party.hp[0], 100);
        EXPECT_FLOAT_EQ(party.members[0].knockAngle, c.knockAngle);
        EXPECT_EQ(HitAngleSource::Get(party.members[0].flags2), c.source);
        EXPECT_EQ(KnockByAngle::IsSet(party.members[0].flags2), c.byAngle);
        enemyShots.ClearEnemyShots();
    }
}

TEST_F(TouchTest, TheWholeFieldStrikeClearsTheHitCountsOfAnAbsorbingEnemyOnly)
{
    Enemy(0, 100, 200);
    Enemy(1, 400, 300);
    SetRole(0, ENEMY_ROLE_ABSORBS_SHOTS, true);
    for (int e = 0; e < 2; ++e)
        for (int k = 0; k < 8; ++k)
            enemies.Records[e].KindBytes[k] = static_cast<std::uint8_t>(10 + k);
    MagicInForce::Set(party.partyWordA, 2);
    touch.UpdateBattleTouch();
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(enemies.Records[0].KindBytes[k], 0) << k;
        EXPECT_EQ(enemies.Records[1].KindBytes[k], 10 + k) << k;
    }
}

// An enemy that cannot be hurt now (hardened, shielded by the attack it is
// making, or by a movement it is both allowed to make and making) stands
// against a party shot and the whole-field strike alike: it is not knocked
// back and the attack it casts under its magic circle goes on. A plain enemy,
// one whose shielded attack is over, and one with a shielded movement that is
// only allowed or only marked running, are knocked back and lose the circle.
TEST_F(TouchTest, AnEnemyThatCannotBeHurtNowIsNotKnockedBackByAShotOrTheWholeFieldStrike)
{
    enum class Shield {
        None,
        Hardened,
        AttackUnderWay,
        AttackDone,
        AttackDoneShieldedToTheEnd,
        MoveUnderWay,
        MoveAllowedOnly,
        MoveRunningOnly
    };
    struct Case {
        const char* name;
        Shield shield;
        bool knocked;
    };
    const Case cases[] = {
        {"plain", Shield::None, true},
        {"hardened", Shield::Hardened, false},
        {"its shielded attack under way", Shield::AttackUnderWay, false},
        {"its shielded attack made", Shield::AttackDone, true},
        {"its attack made, shielded to the action's end", Shield::AttackDoneShieldedToTheEnd, false},
        {"its shielded movement allowed and running", Shield::MoveUnderWay, false},
        {"its shielded movement allowed, not running", Shield::MoveAllowedOnly, true},
        {"its shielded movement running, not allowed", Shield::MoveRunningOnly, true},
    };
    for (const bool wholeField : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (wholeField ? ", the whole-field strike" : ", a shot"));
            enemies.SetEnemyCount(0);
            circles.ClearMagicCircles();
            Enemy(0, 200, 200);
            EnemyRecord& r = enemies.Records[0];
            r.Hp = 30000; // it lives through the hit
            if (c.shield == Shield::Hardened) {
                r.Status.effectBits |= 1u << EFFECT_HARDENING;
            } else if (c.shield >= Shield::MoveUnderWay) {
                EnemyMoveDef walk{};
                walk.Shielded = 1;
                walk.Duration = 60;
                placer.RunMove(0, walk, c.shield != Shield::MoveRunningOnly, c.shield != Shield::MoveAllowedOnly);
            } else if (c.shield != Shield::None) {
                EnemyActionDef attack{};
                attack.ShieldedWhileAttacking = 1;
                attack.ShieldedThroughAction = c.shield == Shield::AttackDoneShieldedToTheEnd;
                placer.RunAction(0, attack);
                if (c.shield != Shield::AttackUnderWay)
                    r.FlagsC |= FLAGS_C_ATTACK_DONE;
            }
            circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_ENEMY, 0, 80, 0, false);
            if (wholeField)
                MagicInForce::Set(party.partyWordA, 4); // bind: it leaves a cast and the hardening alone
            else
                Shot(SHOT_STRAIGHT, 1, 200, 200, 100);
            touch.UpdateBattleTouch();
            ASSERT_LT(r.Hp, 30000) << "the hit landed";
            EXPECT_EQ(r.State, c.knocked ? ENEMY_KNOCKBACK : ENEMY_NORMAL);
            EXPECT_EQ(circles.HasMagicCircleOfSide(MAGIC_CIRCLE_SIDE_ENEMY, 0), !c.knocked);
            shots.ClearCharaShots();
        }
    }
}

} // namespace
} // namespace touchtest

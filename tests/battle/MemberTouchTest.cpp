// Members and enemies walking into each other: strict overlap, push-out on
// the four sides, resolving several enemies at once, and the ram's side.
#include "EnemyShotSpecs.h"
#include "TouchFixture.h"

namespace touchtest {
namespace {

constexpr int kLeft = 4; // the held direction bits: 1 up, 2 down, 4 left, 8 right

struct PushCase {
    const char* name;
    float x, y; // member 0 after its step
    int side;
    float wantX, wantY;
};

// One enemy with its body at 200..232 on both axes.
TEST_F(TouchTest, MemberStopsAgainstTheSideItCameFromAndEdgesDoNotTouch)
{
    const PushCase cases[] = {
        {"moving right", 175, 195, FACING_RIGHT, 171, 195},
        {"moving left", 225, 195, FACING_LEFT, 229, 195},
        {"moving down", 200, 180, FACING_DOWN, 200, 178},
        {"moving up", 200, 220, FACING_UP, 200, 223},
        {"right edge on left edge", 171, 195, FACING_RIGHT, 171, 195},
        {"foot top on body bottom", 200, 223, FACING_UP, 200, 223},
    };
    for (const PushCase& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 200, 200);
        Place(0, c.x, c.y);
        touch.TestMemberTouch(0, c.side, false);
        EXPECT_EQ(party.members[0].x, c.wantX);
        EXPECT_EQ(party.members[0].y, c.wantY);
        EXPECT_EQ(party.members[0].centerX, c.wantX + 16.0f);
        EXPECT_EQ(enemies.Records[0].PosX, 200.0f); // pushing alone never moves the enemy
    }
}

TEST_F(TouchTest, EnemiesThatDoNotBlockLetTheMemberThrough)
{
    struct Case {
        const char* name;
        void (*make)(EnemyKindDef&, EnemyRecord&);
    };
    const Case cases[] = {
        {"no body collision", [](EnemyKindDef& k, EnemyRecord&) { k.NoBodyCollision = 1; }},
        {"defeated", [](EnemyKindDef&, EnemyRecord& r) { r.FlagsA |= FLAGS_A_DEFEATED; }},
        {"appearing", [](EnemyKindDef&, EnemyRecord& r) { r.State = ENEMY_APPEARING; }},
        {"may overlap the party", [](EnemyKindDef&, EnemyRecord& r) { r.KindWord |= KIND_WORD_GRACE; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(Enemy(0, 200, 200), enemies.Records[0]);
        Place(0, 175, 195);
        touch.TestMemberTouch(0, FACING_RIGHT, false);
        EXPECT_EQ(party.members[0].x, 175.0f);
    }
    // Intangible enemies still block.
    Enemy(0, 200, 200);
    enemies.Records[0].FlagsA |= FLAGS_A_SKIP_RECT;
    Place(0, 175, 195);
    touch.TestMemberTouch(0, FACING_RIGHT, false);
    EXPECT_EQ(party.members[0].x, 171.0f);
}

// How a second member stands in the shared push.
enum SecondMemberState { kMemberUp, kMemberDown, kMemberRevived };

TEST_F(TouchTest, ResolvingTogetherSharesThePushWithTheFarthestBackEnemy)
{
    struct Case {
        const char* name;
        float left0, left1;         // enemies 0 and 1 (left1 < 0: no enemy 1)
        float member1X;             // < 0: member 1 stays away
        int status;                 // a status effect of enemy 0, or -1
        bool immovable;             // enemy 0's kind
        float want0, want1, wantMe; // x of enemy 0, enemy 1 and member 0
        int member1State = kMemberUp;
    };
    const Case cases[] = {
        // Enemy 0 moves half-way to 199.5 but stops at enemy 1's left edge.
        {"smaller left edge wins", 195, 198, -1, -1, false, 198, 198, 169},
        {"equal edges move only the member", 195, 195, -1, -1, false, 195, 195, 166},
        // Member 1 beyond the enemy puts it back against member 1's foot box.
        {"a second member pushes back", 195, -1, 201, -1, false, 172, 0, 143},
        // A second member knocked out or just revived does not.
        {"a second member down", 195, -1, 201, -1, false, 199.5f, 0, 170.5f, kMemberDown},
        {"a second member just revived", 195, -1, 201, -1, false, 199.5f, 0, 170.5f, kMemberRevived},
        {"immovable kind", 195, -1, -1, -1, true, 195, 0, 166},
        {"bound (status 10)", 195, -1, -1, EFFECT_BIND, false, 195, 0, 166},
        {"stopped (status 15)", 195, -1, -1, EFFECT_STOP, false, 195, 0, 166},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.SetEnemyCount(0);
        Enemy(0, c.left0, 200).Immovable = c.immovable ? 1 : 0;
        if (c.status >= 0)
            enemies.Records[0].Status.effectBits |= 1u << c.status;
        std::uint32_t mask = 1;
        if (c.left1 >= 0) {
            Enemy(1, c.left1, 200);
            mask |= 2;
        }
        Place(1, c.member1X >= 0 ? c.member1X : 0.0f, c.member1X >= 0 ? 195.0f : 90.0f);
        KnockedOut::Set(party.members[1].state, c.member1State == kMemberDown ? 1u : 0u);
        JustRevived::Set(party.members[1].state, c.member1State == kMemberRevived ? 1u : 0u);
        Place(0, 175, 195);
        SceneTrace::Clear();
        touch.ResolveMemberTouches(mask, 0, FACING_RIGHT);
        EXPECT_EQ(enemies.Records[0].PosX, c.want0);
        if (c.left1 >= 0) {
            EXPECT_EQ(enemies.Records[1].PosX, c.want1);
        }
        EXPECT_EQ(party.members[0].x, c.wantMe);
        EXPECT_EQ(enemies.Records[0].State == ENEMY_FLINCH, c.want0 != c.left0);
    }
}

// Enemy 0 stands at (200, 200) with its body at 4..28 × 6..30 of its
// picture (204..228 × 206..230); an enemy 1 has the same body.
TEST_F(TouchTest, ResolvingTogetherMovesABodySetInFromItsPictureOnEverySide)
{
    struct Case {
        const char* name;
        int side;
        float memberX, memberY; // member 0 after its step
        float otherX, otherY;   // enemy 1 (otherX < 0: none)
        float member1X;         // member 1 at (member1X, 200) (< 0: far off)
        float wantX, wantY;     // enemy 0
        float wantMeX, wantMeY; // member 0
    };
    const Case cases[] = {
        {"right: half-way", FACING_RIGHT, 180, 200, -1, 0, -1, 202.5f, 200, 177.5f, 200},
        {"left: half-way", FACING_LEFT, 222, 200, -1, 0, -1, 198.5f, 200, 223.5f, 200},
        {"down: half-way", FACING_DOWN, 200, 190, -1, 0, -1, 200, 203, 200, 187},
        {"up: half-way", FACING_UP, 200, 218, -1, 0, -1, 200, 198.5f, 200, 219.5f},
        {"right: stopped at the second left edge", FACING_RIGHT, 180, 200, 202, 200, -1, 202, 200, 177, 200},
        {"left: stopped at the second right edge", FACING_LEFT, 222, 200, 199.5f, 200, -1, 199.5f, 200, 224.5f, 200},
        {"down: stopped at the second top edge", FACING_DOWN, 200, 190, 200, 201, -1, 200, 201, 200, 185},
        {"up: stopped at the second bottom edge", FACING_UP, 200, 218, 200, 199.5f, -1, 200, 199.5f, 200, 220.5f},
        // Member 1 beyond it puts the enemy back exactly where it stood.
        {"right: put back where it stood", FACING_RIGHT, 180, 200, -1, 0, 225, 200, 200, 175, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.SetEnemyCount(0);
        Enemy(0, 200, 200);
        Body(0, 4, 6, 28, 30);
        std::uint32_t mask = 1;
        if (c.otherX >= 0) {
            Enemy(1, c.otherX, c.otherY);
            Body(1, 4, 6, 28, 30);
            mask |= 2;
        }
        Place(1, c.member1X >= 0 ? c.member1X : 0.0f, c.member1X >= 0 ? 200.0f : 90.0f);
        Place(0, c.memberX, c.memberY);
        touch.ResolveMemberTouches(mask, 0, c.side);
        EXPECT_EQ(enemies.Records[0].PosX, c.wantX);
        EXPECT_EQ(enemies.Records[0].PosY, c.wantY);
        EXPECT_EQ(party.members[0].x, c.wantMeX);
        EXPECT_EQ(party.members[0].y, c.wantMeY);
        const bool moved = c.wantX != 200.0f || c.wantY != 200.0f;
        EXPECT_EQ(enemies.Records[0].State == ENEMY_FLINCH, moved) << "it flinches only when it moved";
    }
}

// A rammer moving against the member (its facing is the member's side
// turned round) stands its ground; any other way it shares the push.
TEST_F(TouchTest, ARammerMovingHeadOnIntoTheMemberIsNotPushed)
{
    struct Case {
        const char* name;
        int facing;
        float vx;
        float wantX; // enemy 0 after member 0 walked right into it
    };
    const Case cases[] = {
        {"facing left, head-on", FACING_LEFT, -2, 200},
        {"facing right, running away", FACING_RIGHT, 2, 202.5f},
        {"facing down", FACING_DOWN, -2, 202.5f},
        {"facing left but standing still", FACING_LEFT, 0, 202.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enemies.SetEnemyCount(0);
        Enemy(0, 200, 200).Ram = 1;
        Body(0, 4, 6, 28, 30);
        EnemyRecord& r = enemies.Records[0];
        SetBits(r.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(c.facing));
        r.MoveX = c.vx;
        party.members[0].state &= ~Invincible::kMask;
        Place(0, 180, 200);
        touch.ResolveMemberTouches(1, 0, FACING_RIGHT);
        EXPECT_EQ(r.PosX, c.wantX);
        EXPECT_EQ(party.members[0].x, r.PosX + 4.0f - 29.0f) << "the member stops against the body";
    }
}

TEST_F(TouchTest, ASlippingEnemyPushedAsideCarriesThePushOnTheAxisItMoved)
{
    for (bool slipping : {false, true}) {
        SCOPED_TRACE(slipping ? "slipping" : "steady");
        enemies.SetEnemyCount(0);
        Enemy(0, 195, 200);
        EnemyRecord& r = enemies.Records[0];
        if (slipping)
            r.Status.effectBits |= 1u << EFFECT_SLIP;
        r.InertiaX = -1.0f;
        r.InertiaY = 7.0f;
        Place(0, 175, 195);
        touch.ResolveMemberTouches(1, 0, FACING_RIGHT);
        ASSERT_GT(r.PosX, 195.0f);
        EXPECT_EQ(r.InertiaX, slipping ? r.PosX - 195.0f : -1.0f);
        EXPECT_EQ(r.InertiaY, 7.0f) << "the axis the push left alone keeps its velocity";
    }
}

TEST_F(TouchTest, ARammingEnemyHitsOnlyAlongItsDominantSide)
{
    struct Case {
        const char* name;
        float vx, vy;
        bool hits;
    };
    const Case cases[] = {
        {"straight left", -2, 0, true},
        {"diagonal, equal speeds", -2, -2, true},
        {"down-left, mostly down", -1, 2, false},
        {"moving right", 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyKindDef& kind = Enemy(0, 120, 195);
        kind.Ram = 1;
        enemies.Records[0].Attack = 60;
        enemies.Records[0].MoveX = c.vx;
        enemies.Records[0].MoveY = c.vy;
        Place(0, 100, 195);
        party.hp[0] = 100;
        party.members[0].state &= ~Invincible::kMask;
        SceneTrace::Clear();
        touch.TestEnemyTouch(0, FACING_LEFT);
        // The enemy stands against the member's foot box either way.
        EXPECT_EQ(enemies.Records[0].PosX, 129.0f);
        EXPECT_EQ(Count("RamMember(0)"), c.hits ? 1 : 0);
        EXPECT_EQ(party.hp[0] < 100, c.hits);
    }
}

// An enemy moving into the party is left where it is, and does not ram,
// when it has no contact, is defeated or appearing, or may overlap the party.
TEST_F(TouchTest, AnEnemyMovingIntoMembersIsLeftAloneWithoutContact)
{
    const struct {
        const char* name;
        void (*make)(EnemyRecord&);
    } cases[] = {
        {"no contact", [](EnemyRecord& r) { r.FlagsE |= FLAGS_E_NO_CONTACT; }},
        {"defeated", [](EnemyRecord& r) { r.FlagsA |= FLAGS_A_DEFEATED; }},
        {"appearing", [](EnemyRecord& r) { r.State = ENEMY_APPEARING; }},
        {"may overlap the party", [](EnemyRecord& r) { r.KindWord |= KIND_WORD_GRACE; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Enemy(0, 120, 195).Ram = 1;
        EnemyRecord& r = enemies.Records[0];
        r.Attack = 60;
        r.MoveX = -2;
        c.make(r);
        Place(0, 100, 195);
        party.hp[0] = 100;
        party.members[0].state &= ~Invincible::kMask;
        touch.TestEnemyTouch(0, FACING_LEFT);
        EXPECT_EQ(r.PosX, 120.0f);
        EXPECT_EQ(party.hp[0], 100);
    }
}

// A plain ram knocks back at level 0, or 2 for a strong-pushing kind; a
// running ram action gives its own level.
TEST_F(TouchTest, ARamKnocksBackAtItsKindsOrItsActionsLevel)
{
    struct Case {
        const char* name;
        bool strongPush;
        int runningType; // the running action's type (-1: none)
        int actionKnock;
        int level;
    };
    const Case cases[] = {
        {"plain", false, -1, 0, 0},
        {"plain, strong-pushing kind", true, -1, 0, 2},
        {"running ram action", true, 2, 1, 1},
        {"running ram action of level 3", false, 2, 3, 3},
        {"another action running", false, 5, 3, 0},
        {"another action running, strong-pushing kind", true, 5, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyKindDef& kind = Enemy(0, 120, 195);
        kind.Ram = 1;
        kind.StrongPush = c.strongPush ? 1 : 0;
        EnemyRecord& r = enemies.Records[0];
        r.Attack = 60;
        r.MoveX = -2;
        EnemyActionDef action{};
        if (c.runningType >= 0) {
            kind.ActionCount = 1;
            action.ActionType = c.runningType;
            action.ActionParam1 = 1.0f;
            action.ShotKnock = c.actionKnock;
            enemies.ActionDefs[0] = &action;
            r.FlagsA |= FLAGS_A_ACTION_RUNNING;
        }
        Place(0, 100, 195);
        party.hp[0] = 100;
        BattleMember& member = party.members[0];
        member.state &= ~Invincible::kMask;
        KnockKind::Set(member.state, 7);
        touch.TestEnemyTouch(0, FACING_LEFT);
        ASSERT_LT(party.hp[0], 100);
        EXPECT_EQ(KnockKind::Get(member.state), static_cast<std::uint32_t>(c.level));
        enemies.ActionDefs[0] = nullptr;
    }
}

// The party's frame: the leader walking by the keys shares the push with a
// pushable enemy, a member pulled along only stops against one.
TEST_F(TouchTest, OnlyTheLeaderWalkingFreelyMovesAnEnemyAside)
{
    Enemy(0, 270, 195);
    Place(0, 300, 200);
    keys.Hold(kLeft);
    Frame();
    EXPECT_EQ(enemies.Records[0].PosX, 269.0f); // half-way out of the foot box
    EXPECT_EQ(party.members[0].x, enemies.Records[0].PosX + 32.0f - 3.0f);
    keys.ReleaseAll();

    Enemy(1, 268, 295);
    Place(1, 300, 300);
    placer.PullMember(2, 1, -5.0f, 0.0f);
    Frame();
    EXPECT_EQ(enemies.Records[1].PosX, 268.0f);
    EXPECT_EQ(party.members[1].x, 297.0f);
}

TEST_F(TouchTest, QueriesSeeTheSameBoxes)
{
    Enemy(0, 200, 200);
    Place(0, 171, 195);
    EXPECT_FALSE(touch.IsMemberTouchingEnemy(0));
    EXPECT_FALSE(touch.IsEnemyTouchingMember(0));
    EXPECT_FALSE(touch.IsSpotBlockedByEnemy(0, 171, 195));
    EXPECT_TRUE(touch.IsSpotBlockedByEnemy(0, 172, 195));
    Place(0, 172, 195);
    EXPECT_TRUE(touch.IsMemberTouchingEnemy(0));
    EXPECT_TRUE(touch.IsEnemyTouchingMember(0));
    // An enemy that may overlap the party still touches, but does not block a spot.
    enemies.Records[0].KindWord |= KIND_WORD_GRACE;
    EXPECT_TRUE(touch.IsMemberTouchingEnemy(0));
    EXPECT_FALSE(touch.IsSpotBlockedByEnemy(0, 172, 195));
    EXPECT_TRUE(touch.IsRectTouchingEnemy(231, 231, 240, 240, 0));
    EXPECT_FALSE(touch.IsRectTouchingEnemy(232, 231, 240, 240, 0));
    EXPECT_TRUE(touch.IsMemberTouchingEnemyAt(0, 0, 200, 200));
    EXPECT_FALSE(touch.IsMemberTouchingEnemyAt(0, 0, 201, 200));
    // A defeated, intangible or appearing enemy has no hurt box to touch.
    for (const auto& [name, flagsA, state] : {std::tuple{"defeated", FLAGS_A_DEFEATED, enemies.Records[0].State},
                                              {"intangible", FLAGS_A_SKIP_RECT, enemies.Records[0].State},
                                              {"appearing", 0u, ENEMY_APPEARING}}) {
        SCOPED_TRACE(name);
        EnemyRecord saved = enemies.Records[0];
        enemies.Records[0].FlagsA |= flagsA;
        enemies.Records[0].State = state;
        EXPECT_FALSE(touch.IsRectTouchingEnemy(231, 231, 240, 240, 0));
        enemies.Records[0] = saved;
    }
    // A knocked-out member touches nothing.
    KnockedOut::Set(party.members[0].state, 1);
    EXPECT_FALSE(touch.IsMemberTouchingEnemyAt(0, 0, 200, 200));
}

TEST_F(TouchTest, NearnessCountsVisibleEnemiesAndLiveShotsWithinTheMargins)
{
    // Member 0's foot box is 103..129 across, its body box 105..127; the
    // enemy's body starts at x 140, the enemy shot's box at x 132.
    Place(0, 100, 300);
    Enemy(0, 140, 300);
    EXPECT_FALSE(touch.IsMemberNearEnemy(0, 11, 0));
    EXPECT_TRUE(touch.IsMemberNearEnemy(0, 12, 0));
    enemies.Records[0].Alpha = 0;
    EXPECT_FALSE(touch.IsMemberNearEnemy(0, 12, 0));
    enemies.Records[0].Alpha = 255;
    KnockedOut::Set(party.members[0].state, 1);
    EXPECT_FALSE(touch.IsMemberNearEnemy(0, 12, 0));
    KnockedOut::Set(party.members[0].state, 0);

    struct Case {
        const char* name;
        int age; // below 0 the shot has not started
        bool ending;
        float margin;
        bool near;
    };
    const Case cases[] = {{"live, short of the margin", 0, false, 5, false},
                          {"live, within the margin", 0, false, 6, true},
                          {"not started", -1, false, 6, false},
                          {"fading out", 0, true, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyShotNode* node = enemyShots.CreateEnemyShot(testsupport::PlainEnemyShot(130, 310));
        ASSERT_NE(node, nullptr);
        node->Age = c.age;
        eshot::Ending::Set(node->BitsB, c.ending ? 1u : 0u);
        EXPECT_EQ(touch.IsMemberNearEnemy(0, 0, c.margin), c.near);
        enemyShots.ClearEnemyShots();
    }
}

} // namespace
} // namespace touchtest

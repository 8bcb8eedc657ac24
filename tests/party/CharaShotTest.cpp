// The party's shot list: the blow following member 0 and shrinking, straight
// shots flying and fading, delayed magic, the orbit's radius, expiry,
// removal while the list is walked, and the damage multiplier.
#include <cmath>
#include <cstring>

#include "PartyWorld.h"
#include "media/Texture.h"
#include "party/MagicShotTable.h"
#include "party/PartyBattleHelpers.h"
#include "party/ThirdMember.h"

namespace {

using partytest::PartyBattleTest;
using partytest::SeedDrawing;
using partytest::Within;

class CharaShots : public PartyBattleTest {
protected:
    // Builds a spec with power 100 and the owner's record, checks that creation succeeded, and
    // returns the tail. This relies on CreateCharaShot appending the new node at the list's end.
    // The orbit argument picks the member an orbiting shot circles.
    CharaShotNode* Make(std::uint32_t kind, float x, float y, int direction, int subtype, std::int16_t startAge = 0,
                        int owner = 0, int orbit = 0)
    {
        CharaShotSpec spec{};
        spec.kind = kind;
        spec.x = x;
        spec.y = y;
        spec.power = 100;
        spec.startAge = startAge;
        spec.ownerRecord = &party.members[owner];
        spec.owner = owner;
        spec.direction = direction;
        spec.subtype = subtype;
        spec.orbitMember = orbit;
        // A failure is recorded but not fatal, so after a failed creation the returned tail may be
        // an older node.
        EXPECT_TRUE(shots.CreateCharaShot(spec));
        return shots.tail;
    }
    // Counts nodes by following next from head until null, so links left broken by a removal show
    // up as a wrong count.
    int Nodes() const
    {
        int count = 0;
        for (const CharaShotNode* n = shots.head; n != nullptr; n = n->next)
            ++count;
        return count;
    }
    // Draws with 0.5 as the second argument and returns the top 8 bits of the first quad vertex's
    // colour word, read here as alpha.
    std::uint32_t DrawnAlpha(CharaShotNode* node)
    {
        shots.DrawCharaShot(node, 0.5f);
        return shots.quad[0].colour >> 24;
    }
};

// The power of 1500000 is held to 999999 in the packed power field. The owner's attack-up flag,
// its level 2 and effect 12 are copied into the shot's bits, and effect 12 shows as the stronger
// weakening, not the plain one.
TEST_F(CharaShots, PowerIsCappedAndOwnerEffectsTravelWithTheShot)
{
    CharaShotSpec spec{};
    spec.kind = SHOT_STRAIGHT;
    spec.power = 1500000;
    GiveEffect(1, EFFECT_ATTACK_UP);
    AttackUpLevel::Set(party.members[1].boostLevels, 2);
    GiveEffect(1, 12);
    spec.ownerRecord = &party.members[1];
    ASSERT_TRUE(shots.CreateCharaShot(spec));
    const CharaShotNode& node = *shots.tail;
    EXPECT_EQ(ShotPower::Get(node.powerBits), 999999u);
    EXPECT_TRUE(ShotAttackUp::IsSet(node.powerBits));
    EXPECT_EQ(ShotAttackUpLevel::Get(node.powerBits), 2u);
    EXPECT_TRUE(ShotWeakenedMore::IsSet(node.powerBits));
    EXPECT_FALSE(ShotWeakened::IsSet(node.powerBits));
    // Creating the shot also queues one sound. TakeSounds drains the queue, so the exact list can
    // be compared.
    EXPECT_EQ(TakeSounds(), std::vector<int>{26});
}

TEST_F(CharaShots, BlowFollowsMemberZeroThenShrinksAndEnds)
{
    BattleMember& m0 = party.members[0];
    // Both blows start 32 px right of member 0, whose x is 464 in this fixture. The second blow
    // differs only in y.
    CharaShotNode* first = Make(SHOT_ATTACHED, m0.x + 32, m0.y, FACING_RIGHT, 0);
    CharaShotNode* second = Make(SHOT_ATTACHED, m0.x + 32, m0.y + 40, FACING_RIGHT, 0);
    // Member 0 moves 5 px right before the first update. Only the first node then ends at 464 + 32
    // + 5.
    party.SetMemberPosX(0, m0.x + 5);
    shots.UpdateCharaShot();
    EXPECT_EQ(first->x, 464 + 32 + 5);
    EXPECT_EQ(second->x, 464 + 32) << "only the first node in the list follows";
    // Runs ages 2 through 15. Through age 15 the blow keeps its full 32 px width.
    for (int age = 2; age <= 15; ++age)
        shots.UpdateCharaShot();
    EXPECT_EQ(first->width, 32.0f);
    const float widths[3] = {24, 16, 8};
    // Ages 16, 17 and 18 each take 8 px off, so the width goes 32, 24, 16, 8.
    for (float width : widths) {
        shots.UpdateCharaShot();
        EXPECT_EQ(first->width, width);
    }
    EXPECT_EQ(Nodes(), 2);
    // The nineteenth update removes both blows at once, since both were created on the same frame.
    shots.UpdateCharaShot();
    EXPECT_EQ(Nodes(), 0) << "a blow lives 19 frames";
    // A blow made now already has the cancel flag set in its power bits at creation.
    EXPECT_TRUE(ShotCancelsEnemyShots::IsSet(Make(SHOT_ATTACHED, m0.x, m0.y, FACING_RIGHT, 0)->powerBits))
        << "a blow cancels enemy shots";
}

TEST_F(CharaShots, StraightShotsFlyFadeAndLeaveTheField)
{
    // Straight shots are tallied per facing, so the counts are zeroed before this test's two
    // shots.
    shots.ResetCharaShotCounters();
    CharaShotNode* up = Make(SHOT_STRAIGHT, 300, 440, FACING_UP, 0);
    // After 8 frames of 6 px, the left-flying shot is at 10 - 48 = -38, and its right edge -38 +
    // 32 = -6 is off the field. It is removed and its direction's count drops to 0.
    Make(SHOT_STRAIGHT, 10, 200, FACING_LEFT, 0);
    EXPECT_EQ(shots.straightCount[FACING_UP], 1);
    EXPECT_TRUE(shots.AnyStraightShotAlive());
    for (int frame = 1; frame <= 8; ++frame)
        shots.UpdateCharaShot();
    EXPECT_EQ(shots.straightCount[FACING_LEFT], 0) << "it left the field (x 10 - 48 + 32 < 0) and went";
    EXPECT_EQ(Nodes(), 1);
    // The upward shot moved the same 8 × 6 = 48 px.
    EXPECT_EQ(up->y, 440 - 48);
    for (int frame = 9; frame <= 45; ++frame)
        shots.UpdateCharaShot();
    // Through age 45 the shot draws fully opaque.
    EXPECT_EQ(DrawnAlpha(up), 255u);
    shots.UpdateCharaShot(); // age 46: the last 15 frames fade by 16
    EXPECT_EQ(DrawnAlpha(up), 239u);
    for (int frame = 47; frame <= 60; ++frame)
        shots.UpdateCharaShot();
    // At age 60 the alpha is 255 - 15 × 16 = 15, the last drawn step before removal at age 61.
    EXPECT_EQ(DrawnAlpha(up), 15u);
    shots.UpdateCharaShot();
    EXPECT_EQ(Nodes(), 0) << "straight shots live 61 frames";
    EXPECT_FALSE(shots.AnyStraightShotAlive());
}

// The blow's sheet row is its direction, and its cell shrinks from the side
// away from the member; the homing shot is magic and hits with box 8.
TEST_F(CharaShots, BlowCellsKeepTheirRowAsTheyShrinkAndTheHomingShotIsMagic)
{
    // A 128 × 256 sheet is swapped in so each coordinate can be checked as pixel / size. The
    // fixture's own texture is put back afterwards.
    CTexture sheet;
    sheet.width = 128.0f;
    sheet.height = 256.0f;
    CTexture* const before = shots.texture;
    shots.texture = &sheet;
    struct Case {
        int direction, age;
        float left, top, right, bottom; // the cell in pixels
    };
    // Each direction has its own 32 px row: left 0, up 32, right 64, down 96. A left blow at age
    // 16 keeps 0..24. A right blow at age 17 keeps 16..32. A down blow at age 18 keeps 120..128,
    // while at age 15 it still shows its full row.
    const Case cases[] = {
        {FACING_LEFT, 16, 0, 0, 24, 32},    {FACING_UP, 16, 0, 32, 32, 56},    {FACING_RIGHT, 17, 16, 64, 32, 96},
        {FACING_DOWN, 18, 0, 120, 32, 128}, {FACING_DOWN, 15, 0, 96, 32, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << ", age " << c.age);
        const BattleMember& m0 = party.members[0];
        CharaShotNode* blow = Make(SHOT_ATTACHED, m0.x, m0.y, c.direction, 0);
        for (int age = 0; age < c.age; ++age)
            shots.UpdateCharaShot();
        EXPECT_FLOAT_EQ(blow->texU[0], c.left / 128.0f);
        EXPECT_FLOAT_EQ(blow->texU[3], c.right / 128.0f);
        EXPECT_FLOAT_EQ(blow->texV[0], c.top / 256.0f);
        EXPECT_FLOAT_EQ(blow->texV[3], c.bottom / 256.0f);
        // Clearing between cases leaves only the next case's blow in the list, so the updates age
        // just that one.
        shots.ClearCharaShots();
    }
    shots.texture = before;

    // A homing shot owned by member 2 gets hit box 8 and the magical flag. A straight shot owned
    // by member 1 gets box 4 and no flag.
    const CharaShotNode* homing = Make(SHOT_HOMING, 300, 300, 0, 0, 0, 2);
    EXPECT_EQ(ShotHitBox::Get(homing->shotBits), 8u);
    EXPECT_TRUE(ShotMagical::IsSet(homing->specialBits));
    const CharaShotNode* straight = Make(SHOT_STRAIGHT, 300, 300, FACING_LEFT, 0, 0, 1);
    EXPECT_EQ(ShotHitBox::Get(straight->shotBits), 4u);
    EXPECT_FALSE(ShotMagical::IsSet(straight->specialBits));
}

TEST_F(CharaShots, AStraightShotStaysWhileItsBoxStillTouchesTheField)
{
    struct Case {
        int direction;
        float x, y;
    };
    // One step of 6 px brings each box exactly onto the field's edge.
    const Case cases[] = {
        {FACING_LEFT, -26, 200}, {FACING_UP, 300, 54}, {FACING_RIGHT, 634, 200}, {FACING_DOWN, 300, 474}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // Counters are zeroed for each case, so the count checked after removal covers only this
        // one shot.
        shots.ResetCharaShotCounters();
        // After one 6 px step the shots sit at x -32, y 48, x 640 and y 480. The second step takes
        // each one past that position.
        Make(SHOT_STRAIGHT, c.x, c.y, c.direction, 0, 0, 1);
        shots.UpdateCharaShot();
        EXPECT_EQ(Nodes(), 1) << "on the edge";
        shots.UpdateCharaShot();
        EXPECT_EQ(Nodes(), 0) << "past it";
        EXPECT_EQ(shots.straightCount[c.direction], 0);
    }
}

TEST_F(CharaShots, DelayedMagicStartsOnItsEleventhUpdate)
{
    // A start age of -10 makes the node wait. For ten updates it neither enters view, moves, nor
    // plays a sound.
    CharaShotNode* node = Make(SHOT_MAGIC, 100, 200, 6, 4, -10);
    TakeSounds();
    for (int i = 0; i < 10; ++i) {
        shots.UpdateCharaShot();
        EXPECT_FALSE(ShotInView::IsSet(node->shotBits)) << i;
    }
    EXPECT_EQ(node->x, 100.0f);
    EXPECT_TRUE(TakeSounds().empty());
    // The sound player is advanced one frame before the starting update, and that update then
    // queues exactly sound 31.
    player.CountPlaySEFrame();
    shots.UpdateCharaShot();
    EXPECT_EQ(TakeSounds(), std::vector<int>{31});
    EXPECT_TRUE(ShotInView::IsSet(node->shotBits));
    // Subtype 4 jumps 32 px, then flies 8.5 px a frame, heading right (direction 6).
    EXPECT_FLOAT_EQ(node->x, 100 + 32 + 8.5f);
}

TEST_F(CharaShots, OrbitSpiralsOutAndBackIn)
{
    // Orbit subtype, owner 2, circling member 1, created at (0, 0). After one update the radius is
    // 32 + 0.25. By age 300 it holds at 80, and by age 700 it is back in at 32 + 0.25 × 87.
    CharaShotNode* node = Make(SHOT_MAGIC, 0, 0, 0, MAGIC_SHOT_ORBIT, 0, 2, 1);
    const BattleMember& centre = party.members[1];
    // The radius is measured from the centre member's current position, using std::hypot.
    auto radius = [&] { return std::hypot(node->x - centre.x, node->y - centre.y); };
    shots.UpdateCharaShot();
    EXPECT_NEAR(radius(), 32.25f, 1e-3);
    for (int age = 2; age <= 300; ++age)
        shots.UpdateCharaShot();
    EXPECT_NEAR(radius(), 80.0f, 1e-3);
    for (int age = 301; age <= 700; ++age)
        shots.UpdateCharaShot();
    EXPECT_NEAR(radius(), 0.25f * 87 + 32, 1e-3);
}

TEST_F(CharaShots, OrbitAroundNoMemberStaysPut)
{
    // With orbit member 3, the shot stays at its created position after an update.
    CharaShotNode* node = Make(SHOT_MAGIC, 50, 150, 0, MAGIC_SHOT_ORBIT, 0, 2, 3);
    shots.UpdateCharaShot();
    EXPECT_EQ(node->x, 50.0f);
    EXPECT_EQ(node->y, 150.0f);
}

TEST_F(CharaShots, ExpiryEndsWaitingMagicAndFadesTheRest)
{
    // The burst raises burstCount while it lives. The second magic has start age -5, so it is
    // still waiting when expiry runs.
    CharaShotNode* burst = Make(SHOT_MAGIC, 200, 200, 0, MAGIC_SHOT_BURST);
    Make(SHOT_MAGIC, 200, 200, 0, 12, -5);
    EXPECT_EQ(shots.burstCount, 1);
    for (int i = 0; i < 3; ++i)
        shots.UpdateCharaShot();
    // After three updates, expiry removes the waiting magic outright. The burst instead becomes
    // the expired subtype, with life set to its age 3 plus 32.
    shots.ExpireCharaShots();
    EXPECT_EQ(Nodes(), 1) << "the magic not started yet is gone";
    EXPECT_EQ(shots.burstCount, 0);
    EXPECT_EQ(burst->Subtype(), MAGIC_SHOT_EXPIRED);
    EXPECT_EQ(burst->life, 3 + 32);
    // Expiry already took the burst out of burstCount, so removing it afterwards must not lower
    // the count again.
    shots.RemoveCharaShot(burst);
    EXPECT_EQ(shots.burstCount, 0) << "not lowered twice";
}

TEST_F(CharaShots, RemovalWhileWalkingAndClearingKeepTheListSound)
{
    // Three shots leave the field in the same update, one stays.
    for (int i = 0; i < 3; ++i)
        Make(SHOT_STRAIGHT, 610, 100.0f + 40.0f * static_cast<float>(i), FACING_RIGHT, 0);
    CharaShotNode* stays = Make(SHOT_STRAIGHT, 300, 300, FACING_DOWN, 0);
    for (int i = 0; i < 6; ++i)
        shots.UpdateCharaShot();
    // Head and tail both pointing at the one survivor shows the links were rewired around every
    // removed node.
    EXPECT_EQ(Nodes(), 1);
    EXPECT_EQ(shots.head, stays);
    EXPECT_EQ(shots.tail, stays);
    // Clearing must also reset the attached pointer and its visible flag, so the draw list keeps
    // no pointer to a removed node.
    shots.attachedShot = stays;
    shots.attachedVisible = 1;
    shots.ClearCharaShots();
    EXPECT_EQ(shots.attachedShot, nullptr);
    EXPECT_EQ(shots.attachedVisible, 0);
    EXPECT_EQ(shots.head, nullptr);
}

TEST_F(CharaShots, AnAttachedBlowThatEndsTakesTheDrawListsPointerWithIt)
{
    // The blow is also the attached shot. When it ends after 19 updates, its removal nulls
    // attachedShot and zeroes attachedVisible.
    CharaShotNode* blow = Make(SHOT_ATTACHED, 300, 300, FACING_LEFT, 0);
    shots.attachedShot = blow;
    shots.attachedVisible = 1;
    for (int age = 1; age < 19; ++age)
        shots.UpdateCharaShot();
    EXPECT_EQ(shots.attachedShot, blow);
    shots.UpdateCharaShot();
    EXPECT_EQ(shots.head, nullptr) << "a blow lasts 19 frames";
    EXPECT_EQ(shots.attachedShot, nullptr);
    EXPECT_EQ(shots.attachedVisible, 0);
    shots.attachedShot = Make(SHOT_ATTACHED, 300, 300, FACING_LEFT, 0);
    shots.attachedVisible = 1;
    // StopChargeShot drops the attached pointer even while the blow is still alive.
    shots.StopChargeShot();
    EXPECT_EQ(shots.attachedShot, nullptr);
}

// Returns the float's raw bit pattern, so a result can be compared exactly rather than by value.
std::uint32_t Bits(float f)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits;
}

TEST_F(CharaShots, DamageMultiplierByKindBoostsAndSpecials)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        int subtype;
        int attackUpLevel;        // -1 none
        std::uint32_t weakenings; // bits 29-31 of powerBits
        int special;
        float expected;
    };
    // Each expected value is the product of the factors that apply. Straight variant 2 at
    // attack-up level 3 gives 1.5 × 4. Magic 13 with all three weakening bits gives 1.25 ×
    // 0.9000001 × 0.85 × 0.75.
    const Case cases[] = {
        {"blow variant 2", SHOT_ATTACHED, 2, -1, 0, 0, 8.0f},
        {"shot variant 2, attack up 3", SHOT_STRAIGHT, 2, 3, 0, 0, 1.5f * 4.0f},
        {"magic 9, weakened", SHOT_MAGIC, 9, -1, 1u << 29, 0, 3.5f * 0.9000001f},
        {"magic 13, all weakenings", SHOT_MAGIC, 13, -1, 7u << 29, 0, 1.25f * 0.9000001f * 0.85f * 0.75f},
        {"homing, attack up 0, special 15", SHOT_HOMING, 0, 0, 0, 15, 1.2f * 1.1f},
        {"special 35", SHOT_ATTACHED, 0, -1, 0, 35, 1.1f},
        {"special 20", SHOT_ATTACHED, 1, -1, 0, 20, 1.5f * 1.05f},
        {"special 21", SHOT_STRAIGHT, 0, -1, 0, 21, 1.15f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharaShotNode node{};
        ShotKind::Set(node.shotBits, c.kind);
        ShotSubtype::Set(node.shotBits, static_cast<std::uint32_t>(c.subtype));
        if (c.attackUpLevel >= 0) {
            ShotAttackUp::Set(node.powerBits, 1);
            ShotAttackUpLevel::Set(node.powerBits, static_cast<std::uint32_t>(c.attackUpLevel));
        }
        node.powerBits |= c.weakenings;
        ShotSpecialCode::Set(node.specialBits, static_cast<std::uint32_t>(c.special));
        // Exact equality means each row's product must round the same way as the code's own
        // multiplications.
        EXPECT_EQ(shots.GetCharaShotDamage(node), c.expected);
    }
    CharaShotNode weak{};
    ShotWeakened::Set(weak.powerBits, 1);
    // A node with only the plain weakening bit is checked by bit pattern, so a change in the last
    // bit would fail.
    EXPECT_EQ(Bits(shots.GetCharaShotDamage(weak)), 0x3F666668u);
}

TEST_F(CharaShots, CriticalSpecialAndElementBoost)
{
    CharaShotNode node{};
    // With special 14, a draw seeded within 0..1638 doubles the damage to 2. A draw within
    // 1638..32768 leaves it at 1.
    ShotSpecialCode::Set(node.specialBits, 14);
    SeedGameRandom(SeedDrawing({Within(0, 1638)}));
    EXPECT_EQ(shots.GetCharaShotDamage(node), 2.0f);
    SeedGameRandom(SeedDrawing({Within(1638, 32768)}));
    EXPECT_EQ(shots.GetCharaShotDamage(node), 1.0f);
}

// The game's rule for member 2's boost codes: each of 22-25 (26-29) strengthens
// one kind of magic, kind 0 to 3 in order, alike in the damage and in the
// estimate that judges the magic; the shot's element row is its kind + 1.
TEST_F(CharaShots, EachBoostCodeStrengthensOneMagicKindInDamageAndEstimate)
{
    // Magic 0, 4, 8 and 12 open kinds 0-3; their shots' damage factors.
    const float plain[4] = {2.0f, 5.0f, 2.0f, 3.5f};
    struct Case {
        int code;
        unsigned kinds; // bit g: kind g is boosted
        float factor;
    };
    // Code 0 boosts nothing, and 22 to 25 each boost one kind by 1.1. Code 29 boosts kind 3 by
    // 1.2. Code 30 boosts kinds 0 and 1, and 31 boosts kinds 2 and 3.
    const Case cases[] = {{0, 0u, 1.0f},  {22, 1u, 1.1f}, {23, 2u, 1.1f}, {24, 4u, 1.1f},
                          {25, 8u, 1.1f}, {29, 8u, 1.2f}, {30, 3u, 1.1f}, {31, 12u, 1.1f}};
    for (const Case& c : cases) {
        party.specialCode[2] = static_cast<std::uint8_t>(c.code);
        // Applying member 2's element special turns the stored code into the boost that both the
        // shot damage and the estimate then read.
        ApplyMemberElementSpecial(2);
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << ", kind " << kind);
            const bool boosted = ((c.kinds >> kind) & 1u) != 0;
            // Subtype 4 × kind picks magic 0, 4, 8 or 12, the first magic of each kind, owned by
            // member 2.
            const CharaShotNode* magic = Make(SHOT_MAGIC, 300, 300, 0, 4 * kind, 0, 2);
            ASSERT_NE(magic, nullptr);
            EXPECT_FLOAT_EQ(shots.GetCharaShotDamage(*magic), plain[kind] * (boosted ? c.factor : 1.0f));
            // The estimate takes the kind as its last argument and must give the same factor as
            // the damage.
            EXPECT_FLOAT_EQ(GetAttackFactor(0, 0, true, kind), boosted ? c.factor : 1.0f);
        }
        shots.ClearCharaShots();
    }
}

// The blow always draws opaque; the other kinds take the shots' alpha, and
// fade over their last frames: straight shots by 16 a frame over 16 frames,
// homing shots and the fading magic by 8 a frame over 32; other magic does
// not fade.
TEST_F(CharaShots, EachKindFadesByItsOwnRule)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        int subtype;
        int framesLeft; // life - age
        std::uint32_t alpha;
    };
    // Homing and fading magic draw at 255 - 8 × (32 - frames left): 16 left gives 255 - 8 × 16.
    // Straight shots draw at 255 - 16 × (16 - frames left): 8 left gives 255 - 16 × 8.
    const Case cases[] = {
        {"a blow ignores the lowered alpha", SHOT_ATTACHED, 0, 10, 255},
        {"homing, 16 frames left", SHOT_HOMING, 0, 16, 255 - 8 * 16},
        {"homing, 8 frames left", SHOT_HOMING, 0, 8, 255 - 8 * 24},
        {"fading magic, 8 frames left", SHOT_MAGIC, 0, 8, 255 - 8 * 24},
        {"magic that does not fade, 8 frames left", SHOT_MAGIC, 10, 8, 255},
        {"straight, 8 frames left", SHOT_STRAIGHT, 0, 8, 255 - 16 * 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shots.ClearCharaShots();
        CharaShotNode* node = Make(c.kind, 300, 300, FACING_LEFT, c.subtype, 0, 2);
        // Age and life are set directly, so the frames left are exact without running updates.
        node->age = 40;
        node->life = static_cast<std::int16_t>(40 + c.framesLeft);
        // Only the blow case lowers shotAlpha, to show the blow draws at 255 anyway. The other
        // cases keep full alpha, so only the fade changes their result.
        shots.shotAlpha = c.kind == SHOT_ATTACHED ? 128 : 255;
        EXPECT_EQ(DrawnAlpha(node), c.alpha);
    }
    shots.shotAlpha = 255;
}

// Magic and homing shots turn their quad about its centre by their spin: a
// quarter turn moves each corner to the next one round.
TEST_F(CharaShots, MagicQuadsTurnByTheirSpin)
{
    CharaShotNode* node = Make(SHOT_MAGIC, 200, 200, 0, 12);
    // A 32 px square and a quarter-turn spin put every turned corner on a whole pixel.
    node->width = node->height = 32.0f;
    node->spin = BATTLE_PI / 2.0f;
    shots.DrawCharaShot(node, 0.5f);
    // From (200, 200)-(232, 232): top-left (+32, 0), top-right (0, +32),
    // bottom-left (0, -32), bottom-right (-32, 0); corners at -0.5.
    const float x[4] = {231.5f, 231.5f, 199.5f, 199.5f};
    const float y[4] = {199.5f, 231.5f, 199.5f, 231.5f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(shots.quad[i].x, x[i]) << i;
        EXPECT_FLOAT_EQ(shots.quad[i].y, y[i]) << i;
    }
}

} // namespace

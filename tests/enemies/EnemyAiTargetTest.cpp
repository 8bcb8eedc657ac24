// The member an enemy prefers by its AI type, and its hit memory.
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "EnemyActFixture.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

class EnemyAiTarget : public EnemyActTest {
protected:
    void Ai(int type, bool pose = false)
    {
        OneEnemy([&](EnemyKind& k) {
            k.def.AiType = type;
            k.def.ShuffleTargets = 0;
            k.def.PoseSprite = pose ? 1 : 0;
        });
    }
    int Target() { return group().GetAiTarget(0); }
    void Face(int facing) { SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing)); }
    void Cast(int m) { ActionState::Set(parts->party.members[m].state, ACTION_MAGIC); }
    void Hits(std::initializer_list<int> members, std::uint32_t damage = 1)
    {
        for (int m : members)
            group().RecordEnemyHitMemory(0, m, damage);
    }
};

// Every AI type's first choice, and where the choice does not hang on where
// the members stand, its second (the first knocked out) and the remaining
// member (both knocked out). The enemy stands at (300, 200); member 0 at
// (60, 400) lies in its left quarter, member 1 at (300, 420) below it and
// nearest, member 2 at (560, 400) in its right quarter and farthest.
TEST_F(EnemyAiTarget, EveryTypeChoosesItsMember)
{
    struct Row {
        const char* what;
        int type;
        std::function<void()> setup;
        int first, second;
    };
    const int kNone = -1;
    const Row rows[] = {
        {"most hits", 0,
         [&] {
             Hits({1, 2, 1, 0, 1, 2});
         },
         1, 2},
        {"most damage, not most hits", 1,
         [&] {
             Hits({0, 0, 0}, 3), Hits({2}, 10);
         },
         2, 0},
        {"the last attacker", 2,
         [&] {
             Hits({1, 2});
         },
         2, 0},
        {"the ring of the last five", 3,
         [&] {
             Hits({0, 0, 0, 0, 2, 2, 2});
         },
         2, 0},
        {"fewest hits", 4,
         [&] {
             Hits({0, 1, 1, 2, 2, 2});
         },
         0, 1},
        {"the random member, always", 5, [&] { SetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2, 2); }, 2, 0},
        {"the random member, one in two", 6, [&] { SetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2, 1); }, 1, 0},
        {"the random member, one in four", 7, [&] { SetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2, 2); }, 2, 0},
        {"the random member, one in eight", 8, [&] { SetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2, 1); }, 1, 0},
        {"the nearest", 9, [&] { Face(FACING_LEFT); }, 1, kNone},
        {"the one in front", 10, [&] { Face(FACING_RIGHT); }, 2, kNone},
        {"the one in front, left", 10, [&] { Face(FACING_LEFT); }, 0, kNone},
        {"the one in front after a hit from above", 10,
         [&] { Face(FACING_RIGHT), SetBits(rec().FlagsA, FLAGS_A_HIT_DIRECTION, 2, 1); }, 2, kNone},
        {"member 2 casting", 11, [&] { Cast(2); }, 2, kNone},
        {"member 0 casting is not the caster", 11, [&] { Cast(0); }, 1, kNone},
        {"member 2 casting behind", 12, [&] { Cast(2), Face(FACING_LEFT); }, 1, kNone},
        {"member 2 casting in front", 12, [&] { Cast(2), Face(FACING_RIGHT); }, 2, kNone},
        {"the caster in front", 13, [&] { Cast(2), Face(FACING_RIGHT); }, 2, kNone},
        {"no caster: the one in front", 13, [&] { Face(FACING_LEFT); }, 0, kNone},
        {"the farthest", 14, [] {}, 2, kNone},
        // Member 2 in the magic state is the first choice, knocked out or
        // not; member 0 is the second, whatever the hits say.
        {"member 2 casting", 15, [&] { Cast(2), Hits({1}); }, 2, 0},
        {"no caster: most hits", 15,
         [&] {
             Hits({1, 1, 0});
         },
         1, 0},
        {"member 2 casting in front", 16, [&] { Cast(2), Face(FACING_RIGHT), Hits({1}); }, 2, 1},
        {"member 2 casting behind: most hits", 16, [&] { Cast(2), Face(FACING_LEFT), Hits({1}); }, 1, 0},
        {"member 0", 17, [] {}, 0, 1},
        {"member 1", 18, [] {}, 1, 0},
        {"member 2", 19, [] {}, 2, 0},
        {"the group's member", 20, [&] { SetBits(group().GroupBits2, GROUP2_WATCHED_MEMBER, 2, 2); }, 2, 0},
        {"the group's ring", 22,
         [&] {
             Hits({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1});
         },
         1, 0},
        {"the group's fallback", 22, [&] { SetBits(group().GroupBits2, 16, 2, 2); }, 2, 0},
        {"the first attacker at full HP", 23,
         [&] {
             Hits({2}), rec().Hp -= 1, Hits({1, 1});
         },
         2, 0},
    };
    std::uint32_t states[PARTY_MEMBER_COUNT];
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
        states[m] = parts->party.members[m].state;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "AI type " << row.type << ": " << row.what);
        Ai(row.type);
        const float places[3][2] = {{60, 400}, {300, 420}, {560, 400}};
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.SetMemberPosX(m, places[m][0]);
            parts->party.SetMemberPosY(m, places[m][1]);
            parts->party.members[m].state = states[m];
        }
        std::fill(std::begin(group().GroupAttackerRing), std::end(group().GroupAttackerRing), std::uint8_t{0});
        SetBits(group().GroupBits2, 4, 14, 0);
        Face(FACING_DOWN);
        row.setup();
        EXPECT_EQ(Target(), row.first);
        if (row.second == kNone)
            continue;
        KnockOut(row.first);
        EXPECT_EQ(Target(), row.second) << "second";
        KnockOut(row.second);
        EXPECT_EQ(Target(), 3 - row.first - row.second) << "the remaining member";
    }
}

// The target reaction of the enemy update watches the member the enemy
// keeps (the group's for AI type 20): with no reaction period only types 5
// and 20 react, and only when that member falls; with a period every type
// counts its timer and reacts at the period or when the member falls. A
// reaction moves the watched member on and starts the timer afresh.
// The game's own reading of the member's reaction flag: its knocked-out bit
// (bit 28 of its state word), not bit 28 of its flag word, which marks a
// crowd escape and would turn the enemy away from a member still fighting.
TEST_F(EnemyAiTarget, TheGamesOwnReadingTheTargetReactionFollowsTheWatchedMembersFall)
{
    struct Row {
        const char* what;
        int type, period, timer;
        bool fallen, flagWord;
        int watched;         // the member watched after one frame; -1: either other member
        int timerAfter = -1; // -1: not asked
        bool partyDown = false;
    };
    const Row rows[] = {
        {"type 5 sees its member fall", 5, 0, 0, true, false, 0},
        {"type 20 sees the group's member fall", 20, 0, 0, true, false, 0},
        {"a crowd escape is no fall", 5, 0, 0, false, true, 1},
        {"type 20 and a crowd escape", 20, 0, 0, false, true, 1},
        {"other types without a period never react", 9, 0, 0, true, false, 1},
        {"a period: the fall before the time", 6, 100, 0, true, false, 0, 0},
        {"a period: one frame short", 5, 10, 8, false, false, 1, 9},
        {"a period: at the time", 5, 10, 9, false, false, -1, 0},
        {"the whole party down: no reaction", 5, 10, 9, true, false, 1, 10, true},
    };
    constexpr std::uint32_t kCrowdEscape = 1u << 28;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OneEnemy([&](EnemyKind& k) {
            k.def.AiType = row.type;
            k.def.ReactFrames = row.period;
        });
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            KnockedOut::Set(parts->party.members[m].state, 0);
            parts->party.members[m].flags &= ~kCrowdEscape;
        }
        SetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2, 1);
        SetBits(group().GroupBits2, GROUP2_WATCHED_MEMBER, 2, 1);
        rec().ReactTimer = static_cast<std::uint16_t>(row.timer);
        if (row.fallen)
            KnockOut(1);
        if (row.partyDown)
            KnockOut(0), KnockOut(2);
        if (row.flagWord)
            parts->party.members[1].flags |= kCrowdEscape;
        Frames(1);
        const std::uint32_t watched =
            row.type == 20 ? GetBits(group().GroupBits2, GROUP2_WATCHED_MEMBER, 2) : GetBits(rec().FlagsB, FLAGS_B_RANDOM_MEMBER, 2);
        if (row.watched < 0) {
            EXPECT_NE(watched, 1u);
        } else {
            EXPECT_EQ(watched, static_cast<std::uint32_t>(row.watched));
        }
        if (row.timerAfter >= 0) {
            EXPECT_EQ(rec().ReactTimer, row.timerAfter);
        }
    }
}

// The rings of the last attackers, the enemy's of five (type 3) and the
// group's of ten (type 22), forget the oldest hit as a new one comes in:
// each row's first and second choice rank the members by their hits among
// the last five (ten), ties to the lower member. The ring's fill count sits
// beside the pose timer in the same word: a posing enemy's frames after the
// hits leave it as it is.
TEST_F(EnemyAiTarget, TheRingsHoldOnlyTheLatestAttackers)
{
    struct Row {
        const char* what;
        int type;
        std::vector<int> hits;
        int first, second;
        int posingFrames = 0;
    };
    const Row rows[] = {
        {"the sixth-last of 0, 0, 0, 1, 1, 1 is forgotten", 3, {0, 0, 0, 1, 1, 1}, 1, 0},
        {"2 x 5 then 1 x 4: one 2 is left", 3, {2, 2, 2, 2, 2, 1, 1, 1, 1}, 1, 2},
        {"all five slots are used in turn", 3, {2, 1, 2, 1, 2, 1, 2, 1, 2}, 2, 1},
        {"a posing enemy's ring of 2, 2, 0, 0, 2 stays full", 3, {0, 0, 0, 0, 2, 2, 2}, 2, 0, 20},
        {"1 x 10 then 2 x 5: a tie of five", 22, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}, 1, 2},
        {"1 x 10 then 2 x 6", 22, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Ai(row.type, row.posingFrames > 0);
        std::fill(std::begin(group().GroupAttackerRing), std::end(group().GroupAttackerRing), std::uint8_t{0});
        SetBits(group().GroupBits2, 4, 8, 0);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            KnockedOut::Set(parts->party.members[m].state, 0);
        for (int m : row.hits)
            group().RecordEnemyHitMemory(0, m, 1);
        Frames(row.posingFrames);
        EXPECT_EQ(Target(), row.first);
        KnockOut(row.first);
        EXPECT_EQ(Target(), row.second) << "second";
    }
}

// A random member that still fights: over many draws never the fallen one,
// and each of the others now and then.
TEST_F(EnemyAiTarget, TypeTwentyOneDrawsAStandingMember)
{
    Ai(21);
    KnockOut(1);
    int seen[3] = {0, 0, 0};
    for (int i = 0; i < 64; ++i)
        ++seen[Target()];
    EXPECT_EQ(seen[1], 0);
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(EnemyAiTarget, MostHitsRanksWithTiesToTheLowerMember)
{
    struct Case {
        std::uint32_t counts[3];
        int first, second;
    };
    const Case cases[] = {{{3, 3, 1}, 0, 1}, {{0, 0, 5}, 2, 0}, {{1, 4, 2}, 1, 2}};
    for (const Case& c : cases) {
        Ai(0);
        for (int m = 0; m < 3; ++m)
            rec().HitCounts[m] = c.counts[m];
        EXPECT_EQ(Target(), c.first);
        KnockOut(c.first);
        EXPECT_EQ(Target(), c.second);
        KnockedOut::Set(parts->party.members[c.first].state, 0);
    }
}

TEST_F(EnemyAiTarget, FewestHitsTiesGoToTheHigherMember)
{
    Ai(4);
    EXPECT_EQ(Target(), 2);
    KnockOut(2);
    EXPECT_EQ(Target(), 1);
}

TEST_F(EnemyAiTarget, HitMemorySaturatesAndTheRingForgets)
{
    Ai(0);
    rec().HitCounts[1] = std::numeric_limits<std::uint32_t>::max();
    group().RecordEnemyHitMemory(0, 1, 10);
    EXPECT_EQ(rec().HitCounts[1], std::numeric_limits<std::uint32_t>::max());

    Ai(1);
    rec().DamageTotals[2] = std::numeric_limits<std::uint32_t>::max() - 5;
    group().RecordEnemyHitMemory(0, 2, 10);
    EXPECT_EQ(rec().DamageTotals[2], std::numeric_limits<std::uint32_t>::max());
    EXPECT_EQ(Target(), 2);

    Ai(3);
    for (int i = 0; i < 4; ++i)
        group().RecordEnemyHitMemory(0, 0, 1);
    EXPECT_EQ(Target(), 0);
    for (int i = 0; i < 3; ++i)
        group().RecordEnemyHitMemory(0, 2, 1);
    // The ring holds the last five: 0, 2, 2, 2 and one 0.
    EXPECT_EQ(Target(), 2);

    Ai(2);
    group().RecordEnemyHitMemory(0, 1, 1);
    EXPECT_EQ(Target(), 1);
}

// A defeat forgets what the enemy remembers of its attackers: the hit
// counts, the damage totals, the last attacker, and the ring of the last
// five with its fill count and write place. Revived, it holds nothing (every
// type then ranks three zeros or reads member 0 as the last attacker, so
// member 0, then 1), and the first hit after it decides alone. The hits
// before the defeat leave the ring at each fill and write place.
TEST_F(EnemyAiTarget, ARevivedEnemyStartsWithNoMemoryOfItsAttackers)
{
    struct Row {
        int type, before, hitsBefore, after;
    };
    const Row rows[] = {
        {0, 1, 3, 2}, {1, 1, 3, 2}, {2, 1, 1, 2}, {2, 2, 1, 1}, {3, 1, 2, 2}, {3, 1, 4, 2}, {3, 1, 5, 2}, {3, 1, 9, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "AI type " << row.type << ", " << row.hitsBefore << " hits by member "
                                        << row.before << " before the defeat");
        Ai(row.type);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            KnockedOut::Set(parts->party.members[m].state, 0);
        for (int i = 0; i < row.hitsBefore; ++i)
            Hits({row.before});
        ASSERT_EQ(Target(), row.before);
        group().DamageEnemy(0, rec().Hp, 0, 0, 1);
        Frames(200); // the defeat sequence runs out
        group().ReviveEnemies(0, 50, 50, false);
        ASSERT_EQ(rec().State, ENEMY_NORMAL) << "revived";
        EXPECT_EQ(Target(), 0);
        KnockOut(0);
        EXPECT_EQ(Target(), 1) << "second";
        KnockedOut::Set(parts->party.members[0].state, 0);
        Hits({row.after});
        EXPECT_EQ(Target(), row.after);
        KnockOut(row.after);
        EXPECT_EQ(Target(), 0) << "second after the hit";
    }
}

TEST_F(EnemyAiTarget, TheGroupRingIsSharedAndTheMarkOverridesAll)
{
    Ai(22);
    std::fill(std::begin(group().GroupAttackerRing), std::end(group().GroupAttackerRing), std::uint8_t{0});
    SetBits(group().GroupBits2, 4, 8, 0);
    group().RecordEnemyHitMemory(0, 1, 1);
    EXPECT_EQ(Target(), 1);

    parts->party.members[2].effectBits |= 1u << EFFECT_TARGETED;
    EXPECT_EQ(Target(), 2);
}

TEST_F(EnemyAiTarget, NearestFarthestAndEverybodyDown)
{
    // Members stand at (100, 400), (300, 420) and (500, 400); the enemy at (300, 200).
    Ai(9);
    EXPECT_EQ(Target(), 1);
    Ai(14);
    const int far = Target();
    EXPECT_TRUE(far == 0 || far == 2);
    for (int m = 0; m < 3; ++m)
        KnockOut(m);
    EXPECT_EQ(Target(), parts->party.Leader());
}

} // namespace
} // namespace enemytest

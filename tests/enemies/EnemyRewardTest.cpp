// Drops, money and experience of a battle, and the records of the enemies met.
#include "EnemyActFixture.h"
#include "field/Map.h"
#include "party/PartyStats.h"
#include "record/Pipkorn.h"

namespace enemytest {
namespace {

// Extends the act fixture with its own game data and map. Both are published into the world so the
// reward code reads what each test sets.
class EnemyRewardTest : public EnemyActTest {
protected:
    void SetUp() override
    {
        EnemyActTest::SetUp();
        world.Keep(TheGameData, &data);
        world.Keep(TheMap, &map);
    }
    // `count` enemies of a kind worth `money`, at `level`, all defeated.
    void Defeated(int count, int money, int level)
    {
        // Rebuilds the group on each call, so every case starts from fresh records and totals.
        OneEnemy([&](EnemyKind& k) {
            k.def.Money = money;
            k.def.Level = level;
        });
        // The extra slots go at x 150, 200 and onward, on row 200.
        for (int slot = 1; slot < count; ++slot)
            AddEnemy(slot, 100.0f + 50.0f * slot, 200);
        for (int slot = 0; slot < count; ++slot)
            group().Records[slot].FlagsA |= FLAGS_A_DEFEATED;
    }
    void PartyLevel(int level)
    {
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
            parts->party.level[m] = static_cast<std::int16_t>(level);
    }
    GameData data{};
    CMap map{};
};

TEST_F(EnemyRewardTest, MoneyIsSummedRaisedByTheAbilityAndCappedTwice)
{
    struct Case {
        int enemies, money;
        bool ability;
        std::uint32_t held;
        int total;
    };
    // Three enemies worth 100 make 300, and the ability adds a tenth for 330. Eight worth 65535
    // make 524280, or 576708 with the ability. Held money caps the total at what fits below
    // 99,999,999: holding 99,900,000 leaves 99,999, and holding 100,000,000 leaves 0. Holding 1000
    // changes nothing.
    const Case cases[] = {
        {3, 100, false, 0, 300},
        {3, 100, true, 0, 330},
        {8, 65535, false, 0, 524280},
        {8, 65535, true, 0, 576708},
        {8, 65535, true, 1000, 576708},
        {2, 65535, true, 0, 144177},
        {4, 65535, false, 99900000, 99999},
        {2, 10, false, 100000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemies << " × " << c.money << " held " << c.held);
        Defeated(c.enemies, c.money, 1);
        // The ability is bit 24 of member 1's ability bits.
        parts->party.abilityBits[1] = c.ability ? 0x1000000u : 0u;
        parts->party.money = c.held;
        group().ComputeBattleRewards();
        EXPECT_EQ(group().MoneyTotal, c.total);
    }
    Defeated(8, 65535, 1);
    for (int slot = 0; slot < 8; ++slot)
        group().Records[slot].FlagsA |= FLAGS_A_ESCAPED;
    parts->party.money = 0;
    group().ComputeBattleRewards();
    EXPECT_EQ(group().MoneyTotal, 0) << "escaped enemies pay nothing";
}

TEST_F(EnemyRewardTest, ExperienceIsCutByTheLevelGapExceptOnMapsOfKind4)
{
    struct Case {
        int enemyLevel, partyLevel, mapKind, exp;
    };
    // Each level the party stands above the enemy takes an eighth: a gap of 2 leaves 750, a gap of
    // 7 leaves 125 and a gap of 8 leaves 0. A party below the enemy, or a map of kind 4, gets no
    // cut. A map of kind 3 still cuts.
    const Case cases[] = {{10, 10, 0, 1000}, {10, 12, 0, 750},  {10, 17, 0, 125}, {10, 18, 0, 0},
                          {10, 30, 4, 1000}, {12, 10, 0, 1000}, {10, 18, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enemyLevel << " vs " << c.partyLevel << " on kind " << c.mapKind);
        Defeated(2, 1, c.enemyLevel);
        PartyLevel(c.partyLevel);
        // The map kind sits in the header flags, starting at bit 18.
        map.header.flagsA = static_cast<std::uint32_t>(c.mapKind) << 18;
        group().ExpTotal = 1000;
        group().ComputeBattleRewards();
        EXPECT_EQ(group().ExpTotal, c.exp);
    }
    Defeated(1, 1, 1);
    PartyLevel(1);
    // Equal levels leave the total uncut, so 50000 coming out as 9999 shows a cap.
    group().ExpTotal = 50000;
    group().ComputeBattleRewards();
    EXPECT_EQ(group().ExpTotal, 9999);
}

// The experience is capped by the most that a member still standing can take
// before the top level: whichever member is left standing, its own room
// counts, and a party all down takes none.
TEST_F(EnemyRewardTest, ExperienceIsCappedByTheRoomOfTheMembersStillStanding)
{
    const std::int16_t exp[PARTY_MEMBER_COUNT] = {600, 900, 800}; // at level 254: room 400, 100, 200
    struct Case {
        const char* name;
        bool down[PARTY_MEMBER_COUNT];
        int exp;
    };
    // The cap is the largest room among the members still standing. Members 1 and 2 give max(100,
    // 200) = 200, all three give 400, and none give 0.
    const Case cases[] = {
        {"only member 0 standing", {false, true, true}, 400}, {"only member 1 standing", {true, false, true}, 100},
        {"only member 2 standing", {true, true, false}, 200}, {"members 1 and 2 standing", {true, false, false}, 200},
        {"all standing", {false, false, false}, 400},         {"all down", {true, true, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defeated(1, 1, PARTY_MAX_LEVEL); // not below the party: no level gap cut
        // The party is one level below the top, so each member's room is 1000 minus its
        // experience.
        PartyLevel(PARTY_MAX_LEVEL - 1);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.exp[m] = exp[m];
            // Marks each member down or standing, as the case says.
            KnockedOut::Set(parts->party.members[m].state, c.down[m] ? 1u : 0u);
        }
        group().ExpTotal = 1000;
        group().ComputeBattleRewards();
        EXPECT_EQ(group().ExpTotal, c.exp);
    }
}

// The party's level against which the level gap is measured is that of its
// highest member still standing, member 0 as much as the others.
TEST_F(EnemyRewardTest, TheLevelGapIsMeasuredFromTheHighestMemberStanding)
{
    struct Case {
        const char* name;
        int levels[PARTY_MEMBER_COUNT];
        bool down[PARTY_MEMBER_COUNT];
        int exp;
    };
    // Member 0 at level 18 is 8 above the enemy's 10 and wipes out the total. When member 0 is
    // down, the highest standing level is 10 and nothing is cut. With member 2 at 14 down, member
    // 1's 12 counts: a gap of 2, so 750.
    const Case cases[] = {
        {"member 0 the highest", {18, 10, 10}, {false, false, false}, 0},
        {"member 0 the highest, down", {18, 10, 10}, {true, false, false}, 1000},
        {"member 1 the highest", {10, 12, 10}, {false, false, false}, 750},
        {"member 2 the highest, down", {10, 12, 14}, {false, false, true}, 750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defeated(1, 1, 10);
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.level[m] = static_cast<std::int16_t>(c.levels[m]);
            KnockedOut::Set(parts->party.members[m].state, c.down[m] ? 1u : 0u);
        }
        group().ExpTotal = 1000;
        group().ComputeBattleRewards();
        EXPECT_EQ(group().ExpTotal, c.exp);
    }
}

TEST_F(EnemyRewardTest, DropsStackUpToFifteenAndTheNinthDifferentItemIsLost)
{
    OneEnemy([](EnemyKind& k) {
        k.def.DropItemCategory = 1;
        k.def.DropItemId = 4;
    });
    // Empties every drop entry. Then the length field is zeroed while the candidate count beside
    // it is set to 3.
    for (int i = 0; i < ENEMY_SLOTS; ++i)
        group().SetDropItem(i, 0, 0, ENEMY_DROP_EMPTY);
    SetBits(group().GroupBits, GROUP_DROP_LIST_LENGTH, 5, 0);
    SetBits(group().GroupBits, GROUP_CANDIDATES, 5, 3);
    // Twenty drops of one item stack into a single entry that stops at 15.
    for (int n = 0; n < 20; ++n)
        group().RecordDrop(0);
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_DROP_LIST_LENGTH, 5), 1u);
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_CANDIDATES, 5), 3u) << "the map's count beside the length stays";
    EXPECT_EQ(group().DropItemCount(0), 15);
    EXPECT_TRUE(rec().KindWord & KIND_WORD_DROP_TAKEN);
    // Eight more items, ids 10 to 17, fill the seven remaining entries with 10 to 16, and 17 finds
    // no room.
    for (int id = 10; id < 18; ++id) {
        // Each pass points the kind at a copy of its definition with a new drop id.
        EnemyKindDef def = *group().KindDefs[0];
        def.DropItemId = id;
        group().KindDefs[0] = &def;
        group().RecordDrop(0);
    }
    EXPECT_EQ(GetBits(group().GroupBits, GROUP_DROP_LIST_LENGTH, 5), 8u);
    EXPECT_EQ(group().DropItemId(7), 16) << "item 17 found no room";
}

TEST_F(EnemyRewardTest, RegistrationRecordsMetDefeatedAndDroppedKindsAndPaysTheItems)
{
    Defeated(3, 1, 1);
    // Slot 0 is defeated, slot 1 is only met, and slot 2 is defeated but escaped.
    group().Records[2].FlagsA |= FLAGS_A_ESCAPED;
    group().Records[1].FlagsA &= ~FLAGS_A_DEFEATED;
    // DefeatedBy holds the member credited with a slot's defeat.
    group().DefeatedBy[0] = 1;
    group().Records[0].KindWord |= KIND_WORD_DROP_TAKEN;
    group().SetDropItem(0, 3, 2, 0);
    SetBits(group().GroupBits, GROUP_DROP_LIST_LENGTH, 5, 1);
    group().RegisterBattleEnemies();
    EXPECT_EQ(data.battlesWon, 1u);
    // The low 14 bits count defeats. Bits 14 and 15 are the flags checked next.
    EXPECT_EQ(data.enemyRecords[kKind] & 0x3FFF, 1) << "only the one defeated, not the escaped";
    EXPECT_TRUE(data.enemyRecords[kKind] & 0x4000);
    EXPECT_TRUE(data.enemyRecords[kKind] & 0x8000);
    EXPECT_EQ(data.defeatedByMember[1], 1u);

    // The value 255 credits nobody, so the second registration adds to no member and the sum stays
    // 1.
    group().DefeatedBy[0] = 255;
    group().RegisterBattleEnemies();
    EXPECT_EQ(data.defeatedByMember[0] + data.defeatedByMember[1] + data.defeatedByMember[2], 1u)
        << "a defeat by nobody counts for no member";
}

} // namespace
} // namespace enemytest

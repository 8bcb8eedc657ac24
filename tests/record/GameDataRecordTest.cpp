/*
 * Tests the game data record and its inventory lists, with the fixture installing a fresh record
 * and party as the globals that the record's code reads. The first tests cover flags by id,
 * counters that stop at their caps, the play-time clock reset, map transfer requests, number
 * formatting and the layout of the status frames. The inventory tests install small item, weapon
 * and accessory tables whose sort keys they choose. They then check that each category list comes
 * out in key order, leaves out worn pieces unless told to keep them, and follows removals, money,
 * learned magic, owned keys and met enemies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "EquipmentTables.h"
#include "GameWorld.h"
#include "party/Character.h"
#include "core/GameDataTables.h"
#include "core/PlayTimeClock.h"
#include "core/Random.h"
#include "platform/Clock.h"
#include "record/Pipkorn.h"

namespace {

// Each test gets a fresh record, party and world; SetUp points TheGameData and TheCharacter at the
// fixture's own members, so code that reads those globals sees what the test writes into data and
// party.
class GameDataRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheGameData = &data;
        TheCharacter = &party;
    }
    GameData data;
    CCharacter party;
    testsupport::GameWorld world;
};

TEST_F(GameDataRecordTest, FlagsByIdRange)
{
    struct Case {
        int id;
        std::uint8_t value;
        std::uint8_t readBack;
    };
    // Each case sets a value and reads it back. Non-negative ids keep one bit, so id 5 set to 2
    // reads back 1. Ids -1 to -31 keep the whole value, so -31 set to 7 reads back 7 and -3 set to
    // 2 reads back 2.
    const Case cases[] = {{-3, 2, 2}, {5, 2, 1}, {0, 1, 1}, {511, 1, 1}, {-31, 7, 7}, {-1, 0, 0}};
    for (const Case& c : cases) {
        data.SetGameFlag(c.id, c.value);
        EXPECT_EQ(data.GetGameFlag(c.id), c.readBack) << c.id;
    }
    // 0x21 is 1 + 32: flag 0 sits in bit 0 and flag 5 in bit 5 of the first byte.
    EXPECT_EQ(data.eventFlags[0], 0x21u); // flags 0 and 5
    // Ids outside -31 to 511 touch nothing.
    const GameData before = data;
    // The record was copied just before, so both flag arrays can be compared byte for byte after
    // these writes, and a stray write anywhere in them would show.
    data.SetGameFlag(512, 1);
    data.SetGameFlag(-32, 1);
    data.SetGameFlag(100000, 1);
    EXPECT_EQ(data.GetGameFlag(512), 0);
    EXPECT_EQ(data.GetGameFlag(-32), 0);
    EXPECT_EQ(0, std::memcmp(before.eventFlags, data.eventFlags, sizeof data.eventFlags));
    EXPECT_EQ(0, std::memcmp(before.localFlags, data.localFlags, sizeof data.localFlags));
}

TEST_F(GameDataRecordTest, CountersStopAtTheirCaps)
{
    // Play time packs hours in bits 0-14, minutes from bit 15 and seconds from bit 22, so this is
    // 9998:59:59; one second carries it into 9999:00:00.
    data.playTime = 9998u | 59u << 15 | 59u << 22;
    data.AddPlayTimeSecond();
    EXPECT_EQ(data.PlayHours(), 9999);
    EXPECT_EQ(data.PlayMinutes(), 0);
    EXPECT_EQ(data.PlaySeconds(), 0);
    // At 9999 hours a further second is dropped rather than counted, so the packed value stays
    // 9999 with minutes and seconds at zero.
    data.AddPlayTimeSecond();
    EXPECT_EQ(data.playTime, 9999u);

    // An enemy record keeps a count in its low bits, with 0x4000 set once met and 0x8000 once its
    // drop is taken. At a count of 9999 a further defeat leaves the record as it was, while the
    // member's own defeat count still rises.
    data.enemyRecords[7] = 9999 | 0x4000 | 0x8000;
    data.CountEnemyDefeat(1, 7);
    EXPECT_EQ(data.enemyRecords[7], 9999 | 0x4000 | 0x8000);
    EXPECT_EQ(data.defeatedByMember[1], 1u);
    data.CountEnemyDefeat(0, 194); // no such kind: only the totals count
    data.MarkEnemyKindMet(-1);
    // Two defeats were counted, the capped one of kind 7 and the one of kind 194, while marking
    // kind -1 is ignored.
    EXPECT_EQ(data.enemiesDefeated, 2u);
    // Kind 0 is a kind like any other: met and its drop taken.
    data.MarkEnemyKindMet(0);
    data.MarkEnemyKindDropTaken(0);
    EXPECT_EQ(data.enemyRecords[0], 0x4000 | 0x8000);

    // The battle counter holds at BATTLE_COUNTER_CAP instead of passing it.
    data.battlesWon = BATTLE_COUNTER_CAP;
    data.CountBattleWin();
    EXPECT_EQ(data.battlesWon, BATTLE_COUNTER_CAP);
}

// After a load or a new game the main loop counts play time from the moment
// of the reset, not from whenever the clock it counts with was last set.
TEST_F(GameDataRecordTest, ASessionResetRestartsThePlayTimeClockTheLoopCounts)
{
    // The virtual clock reads 70000, so the reset has to copy that reading over the stale 1000;
    // the real clock is put back at the end so later tests do not run on the virtual one.
    plat::UseVirtualClock(70000);
    PlayTimeClock = 1000;
    data.ResetSessionState();
    EXPECT_EQ(PlayTimeClock, 70000u);
    plat::UseRealClock();
}

TEST_F(GameDataRecordTest, SecondTransferRequestIsIgnored)
{
    // The first request is kept and later ones are dropped while it is pending; only
    // ClearMapTransfer lets a new request through.
    data.RequestMapTransfer(3, 4, 1);
    data.RequestMapTransfer(8, 9, 2);
    EXPECT_EQ(data.pendingMoveX, 3);
    EXPECT_EQ(data.pendingMoveY, 4);
    EXPECT_EQ(data.pendingMoveFacing, 1);
    data.ClearMapTransfer();
    data.RequestMapTransfer(8, 9, 2);
    EXPECT_EQ(data.pendingMoveX, 8);
}

TEST_F(GameDataRecordTest, NumberFormatting)
{
    char16_t out[8] = {};
    // FormatNumberText returns the count of characters written: 7 in a width of 3 with the last
    // flag set is padded with zeros to 007, while 42 in a width of 4 without it is padded with
    // spaces.
    EXPECT_EQ(FormatNumberText(out, 7, 3, false, true), 3);
    EXPECT_EQ(std::u16string(out, 3), u"007");
    EXPECT_EQ(FormatNumberText(out, 42, 4, false, false), 4);
    EXPECT_EQ(std::u16string(out, 4), u"  42");
    // The low three digits of 12345 are set right in five places; the comparison reads up to the
    // first zero, which the zeroed buffer holds past everything written.
    FormatNumberRight(out, 12345, 3, 5);
    EXPECT_EQ(std::u16string(out), u"  345");
}

// The status displays' frames, by their outer edges, for the digit counts
// they are laid out with (digits are 12 pixels wide, the screen 640 wide).
TEST_F(GameDataRecordTest, StatusWindowFramesFollowTheirDigitCounts)
{
    struct Outer {
        float left, top, right, bottom;
        bool operator==(const Outer&) const = default;
    };
    // Reduces a frame's vertices to its four outer edges by reading fixed vertex slots, so each
    // expectation compares a whole rectangle.
    auto outer = [&](int frame) {
        const ColouredVertex* v = data.frames[frame];
        // The top edge spans the whole width; the bottom edge ends at the bottom.
        return Outer{v[4].x, v[4].y, v[7].x, v[15].y};
    };
    // With three HP digits each HP frame is 92 wide: the left one spans 0 to 92 and the right one
    // is mirrored at 640 - 92 = 548.
    data.hpDigits = 3;
    data.LayoutHudWindows(0);
    EXPECT_EQ(outer(FRAME_HP_LEFT), (Outer{0, 0, 92, 96}));
    EXPECT_EQ(outer(FRAME_HP_RIGHT), (Outer{548, 0, 640, 96}));

    // Status digit counts of 1, 2 and 3 add 12, 24 and 36 pixels to their columns, and these add
    // up to the expected left edge of 396.
    data.statusDigits[0] = 1;
    data.statusDigits[1] = 2;
    data.statusDigits[2] = 3;
    data.LayoutHudWindows(1);
    // 640 - 4 - 16 - (36 + 12) - 22 - (36 + 24) - 22 - (36 + 36)
    EXPECT_EQ(outer(FRAME_WIDE_STATUS), (Outer{396, 0, 640, 234}));

    // A column count of 2 is stored in columnDigits and gives frames 78 wide, at 0 and at 640 - 78
    // = 562; the lower frames are the upper ones moved down by 100, from 0-174 to 100-274.
    data.LayoutHudColumnWindows(2);
    EXPECT_EQ(data.columnDigits, 2);
    EXPECT_EQ(outer(FRAME_COLUMN_RIGHT_UPPER), (Outer{562, 0, 640, 174}));
    EXPECT_EQ(outer(FRAME_COLUMN_RIGHT_LOWER), (Outer{562, 100, 640, 274}));
    EXPECT_EQ(outer(FRAME_COLUMN_LEFT_UPPER), (Outer{0, 0, 78, 174}));
    EXPECT_EQ(outer(FRAME_COLUMN_LEFT_LOWER), (Outer{0, 100, 78, 274}));
    // 640 - 4 - 16 - 2 * (34 + 12 * 7) - 22
    EXPECT_EQ(outer(FRAME_LONG_COLUMN), (Outer{362, 238, 640, 334}));

    // The record frames are 36 wide and stand 4 apart from the right edge: 604 to 640, then 564 to
    // 600.
    data.LayoutGameDataWindows();
    EXPECT_EQ(outer(FRAME_RECORD_0), (Outer{604, 338, 640, 374}));
    EXPECT_EQ(outer(FRAME_RECORD_1), (Outer{564, 338, 600, 374}));
}

TEST_F(GameDataRecordTest, ShuffleIsAPermutation)
{
    // For each of three seeds the ids 0 to 7 have to appear once each, which sorting and comparing
    // checks whatever the order.
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        SeedGameRandom(seed);
        std::uint8_t order[8];
        ShuffleIndices(order, 8);
        std::vector<int> sorted(order, order + 8);
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
}

TEST_F(GameDataRecordTest, NewGameValues)
{
    // An item count and a flag set before NewGameData must be gone after it, so the call clears
    // what it does not set.
    data.heldItems[5] = 3;
    data.SetGameFlag(9, 1);
    data.NewGameData();
    EXPECT_EQ(data.heldItems[0], 10);
    EXPECT_EQ(data.heldItems[3], 5);
    EXPECT_EQ(data.heldItems[5], 0);
    EXPECT_EQ(data.heldWeapons[2][0], 1);
    EXPECT_EQ(data.GetGameFlag(0), 1);
    EXPECT_EQ(data.GetGameFlag(9), 0);
    EXPECT_EQ(data.ownedKeyFlags[0], 1);
    EXPECT_EQ(data.mapPositionX, 9);
    EXPECT_EQ(data.mapPositionY, 7);
    EXPECT_EQ(party.level[0], 1);
}

// ---- Inventory ----

// Item rows whose sort keys the tests choose.
struct TestTables {
    // Rows start zeroed, so every key a test leaves unset is 0.
    std::vector<unsigned char> items = std::vector<unsigned char>(ITEM_ROW_COUNT * ITEM_ROW_SIZE, 0);
    std::vector<unsigned char> weapons = std::vector<unsigned char>(WEAPON_ROW_COUNT * WEAPON_ROW_SIZE, 0);
    std::vector<unsigned char> accessories = std::vector<unsigned char>(ACCESSORY_ROW_COUNT * ACCESSORY_ROW_SIZE, 0);

    // An item's key is byte 53 of its row.
    void ItemKey(int id, int key) { items[id * ITEM_ROW_SIZE + 53] = static_cast<unsigned char>(key); }
    // A weapon's power is byte 20 of its row.
    void WeaponPower(int id, int power) { weapons[id * WEAPON_ROW_SIZE + 20] = static_cast<unsigned char>(power); }
    // The ninth 32-bit word of an accessory's row, whose bits 0-9 are its key.
    void AccessoryWord(int id, std::uint32_t word)
    {
        // Writes the word's four bytes lowest first, into bytes 32 to 35 of the row.
        for (int b = 0; b < 4; ++b)
            accessories[id * ACCESSORY_ROW_SIZE + 32 + b] = static_cast<unsigned char>(word >> (8 * b));
    }
    // Only the pointers are installed, so the vectors have to outlive every rebuild that reads
    // them; WeaponTable[0] is the table that list 1, the first member's weapons, reads.
    void Install()
    {
        ItemTable = items.data();
        WeaponTable[0] = weapons.data();
        AccessoryTable = accessories.data();
    }
};

// Copies the first categoryListCount[category] ids of a category's list, so whole lists compare
// with EXPECT_EQ.
std::vector<int> List(const GameData& d, int category)
{
    return std::vector<int>(d.categoryList[category], d.categoryList[category] + d.categoryListCount[category]);
}

TEST_F(GameDataRecordTest, AddingRespectsTheCapAndRefusesBadArguments)
{
    // 98 plus 2 would pass 99, so AddItem refuses the whole amount, while a battle reward of 5 is
    // cut down so the count reaches 99.
    data.heldItems[4] = 98;
    data.AddItem(0, 4, 2);
    EXPECT_EQ(data.heldItems[4], 98);
    data.AddBattleItemReward(0, 4, 5);
    EXPECT_EQ(data.heldItems[4], 99);
    // Each refused case has a bad category, an id beyond its rows, or a negative count;
    // heldItems[5] staying 0 shows that none of these calls touched it.
    const struct {
        int category, id, count;
    } refused[] = {{0, 70, 1}, {0, -1, 1}, {8, 0, 1}, {9, 0, 1}, {-1, 0, 1}, {7, 83, 1}, {0, 5, -3}};
    for (const auto& r : refused) {
        data.AddItem(r.category, r.id, r.count);
        data.AddBattleItemReward(r.category, r.id, r.count);
    }
    EXPECT_EQ(data.heldItems[5], 0);
    // A negative count to remove returns -1 and leaves the count as it was.
    EXPECT_EQ(data.RemoveItem(0, 4, -1), -1);
    EXPECT_EQ(data.heldItems[4], 99);
}

TEST_F(GameDataRecordTest, ItemsAreListedByKeyThenHigherIdFirst)
{
    TestTables tables;
    // Keys 9, 5, 5 and 1 give 2 first, then 3 before 1 on the tie of 5, then 6; adding in the
    // order 6, 1, 3, 2 shows that the order of adding does not matter.
    tables.ItemKey(1, 5);
    tables.ItemKey(2, 9);
    tables.ItemKey(3, 5);
    tables.ItemKey(6, 1);
    tables.Install();
    for (int id : {6, 1, 3, 2})
        data.AddItem(0, id, 1);
    EXPECT_EQ(List(data, 0), (std::vector<int>{2, 3, 1, 6}));
}

// Held sets and keys drawn at random (seeded, so every run sees the same
// lists), with few distinct keys so that ties are common: every list comes
// out greater key first, higher id first on equal keys.
TEST_F(GameDataRecordTest, RandomListsComeOutInKeyOrder)
{
    TestTables tables;
    tables.Install();
    std::mt19937 draw(81);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        std::memset(data.heldItems, 0, sizeof data.heldItems);
        std::memset(data.heldAccessories, 0, sizeof data.heldAccessories);
        // Keys run from 0 to 11 and each id is held with odds of one half. Accessories take a key
        // for every id, items only for ids below ITEM_ROW_COUNT.
        std::vector<int> keys(ACCESSORY_ROW_COUNT);
        for (int id = 0; id < ACCESSORY_ROW_COUNT; ++id) {
            keys[id] = static_cast<int>(draw() % 12);
            if (id < ITEM_ROW_COUNT) {
                tables.ItemKey(id, keys[id]);
                data.heldItems[id] = static_cast<std::int8_t>(draw() % 2);
            }
            tables.AccessoryWord(id, static_cast<std::uint32_t>(keys[id]));
            data.heldAccessories[id] = static_cast<std::int8_t>(draw() % 2);
        }
        // The reference order collects the held ids, then sorts them greater key first and higher
        // id first on a tie.
        const auto inKeyOrder = [&keys](const std::int8_t* held, int count) {
            std::vector<int> ids;
            for (int id = 0; id < count; ++id)
                if (held[id] > 0)
                    ids.push_back(id);
            std::sort(ids.begin(), ids.end(),
                      [&keys](int a, int b) { return keys[a] != keys[b] ? keys[a] > keys[b] : a > b; });
            return ids;
        };
        data.RebuildItemLists(ITEM_CATEGORY_ITEM, false);
        EXPECT_EQ(List(data, ITEM_CATEGORY_ITEM), inKeyOrder(data.heldItems, ITEM_ROW_COUNT));
        // The accessory rebuild keeps worn pieces, so the fixture party's equipment cannot drop an
        // id from the comparison.
        data.RebuildItemLists(ITEM_CATEGORY_ACCESSORY, true);
        EXPECT_EQ(List(data, ITEM_CATEGORY_ACCESSORY), inKeyOrder(data.heldAccessories, ACCESSORY_ROW_COUNT));
        // The battle item list is checked against the held items among the first BATTLE_ITEM_COUNT
        // ids, in the same order.
        data.RebuildItemLists(LIST_BATTLE_ITEMS, false);
        EXPECT_EQ(std::vector<int>(data.battleItemList, data.battleItemList + data.battleItemCount),
                  inKeyOrder(data.heldItems, BATTLE_ITEM_COUNT));
    }
}

TEST_F(GameDataRecordTest, AccessoriesAreListedByTheLowTenBitsOfTheirKeyWord)
{
    TestTables tables;
    // Keys 700, 5 and 300 order the ids as 1, 3, 2; if bit 10 counted, id 2's word of 1029 would
    // put it first.
    tables.AccessoryWord(1, 700);
    tables.AccessoryWord(2, 5 | 1u << 10); // bit 10 is not part of the key
    tables.AccessoryWord(3, 300);
    tables.Install();
    for (int id : {1, 2, 3})
        data.heldAccessories[id] = 1;
    data.RebuildItemLists(7, true);
    EXPECT_EQ(List(data, 7), (std::vector<int>{1, 3, 2}));
}

// An armour's key is its third stat bonus plus half its fourth, both signed
// and the half truncated toward zero; each member's list reads its own table.
TEST_F(GameDataRecordTest, ArmourIsListedByItsThirdBonusPlusHalfItsFourth)
{
    testsupport::EquipmentTables tables;
    const struct {
        int id, third, fourth;                                                          // key
    } pieces[] = {{1, 5, 0}, {2, 3, 5}, {6, 2, 7}, {3, 0, -3}, {4, -1, 0}, {5, 0, -4}}; // 5, 5, 5, -1, -1, -2
    for (const auto& p : pieces) {
        tables.Guard(EQUIP_CATEGORY_ARMOR + 1, p.id, u"鎧", testsupport::GuardRow{{0, 0, p.third, p.fourth}});
        data.heldArmor[1][p.id] = 1;
    }
    // Ids 6, 2 and 1 share key 5, and 4 and 3 share -1, each tie taken higher id first, then id 5
    // at -2. The fourth bonus of -3 adds -1 rather than -2 because the half is truncated.
    data.RebuildItemLists(ITEM_CATEGORY_ARMOR + 1, true);
    EXPECT_EQ(List(data, ITEM_CATEGORY_ARMOR + 1), (std::vector<int>{6, 2, 1, 4, 3, 5}));
}

TEST_F(GameDataRecordTest, LastAddedWeaponComesFirst)
{
    TestTables tables;
    // Powers of 50, 10 and 30 alone would order the ids as 1, 3, 2; the last added, id 2, is put
    // ahead of that order.
    tables.WeaponPower(1, 50);
    tables.WeaponPower(2, 10);
    tables.WeaponPower(3, 30);
    tables.Install();
    // Member 0 wears no weapon, so no held weapon is left out as worn.
    party.equipment[EQUIP_WEAPON][0] = -1;
    data.AddItem(1, 1, 1);
    data.AddItem(1, 3, 1);
    data.AddItem(1, 2, 1);
    EXPECT_EQ(List(data, 1), (std::vector<int>{2, 1, 3}));
    // A second copy moves the marker without a rebuild.
    data.AddItem(1, 1, 1);
    // lastAdded[1] now names id 1, but the list keeps the order of its last rebuild.
    EXPECT_EQ(data.lastAdded[1], 1);
    EXPECT_EQ(List(data, 1), (std::vector<int>{2, 1, 3}));
}

// Lists 1-3 are the members' weapons and 4-6 their armour: each leaves out
// the one piece its own member wears, and only that member's.
TEST_F(GameDataRecordTest, WornPiecesAreLeftOutUnlessKeepAll)
{
    const struct {
        int category, kind, member;
    } lists[] = {
        {ITEM_CATEGORY_WEAPON, EQUIP_WEAPON, 0},     {ITEM_CATEGORY_WEAPON + 1, EQUIP_WEAPON, 1},
        {ITEM_CATEGORY_WEAPON + 2, EQUIP_WEAPON, 2}, {ITEM_CATEGORY_ARMOR, EQUIP_ARMOR, 0},
        {ITEM_CATEGORY_ARMOR + 1, EQUIP_ARMOR, 1},   {ITEM_CATEGORY_ARMOR + 2, EQUIP_ARMOR, 2},
    };
    // Id 7 is worn by every other member in both kinds, so it stays in each list; this shows that
    // only the list's own member's piece of its own kind is left out.
    constexpr int kOthersWear = 7;
    const auto sorted = [this](int category) {
        std::vector<int> ids = List(data, category);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    for (const auto& l : lists)
        for (int worn : {4, 0}) {
            SCOPED_TRACE(testing::Message() << "list " << l.category << ", worn " << worn);
            std::memset(data.heldWeapons, 0, sizeof data.heldWeapons);
            std::memset(data.heldArmor, 0, sizeof data.heldArmor);
            // HeldCounts returns the held array for the list's category, so one loop body serves
            // both weapons and armour.
            std::int8_t* held = data.HeldCounts(l.category);
            held[worn] = 1;
            held[kOthersWear] = 1;
            for (int kind : {EQUIP_WEAPON, EQUIP_ARMOR})
                for (int m = 0; m < PARTY_MEMBER_COUNT; ++m)
                    party.equipment[kind][m] = kOthersWear;
            party.equipment[l.kind][l.member] = static_cast<std::int16_t>(worn);
            data.RebuildItemLists(l.category, false);
            // Without keepAll only id 7 is listed; with it the worn piece comes back.
            EXPECT_EQ(sorted(l.category), std::vector<int>{kOthersWear});
            data.RebuildItemLists(l.category, true);
            EXPECT_EQ(sorted(l.category), (std::vector<int>{worn, kOthersWear}));
        }
}

TEST_F(GameDataRecordTest, AccessoriesWornByTwoMembers)
{
    // Three copies worn by two members leave one copy to list.
    data.heldAccessories[10] = 3;
    party.equipment[EQUIP_ACCESSORY][0] = 10;
    party.equipment[EQUIP_ACCESSORY][1] = 10;
    data.RebuildItemLists(7, false);
    EXPECT_EQ(List(data, 7), std::vector<int>{10});
    // Removing one of three falls below 3 and rebuilds; the two left are worn.
    EXPECT_EQ(data.RemoveItem(7, 10, 1), 1);
    EXPECT_EQ(List(data, 7), std::vector<int>{});

    data.heldAccessories[20] = 5;
    data.RebuildItemLists(7, false);
    data.heldAccessories[21] = 1; // changes that a rebuild would pick up
    EXPECT_EQ(data.RemoveItem(7, 20, 1), 1);
    EXPECT_EQ(List(data, 7), std::vector<int>{20}); // five to four: no rebuild
}

TEST_F(GameDataRecordTest, RemovingTheLastWornCopyReplacesTheEquipment)
{
    // Member 0 wears id 4, held once, and id 6 is also held; removing the last copy of the worn
    // piece puts the other held weapon in its place.
    data.heldWeapons[0][4] = 1;
    data.heldWeapons[0][6] = 1;
    party.equipment[EQUIP_WEAPON][0] = 4;
    EXPECT_EQ(data.RemoveItem(1, 4, 1), 1);
    EXPECT_EQ(party.equipment[EQUIP_WEAPON][0], 6);
    EXPECT_EQ(data.RemoveItem(1, 4, 1), -1); // nothing held
}

TEST_F(GameDataRecordTest, MoneyRemoval)
{
    party.money = 300;
    // Category 8 is money: asking for 500 out of 300 takes all 300 and returns that amount, and
    // with nothing left the call returns -1.
    EXPECT_EQ(data.RemoveItem(8, 500, 0), 300);
    EXPECT_EQ(party.money, 0u);
    EXPECT_EQ(data.RemoveItem(8, 500, 0), -1);
    party.money = 1000;
    EXPECT_EQ(data.RemoveItem(8, 250, 0), 250);
    EXPECT_EQ(party.money, 750u);
}

TEST_F(GameDataRecordTest, LearnedMagicListsSixteenToNineteenFirst)
{
    // Learned ids 2, 17 and 21 are listed as 17 first, then 2 and 21, and the byte after the last
    // entry is 0xFF.
    party.learned[2] = party.learned[17] = party.learned[21] = 1;
    data.RebuildItemLists(LIST_MAGIC, false);
    ASSERT_EQ(data.magicListCount, 3);
    EXPECT_EQ(data.magicList[0], 17);
    EXPECT_EQ(data.magicList[1], 2);
    EXPECT_EQ(data.magicList[2], 21);
    EXPECT_EQ(static_cast<std::uint8_t>(data.magicList[3]), 0xFF);
    // The first run ends with 19; 20 goes with the rest.
    party.learned[19] = party.learned[20] = 1;
    data.RebuildItemLists(LIST_MAGIC, false);
    EXPECT_EQ(std::vector<int>(data.magicList, data.magicList + data.magicListCount),
              (std::vector<int>{17, 19, 2, 20, 21}));
}

TEST_F(GameDataRecordTest, OwnedKeysAndEnemyLists)
{
    // Owned keys are listed in ascending id order whatever order they were set in; key 32 lies
    // beyond the flags and adds nothing.
    data.SetItemOwnedFlag(3);
    data.SetItemOwnedFlag(0);
    data.SetItemOwnedFlag(32); // no such key
    ASSERT_EQ(data.transferPointCount, 2);
    EXPECT_EQ(data.transferPointList[0], 0);
    EXPECT_EQ(data.transferPointList[1], 3);
    EXPECT_EQ(data.transferPointList[2], -1); // empty entries
    // Kind 150 is marked met and kind 4 is counted by a defeat with member -1; both are listed,
    // and the rebuilt list is in ascending kind order.
    data.MarkEnemyKindMet(150);
    data.CountEnemyDefeat(-1, 4);
    data.MarkEnemyKindMet(0);
    data.RebuildItemLists(LIST_ENEMIES, false);
    ASSERT_EQ(data.enemyListCount, 3);
    EXPECT_EQ(data.enemyList[0], 0) << "kind 0 is a kind like any other";
    EXPECT_EQ(data.enemyList[1], 4);
    EXPECT_EQ(data.enemyList[2], 150);
}

} // namespace

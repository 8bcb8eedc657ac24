/*
 * Exercises using items and magic outside battle on a fresh party world per case, checking the HP
 * and SP of the three members, the held counts, the six stocks, the stats and the sounds played.
 * Each case builds its world with MakeWorld, changes only what it names, makes one call, then
 * compares every member at once, so an effect on the wrong member shows as well as a missing one.
 * The expected values rest on the world starting at 200 HP and 50 SP per member, with 5 of each
 * item held, as the untouched cases show. Healing plays sound 8; stocks and growth items play
 * sound 7; a refused use plays nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "PartyFixture.h"
#include "party/Equipment.h"

namespace {

using fakes::CallLog;

using Setup = std::function<void(PartyWorld&)>;
using Trio = std::array<int, 3>;

// Builds the entry the fake sound log records for one sound id, so a case's expected log is a
// one-item list or empty.
std::string Played(int id)
{
    return "Play(" + std::to_string(id) + ")";
}

// Gathers the three members' values into one array so a single comparison covers the whole party
// and a failure prints all three.
Trio HpOf(const CCharacter& party)
{
    return {party.hp[0], party.hp[1], party.hp[2]};
}

Trio SpOf(const CCharacter& party)
{
    return {party.sp[0], party.sp[1], party.sp[2]};
}

// One healing case: the setup runs on a fresh world, then the item is used on the member, or on
// the member the code picks when autoTarget is set, and `used`, hp and sp are the expected
// outcome.
struct HealCase {
    const char* what;
    int item;
    int member;
    bool autoTarget;
    Setup setup;
    bool used;
    Trio hp;
    Trio sp;
};

// HP and SP items: who gains, how much, and when the item has no effect and stays.
TEST(FieldUseTest, HealingItems)
{
    // Worked numbers: item 0 on member 1 at 50 of 200 gives 150, a gain of 100; item 6 on 10 gives
    // 60; item 47 takes 10 to 160 and 100 to 200, stopping at the maximum; item 44 takes SP 10 to
    // 40 and 40 to 50.
    const HealCase cases[] = {
        {"half heal on a hurt member",
         0,
         1,
         false,
         [](PartyWorld& w) { w.Hp(200, 50, 200); },
         true,
         {200, 150, 200},
         {50, 50, 50}},
        {"a member at full HP refuses", 0, 1, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"a full heal stops at the maximum",
         1,
         0,
         false,
         [](PartyWorld& w) { w.Hp(150, 200, 200); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"item 16 heals half",
         16,
         1,
         false,
         [](PartyWorld& w) { w.Hp(200, 20, 200); },
         true,
         {200, 120, 200},
         {50, 50, 50}},
        {"a quarter heal", 6, 2, false, [](PartyWorld& w) { w.Hp(200, 200, 10); }, true, {200, 200, 60}, {50, 50, 50}},
        {"auto target: the lowest share",
         0,
         0,
         true,
         [](PartyWorld& w) { w.Hp(180, 190, 100); },
         true,
         {180, 190, 200},
         {50, 50, 50}},
        {"auto target: the leader first when asked",
         0,
         0,
         true,
         [](PartyWorld& w) {
             // With member 1 as leader, the leader is healed ahead of member 2, who has the lowest
             // share, so 190 becomes 200 and member 2 keeps 100.
             w.Hp(180, 190, 100);
             w.SetLeader(1, true);
         },
         true,
         {180, 200, 100},
         {50, 50, 50}},
        {"auto target: a leader at full HP yields to the lowest",
         0,
         0,
         true,
         [](PartyWorld& w) {
             // The leader is already full, so the choice falls back to the lowest share and member
             // 2 goes from 100 to 200.
             w.Hp(180, 200, 100);
             w.SetLeader(1, true);
         },
         true,
         {180, 200, 200},
         {50, 50, 50}},
        {"party heal with only the third member hurt",
         2,
         0,
         false,
         [](PartyWorld& w) { w.Hp(200, 200, 1); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"party heal with nobody hurt", 2, 0, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"party heal of 75 percent",
         47,
         0,
         false,
         [](PartyWorld& w) { w.Hp(10, 200, 100); },
         true,
         {160, 200, 200},
         {50, 50, 50}},
        {"SP to one member",
         19,
         0,
         false,
         [](PartyWorld& w) { w.Sp(10, 50, 50); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"SP item on a member at full SP", 8, 2, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"SP auto target", 8, 0, true, [](PartyWorld& w) { w.Sp(40, 0, 45); }, true, {200, 200, 200}, {40, 50, 45}},
        {"SP to everyone", 44, 0, false, [](PartyWorld& w) { w.Sp(10, 50, 40); }, true, {200, 200, 200}, {40, 50, 50}},
        {"SP to everyone, nobody short", 10, 0, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"full restore on full HP but short SP",
         11,
         0,
         false,
         [](PartyWorld& w) { w.Sp(0, 50, 50); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"full restore on full HP and SP", 11, 0, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"full restore auto: the leader short of SP first",
         11,
         0,
         true,
         [](PartyWorld& w) {
             // The leader, member 2, lacks only SP, yet it is restored ahead of member 0 at 20 HP,
             // whose HP is left unchanged.
             w.Hp(20, 200, 200);
             w.Sp(50, 50, 0);
             w.SetLeader(2, true);
         },
         true,
         {20, 200, 200},
         {50, 50, 50}},
        {"full restore auto: nobody hurt, the one short of SP",
         11,
         0,
         true,
         [](PartyWorld& w) { w.Sp(50, 5, 50); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"full restore auto: the most hurt",
         11,
         0,
         true,
         [](PartyWorld& w) {
             // With no leader, the most hurt member, member 2 at 30, is restored, and member 0's
             // empty SP stays at 0.
             w.Hp(200, 150, 30);
             w.Sp(0, 50, 50);
         },
         true,
         {200, 150, 200},
         {0, 50, 50}},
        {"party restore with only SP short",
         12,
         0,
         false,
         [](PartyWorld& w) { w.Sp(50, 50, 1); },
         true,
         {200, 200, 200},
         {50, 50, 50}},
        {"party restore with nothing short", 12, 0, false, [](PartyWorld&) {}, false, {200, 200, 200}, {50, 50, 50}},
        {"a cure has no use outside battle",
         3,
         0,
         false,
         [](PartyWorld& w) { w.Hp(1, 1, 1); },
         false,
         {1, 1, 1},
         {50, 50, 50}},
        {"a revive has no use outside battle",
         13,
         0,
         false,
         [](PartyWorld& w) { w.Hp(1, 1, 1); },
         false,
         {1, 1, 1},
         {50, 50, 50}},
        {"an item without a use rule",
         48,
         0,
         false,
         [](PartyWorld& w) {
             w.Hp(1, 1, 1);
             // The item is held, so the refusal can only come from the missing use rule and not
             // from a zero count.
             w.data.heldItems[48] = 5;
         },
         false,
         {1, 1, 1},
         {50, 50, 50}},
        {"an item not held",
         0,
         0,
         false,
         [](PartyWorld& w) {
             w.Hp(1, 1, 1);
             // Everyone is hurt, so the refusal can only come from holding none of the item.
             w.data.heldItems[0] = 0;
         },
         false,
         {1, 1, 1},
         {50, 50, 50}},
        {"a member past the party", 0, 3, false, [](PartyWorld& w) { w.Hp(1, 1, 1); }, false, {1, 1, 1}, {50, 50, 50}},
        {"a negative member", 8, -1, false, [](PartyWorld& w) { w.Sp(0, 0, 0); }, false, {200, 200, 200}, {0, 0, 0}},
        {"a negative item", -1, 0, false, [](PartyWorld& w) { w.Hp(1, 1, 1); }, false, {1, 1, 1}, {50, 50, 50}},
    };
    // SCOPED_TRACE labels every failure with the case's text, since all cases share these checks.
    for (const HealCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        c.setup(*world);
        // A negative item id must not index heldItems, so its count is neither read nor checked.
        const int heldBefore = c.item >= 0 ? world->data.heldItems[c.item] : 0;
        EXPECT_EQ(world->data.UseFieldItem(c.item, c.member, c.autoTarget, false), c.used);
        EXPECT_EQ(HpOf(world->party), c.hp);
        EXPECT_EQ(SpOf(world->party), c.sp);
        if (c.item >= 0) {
            // The count falls by exactly one on a use and stays put on a refusal.
            EXPECT_EQ(world->data.heldItems[c.item], heldBefore - (c.used ? 1 : 0));
        }
        EXPECT_EQ(world->Sounds(), c.used ? CallLog{Played(8)} : CallLog{});
    }
}

// One stock case: a map is entered only when mapFlagsB is nonzero, and before and after hold the
// six stocks in order.
struct StockCase {
    const char* what;
    int item;
    bool inBattle;
    std::uint32_t mapFlagsB; // with no map when 0
    std::array<int, STOCK_COUNT> before;
    bool used;
    std::array<int, STOCK_COUNT> after;
};

// Stock items fill one stock by 50 or 100 up to its maximum; the last one
// takes 100 from every stock, except on maps that refill them.
TEST(FieldUseTest, StockItems)
{
    // Items 22 to 27 add 50 to stock item-22 and items 28 to 33 add 100 to stock item-28, stopping
    // at 200, so 120 plus 100 gives 200. Item 34 takes 100 from each stock, stopping at 0, so 150,
    // 50 and 101 become 50, 0 and 1. Bit 7 of the map flags blocks the drain outside battle only,
    // and the case with every other bit set shows no other bit blocks it.
    const StockCase cases[] = {
        {"first small fill", 22, false, 0, {0, 0, 0, 0, 0, 0}, true, {50, 0, 0, 0, 0, 0}},
        {"last small fill", 27, false, 0, {0, 0, 0, 0, 0, 0}, true, {0, 0, 0, 0, 0, 50}},
        {"large fill stops at the maximum", 28, false, 0, {120, 0, 0, 0, 0, 0}, true, {200, 0, 0, 0, 0, 0}},
        {"last large fill", 33, false, 0, {0, 0, 0, 0, 0, 7}, true, {0, 0, 0, 0, 0, 107}},
        {"a full stock refuses", 22, false, 0, {200, 0, 0, 0, 0, 0}, false, {200, 0, 0, 0, 0, 0}},
        {"drain", 34, false, 0, {150, 50, 0, 0, 0, 101}, true, {50, 0, 0, 0, 0, 1}},
        {"drain with every stock empty", 34, false, 0, {0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}},
        {"drain on a refilling map", 34, false, 1u << 7, {150, 0, 0, 0, 0, 0}, false, {150, 0, 0, 0, 0, 0}},
        {"drain in battle ignores the map", 34, true, 1u << 7, {150, 0, 0, 0, 0, 0}, true, {50, 0, 0, 0, 0, 0}},
        {"drain on a map with other flags", 34, false, ~(1u << 7), {150, 0, 0, 0, 0, 0}, true, {50, 0, 0, 0, 0, 0}},
        {"not a stock item", 21, false, 0, {0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}},
        {"past the stock items", 35, false, 0, {0, 0, 0, 0, 0, 0}, false, {0, 0, 0, 0, 0, 0}},
    };
    for (const StockCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        // Zero stands for "no map", so a map with no flags set is not among these cases.
        if (c.mapFlagsB != 0)
            world->EnterMap(c.mapFlagsB);
        for (int k = 0; k < STOCK_COUNT; ++k)
            world->party.stock[k] = static_cast<std::int16_t>(c.before[static_cast<std::size_t>(k)]);
        // ApplyRestoreItem is called directly, so no held count is involved and only the stocks
        // and the sound are checked.
        EXPECT_EQ(world->data.ApplyRestoreItem(c.item, c.inBattle), c.used);
        std::array<int, STOCK_COUNT> after{};
        for (int k = 0; k < STOCK_COUNT; ++k)
            after[static_cast<std::size_t>(k)] = world->party.stock[k];
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(world->Sounds(), c.used ? CallLog{Played(7)} : CallLog{});
    }
}

// Used from the menu, a stock item is spent only when it had an effect, and
// its sound plays once.
TEST(FieldUseTest, StockItemSpentOnlyWhenUsed)
{
    // Item 23 fills stock 1, which starts full, so the first use is refused and leaves the count
    // at 5.
    auto world = MakeWorld();
    world->party.stock[1] = 200;
    EXPECT_FALSE(world->data.UseFieldItem(23, 0, false, false));
    EXPECT_EQ(world->data.heldItems[23], 5);
    world->party.stock[1] = 0;
    // Once the stock is empty the same item works, stock 1 gains 50 and the count falls to 4.
    EXPECT_TRUE(world->data.UseFieldItem(23, 0, false, false));
    EXPECT_EQ(world->party.stock[1], 50);
    EXPECT_EQ(world->data.heldItems[23], 4);
    // The log covers both calls, so one Play(7) shows the refused call played nothing.
    EXPECT_EQ(world->Sounds(), CallLog{Played(7)});
}

// One growth case: baseMaxHp and maxHp are the member's values after the use, and for items 36 to
// 39 stat is statsA[member][item-36] after it.
struct GrowthCase {
    const char* what;
    int item;
    int member;
    Setup setup;
    bool used;
    std::int32_t baseMaxHp; // of the member after the use
    std::int32_t maxHp;
    int stat; // the raised stat's value after the use (items 36 to 39)
};

// Seeds raise the base maximum HP by 10 or a base stat by 1, up to their caps.
TEST(FieldUseTest, GrowthItems)
{
    // The default base of 200 HP becomes 210, and 99995 plus 10 is capped at 99999. Stats start at
    // 10, so one seed gives 11, and 9998 plus one reaches the 9999 cap. Member 3 lies past the
    // three-member party and is refused.
    const GrowthCase cases[] = {
        {"maximum HP + 10", 35, 0, [](PartyWorld&) {}, true, 210, 210, 0},
        {"maximum HP stops at 99999", 35, 1, [](PartyWorld&) { SetMemberMaxHP(1, 99995, 0); }, true, 99999, 99999, 0},
        {"maximum HP at 99999 refuses", 35, 2, [](PartyWorld&) { SetMemberMaxHP(2, 99999, 0); }, false, 99999, 99999,
         0},
        {"the ability scaling follows the new base", 35, 0, [](PartyWorld& w) { w.party.abilityBits[0] = 1u << 25; },
         true, 210, 262, 0},
        {"first stat + 1", 36, 0, [](PartyWorld&) {}, true, 200, 200, 11},
        {"first stat at 9999 refuses", 36, 0, [](PartyWorld& w) { w.party.statsA[0][0] = 9999; }, false, 200, 200,
         9999},
        {"first stat 9998 reaches the cap", 36, 1, [](PartyWorld& w) { w.party.statsA[1][0] = 9998; }, true, 200, 200,
         9999},
        {"fourth stat of the third member", 39, 2, [](PartyWorld&) {}, true, 200, 200, 11},
        {"a member past the party", 37, 3, [](PartyWorld&) {}, false, 0, 0, 0},
    };
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        c.setup(*world);
        // Only items 36 to 39 on a member within the party have a derived stat to watch, and
        // indexing statsB for member 3 would run past its slots.
        const bool raisesStat = c.item >= 36 && c.member <= 2;
        int derivedBefore = 0;
        if (raisesStat) {
            // The equipment is applied and the stats refreshed first, so derivedBefore is the stat
            // after equipment and the later check shows the raise reaching it without another
            // refresh.
            SetMemberEquipAndRefresh(c.member);
            derivedBefore = world->party.statsB[c.member][c.item - 36];
        }
        EXPECT_EQ(world->data.UseFieldItem(c.item, c.member, false, false), c.used);
        EXPECT_EQ(world->data.heldItems[c.item], c.used ? 4 : 5);
        if (raisesStat) {
            EXPECT_EQ(world->party.statsB[c.member][c.item - 36], std::min(derivedBefore + (c.used ? 1 : 0), 9999))
                << "the stat after equipment follows the raise at once";
        }
        EXPECT_EQ(world->Sounds(), c.used ? CallLog{Played(7)} : CallLog{});
        // Member 3 has no slot in the per-member arrays, so the remaining checks stop here.
        if (c.member > 2)
            continue;
        EXPECT_EQ(world->party.baseMaxHp[c.member], c.baseMaxHp);
        EXPECT_EQ(world->party.maxHp[c.member], c.maxHp);
        if (c.item >= 36) {
            EXPECT_EQ(world->party.statsA[c.member][c.item - 36], c.stat);
        }
    }
}

// Spent through the list, the last item also leaves the sorted list; spent
// directly, only its count falls and the caller rebuilds.
TEST(FieldUseTest, TheLastItemLeavesTheListOnlyThroughTheList)
{
    // The same use runs twice, once through the list and once directly, so the only difference is
    // what happens to the sorted list.
    for (const bool throughList : {true, false}) {
        SCOPED_TRACE(throughList);
        auto world = MakeWorld();
        // Only items 0 and 5 are held, so category 0's list holds exactly those two, with item 0
        // first.
        for (int item = 0; item < 48; ++item)
            world->data.heldItems[item] = item == 0 || item == 5 ? 1 : 0;
        world->data.RebuildItemLists(0, false);
        world->Hp(100, 200, 200);
        ASSERT_EQ(world->data.categoryListCount[0], 2);
        EXPECT_TRUE(world->data.UseFieldItem(5, 0, false, throughList));
        EXPECT_EQ(world->data.heldItems[5], 0);
        // Through the list, item 5 leaves and item 0 stays at the front; directly, the list still
        // names item 5 with a zero count until the caller rebuilds it.
        EXPECT_EQ(world->data.categoryListCount[0], throughList ? 1 : 2);
        EXPECT_EQ(world->data.categoryList[0][0], throughList ? 0 : 5);
    }
}

// One magic case: stock is the starting value of stock 4, and hpBefore replaces the default HP
// before the call.
struct MagicCase {
    const char* what;
    int magic;
    int member;
    bool autoTarget;
    bool learned;
    int stock; // stock 4, which pays magic 16 to 19
    Trio hpBefore;
    bool used;
    Trio hp;
    int stockAfter;
};

// Healing magic outside battle: learned, paid from its stock, and only when it heals.
TEST(FieldUseTest, HealingMagic)
{
    // Costs follow from the stock left: magic 16 takes 20 down to 4, a cost of 16, so 15 is too
    // little; magic 19 costs 32; magic 18 costs 24, so 9 fails. Heal amounts: 80 percent of 200
    // takes 30 to 190, 75 percent takes 20 to 170, and 60 percent takes 10 to 130 and 100 to 200,
    // stopping at the maximum.
    const MagicCase cases[] = {
        {"80 percent to one member", 16, 1, false, true, 20, {200, 30, 200}, true, {200, 190, 200}, 4},
        {"not learned", 16, 1, false, false, 20, {200, 30, 200}, false, {200, 30, 200}, 20},
        {"stock one short of the cost", 16, 1, false, true, 15, {200, 30, 200}, false, {200, 30, 200}, 15},
        {"target at full HP", 16, 0, false, true, 20, {200, 30, 200}, false, {200, 30, 200}, 20},
        {"75 percent to the most hurt", 19, 0, true, true, 40, {150, 190, 20}, true, {150, 190, 170}, 8},
        {"60 percent to everyone", 18, 0, false, true, 30, {10, 200, 100}, true, {130, 200, 200}, 6},
        {"party heal with 9 in its stock", 18, 0, false, true, 9, {10, 200, 100}, false, {10, 200, 100}, 9},
        {"party heal with nobody hurt", 18, 0, false, true, 30, {200, 200, 200}, false, {200, 200, 200}, 30},
        {"a magic without a field effect", 17, 0, false, true, 30, {10, 10, 10}, false, {10, 10, 10}, 30},
        {"a magic id past the table", 24, 0, false, true, 30, {10, 10, 10}, false, {10, 10, 10}, 30},
        {"a member past the party", 16, 3, false, true, 30, {10, 10, 10}, false, {10, 10, 10}, 30},
    };
    for (const MagicCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        // An id outside the table has no learned slot, so it is left unset rather than indexed.
        if (c.magic >= 0 && c.magic < MAGIC_COUNT)
            world->party.learned[c.magic] = c.learned ? 1 : 0;
        world->party.stock[4] = static_cast<std::int16_t>(c.stock);
        world->Hp(c.hpBefore[0], c.hpBefore[1], c.hpBefore[2]);
        EXPECT_EQ(world->data.UseFieldMagic(c.magic, c.member, c.autoTarget), c.used);
        EXPECT_EQ(HpOf(world->party), c.hp);
        // A refusal leaves the stock untouched, so no cost is taken for a use that does nothing.
        EXPECT_EQ(world->party.stock[4], c.stockAfter);
        EXPECT_EQ(world->Sounds(), c.used ? CallLog{Played(8)} : CallLog{});
    }
}

} // namespace

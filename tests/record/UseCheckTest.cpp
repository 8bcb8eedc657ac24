/*
 * Table-driven tests for the party's three usability checks: CheckItemUsable, CheckMagicUsable and
 * CheckSpecialUsable. Each case gets a fresh world from MakeWorld and changes it through its setup
 * lambda, using either the PartyWorld helpers (Hp, Sp, KnockOut, EnterMap) or raw party fields.
 * The check then runs with the case's id and battle flag. Its return value is compared with
 * `single`, and the three mark bytes it writes with `mask`. Cases share no state because every
 * case builds its own world.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "PartyFixture.h"

namespace {

using Setup = std::function<void(PartyWorld&)>;
using Mask = std::array<int, 3>;

// Named values for the check's battle flag, so each case row says where it is checked.
constexpr bool kField = false;
constexpr bool kBattle = true;
// Case rows also use 0x1F, which sets bits 0 to 4, as a state no cure answers to. That makes bit 5
// the lowest effect bit a cure reacts to.
constexpr std::uint32_t kPoison = 1u << 5; // an ailment

// `id` is the item, magic or special kind passed to the check. `single` is the expected return
// value. `mask` holds the marks expected for members 0, 1 and 2. `inBattle` is read only by the
// item and magic checks.
struct CheckCase {
    const char* what;
    int id;
    bool inBattle;
    Setup setup;
    bool single;
    Mask mask;
};

// Widens the three bytes to int. The whole array is then compared in one EXPECT_EQ, and failures
// print as numbers instead of characters.
Mask Read(const std::uint8_t mask[3])
{
    return {mask[0], mask[1], mask[2]};
}

// Setup for cases that check the world exactly as MakeWorld builds it.
void Nothing(PartyWorld&) {}

// Marks per member: 1 valid, 3 selectable without effect; for things that
// are not aimed at one member the first byte answers for the party.
TEST(UseCheckTest, Items)
{
    // The expected return is false for party-wide things and for the fills and drains. For those,
    // the first mark byte carries the party's answer.
    const CheckCase cases[] = {
        {"heal: the hurt member", 0, kField, [](PartyWorld& w) { w.Hp(200, 10, 200); }, true, {0, 1, 0}},
        {"heal in battle: a knocked-out member is not a target",
         0,
         kBattle,
         [](PartyWorld& w) {
             // Member 2 has 0 HP and the knocked-out bit, so in battle it gets 0 even though it is
             // hurt.
             w.Hp(200, 10, 0);
             w.KnockOut(2);
         },
         true,
         {0, 1, 0}},
        {"heal outside battle ignores the knocked-out bit",
         0,
         kField,
         [](PartyWorld& w) {
             // Outside battle the same bit does not turn member 1 into a target, since member 1 is
             // still the hurt one.
             w.Hp(200, 10, 200);
             w.KnockOut(1);
         },
         true,
         {0, 1, 0}},
        {"party heal answers in the first byte too",
         2,
         kField,
         [](PartyWorld& w) { w.Hp(200, 200, 10); },
         false,
         {1, 0, 1}},
        {"party heal, nobody hurt", 2, kField, Nothing, false, {0, 0, 0}},
        {"cure outside battle",
         3,
         kField,
         [](PartyWorld& w) { w.party.members[0].effectBits = kPoison; },
         true,
         {0, 0, 0}},
        {"cure in battle", 3, kBattle, [](PartyWorld& w) { w.party.members[0].effectBits = kPoison; }, true, {1, 0, 0}},
        {"cure: effects below 5 are no ailment",
         15,
         kBattle,
         [](PartyWorld& w) { w.party.members[0].effectBits = 0x1F; },
         true,
         {0, 0, 0}},
        {"party cure in battle",
         4,
         kBattle,
         [](PartyWorld& w) { w.party.members[2].effectBits = 1u << 18; },
         false,
         {1, 0, 1}},
        {"heal-and-cure: ailing but not hurt, in battle",
         5,
         kBattle,
         [](PartyWorld& w) { w.party.members[1].effectBits = kPoison; },
         true,
         {0, 1, 0}},
        {"revive in battle: down 1, hurt 3",
         6,
         kBattle,
         [](PartyWorld& w) {
             // Revive in battle marks the downed member 1 and the hurt member 1 as 3. The full-HP
             // member 2 gets 0.
             w.Hp(0, 100, 200);
             w.KnockOut(0);
         },
         true,
         {1, 3, 0}},
        {"revive outside battle: hurt 3", 16, kField, [](PartyWorld& w) { w.Hp(200, 100, 200); }, true, {0, 3, 0}},
        {"SP: the member short of SP", 8, kField, [](PartyWorld& w) { w.Sp(0, 50, 50); }, true, {1, 0, 0}},
        {"SP in battle: not a knocked-out member",
         9,
         kBattle,
         [](PartyWorld& w) {
             w.Sp(0, 50, 0);
             w.KnockOut(0);
         },
         true,
         {0, 0, 1}},
        {"full restore: a low gauge counts in battle",
         11,
         kBattle,
         [](PartyWorld& w) { w.party.st[2] = 0; },
         true,
         {0, 0, 1}},
        {"full restore: a low gauge does not count outside",
         11,
         kField,
         [](PartyWorld& w) { w.party.st[2] = 0; },
         true,
         {0, 0, 0}},
        {"full restore: a knocked-out member can be chosen",
         11,
         kBattle,
         [](PartyWorld& w) {
             w.Hp(0, 200, 200);
             w.KnockOut(0);
         },
         true,
         {1, 0, 0}},
        {"party restore", 12, kField, [](PartyWorld& w) { w.Sp(50, 10, 50); }, false, {1, 1, 0}},
        {"revive-all outside battle", 13, kField, [](PartyWorld& w) { w.KnockOut(1); }, true, {0, 0, 0}},
        {"revive in battle", 13, kBattle, [](PartyWorld& w) { w.KnockOut(1); }, true, {0, 1, 0}},
        {"party revive in battle", 21, kBattle, [](PartyWorld& w) { w.KnockOut(2); }, false, {1, 0, 1}},
        {"fill a stock below its maximum", 22, kField, Nothing, false, {1, 0, 0}},
        {"fill a full stock", 28, kField, [](PartyWorld& w) { w.party.stock[0] = 200; }, false, {0, 0, 0}},
        {"the last fill is stock 5", 33, kField, [](PartyWorld& w) { w.party.stock[5] = 200; }, false, {0, 0, 0}},
        {"drain with some stock", 34, kField, [](PartyWorld& w) { w.party.stock[3] = 1; }, false, {1, 0, 0}},
        {"drain with no stock", 34, kBattle, Nothing, false, {0, 0, 0}},
        {"drain on a refilling map",
         34,
         kField,
         [](PartyWorld& w) {
             // Map flag bit 7 marks a refilling map. The drain is refused there outside battle,
             // but the next case allows it in battle.
             w.party.stock[3] = 1;
             w.EnterMap(1u << 7);
         },
         false,
         {0, 0, 0}},
        {"drain in battle on a refilling map",
         34,
         kBattle,
         [](PartyWorld& w) {
             w.party.stock[3] = 1;
             w.EnterMap(1u << 7);
         },
         false,
         {1, 0, 0}},
        {"maximum HP seed", 35, kField, [](PartyWorld&) { SetMemberMaxHP(1, 99999, 0); }, true, {1, 0, 1}},
        {"seeds are not for battle", 35, kBattle, Nothing, true, {0, 0, 0}},
        {"first stat seed, member 0 at the cap",
         36,
         kField,
         [](PartyWorld& w) { w.party.statsA[0][0] = 9999; },
         true,
         {0, 1, 3}},
        {"second stat seed serves the third member", 37, kField, Nothing, true, {3, 3, 1}},
        {"third stat seed, member 2 at the cap",
         38,
         kField,
         [](PartyWorld& w) { w.party.statsA[2][2] = 9999; },
         true,
         {1, 1, 0}},
        {"item cooldown in battle",
         0,
         kBattle,
         [](PartyWorld& w) {
             // Bit 31 of partyWordB blocks every item in battle, even with all three members hurt.
             w.Hp(10, 10, 10);
             w.party.partyWordB |= 1u << 31;
         },
         true,
         {0, 0, 0}},
        {"item uses limited, none left",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.Hp(10, 10, 10);
             // partyWordD holds a three-bit count of uses in bits 18 to 20, and bit 28 switches
             // the limit on. Here the count is cleared to 0 with the limit on, so nothing is
             // usable.
             w.party.partyWordD = (w.party.partyWordD & ~(7u << 18)) | 1u << 28;
         },
         true,
         {0, 0, 0}},
        {"no uses left counts only when item uses are limited",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.Hp(10, 200, 200);
             // Both the limit bit and the count are cleared. A zero count then blocks nothing, and
             // the hurt member 0 is marked.
             w.party.partyWordD &= ~(1u << 28 | 7u << 18);
         },
         true,
         {1, 0, 0}},
        {"item uses limited, some left",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.Hp(10, 200, 200);
             // Limit on with 2 uses left, so the hurt member 0 is marked as in the unlimited case.
             w.party.partyWordD = (w.party.partyWordD & ~(7u << 18)) | 1u << 28 | 2u << 18;
         },
         true,
         {1, 0, 0}},
        {"an item without rules", 48, kField, [](PartyWorld& w) { w.Hp(10, 10, 10); }, false, {0, 0, 0}},
        {"a negative item", -5, kField, [](PartyWorld& w) { w.Hp(10, 10, 10); }, false, {0, 0, 0}},
    };
    // The loop is shared by the three tests.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        c.setup(*world);
        // Every byte starts at 9, which no expected mask contains. Any byte the check leaves
        // unwritten therefore fails the comparison.
        std::uint8_t mask[3] = {9, 9, 9};
        EXPECT_EQ(world->data.CheckItemUsable(c.id, mask, c.inBattle), c.single);
        EXPECT_EQ(Read(mask), c.mask);
    }
}

// Magic is checked against its stock (and in battle what has charged); in
// battle a target without effect is 3 and a stock too small shows 2 everywhere.
TEST(UseCheckTest, Magic)
{
    // Returns a setup that puts `value` into stock 4, the stock these heal, cure and revive cases
    // draw on.
    const auto stock4 = [](int value) {
        return [=](PartyWorld& w) { w.party.stock[4] = static_cast<std::int16_t>(value); };
    };
    // Sets stock 4, its charge level (stockRegenSpeed) and its charge progress (stockRegenFrame),
    // then hurts member 1. In battle, the charge gathered so far counts toward the cost.
    const auto charged = [](int stock, int level, int charge) {
        return [=](PartyWorld& w) {
            w.party.stock[4] = static_cast<std::int16_t>(stock);
            w.party.stockRegenSpeed[4] = static_cast<std::uint8_t>(level);
            w.party.stockRegenFrame[4] = static_cast<std::int16_t>(charge);
            w.Hp(200, 100, 200);
        };
    };
    const CheckCase cases[] = {
        {"party heal, 9 in a stock of cost 24, outside battle",
         18,
         kField,
         [&](PartyWorld& w) {
             // Stock 9 is below the cost of 24, and outside battle no charge is added, so every
             // mark stays 0.
             stock4(9)(w);
             w.Hp(10, 200, 200);
         },
         false,
         {0, 0, 0}},
        {"the same in battle without charge", 18, kBattle, charged(9, 0, 0), false, {2, 2, 2}},
        {"in battle the charge covers the rest", 18, kBattle, charged(9, 7, 100), false, {1, 3, 3}},
        {"in battle the charge falls one short", 18, kBattle, charged(9, 7, 79), false, {2, 2, 2}},
        {"a charge level past the table charges nothing", 18, kBattle, charged(9, 9, 30000), false, {2, 2, 2}},
        {"heal one: the hurt member",
         16,
         kField,
         [&](PartyWorld& w) {
             // Stock 16 is enough for the heal-one magic, and only member 0 is hurt.
             stock4(16)(w);
             w.Hp(10, 200, 200);
         },
         true,
         {1, 0, 0}},
        {"heal one in battle: knocked out is 3",
         16,
         kBattle,
         [&](PartyWorld& w) {
             // In battle a knocked-out member is still selectable but without effect, so it shows
             // 3 rather than 0.
             stock4(16)(w);
             w.Hp(0, 10, 200);
             w.KnockOut(0);
         },
         true,
         {3, 1, 3}},
        {"cure-all in battle",
         17,
         kBattle,
         [&](PartyWorld& w) {
             // The cure-all is accepted in battle with the ailing member 2. Outside battle the
             // same setup gives all zeros.
             stock4(10)(w);
             w.party.members[2].effectBits = kPoison;
         },
         false,
         {1, 3, 3}},
        {"cure-all outside battle",
         17,
         kField,
         [&](PartyWorld& w) {
             stock4(10)(w);
             w.party.members[2].effectBits = kPoison;
         },
         false,
         {0, 0, 0}},
        {"revive in battle",
         19,
         kBattle,
         [&](PartyWorld& w) {
             // Stock 32 pays for the revive. The downed member 0 gets 1, and the hurt and full
             // members show 3.
             stock4(32)(w);
             w.Hp(0, 200, 100);
             w.KnockOut(0);
         },
         true,
         {1, 3, 3}},
        {"revive outside battle: hurt members 3",
         19,
         kField,
         [&](PartyWorld& w) {
             // Outside battle nobody is down, so the revive marks only the hurt member 2, as 3.
             stock4(32)(w);
             w.Hp(200, 200, 100);
         },
         true,
         {0, 0, 3}},
        {"other magic in battle", 0, kBattle, [](PartyWorld& w) { w.party.stock[0] = 15; }, false, {1, 1, 1}},
        {"other magic outside battle", 0, kField, [](PartyWorld& w) { w.party.stock[0] = 15; }, false, {0, 0, 0}},
        {"the third member sealed",
         0,
         kBattle,
         [](PartyWorld& w) {
             // The next three cases put the third member under effect bit 7, effect bit 15 or a
             // knockout. Each one clears every mark. Putting bit 7 on member 0 instead changes
             // nothing, so only the third member's state blocks this magic.
             w.party.stock[0] = 15;
             w.party.members[2].effectBits = 1u << 7;
         },
         false,
         {0, 0, 0}},
        {"the third member stopped",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.party.stock[0] = 15;
             w.party.members[2].effectBits = 1u << 15;
         },
         false,
         {0, 0, 0}},
        {"the third member knocked out",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.party.stock[0] = 15;
             w.KnockOut(2);
         },
         false,
         {0, 0, 0}},
        {"another member sealed does not matter",
         0,
         kBattle,
         [](PartyWorld& w) {
             w.party.stock[0] = 15;
             w.party.members[0].effectBits = 1u << 7;
         },
         false,
         {1, 1, 1}},
        {"a magic id past the table", 24, kBattle, Nothing, false, {0, 0, 0}},
    };
    // Same loop as the item test, calling the magic check.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        c.setup(*world);
        std::uint8_t mask[3] = {9, 9, 9};
        EXPECT_EQ(world->data.CheckMagicUsable(c.id, mask, c.inBattle), c.single);
        EXPECT_EQ(Read(mask), c.mask);
    }
}

// The third member's heal (kind 1, 40 SP) and cure (kind 2, 50 SP).
TEST(UseCheckTest, SpecialCommand)
{
    // Sets the third member's SP (sp[2]). The cases use 40 and 39 around the heal's cost, and 50
    // and 49 around the cure's.
    const auto withSp = [](int sp) { return [=](PartyWorld& w) { w.party.sp[2] = static_cast<std::int16_t>(sp); }; };
    const CheckCase cases[] = {
        {"heal, hurt",
         1,
         kBattle,
         [&](PartyWorld& w) {
             // Member 2 is hurt, so the heal is usable and marks the first byte.
             withSp(40)(w);
             w.Hp(200, 200, 10);
         },
         false,
         {1, 0, 0}},
        {"heal, not hurt", 1, kBattle, withSp(40), false, {3, 0, 0}},
        {"heal, one SP short",
         1,
         kBattle,
         [&](PartyWorld& w) {
             // One SP under the heal's cost of 40 blocks it even with a hurt member.
             withSp(39)(w);
             w.Hp(200, 200, 10);
         },
         false,
         {0, 0, 0}},
        {"cure", 2, kBattle, withSp(50), false, {1, 0, 0}},
        {"cure under effect 4",
         2,
         kBattle,
         [&](PartyWorld& w) {
             // Effect bit 4 leaves the cure selectable but without effect, marked 3.
             withSp(50)(w);
             w.party.members[2].effectBits = 1u << 4;
         },
         false,
         {3, 0, 0}},
        {"cure, one SP short", 2, kBattle, withSp(49), false, {0, 0, 0}},
        {"knocked out",
         1,
         kBattle,
         [&](PartyWorld& w) {
             // A knocked-out third member blocks the command even with enough SP.
             withSp(50)(w);
             w.KnockOut(2);
         },
         false,
         {0, 0, 0}},
        {"under effect 6",
         1,
         kBattle,
         [&](PartyWorld& w) {
             // Effect bits 6 and 15 on the third member each block the command.
             withSp(50)(w);
             w.party.members[2].effectBits = 1u << 6;
         },
         false,
         {0, 0, 0}},
        {"under effect 15",
         2,
         kBattle,
         [&](PartyWorld& w) {
             withSp(50)(w);
             w.party.members[2].effectBits = 1u << 15;
         },
         false,
         {0, 0, 0}},
        {"no such kind", 0, kBattle, withSp(50), false, {0, 0, 0}},
        {"no such kind", 3, kBattle, withSp(50), false, {0, 0, 0}},
    };
    // CheckSpecialUsable takes no battle flag, so the cases' inBattle field is not read here.
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = MakeWorld();
        c.setup(*world);
        std::uint8_t mask[3] = {9, 9, 9};
        EXPECT_EQ(world->data.CheckSpecialUsable(c.id, mask), c.single);
        EXPECT_EQ(Read(mask), c.mask);
    }
}

} // namespace

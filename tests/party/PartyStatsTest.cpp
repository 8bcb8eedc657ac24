// The party's numbers: the setters' ranges, levels and experience, the hit
// combo, SP and drain gains, and the factor of damage a member takes.
#include <limits>
#include <string>

#include "PartyWorld.h"
#include "party/HitCombo.h"
#include "party/PartyStats.h"

namespace {

using partytest::PartyBattleTest;
using partytest::SeedDrawing;
using partytest::Within;

class PartyStats : public PartyBattleTest {};

TEST_F(PartyStats, HpAndMaxHpStayInRangeAndKeepThePercentage)
{
    party.maxHp[0] = 50;
    party.hp[0] = 10;
    // SetMemberHP adds the amount to the current HP: 10 + 1000 is clamped to the maximum of 50,
    // and the percentage follows the clamped value.
    SetMemberHP(0, 1000, false);
    EXPECT_EQ(party.hp[0], 50);
    EXPECT_EQ(party.hpPercent[0], 100);
    // The most negative int32 amount does not wrap around: 50 plus it is clamped to 0.
    SetMemberHP(0, std::numeric_limits<std::int32_t>::min(), false);
    EXPECT_EQ(party.hp[0], 0);
    EXPECT_EQ(party.hpPercent[0], 0);

    struct Case {
        const char* name;
        std::int32_t value;
        std::uint32_t abilities;
        std::int32_t maxHp;
    };
    // Bit 25 alone raises the maximum (80000 reaches the 99999 cap), bit 26 alone lowers it to
    // four fifths (80000 becomes 64000), and with both bits set neither applies.
    const Case cases[] = {
        {"raised by bit 25 and capped", 80000, 1u << 25, 99999},
        {"lowered by bit 26", 80000, 1u << 26, 64000},
        {"both bits leave it as it is", 80000, (1u << 25) | (1u << 26), 80000},
        {"none", 1234, 0, 1234},
        {"a negative maximum is 0", -5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // HP is put back to 500 for each case, so the check below shows the current HP clamped to
        // each new maximum.
        party.hp[1] = 500;
        SetMemberMaxHP(1, c.value, c.abilities);
        // The base maximum keeps the raw value, even -5, while the effective maximum is clamped at
        // 0.
        EXPECT_EQ(party.baseMaxHp[1], c.value);
        EXPECT_EQ(party.maxHp[1], c.maxHp);
        EXPECT_EQ(party.hp[1], std::min(500, c.maxHp));
    }
    SetMemberMaxHP(2, 0, 0);
    EXPECT_EQ(party.hpPercent[2], 100) << "a maximum of 0 counts as full";
}

TEST_F(PartyStats, SpStStocksAndMoneyAddWideThenClamp)
{
    party.sp[0] = 10;
    // 10 + 40000 is clamped to member 0's maximum SP of 50 rather than being cut to 16 bits first.
    SetMemberMP(0, 40000, false);
    EXPECT_EQ(party.sp[0], 50) << "no 16-bit wrap";
    SetMemberMP(0, -70000, false);
    EXPECT_EQ(party.sp[0], 0);
    party.st[1] = 5;
    // ST is clamped the same way: 5 + 70000 stops at member 1's maximum of 100.
    SetMemberGauge(1, 70000, false, false);
    EXPECT_EQ(party.st[1], 100);
    party.stockMax[3] = 30;
    party.stock[3] = 2;
    // Stocks clamp to their own stockMax, so 2 + 65535 gives 30.
    SetPartyStock(3, 65535, false);
    EXPECT_EQ(party.stock[3], 30);

    party.money = 3;
    // Money is floored at 0 and capped at 99,999,999; the int64 amount below shows the argument is
    // wider than int32.
    SetMoney(-5, false);
    EXPECT_EQ(party.money, 0u);
    party.money = 99'999'000;
    SetMoney(std::numeric_limits<std::int32_t>::max(), false);
    EXPECT_EQ(party.money, 99'999'999u);
    SetMoney(std::numeric_limits<std::int64_t>::min() / 2, false);
    EXPECT_EQ(party.money, 0u);
}

// Raising the maximum ST sets the gauge to the new maximum, from 20 to 150; the gauge itself
// cannot pass 255, so a maximum of 300 leaves it at 255, and neither fill raises a gauge event.
TEST_F(PartyStats, AHigherMaximumStFillsTheGauge)
{
    party.st[0] = 20;
    SetMemberMaxGauge(0, 150);
    EXPECT_EQ(party.maxSt[0], 150);
    EXPECT_EQ(party.st[0], 150);
    SetMemberMaxGauge(0, 300);
    EXPECT_EQ(party.st[0], 255);
    EXPECT_FALSE(GaugeEvent::IsSet(party.members[0].flags)) << "no flash";
}

TEST_F(PartyStats, GaugeEventsAtEachMembersThreshold)
{
    // Each member's ST threshold; reaching the threshold itself does not count as dropping below
    // it.
    const int thresholds[PARTY_MEMBER_COUNT] = {10, 15, 5};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        SCOPED_TRACE(m);
        BattleMember& record = party.members[m];
        record.flags = 0;
        party.st[m] = static_cast<std::int16_t>(thresholds[m] + 1);
        // threshold + 1 minus 1 lands exactly on the threshold, which raises no event.
        SetMemberGauge(m, -1, true, false);
        EXPECT_EQ(GaugeEvent::Get(record.flags), 0u) << "still at the threshold";
        // StFullSinceAction is set first so the next drop can be seen to clear it; going one below
        // the threshold sets event 2.
        record.flags2 = StFullSinceAction::kMask;
        SetMemberGauge(m, -1, true, false);
        EXPECT_EQ(GaugeEvent::Get(record.flags), 2u) << "dropped below it";
        EXPECT_FALSE(StFullSinceAction::IsSet(record.flags2));
        // 90 + 10 fills the gauge, which sets event 1.
        party.st[m] = 90;
        SetMemberGauge(m, 10, true, false);
        EXPECT_EQ(GaugeEvent::Get(record.flags), 1u) << "filled";
    }
}

TEST_F(PartyStats, ExperienceGivesSeveralLevelsAndStopsAt255)
{
    party.level[0] = 1;
    party.exp[0] = 0;
    party.baseMaxHp[0] = 100;
    party.hp[0] = 30;
    // 2500 experience at level 1 gives two levels with 500 left over, so each of these levels
    // takes 1000; max HP grows by member 0's 20 per level from the base of 100 to 140.
    AddMemberExp(0, 2500, false);
    EXPECT_EQ(party.level[0], 3);
    EXPECT_EQ(party.exp[0], 500);
    EXPECT_EQ(party.maxHp[0], 140);
    EXPECT_EQ(party.hp[0], 140) << "refilled";
    // Sound 30 plays once for the call although two levels were gained.
    EXPECT_EQ(Times(TakeSounds(), 30), 1);

    party.level[1] = 254;
    party.exp[1] = 900;
    // 900 + 300 reaches level 255; the 200 over is dropped and experience is left at 0.
    AddMemberExp(1, 300, false);
    EXPECT_EQ(party.level[1], 255);
    EXPECT_EQ(party.exp[1], 0);
    AddMemberExp(1, 5000, false);
    EXPECT_EQ(party.level[1], 255);
    EXPECT_EQ(party.exp[1], 0) << "nothing is added at 255";
    // With the last argument true, experience is added even at level 255, and 40000 is clamped to
    // 32767, the int16 maximum.
    AddMemberExp(1, 40000, true);
    EXPECT_EQ(party.exp[1], 32767) << "cut to the field, not wrapped";
}

TEST_F(PartyStats, ALevelUpGrowsTheBaseStatsByTheTableAndRefills)
{
    struct Case {
        int member, level;
        std::int16_t growth[4];
    };
    // Each member's growth of the four base stats, by the level it rises from; member 0 from level
    // 5, for example, gains 2, 0, 1 and 1.
    const Case cases[] = {
        {0, 1, {2, 0, 1, 0}}, {0, 5, {2, 0, 1, 1}}, {1, 1, {1, 0, 1, 1}},
        {1, 3, {2, 0, 1, 1}}, {2, 1, {0, 2, 0, 1}}, {2, 2, {1, 2, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member * 1000 + c.level);
        party.level[c.member] = static_cast<std::int16_t>(c.level);
        for (int s = 0; s < 4; ++s)
            party.statsA[c.member][s] = 100;
        // The member starts knocked out with no HP, SP or ST, so the checks show the level-up
        // revives it and refills all three.
        KnockedOut::Set(party.members[c.member].state, 1);
        party.hp[c.member] = 0;
        party.sp[c.member] = 0;
        party.st[c.member] = 0;
        LevelUpMember(c.member);
        EXPECT_EQ(party.level[c.member], c.level + 1);
        // The panel's level text starts with the new level's digit; every level here stays
        // single-digit.
        EXPECT_EQ(panel.HudLevelText[c.member][0], static_cast<char16_t>(u'0' + c.level + 1)) << "the panel's level";
        for (int s = 0; s < 4; ++s)
            EXPECT_EQ(party.statsA[c.member][s], 100 + c.growth[s]) << "stat " << s;
        EXPECT_FALSE(party.IsKnockedOut(c.member));
        EXPECT_EQ(party.hp[c.member], party.maxHp[c.member]);
        EXPECT_EQ(party.sp[c.member], party.maxSp[c.member]);
        EXPECT_EQ(party.st[c.member], party.maxSt[c.member]);
        EXPECT_EQ(GaugeEvent::Get(party.members[c.member].flags), 1u) << "the gauge flashes as full";
    }
    // Base max HP growth per level for members 0, 1 and 2; from 99990 each member reaches the
    // 99999 cap, since even 12 is enough to pass it.
    const int maxHpGrowth[PARTY_MEMBER_COUNT] = {20, 16, 12};
    for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
        party.baseMaxHp[m] = 99990;
        party.level[m] = 10;
        LevelUpMember(m);
        EXPECT_EQ(party.baseMaxHp[m], std::min(99990 + maxHpGrowth[m], 99999));
        party.baseMaxHp[m] = 1000;
        LevelUpMember(m);
        EXPECT_EQ(party.baseMaxHp[m], 1000 + maxHpGrowth[m]) << "member " << m;
    }
}

// One counted hit starts the combo at 1; a hit HIT_COMBO_GAP ticks later still adds to it, but one
// tick more makes the next hit restart it at 1 while the best combo keeps 2.
TEST_F(PartyStats, HitsWithin120FramesKeepTheCombo)
{
    AdvancePartyCounter999();
    EXPECT_EQ(ComboCount::Get(party.partyWordA), 1u);
    for (int i = 0; i < HIT_COMBO_GAP; ++i)
        TickHitCombo();
    AdvancePartyCounter999();
    EXPECT_EQ(ComboCount::Get(party.partyWordA), 2u);
    for (int i = 0; i < HIT_COMBO_GAP + 1; ++i)
        TickHitCombo();
    AdvancePartyCounter999();
    EXPECT_EQ(ComboCount::Get(party.partyWordA), 1u);
    EXPECT_EQ(BestCombo::Get(party.partyWordA), 2u);
    EXPECT_EQ(std::u16string(panel.HudHitText), u"1") << "the panel shows the restarted combo";

    // The combo stops at 999: 998 plus two hits is 999, and at that count the red value is 255,
    // giving colour B 0xFFFF0000.
    ComboCount::Set(party.partyWordA, 998);
    AdvancePartyCounter999();
    AdvancePartyCounter999();
    EXPECT_EQ(ComboCount::Get(party.partyWordA), 999u);
    EXPECT_EQ(party.hitCountRed, 255);
    EXPECT_EQ(party.hitCountColorB, 0xFFFF0000u);
}

TEST_F(PartyStats, TheComboFadesFrom121AndStopsAt152)
{
    // Starting at 2 with the frame count cleared, one hit gives combo 3, whose red value of 24
    // (0x18) sits in bits 16 to 23 of colour B, below the alpha.
    ComboCount::Set(party.partyWordA, 2);
    FramesSinceHit::Clear(party.partyWordA);
    AdvancePartyCounter999(); // combo 3: red 24
    EXPECT_EQ(party.hitCountColorA, 0xFF000000u);
    EXPECT_EQ(party.hitCountColorB, 0xFF180000u);
    struct Step {
        int frame;
        std::uint32_t alpha;
    };
    // Alpha holds at 255 through frame 120, then drops 8 per frame: 121 gives 247, 140 gives 95
    // (255 − 8 × 20), and at 152 it would be −1, so it is floored at 0.
    const Step steps[] = {{120, 255}, {121, 247}, {140, 95}, {152, 0}};
    // frame carries over between steps, so the ticks add up to each step's frame number.
    int frame = 0;
    for (const Step& step : steps) {
        for (; frame < step.frame; ++frame)
            TickHitCombo();
        SCOPED_TRACE(step.frame);
        EXPECT_EQ(party.hitCountColorA >> 24, step.alpha);
        EXPECT_EQ(party.hitCountColorB, (step.alpha << 24) + 0x180000u);
    }
    TickHitCombo();
    EXPECT_EQ(FramesSinceHit::Get(party.partyWordA), 152u) << "the count stops";
}

TEST_F(PartyStats, DamageFactorByElementGuardAndAbilities)
{
    struct Case {
        const char* name;
        int elementLevel;
        bool useElement;
        int element;
        int defenceUp; // -1 none
        bool abilityDown;
        std::uint32_t abilities;
        // Conditions the successive GameRandom draws must meet, in order; SeedDrawing gives a seed
        // whose draws meet them.
        std::vector<std::function<bool(int)>> draws;
        float factor;
    };
    // Element level 0 gives 0.4, 3 gives 1.0, 4 gives 1.5 and 7 gives 3.5; defence-up multiplies
    // by 5/6 at level 0 and 2/3 at level 1, ability down by 4/3; bit 15 halves on a draw below
    // 3276 and bit 18 doubles on a draw below 8192, bit 15 drawing first. Level 4 with both
    // hitting is 1.5 × 0.5 × 2 = 1.5.
    const Case cases[] = {
        {"weakest element level", 0, true, 0, -1, false, 0, {}, 0.4f},
        {"level 3 is plain", 3, true, 1, -1, false, 0, {}, 1.0f},
        {"strongest element level", 7, true, 2, -1, false, 0, {}, 3.5f},
        {"no element asked", 7, false, 2, -1, false, 0, {}, 1.0f},
        {"element 4 is none", 7, true, 4, -1, false, 0, {}, 1.0f},
        {"defence-up level 0", 3, true, 0, 0, false, 0, {}, 0.8333334f},
        {"defence-up level 1", 3, true, 0, 1, false, 0, {}, 0.6666667f},
        {"defence-up level 2 on level 6", 6, true, 0, 2, false, 0, {}, 1.25f},
        {"defence-up level 3 and ability down", 3, true, 0, 3, true, 0, {}, 0.25f * 1.3333334f},
        {"ability down alone", 1, true, 0, -1, true, 0, {}, 0.55f * 1.3333334f},
        {"bit 15 halves on a low draw", 3, true, 0, -1, false, 1u << 15, {Within(0, 3276)}, 0.5f},
        {"bit 15 keeps on a high draw", 3, true, 0, -1, false, 1u << 15, {Within(3276, 32768)}, 1.0f},
        {"bit 18 doubles on a low draw", 3, true, 0, -1, false, 1u << 18, {Within(0, 8192)}, 2.0f},
        {"bits 15 then 18", 4, true, 0, -1, false, (1u << 15) | (1u << 18), {Within(0, 3276), Within(0, 8192)}, 1.5f},
        {"bit 15 misses, 18 hits",
         4,
         true,
         0,
         -1,
         false,
         (1u << 15) | (1u << 18),
         {Within(3276, 32768), Within(0, 8192)},
         3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleMember& record = party.members[1];
        // The same record serves every case, so its effect bits are cleared each time.
        record.effectBits = 0;
        // The & 3 keeps the index in range for element 4, which writes slot 0 but still yields
        // 1.0.
        party.elementLevel[1][c.element & 3] = static_cast<std::uint8_t>(c.elementLevel);
        if (c.defenceUp >= 0) {
            record.effectBits |= 1u << EFFECT_DEFENCE_UP;
            DefenceUpLevel::Set(record.boostLevels, static_cast<std::uint32_t>(c.defenceUp));
        }
        if (c.abilityDown)
            record.effectBits |= 1u << EFFECT_ABILITY_DOWN;
        party.abilityBits[1] = c.abilities;
        // The same seed drives the checked call and both replays below.
        const std::uint32_t seed = SeedDrawing(c.draws);
        SeedGameRandom(seed);
        // The table's factors are f32 values, taken as they stand.
        EXPECT_EQ(GetMemberDamageFactor(1, c.useElement, c.element), c.factor);
        // Exactly the draws of the worn abilities were taken.
        SeedGameRandom(seed);
        // Skipping exactly draws.size() values gives the draw that should follow the call;
        // matching it shows the call took no more and no fewer draws, and none in cases without
        // bits 15 or 18.
        for (std::size_t i = 0; i < c.draws.size(); ++i)
            GameRandom();
        const int next = GameRandom();
        SeedGameRandom(seed);
        GetMemberDamageFactor(1, c.useElement, c.element);
        EXPECT_EQ(GameRandom(), next);
    }
}

TEST_F(PartyStats, DrainHealsWithinTheEnemysHpAndTheMissingHp)
{
    enemies.Records[3].Hp = 20;
    party.hp[0] = 50;
    // The heal is limited to the enemy's 20 HP, so 35 drained heals 20; with the last argument
    // true, one heal popup appears.
    DrainHealMember(0, 3, 35, true);
    EXPECT_EQ(party.hp[0], 70) << "no more than the enemy had";
    EXPECT_EQ(Popups(POPUP_HEAL), 1);
    // A second drain of 20 still heals 20, so the enemy's HP was not lowered; the third is cut to
    // the 10 member 0 lacks of its maximum of 100.
    DrainHealMember(0, 3, 20, false);
    EXPECT_EQ(party.hp[0], 90);
    DrainHealMember(0, 3, 20, false);
    EXPECT_EQ(party.hp[0], 100) << "no more than is missing";

    touch.flags = 1; // fixed damage: a share of MaxHP, more for the frailer members
    party.maxHp[1] = 1000;
    party.hp[1] = 100;
    DrainHealMember(1, 3, 20, false);
    EXPECT_EQ(party.hp[1], 125); // 1000 × 0.02 / 0.8
    party.hp[2] = 10;
    DrainHealMember(2, 3, 1, false);
    EXPECT_EQ(party.hp[2], 11) << "at least 1";
}

// The game's rule: the drain's popup tells what the member really gained,
// the heal after both caps, not the amount drained.
TEST_F(PartyStats, TheDrainPopupShowsTheHealTheMemberGot)
{
    enemies.Records[3].Hp = 20;
    party.hp[0] = 95;
    // Both caps come before the popup text: min(15, 20) is 15, then min(15, 100 − 95) is 5.
    DrainHealMember(0, 3, 15, true);
    ASSERT_EQ(Popups(POPUP_HEAL), 1);
    EXPECT_EQ(std::u16string(effect.Popups().back().text), u"5") << "15 drained, 5 missing";
}

TEST_F(PartyStats, HittingGivesSpUpToTheMaximum)
{
    party.sp[0] = 10;
    party.sp[2] = 10;
    // Each call gives 2 SP to members 0 and 1 and 1 to member 2, never past the maximum of 50.
    AddMemberMPCapped(0);
    AddMemberMPCapped(2);
    EXPECT_EQ(party.sp[0], 12);
    EXPECT_EQ(party.sp[2], 11);
    party.sp[1] = 10;
    AddMemberMPCapped(1);
    EXPECT_EQ(party.sp[1], 12);
    party.sp[1] = 49;
    AddMemberMPCapped(1);
    EXPECT_EQ(party.sp[1], 50);
    // A marker in the panel's SP text shows whether the panel is rewritten; at full SP it is not.
    panel.HudSpText[1][0] = u'x';
    AddMemberMPCapped(1);
    EXPECT_EQ(panel.HudSpText[1][0], u'x') << "nothing missing, the panel is not told";
}

// SP healing gives what is missing and shows that much.
TEST_F(PartyStats, SpHealingShowsWhatItGave)
{
    party.sp[1] = 45;
    // 50 is offered with 5 missing; SP stops at the maximum of 50, and the popup text comes from
    // the 5 actually added.
    HealMemberMP(1, 50, true, true);
    EXPECT_EQ(party.sp[1], 50);
    ASSERT_FALSE(effect.Popups().empty());
    EXPECT_EQ(std::u16string(effect.Popups().back().text), u"5") << "5 missing of the 50 given";
}

} // namespace

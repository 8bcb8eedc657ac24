// Status effects on a member's and an enemy's block: what applying one
// does, the ascending list and its shown icon, durations, marks, poison,
// slip and cure.
#include "fakes/RecordingText.h"
#include "PartyWorld.h"
#include "fakes/FakeEnemyGroup.h"
#include "party/StatusEffects.h"

namespace {

using partytest::PartyBattleTest;
using partytest::SeedDrawing;
using partytest::Within;

// Fixture helpers that read a status block. Order and MarkKinds copy only the counted prefix of
// effectOrder and markKind, so entries past the count never enter a comparison. Shown returns the
// effect number at the shown index, not the index itself.
class StatusEffects : public PartyBattleTest {
protected:
    void Apply(int member, int status, int level = 0)
    {
        // Every Apply goes in from the party side, with the member's own index as the owner, at
        // level 0 unless a level is given.
        ApplyHitStatusEffects(party.members[member], EFFECT_SIDE_PARTY, member, status, level);
    }

    // One bit per listed effect number, so Bits({0, 4}) is 0x11. A repeated number changes
    // nothing, since the bits are ORed.
    static std::uint32_t Bits(std::initializer_list<int> effects)
    {
        std::uint32_t bits = 0;
        for (const int e : effects)
            bits |= 1u << e;
        return bits;
    }

    static std::vector<int> Order(const StatusEffectBlock& block)
    {
        // The list length lives in the ActiveEffectCount field of effectState, not in the array.
        const int count = static_cast<int>(ActiveEffectCount::Get(block.effectState));
        return {block.effectOrder, block.effectOrder + count};
    }

    static std::vector<int> MarkKinds(const StatusEffectBlock& block)
    {
        // Marks have their own count field, separate from the active list, because a mark can
        // outlive its effect.
        const int count = static_cast<int>(MarkCount::Get(block.effectState));
        return {block.markKind, block.markKind + count};
    }

    static int Shown(const StatusEffectBlock& block)
    {
        return block.effectOrder[ShownEffectIndex::Get(block.effectState)];
    }
};

// Each case starts from a fresh party. It checks the bits, the sorted list and the marks. For
// "ability down ends the guards and attack-up", marks 0, 1, 2 and 4 stand before 13 is applied.
// Mark 0 is shown, so it stays. Pending marks 1 and 4 belong to ended effects, so they go. Mark
// 2's effect survives, so it stays, and 13 is added: {0, 2, 13}.
TEST_F(StatusEffects, ApplyingByWhatIsActive)
{
    struct Case {
        const char* name;
        std::vector<int> before; // applied first, in order
        int effect;
        std::uint32_t bits;
        std::vector<int> marks; // the first shows at once; an ended effect's pending mark goes
    };
    const Case cases[] = {
        {"a first ailment", {}, 9, Bits({9}), {9}},
        {"poison again changes nothing", {5}, 5, Bits({5}), {5}},
        {"defence-up with attack-up ends ability down", {13, 0}, 1, Bits({0, 1}), {13, 0, 1}},
        {"attack-up alone keeps ability down", {13}, 0, Bits({0, 13}), {13, 0}},
        {"protection with attack-up ends ability down and pierce", {14, 13, 0}, 4, Bits({0, 4}), {14, 0, 4}},
        {"ability down ends the guards and attack-up", {0, 1, 2, 4}, 13, Bits({2, 13}), {0, 2, 13}},
        {"pierce ends defence-up and protection", {1, 4, 0}, 14, Bits({0, 14}), {1, 0, 14}},
        {"curse ends every boost", {0, 2, 3, 5}, 17, Bits({5, 17}), {0, 5, 17}},
        {"no boost under curse", {17}, 0, Bits({17}), {17}},
        {"no speed under stop", {15}, 2, Bits({15}), {15}},
        {"stop ends speed", {2}, 15, Bits({15}), {2, 15}},
        {"slow and bind end speed", {2, 10}, 9, Bits({9, 10}), {2, 10, 9}},
        {"speed ends slow and bind", {9, 10}, 2, Bits({2}), {9, 2}},
        {"hardening and fragile end each other", {3}, 16, Bits({16}), {3, 16}},
        {"fragile ended by hardening", {16}, 3, Bits({3}), {16, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls the base SetUp again, because the fixture's SetUp runs only once per test and
        // effects would otherwise carry over from the previous case.
        PartyBattleTest::SetUp();
        for (const int e : c.before)
            Apply(1, e);
        Apply(1, c.effect);
        const BattleMember& record = party.members[1];
        EXPECT_EQ(record.effectBits, c.bits);
        std::vector<int> ascending;
        // The expected list is the set bits scanned upward from 0. This holds the list to
        // ascending effect number, whatever order the effects were applied in.
        for (int e = 0; e < STATUS_EFFECT_COUNT; ++e)
            if ((c.bits >> e) & 1u)
                ascending.push_back(e);
        EXPECT_EQ(Order(record), ascending);
        EXPECT_EQ(MarkKinds(record), c.marks);
    }
}

TEST_F(StatusEffects, AnActiveBoostRestartsAndReplacesItsPendingMark)
{
    Apply(0, EFFECT_ATTACK_UP, 0);
    Apply(0, EFFECT_POISON);
    BattleMember& record = party.members[0];
    // 500 is far from both 0 and any fresh duration, so restarting a timer and keeping it can be
    // told apart.
    record.effectTicks[EFFECT_ATTACK_UP] = 500;
    record.effectTicks[EFFECT_POISON] = 500;
    // The first mark shows; the attack-up mark that replaces nothing pending is added.
    Apply(0, EFFECT_ATTACK_UP, 2);
    EXPECT_EQ(record.effectTicks[EFFECT_ATTACK_UP], 0);
    EXPECT_EQ(AttackUpLevel::Get(record.boostLevels), 2u);
    // Mark 0 is level-0 attack-up, already shown. Mark 5 is poison, still pending. The new pending
    // attack-up mark at level 2 comes third.
    EXPECT_EQ(MarkKinds(record), (std::vector<int>{0, 5, 0}));
    EXPECT_EQ(record.markLevel[2], 2);
    // A different level for the same boost overwrites the pending mark's level in place at index 2
    // instead of adding a fourth mark.
    Apply(0, EFFECT_ATTACK_UP, 3);
    EXPECT_EQ(MarkKinds(record), (std::vector<int>{0, 5, 0})) << "the pending level-2 mark was replaced";
    EXPECT_EQ(record.markLevel[2], 3);
    Apply(0, EFFECT_ATTACK_UP, 3);
    EXPECT_EQ(MarkCount::Get(record.effectState), 3u) << "same level: no new mark";
    Apply(0, EFFECT_POISON);
    EXPECT_EQ(record.effectTicks[EFFECT_POISON], 500) << "an ailment keeps its remaining time";

    Apply(0, EFFECT_DEFENCE_UP, 7);
    EXPECT_EQ(DefenceUpLevel::Get(record.boostLevels), 3u) << "levels above 3 read as 3";
    // Effect 4, named protection in the cases above, is applied at level 0 yet its charge reads 5:
    // the charge does not follow the level.
    Apply(0, 4);
    EXPECT_EQ(ProtectionCharge::Get(record.boostLevels), 5u);
}

TEST_F(StatusEffects, ImmunityAndSideEffectsOnMembers)
{
    // An immune bit blocks the whole application: no effect bit and no mark.
    party.members[0].immuneEffects = 1u << EFFECT_MAGIC_SEAL;
    Apply(0, EFFECT_MAGIC_SEAL);
    EXPECT_EQ(party.members[0].effectBits, 0u);
    EXPECT_EQ(MarkCount::Get(party.members[0].effectState), 0u);

    // Skill seal stops member 0's skill but not its plain attack.
    ActionState::Set(party.members[0].state, ACTION_ATTACK);
    // Attack level 1 is treated as member 0's skill, so skill seal cancels it. Member 2 at level 0
    // keeps its plain attack.
    AttackLevel::Set(party.members[0].state, 1);
    Apply(0, EFFECT_SKILL_SEAL);
    EXPECT_EQ(Action(0), ACTION_FREE);
    ActionState::Set(party.members[2].state, ACTION_ATTACK);
    AttackLevel::Set(party.members[2].state, 0);
    Apply(2, EFFECT_SKILL_SEAL);
    EXPECT_EQ(Action(2), ACTION_ATTACK);

    ActionState::Set(party.members[2].state, ACTION_MAGIC);
    Apply(2, EFFECT_MAGIC_SEAL);
    EXPECT_EQ(Action(2), ACTION_FREE);
    ActionState::Set(party.members[1].state, ACTION_ATTACK);
    Apply(1, EFFECT_STOP);
    EXPECT_EQ(Action(1), ACTION_FREE);

    // Slip starts from this frame's movement; slow halves it, bind stops it.
    BattleMember& record = party.members[0];
    // Movement this frame is +4 in x and −2 in y, which slip copies into the slide. Slow then
    // halves 4 to 2, and bind zeroes it.
    record.prevX = record.x - 4.0f;
    record.prevY = record.y + 2.0f;
    Apply(0, EFFECT_SLIP);
    EXPECT_EQ(record.slideX, 4.0f);
    EXPECT_EQ(record.slideY, -2.0f);
    Apply(0, EFFECT_SLOW);
    EXPECT_EQ(record.slideX, 2.0f);
    Apply(0, EFFECT_BIND);
    EXPECT_EQ(record.slideX, 0.0f);
    Apply(0, EFFECT_POISON);
    // The poison tick counter starts from 0 when poison is first applied.
    EXPECT_EQ(PoisonTicks::Get(record.effectState), 0u);
}

TEST_F(StatusEffects, AnEnemyBlockTakesTheEnemysImmunityRowAndHelpers)
{
    enemies.SetEnemyCount(2);
    EnemyRecord& enemy = enemies.Records[1];
    enemy.ImmunityMask = 1u << EFFECT_POISON;
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_POISON, 0);
    EXPECT_EQ(enemy.Status.effectBits, 0u);
    enemy.PosX = 100.0f;
    enemy.PrevX = 97.0f;
    // PosX − PrevX = 100 − 97 = 3 goes into InertiaX, not into a separate slide field.
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_SLIP, 0);
    EXPECT_EQ(enemy.InertiaX, 3.0f) << "an enemy's slide is the velocity it carries";
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_SKILL_SEAL, 0);
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_BIND, 0);
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_STOP, 0);
    // Stop cancels the enemy's action and movement: both wait the cancel's 120 frames.
    EXPECT_EQ(enemy.ActionCooldownAll, 120);
    EXPECT_EQ(enemy.MoveCooldownAll, 120);
    EXPECT_EQ(enemy.InertiaX, 0.0f);
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_ATTACK_UP, 2);
    EXPECT_EQ(AttackUpLevel::Get(enemy.Status.boostLevels), 2u);
    // Attack-up was applied last but sits first, because the list stays sorted by effect number.
    EXPECT_EQ(Order(enemy.Status), (std::vector<int>{0, 6, 10, 11, 15}));

    // The enemy row: curse lasts 600 frames there, 7200 for the party.
    ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, 1, EFFECT_CURSE, 0);
    Apply(0, EFFECT_CURSE);
    // ASSERT stops at the first frame where the enemy's curse disagrees, and reports it. Curse
    // must end exactly on the 600th counted tick of the enemy row, while the party row keeps it.
    for (int frame = 1; frame <= 600; ++frame) {
        TickStatusEffects(enemy.Status, EFFECT_ROW_ENEMY, true);
        TickStatusEffects(party.members[0], EFFECT_ROW_PARTY, true);
        ASSERT_EQ(enemy.Status.HasEffect(EFFECT_CURSE), frame < 600) << frame;
    }
    EXPECT_TRUE(party.members[0].HasEffect(EFFECT_CURSE));
}

// What taking hold does to an enemy: slot 0 keeps its immunities like any
// other, a magic seal stops the action only while the enemy's magic circle
// lives, and a bind breaks off a vanishing action. A cancelled action waits
// the cancel's 120 frames.
TEST_F(StatusEffects, AnEnemyIsSealedOrBoundByWhatItIsDoing)
{
    struct Case {
        const char* what;
        int slot, effect;
        bool immune, circle, vanishing;
        bool holds;
        int actionWait;
    };
    // The action wait is 120 only when the effect actually breaks off an action: a seal with a
    // live circle, or a bind during the vanishing action.
    const Case cases[] = {
        {"slot 0 immune to poison", 0, EFFECT_POISON, true, false, false, false, 0},
        {"slot 0 poisoned", 0, EFFECT_POISON, false, false, false, true, 0},
        {"magic seal while its circle lives", 1, EFFECT_MAGIC_SEAL, false, true, false, true, 120},
        {"magic seal without a circle", 1, EFFECT_MAGIC_SEAL, false, false, false, true, 0},
        {"magic seal on slot 0 while its circle lives", 0, EFFECT_MAGIC_SEAL, false, true, false, true, 120},
        {"bind while it vanishes", 1, EFFECT_BIND, false, false, true, true, 120},
        {"bind on slot 0 while it vanishes", 0, EFFECT_BIND, false, false, true, true, 120},
        {"bind while it stands", 1, EFFECT_BIND, false, false, false, true, 0},
    };
    // One placer serves every case; Place re-puts the slot each time, and the circles are cleared
    // so a circle from an earlier case cannot count.
    fakes::FakeEnemyGroup placer{enemies};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        circles.ClearMagicCircles();
        EnemyRecord& enemy = placer.Place(c.slot, 300, 200);
        enemies.SetEnemyCount(2);
        enemy.ImmunityMask = c.immune ? 1u << c.effect : 0u;
        // vanish lives only for one loop pass. Its address goes into ActionDefs and is reset to
        // null at the end of the pass, so no pointer to it remains afterwards.
        EnemyActionDef vanish{};
        vanish.ActionType = 17; // a vanishing action
        if (c.vanishing) {
            placer.OwnKind(c.slot).ActionCount = 1;
            enemies.ActionDefs[c.slot] = &vanish;
            enemy.FlagsA |= FLAGS_A_ACTION_RUNNING | FLAGS_A_MAY_ACT;
            enemy.FlagsC |= FLAGS_C_ACTING;
        }
        if (c.circle)
            circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_ENEMY, c.slot, 80, 0, false);
        ApplyHitStatusEffects(enemy.Status, EFFECT_SIDE_ENEMY, c.slot, c.effect, 0);
        EXPECT_EQ(enemy.Status.HasEffect(c.effect), c.holds);
        EXPECT_EQ(enemy.ActionCooldownAll, c.actionWait);
        enemies.ActionDefs[c.slot] = nullptr;
    }
}

TEST_F(StatusEffects, EffectsRunOutByTheirRowOnlyWhileCounted)
{
    Apply(1, EFFECT_HARDENING);
    Apply(1, EFFECT_BIND);
    BattleMember& record = party.members[1];
    // With counting off, the tick advances nothing: hardening's timer stays 0. Only the next 900
    // counted ticks run it out.
    TickStatusEffects(record, EFFECT_ROW_PARTY, false);
    EXPECT_EQ(record.effectTicks[EFFECT_HARDENING], 0);
    for (int frame = 1; frame < 900; ++frame)
        TickStatusEffects(record, EFFECT_ROW_PARTY, true);
    EXPECT_TRUE(record.HasEffect(EFFECT_HARDENING));
    // The 900th counted tick ends hardening. Bind remains and runs out within 1200 counted ticks
    // in all.
    TickStatusEffects(record, EFFECT_ROW_PARTY, true);
    EXPECT_FALSE(record.HasEffect(EFFECT_HARDENING));
    EXPECT_EQ(Order(record), std::vector<int>{EFFECT_BIND});
    for (int frame = 900; frame < 1200; ++frame)
        TickStatusEffects(record, EFFECT_ROW_PARTY, true);
    EXPECT_EQ(record.effectBits, 0u);
    EXPECT_TRUE(Order(record).empty());
}

// The party's frame runs a member's effects out by the party row.
TEST_F(StatusEffects, EffectsRunOutThroughThePartyFrame)
{
    Apply(1, EFFECT_HARDENING);
    // 899 party frames leave hardening in place and the 900th ends it, so the frame counts one
    // party-row tick for member 1 each frame.
    Frames(899);
    EXPECT_TRUE(party.members[1].HasEffect(EFFECT_HARDENING));
    Frame();
    EXPECT_FALSE(party.members[1].HasEffect(EFFECT_HARDENING)) << "900 frames for a member";
}

TEST_F(StatusEffects, TheShownIconStaysAsTheListChangesAndCyclesEvery60Frames)
{
    BattleMember& record = party.members[2];
    // Applying 9 and then 3 gives the list {3, 9}. The shown index moves to 1 so that it still
    // points at 9.
    Apply(2, 9);
    Apply(2, 3);
    EXPECT_EQ(Order(record), (std::vector<int>{3, 9}));
    EXPECT_EQ(Shown(record), 9) << "inserted before the shown one";
    Apply(2, 12);
    EXPECT_EQ(Shown(record), 9);
    // RemoveStatusEffect is called for the list, and the test clears the bit by hand so the bits
    // and the list agree.
    RemoveStatusEffect(record, 3);
    record.effectBits &= ~(1u << 3);
    EXPECT_EQ(Shown(record), 9) << "removed before the shown one";

    // The icon cycles even with counting off. 59 ticks keep 9, and the 60th moves on to 12, the
    // next entry.
    for (int frame = 0; frame < 59; ++frame)
        TickStatusEffects(record, EFFECT_ROW_PARTY, false);
    EXPECT_EQ(Shown(record), 9);
    TickStatusEffects(record, EFFECT_ROW_PARTY, false);
    EXPECT_EQ(Shown(record), 12);
    // Removing the shown last entry shows the first again, for a full 60 frames.
    RemoveStatusEffect(record, 12);
    record.effectBits &= ~(1u << 12);
    EXPECT_EQ(ShownEffectIndex::Get(record.effectState), 0u);
    EXPECT_EQ(IconCycle::Get(record.effectState), 0u);
    // With a single entry left, the 60-tick step wraps back onto the same entry.
    for (int frame = 0; frame < 60; ++frame)
        TickStatusEffects(record, EFFECT_ROW_PARTY, false);
    EXPECT_EQ(Shown(record), 9) << "one entry cycles onto itself";
}

TEST_F(StatusEffects, MarksFollow40FramesApartAndLive48)
{
    BattleMember& record = party.members[0];
    Apply(0, EFFECT_POISON);
    Apply(0, EFFECT_SLOW);
    EXPECT_EQ(record.markTimer[0], 0);
    // The second mark waits 40 frames behind the first, which is shown at timer 0.
    EXPECT_EQ(record.markTimer[1], -40);
    // The labels drawn, by their alpha.
    static fakes::RecordingText labels;
    labels.drawn.clear();
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    const auto drawnAlphas = [] {
        // Alpha is the top byte of the ARGB colour.
        std::vector<std::uint32_t> alphas;
        for (const fakes::DrawnText& label : labels.drawn)
            alphas.push_back(label.colour >> 24);
        labels.drawn.clear();
        return alphas;
    };
    DrawMemberEffects(0);
    EXPECT_EQ(drawnAlphas(), std::vector<std::uint32_t>{255}) << "the second is pending";
    for (int frame = 0; frame < 40; ++frame)
        TickEffectTimers(record);
    DrawMemberEffects(0);
    // 40 frames on, the first fades (255 - 8 × 16), the second shows.
    EXPECT_EQ(drawnAlphas(), (std::vector<std::uint32_t>{127, 255}));
    effect.ReleaseBattleEffect();
    // At tick 48 the first mark is gone, leaving slow's mark at timer 8.
    for (int frame = 40; frame < 48; ++frame)
        TickEffectTimers(record);
    EXPECT_EQ(MarkKinds(record), std::vector<int>{EFFECT_SLOW});
    EXPECT_EQ(record.markTimer[0], 8);
    Apply(0, EFFECT_BIND);
    // The new mark queues 40 frames behind the last one: 8 − 40 = −32. The next mark then gets −32
    // − 40 = −72.
    EXPECT_EQ(record.markTimer[1], -32) << "40 frames after the one before";
    Apply(0, EFFECT_CONFUSION);
    EXPECT_EQ(record.markTimer[2], -72);

    // Clearing drops the pending marks; the shown one floats on.
    ClearStatusEffects(record);
    EXPECT_EQ(record.effectBits, 0u);
    EXPECT_TRUE(Order(record).empty());
    EXPECT_EQ(MarkKinds(record), std::vector<int>{EFFECT_SLOW});
}

// A mark whose timer has just reached 0 is shown: clearing the effects keeps
// it to the end of its 48 frames, and drops only the marks still pending.
TEST_F(StatusEffects, ClearingKeepsAMarkShownThisVeryFrame)
{
    BattleMember& record = party.members[0];
    Apply(0, EFFECT_SLOW);
    Apply(0, EFFECT_BIND);
    // Timer 0 counts as shown, so this mark survives the clear while the −40 mark, still pending,
    // is dropped.
    ASSERT_EQ(record.markTimer[0], 0);
    ASSERT_EQ(record.markTimer[1], -40);
    ClearStatusEffects(record);
    EXPECT_EQ(MarkKinds(record), std::vector<int>{EFFECT_SLOW});
    // A shown mark lives 48 ticks from timer 0: it is still there after 47 ticks and gone on the
    // 48th.
    for (int frame = 1; frame < 48; ++frame)
        TickEffectTimers(record);
    EXPECT_EQ(MarkKinds(record), std::vector<int>{EFFECT_SLOW}) << "47 frames on";
    TickEffectTimers(record);
    EXPECT_TRUE(MarkKinds(record).empty()) << "gone at 48";
}

// A mark's label stands 18 pixels over the member's head, and 18 more for
// each row of indicators above it: two indicators a row, a part row counting.
TEST_F(StatusEffects, AMarksLabelRisesByTheRowsOfIndicators)
{
    static fakes::RecordingText labels;
    world.Keep(CreateTextTextureProc, []() -> Zeph::CTextTexture* { return &labels; });
    effect.InitBattleEffect();
    BattleMember& record = party.members[0];
    record.y = 200.0f;
    Apply(0, EFFECT_POISON);
    const struct {
        int indicators;
        float top;
    } rows[] = {{0, 182.0f}, {1, 164.0f}, {2, 164.0f}, {3, 146.0f}, {4, 146.0f}, {5, 128.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.indicators);
        IndicatorCount::Set(record.flags, static_cast<std::uint32_t>(row.indicators));
        labels.drawn.clear();
        DrawMemberEffects(0);
        ASSERT_EQ(labels.drawn.size(), 1u);
        EXPECT_EQ(labels.drawn[0].y, row.top);
    }
    effect.ReleaseBattleEffect();
}

TEST_F(StatusEffects, ListAndMarksHoldAtMost19AndLevelsReadUpTo3)
{
    StatusEffectBlock block{};
    for (int i = 0; i < 25; ++i) {
        // 25 insertions stop at 19 in both the list and the marks. Mark 18 was added with level 18
        // and reads 3.
        InsertActiveEffect(block, i % STATUS_EFFECT_COUNT);
        AddEffectMark(block, 1, i);
    }
    EXPECT_EQ(ActiveEffectCount::Get(block.effectState), 19u);
    EXPECT_EQ(MarkCount::Get(block.effectState), 19u);
    EXPECT_EQ(block.markLevel[18], 3);
    // Despite its name, GetEffectColor returns the label text. Level 9 reads as the top level, ×4.
    // Curse's text ignores the level.
    EXPECT_EQ(std::u16string(GetEffectColor(EFFECT_ATTACK_UP, 9)), u"攻撃×4");
    EXPECT_EQ(std::u16string(GetEffectColor(EFFECT_ATTACK_UP, 0)), u"攻撃×1.2");
    EXPECT_EQ(std::u16string(GetEffectColor(EFFECT_DEFENCE_UP, 1)), u"防御×1.5");
    EXPECT_EQ(std::u16string(GetEffectColor(EFFECT_CURSE, 2)), u"呪い");
    EXPECT_EQ(GetEffectScale(EFFECT_SPEED_UP, 0), GetEffectScale(EFFECT_SPEED_UP, 3));
    // Full white through frame 32; after that alpha drops 16 a frame, so frame 33 gives 0xEF and
    // frame 47 gives 0x0F.
    EXPECT_EQ(FadeAlphaColor(32), 0xFFFFFFFFu);
    EXPECT_EQ(FadeAlphaColor(33), 0xEFFFFFFFu);
    EXPECT_EQ(FadeAlphaColor(47), 0x0FFFFFFFu);
}

TEST_F(StatusEffects, PoisonNeverTakesTheLastHp)
{
    Apply(0, EFFECT_POISON);
    party.hp[0] = 1;
    // At 1 HP poison does nothing, and no damage popup appears.
    for (int frame = 0; frame < 300; ++frame)
        TickPoisonDamage(0);
    EXPECT_EQ(party.hp[0], 1);
    EXPECT_EQ(Popups(POPUP_DAMAGE), 0);

    party.maxHp[0] = 1000;
    party.hp[0] = 40;
    SeedGameRandom(SeedDrawing({Within(32000, 32768)}));
    // Damage lands only on the 300th tick. 4 % of 1000 with a high draw reaches the 40 HP left, so
    // HP is held at 1 instead.
    for (int frame = 0; frame < 299; ++frame)
        TickPoisonDamage(0);
    EXPECT_EQ(party.hp[0], 40);
    TickPoisonDamage(0);
    EXPECT_EQ(party.hp[0], 1) << "40 of 1000 × 4 % would knock it out";
    EXPECT_EQ(Popups(POPUP_DAMAGE), 1);

    // Weakened: 10 % with the formulas' spread.
    Apply(0, EFFECT_WEAKNESS);
    party.hp[0] = 1000;
    SeedGameRandom(SeedDrawing({Within(0, 32)}));
    for (int frame = 0; frame < 300; ++frame)
        TickPoisonDamage(0);
    EXPECT_EQ(party.hp[0], 1000 - 93); // 100 × 0.9375

    // A member too frail for 4 % still loses 1 HP.
    party.members[0].effectBits = 0;
    Apply(0, EFFECT_POISON);
    // 4 % of 20 is 0.8, yet one HP is still lost.
    party.maxHp[0] = party.hp[0] = 20;
    for (int frame = 0; frame < 300; ++frame)
        TickPoisonDamage(0);
    EXPECT_EQ(party.hp[0], 19);
}

// Slip takes this frame's movement as its slide only while the member can
// move at all: neither bind nor stop holds it.
TEST_F(StatusEffects, SlipStartsItsSlideOnlyWhileNeitherBindNorStopHolds)
{
    // Each case starts from a fresh party, so the holding effects come only from the case.
    struct Case {
        const char* name;
        std::vector<int> holding;
        bool slides;
    };
    const Case cases[] = {
        {"free", {}, true},
        {"bound", {EFFECT_BIND}, false},
        {"stopped", {EFFECT_STOP}, false},
        {"bound and stopped", {EFFECT_BIND, EFFECT_STOP}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartyBattleTest::SetUp();
        for (const int held : c.holding)
            Apply(0, held);
        BattleMember& record = party.members[0];
        record.prevX = record.x - 4.0f;
        record.prevY = record.y + 2.0f;
        Apply(0, EFFECT_SLIP);
        EXPECT_TRUE(record.HasEffect(EFFECT_SLIP));
        EXPECT_EQ(record.slideX, c.slides ? 4.0f : 0.0f);
        EXPECT_EQ(record.slideY, c.slides ? -2.0f : 0.0f);
    }
}

TEST_F(StatusEffects, SlipEasesTowardsTheWantedVelocity)
{
    struct Case {
        float current, target, eased;
    };
    // Equal values stay as they are. A value of ±0.01 eased towards 0 snaps to exactly 0 instead
    // of creeping.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f},       {0.0f, 3.0f, 0.0234375f}, {2.0f, 0.0f, 1.96875f},
        {-2.0f, 0.0f, -1.96875f}, {0.01f, 0.0f, 0.0f},      {-0.01f, 0.0f, 0.0f},
        {-1.0f, 2.0f, -0.96875f}, {3.0f, 2.0f, 2.953125f},  {2.0f, 2.5f, 2.0195312f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(EaseValue(c.current, c.target), c.eased) << c.current << " to " << c.target;

    BattleMember& record = party.members[1];
    record.slideX = 2.0f;
    record.slideY = 0.0f;
    float vx = 0.0f;
    float vy = 3.0f;
    // x eases the slide's 2 towards the wanted 0 and y eases 0 towards 3, matching the EaseValue
    // cases. The results land in vx and in the stored slideY.
    EaseMemberVector(record, vx, vy);
    EXPECT_FLOAT_EQ(vx, 1.96875f);
    EXPECT_FLOAT_EQ(record.slideY, 0.0234375f);
    const float pair[2] = {2.0f, 0.0f};
    float x = 0.0f;
    float y = 3.0f;
    // The same easing works from a plain array in place of a member's slide.
    EaseVectorPair(pair, x, y);
    EXPECT_FLOAT_EQ(x, 1.96875f);
    EXPECT_FLOAT_EQ(y, 0.0234375f);
}

TEST_F(StatusEffects, CureEndsAilmentsOfAMemberStanding)
{
    Apply(1, EFFECT_ATTACK_UP);
    Apply(1, EFFECT_POISON);
    Apply(1, EFFECT_TARGETED);
    // Poison and targeted end while attack-up stays. The cure plays sound 8 and gives four
    // sparkles of variant 1.
    CureMemberAilments(1);
    EXPECT_EQ(party.members[1].effectBits, 1u << EFFECT_ATTACK_UP);
    EXPECT_EQ(Order(party.members[1]), std::vector<int>{EFFECT_ATTACK_UP});
    EXPECT_EQ(TakeSounds(), std::vector<int>{8});
    EXPECT_EQ(effect.MemberSparks(1).size(), 4u) << "four sparkles";
    EXPECT_EQ(effect.MemberSparks(1).front().variant, 1);

    Apply(2, EFFECT_POISON);
    KnockedOut::Set(party.members[2].state, 1);
    // A knocked-out member is not cured: its poison stays.
    CureMemberAilments(2);
    EXPECT_TRUE(party.members[2].HasEffect(EFFECT_POISON));
}

} // namespace

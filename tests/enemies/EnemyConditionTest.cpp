// The two condition codes: where the members stand, and the state of the group.
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EnemyActFixture.h"
#include "enemies/EnemyEdgeMargins.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

using MaskBytes = std::array<int, 3>;

class EnemyCondition : public EnemyActTest {
protected:
    // The enemy faces down; member 0 stands 150 px below its centre, member 1
    // 150 px above, member 2 150 px to the left and 50 px up.
    void Place(const std::function<void(EnemyKind&)>& change = [](EnemyKind& k) { k.actions = {Act(1), Act(1)}; })
    {
        OneEnemy(change, 300, 250);
        const float cx = rec().CenterX - 16.0f;
        const float cy = rec().CenterY - 16.0f;
        const float spots[3][2] = {{cx, cy + 150}, {cx, cy - 150}, {cx - 150, cy - 50}};
        for (int m = 0; m < 3; ++m) {
            parts->party.SetMemberPosX(m, spots[m][0]);
            parts->party.SetMemberPosY(m, spots[m][1]);
        }
    }
    bool A(int code, int param) { return group().EvaluateEnemyCondition(0, code, 0, false, param, 0, true, 0); }
    bool B(int code, int param) { return group().EvaluateEnemyCondition(0, 0, code, false, 0, param, true, 0); }
    MaskBytes Mask() { return {rec().ActionTargetMask[0], rec().ActionTargetMask[1], rec().ActionTargetMask[2]}; }
    // Slot `slot` is running its action number `index`, free to act.
    void RunsAction(int slot, int index)
    {
        EnemyRecord& o = group().Records[slot];
        o.FlagsA |= FLAGS_A_ACTION_RUNNING;
        o.FlagsC |= FLAGS_C_ACTING;
        SetBits(o.FlagsA, FLAGS_A_ACTION_INDEX, 5, static_cast<std::uint32_t>(index));
    }
    // The slot put in a state by letter: S stands, D finished its defeat, F
    // is still falling, L finished its defeat but left the battle, X finished
    // its defeat after releasing its drop.
    void BringTo(int slot, char state)
    {
        EnemyRecord& o = group().Records[slot];
        if (state == 'S')
            return;
        if (state == 'X')
            o.KindWord |= KIND_WORD_CARRIES_DROP;
        group().DefeatEnemy(slot, 0);
        if (state != 'F')
            o.FlagsC |= FLAGS_C_DEFEAT_DONE;
        if (state == 'L')
            o.FlagsA |= FLAGS_A_ESCAPED;
    }
};

TEST_F(EnemyCondition, CodeANarrowsTheMembersByWhereTheyStand)
{
    struct Case {
        int code, param;
        bool pass;
        MaskBytes mask;
    };
    const Case cases[] = {
        {4, 0, true, {1, 0, 0}},
        {5, 0, false, {0, 0, 0}},
        {6, 0, true, {0, 1, 0}},
        {8, 0, true, {1, 0, 0}},
        {10, 0, true, {0, 1, 1}},
        {12, 0, false, {0, 0, 0}},
        {13, 0, true, {1, 1, 1}},
        {12, 4, true, {1, 1, 1}},
        {12, 5, false, {0, 0, 0}},
        {14, 4, true, {1, 0, 0}},
        {20, 0, true, {1, 0, 0}},
        {30, 4, true, {0, 0, 1}},
        {24, 4, true, {1, 0, 0}},
        {27, 4, true, {1, 1, 0}},
        {27, 0, false, {0, 0, 0}},
        {29, 0, false, {0, 0, 0}},
        {29, 4, false, {0, 0, 0}},
        {0, 0, true, {1, 1, 1}},
        // Code 31: the up and down sectors, or with bit 3 the left and right ones.
        {31, 4, true, {1, 1, 0}},
        {31, 4 | 8, true, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        Place();
        EXPECT_EQ(A(c.code, c.param), c.pass) << c.code << "/" << c.param;
        EXPECT_EQ(Mask(), c.mask) << c.code << "/" << c.param;
    }
}

// The codes that ask for no member in a region fail when a working member
// stands there; when they pass, the mask keeps the working members outside
// it, the fallen ones inside among them (they never count as standing
// there). In the combined codes the region test runs on what the reach test
// left. Placed as in Place(): member 0 in front, 1 behind, 2 to the side;
// all within reach class 4, none within class 0.
TEST_F(EnemyCondition, CodesAskingForNoMemberKeepTheWorkingMembersOutsideTheRegion)
{
    struct Case {
        int code, param;
        std::vector<int> fallen;
        bool useAiTarget; // the AI target is member 1
        bool pass;
        MaskBytes mask;
    };
    const Case cases[] = {
        {5, 0, {0}, false, true, {1, 1, 1}},      // nobody standing in front
        {5, 0, {}, true, true, {0, 1, 0}},        // the member in front is not a working one
        {7, 0, {1}, false, true, {1, 1, 1}},      // nobody standing behind
        {7, 0, {}, true, false, {0, 0, 0}},       // the AI target stands behind
        {9, 0, {0}, false, true, {1, 1, 1}},      // nobody standing in the front half
        {11, 0, {1, 2}, false, true, {1, 1, 1}},  // nobody standing in the back half
        {11, 0, {1}, false, false, {0, 0, 0}},    // member 2 stands in the back half
        {13, 0, {}, true, true, {0, 1, 0}},       // nobody within reach class 0
        {13, 4, {0, 2}, false, false, {0, 0, 0}}, // member 1 stands within reach class 4
        {15, 4, {0}, false, true, {0, 1, 1}},     // within reach and not in front
        {15, 4, {}, false, false, {0, 0, 0}},     // member 0 is within reach and in front
        {17, 4, {1}, false, true, {1, 0, 1}},     // within reach and not behind
        {21, 0, {}, false, true, {0, 1, 0}},      // out of reach, then behind
        {23, 4, {0}, false, false, {0, 0, 0}},    // members 1 and 2 are within reach
    };
    for (const Case& c : cases) {
        Place([](EnemyKind& k) {
            k.actions = {Act(1), Act(1)};
            k.def.AiType = 18; // member 1
        });
        for (int m = 0; m < 3; ++m)
            KnockedOut::Set(parts->party.members[m].state, 0);
        for (const int m : c.fallen)
            KnockOut(m);
        const std::string at = "code " + std::to_string(c.code) + "/" + std::to_string(c.param) +
                               (c.useAiTarget ? " from the AI target" : "");
        EXPECT_EQ(group().EvaluateEnemyCondition(0, c.code, 0, c.useAiTarget, c.param, 0, true, 0), c.pass) << at;
        EXPECT_EQ(Mask(), c.mask) << at;
    }
}

// The diagonal test finds a member standing on the 45-degree line from the
// enemy's centre, member 0 as any other.
TEST_F(EnemyCondition, TheDiagonalTestFindsAMemberOnTheDiagonal)
{
    Place();
    parts->party.SetMemberPosX(0, rec().CenterX - 16.0f + 100.0f);
    parts->party.SetMemberPosY(0, rec().CenterY - 16.0f + 100.0f);
    EXPECT_TRUE(A(28, 4));
    EXPECT_EQ(Mask(), (MaskBytes{1, 0, 0}));
}

// With the AI target chosen, the mask starts with that member alone.
TEST_F(EnemyCondition, TheAiTargetAloneStartsTheMask)
{
    Place([](EnemyKind& k) {
        k.actions = {Act(1)};
        k.def.AiType = 18; // member 1
    });
    EXPECT_TRUE(group().EvaluateEnemyCondition(0, 0, 0, true, 0, 0, true, 0));
    EXPECT_EQ(Mask(), (MaskBytes{0, 1, 0}));
}

// Code B 27 reads the status named by the table {0, 4, 3}.
TEST_F(EnemyCondition, CodeBStatusParamsReadTheirStatus)
{
    const int table[3] = {EFFECT_ATTACK_UP, EFFECT_PROTECTION, EFFECT_HARDENING};
    Place();
    for (int param = 0; param < 3; ++param) {
        SCOPED_TRACE(param);
        rec().Status.effectBits = 0;
        EXPECT_FALSE(B(27, param));
        rec().Status.effectBits = 1u << table[param];
        EXPECT_TRUE(B(27, param));
    }
}

TEST_F(EnemyCondition, TheLineTestRecordsTheFirstDirectionOnce)
{
    Place();
    ASSERT_TRUE(A(27, 4));
    EXPECT_NE(rec().KindWord & (1u << 17), 0u);
    EXPECT_EQ(GetBits(rec().KindWord, 13, 2), 3u); // member 0, straight down
}

// Each candidate the selectors test records its own direction: the action's
// in bits 13-14 (flag 17), the movement's in bits 15-16 (flag 18).
TEST_F(EnemyCondition, EachSelectionRecordsTheDirectionItFindsNow)
{
    for (const bool action : {true, false}) {
        SCOPED_TRACE(action ? "action" : "movement");
        Place([](EnemyKind& k) {
            EnemyActionDef a = Act(1);
            a.CondA = 27;
            a.CondAParam = 4;
            EnemyMoveDef m = Mv(1);
            m.CondA = 27;
            m.CondAParam = 4;
            k.actions = {a};
            k.moves = {m};
        });
        const int at = action ? 13 : 15;
        const std::uint32_t flag = action ? 1u << 17 : 1u << 18;
        auto select = [&] {
            if (action)
                group().SelectEnemyAction(0);
            else
                group().SelectEnemyMove(0);
        };
        select();
        EXPECT_NE(rec().KindWord & flag, 0u);
        EXPECT_EQ(GetBits(rec().KindWord, at, 2), 3u) << "member 0 below";
        // Member 0 walks out of range: member 1 above is the one in line now.
        parts->party.SetMemberPosX(0, 20.0f);
        select();
        EXPECT_EQ(GetBits(rec().KindWord, at, 2), 1u) << "member 1 above";
    }
}

TEST_F(EnemyCondition, OffFieldMembersNeedTheMarginTable)
{
    Place();
    parts->party.SetMemberPosX(2, 4.0f);
    EXPECT_TRUE(A(29, 0));
    EXPECT_EQ(Mask(), (MaskBytes{0, 0, 1}));
    EXPECT_FALSE(A(29, 7));
}

TEST_F(EnemyCondition, CodeBReadsTheGroup)
{
    Place();
    AddEnemy(1, 100, 150);
    AddEnemy(2, 500, 150);
    for (int s = 0; s < 3; ++s)
        group().Records[s].Hp = group().Records[s].MaxHp = 100;

    group().Records[1].Hp = 75;
    EXPECT_FALSE(B(6, 0)); // exactly 75 % is not below
    group().Records[1].Hp = 74;
    EXPECT_TRUE(B(6, 0));
    EXPECT_FALSE(B(7, 0));

    group().DefeatEnemy(2, 0);
    EXPECT_FALSE(B(9, 1)); // its defeat has not finished
    group().Records[2].FlagsC |= FLAGS_C_DEFEAT_DONE;
    EXPECT_TRUE(B(9, 1));
    EXPECT_FALSE(B(9, 2));

    struct Case {
        int code, param;
        bool pass;
    };
    const Case cases[] = {
        {15, 2, true},  {15, 1, false}, {16, 2, true}, {16, 3, false}, {17, 3, true},  {17, 2, false}, {10, 3, true},
        {10, 2, false}, {11, 3, true},  {45, 3, true}, {45, 2, false}, {27, 3, false}, {42, 0, true},  {42, 8, false},
        {36, 1, true},  {36, 2, false}, {40, 1, true}, {23, 5, false}, {22, 3, false}, {19, 9, false}, {44, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(B(c.code, c.param), c.pass) << c.code << "/" << c.param;

    rec().Status.effectBits = 1u << EFFECT_PROTECTION;
    EXPECT_TRUE(B(27, 1));
    rec().Status.effectBits = 1u << EFFECT_HARDENING;
    EXPECT_TRUE(B(27, 2)) << "the third entry of the status bit table";
    SetBits(rec().FlagsD, FLAGS_D_PHASE_INDEX, 3, 2);
    EXPECT_TRUE(B(28, 2));
    EXPECT_FALSE(B(28, 1));
    rec().MoveCooldown[0] = 3;
    EXPECT_FALSE(B(42, 0));
    // Code 34: the edge ahead by a margin of {32, 64, 96, 128}[p & 3] (bit 2:
    // behind); left of the margin, not on it.
    SetBits(rec().FlagsA, FLAGS_A_FACING, 2, 0);
    rec().PosX = 31.0f;
    EXPECT_TRUE(B(34, 0));
    rec().PosX = 32.0f;
    EXPECT_FALSE(B(34, 0));
    EXPECT_TRUE(B(34, 1)) << "a margin of 64";
    EXPECT_FALSE(B(34, 4)) << "behind it the right edge is far";
}

// Codes B 12 and 13 ask which working members cast (member action state 2);
// a knocked-out member still in that state counts as casting. Code 12 keeps
// the first caster and those after it.
TEST_F(EnemyCondition, CodeBCastersAreTheMembersInTheMagicState)
{
    struct Case {
        const char* what;
        int caster;
        bool casterDown;
        int code;
        bool pass;
        MaskBytes mask;
    };
    const Case cases[] = {
        {"member 1 casts", 1, false, 12, true, {0, 1, 1}},
        {"member 1 casts", 1, false, 13, false, {0, 0, 0}},
        {"member 1 casts, knocked out", 1, true, 12, true, {0, 1, 1}},
        {"member 1 casts, knocked out", 1, true, 13, false, {0, 0, 0}},
        {"member 2 casts, knocked out", 2, true, 12, true, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", code " << c.code);
        Place();
        for (int m = 0; m < 3; ++m)
            parts->party.members[m].state = 0;
        ActionState::Set(parts->party.members[c.caster].state, ACTION_MAGIC);
        KnockedOut::Set(parts->party.members[c.caster].state, c.casterDown ? 1 : 0);
        EXPECT_EQ(B(c.code, 0), c.pass);
        EXPECT_EQ(Mask(), c.mask);
    }
}

// Code 25 asks whether a status action's own target rule still finds an
// enemy open to its class (class 0: attack up); code 43 builds on it.
TEST_F(EnemyCondition, CodeBTwentyFiveFollowsTheStatusActionsTargetRule)
{
    struct Case {
        int mode;     // the status action's target rule
        bool selfHas; // the enemy itself already has attack up
        bool othersHave;
        bool pass;
    };
    const Case cases[] = {
        {1, true, false, false}, {1, false, true, true}, {2, false, true, false},
        {2, true, false, true},  {0, true, false, true}, {0, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.selfHas ? " self" : "")
                                        << (c.othersHave ? " others" : ""));
        Place([&](EnemyKind& k) {
            EnemyActionDef status = Act(26);
            status.Param = 0;
            status.ActionLength18 = c.mode;
            k.actions = {Act(1), status};
        });
        AddEnemy(1, 100, 150);
        for (int s = 0; s < 2; ++s) {
            group().Records[s].ImmunityMask = 0;
            const bool has = s == 0 ? c.selfHas : c.othersHave;
            group().Records[s].Status.effectBits = has ? 1u << EFFECT_ATTACK_UP : 0u;
        }
        EXPECT_EQ(B(25, 1), c.pass);
    }
}

// Code 26 keeps the members that lack the action's shot protection bits; a
// member immune to them lacks nothing, as one already under them.
TEST_F(EnemyCondition, CodeBTwentySixKeepsMembersOpenToTheShotsAilment)
{
    Place([](EnemyKind& k) {
        EnemyActionDef shot = Act(1);
        shot.ShotAilment = 1; // shot kind 1: status effect 5 alone
        k.actions = {Act(1), shot};
    });
    constexpr std::uint32_t kBit = 1u << 5;
    parts->party.members[1].immuneEffects = kBit;
    parts->party.members[2].effectBits = kBit;
    EXPECT_TRUE(B(26, 1));
    EXPECT_EQ(Mask(), (MaskBytes{1, 0, 0}));
    parts->party.members[0].immuneEffects = kBit;
    EXPECT_FALSE(B(26, 1)) << "nobody is open to it";
}

// Code 31: paramB 0 any working whirl, 1 a pulling whirl on the field's
// centre; code 41: the whirls' summed speed is below paramB.
TEST_F(EnemyCondition, WhirlCodesReadTheLiveWhirls)
{
    Place();
    EXPECT_FALSE(B(31, 0));
    EXPECT_FALSE(B(31, 1));
    EXPECT_TRUE(B(41, 1));
    EnemySubShot* pull = shots().CreateEnemySubShot(FIELD_CENTER_X - 24.0f, FIELD_CENTER_Y - 24.0f, -2.0f, 1, 100, 0);
    ASSERT_NE(pull, nullptr);
    EXPECT_TRUE(B(31, 0));
    EXPECT_TRUE(B(31, 1));
    EXPECT_FALSE(B(31, 2));
    ASSERT_NE(shots().CreateEnemySubShot(100.0f, 200.0f, 1.5f, 1, 100, 0), nullptr);
    EXPECT_FALSE(B(41, 3)) << "2 + 1.5 is not below 3";
    EXPECT_TRUE(B(41, 4));
    pull->Strength = 2.0f; // pushing: no longer the centre's pull
    EXPECT_FALSE(B(31, 1));
}

// Codes 30 and 38 hold back while another enemy runs the same kind of
// action (a whirl, a revive); the enemy's own does not count.
TEST_F(EnemyCondition, WhirlAndReviveWaitForAnotherEnemysOwn)
{
    for (const int code : {30, 38}) {
        SCOPED_TRACE(code);
        const int type = code == 30 ? 30 : 25;
        Place([&](EnemyKind& k) { k.actions = {Act(1), Act(type)}; });
        AddEnemy(1, 100, 150);
        group().DefeatEnemy(1, 0);
        group().Records[1].FlagsC |= FLAGS_C_DEFEAT_DONE; // something to revive
        AddEnemy(2, 500, 150);
        RunsAction(0, 1);
        RunsAction(2, 0);
        EXPECT_TRUE(B(code, 1)) << "its own and another type do not count";
        RunsAction(2, 1);
        EXPECT_FALSE(B(code, 1));
    }
}

TEST_F(EnemyCondition, AnEntryWhoseConditionFailsNeverStarts)
{
    for (const int count : {0, 1}) {
        OneEnemy([&](EnemyKind& k) {
            EnemyActionDef a = Act(1);
            a.CondB = 15; // at most `count` enemies standing
            a.CondBParam = count;
            k.actions = {a};
        });
        Frames(60);
        EXPECT_EQ(rec().ActionStarts[0] > 0, count == 1) << count;
    }
}

// The group counts, each case a group in slot order: S stands, D finished
// its defeat, F is still falling, L finished its defeat but left the battle,
// X finished its defeat after releasing its drop; `otherKind` names a slot of
// another kind. The record after the group's last slot holds a revivable
// enemy of that kind that is not part of the group.
TEST_F(EnemyCondition, TheGroupCountsReadWhoStandsAndWhoCanBeRevived)
{
    constexpr int kOtherKind = kKind + 1;
    struct Case {
        const char* states;
        int otherKind;
        int revivable, standing;
        bool ofKind, ofOtherKind;
    };
    const Case cases[] = {
        {"SSS", -1, 0, 3, false, false},  {"SDF", -1, 1, 1, true, false}, {"SDDS", 2, 2, 2, true, true},
        {"SFLX", -1, 0, 1, false, false}, {"SDX", 1, 1, 1, false, true},  {"SLD", 1, 1, 1, true, false},
        {"DSS", -1, 1, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        Place();
        const int count = static_cast<int>(std::strlen(c.states));
        for (int s = 1; s < count; ++s)
            AddEnemy(s, 100.0f * static_cast<float>(s), 150);
        if (c.otherKind >= 0)
            SetBits(group().Records[c.otherKind].KindWord, KIND_WORD_KIND, 10, kOtherKind);
        for (int s = 0; s < count; ++s)
            BringTo(s, c.states[s]);
        EnemyRecord& outside = group().Records[count];
        outside = EnemyRecord{};
        outside.FlagsA = FLAGS_A_DEFEATED;
        outside.FlagsC = FLAGS_C_DEFEAT_DONE;
        SetBits(outside.KindWord, KIND_WORD_KIND, 10, kOtherKind);
        EXPECT_EQ(group().CountRevivableEnemies(), c.revivable);
        EXPECT_EQ(group().CountStandingEnemies(), c.standing);
        EXPECT_EQ(group().IsRevivableEnemyOfKind(kKind), c.ofKind);
        EXPECT_EQ(group().IsRevivableEnemyOfKind(kOtherKind), c.ofOtherKind);
    }
}

// Some enemy's HP share (whole-number division) lies strictly below the
// bound. Slot `slot` stands at `hp` of 100; slot 2 is in the state of `state2`
// (as above; S at full HP). Enemies that left never count; defeated ones
// count (at 0 %) only when asked for and revivable.
TEST_F(EnemyCondition, SomeEnemyIsBelowAnHpShareCountingTheRevivableWhenAsked)
{
    struct Case {
        int slot, hp;
        char state2;
        int percent;
        bool withRevivable, below;
    };
    const Case cases[] = {
        {1, 75, 'S', 75, false, false}, {1, 74, 'S', 75, false, true},  {0, 74, 'S', 75, false, true},
        {1, 74, 'S', 50, false, false}, {1, 49, 'S', 50, false, true},  {1, 100, 'D', 30, false, false},
        {1, 100, 'D', 30, true, true},  {1, 100, 'F', 30, true, false}, {1, 100, 'L', 30, true, false},
        {1, 100, 'X', 30, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " at " << c.hp << " %, slot 2 " << c.state2
                                        << ", below " << c.percent << (c.withRevivable ? " with the revivable" : ""));
        Place();
        AddEnemy(1, 100, 150);
        AddEnemy(2, 500, 150);
        for (int s = 0; s < 3; ++s)
            group().Records[s].Hp = group().Records[s].MaxHp = 100;
        group().Records[c.slot].Hp = c.hp;
        BringTo(2, c.state2);
        EXPECT_EQ(group().IsSomeEnemyBelowHpPercent(c.percent, c.withRevivable), c.below);
    }
}

// Codes B 6, 7 and 8 ask for an enemy below 75, 50 and 30 % of its HP;
// paramB bit 0 lets a defeated enemy that can be revived count. Slot 1
// stands at `hp` of 100; slot 2 finished its defeat when `revivable`.
TEST_F(EnemyCondition, CodesBSixToEightAskForTheirHpBound)
{
    struct Case {
        int code, hp, param;
        bool revivable, pass;
    };
    const Case cases[] = {
        {6, 75, 0, false, false}, {6, 74, 0, false, true}, {7, 50, 0, false, false}, {7, 49, 0, false, true},
        {8, 30, 0, false, false}, {8, 29, 0, false, true}, {6, 100, 0, true, false}, {6, 100, 1, true, true},
        {7, 100, 3, true, true},  {8, 100, 1, true, true}, {8, 100, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << ", " << c.hp << " %, paramB " << c.param
                                        << (c.revivable ? ", one revivable" : ""));
        Place();
        AddEnemy(1, 100, 150);
        AddEnemy(2, 500, 150);
        for (int s = 0; s < 3; ++s)
            group().Records[s].Hp = group().Records[s].MaxHp = 100;
        group().Records[1].Hp = c.hp;
        if (c.revivable)
            BringTo(2, 'D');
        EXPECT_EQ(B(c.code, c.param), c.pass);
    }
}

// Code B 20 asks for a revivable enemy of the kind that action definition
// paramB names (`TargetKindId`); a paramB past the kind's actions fails.
TEST_F(EnemyCondition, CodeBTwentyAsksForARevivableEnemyOfTheActionsKind)
{
    struct Case {
        int named, param;
        bool revivable, pass;
    };
    const Case cases[] = {
        {kKind, 1, true, true}, {kKind + 1, 1, true, false}, {kKind, 1, false, false}, {kKind, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.named << ", paramB " << c.param
                                        << (c.revivable ? ", one revivable" : ""));
        Place([&](EnemyKind& k) {
            EnemyActionDef revive = Act(25);
            revive.TargetKindId = c.named;
            k.actions = {Act(1), revive};
        });
        AddEnemy(1, 100, 150);
        BringTo(1, c.revivable ? 'D' : 'F');
        EXPECT_EQ(B(20, c.param), c.pass);
    }
}

// The side-edge test: the outer box within 8 px of the left or the right
// field edge. The corner test: within the margin {8, 16, 32, 96}[p] of the
// left or the right edge and of the top or the bottom edge; other margin
// indices are near nothing. The outer box is a 32-px square at the place.
TEST_F(EnemyCondition, TheEdgeTestsMeasureTheOuterBoxAgainstTheField)
{
    struct Case {
        float x, y;
        int p;
        bool side, corner;
    };
    const Case cases[] = {
        {7.5f, 250, 0, true, false},     {8, 250, 0, false, false},        {600.5f, 250, 0, true, false},
        {600, 250, 0, false, false},     {7.5f, 87.5f, 0, true, true},     {7.5f, 88, 0, true, false},
        {600.5f, 440.5f, 0, true, true}, {600.5f, 440, 0, true, false},    {300, 85, 0, false, false},
        {95.5f, 175.5f, 3, false, true}, {95.5f, 175.5f, 2, false, false}, {15.5f, 95.5f, 1, false, true},
        {600.5f, 87.5f, 0, true, true},  {-20, 60, 4, true, false},        {-20, 60, -1, true, false},
    };
    Place();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ") margin " << c.p);
        rec().OuterBox = {0.0f, 0.0f, 32.0f, 32.0f};
        rec().PosX = c.x;
        rec().PosY = c.y;
        EXPECT_EQ(IsEnemyNearSideEdge(rec()), c.side);
        EXPECT_EQ(IsEnemyNearCorner(rec(), c.p), c.corner);
    }
}

// No whirl works and no other enemy runs action type 30; p 0 asks for a
// working whirl, p 1 for one pulling on the field's centre, any other p
// never holds.
TEST_F(EnemyCondition, TheWhirlPredicatesReadTheWhirlsAndTheOtherEnemies)
{
    enum Whirl { kNone, kAway, kPullingOnCentre };
    struct Case {
        const char* what;
        Whirl whirl;
        bool otherWhirls, selfWhirls;
        bool noWhirlNorAction, anyWhirl, centreWhirl;
    };
    const Case cases[] = {
        {"nothing", kNone, false, false, true, false, false},
        {"a whirl away from the centre", kAway, false, false, false, true, false},
        {"a whirl pulling on the centre", kPullingOnCentre, false, false, false, true, true},
        {"another enemy runs a whirl action", kNone, true, false, false, false, false},
        {"only the enemy itself runs one", kNone, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place([](EnemyKind& k) { k.actions = {Act(1), Act(30)}; });
        AddEnemy(1, 100, 150);
        if (c.whirl != kNone) {
            const float x = c.whirl == kAway ? 100.0f : FIELD_CENTER_X - 24.0f;
            const float y = c.whirl == kAway ? 200.0f : FIELD_CENTER_Y - 24.0f;
            ASSERT_NE(shots().CreateEnemySubShot(x, y, -2.0f, 1, 100, 0), nullptr);
        }
        if (c.otherWhirls)
            RunsAction(1, 1);
        if (c.selfWhirls)
            RunsAction(0, 1);
        EXPECT_EQ(group().NoSubShotOrEffect30(0), c.noWhirlNorAction);
        EXPECT_EQ(group().SubShotTest(0), c.anyWhirl);
        EXPECT_EQ(group().SubShotTest(1), c.centreWhirl);
        EXPECT_FALSE(group().SubShotTest(2));
        EXPECT_FALSE(group().SubShotTest(-1));
    }
}

// The game follows the condition table: a member is off the field when its
// 32-px square reaches past the field shrunk by the margin {8, 16, 32,
// 96}[p] on any one side, a corner or not; knocked-out members never are,
// and only the working members count. Member `member` stands at (x, y), the
// others in the middle of the field.
TEST_F(EnemyCondition, AMarkedMemberOffTheFieldIsOnePastTheShrunkFieldOnAnySide)
{
    struct Case {
        const char* what;
        int member;
        float x, y;
        int p;
        bool down;
        MaskBytes working;
        bool pass;
    };
    const Case cases[] = {
        {"left, inside the margin", 1, 7.5f, 250, 0, false, {1, 1, 1}, true},
        {"left, on the margin", 1, 8, 250, 0, false, {1, 1, 1}, false},
        {"left, inside a wider margin", 1, 15.5f, 250, 1, false, {1, 1, 1}, true},
        {"right", 1, 600.5f, 250, 0, false, {1, 1, 1}, true},
        {"right, on the margin", 1, 600, 250, 0, false, {1, 1, 1}, false},
        {"top, inside the widest margin", 1, 300, 175.5f, 3, false, {1, 1, 1}, true},
        {"top, outside a narrower margin", 1, 300, 175.5f, 2, false, {1, 1, 1}, false},
        {"top, on the margin", 1, 300, 88, 0, false, {1, 1, 1}, false},
        {"bottom", 1, 300, 440.5f, 0, false, {1, 1, 1}, true},
        {"bottom, on the margin", 1, 300, 440, 0, false, {1, 1, 1}, false},
        {"a corner", 1, 4, 84, 0, false, {1, 1, 1}, true},
        {"the first member", 0, 4, 250, 0, false, {1, 1, 1}, true},
        {"knocked out", 1, 4, 250, 0, true, {1, 1, 1}, false},
        {"not a working member", 1, 4, 250, 0, false, {1, 0, 1}, false},
        {"a margin index past the table", 1, -40, 250, 4, false, {1, 1, 1}, false},
        {"a negative margin index", 1, -40, 250, -1, false, {1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place();
        const float middle[3][2] = {{280, 250}, {310, 250}, {340, 250}};
        for (int m = 0; m < 3; ++m) {
            parts->party.SetMemberPosX(m, m == c.member ? c.x : middle[m][0]);
            parts->party.SetMemberPosY(m, m == c.member ? c.y : middle[m][1]);
            KnockedOut::Set(parts->party.members[m].state, m == c.member && c.down ? 1 : 0);
        }
        std::uint8_t working[3] = {static_cast<std::uint8_t>(c.working[0]), static_cast<std::uint8_t>(c.working[1]),
                                   static_cast<std::uint8_t>(c.working[2])};
        EXPECT_EQ(CEnemyGroup::AnyMarkedMemberOffField(c.p, working), c.pass);
        if (c.pass) {
            MaskBytes marked = {0, 0, 0};
            marked[static_cast<std::size_t>(c.member)] = 1;
            EXPECT_EQ((MaskBytes{working[0], working[1], working[2]}), marked);
        }
    }
}

// The diagonal test's box meets the member at the edge facing the enemy when
// the member lies within 45 degrees of straight up or down, at its far edge
// otherwise; a hit records up for right-and-up, right for right-and-down,
// down for left-and-down and left for left-and-up. Member 0 stands at
// (dx, dy) from the enemy's centre, the others out of range.
TEST_F(EnemyCondition, TheDiagonalTestTakesItsEdgeByTheHeadingAndRecordsTheQuadrantsDirection)
{
    struct Case {
        float dx, dy;
        bool pass;
        int direction;
    };
    const Case cases[] = {
        {90, 100, true, 2},   {110, 100, true, 2},  {90, -100, true, 1},   {110, -100, true, 1}, {-90, 100, true, 3},
        {-110, 100, true, 3}, {-90, -100, true, 0}, {-110, -100, true, 0}, {40, 100, false, 0},  {110, 40, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        Place();
        parts->party.SetMemberPosX(0, rec().CenterX + c.dx - 16.0f);
        parts->party.SetMemberPosY(0, rec().CenterY + c.dy - 16.0f);
        for (int m = 1; m < 3; ++m)
            parts->party.SetMemberPosX(m, rec().CenterX + 400.0f);
        EXPECT_EQ(A(28, 3), c.pass);
        EXPECT_EQ(Mask(), (MaskBytes{c.pass ? 1 : 0, 0, 0}));
        EXPECT_EQ((rec().KindWord & (1u << 17)) != 0, c.pass);
        if (c.pass) {
            EXPECT_EQ(static_cast<int>(GetBits(rec().KindWord, 13, 2)), c.direction);
        }
    }
}

// Code B 22's parameter picks the members' status bits it asks for: 0 bit
// 18, 1 bit 15, 2 any of bits 0-4. Member 0 carries bit 2, member 1 bit 18,
// member 2 bit 15.
TEST_F(EnemyCondition, CodeBTwentyTwoAsksForTheStatusBitsItsParameterPicks)
{
    const MaskBytes expected[3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::uint32_t carried[3] = {1u << 2, 1u << 18, 1u << 15};
    for (int param = 0; param < 3; ++param) {
        SCOPED_TRACE(param);
        Place();
        for (int m = 0; m < 3; ++m)
            parts->party.members[m].effectBits = carried[m];
        EXPECT_TRUE(B(22, param));
        EXPECT_EQ(Mask(), expected[param]);
    }
}

// Codes 1, 2 and 3, of either kind, pass by chance: 1/2, 1/4 and 1/8.
TEST_F(EnemyCondition, TheChanceCodesPassOneTimeInTwoFourAndEight)
{
    constexpr int kDraws = 4096;
    for (const bool codeA : {true, false}) {
        for (int code = 1; code <= 3; ++code) {
            SCOPED_TRACE(testing::Message() << (codeA ? "A " : "B ") << code);
            Place();
            SeedGameRandom(7);
            int passes = 0;
            for (int i = 0; i < kDraws; ++i)
                passes += (codeA ? A(code, 0) : B(code, 0)) ? 1 : 0;
            const int expected = kDraws >> code;
            EXPECT_GT(passes, expected * 3 / 4);
            EXPECT_LT(passes, expected * 5 / 4);
        }
    }
}

// Code B 35 with parameter 0 asks that every standing enemy is of this one's
// kind; with another parameter, that some standing enemy is of another kind.
// A fallen enemy of another kind does not count.
TEST_F(EnemyCondition, CodeBThirtyFiveAsksForAllOfItsKindOrSomeOther)
{
    struct Case {
        const char* other; // slot 1's kind and state: '-' none, 's' same kind, 'o' other kind, 'f' other kind fallen
        bool passWith0, passWith1;
    };
    const Case cases[] = {{"-", true, false}, {"s", true, false}, {"o", false, true}, {"f", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        for (const int param : {0, 1}) {
            Place();
            if (c.other[0] != '-') {
                AddEnemy(1, 100.0f, 150);
                if (c.other[0] != 's')
                    SetBits(group().Records[1].KindWord, KIND_WORD_KIND, 10, kKind + 1);
                if (c.other[0] == 'f')
                    BringTo(1, 'D');
            }
            EXPECT_EQ(B(35, param), param == 0 ? c.passWith0 : c.passWith1) << param;
        }
    }
}

} // namespace
} // namespace enemytest

namespace enemytest {
namespace {

// Member 0 alone up, its centre at (dx, dy) from the enemy's, which is a
// 32 × 32 body (its box the whole square) facing down.
class ConditionNumbers : public EnemyCondition {
protected:
    void MemberAt(float dx, float dy, float width = 32, float height = 32)
    {
        Place();
        rec().Width = width;
        rec().Height = height;
        rec().BodyBox = {0.0f, 0.0f, width, height};
        parts->party.SetMemberPosX(0, rec().CenterX + dx - 16.0f);
        parts->party.SetMemberPosY(0, rec().CenterY + dy - 16.0f);
        KnockOut(1);
        KnockOut(2);
    }
};

// The reach of classes 0-4 is r, r + 32, r + 64, r + 128 and r + 192 with
// r = the larger side + 32, a member on it reached; classes 5-7 reach nobody.
TEST_F(ConditionNumbers, EachReachClassReachesItsRadiusAndNoFarther)
{
    const float extra[5] = {0, 32, 64, 128, 192};
    for (int reachClass = 0; reachClass < 5; ++reachClass) {
        SCOPED_TRACE(reachClass);
        const float radius = 64.0f + extra[reachClass];
        MemberAt(0, radius);
        EXPECT_TRUE(A(12, reachClass)) << "on the radius";
        MemberAt(0, radius + 0.5f);
        EXPECT_FALSE(A(12, reachClass)) << "half a pixel past it";
    }
    MemberAt(0, 72, 20, 40);
    EXPECT_TRUE(A(12, 0)) << "the taller side counts";
    MemberAt(0, 72, 40, 20);
    EXPECT_TRUE(A(12, 0)) << "the wider side counts";
    for (int reachClass = 5; reachClass < 8; ++reachClass) {
        MemberAt(0, 1);
        EXPECT_FALSE(A(12, reachClass)) << reachClass;
    }
}

// The line tests look only as far as 64, 96, 128, 192, 256 px and, for range
// 5, the square root of 2 × 640²; ranges 6 and 7 see nobody.
TEST_F(ConditionNumbers, EachLineRangeSeesJustShortOfItsLength)
{
    const float length[6] = {64, 96, 128, 192, 256, std::sqrt(819200.0f)};
    for (int range = 0; range < 6; ++range) {
        SCOPED_TRACE(range);
        // A thousandth of a pixel short: less than one short in the square.
        MemberAt(0, length[range] - 0.001f);
        EXPECT_TRUE(A(27, range)) << "just inside";
        MemberAt(0, std::ceil(length[range]));
        EXPECT_FALSE(A(27, range)) << "on the length";
    }
    for (int range = 6; range < 8; ++range) {
        MemberAt(0, 1);
        EXPECT_FALSE(A(27, range)) << range;
    }
}

// The line tests' boxes, moved along the line to the member: the small test
// box {2, 2, 13, 13} of a 16-px square against the member's {5, 6, 27, 25};
// the body's own box (here its whole 32-px square) against the member's {3,
// 9, 29, 22}. A member 100 px below is off the line sideways by dx, one 100
// px to the right by dy; each edge is tried where the boxes stop touching
// and half a pixel inside.
TEST_F(ConditionNumbers, TheLineTestBoxesTouchTheMemberBoxUpToTheirEdges)
{
    struct Case {
        const char* what;
        bool body;
        float dx, dy;
        bool touches;
    };
    const Case cases[] = {
        {"small, right of the line", false, 15.5f, 100, true}, {"small, right of the line, off", false, 16, 100, false},
        {"small, left of the line", false, -16.5f, 100, true}, {"small, left of the line, off", false, -17, 100, false},
        {"small, below the line", false, 100, 14.5f, true},    {"small, below the line, off", false, 100, 15, false},
        {"small, above the line", false, 100, -14.5f, true},   {"small, above the line, off", false, 100, -15, false},
        {"body, right of the line", true, 28.5f, 100, true},   {"body, right of the line, off", true, 29, 100, false},
        {"body, left of the line", true, -28.5f, 100, true},   {"body, left of the line, off", true, -29, 100, false},
        {"body, below the line", true, 100, 22.5f, true},      {"body, below the line, off", true, 100, 23, false},
        {"body, above the line", true, 100, -21.5f, true},     {"body, above the line, off", true, 100, -22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemberAt(c.dx, c.dy);
        EXPECT_EQ(A(27, c.body ? 8 | 5 : 5), c.touches);
        EXPECT_EQ(Mask(), (MaskBytes{c.touches ? 1 : 0, 0, 0}));
    }
}

// Code B 34: the margin {32, 64, 96, 128} by the parameter's low two bits,
// measured ahead (bit 2: behind) from the field edge the enemy faces: left
// PosX < m, up PosY < 80 + m, right PosX + Width > 640 - m, down PosY +
// Height > 480 - m. Each is tried on the margin and half a pixel inside.
TEST_F(ConditionNumbers, TheEdgeAheadIsWithinItsMarginOfTheFieldEdgeFaced)
{
    const float margins[4] = {32, 64, 96, 128};
    for (int k = 0; k < 4; ++k) {
        const float m = margins[k];
        // Facing 0-3: the place (PosX or PosY) on the margin, and which way is inside.
        const float onMargin[4] = {m, 80 + m, 640 - m - 32, 480 - m - 32};
        const float inward[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
        for (int facing = 0; facing < 4; ++facing) {
            for (const bool behind : {false, true}) {
                SCOPED_TRACE(testing::Message() << "margin " << m << " facing " << facing << (behind ? " behind" : ""));
                Place();
                rec().Width = rec().Height = 32;
                // Behind, the enemy faces away from the edge tried.
                SetBits(rec().FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(behind ? facing ^ 2 : facing));
                const int p = k | (behind ? 4 : 0);
                float& place = facing % 2 == 0 ? rec().PosX : rec().PosY;
                rec().PosX = 300;
                rec().PosY = 250;
                place = onMargin[facing];
                EXPECT_FALSE(B(34, p)) << "on the margin";
                place = onMargin[facing] + inward[facing];
                EXPECT_TRUE(B(34, p)) << "inside it";
            }
        }
    }
}

} // namespace
} // namespace enemytest

// The whirls: their strength cap, start, fade and removal, the drift they
// give the members, their drawing; and the two action types that lay a
// whirl and pull a member.
#include <cmath>
#include <functional>

#include "EnemyActFixture.h"
#include "core/BattleAngles.h"
#include "WhirlCount.h"
#include "enemies/EnemySupportRoutines.h"

namespace enemytest {
namespace {

// Fixture for the whirl tests: the base SetUp runs first, then the game generator is seeded with
// 3, so each test here starts from the same sequence of draws.
class WhirlTest : public EnemyActTest {
protected:
    void SetUp() override
    {
        EnemyActTest::SetUp();
        SeedGameRandom(3);
    }
    // Lays a kind-0 whirl (the last argument) through the shot list's sub-shot creator and returns
    // null when the creator refuses it. The defaults are start age 1, so it acts on its first
    // update, and a 1000-frame life. Its top-left (296, 256) puts its centre at (320, 280), which
    // the drift and action tests rely on.
    EnemySubShot* Whirl(float strength, int startAge = 1, int duration = 1000, float x = 296, float y = 256)
    {
        return shots().CreateEnemySubShot(x, y, strength, startAge, duration, 0);
    }
    // One call of the enemy shot update per frame, which ages, fades and removes whirls.
    void Update(int frames)
    {
        for (int i = 0; i < frames; ++i)
            shots().UpdateEnemyShot();
    }
    BattleMember& Member(int m) { return parts->party.members[m]; }
    // Puts a member's centre at (x, y).
    void PlaceCentre(int m, float x, float y)
    {
        // Member positions are top-left corners, 16 px up and left of the centre, so the centre
        // lands exactly on (x, y).
        parts->party.SetMemberPosX(m, x - 16);
        parts->party.SetMemberPosY(m, y - 16);
    }
};

TEST_F(WhirlTest, TheWhirlsTogetherNeverPushOrPullHarderThanEight)
{
    struct Case {
        float first, second;
        bool made;
    };
    // Strengths add by size whatever their sign: 5 + 4 = 9 is refused, 5 + 3 = 8 is laid, 8 + 0.5
    // = 8.5 is refused and 2 + 6 = 8 is laid, so a total of exactly 8 still fits.
    for (const Case& c : {Case{-5, 4, false}, Case{-5, -3, true}, Case{8, 0.5f, false}, Case{2, 6, true}}) {
        shots().ClearEnemyShots();
        ASSERT_NE(Whirl(c.first), nullptr);
        EXPECT_EQ(Whirl(c.second) != nullptr, c.made) << c.first << " with " << c.second;
    }
    // A fading whirl no longer counts; other kinds are never capped.
    shots().ClearEnemyShots();
    // Marking the first -8 whirl as fading drops its 8 from the sum, which is why a second -8 is
    // accepted.
    whirl::Fading::Set(Whirl(-8)->Bits, 1);
    EXPECT_NE(Whirl(-8), nullptr);
    // A kind-1 whirl of strength 5 is laid even though the kind-0 total already stands at 8.
    EXPECT_NE(shots().CreateEnemySubShot(0, 100, 5, 1, 100, 1), nullptr);
}

TEST_F(WhirlTest, AWaitingWhirlNeitherActsNorShowsUntilItStartsWithItsSound)
{
    // Start age -60: sixty updates carry it from -60 to 0 without acting. Depth comes from Y
    // alone, 0.65 - 256 / (480 x 128).
    EnemySubShot* w = Whirl(-2, -60);
    EXPECT_DOUBLE_EQ(w->Depth, 0.65f - 256.0f / (480.0f * 128.0f));
    Update(60);
    EXPECT_EQ(w->Age, 0);
    EXPECT_FALSE(shots().HasActiveSubShot());
    EXPECT_EQ(Played(33), 0);
    EXPECT_FLOAT_EQ(w->Spin, 0.0f);
    shots().DrawEnemyWhirls();
    EXPECT_EQ(shots().SubShotDrawCount, 0);
    // The sixty-first update takes it past age 0: sound 33 plays once, it counts as active and at
    // the centre, and a pull (negative strength) turns by +0.08 in that frame.
    Update(1);
    EXPECT_EQ(Played(33), 1);
    EXPECT_TRUE(shots().HasActiveSubShot());
    EXPECT_TRUE(shots().HasSubShotAtCenter());
    EXPECT_FLOAT_EQ(w->Spin, 0.08f) << "a pulling whirl turns one way";
    EXPECT_TRUE(group().HasActiveSubShot());
    // Only a pull standing exactly on the centre counts as at the centre.
    w->Strength = 2;
    EXPECT_FALSE(shots().HasSubShotAtCenter());
    w->Strength = -2;
    w->X += 1;
    EXPECT_FALSE(shots().HasSubShotAtCenter());
}

TEST_F(WhirlTest, AWhirlFadesFromItsDurationInSixteenStepsThenGoes)
{
    // Starting at age 0 with duration 300, after 299 updates it is at age 299, still turning, with
    // its spin kept within [-pi, pi).
    EnemySubShot* w = Whirl(3, 0, 300);
    Update(299);
    EXPECT_EQ(w->Age, 299);
    EXPECT_FALSE(w->Fading());
    EXPECT_GE(w->Spin, -BATTLE_PI);
    EXPECT_LT(w->Spin, BATTLE_PI);
    // At age 300 it starts fading. Opacity drops by 16 from 255 each update: 239 after the first
    // step and 255 - 16 x 15 = 15 after fifteen. It stops counting as active at once, and the
    // sixteenth step removes it.
    Update(1);
    EXPECT_TRUE(w->Fading());
    EXPECT_EQ(w->Opacity(), 239);
    EXPECT_FALSE(shots().HasActiveSubShot());
    Update(14);
    EXPECT_EQ(w->Opacity(), 15);
    EXPECT_EQ(CountWhirls(shots()), 1);
    Update(1);
    EXPECT_EQ(CountWhirls(shots()), 0);
}

TEST_F(WhirlTest, WhirlsEndingInOneFrameLeaveTheListWhole)
{
    // Three duration-5 whirls start fading after 4 updates and all leave on update 20, interleaved
    // with the two duration-8 whirls. The list's head, tail and Prev/Next links must stay
    // consistent when several neighbours are unlinked in one pass.
    Whirl(1, 1, 5);
    Whirl(1, 1, 8);
    Whirl(1, 1, 5);
    Whirl(1, 1, 5);
    Whirl(1, 1, 8);
    Update(4 + 16);
    EXPECT_EQ(CountWhirls(shots()), 2);
    ASSERT_NE(shots().SubShotHead, nullptr);
    EXPECT_EQ(shots().SubShotHead->Prev, nullptr);
    EXPECT_EQ(shots().SubShotHead->Next, shots().SubShotTail);
    EXPECT_EQ(shots().SubShotTail->Prev, shots().SubShotHead);
    // The duration-8 whirls reach age 8 on update 7 and leave 16 updates later, on update 23,
    // three after the check above, which empties the list.
    Update(3);
    EXPECT_EQ(CountWhirls(shots()), 0);
    EXPECT_EQ(shots().SubShotTail, nullptr);
}

TEST_F(WhirlTest, APushDrivesMembersOffAndAPullNeverCarriesThemPastTheCentre)
{
    // The whirl's centre is (320, 280).
    struct Case {
        float strength, x, y;
        float driftX, driftY;
    };
    // A push (positive) drifts the member away from the centre by the full strength. A pull drifts
    // it toward the centre, but never more than the distance: -5 at 2 px gives -2, -5 at 3 px
    // above gives +3 down, and -2 at 100 px gives -2.
    const Case cases[] = {
        {3, 420, 280, 3, 0},                          // push to the right
        {3, 320, 180, 0, -3},                         // push up
        {-5, 322, 280, -2, 0},                        // a pull stopping on the centre
        {-5, 320, 277, 0, 3},  {-2, 420, 280, -2, 0}, // a pull well off the centre
        {-5, 320, 280, 0, 0},                         // on the centre: nothing
    };
    for (const Case& c : cases) {
        shots().ClearEnemyShots();
        Whirl(c.strength);
        PlaceCentre(1, c.x, c.y);
        // Writes member 1's drift from every live whirl.
        shots().UpdateCharacterShotState(1);
        EXPECT_NEAR(Member(1).driftX, c.driftX, 1e-5) << c.strength << " at " << c.x << "," << c.y;
        EXPECT_NEAR(Member(1).driftY, c.driftY, 1e-5) << c.strength << " at " << c.x << "," << c.y;
    }
    // Two whirls add up.
    shots().ClearEnemyShots();
    Whirl(2);
    // The second whirl's centre is (520, 280), so the member at 420 stands 100 px left of it and
    // its push of 3 gives -3. Added to +2 from the first whirl, that is -1.
    Whirl(3, 1, 1000, 496, 256);
    PlaceCentre(1, 420, 280);
    group().UpdateCharacterShotState(1);
    EXPECT_NEAR(Member(1).driftX, 2 - 3, 1e-5);
}

TEST_F(WhirlTest, BoundStoppedProofAndKnockedOutMembersDoNotDrift)
{
    Whirl(3);
    PlaceCentre(0, 420, 280);
    // Applies one state change, sets driftX to 9 so a value left from earlier cannot pass, runs
    // the update, and reports whether the drift came out exactly 0.
    const auto exempt = [&](const std::function<void()>& make) {
        make();
        Member(0).driftX = 9;
        shots().UpdateCharacterShotState(0);
        return Member(0).driftX == 0.0f;
    };
    // With nothing changed, the push of 3 at 100 px moves the member, so it is not exempt.
    EXPECT_FALSE(exempt([] {}));
    EXPECT_TRUE(exempt([&] { Member(0).effectBits = 1u << EFFECT_BIND; }));
    EXPECT_TRUE(exempt([&] { Member(0).effectBits = 1u << EFFECT_STOP; }));
    EXPECT_TRUE(exempt([&] {
        // Each case first undoes the previous case's change, so only one exemption is in force at
        // a time.
        Member(0).effectBits = 0;
        // Ability bit 14 alone, with no effect set, exempts the member.
        parts->party.abilityBits[0] = 1u << 14;
    }));
    EXPECT_TRUE(exempt([&] {
        parts->party.abilityBits[0] = 0;
        Member(0).state |= MEMBER_KNOCKED_OUT;
    }));
}

TEST_F(WhirlTest, AtMostThirtyTwoWhirlsAreDrawnHigherOnesFirst)
{
    // Thirty-three kind-1 whirls of strength 0, with Y rising by 10 from 100 to 420 and X
    // repeating every eighth whirl.
    for (int i = 0; i < 33; ++i)
        shots().CreateEnemySubShot(10.0f * (i % 8), 100.0f + 10.0f * i, 0.0f, 1, 1000, 1);
    device.ForgetCalls();
    shots().DrawEnemyWhirls();
    EXPECT_EQ(shots().SubShotDrawCount, 32);
    ASSERT_EQ(device.draws.size(), 32u);
    for (std::size_t i = 1; i < device.draws.size(); ++i)
        EXPECT_LE(device.draws[i - 1].vertex[0].y, device.draws[i].vertex[0].y);
    // The first quad drawn is the whirl at Y = 100, with the depth given by the same formula as at
    // creation.
    EXPECT_FLOAT_EQ(device.draws[0].vertex[0].z, 0.65f - 100.0f / (480.0f * 128.0f));
    // The 32nd drawn whirl has Y = 100 + 10 x 31 = 410; the whirl at Y = 420 is not drawn.
    EXPECT_FLOAT_EQ(device.draws.back().vertex[0].y, 100.0f + 310.0f - 0.5f) << "the 33rd is left out";
}

// Of whirls at one depth, the one collected later is drawn first.
TEST_F(WhirlTest, OfWhirlsAtOneDepthTheLaterIsDrawnFirst)
{
    // Three whirls at Y 300 are created in the order 10, 100, 200; one higher whirl at Y 150
    // follows, then a fourth at Y 300.
    for (const float x : {10.0f, 100.0f, 200.0f})
        shots().CreateEnemySubShot(x, 300.0f, 0.0f, 1, 1000, 1);
    shots().CreateEnemySubShot(400.0f, 150.0f, 0.0f, 1, 1000, 1);
    shots().CreateEnemySubShot(300.0f, 300.0f, 0.0f, 1, 1000, 1);
    device.ForgetCalls();
    shots().DrawEnemyWhirls();
    ASSERT_EQ(device.draws.size(), 5u);
    // The Y 150 whirl comes first; the four at Y 300 come in reverse order of creation: 300, 200,
    // 100, 10.
    const float drawnAt[5] = {400, 300, 200, 100, 10};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(device.draws[i].vertex[0].x, drawnAt[i] - 0.5f) << i;
}

TEST_F(WhirlTest, TheQuadTurnsByTheSpinAboutItsCentreInWholePixels)
{
    // X 100.7 and Y 200.2 are cut to whole pixels, 100 and 200, less half a pixel, which gives the
    // corner (99.5, 199.5) of a 48 px quad.
    EnemySubShot* w = Whirl(2, 1, 1000, 100.7f, 200.2f);
    w->Spin = BATTLE_PI / 2;
    shots().SetShotFade(100);
    device.ForgetCalls();
    shots().DrawEnemyWhirls();
    ASSERT_EQ(device.draws.size(), 1u);
    const TexturedVertex* v = device.draws[0].vertex;
    // Unturned the corners would be (99.5, 199.5), (147.5, 199.5), (99.5, 247.5), (147.5, 247.5);
    // a quarter turn moves each to the next corner round.
    EXPECT_FLOAT_EQ(v[0].x, 147.5f);
    EXPECT_FLOAT_EQ(v[0].y, 199.5f);
    EXPECT_FLOAT_EQ(v[1].x, 147.5f);
    EXPECT_FLOAT_EQ(v[1].y, 247.5f);
    EXPECT_FLOAT_EQ(v[3].x, 99.5f);
    EXPECT_FLOAT_EQ(v[3].y, 247.5f);
    EXPECT_EQ(v[0].colour >> 24, 100u) << "the list's fade caps the opacity";
}

class WhirlActionTest : public EnemyActTest {
protected:
    // Makes the enemy's only action a, then marks its record as running, allowed to act and
    // acting, with the action's type and a length of 30. The support routines can then be called
    // directly for slot 0.
    void Run(const EnemyActionDef& a, float x = 300, float y = 200)
    {
        OneEnemy([&](EnemyKind& k) { k.actions = {a}; }, x, y);
        rec().FlagsA |= FLAGS_A_ACTION_RUNNING | FLAGS_A_MAY_ACT;
        rec().FlagsC |= FLAGS_C_ACTING;
        rec().ActionType = static_cast<std::uint16_t>(a.ActionType);
        rec().ActionLength = 30;
    }
    BattleMember& Member(int m) { return parts->party.members[m]; }
};

TEST_F(WhirlActionTest, TheWhirlActionLaysOneWhirlWhereItsVariantSays)
{
    struct Case {
        int variant;
        bool atCentre;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        EnemyActionDef a = Act(30);
        // Param picks where the whirl goes, ActionParam0 is its strength, TestKind its start age
        // and ActionLength18 its duration, as the checks below read them back.
        a.Param = c.variant;
        a.ActionParam0 = -3;
        a.TestKind = -20;
        a.ActionCount16 = 200;
        a.ActionLength18 = 200;
        Run(a);
        // The random place is any point of the area, as the whirl's top-left.
        const int rx = PeekRandom(77), ry = PeekRandom(77, 1);
        // Called twice for the same enemy: only the first call lays a whirl, and it also sets the
        // attack-done bit.
        group().SpawnSubShotAction(0);
        group().SpawnSubShotAction(0);
        ASSERT_EQ(CountWhirls(shots()), 1) << "only on the first frame";
        const EnemySubShot& w = *shots().SubShotHead;
        EXPECT_FLOAT_EQ(w.Strength, -3.0f);
        EXPECT_EQ(w.Age, -20);
        EXPECT_EQ(w.Duration, 200);
        EXPECT_EQ(whirl::Kind::Get(w.Bits), 0u) << "the kind of whirl that pulls and pushes";
        EXPECT_NE(rec().FlagsC & FLAGS_C_ATTACK_DONE, 0u);
        if (c.atCentre) {
            EXPECT_FLOAT_EQ(w.X, 296.0f);
            EXPECT_FLOAT_EQ(w.Y, 256.0f);
        } else if (c.variant == 1) {
            // Variant 1 centres the whirl on the enemy: its top-left sits 24 px up and left of the
            // enemy's centre.
            EXPECT_FLOAT_EQ(w.X + 24, rec().CenterX);
            EXPECT_FLOAT_EQ(w.Y + 24, rec().CenterY);
        } else {
            // Variant 2 scales the first draw, 0 to 32767, to 0..639 across and the second to
            // 80..479 down.
            EXPECT_FLOAT_EQ(w.X, static_cast<float>(rx * 640 / 32768));
            EXPECT_FLOAT_EQ(w.Y, 80.0f + static_cast<float>(ry * 400 / 32768));
        }
    }
}

TEST_F(WhirlActionTest, AnEnemyChoosingTheWhirlActionLaysItsWhirl)
{
    EnemyActionDef a = Act(30);
    a.ActionParam0 = 2;
    // No Run here: the enemy is not primed, so the whirl only appears if the executor picks action
    // type 30 by itself.
    OneEnemy([&](EnemyKind& k) { k.actions = {a}; }, 300, 200);
    int frames = 0;
    while (CountWhirls(shots()) == 0 && frames < 300) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(CountWhirls(shots()), 1) << "the executor hands type 30 to the whirl action";
    EXPECT_FLOAT_EQ(shots().SubShotHead->Strength, 2.0f);
}

TEST_F(WhirlActionTest, AWhirlActionAskingToBeAloneWaitsForTheActiveOne)
{
    EnemyActionDef a = Act(30);
    // TargetKindId 1 asks to be alone. An active whirl (type 0, start age 1) laid by hand just
    // before keeps the action from laying its own.
    a.TargetKindId = 1;
    a.ActionParam0 = 1;
    Run(a);
    shots().CreateEnemySubShot(0, 100, 1, 1, 100, 0);
    group().SpawnSubShotAction(0);
    EXPECT_EQ(CountWhirls(shots()), 1);
    a.TargetKindId = 0;
    Run(a);
    shots().CreateEnemySubShot(0, 100, 1, 1, 100, 0);
    // With TargetKindId 0 the same hand-laid whirl does not stop it, and the list ends up with the
    // hand-laid whirl and the new one.
    group().SpawnSubShotAction(0);
    EXPECT_EQ(CountWhirls(shots()), 2);
}

TEST_F(WhirlActionTest, ThePullMovesItsMemberAndAPushTowardTheEnemyStopsOnItsCentre)
{
    EnemyActionDef a = Act(43);
    a.Param = 1; // the member is set by hand
    a.ActionParam0 = 2;
    a.ActionLength18 = 10;
    Run(a, 300, 200);
    // Names member 1 in the 2-bit member field of FlagsB.
    SetBits(rec().FlagsB, FLAGS_B_ACTION_MEMBER, 2, 1);
    // On its first frame the pull plays sound 35 once and raises the group's pullFlag.
    group().ChoosePullTarget(0);
    EXPECT_EQ(Played(35), 1);
    EXPECT_EQ(group().pullFlag, 1);
    const float cx = rec().CenterX, cy = rec().CenterY;
    // Member 1 stands 100 px straight below the enemy's centre, so a strength of 2 pushes it down:
    // pullY +2, pullX 0.
    parts->party.SetMemberPosX(1, cx - 16);
    parts->party.SetMemberPosY(1, cy + 100 - 16);
    group().ApplyEnemyPullToMember(1);
    EXPECT_NEAR(Member(1).pullX, 0.0f, 1e-5);
    EXPECT_NEAR(Member(1).pullY, 2.0f, 1e-5) << "away from the enemy";
    group().ApplyEnemyPullToMember(0);
    EXPECT_FLOAT_EQ(Member(0).pullX, 0.0f) << "another member is not pulled";
    EXPECT_FLOAT_EQ(Member(0).pullY, 0.0f);

    // Toward the enemy, stopping on its centre.
    shots().ClearEnemyShots();
    // A negative strength pulls toward the enemy. At 3 px below, -5 is cut to -3, so the member
    // stops on the centre.
    a.ActionParam0 = -5;
    Run(a, 300, 200);
    SetBits(rec().FlagsB, FLAGS_B_ACTION_MEMBER, 2, 1);
    parts->party.SetMemberPosX(1, rec().CenterX - 16);
    parts->party.SetMemberPosY(1, rec().CenterY + 3 - 16);
    group().ApplyEnemyPullToMember(1);
    EXPECT_NEAR(Member(1).pullY, -3.0f, 1e-5);

    // Bound members are not pulled; nor any once the action is done.
    Member(1).effectBits = 1u << EFFECT_BIND;
    group().ApplyEnemyPullToMember(1);
    EXPECT_FLOAT_EQ(Member(1).pullY, 0.0f);
    Member(1).effectBits = 0;
    // ActionLength18 is 10, so ten frames end the action: the attack-done bit is set, pullFlag
    // drops and no member is pulled any more.
    for (int f = 0; f < 10; ++f)
        group().ChoosePullTarget(0);
    EXPECT_NE(rec().FlagsC & FLAGS_C_ATTACK_DONE, 0u);
    EXPECT_EQ(group().pullFlag, 0);
    group().ApplyEnemyPullToMember(1);
    EXPECT_FLOAT_EQ(Member(1).pullY, 0.0f);
}

// The pull acts while its enemy runs it as the group's shots ask it: in the
// normal state, free to act this frame, past its wait and not yet done.
TEST_F(WhirlActionTest, ThePullWorksWhileItsEnemyRunsTheAction)
{
    struct Case {
        const char* name;
        std::function<void(EnemyRecord&)> change;
        bool pulls;
    };
    // Each change is applied after Run has primed the record. The running check for action 43 must
    // agree with whether member 1 is actually moved.
    const std::vector<Case> cases = {
        {"running", [](EnemyRecord&) {}, true},
        {"acting flag of the movement rule clear", [](EnemyRecord& r) { r.FlagsC &= ~FLAGS_C_ACTING; }, true},
        {"may not act", [](EnemyRecord& r) { r.FlagsA &= ~FLAGS_A_MAY_ACT; }, false},
        {"waiting", [](EnemyRecord& r) { r.ActionDelay = 5; }, false},
        {"done", [](EnemyRecord& r) { r.FlagsC |= FLAGS_C_ATTACK_DONE; }, false},
        {"flinching", [](EnemyRecord& r) { r.State = ENEMY_FLINCH; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyActionDef a = Act(43);
        a.Param = 1;
        a.ActionParam0 = 2;
        Run(a, 300, 200);
        SetBits(rec().FlagsB, FLAGS_B_ACTION_MEMBER, 2, 1);
        c.change(rec());
        // Clearing the movement rule's acting flag does not stop the pull; the other four changes
        // each do.
        EXPECT_EQ(IsEnemyRunningAction(group(), 0, 43), c.pulls);
        group().ApplyEnemyPullToMember(1);
        EXPECT_EQ(Member(1).pullY != 0.0f || Member(1).pullX != 0.0f, c.pulls);
    }
}

// A pull cut short (a knock-back's stop, a cancel, a defeat) no longer asks
// the party to keep away, unless another enemy still pulls.
TEST_F(WhirlActionTest, APullCutShortLowersThePartysFlag)
{
    struct Case {
        const char* name;
        std::function<void(CEnemyGroup&)> cut;
    };
    const std::vector<Case> cases = {
        {"stopped", [](CEnemyGroup& g) { g.StopAction(0); }},
        {"cancelled", [](CEnemyGroup& g) { g.CancelEnemyAction(0, true, false, false); }},
        {"defeated", [](CEnemyGroup& g) { g.DefeatEnemy(0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyActionDef a = Act(43);
        a.ActionLength18 = 30;
        Run(a);
        // After one frame the single enemy has raised the flag, so once it is cut no other enemy
        // is pulling.
        group().ChoosePullTarget(0);
        ASSERT_EQ(group().pullFlag, 1);
        c.cut(group());
        EXPECT_EQ(group().pullFlag, 0);
    }
}

TEST_F(WhirlActionTest, ThePullOfVariantZeroTakesTheAiTarget)
{
    EnemyActionDef a = Act(43);
    a.Param = 0;
    Run(a);
    const int target = group().GetAiTarget(0);
    group().ChoosePullTarget(0);
    // Variant 0 writes the AI target into FlagsB's member field instead of taking a member set by
    // hand.
    EXPECT_EQ(static_cast<int>(GetBits(rec().FlagsB, FLAGS_B_ACTION_MEMBER, 2)), target);
}

} // namespace
} // namespace enemytest

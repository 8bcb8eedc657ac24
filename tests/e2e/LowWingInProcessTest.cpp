// The low wing behind the arena, in the game itself: from a save above each
// keeper the party speaks to it and fights its formation, and each kind
// shows its own rule: the flock's leader rings when its followers crowd
// round it and each follower's blows turn its next shot, the twin-shot fires
// by its facing and the marker shoots at the member it marked, the drinkers
// drain every stock and burst, the angle kinds aim and count their shots
// their own way, and the counters and moods pick their actions by their
// counts and phases. The dens' symbols bring the old packs by their group codes.
// And played from a new game: into the wing, each keeper's battle won, a
// den's pack fought. Pictures are left to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ArenaEvents.h"
#include "FieldSteps.h"
#include "InProcessGame.h"
#include "Keys.h"
#include "LowKindsWing.h"
#include "NewGameRoutes.h"
#include "SampleData.h"
#include "ScriptedRun.h"
#include "core/BattleAngles.h"
#include "core/SceneState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecord.h"
#include "enemies/EnemyShot.h"
#include "enemies/kinds/KindHooks.h"
#include "field/Map.h"
#include "field/MapCharacter.h"
#include "field/Object.h"
#include "main/GameMain.h"
#include "party/Character.h"

namespace {

namespace wing = sampledata::lowwing;
using e2e::FieldWalksOn;
using e2e::GameFolder;
using e2e::InBattleAction;
using e2e::InProcessGame;
using e2e::kFramesPerCell;

// The flock leader's reach, squared: 96 pixels between centres.
constexpr float kCrowdReachSq = 96.0f * 96.0f;

// What one enemy did in one frame of the action.
struct WingSlotFrame {
    std::vector<float> shotAngles; // the headings of the shots it made
    int actionStarted = -1;        // the index of the action that began, if one did
    int phaseBefore = 0, phase = 0;
    int tickBefore = 0, tick = 0;
    int facing = 0;
    bool knocked = false;     // a knock-back began
    int crowd = 0;            // other standing enemies within 96 pixels, after the frame
    int firstStockBefore = 0; // the party's first stock before the frame
    std::uint32_t walks = 0;  // how often its first movement has started
    bool walked = false;      // its second movement began
    int moveStarted = -1;     // the index of the movement that began, if one did
    // How often each action and movement had started, its HP and its
    // knock-backs, before the frame.
    std::vector<std::uint32_t> actionStartsBefore, moveStartsBefore;
    int hpBefore = 0, maxHp = 1;
    std::uint32_t knocksBefore = 0;
    int knockStrength = 0;                // the strength of the blow that knocked it back
    float centreX = 0.0f, centreY = 0.0f; // where it stood before the frame
    bool upsideDownBefore = false;
    bool special = false; // its periodic special fired
};

// A wing keeper's battle, watched frame by frame; `log[f][s]` is what the
// enemy in slot s did in action frame f + 1.
class WingBattle {
public:
    // From the save above the keeper at column `keeperX` to the battle's
    // first frame of action, whose enemies must be `kinds` in slot order.
    ::testing::AssertionResult Begin(int keeperX, const std::vector<int>& kinds)
    {
        const ::testing::AssertionResult begun =
            e2e::BeginTheBattleBelow(game, folder_, wing::kMap, keeperX, wing::kKeeperY);
        if (!begun)
            return begun;
        std::vector<int> met;
        for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
            met.push_back(TheEnemyGroup->KindOf(slot));
        if (met != kinds)
            return ::testing::AssertionFailure() << "other kinds than the keeper's";
        return ::testing::AssertionSuccess();
    }

    // Runs `frames` frames of action, the leader fighting when `fights` (else
    // standing while its fellows act by themselves), dumping action frame
    // `dumpAt` as `picture`; false when the battle ends first.
    ::testing::AssertionResult Watch(int frames, bool fights, int dumpAt, const std::string& picture)
    {
        auto note = [&] {
            if (pending_)
                log.push_back(Finish());
            pending_ = true;
            Snapshot();
            if (static_cast<int>(log.size()) == dumpAt)
                game.Dump(picture);
        };
        if (fights) {
            game.FightUntilTheBattleEnds(frames, note);
        } else {
            for (int frame = 0; frame < frames && InBattleAction(); ++frame) {
                note();
                game.Frame();
            }
        }
        if (pending_)
            log.push_back(Finish());
        pending_ = false;
        if (static_cast<int>(log.size()) < frames || !InBattleAction())
            return ::testing::AssertionFailure() << "the battle ended at action frame " << log.size();
        return ::testing::AssertionSuccess();
    }

    const WingSlotFrame& At(int frame, int slot) const
    {
        return log[static_cast<std::size_t>(frame - 1)][static_cast<std::size_t>(slot)];
    }
    // The action frames at which slot `slot` began action `action`.
    std::vector<int> Starts(int slot, int action) const
    {
        std::vector<int> frames;
        for (std::size_t f = 0; f < log.size(); ++f)
            if (log[f][static_cast<std::size_t>(slot)].actionStarted == action)
                frames.push_back(static_cast<int>(f) + 1);
        return frames;
    }
    // The shots slot `slot` made from action frame `from` for `span` frames.
    std::vector<float> ShotsFrom(int slot, int from, int span) const
    {
        std::vector<float> angles;
        for (int f = from; f < from + span && f <= static_cast<int>(log.size()); ++f)
            for (float a : At(f, slot).shotAngles)
                angles.push_back(a);
        return angles;
    }

    InProcessGame game;
    std::vector<std::vector<WingSlotFrame>> log;

private:
    void Snapshot()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        const int count = group.EnemyCount();
        next_.assign(static_cast<std::size_t>(count), WingSlotFrame{});
        starts_.assign(next_.size(), {});
        counters_.clear();
        walksBefore_.clear();
        knocks_.assign(next_.size(), 0);
        for (int slot = 0; slot < count; ++slot) {
            const EnemyRecord& r = group.Records[slot];
            WingSlotFrame& f = next_[static_cast<std::size_t>(slot)];
            starts_[static_cast<std::size_t>(slot)].assign(std::begin(r.ActionStarts), std::end(r.ActionStarts));
            knocks_[static_cast<std::size_t>(slot)] = r.KnockbackCount;
            f.phaseBefore = KindField(r, FLAGS_E_KIND_PHASE);
            f.tickBefore = KindField(r, FLAGS_E_KIND_TICK);
            f.firstStockBefore = TheCharacter->stock[0];
            f.actionStartsBefore.assign(std::begin(r.ActionStarts), std::end(r.ActionStarts));
            f.moveStartsBefore.assign(std::begin(r.MoveStarts), std::end(r.MoveStarts));
            f.hpBefore = r.Hp;
            f.maxHp = r.MaxHp;
            f.knocksBefore = r.KnockbackCount;
            f.centreX = r.CenterX;
            f.upsideDownBefore = (r.FlagsE & FLAGS_E_UPSIDE_DOWN) != 0;
            f.centreY = r.CenterY;
            counters_.push_back(r.SpecialCounter);
            walksBefore_.push_back(r.MoveStarts[1]);
        }
        shotsBefore_.clear();
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next)
            shotsBefore_.insert(s);
    }

    std::vector<WingSlotFrame> Finish()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        const int count = static_cast<int>(next_.size());
        for (const EnemyShotNode* s = TheEnemyShotList->ShotHead; s != nullptr; s = s->Next) {
            const int owner = static_cast<int>(eshot::OwnerSlot::Get(s->BitsB));
            if (s->Removed || shotsBefore_.count(s) != 0 || owner >= count)
                continue;
            next_[static_cast<std::size_t>(owner)].shotAngles.push_back(s->Angle);
        }
        for (int slot = 0; slot < count; ++slot) {
            const EnemyRecord& r = group.Records[slot];
            WingSlotFrame& f = next_[static_cast<std::size_t>(slot)];
            for (int a = 0; a < ENEMY_MAX_ACTIONS; ++a)
                if (r.ActionStarts[a] > starts_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(a)])
                    f.actionStarted = a;
            f.phase = KindField(r, FLAGS_E_KIND_PHASE);
            f.tick = KindField(r, FLAGS_E_KIND_TICK);
            f.facing = FacingOf(r);
            f.knocked = r.KnockbackCount > knocks_[static_cast<std::size_t>(slot)];
            f.walks = r.MoveStarts[0];
            for (std::size_t m = 0; m < f.moveStartsBefore.size(); ++m)
                if (r.MoveStarts[m] > f.moveStartsBefore[m])
                    f.moveStarted = static_cast<int>(m);
            f.knockStrength = static_cast<int>(GetBits(r.FlagsB, FLAGS_B_HIT_STRENGTH, 2));
            f.walked = r.MoveStarts[1] > walksBefore_[static_cast<std::size_t>(slot)];
            f.special = r.KindTimer != 0 && r.SpecialCounter == 0 && counters_[static_cast<std::size_t>(slot)] != 0;
            for (int other = 0; other < count; ++other) {
                const EnemyRecord& o = group.Records[other];
                const float dx = o.CenterX - r.CenterX, dy = o.CenterY - r.CenterY;
                if (other != slot && o.State != ENEMY_DEFEATED && dx * dx + dy * dy <= kCrowdReachSq)
                    ++f.crowd;
            }
        }
        return next_;
    }

    bool pending_ = false;
    std::vector<WingSlotFrame> next_;
    std::vector<std::vector<std::uint32_t>> starts_;
    std::vector<std::uint32_t> knocks_;
    std::vector<std::uint16_t> counters_;
    std::vector<std::uint32_t> walksBefore_;
    std::set<const EnemyShotNode*> shotsBefore_;
    GameFolder folder_;
};

// The heading of a facing (left, up, right, down), as the shots take it.
float FacingHeading(int facing)
{
    constexpr float kHeadings[4] = {-BATTLE_PI / 2.0f, BATTLE_PI, BATTLE_PI / 2.0f, 0.0f};
    return kHeadings[facing & 3];
}

// Two headings name the same direction.
bool SameHeading(float a, float b)
{
    return std::fabs(std::remainder(a - b, 2.0f * BATTLE_PI)) < 0.001f;
}

// The flock: kind 90 (slot 0) rings twelve shots with its own attack only
// while four others stand within 96 pixels, which its followers soon do;
// each blow a follower (kind 53) takes turns its tick, and the tick picks
// its next shot: one, a fan of three, a ring of six.
TEST(LowWingInProcess, TheFlocksLeaderRingsWhenCrowdedAndBlowsTurnTheFollowersShots)
{
    constexpr int kRingAction = 1;
    constexpr int kFollowerShots[3] = {1, 3, 6};
    WingBattle run;
    ASSERT_TRUE(run.Begin(wing::kFlockKeeperX, {90, 53, 53, 53, 53}));
    ASSERT_TRUE(run.Watch(900, true, 300, "wing_flock"));
    int rings = 0;
    for (int start : run.Starts(0, kRingAction))
        for (int f = start; f < start + 30 && f <= 900; ++f) {
            const WingSlotFrame& w = run.At(f, 0);
            if (w.shotAngles.empty())
                continue;
            EXPECT_EQ(w.shotAngles.size(), 12u) << "at " << f;
            EXPECT_GE(w.crowd, 4) << "rang at " << f << " with too few round it";
            ++rings;
        }
    EXPECT_GE(rings, 1) << "the followers crowd round their leader";
    int turns = 0, volleys = 0;
    for (int slot = 1; slot < 5; ++slot) {
        SCOPED_TRACE(testing::Message() << "follower in slot " << slot);
        for (int f = 1; f <= 900; ++f) {
            const WingSlotFrame& w = run.At(f, slot);
            if (w.knocked) {
                EXPECT_EQ(w.tick, (w.tickBefore + 1) % 3) << "a blow at " << f;
                ++turns;
            }
            if (w.actionStarted >= 0) {
                EXPECT_EQ(w.actionStarted, w.tickBefore) << "its tick picks its action, at " << f;
            }
            if (!w.shotAngles.empty()) {
                EXPECT_EQ(static_cast<int>(w.shotAngles.size()), kFollowerShots[w.tick]) << "at " << f;
                ++volleys;
            }
        }
    }
    EXPECT_GE(turns, 3);
    EXPECT_GE(volleys, 3);
}

// The arts: kind 113 turns on the spot and fires its slanted pair (action
// 7) only while facing up or down, its straight pair (action 8) along its
// facing only while facing sideways; kind 135 marks a member with its own
// attack, winds up, and then shoots three shots at the member it marked;
// kinds 46 and 47 turn upside down first and ring only from then on.
TEST(LowWingInProcess, TheTwinShotFiresByItsFacingAndTheMarkerShootsWhomItMarked)
{
    constexpr int kSlantAction = 7, kFacingAction = 8;
    constexpr int kMarkAction = 0, kWindUpAction = 1, kShootAction = 2;
    WingBattle run;
    ASSERT_TRUE(run.Begin(wing::kArtsKeeperX, {113, 135, 135, 46, 47}));
    ASSERT_TRUE(run.Watch(1200, false, 470, "wing_arts"));
    const std::vector<int> slants = run.Starts(0, kSlantAction);
    const std::vector<int> straights = run.Starts(0, kFacingAction);
    ASSERT_FALSE(slants.empty());
    ASSERT_FALSE(straights.empty());
    for (int f : slants) {
        const int facing = run.At(f, 0).facing;
        EXPECT_TRUE(facing == 1 || facing == 3) << "the slanted pair at " << f;
        // The first shot of the pair turns from its first frame on; the second flies straight.
        const std::vector<float> pair = run.ShotsFrom(0, f, 20);
        ASSERT_EQ(pair.size(), 2u) << "at " << f;
        const float second = facing == 1 ? -3.0f * BATTLE_PI / 4.0f : BATTLE_PI / 4.0f;
        EXPECT_TRUE(SameHeading(pair[1], second)) << "at " << f;
        EXPECT_NEAR(std::remainder(pair[0] + pair[1], 2.0f * BATTLE_PI), 0.0f, 0.05f) << "mirrored, at " << f;
    }
    for (int f : straights) {
        const int facing = run.At(f, 0).facing;
        EXPECT_TRUE(facing == 0 || facing == 2) << "the straight pair at " << f;
        for (float a : run.ShotsFrom(0, f, 20))
            EXPECT_TRUE(SameHeading(a, FacingHeading(facing))) << "along its facing, at " << f;
    }
    int shots = 0;
    for (int slot = 1; slot < 3; ++slot) {
        SCOPED_TRACE(testing::Message() << "marker in slot " << slot);
        for (int f = 1; f <= 1200; ++f) {
            const WingSlotFrame& w = run.At(f, slot);
            switch (w.actionStarted) {
            case kMarkAction:
                EXPECT_EQ(w.phaseBefore, 0) << "at " << f;
                break;
            case kWindUpAction:
                EXPECT_EQ(w.phaseBefore, 1) << "marked before, at " << f;
                EXPECT_EQ(w.phase, w.walked ? 0 : 2) << "wound up, unless a walk began with it, at " << f;
                break;
            case kShootAction:
                EXPECT_EQ(w.phaseBefore, 2) << "at " << f;
                break;
            default:
                break;
            }
            if (!w.shotAngles.empty()) {
                ASSERT_EQ(w.shotAngles.size(), 3u) << "at " << f;
                EXPECT_TRUE(SameHeading(w.shotAngles[0], w.shotAngles[2])) << "all at its member, at " << f;
                ++shots;
            }
        }
    }
    EXPECT_GE(shots, 1) << "a marker shoots after marking and winding up";
    for (int slot = 3; slot < 5; ++slot) {
        SCOPED_TRACE(testing::Message() << "tumbler in slot " << slot);
        int rings = 0;
        for (int f = 1; f <= 1200; ++f) {
            const WingSlotFrame& w = run.At(f, slot);
            if (w.actionStarted < 0)
                continue;
            EXPECT_EQ(w.actionStarted, w.upsideDownBefore ? 1 : 0) << "turns over once, then rings, at " << f;
            rings += w.actionStarted;
        }
        EXPECT_GE(rings, 1);
    }
}

// The drinkers: kind 88's six drains each take one stock (its variant),
// each at most once; a drain that took anything bursts into its ring of
// twelve, but the fifth heals instead. Kind 109 picks its attack by the
// first stock's last digit: 0-2, 3-5, 6-8 and 9 each have their own.
TEST(LowWingInProcess, TheDrinkersDrainEveryStockAndTheCounterReadsTheFirst)
{
    constexpr int kHealVariant = 4;
    WingBattle run;
    ASSERT_TRUE(run.Begin(wing::kDrinkKeeperX, {88, 88, 109}));
    ASSERT_TRUE(run.Watch(1500, false, 280, "wing_drink"));
    std::set<int> variants;
    int bursts = 0;
    for (int slot = 0; slot < 2; ++slot) {
        SCOPED_TRACE(testing::Message() << "drinker in slot " << slot);
        std::set<int> own;
        for (int f = 1; f <= 1500; ++f) {
            const int variant = run.At(f, slot).actionStarted;
            if (variant < 0)
                continue;
            EXPECT_TRUE(own.insert(variant).second) << "variant " << variant << " again at " << f;
            variants.insert(variant);
            const std::vector<float> burst = run.ShotsFrom(slot, f, 150);
            if (variant == kHealVariant) {
                EXPECT_TRUE(burst.empty()) << "the fifth heals, at " << f;
            } else if (!burst.empty()) {
                EXPECT_EQ(burst.size(), 12u) << "variant " << variant << " at " << f;
                ++bursts;
            }
        }
    }
    EXPECT_EQ(variants.size(), 6u) << "every stock is drained";
    EXPECT_GE(bursts, 1);
    int picks = 0;
    for (int f = 1; f <= 1500; ++f) {
        const WingSlotFrame& w = run.At(f, 2);
        if (w.actionStarted < 0)
            continue;
        EXPECT_EQ(w.actionStarted, w.firstStockBefore % 10 / 3) << "the first stock " << w.firstStockBefore;
        ++picks;
    }
    EXPECT_GE(picks, 3);
}

// The angles: kind 105 streams all its shots at 0.9707964, kind 136 fans
// its six at (i + i/2 + 1) x 30 degrees from straight up, kind 131 rings a
// drawn four to eight of its eight slots, kind 94 fires along its facing in
// phase 0, and kind 81 fires its cross on its 300-frame clock and its ring
// only once it has walked twice.
TEST(LowWingInProcess, TheAngleKindsAimAndCountTheirShotsTheirOwnWay)
{
    constexpr int kRingAction = 1;
    WingBattle run;
    const std::vector<int> kinds = {105, 136, 131, 94, 81};
    ASSERT_TRUE(run.Begin(wing::kAngleKeeperX, kinds));
    ASSERT_TRUE(run.Watch(900, false, 301, "wing_angle"));
    std::set<std::size_t> counts;
    int volleys[5] = {};
    for (int f = 1; f <= 900; ++f) {
        for (float a : run.At(f, 0).shotAngles)
            EXPECT_NEAR(a, 0.9707964f, 0.0001f) << "kind 105 at " << f;
        const std::vector<float>& fan = run.At(f, 1).shotAngles;
        for (std::size_t i = 0; i < fan.size(); ++i) {
            const int n = static_cast<int>(i);
            EXPECT_TRUE(SameHeading(fan[i], static_cast<float>(n + n / 2 + 1) * BATTLE_PI / 6.0f - BATTLE_PI))
                << "kind 136's shot " << i << " at " << f;
        }
        const std::size_t ring = run.At(f, 2).shotAngles.size();
        if (ring != 0) {
            EXPECT_GE(ring, 4u) << "kind 131 at " << f;
            EXPECT_LE(ring, 8u) << "kind 131 at " << f;
            counts.insert(ring);
        }
        const WingSlotFrame& fickle = run.At(f, 3);
        for (float a : fickle.shotAngles)
            EXPECT_TRUE(SameHeading(a, FacingHeading(fickle.facing))) << "kind 94 at " << f;
        if (fickle.actionStarted >= 0) {
            EXPECT_EQ(fickle.actionStarted, fickle.phaseBefore) << "kind 94's phase picks, at " << f;
        }
        const WingSlotFrame& cross = run.At(f, 4);
        if (cross.special) {
            EXPECT_EQ(f % 300, 0) << "kind 81's clock";
            ASSERT_EQ(cross.shotAngles.size(), 4u) << "at " << f;
            for (int i = 1; i < 4; ++i)
                EXPECT_TRUE(SameHeading(cross.shotAngles[static_cast<std::size_t>(i)] - cross.shotAngles[0],
                                        static_cast<float>(i) * BATTLE_PI / 2.0f))
                    << "a cross at " << f;
        }
        if (cross.actionStarted == kRingAction) {
            EXPECT_GE(cross.walks, 2u) << "kind 81's ring at " << f;
        }
        for (int slot = 0; slot < 5; ++slot)
            volleys[slot] += run.At(f, slot).shotAngles.empty() ? 0 : 1;
    }
    EXPECT_GE(counts.size(), 2u) << "kind 131 draws its count";
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_GE(volleys[slot], 2) << "kind " << kinds[static_cast<std::size_t>(slot)] << " fires";
}

// The counters: kind 82 starts each attack only once the one before it has
// started more often (the first once the last has caught up); kind 125 its
// walks the same way; kind 66 its five pairs of attacks; kind 133 picks by its HP's last digit (5-7: 2, 8-9:
// 1, else 0); kind 101 rings only when its blows so far are a non-zero
// multiple of three.
TEST(LowWingInProcess, TheCountersPickTheirActionsAndWalksByTheirCounts)
{
    constexpr int kWatched = 2400; // eight to strike: each takes some blows
    WingBattle run;
    ASSERT_TRUE(run.Begin(wing::kCounterKeeperX, {66, 82, 125, 100, 122, 122, 133, 101}));
    ASSERT_TRUE(run.Watch(kWatched, true, 400, "wing_counters"));
    auto inTurn = [](const std::vector<std::uint32_t>& starts, int index, int count) {
        return index == 0 ? starts[0] == starts[static_cast<std::size_t>(count - 1)]
                          : starts[static_cast<std::size_t>(index)] < starts[static_cast<std::size_t>(index - 1)];
    };
    std::set<int> attacks, walks, digits, pairPicks;
    int rings = 0;
    for (int f = 1; f <= kWatched; ++f) {
        const WingSlotFrame& pairs = run.At(f, 0);
        if (pairs.actionStarted >= 0) {
            const std::vector<std::uint32_t>& n = pairs.actionStartsBefore;
            const std::size_t p = static_cast<std::size_t>(pairs.actionStarted / 2 * 2);
            if (p == 0) {
                EXPECT_EQ(n[0] + n[1], n[8] + n[9]) << "kind 66 at " << f;
            } else {
                EXPECT_LT(n[p] + n[p + 1], n[p - 2] + n[p - 1]) << "kind 66 at " << f;
            }
            pairPicks.insert(pairs.actionStarted / 2);
        }
        const WingSlotFrame& turns = run.At(f, 1);
        if (turns.actionStarted >= 0) {
            EXPECT_TRUE(inTurn(turns.actionStartsBefore, turns.actionStarted, 4)) << "kind 82 at " << f;
            attacks.insert(turns.actionStarted);
        }
        const WingSlotFrame& rounds = run.At(f, 2);
        if (rounds.moveStarted >= 0) {
            EXPECT_TRUE(inTurn(rounds.moveStartsBefore, rounds.moveStarted, 3)) << "kind 125 at " << f;
            walks.insert(rounds.moveStarted);
        }
        const WingSlotFrame& digit = run.At(f, 6);
        if (digit.actionStarted >= 0) {
            const int d = digit.hpBefore % 10;
            EXPECT_EQ(digit.actionStarted, d >= 5 && d <= 7 ? 2 : d >= 8 ? 1 : 0) << "kind 133 at " << digit.hpBefore;
            digits.insert(digit.actionStarted);
        }
        const WingSlotFrame& tally = run.At(f, 7);
        if (tally.actionStarted == 1) {
            EXPECT_NE(tally.knocksBefore, 0u) << "kind 101 at " << f;
            EXPECT_EQ(tally.knocksBefore % 3, 0u) << "kind 101 at " << f;
            ++rings;
        }
    }
    EXPECT_EQ(attacks.size(), 4u) << "kind 82 comes round to each attack";
    EXPECT_EQ(pairPicks.size(), 5u) << "kind 66 comes round to each pair";
    EXPECT_EQ(walks.size(), 3u) << "kind 125 comes round to each walk";
    EXPECT_GE(digits.size(), 2u) << "kind 133's blows move its choice";
    EXPECT_GE(rings, 1) << "kind 101 is struck three times";
}

// The moods: the two of kind 68 attack by the phase each was made with;
// kind 84 starts an action only when its answer against its HP (half or
// more) differs from its phase; kind 104 by the third bit of its blows'
// count against its phase (its second action with that bit turned); kind 67 is knocked back at strength 2 or more
// by any blow.
TEST(LowWingInProcess, TheMoodsPickTheirAttacksByTheirPhases)
{
    constexpr int kWatched = 1200;
    WingBattle run;
    const std::vector<int> kinds = {68, 68, 84, 104, 67, 127, 80};
    ASSERT_TRUE(run.Begin(wing::kMoodKeeperX, kinds));
    ASSERT_TRUE(run.Watch(kWatched, true, 400, "wing_moods"));
    int starts[4] = {};
    int heavyBlows = 0;
    for (int f = 1; f <= kWatched; ++f) {
        for (int slot = 0; slot < 2; ++slot) {
            const WingSlotFrame& w = run.At(f, slot);
            if (w.actionStarted >= 0) {
                EXPECT_EQ(w.actionStarted, w.phaseBefore) << "kind 68 in slot " << slot << " at " << f;
                ++starts[slot];
            }
        }
        const WingSlotFrame& half = run.At(f, 2);
        if (half.actionStarted >= 0) {
            const bool healthy = half.hpBefore * 100 / half.maxHp >= 50;
            EXPECT_NE(static_cast<int>((half.actionStarted != 0) != healthy), half.phaseBefore) << "kind 84 at " << f;
            ++starts[2];
        }
        const WingSlotFrame& sulky = run.At(f, 3);
        if (sulky.actionStarted >= 0) {
            EXPECT_EQ(static_cast<int>(sulky.knocksBefore >> 2 & 1),
                      (sulky.actionStarted == 1 ? 1 : 0) ^ sulky.phaseBefore)
                << "kind 104 at " << f;
            ++starts[3];
        }
        const WingSlotFrame& heavy = run.At(f, 4);
        if (heavy.knocked) {
            EXPECT_GE(heavy.knockStrength, 2) << "kind 67 at " << f;
            ++heavyBlows;
        }
    }
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_GE(starts[slot], 2) << "kind " << kinds[static_cast<std::size_t>(slot)] << " acts";
    EXPECT_GE(heavyBlows, 1);
}

// The edge-walkers: the three of kind 96, alone of their kind in the
// battle, start their ring only with the field's edge close by (their
// margin is 16 pixels beyond a body that reaches 16 from its centre).
TEST(LowWingInProcess, TheEdgeWalkersRingOnlyNearAnEdge)
{
    constexpr int kRingAction = 1;
    constexpr float kReach = 40.0f;
    WingBattle run;
    ASSERT_TRUE(run.Begin(wing::kEdgeKeeperX, {96, 96, 96}));
    ASSERT_TRUE(run.Watch(1500, false, 600, "wing_edges"));
    int rings = 0;
    for (int slot = 0; slot < 3; ++slot)
        for (int f = 1; f <= 1500; ++f) {
            const WingSlotFrame& w = run.At(f, slot);
            if (w.actionStarted != kRingAction)
                continue;
            const bool nearAnEdge = w.centreX < kReach || w.centreX > 640.0f - kReach || w.centreY < 80.0f + kReach ||
                                    w.centreY > 480.0f - kReach;
            EXPECT_TRUE(nearAnEdge) << "slot " << slot << " at " << f << " stood at " << w.centreX << ", " << w.centreY;
            ++rings;
        }
    EXPECT_GE(rings, 1);
}

// Waits for a den's symbol to stand still on the field and draws it onto
// the leader: its battle begins. `upperHalf` tells where it was met.
void DrawADensSymbol(InProcessGame& game, int map, bool& upperHalf)
{
    MapSymbolRecord* symbol = nullptr;
    ASSERT_GT(game.FramesUntil(
                  [&] {
                      symbol = FieldWalksOn(map) ? TheObject->symbolList : nullptr;
                      while (symbol != nullptr && symbol->counter != 0)
                          symbol = symbol->next;
                      return symbol != nullptr;
                  },
                  1200),
              0)
        << "a symbol";
    upperHalf = symbol->cellY < sampledata::MapHeight(map) / 2;
    symbol->x = TheMapCharacter->mapX + 8.0f;
    symbol->y = TheMapCharacter->mapY;
}

// The kinds of the battle, sorted.
std::vector<int> SortedWingKinds()
{
    std::vector<int> kinds;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
        kinds.push_back(TheEnemyGroup->KindOf(slot));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

// The packs of the special group codes, sorted; code -7 by the half of the
// map its symbol was met in: seven of kind 109 above the middle, of 113 below.
std::vector<int> PackOfCode(int code, bool upperHalf)
{
    static const std::map<int, std::vector<int>> kPacks = {{-1, {24, 24, 24, 24, 24, 25, 25}},
                                                           {-2, {25, 25, 27, 27, 27, 27, 27}},
                                                           {-3, {6, 6, 6, 11}},
                                                           {-4, {29, 29, 29, 29, 34}},
                                                           {-5, {60, 61, 61, 61, 61}},
                                                           {-6, {92, 92, 92, 92, 93, 93, 93, 93}},
                                                           {-8, {116, 116, 119, 119, 120, 120, 121, 121}},
                                                           {-9, {123, 123, 123, 123, 126, 126, 126, 126}},
                                                           {-10, {129, 129, 129, 129, 131, 131, 131, 131}},
                                                           {-11, {134, 134, 135, 135, 136, 136, 137, 137}}};
    if (code == -7)
        return std::vector<int>(7, upperHalf ? 109 : 113);
    return kPacks.at(code);
}

// Kind 137 rings (its second action) only while a shot of motion 14
// circles it: before each frame of a fight, each ring begun in the frame
// before is checked against the shots that circled it then.
class CircledRings {
public:
    void BeforeEachFrame()
    {
        const CEnemyGroup& group = *TheEnemyGroup;
        for (int slot = 0; slot < group.EnemyCount(); ++slot) {
            if (group.KindOf(slot) != kCircledKind)
                continue;
            const std::uint32_t starts = group.Records[slot].ActionStarts[kRingAction];
            const auto seen = seen_.find(slot);
            if (seen != seen_.end() && starts > seen->second.starts) {
                EXPECT_TRUE(seen->second.circled) << "kind 137 in slot " << slot << " rang with no shot circling it";
                ++rings;
            }
            seen_[slot] = {starts, TheEnemyShotList->HasShotKind14OfSide(slot)};
        }
    }
    int rings = 0;

private:
    static constexpr int kCircledKind = 137;
    static constexpr int kRingAction = 1;
    struct Seen {
        std::uint32_t starts = 0;
        bool circled = false;
    };
    std::map<int, Seen> seen_;
};

// The party stands in a den (from a save at its arrival, the party made
// strong); its symbols are drawn onto the leader one after another and
// each battle is fought to its end, a pack of a code met before at 1 HP:
// every pack is one of the den's codes, and every code of the den comes in
// time.
class WingDen : public ::testing::TestWithParam<int> {};

// The pack of kinds 134 to 137.
constexpr int kCircledPackCode = -11;

TEST_P(WingDen, ItsSymbolsBringEachOfItsPacks)
{
    constexpr int kMostBattles = 14;
    const int den = GetParam();
    const int map = wing::kDenMaps[den];
    const std::vector<int>& codes = wing::kDenGroups[den];
    GameFolder folder;
    e2e::WriteSaveAboveTrainer(folder, map, wing::kArrivalX, wing::kArrivalY + 1);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    std::set<int> met;
    for (int battle = 0; battle < kMostBattles && met.size() < codes.size(); ++battle) {
        bool upperHalf = false;
        ASSERT_NO_FATAL_FAILURE(DrawADensSymbol(game, map, upperHalf)) << "battle " << battle;
        ASSERT_GT(game.FramesUntil(InBattleAction, 400), 0) << "battle " << battle;
        const std::vector<int> pack = SortedWingKinds();
        const auto code =
            std::find_if(codes.begin(), codes.end(), [&](int c) { return PackOfCode(c, upperHalf) == pack; });
        ASSERT_NE(code, codes.end()) << "battle " << battle << " brings a pack of none of the den's codes";
        const bool firstOfItsCode = met.insert(*code).second;
        if (firstOfItsCode) {
            game.Frames(60);
            ASSERT_TRUE(game.Dump("wing_den_" + std::to_string(map) + "_code" + std::to_string(-*code)));
        } else {
            // A pack met before falls at the first blows: each code's first pack is fought in full.
            for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot)
                TheEnemyGroup->Records[slot].Hp = 1;
        }
        // Eight of a pack take the leader long to beat: it turns to each enemy it strikes.
        CircledRings circled;
        const bool won = game.FightUntilTheBattleEnds(
            20000, [&circled] { circled.BeforeEachFrame(); }, e2e::Blows::TurnedToTheEnemy);
        ASSERT_TRUE(won) << "battle " << battle;
        if (firstOfItsCode && *code == kCircledPackCode) {
            EXPECT_GE(circled.rings, 1) << "kind 137 rang while its shot circled it";
        }
        ASSERT_GT(e2e::ConfirmTheResultUntil(game, [map] { return FieldWalksOn(map); }), 0);
    }
    EXPECT_EQ(met.size(), codes.size()) << "every pack of the den came";
}

INSTANTIATE_TEST_SUITE_P(LowWingInProcess, WingDen, ::testing::Values(0, 1, 2),
                         [](const auto& tested) { return "Map" + std::to_string(wing::kDenMaps[tested.param]); });

// From the arena's arrival down its column 9, between the keepers, to its
// bottom row, west to the wing's door and through it.
void WalkIntoTheWing(InProcessGame& game)
{
    namespace arena = sampledata::arena;
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, wing::kArenaArrivalY - arena::kArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, arena::kArrivalX - wing::kArenaArrivalX));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyDown, wing::kMap));
    ASSERT_EQ(TheMapCharacter->cellX, wing::kArrivalX);
    ASSERT_EQ(TheMapCharacter->cellY, wing::kArrivalY);
}

// Played from a new game: through the arena's bottom door into the wing;
// along the row above its keepers each keeper's battle is won and the
// keeper gone; up through the first den's door, one of its packs fought;
// back through the den's and the wing's doors into the arena.
TEST(LowWingFromANewGame, EachKeeperIsBeatenAndADensPackFought)
{
    const e2e::FightPlan keeperFight{20000, e2e::Blows::TurnedToTheEnemy};
    const int keepers[7] = {wing::kFlockKeeperX,   wing::kArtsKeeperX, wing::kDrinkKeeperX, wing::kAngleKeeperX,
                            wing::kCounterKeeperX, wing::kMoodKeeperX, wing::kEdgeKeeperX};
    GameFolder folder;
    InProcessGame game;
    ASSERT_NO_FATAL_FAILURE(e2e::StartANewGame(game, folder));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkIntoTheArena(game));
    ASSERT_NO_FATAL_FAILURE(WalkIntoTheWing(game));
    game.Frames(20);
    ASSERT_TRUE(game.Dump("wing_new_game_arrival"));

    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyDown, wing::kKeeperY - 1 - wing::kArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, wing::kArrivalX - keepers[0]));
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(testing::Message() << "keeper " << k);
        if (k > 0) {
            ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyRight, keepers[k] - keepers[k - 1]));
        }
        ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattleOf(game, e2e::kKeyDown, keeperFight));
        ASSERT_NO_FATAL_FAILURE(e2e::ConfirmAtTheBeatenFiguresCell(game));
    }
    game.Frames(20);
    ASSERT_TRUE(game.Dump("wing_new_game_keepers_beaten"));

    const int denDoorX = wing::kDenDoorXs[0];
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyUp, wing::kKeeperY - 1 - wing::kWingArrivalY));
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, keepers[6] - denDoorX));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, wing::kDenMaps[0]));
    bool upperHalf = false;
    ASSERT_NO_FATAL_FAILURE(DrawADensSymbol(game, wing::kDenMaps[0], upperHalf));
    ASSERT_NO_FATAL_FAILURE(e2e::WinTheBattle(game, {20000, e2e::Blows::TurnedToTheEnemy}));

    ASSERT_GT(game.FramesUntil([] { return FieldWalksOn(wing::kDenMaps[0]); }, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCellsFighting(game, e2e::kKeyUp, TheMapCharacter->cellY - wing::kDoorY - 1));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, wing::kMap));
    EXPECT_EQ(TheMapCharacter->cellX, denDoorX);
    EXPECT_EQ(TheMapCharacter->cellY, wing::kWingArrivalY);
    ASSERT_NO_FATAL_FAILURE(e2e::WalkCells(game, e2e::kKeyLeft, denDoorX - wing::kDoorX));
    ASSERT_NO_FATAL_FAILURE(e2e::StepThroughTheDoor(game, e2e::kKeyUp, sampledata::arena::kMap));
    EXPECT_EQ(TheMapCharacter->cellX, wing::kArenaArrivalX);
    EXPECT_EQ(TheMapCharacter->cellY, wing::kArenaArrivalY);
}

// A new party that walks into the flock's battle and never strikes is worn
// down by the rings and the followers' shots; the keeper's words for a lost
// battle follow, and he fights again with the party made whole.
TEST(LowWingFromANewGame, ALeaderWhoDoesNotFightLosesTheFlocksBattle)
{
    constexpr int kFramesToFall = 20000;
    constexpr int kFaceDown = 3;
    GameFolder folder;
    e2e::WriteSave(folder, 0, wing::kMap, wing::kFlockKeeperX, wing::kKeeperY - 1, kFaceDown);
    InProcessGame game;
    ASSERT_TRUE(game.Start(folder));
    ASSERT_TRUE(game.LoadFirstSlot());
    ASSERT_GT(game.FramesUntil([] { return FieldWalksOn(wing::kMap); }, 300), 0);
    ASSERT_NO_FATAL_FAILURE(e2e::LoseTheBattleOf(game, e2e::kKeyDown, kFramesToFall));
    ASSERT_NO_FATAL_FAILURE(e2e::EnterTheBattleOf(game, e2e::kKeyDown)) << "the keeper fights again";
    e2e::ThePartyIsWhole();
}

} // namespace

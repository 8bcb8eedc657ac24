// Every row of the kinds' own conditions, each number tried on its bound and
// one step inside, asked directly and through condition code B 29.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EnemyActFixture.h"
#include "enemies/EnemyQueries.h"
#include "enemies/kinds/KindHooks.h"
#include "party/PartyWords.h"

namespace enemytest {
namespace {

// Fixture that gives every enemy kind the same simple action and movement tables, so rows below
// differ only in kind number, p and set-up, and one call to CheckEnemyKindCondition decides each
// row.
class KindConditionRows : public EnemyActTest {
protected:
    // Every kind: 8 actions (the fourth used at most twice, the sixth of
    // effect code 28, the seventh giving status 0 to itself, the eighth of
    // effect code 37) and 5 movements (the first used at most twice).
    void LoadRowKinds()
    {
        // Works on a local copy of the sample kinds; the fixture sees the edits only after
        // LoadKinds below.
        std::vector<EnemyKind> kinds = sampledata::SampleEnemyKinds();
        for (EnemyKind& k : kinds) {
            // Max HP 100 makes an HP value read directly as a percentage in most rows.
            k.def.MaxHp = 100;
            // The first delays, turn chance, periodic special, creation hook and phase rotation
            // are all zeroed on every kind, so every row starts from the same settings.
            k.def.FirstActionDelay = 0;
            k.def.FirstMoveDelay = 0;
            k.def.TurnChance = 0;
            k.def.PeriodicSpecial = 0;
            k.def.CreationHook = 0;
            k.def.PhaseRotation = 0;
            // assign replaces whatever action list the sample had, so indices 0 to 7 below always
            // exist and start from Act(0).
            k.actions.assign(8, Act(0));
            k.actions[0].StartDelay = 10;
            k.actions[3].MaxUses = 2;
            // The sixth action (index 5) is the one that Running(slot, 5) marks as running in the
            // effect-28 rows.
            k.actions[5].ActionType = 28;
            // Effect code 26 with Param 0 and ActionLength18 1 gives status 0 to the user itself;
            // row 17's immunity case sets ImmunityMask bit 0 against this status.
            k.actions[6].ActionType = 26;
            k.actions[6].Param = 0;          // status 0
            k.actions[6].ActionLength18 = 1; // on itself
            // The eighth action (index 7) carries effect code 37, which Running(slot, 7) selects
            // in the kind-90 neighbour rows.
            k.actions[7].ActionType = 37;
            k.moves.assign(5, Mv(0));
            // Two uses on the first movement is the cap that the kind-81 rows reach with
            // MoveUses[0] = 2.
            k.moves[0].MaxUses = 2;
            // The counts are kept equal to the vector sizes just assigned: five movements and
            // eight actions.
            k.def.MoveCount = 5;
            k.def.ActionCount = 8;
        }
        // The old kinds are freed before the edited copies are loaded in their place.
        FreeEnemyKinds();
        LoadKinds(kinds);
    }
    // A fresh battle: no enemy, no shot, no spell, no circle, the members up
    // and unaffected with their centres at (300, 400).
    void Fresh()
    {
        // Enemy count 0 means Put below rebuilds the field from nothing for each row, so no enemy
        // carries over from an earlier row.
        group().SetEnemyCount(0);
        group().GroupBits2 = 0;
        group().GroupDeadline = 0;
        // FrameCounter 0 is the baseline; rows for kinds 90, 127, 148, 149 and 177 move it forward
        // themselves.
        group().FrameCounter = 0;
        // Enemy shots, party shots and magic circles are all cleared, because rows for kinds 135,
        // 137, 147, 169 and 183 count what is on the field.
        shots().ClearEnemyShots();
        parts->charaShots.ClearCharaShots();
        circles.ClearMagicCircles();
        for (int m = 0; m < PARTY_MEMBER_COUNT; ++m) {
            parts->party.members[m].effectBits = 0;
            // Clearing the knocked-out state together with effectBits leaves each member standing
            // with no effect bits, as the kind-100 and kind-183 rows assume before they set one
            // bit.
            KnockedOut::Set(parts->party.members[m].state, 0);
            // Setting the corner to 284, 384 puts the centre at 300, 400 as the comment above
            // states; the kind-171 rows measure their 15.5 and 16 pixel offsets from that point.
            parts->party.SetMemberPosX(m, 284);
            parts->party.SetMemberPosY(m, 384);
        }
        // Resets the seed that NextDraw may have changed in an earlier row, so a row that does not
        // call NextDraw always seeds with 1.
        drawSeed = 1;
    }
    // An enemy of `kind` in `slot` with its centre at (cx, cy), at full HP.
    EnemyRecord& Put(int slot, int kind, float cx = 300, float cy = 200)
    {
        EnemyRecord& o = group().Records[slot];
        // The record is reset before creation, so nothing from an earlier row stays in the slot.
        o = EnemyRecord{};
        // A failed creation is reported but does not stop the row.
        EXPECT_TRUE(group().CreateEnemy(slot, kind, cx, cy, false, false, 3));
        // The count only grows: putting slot 1 after slot 4 leaves the count at 5, not 2.
        group().SetEnemyCount(std::max(group().EnemyCount(), slot + 1));
        // After creation the box and size are overwritten to 32 by 32, so every distance in the
        // rows is between centres that Centre places exactly.
        o.OuterBox = {0.0f, 0.0f, 32.0f, 32.0f};
        o.Width = o.Height = 32.0f;
        Centre(o, cx, cy);
        return o;
    }
    static void Centre(EnemyRecord& o, float cx, float cy)
    {
        // The centre is stored as given, and the corner is derived from the current Width and
        // Height, so those must be set first (Put sets them before calling this). For example, cx
        // 23.5 with width 32 gives PosX 7.5.
        o.CenterX = cx;
        o.CenterY = cy;
        o.PosX = cx - o.Width / 2.0f;
        o.PosY = cy - o.Height / 2.0f;
    }
    // Slot `slot` is running its action number `index`, free to act.
    void Running(int slot, int index)
    {
        EnemyRecord& o = group().Records[slot];
        // Both the running flag in FlagsA and the acting flag in FlagsC are set; the row names
        // call a slot marked this way one that runs the chosen action.
        o.FlagsA |= FLAGS_A_ACTION_RUNNING;
        o.FlagsC |= FLAGS_C_ACTING;
        // The action index goes into a five-bit field of FlagsA; the rows use 5 and 7 to pick the
        // actions with effect codes 28 and 37.
        SetBits(o.FlagsA, FLAGS_A_ACTION_INDEX, 5, static_cast<std::uint32_t>(index));
    }
    void Fallen(int slot, bool done = true)
    {
        // DefeatEnemy alone leaves the enemy still falling; the kind-61 rows tell the two states
        // apart by whether DEFEAT_DONE is also set.
        group().DefeatEnemy(slot, 0);
        if (done)
            group().Records[slot].FlagsC |= FLAGS_C_DEFEAT_DONE;
    }
    void Spell()
    {
        // A magic party shot of power 100 at (300, 300), owned by member 0; rows for kinds 147 and
        // 183 count such a shot as a spell on the field.
        CharaShotSpec spec{};
        spec.kind = SHOT_MAGIC;
        spec.x = spec.y = 300;
        spec.power = 100;
        spec.ownerRecord = &parts->party.members[0];
        // ASSERT_TRUE inside a void helper returns only from this helper on failure, so the row
        // still goes on to both queries.
        ASSERT_TRUE(parts->charaShots.CreateCharaShot(spec));
    }
    void OwnShot(int slot, bool magic, int motion = 0)
    {
        EnemyShotSpec s{};
        // ownerSlot and orbitSlot both name the same slot; the kind-169 row with slot 1 owning the
        // shot checks that a shot owned by another slot does not count.
        s.x = s.y = 200;
        s.lifeMin = s.lifeMax = 1000;
        s.ownerSlot = slot;
        s.orbitSlot = slot;
        s.magic = magic;
        // Motion 14 is the one the kind-137 rows treat as an orbiting shot; the default 0 is used
        // by the kind-169 rows.
        s.motion = motion;
        s.aimKind = 22;
        ASSERT_NE(shots().CreateEnemyShot(s), nullptr);
    }
    // The generator's next draw is `value`.
    void NextDraw(int value)
    {
        // Linear search from seed 1 upward for the first seed whose first draw equals the value;
        // the search can take many peeks, and it always stops at 49,999,999.
        for (std::uint32_t seed = 1; seed < 50000000u; ++seed)
            if (PeekRandom(seed) == value) {
                // Stored rather than applied, because the test loop seeds the generator after the
                // set-up, once before each of the two queries.
                drawSeed = seed;
                return;
            }
        // Reached only if no seed in the range produces the value; the helper then fails the row.
        FAIL() << "no seed draws " << value;
    }
    static void Hp(EnemyRecord& o, int hp, int maxHp = 100)
    {
        // Both fields are written. With the default max of 100 the HP is the percentage, so Hp(r,
        // 74) means 74 %.
        o.Hp = hp;
        o.MaxHp = maxHp;
    }
    static void Starts(EnemyRecord& o, std::vector<std::uint32_t> v)
    {
        // Every start count is zeroed first, so entries not listed in v read as 0; starts({3, 3,
        // 3, 2}) leaves the fifth to eighth starts at 0.
        std::fill(std::begin(o.ActionStarts), std::end(o.ActionStarts), 0u);
        std::copy(v.begin(), v.end(), o.ActionStarts);
    }
    static void MoveStarts(EnemyRecord& o, std::vector<std::uint32_t> v)
    {
        // Same zero-then-copy as Starts, for the movement start counts.
        std::fill(std::begin(o.MoveStarts), std::end(o.MoveStarts), 0u);
        std::copy(v.begin(), v.end(), o.MoveStarts);
    }
    static void Facing(EnemyRecord& o, int facing)
    {
        // Two bits of FlagsA hold the facing; the kind-113 and kind-179 rows use values 0 to 3,
        // which their names read as left, up, right and down.
        SetBits(o.FlagsA, FLAGS_A_FACING, 2, static_cast<std::uint32_t>(facing));
    }
    static void Pairing(EnemyRecord& o, int state)
    {
        // Two bits of FlagsG hold the pairing state; the kind-173 rows compare the default 0 with
        // PAIR_HELD.
        SetBits(o.FlagsG, FLAGS_G_PAIRING, 2, static_cast<std::uint32_t>(state));
    }

    // Seed for the game generator before each query; Fresh resets it to 1 and NextDraw replaces
    // it.
    std::uint32_t drawSeed = 1;
};

// One row: the asker's kind, the condition parameter p, a set-up run after the asker is placed,
// and the answer both queries must give.
struct KindRow {
    const char* name;
    int kind, p;
    std::function<void(EnemyRecord&)> setUp; // on the asker
    bool holds;
    // Only the kind-190 rows use slot 1, so the loop puts a kind-30 enemy in slot 0 first and sums
    // can fell it.
    int slot = 0; // where the asker stands
};

TEST_F(KindConditionRows, EveryRowAnswersOnItsBoundsAndOneStepInside)
{
    auto none = [](EnemyRecord&) {};
    // Each helper below returns a set-up lambda that captures its arguments by value, so one
    // helper can build many rows with different numbers.
    auto hp = [](int percent) { return [=](EnemyRecord& r) { Hp(r, percent); }; };
    // Writes the kind's phase field of FlagsE; phase(1) is what rows for kinds 68, 94, 120 and 135
    // compare against.
    auto phase = [](int value) { return [=](EnemyRecord& r) { SetKindField(r, FLAGS_E_KIND_PHASE, value); }; };
    // Sets the stage field and the HP together; the default 100 % keeps HP out of the way unless a
    // row passes a percentage, as in stage(1, 59).
    auto stage = [](int value, int percent = 100) {
        return [=](EnemyRecord& r) {
            SetKindField(r, FLAGS_E_KIND_STAGE, value);
            Hp(r, percent);
        };
    };
    auto knockbacks = [](std::uint32_t n) { return [=](EnemyRecord& r) { r.KnockbackCount = n; }; };
    auto starts = [](std::vector<std::uint32_t> v) { return [=](EnemyRecord& r) { Starts(r, v); }; };
    auto moveStarts = [](std::vector<std::uint32_t> v) { return [=](EnemyRecord& r) { MoveStarts(r, v); }; };
    // Captures this so the lambda can reach the group; the asker record is not used.
    auto frame = [&](std::uint32_t f) { return [=, this](EnemyRecord&) { group().FrameCounter = f; }; };
    auto at = [](float cx, float cy) { return [=](EnemyRecord& r) { Centre(r, cx, cy); }; };
    // Max 5000 lets HP values such as 1234 to 1239 stand below the maximum; the kind-133 and
    // kind-170 rows look at the last digit of that HP.
    auto digits = [](int hpValue) { return [=](EnemyRecord& r) { Hp(r, hpValue, 5000); }; };
    auto stock = [&](int which, int value) { return [=, this](EnemyRecord&) { parts->party.stock[which] = value; }; };
    // Sets how many times action index has been used along with the HP; uses(1, 2, 49) means two
    // uses of the second action at 49 %.
    auto uses = [](int index, int count, int percent) {
        return [=](EnemyRecord& r) {
            r.ActionUses[index] = static_cast<std::uint8_t>(count);
            Hp(r, percent);
        };
    };
    // Another enemy of `kind` at (cx, cy) in `slot`.
    auto beside = [&](int kind, float cx, float cy = 200, int slot = 1) {
        // Calls Put when the set-up runs, that is after the asker is placed, so the neighbour
        // never overwrites the asker's slot.
        return [=, this](EnemyRecord&) { Put(slot, kind, cx, cy); };
    };
    auto knockedBackAgo = [&](std::uint32_t frames, bool ended = true) {
        return [=, this](EnemyRecord& r) {
            // Fixes the knock-back end at frame 100 and moves the counter on by frames, so
            // knockedBackAgo(8) gives counter 108, eight frames after the end.
            r.KnockbackEndFrame = 100;
            group().FrameCounter = 100 + frames;
            // With ended false, the frame numbers are set but the ended flag is left clear, which
            // the kind-127 row expects to fail.
            if (ended)
                r.FlagsE |= FLAGS_E_KNOCKBACK_ENDED;
        };
    };
    auto band = [](int b, int percent) {
        return [=](EnemyRecord& r) {
            // Byte 2 is the one the kind-152 rows read with p 2; the bands cover 80 to 100 %, 60
            // to 79 %, 40 to 59 %, 20 to 39 % and 0 to 19 % for b 0 to 4.
            r.KindBytes[2] = static_cast<std::uint8_t>(b);
            Hp(r, percent);
        };
    };
    auto bottomAt = [](float cx, float bottom) {
        return [=](EnemyRecord& r) {
            // Only CenterX, Height and PosY are written, so the bottom edge is PosY plus 32;
            // bottomAt(288, 452) puts PosY at 420 and leaves CenterY and PosX as Put set them.
            r.CenterX = cx;
            r.Height = 32.0f;
            r.PosY = bottom - 32.0f;
        };
    };
    auto moveRunning = [](int index, int moveFrame) {
        return [=](EnemyRecord& r) {
            // The state is reset to ENEMY_NORMAL and the move-running flag is set together with a
            // four-bit movement index.
            r.State = ENEMY_NORMAL;
            r.FlagsA |= FLAGS_A_MOVE_RUNNING;
            SetBits(r.FlagsA, FLAGS_A_MOVE_INDEX, 4, static_cast<std::uint32_t>(index));
            // With the limit at 100 the frames left are 100 minus moveFrame: moveRunning(3, 89)
            // leaves 11 and moveRunning(4, 90) leaves 10.
            r.MoveLimit = 100;
            r.MoveFrame = moveFrame;
        };
    };
    auto sideHp = [](float cx, int percent) {
        return [=](EnemyRecord& r) {
            // Keeps the centre Y at 200 and moves only X, so the kind-165 rows test the side of X
            // 320 against the HP at the same time.
            Centre(r, cx, 200);
            Hp(r, percent);
        };
    };
    // Kind 190's sums with slot 0 fallen (or standing): starts 6 and 7 against movement start 3.
    auto sums = [&](std::uint32_t moveStart3, bool firstFallen = true) {
        return [=, this](EnemyRecord& r) {
            // Starts 6 and 7 are 1 each, so their sum is 2; sums(2) makes movement start 3 equal
            // to that sum and sums(3) makes them differ.
            Starts(r, {0, 0, 0, 0, 0, 7, 1, 1});
            MoveStarts(r, {0, 0, 0, moveStart3, 5});
            // Slot 0 holds the kind-30 enemy that the loop placed because these rows put the asker
            // in slot 1.
            if (firstFallen)
                Fallen(0);
        };
    };
    // A thousandth of a pixel inside: nearer than the bound by less than one in its square.
    const float near96 = 95.999f, near104 = 103.999f;

    // Each row is tried on its bound and one step inside it, so a change to any comparison, for
    // example less-than into less-than-or-equal, flips one of each pair.
    const KindRow rows[] = {
        {"17 in its phase, its status open on itself", 17, 2,
         [](EnemyRecord& r) { SetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3, 2); }, true},
        {"17 in another phase", 17, 1, [](EnemyRecord& r) { SetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3, 2); }, false},
        {"17 immune to its status", 17, 2,
         [](EnemyRecord& r) {
             // The phase index in FlagsD is set to 2, which p 2 matches and p 1 does not in the
             // next row.
             SetBits(r.FlagsD, FLAGS_D_PHASE_INDEX, 3, 2);
             // Bit 0 of the immunity mask covers status 0, the status that the seventh action
             // gives to the kind itself.
             r.ImmunityMask = 1;
         },
         false},
        {"46 set, p 1", 46, 1, [](EnemyRecord& r) { r.FlagsE |= FLAGS_E_SET_BY_TYPE_36; }, true},
        {"46 set, p 0", 46, 0, [](EnemyRecord& r) { r.FlagsE |= FLAGS_E_SET_BY_TYPE_36; }, false},
        {"47 clear, p 0", 47, 0, none, true},
        {"47 clear, p 1", 47, 1, none, false},
        {"53 tick 2", 53, 2, [](EnemyRecord& r) { SetKindField(r, FLAGS_E_KIND_TICK, 2); }, true},
        {"53 tick 2, p 1", 53, 1, [](EnemyRecord& r) { SetKindField(r, FLAGS_E_KIND_TICK, 2); }, false},
        {"61 alone", 61, 0, none, true},
        {"61 a kind 60 finished falling", 61, 0,
         [&](EnemyRecord&) {
             // A kind-60 enemy in slot 1 at X 100; the next three rows differ only in whether it
             // has finished falling or escaped.
             Put(1, 60, 100);
             Fallen(1);
         },
         false},
        {"61 a kind 60 still falling", 61, 0,
         [&](EnemyRecord&) {
             Put(1, 60, 100);
             Fallen(1, false);
         },
         true},
        {"61 a kind 60 that escaped", 61, 0,
         [&](EnemyRecord&) {
             Put(1, 60, 100);
             Fallen(1);
             // Set after the fall is done; the row expects the escaped kind 60 not to block the
             // condition.
             group().Records[1].FlagsA |= FLAGS_A_ESCAPED;
         },
         true},
        {"66 p 2, one less", 66, 2, starts({3, 3, 3, 2}), true},
        {"66 p 2, equal", 66, 2, starts({3, 3, 3, 3}), false},
        {"66 p 0, the first two as the ninth and tenth", 66, 0, starts({1, 1, 0, 0, 0, 0, 0, 0, 1, 1}), true},
        {"66 p 0, one more", 66, 0, starts({1, 1, 0, 0, 0, 0, 0, 0, 1, 2}), false},
        {"68 phase 1", 68, 1, phase(1), true},
        {"120 phase 1, p 2", 120, 2, phase(1), false},
        {"78 never used", 78, 1, uses(1, 0, 100), true},
        {"78 used once, 74 %", 78, 1, uses(1, 1, 74), true},
        {"78 used once, 75 %", 78, 1, uses(1, 1, 75), false},
        {"78 used twice, 49 %", 78, 1, uses(1, 2, 49), true},
        {"78 used twice, 50 %", 78, 1, uses(1, 2, 50), false},
        {"78 used three times, 29 %", 78, 1, uses(1, 3, 29), true},
        {"78 used three times, 30 %", 78, 1, uses(1, 3, 30), false},
        {"78 used four times", 78, 1, uses(1, 4, 0), false},
        {"81 move 0 used up", 81, 0, [](EnemyRecord& r) { r.MoveUses[0] = 2; }, true},
        {"81 move 0 once short", 81, 0, [](EnemyRecord& r) { r.MoveUses[0] = 1; }, false},
        {"82 p 2 behind the one before", 82, 2, starts({0, 2, 1}), true},
        {"82 p 2 level", 82, 2, starts({0, 1, 1}), false},
        {"82 p 0 first as last", 82, 0, starts({2, 0, 0, 0, 0, 0, 0, 2}), true},
        {"82 p 0 first not as last", 82, 0, starts({2, 0, 0, 0, 0, 0, 0, 1}), false},
        {"84 p 0 at 50 % in phase 0", 84, 0, [](EnemyRecord& r) { Hp(r, 50); }, true},
        {"84 p 0 at 49 % in phase 0", 84, 0, [](EnemyRecord& r) { Hp(r, 49); }, false},
        {"84 p 1 at 49 % in phase 0", 84, 1, [](EnemyRecord& r) { Hp(r, 49); }, true},
        {"84 p 0 at 50 % in phase 1", 84, 0,
         [](EnemyRecord& r) {
             // HP 50 alone holds with p 0 in phase 0; moving the phase to 1 is what turns the row
             // false.
             Hp(r, 50);
             SetKindField(r, FLAGS_E_KIND_PHASE, 1);
         },
         false},
        {"90 frame 599 is t 0", 90, 0, frame(599), true},
        {"90 frame 600 is t 1", 90, 1, frame(600), true},
        {"90 frame 600 is not t 0", 90, 0, frame(600), false},
        {"90 p 3 at frame 1800", 90, 3, frame(1800), true},
        {"90 p 3 at frame 1799", 90, 3, frame(1799), false},
        {"90 p 3 at frame 2999", 90, 3, frame(2999), true},
        {"90 p 0 at frame 3000", 90, 0, frame(3000), true},
        {"90 p 10 at frame 1799", 90, 10, frame(1799), true},
        {"90 p 10 at frame 1800", 90, 10, frame(1800), false},
        {"90 p 5", 90, 5, frame(0), false},
        {"90 p 8, a neighbour just inside 96 px runs effect 37", 90, 8,
         [&](EnemyRecord&) {
             // Centre at 395.999, just inside 96 pixels of the asker's 300; running index 7
             // selects the eighth action, the one with effect 37.
             Put(1, 30, 300 + near96);
             Running(1, 7);
         },
         true},
        {"90 p 8, the neighbour at 96 px", 90, 8,
         [&](EnemyRecord&) {
             // Exactly 96 pixels away, so the bound is not counted as near.
             Put(1, 30, 396);
             Running(1, 7);
         },
         false},
        {"90 p 8, a neighbour running another effect", 90, 8,
         [&](EnemyRecord&) {
             Put(1, 30, 320);
             // Index 5 is the sixth action with effect 28, not 37, so the neighbour does not count
             // although it is near.
             Running(1, 5);
         },
         false},
        {"90 p 9, four neighbours just inside 96 px, late", 90, 9,
         [&](EnemyRecord&) {
             // Frame 1800 is the earliest the late rows accept; the four neighbours sit left,
             // right, above and below the asker, each just inside 96 pixels.
             group().FrameCounter = 1800;
             Put(1, 30, 300 - near96);
             Put(2, 30, 300 + near96);
             Put(3, 30, 300, 200 - near96);
             Put(4, 30, 300, 200 + near96);
         },
         true},
        {"90 p 9, one of the four at 96 px", 90, 9,
         [&](EnemyRecord&) {
             group().FrameCounter = 1800;
             Put(1, 30, 300 - near96);
             Put(2, 30, 300 + near96);
             Put(3, 30, 300, 200 - near96);
             // 296 is 200 plus 96 exactly, which puts this one neighbour on the bound.
             Put(4, 30, 300, 296);
         },
         false},
        {"90 p 9, four neighbours, early", 90, 9,
         [&](EnemyRecord&) {
             // One frame before 1800, with the same four neighbours as the late row.
             group().FrameCounter = 1799;
             Put(1, 30, 300 - near96);
             Put(2, 30, 300 + near96);
             Put(3, 30, 300, 200 - near96);
             Put(4, 30, 300, 200 + near96);
         },
         false},
        {"92 stock 97 beside a kind 93", 92, 0,
         [&](EnemyRecord&) {
             // Stock 2 at 97 holds and 98 fails, and a standing kind 93 at X 450 is present in
             // both rows.
             parts->party.stock[2] = 97;
             Put(1, 93, 450);
         },
         true},
        {"92 stock 98 beside a kind 93", 92, 0,
         [&](EnemyRecord&) {
             parts->party.stock[2] = 98;
             Put(1, 93, 450);
         },
         false},
        {"92 no kind 93", 92, 0, stock(2, 0), false},
        {"92 the kind 93 fallen", 92, 0,
         [&](EnemyRecord&) {
             parts->party.stock[2] = 0;
             Put(1, 93, 450);
             // The kind 93 is fallen and done, and the row expects it not to count.
             Fallen(1);
         },
         false},
        {"92 another runs effect 28", 92, 0,
         [&](EnemyRecord&) {
             parts->party.stock[2] = 0;
             Put(1, 93, 450);
             Put(2, 30, 100);
             // A third enemy running the sixth action (effect 28) makes the row false even with
             // stock 0 and the kind 93 standing.
             Running(2, 5);
         },
         false},
        {"94 sealed, p 0", 94, 0, [](EnemyRecord& r) { r.Status.effectBits |= 1u << 7; }, true},
        {"94 sealed in phase 1, p 1", 94, 1,
         [](EnemyRecord& r) {
             // Bit 7 of the asker's status effect bits is what the row names call sealed.
             r.Status.effectBits |= 1u << 7;
             SetKindField(r, FLAGS_E_KIND_PHASE, 1);
         },
         false},
        {"94 phase 1, p 1", 94, 1, phase(1), true},
        {"94 phase 0, p 1", 94, 1, phase(0), false},
        {"96 near the left edge, alone", 96, 0, at(23.5f, 200), true},
        {"96 a margin from the left edge", 96, 0, at(24, 200), false},
        {"96 near the left edge by the widest margin", 96, 3, at(111.5f, 200), true},
        {"96 near the edge beside its own kind", 96, 0,
         [&](EnemyRecord& r) {
             // Centre X 23.5 is just inside the edge margin for p 0; at 24 the earlier row fails.
             Centre(r, 23.5f, 200);
             Put(1, 96, 300);
         },
         true},
        {"96 near the edge beside another kind", 96, 0,
         [&](EnemyRecord& r) {
             Centre(r, 23.5f, 200);
             // A standing enemy of a different kind anywhere on the field makes the row false; the
             // same kind in the row before does not.
             Put(1, 30, 300);
         },
         false},
        {"96 near the edge, the other kind fallen", 96, 0,
         [&](EnemyRecord& r) {
             Centre(r, 23.5f, 200);
             Put(1, 30, 300);
             // Once fallen the other kind no longer counts, and the row is back to true.
             Fallen(1);
         },
         true},
        {"100 p 0, fourth action spent", 100, 0, [](EnemyRecord& r) { r.ActionUses[3] = 2; }, false},
        {"100 p 0, fourth action once short", 100, 0, [](EnemyRecord& r) { r.ActionUses[3] = 1; }, true},
        {"100 p 0, spent but a member targeted", 100, 0,
         [&](EnemyRecord& r) {
             r.ActionUses[3] = 2;
             // Bit 18 of member 1's effect bits brings the answer back to true even with the
             // fourth action spent.
             parts->party.members[1].effectBits |= 1u << 18;
         },
         true},
        {"100 p 1, spent", 100, 1, [](EnemyRecord& r) { r.ActionUses[3] = 2; }, true},
        {"101 six knock-backs, p 3", 101, 3, knockbacks(6), true},
        {"101 seven knock-backs, p 3", 101, 3, knockbacks(7), false},
        {"101 none yet", 101, 3, knockbacks(0), false},
        {"101 one knock-back, p 1", 101, 1, knockbacks(1), true},
        {"102 stage 0", 102, 0, stage(0), true},
        {"102 stage 1 at 59 %", 102, 0, stage(1, 59), true},
        {"102 stage 1 at 60 %", 102, 0, stage(1, 60), false},
        {"102 stage 2", 102, 0, stage(2, 0), false},
        {"104 bit 2 matches, p bit 1 set", 104, 3,
         [](EnemyRecord& r) {
             // Count 4 has bit 2 set, and with p 3 the row holds; HP 0 is set to show that HP does
             // not enter this case.
             r.KnockbackCount = 4;
             Hp(r, 0);
         },
         true},
        {"104 bit 2 differs", 104, 3, knockbacks(0), false},
        {"104 bit 2 matches through the phase", 104, 3,
         [](EnemyRecord& r) {
             r.KnockbackCount = 0;
             // Count 0 leaves bit 2 clear, and phase 1 stands in for it so the row still holds.
             SetKindField(r, FLAGS_E_KIND_PHASE, 1);
         },
         true},
        {"104 chance at 50 %, draw 16382", 104, 1,
         [&](EnemyRecord& r) {
             // At 50 % with p 1, draw 16382 holds and 16383 fails, so those two draws mark the
             // chance bound.
             r.KnockbackCount = 4;
             Hp(r, 50);
             NextDraw(16382);
         },
         true},
        {"104 chance at 50 %, draw 16383", 104, 1,
         [&](EnemyRecord& r) {
             r.KnockbackCount = 4;
             Hp(r, 50);
             NextDraw(16383);
         },
         false},
        {"109 stock 2 is p 0", 109, 0, stock(0, 2), true},
        {"109 stock 3 is not p 0", 109, 0, stock(0, 3), false},
        {"109 stock 3 is p 1", 109, 1, stock(0, 3), true},
        {"109 stock 19 is p 3", 109, 3, stock(0, 19), true},
        {"110 stage 3", 110, 0, stage(3), true},
        {"110 stage 4", 110, 0, stage(4), false},
        {"113 facing left, p bit 1", 113, 2, [](EnemyRecord& r) { Facing(r, 0); }, true},
        {"113 facing left, p bits 0 and 2", 113, 5, [](EnemyRecord& r) { Facing(r, 0); }, false},
        {"113 facing up, p bit 2", 113, 4, [](EnemyRecord& r) { Facing(r, 1); }, true},
        {"113 facing up, p bits 0 and 1", 113, 3, [](EnemyRecord& r) { Facing(r, 1); }, false},
        {"113 facing right, p bit 0", 113, 1, [](EnemyRecord& r) { Facing(r, 2); }, true},
        {"113 facing right, p bits 1 and 2", 113, 6, [](EnemyRecord& r) { Facing(r, 2); }, false},
        {"179 facing down, p bit 2", 179, 4, [](EnemyRecord& r) { Facing(r, 3); }, true},
        {"179 facing down, p bits 0 and 1", 179, 3, [](EnemyRecord& r) { Facing(r, 3); }, false},
        {"122 first of three, three knock-backs", 122, 0,
         [&](EnemyRecord& r) {
             r.KnockbackCount = 3;
             Put(1, 30, 100);
             Put(2, 30, 500);
         },
         true},
        {"122 first of three, one knock-back", 122, 0,
         [&](EnemyRecord& r) {
             r.KnockbackCount = 1;
             Put(1, 30, 100);
             Put(2, 30, 500);
         },
         false},
        {"122 the fallen one's knock-backs left out", 122, 0,
         [&](EnemyRecord& r) {
             r.KnockbackCount = 2;
             // Put returns the record, so the knock-back count is set on slot 1 in place before it
             // falls.
             Put(1, 30, 100).KnockbackCount = 1;
             Fallen(1);
             Put(2, 30, 500);
         },
         true},
        {"123 confused", 123, 0, [](EnemyRecord& r) { r.Status.effectBits |= 1u << 8; }, false},
        {"123 clear", 123, 0, none, true},
        {"124 stage 1", 124, 0, stage(1), true},
        {"124 stage 2", 124, 0, stage(2), false},
        {"125 p 0 first as last", 125, 0, moveStarts({1, 0, 0, 0, 1}), true},
        {"125 p 0 first not as last", 125, 0, moveStarts({1, 0, 0, 0, 0}), false},
        {"125 p 2 behind the one before", 125, 2, moveStarts({0, 2, 1}), true},
        {"125 p 2 level", 125, 2, moveStarts({0, 1, 1}), false},
        {"126 a kind 123 stands", 126, 0, beside(123, 100), true},
        {"126 the kind 123 fell", 126, 0,
         [&](EnemyRecord&) {
             Put(1, 123, 100);
             Fallen(1);
         },
         false},
        {"126 alone", 126, 0, none, false},
        {"127 8 frames after a knock-back", 127, 0, knockedBackAgo(8), true},
        {"127 9 frames after", 127, 0, knockedBackAgo(9), false},
        {"127 no knock-back ended", 127, 0, knockedBackAgo(0, false), false},
        {"127 all movements cooling", 127, 0,
         [&](EnemyRecord& r) {
             // The helper's lambda is built and called on the spot so that the knock-back set-up
             // can be combined with a cooldown.
             knockedBackAgo(0)(r);
             r.MoveCooldownAll = 1;
         },
         false},
        {"127 the second movement cooling", 127, 0,
         [&](EnemyRecord& r) {
             knockedBackAgo(0)(r);
             r.MoveCooldown[1] = 1;
         },
         false},
        {"127 only the first movement cooling", 127, 0,
         [&](EnemyRecord& r) {
             knockedBackAgo(0)(r);
             // Cooling only the first movement leaves the row true, while the second movement or
             // all movements make it false.
             r.MoveCooldown[0] = 1;
         },
         true},
        {"133 digit 4 is 0", 133, 0, digits(1234), true},
        {"133 digit 5 is 2", 133, 2, digits(1235), true},
        {"133 digit 7 is 2", 133, 2, digits(1237), true},
        {"133 digit 8 is 1", 133, 1, digits(1238), true},
        {"133 digit 9 is 1", 133, 1, digits(1239), true},
        {"133 digit 4 is not 2", 133, 2, digits(1234), false},
        {"170 digit 1 is 2", 170, 2, digits(1231), true},
        {"170 digit 2 is 2", 170, 2, digits(1232), true},
        {"170 digit 3 is 1", 170, 1, digits(1233), true},
        {"170 digit 5 is 1", 170, 1, digits(1235), true},
        {"170 digit 6 is 0", 170, 0, digits(1236), true},
        {"170 digit 0 is 0", 170, 0, digits(1230), true},
        {"170 digit 6 is not 1", 170, 1, digits(1236), false},
        {"135 phase 1, p 1", 135, 1, phase(1), true},
        {"174 phase 2, p 1", 174, 1, phase(2), false},
        {"135 p 3 without a circle", 135, 3, none, false},
        {"135 p 3 with a party circle of kind 0", 135, 3,
         [&](EnemyRecord&) { circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 0, 100, 0, false); }, true},
        {"135 p 3 out of phase 0", 135, 3,
         [&](EnemyRecord& r) {
             // The party circle of kind 0 is present as in the row before; only the phase differs,
             // and the row turns false.
             SetKindField(r, FLAGS_E_KIND_PHASE, 1);
             circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 0, 100, 0, false);
         },
         false},
        {"174 p 8 with a party circle of kind 5", 174, 8,
         [&](EnemyRecord&) { circles.SpawnMagicCircle(MAGIC_CIRCLE_SIDE_PARTY, 0, 100, 5, false); }, true},
        {"137 p 1 owning no orbiting shot", 137, 1, none, true},
        {"137 p 0 owning no orbiting shot", 137, 0, none, false},
        {"137 p 0 owning one", 137, 0, [&](EnemyRecord&) { OwnShot(0, false, 14); }, true},
        {"137 p 1 owning one", 137, 1, [&](EnemyRecord&) { OwnShot(0, false, 14); }, false},
        {"142 on the span's left end and the bottom line", 142, 0, bottomAt(288, 452), true},
        {"142 left of the span", 142, 0, bottomAt(287.5f, 452), false},
        {"142 just inside the span's right end", 142, 0, bottomAt(351.5f, 452), true},
        {"142 on the span's right end", 142, 0, bottomAt(352, 452), false},
        {"142 above the bottom line", 142, 0, bottomAt(320, 451.5f), false},
        {"143 p 0 above the middle", 143, 0, at(300, 279.5f), true},
        {"143 p 0 on the middle", 143, 0, at(300, 280), false},
        {"143 p 1 on the middle", 143, 1, at(300, 280), true},
        {"143 p 1 above the middle", 143, 1, at(300, 279.5f), false},
        {"147 p 0 with a spell on the field", 147, 0, [&](EnemyRecord&) { Spell(); }, true},
        {"147 p 0 without", 147, 0, none, false},
        {"147 p 1 with its first byte set", 147, 1, [](EnemyRecord& r) { r.KindBytes[0] = 1; }, true},
        {"147 p 1 with its first byte clear", 147, 1, none, false},
        {"147 p 8 with its last byte set", 147, 8, [](EnemyRecord& r) { r.KindBytes[7] = 1; }, true},
        {"148 p 0, 360 frames on", 148, 0, knockedBackAgo(360), true},
        {"148 p 0, 359 frames on", 148, 0, knockedBackAgo(359), false},
        {"149 p 1, 359 frames on", 149, 1, knockedBackAgo(359), true},
        {"149 p 1, 360 frames on", 149, 1, knockedBackAgo(360), false},
        {"152 band 0 at 80 %", 152, 2, band(0, 80), true},
        {"152 band 0 at 79 %", 152, 2, band(0, 79), false},
        {"152 band 0 at 100 %", 152, 2, band(0, 100), true},
        {"152 band 1 at 60 %", 152, 2, band(1, 60), true},
        {"152 band 1 at 59 %", 152, 2, band(1, 59), false},
        {"152 band 1 at 79 %", 152, 2, band(1, 79), true},
        {"152 band 1 at 80 %", 152, 2, band(1, 80), false},
        {"152 band 2 at 40 %", 152, 2, band(2, 40), true},
        {"152 band 2 at 39 %", 152, 2, band(2, 39), false},
        {"152 band 2 at 59 %", 152, 2, band(2, 59), true},
        {"152 band 2 at 60 %", 152, 2, band(2, 60), false},
        {"152 band 3 at 20 %", 152, 2, band(3, 20), true},
        {"152 band 3 at 19 %", 152, 2, band(3, 19), false},
        {"152 band 3 at 39 %", 152, 2, band(3, 39), true},
        {"152 band 3 at 40 %", 152, 2, band(3, 40), false},
        {"152 band 4 at 0 %", 152, 2, band(4, 0), true},
        {"152 band 4 at 19 %", 152, 2, band(4, 19), true},
        {"152 band 4 at 20 %", 152, 2, band(4, 20), false},
        {"152 p 8 is past the bytes", 152, 8, none, false},
        {"152 p 7 reads the last byte", 152, 7,
         [](EnemyRecord& r) {
             // Byte 7 holds band 4, and 10 % lies in 0 to 19 %, so p 7 reads the last of the eight
             // bytes; p 8 in the row before is past them and fails.
             r.KindBytes[7] = 4;
             Hp(r, 10);
         },
         true},
        {"153 eight hits recorded", 153, 0, [](EnemyRecord& r) { SetBits(r.FlagsF, 4, 4, 8); }, true},
        {"153 seven hits recorded", 153, 0, [](EnemyRecord& r) { SetBits(r.FlagsF, 4, 4, 7); }, false},
        {"155 five knock-backs", 155, 0, knockbacks(5), true},
        {"155 four knock-backs", 155, 0, knockbacks(4), false},
        {"162 just above 180", 162, 0, at(300, 179.5f), true},
        {"162 on 180", 162, 0, at(300, 180), false},
        {"165 p 0 left of 320 at 50 %", 165, 0, sideHp(319.5f, 50), true},
        {"165 p 0 left of 320 at 49 %", 165, 0, sideHp(319.5f, 49), false},
        {"165 p 0 on 320 at 49 %", 165, 0, sideHp(320, 49), true},
        {"165 p 1 on 320 at 50 %", 165, 1, sideHp(320, 50), true},
        {"165 p 1 left of 320 at 50 %", 165, 1, sideHp(319.5f, 50), false},
        {"167 two standing", 167, 0, beside(30, 100), true},
        {"167 three standing", 167, 0,
         [&](EnemyRecord&) {
             // With the asker this makes three standing, one more than the row allows.
             Put(1, 30, 100);
             Put(2, 30, 500);
         },
         false},
        {"167 two standing of three", 167, 0,
         [&](EnemyRecord&) {
             Put(1, 30, 100);
             Put(2, 30, 500);
             // Slot 2 fallen leaves two standing of three, and the row holds again.
             Fallen(2);
         },
         true},
        {"167 alone", 167, 0, none, false},
        {"169 owning no shot", 169, 0, none, true},
        {"169 owning a plain shot", 169, 0, [&](EnemyRecord&) { OwnShot(0, false); }, false},
        {"169 owning a magic shot", 169, 0, [&](EnemyRecord&) { OwnShot(0, true); }, true},
        {"169 another's shot", 169, 0, [&](EnemyRecord&) { OwnShot(1, false); }, true},
        {"171 15.5 px right of the party", 171, 0, at(315.5f, 400), true},
        {"171 16 px right", 171, 0, at(316, 400), false},
        {"171 15.5 px left", 171, 0, at(284.5f, 400), true},
        {"171 16 px left", 171, 0, at(284, 400), false},
        {"171 15.5 px below", 171, 0, at(300, 415.5f), true},
        {"171 16 px below", 171, 0, at(300, 416), false},
        {"171 16 px above", 171, 0, at(300, 384), false},
        {"173 p 4 free", 173, 4, none, true},
        {"173 p 4 held", 173, 4, [](EnemyRecord& r) { Pairing(r, PAIR_HELD); }, false},
        {"173 p 3 held", 173, 3, [](EnemyRecord& r) { Pairing(r, PAIR_HELD); }, true},
        {"173 p 3 free", 173, 3, none, false},
        {"173 p 2 a free one of its kind just inside 64 px", 173, 2, beside(173, 363.999f), true},
        {"173 p 2 the free one at 64 px", 173, 2, beside(173, 364), false},
        {"177 p 1 past the deadline", 177, 1,
         [&](EnemyRecord&) {
             // The counter must pass the deadline: 661 holds and 660 fails.
             group().GroupDeadline = 660;
             group().FrameCounter = 661;
         },
         true},
        {"177 p 1 at the deadline", 177, 1,
         [&](EnemyRecord&) {
             group().GroupDeadline = 660;
             group().FrameCounter = 660;
         },
         false},
        {"177 p 0 the third start one short of the rest", 177, 0, starts({0, 0, 2, 1, 1, 1}), true},
        {"177 p 0 the third start as the rest", 177, 0, starts({0, 0, 3, 1, 1, 1}), false},
        {"182 hit window filled", 182, 0, [](EnemyRecord& r) { r.FlagsG |= FLAGS_G_HIT_WINDOW_FILLED; }, true},
        {"182 hit window open", 182, 0, none, false},
        {"183 p 2 its byte 2", 183, 2, [](EnemyRecord& r) { r.KindBytes[0] = 2; }, true},
        {"183 p 1 its byte 2", 183, 1, [](EnemyRecord& r) { r.KindBytes[0] = 2; }, false},
        {"183 p 0 its byte 0", 183, 0, none, true},
        {"183 p 4 movement 3 with 11 frames left", 183, 4, moveRunning(3, 89), true},
        {"183 p 4 movement 4 with 10 frames left", 183, 4, moveRunning(4, 90), false},
        {"183 p 4 movement 2", 183, 4, moveRunning(2, 0), false},
        {"183 p 4 movement 11", 183, 4, moveRunning(11, 0), false},
        {"183 p 5 with a spell on the field", 183, 5, [&](EnemyRecord&) { Spell(); }, true},
        {"183 p 5 a member boosted", 183, 5, [&](EnemyRecord&) { parts->party.members[2].effectBits = 1u << 0; },
         true},
        {"183 p 5 neither", 183, 5, none, false},
        {"185 51 % is odd", 185, 1, hp(51), true},
        {"185 50 % is not odd", 185, 1, hp(50), false},
        {"185 50 % is even", 185, 0, hp(50), true},
        {"186 another kind just inside 104 px", 186, 0, beside(30, 300 + near104), true},
        {"186 another kind at 104 px", 186, 0, beside(30, 404), false},
        {"186 its own kind near", 186, 0, beside(186, 350), false},
        {"186 another kind near, fallen", 186, 0,
         [&](EnemyRecord&) {
             // A different kind inside 104 pixels no longer counts once it has fallen.
             Put(1, 30, 350);
             Fallen(1);
         },
         false},
        {"190 the first fallen, sums equal, p 1", 190, 1, sums(2), true, 1},
        {"190 the first fallen, sums equal, p 0", 190, 0, sums(2), false, 1},
        {"190 the first fallen, sums differ, p 0", 190, 0, sums(3), true, 1},
        {"190 the first fallen, sums differ, p 1", 190, 1, sums(3), false, 1},
        {"190 the first standing", 190, 1, sums(2, false), false, 1},
    };
    // The kinds are loaded once for all rows; Fresh resets only the battle, not the kind tables.
    LoadRowKinds();
    for (const KindRow& c : rows) {
        // Each failure message carries the row name, so a failing row can be found without
        // counting the rows.
        SCOPED_TRACE(c.name);
        Fresh();
        if (c.slot != 0)
            Put(0, 30, 100, 400);
        // The asker is always at the default centre (300, 200) with full HP before its set-up
        // runs; the distances in the rows are measured from this point.
        EnemyRecord& asker = Put(c.slot, c.kind);
        c.setUp(asker);
        // Seeding the same value before each query gives both the same draw, so the chance rows
        // get one answer from both paths.
        SeedGameRandom(drawSeed);
        EXPECT_EQ(CheckEnemyKindCondition(group(), c.slot, c.p), c.holds) << "asked directly";
        SeedGameRandom(drawSeed);
        // The same question is asked through the general evaluator with condition code 29 and the
        // row's p; it must give the same answer as the direct call.
        EXPECT_EQ(group().EvaluateEnemyCondition(c.slot, 0, 29, false, 0, c.p, true, 0), c.holds) << "asked by B 29";
    }
}

} // namespace
} // namespace enemytest

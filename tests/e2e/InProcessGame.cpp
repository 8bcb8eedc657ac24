/*
 * Runs the game engine inside the test process and drives it frame by frame for end-to-end tests.
 * Start forces headless mode, points the engine at the test's folder, installs a factory that
 * hands the engine a scripted input source while keeping a pointer to it, then starts the run and
 * wraps the shared sound pointer to record effects. Frame advances the virtual clock one interval
 * and runs the due frame; the input and fight helpers queue key events on the scripted source
 * relative to its current frame. Finish restores the sound pointer and shuts the engine down, and
 * only one game may start per process.
 */
#include "InProcessGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "main/FrameDump.h"
#include "main/GameMain.h"
#include "Keys.h"
#include "main/GameProcess.h"
#include "main/HeadlessRun.h"
#include "main/Initialize.h"
#include "main/MainLoop.h"
#include "core/BattleAngles.h"
#include "core/SceneState.h"
#include "core/ZephGlobals.h"
#include "enemies/Enemy.h"
#include "party/Character.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Window.h"

namespace e2e {

bool InProcessGame::Start(const GameFolder& folder)
{
    // FluidSynth's sample loader cannot be set up again once taken down:
    // a second game in one process would hang. CTest runs every test alone.
    static bool startedBefore = false;
    if (startedBefore) {
        ADD_FAILURE() << "one game per process: run this test by itself (as CTest does)";
        return false;
    }
    startedBefore = true;
    setenv("VELMORA_HEADLESS", "1", 1);
    // Cleared so that variables left in the environment cannot feed input, dump frames or cap the
    // run.
    for (const char* name : {"VELMORA_INPUT_SCRIPT", "VELMORA_DUMP_FRAMES", "VELMORA_DUMP_DIR", "VELMORA_FRAME_LIMIT"})
        unsetenv(name);
    plat::SetBaseFolder(folder.path());
    // The engine's key object owns the source; it lives until the engine goes down.
    plat::SetInputSourceFactory([this](plat::WindowHandle) {
        auto source = std::make_unique<plat::ScriptedInputSource>();
        // keys_ is set only when the engine calls this factory; Press, Hold and LetGo dereference
        // it, so they depend on that call having happened.
        keys_ = source.get();
        return std::unique_ptr<plat::InputSource>(std::move(source));
    });
    StartHeadlessRun();
    // Set before StartGame so that a failed start is still torn down by Finish.
    started_ = true;
    if (!StartGame())
        return false;
    // Every effect goes through the shared pointer; note them on the way.
    engineSounds_ = ZephSoundStatic;
    sounds_ = new NotingSoundStatic(engineSounds_);
    // Finish puts engineSounds_ back before deleting the wrapper.
    ZephSoundStatic = sounds_;
    return true;
}

InProcessGame::~InProcessGame()
{
    Finish();
}

void InProcessGame::Finish()
{
    // Makes Finish safe to call more than once; the destructor calls it again.
    if (!started_)
        return;
    started_ = false;
    if (sounds_ != nullptr) {
        // Restored before the delete so the engine never holds a pointer to the freed wrapper
        // during ExitPath.
        ZephSoundStatic = engineSounds_;
        delete sounds_;
        sounds_ = nullptr;
    }
    ExitPath();
    FinishProcess(kExitClean);
    keys_ = nullptr;
    plat::SetInputSourceFactory(nullptr);
}

bool InProcessGame::Frame()
{
    if (closed_)
        return false;
    if (!PumpWindowMessages()) {
        closed_ = true;
        return false;
    }
    // The virtual clock moves one frame interval, so the frame is due.
    plat::SleepMs(FrameIntervalTable[0]);
    // CurrentTime is read after the sleep, so it is already one interval ahead and the frame
    // counts as due.
    CurrentTime = plat::NowMs();
    const DueFrame ran = RunDueFrame();
    if (ran == DueFrame::End) {
        closed_ = true;
        return false;
    }
    // A skipped frame (inactive, device lost) dumps nothing and is not counted.
    if (ran == DueFrame::Ran)
        ++frame_;
    // An engine error still counts the frame, but this and every later Frame return false.
    if (ErrorFlag)
        closed_ = true;
    return !closed_;
}

void InProcessGame::Frames(int count)
{
    // Stops early once the game closes.
    for (int i = 0; i < count && Frame(); ++i) {
    }
}

} // namespace e2e

namespace e2e {

void InProcessGame::Press(int key)
{
    // A one-frame tap: with the source at frame 10 the key goes down at 11 and up at 12.
    keys_->Key(keys_->Frame() + 1, static_cast<std::uint8_t>(key), true);
    keys_->Key(keys_->Frame() + 2, static_cast<std::uint8_t>(key), false);
}

bool InProcessGame::LoadFirstSlot()
{
    // A negative result from FramesUntil is treated as failure.
    if (FramesUntil([] { return SceneState == SCENE_TITLE && TitleState == TITLE_MENU; }) < 0)
        return false;
    for (int press = 0; press < 3; ++press) {
        Press(kKeyConfirm);
        Frames(5);
    }
    // Waits up to 300 frames after the three confirms for the field to appear.
    return FramesUntil([] { return SceneState == SCENE_FIELD; }, 300) >= 0;
}

bool InProcessGame::ConfirmMessages(int limit)
{
    for (int run = 0; run < limit; ++run) {
        if (SceneState == SCENE_FIELD && MapSceneState == MAP_SCENE_WALK)
            return true;
        // Presses only while an event is in phase 1; two frames per run let both the down and the
        // up of the tap land before the next check.
        if (TheEvent->phase == 1 && MapSceneState == MAP_SCENE_EVENT)
            Press(kKeyConfirm);
        if (!Frame() || !Frame())
            return false;
    }
    return false;
}

bool InProcessGame::StartNewGame(const GameFolder& folder)
{
    if (!Start(folder) || FramesUntil([] { return SceneState == SCENE_TITLE && TitleState == TITLE_MENU; }) < 0)
        return false;
    Press(kKeyConfirm);
    return FramesUntil([] { return SceneState == SCENE_FIELD; }) > 0;
}

namespace {

// Where the leader stands to the nearest enemy still standing: the key that
// walks it closer (0: close enough to strike), whether the enemy is within
// reach, and the facing that turns the leader's blow on it.
struct Approach {
    int key = 0;
    bool inReach = false;
    int facing = FACING_DOWN;
};

// Towards the nearest enemy still standing, or towards the one in `only`.
Approach TowardsEnemy(int only = -1)
{
    const BattleMember& leader = TheCharacter->members[TheCharacter->Leader()];
    // With no enemy qualifying, nearest stays 1e9 and dx, dy stay 0, giving key 0, not in reach,
    // facing right.
    float dx = 0.0f, dy = 0.0f, nearest = 1e9f;
    for (int slot = 0; slot < TheEnemyGroup->EnemyCount(); ++slot) {
        const EnemyRecord& enemy = TheEnemyGroup->Records[slot];
        if (enemy.State == ENEMY_DEFEATED || (only >= 0 && slot != only))
            continue;
        // Leader position plus 16 on each axis is compared with the enemy centre; distance is
        // Manhattan (|ex| + |ey|).
        const float ex = enemy.CenterX - (leader.x + 16.0f);
        const float ey = enemy.CenterY - (leader.y + 16.0f);
        if (std::fabs(ex) + std::fabs(ey) < nearest) {
            nearest = std::fabs(ex) + std::fabs(ey);
            dx = ex;
            dy = ey;
        }
    }
    Approach approach;
    // Example: ex = -50, ey = 5 gives 55, in reach; facing left; |dy| is within 12 and |dx| over
    // 40, so the key is left.
    approach.inReach = nearest < 80.0f;
    if (std::fabs(dx) >= std::fabs(dy))
        approach.facing = dx < 0.0f ? FACING_LEFT : FACING_RIGHT;
    else
        approach.facing = dy < 0.0f ? FACING_UP : FACING_DOWN;
    // Vertical alignment comes first (within 12), then horizontal (within 40).
    if (std::fabs(dy) > 12.0f)
        approach.key = dy < 0.0f ? kKeyUp : kKeyDown;
    else if (std::fabs(dx) > 40.0f)
        approach.key = dx < 0.0f ? kKeyLeft : kKeyRight;
    return approach;
}

// The direction key of a facing (FACING_LEFT, _UP, _RIGHT, _DOWN).
int KeyOfFacing(int facing)
{
    constexpr int kKeys[4] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};
    // facing must be 0 to 3 in the order left, up, right, down.
    return kKeys[facing];
}

} // namespace

bool InProcessGame::FightUntilTheBattleEnds(int limit, const std::function<void()>& beforeEachFrame, Blows blows)
{
    // Blows fall when frame_ is a multiple of 8, and frame_ counts only frames that ran.
    constexpr int kBlowEvery = 8;
    int held = 0;
    for (int run = 0; run < limit; ++run) {
        const int phase = TheCharacter->GetBattlePhase();
        if (SceneState == SCENE_BATTLE && (phase == BATTLE_PHASE_VICTORY || phase == BATTLE_PHASE_DEFEAT))
            break;
        // Outside battle an empty Approach makes the loop release any held key.
        const Approach approach = SceneState == SCENE_BATTLE ? TowardsEnemy() : Approach{};
        // Key events are queued only when the wanted key changes, not every frame.
        if (approach.key != held) {
            if (held != 0)
                LetGo(held);
            if (approach.key != 0)
                Hold(approach.key);
            held = approach.key;
        }
        if (approach.inReach && frame_ % kBlowEvery == 0) {
            const BattleMember& leader = TheCharacter->members[TheCharacter->Leader()];
            const bool turns =
                blows == Blows::TurnedToTheEnemy && held == 0 && leader.FacingDirection() != approach.facing;
            Press(turns ? KeyOfFacing(approach.facing) : kKeyConfirm);
        }
        if (beforeEachFrame)
            beforeEachFrame();
        if (!Frame())
            return false;
    }
    // Released so no key stays held after return.
    if (held != 0)
        LetGo(held);
    // True only for victory in the battle scene; running out of runs gives false.
    return SceneState == SCENE_BATTLE && TheCharacter->GetBattlePhase() == BATTLE_PHASE_VICTORY;
}

bool InProcessGame::FightTheEnemyUntil(int slot, const std::function<bool()>& strikeNow,
                                       const std::function<bool()>& done, int limit)
{
    constexpr int kBlowEvery = 8;
    int held = 0;
    bool met = false;
    for (int run = 0; run < limit && !met; ++run) {
        const int phase = TheCharacter->GetBattlePhase();
        // Leaves as soon as the battle scene ends or reaches victory or defeat.
        if (SceneState != SCENE_BATTLE || phase == BATTLE_PHASE_VICTORY || phase == BATTLE_PHASE_DEFEAT)
            break;
        const Approach approach = TowardsEnemy(slot);
        if (approach.key != held) {
            if (held != 0)
                LetGo(held);
            if (approach.key != 0)
                Hold(approach.key);
            held = approach.key;
        }
        // strikeNow is called on every in-reach frame, before the modulo test; turning here is
        // always on.
        if (approach.inReach && strikeNow() && frame_ % kBlowEvery == 0) {
            const BattleMember& leader = TheCharacter->members[TheCharacter->Leader()];
            const bool turns = held == 0 && leader.FacingDirection() != approach.facing;
            Press(turns ? KeyOfFacing(approach.facing) : kKeyConfirm);
        }
        if (!Frame())
            return false;
        // done is checked after each frame and ends the loop once true.
        met = done();
    }
    if (held != 0)
        LetGo(held);
    return met;
}

void InProcessGame::Hold(int key)
{
    // Takes effect on the source's next frame and stays down until LetGo.
    keys_->Key(keys_->Frame() + 1, static_cast<std::uint8_t>(key), true);
}

void InProcessGame::LetGo(int key)
{
    keys_->Key(keys_->Frame() + 1, static_cast<std::uint8_t>(key), false);
}

bool InProcessGame::Dump(const std::string& name) const
{
    const std::filesystem::path folder = E2E_PICTURE_DIR;
    // Succeeds if the folder already exists; the result is DumpPresentedFrame's.
    std::filesystem::create_directories(folder);
    return DumpPresentedFrame(D3DDevice, folder / (name + ".png"));
}

} // namespace e2e

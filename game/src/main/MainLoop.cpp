/*
 * Runs the game's main loop and the wait for closing fades, both on the shared CurrentTime, set
 * each pass before FramePacer and the cursor timer read it. Pending window messages always go
 * first. Only when none is queued does the pacer decide whether a frame is due, cycling through
 * three interval slots. A due frame either runs the game, or only advances fades while the window
 * is inactive or the device stays lost, or blocks until a message arrives.
 */
#include "main/MainLoop.h"

#include <optional>

#include "record/Config.h"
#include "record/Pipkorn.h"
#include "main/CaughtThrow.h"
#include "main/GameMain.h"
#include "main/HeadlessRun.h"
#include "main/Initialize.h"
#include "main/MouseCursor.h"
#include "main/WindowEvents.h"
#include "core/ZephGlobals.h"
#include "platform/Clock.h"
#include "platform/WindowEvent.h"

namespace {

void UpdateFades()
{
    ZephMidi->UpdateFade();
    ZephSoundStatic->UpdateFades();
}

bool BackgroundFadeRunning()
{
    // A fade counts only while its channel is switched on in the config, so a muted fade lets an
    // inactive window block.
    return (ZephMidi->IsFading() && GameConfig.AP_BGM) || (ZephSoundStatic->IsAnyFading() && GameConfig.AP_Sound);
}

// One message: accelerators first. False when it asks the loop to end.
bool Dispatch(const plat::WindowEvent& event)
{
    // Any non-zero accelerator command is consumed and keeps the loop going, whatever the command
    // does.
    if (int command = AcceleratorFor(event); command != 0) {
        RunCommand(command);
        return true;
    }
    return HandleWindowEvent(event);
}

// Waits for the next message, or for the cursor timer's next tick while it
// runs (the next pass takes the tick). False when the loop must end.
bool WaitForMessageOrCursorTick()
{
    plat::WindowEvent event;
    if (const std::optional<std::uint32_t> untilTick = MsUntilCursorTick()) {
        // A timeout returns with no event, and the next pass's PollCursorTimer takes the tick.
        if (plat::WaitWindowEventFor(event, *untilTick) == plat::WaitOutcome::TimedOut)
            return true;
    } else if (!plat::WaitWindowEvent(event)) {
        return false;
    }
    return Dispatch(event);
}

// While inactive with nothing fading, wait; the time spent waiting is not
// play time. False when the loop must end.
bool BlockWhileInactive()
{
    if (!WaitForMessageOrCursorTick())
        return false;
    // Waiting time is added to PlayTimeClock as well, so CountPlayTime's gap is unchanged. For
    // example, before 5000 and 3000 ms of waiting give CurrentTime 8000 and PlayTimeClock 3000
    // higher. When the clock wraps, the guard skips the addition.
    const std::uint32_t before = CurrentTime;
    CurrentTime = plat::NowMs();
    if (CurrentTime > before)
        PlayTimeClock += CurrentTime - before;
    return true;
}

enum class DeviceCheck { Ready, StillLost, ResetFailed };

DeviceCheck RecoverLostDevice()
{
    // Any level other than these two leaves DeviceLost set, and the frame is skipped.
    const HRESULT level = D3DDevice->TestCooperativeLevel();
    if (level == D3D_OK) {
        DeviceLost = 0;
        return DeviceCheck::Ready;
    }
    if (level == D3DERR_DEVICENOTRESET) {
        if (!Initializer.ResetDevice())
            return DeviceCheck::ResetFailed;
        DeviceLost = 0;
        return DeviceCheck::Ready;
    }
    return DeviceCheck::StillLost;
}

} // namespace

FramePacer::Decision FramePacer::Check(std::uint32_t now)
{
    // The unsigned difference is small right after the 32-bit millisecond clock wraps. For
    // example, LastFrameTime 4294967290 and now 2 give 8. This inner test tells that case apart,
    // and LastFrameTime restarts from 0.
    if (now - LastFrameTime < FrameIntervalTable[FrameSlot]) {
        if (now < LastFrameTime) {
            LastFrameTime = 0;
            return Decision::Wrapped;
        }
        return Decision::Sleep;
    }
    LastFrameTime = now;
    // Each run frame moves to the next of the three slots: 0, 1, 2, 0.
    FrameSlot = (FrameSlot + 1) % 3;
    return Decision::RunFrame;
}

void CountPlayTime(std::uint32_t now)
{
    // A long frame counts every whole second it covered.
    while (now - PlayTimeClock >= 1000) {
        PlayTimeClock += 1000;
        TheGameData->AddPlayTimeSecond();
    }
}

bool PumpWindowMessages()
{
    plat::WindowEvent event;
    while (plat::PollWindowEvent(event))
        if (!Dispatch(event))
            return false;
    return true;
}

DueFrame RunDueFrame()
{
    if (!WindowActive) {
        if (BackgroundFadeRunning()) {
            UpdateFades();
            return DueFrame::Skipped;
        }
        return BlockWhileInactive() ? DueFrame::Skipped : DueFrame::End;
    }
    if (DeviceLost) {
        const DeviceCheck check = RecoverLostDevice();
        if (check == DeviceCheck::ResetFailed)
            return DueFrame::End;
        if (check == DeviceCheck::StillLost) {
            UpdateFades();
            return DueFrame::Skipped;
        }
    }
    // Play time, input and fades come before the game update. A throw from the update ends the
    // loop after it is reported.
    CountPlayTime(CurrentTime);
    ZephKeyInput->Update();
    UpdateFades();
    try {
        TheGameMain->UpdateGameMain();
    } catch (...) {
        ReportCaughtThrow("MainLoop.cpp", __LINE__);
        return DueFrame::End;
    }
    // Only a frame that actually ran reaches the headless hook.
    AfterHeadlessFrame();
    return DueFrame::Ran;
}

namespace {

int RunUntilTheLoopEnds()
{
    FramePacer pacer;
    for (;;) {
        plat::WindowEvent event;
        if (plat::PollWindowEvent(event)) {
            if (!Dispatch(event))
                return 0;
        } else {
            CurrentTime = plat::NowMs();
            PollCursorTimer();
            switch (pacer.Check(CurrentTime)) {
            case FramePacer::Decision::Sleep:
                plat::SleepMs(1);
                break;
            case FramePacer::Decision::Wrapped:
                break;
            case FramePacer::Decision::RunFrame:
                switch (RunDueFrame()) {
                case DueFrame::End:
                    return 0;
                case DueFrame::Skipped:
                    // Skipped goes straight to the next pass, past the ErrorFlag check below.
                    continue;
                case DueFrame::Ran:
                    break;
                }
                break;
            }
        }
        // This check follows each dispatched message and each Sleep, Wrapped or Ran pass.
        if (ErrorFlag)
            return 0;
    }
}

} // namespace

int RunMainLoop()
{
    // Every way out of the loop returns 0, and the headless end is reported once either way.
    const int status = RunUntilTheLoopEnds();
    ReportHeadlessEnd();
    return status;
}

void WaitForClosingFades()
{
    // Fades are looked at only on due frames, so they advance at frame rate. No window messages
    // are read here, and the first due frame with nothing fading returns.
    FramePacer pacer;
    for (;;) {
        CurrentTime = plat::NowMs();
        switch (pacer.Check(CurrentTime)) {
        case FramePacer::Decision::RunFrame:
            if (!ZephMidi->IsFading() && !ZephSoundStatic->IsAnyFading())
                return;
            UpdateFades();
            break;
        case FramePacer::Decision::Sleep:
            plat::SleepMs(1);
            break;
        case FramePacer::Decision::Wrapped:
            break;
        }
    }
}

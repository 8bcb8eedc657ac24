/*
 * Turns window events into the game's reactions. The loop asks AcceleratorFor first and passes any
 * command it returns to RunCommand; every other event goes through HandleWindowEvent, which
 * returns false only for the quit. Activation and deactivation share WindowActive and GameReady
 * with the rest of the game, and WindowClosing, once OnClose sets it, keeps a focus loss during
 * the close from touching audio or input. A close posts the quit that then ends the loop.
 */
#include "main/WindowEvents.h"

#include "core/ReportSources.h"
#include "record/Config.h"
#include "main/GameMain.h"
#include "main/HeadlessRun.h"
#include "main/Initialize.h"
#include "core/ReportLines.h"
#include "main/MouseCursor.h"
#include "core/ZephGlobals.h"
#include "platform/Window.h"

// Set only by OnClose and never cleared here.
std::uint8_t WindowClosing = 0;

namespace {

// Only the first Exposed event is skipped; every later one draws.
bool firstPaintSeen = false;

void Activate()
{
    // Works only on a change of state: while inactive and once the game is ready. A focus gain
    // before GameReady leaves WindowActive at 0 until a later activation.
    if (WindowActive || !GameReady)
        return;
    WindowActive = 1;
    // Music and sounds are touched only when their GameConfig.AP_ setting is off, and Deactivate
    // makes the opposite Pause call under the same test, so the two calls pair.
    if (ZephMidi != nullptr && !GameConfig.AP_BGM)
        ZephMidi->Pause(true);
    if (ZephSoundStatic != nullptr) {
        // Sound buffers are restored on every activation, whatever the settings.
        ZephSoundStatic->RestoreBuffers();
        if (!GameConfig.AP_Sound)
            ZephSoundStatic->PauseAll(true);
    }
    if (ZephKeyInput != nullptr)
        ZephKeyInput->SetAcquire(true);
}

void Deactivate()
{
    // Skipped when already inactive, before the game is ready, or once the window is closing.
    if (!WindowActive || !GameReady || WindowClosing)
        return;
    WindowActive = 0;
    if (!GameConfig.AP_BGM && ZephMidi != nullptr)
        ZephMidi->Pause(false);
    if (!GameConfig.AP_Sound && ZephSoundStatic != nullptr)
        ZephSoundStatic->PauseAll(false);
    if (ZephKeyInput != nullptr)
        ZephKeyInput->SetAcquire(false);
}

void OnPaint()
{
    // The first paint comes before the game can draw anything.
    if (!firstPaintSeen) {
        firstPaintSeen = true;
        return;
    }
    // Nothing is drawn before TheGameMain exists or while the device is lost.
    if (TheGameMain != nullptr && !DeviceLost)
        TheGameMain->DrawScene();
}

void OnClose()
{
    // Set before the quit is posted, so a focus loss that arrives while the window closes already
    // finds it.
    WindowClosing = 1;
    Initializer.ClampWindowToWorkArea();
    plat::PostQuit();
}

// The window gained focus or was restored (WM_ACTIVATE); losing it goes to Deactivate.
void OnActivated()
{
    // A focus gain while minimized activates nothing; activation waits for a gain or restore that
    // finds the window not minimized.
    if (!plat::StateOf(MainWindow).minimized)
        Activate();
}

} // namespace

int AcceleratorFor(const plat::WindowEvent& event)
{
    // Auto-repeats are ignored, so holding a key runs its command once.
    if (event.kind != plat::WindowEventKind::KeyDown || event.repeat)
        return 0;
    const plat::WindowKey key = event.key;
    const std::uint8_t mods = event.modifiers;
    // Alt+Enter accepts other modifiers too (Alt+Shift+Enter toggles), F1 and F2 need none at all,
    // and Ctrl+Shift+F10 still fires with Alt held.
    if (key == plat::WindowKey::Enter && (mods & plat::kModAlt))
        return kCommandToggleWindowMode;
    if (key == plat::WindowKey::F1 && mods == 0)
        return kCommandScreenShotToClipboard;
    if (key == plat::WindowKey::F2 && mods == 0)
        return kCommandScreenShotToFile;
    if (key == plat::WindowKey::F10 && (mods & plat::kModCtrl) && (mods & plat::kModShift))
        return kCommandResetInput;
    return 0;
}

// The window's accelerator commands (WM_COMMAND).
void RunCommand(int command)
{
    switch (command) {
    case kCommandToggleWindowMode:
        // Before GameReady the toggle is dropped without a report.
        if (GameReady && !Initializer.ToggleWindowMode())
            REPORT_ERROR(SOURCE_WIN_MAIN, LINE_WINMAIN_WINDOW_MODE, ERROR_WINDOW_MODE);
        break;
    case kCommandScreenShotToClipboard:
    case kCommandScreenShotToFile:
        // The client area's offset inside the window lets a windowed shot
        // be cut to the picture.
        if (ZephGraphic != nullptr)
            ZephGraphic->SaveScreenShot(GameConfig.Window != 0, command == kCommandScreenShotToFile,
                                        -Initializer.WindowRect.left, -Initializer.WindowRect.top);
        break;
    case kCommandResetInput:
        // Any nonzero result of Reset counts as a failure.
        if (ZephKeyInput != nullptr && ZephKeyInput->Reset() != 0)
            REPORT_ERROR(SOURCE_WIN_MAIN, LINE_WINMAIN_INPUT_RESET, ERROR_INPUT_INIT);
        break;
    default:
        break;
    }
}

bool HandleWindowEvent(const plat::WindowEvent& event)
{
    using Kind = plat::WindowEventKind;
    // Key presses and any kind not listed fall to default and do nothing.
    switch (event.kind) {
    case Kind::Quit:
        return false;
    case Kind::FocusLost:
    case Kind::Minimized:
        Deactivate();
        break;
    case Kind::FocusGained:
    case Kind::Restored:
        OnActivated();
        break;
    case Kind::Exposed:
        OnPaint();
        break;
    case Kind::Moved:
        // Every move event saves the position, not only the last of a drag.
        Initializer.SaveWindowPosition();
        break;
    case Kind::Close:
        OnClose();
        break;
    case Kind::MouseMoved:
    case Kind::MouseButton:
        OnMouseMessage(event);
        break;
    default:
        break;
    }
    return true;
}

void PostCloseMessage()
{
    NoteCloseRequest();
    plat::PostWindowClose(MainWindow);
}

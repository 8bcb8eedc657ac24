/*
 * Turns SDL events into the platform's WindowEvent and feeds SDL's queue. Translate switches on
 * the SDL event type, looks window changes and key codes up in the two small tables, and folds
 * SDL's modifier bits into the kModAlt, kModCtrl and kModShift flags. PollWindowEvent,
 * WaitWindowEvent and WaitWindowEventFor each fetch at most one SDL event and write the caller's
 * event only when one arrived. PostQuit and PostWindowClose push events onto the same queue, so
 * these readers later return them as Quit and Close.
 */
#include "platform/WindowEvent.h"

#include <SDL.h>

#include "platform/Clock.h"

namespace plat {
namespace {

// The window changes the game acts on; any other is Other.
struct WindowChange {
    Uint8 change;
    WindowEventKind kind;
};
constexpr WindowChange kWindowChanges[] = {
    {SDL_WINDOWEVENT_CLOSE, WindowEventKind::Close},
    {SDL_WINDOWEVENT_FOCUS_LOST, WindowEventKind::FocusLost},
    {SDL_WINDOWEVENT_FOCUS_GAINED, WindowEventKind::FocusGained},
    {SDL_WINDOWEVENT_MINIMIZED, WindowEventKind::Minimized},
    {SDL_WINDOWEVENT_RESTORED, WindowEventKind::Restored},
    {SDL_WINDOWEVENT_EXPOSED, WindowEventKind::Exposed},
    {SDL_WINDOWEVENT_MOVED, WindowEventKind::Moved},
};

// The keys of the window's shortcuts; any other is Other.
struct ShortcutKey {
    SDL_Keycode code;
    WindowKey key;
};
// The main Return key and the keypad Enter both map to Enter, so readers of WindowEvent cannot
// tell them apart.
constexpr ShortcutKey kShortcutKeys[] = {
    {SDLK_RETURN, WindowKey::Enter}, {SDLK_KP_ENTER, WindowKey::Enter}, {SDLK_F1, WindowKey::F1},
    {SDLK_F2, WindowKey::F2},        {SDLK_F10, WindowKey::F10},
};

WindowEventKind KindOfWindowChange(Uint8 change)
{
    for (const WindowChange& known : kWindowChanges)
        if (known.change == change)
            return known.kind;
    return WindowEventKind::Other;
}

WindowKey KeyOf(SDL_Keycode code)
{
    for (const ShortcutKey& known : kShortcutKeys)
        if (known.code == code)
            return known.key;
    return WindowKey::Other;
}

std::uint8_t ModifiersOf(Uint16 mods)
{
    // Each SDL modifier group covers the left and the right key, so either side sets the flag:
    // left Shift with right Ctrl gives kModCtrl | kModShift. Other modifiers, such as Caps Lock,
    // are dropped.
    return static_cast<std::uint8_t>(((mods & KMOD_ALT) != 0 ? kModAlt : 0) | ((mods & KMOD_CTRL) != 0 ? kModCtrl : 0) |
                                     ((mods & KMOD_SHIFT) != 0 ? kModShift : 0));
}

WindowEvent Translate(const SDL_Event& from)
{
    // Each case sets only the fields its kind uses. Every other field keeps what WindowEvent's own
    // construction gives it.
    WindowEvent event;
    switch (from.type) {
    case SDL_QUIT:
        event.kind = WindowEventKind::Quit;
        break;
    case SDL_WINDOWEVENT:
        event.kind = KindOfWindowChange(from.window.event);
        break;
    case SDL_MOUSEMOTION:
        event.kind = WindowEventKind::MouseMoved;
        event.x = from.motion.x;
        event.y = from.motion.y;
        break;
    // A press and a release give the same kind, and the button is not carried over, so this event
    // cannot tell them apart.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        event.kind = WindowEventKind::MouseButton;
        event.x = from.button.x;
        event.y = from.button.y;
        break;
    case SDL_KEYDOWN:
        event.kind = WindowEventKind::KeyDown;
        event.key = KeyOf(from.key.keysym.sym);
        event.modifiers = ModifiersOf(from.key.keysym.mod);
        // SDL gives auto-repeated key-downs a nonzero repeat count, which becomes a plain flag
        // here.
        event.repeat = from.key.repeat != 0;
        break;
    // Key-ups, text input and every other type land here and keep the kind WindowEvent starts
    // with.
    default:
        break;
    }
    return event;
}

} // namespace

bool PollWindowEvent(WindowEvent& event)
{
    SDL_Event from;
    // This does not block: it returns false at once on an empty queue, and the caller's event is
    // left as it was.
    if (!SDL_PollEvent(&from))
        return false;
    event = Translate(from);
    return true;
}

bool WaitWindowEvent(WindowEvent& event)
{
    SDL_Event from;
    // SDL_WaitEvent returns 0 on error; the caller's event is left untouched in that case too.
    if (SDL_WaitEvent(&from) == 0)
        return false;
    event = Translate(from);
    return true;
}

WaitOutcome WaitWindowEventFor(WindowEvent& event, std::uint32_t ms)
{
    if (IsVirtualClock()) {
        // On a virtual clock the time passes at once: look, let it pass, look again.
        if (PollWindowEvent(event))
            return WaitOutcome::Message;
        // This is reached only when the first look found nothing. The whole span passes before the
        // single further look, so no event ends the wait early.
        SleepMs(ms);
        return PollWindowEvent(event) ? WaitOutcome::Message : WaitOutcome::TimedOut;
    }
    SDL_Event from;
    // SDL tells no failure from the time running out: either way the caller
    // goes on as after the time.
    if (SDL_WaitEventTimeout(&from, static_cast<int>(ms)) == 0)
        return WaitOutcome::TimedOut;
    event = Translate(from);
    return WaitOutcome::Message;
}

void PostQuit()
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event joins the queue the readers above drain, where Translate turns it into Quit.
    SDL_PushEvent(&quit);
}

void PostWindowClose(WindowHandle window)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Translate reads only window.event, so this event becomes Close whatever its ID. A null
    // handle sends 0 and does not call SDL_GetWindowID.
    close.window.windowID = window != nullptr ? SDL_GetWindowID(window) : 0;
    SDL_PushEvent(&close);
}

} // namespace plat

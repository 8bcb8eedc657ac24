/*
 * Checks that each SDL event pushed into the queue comes out of PollWindowEvent as one
 * plat::WindowEvent with only the fields its kind uses set. It also checks that posted Close and
 * Quit messages come back in order through a blocking wait, and that WaitWindowEventFor reports a
 * waiting message or a timeout on both clocks. The suite starts the window system once, and each
 * test first drains whatever is already queued.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>
#include <string>

#include "platform/Clock.h"
#include "platform/WindowEvent.h"
#include "platform/Window.h"

namespace plat {

// gtest finds this PrintTo through argument-dependent lookup, so it must sit in plat beside
// WindowEvent; a failed comparison then prints the fields by name, with the enums cast to int so
// they can be streamed.
void PrintTo(const WindowEvent& event, std::ostream* out)
{
    *out << "{kind " << static_cast<int>(event.kind) << ", at " << event.x << "," << event.y << ", key "
         << static_cast<int>(event.key) << ", modifiers " << static_cast<int>(event.modifiers)
         << (event.repeat ? ", repeat}" : "}");
}

} // namespace plat

namespace {

// Each builder starts from a zeroed SDL_Event, so every field a case does not set, such as the
// window id, is zero.
SDL_Event WindowChange(Uint8 change)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
}

// A nonzero repeat marks an auto-repeat of a held key; the default of 0 is a first press.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mods, Uint8 repeat = 0)
{
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mods;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Motion(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Both the down and the up type come out as MouseButton carrying only the position, as the cases
// below expect.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// Used for events that carry no payload, such as SDL_QUIT.
SDL_Event OfType(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

// Every other field keeps the WindowEvent default, so the equality check also proves that
// translation leaves unused fields untouched.
plat::WindowEvent Expect(plat::WindowEventKind kind)
{
    plat::WindowEvent event;
    event.kind = kind;
    return event;
}

plat::WindowEvent ExpectKey(plat::WindowKey key, std::uint8_t mods, bool repeat = false)
{
    plat::WindowEvent event = Expect(plat::WindowEventKind::KeyDown);
    event.key = key;
    event.modifiers = mods;
    event.repeat = repeat;
    return event;
}

// A mouse message with where the cursor stands.
plat::WindowEvent ExpectMouse(plat::WindowEventKind kind, int x, int y)
{
    plat::WindowEvent event = Expect(kind);
    event.x = x;
    event.y = y;
    return event;
}

// The name gives each instantiated test its suffix and is what PrintTo shows in place of the raw
// SDL_Event.
struct TranslationCase {
    const char* name;
    SDL_Event from;
    plat::WindowEvent to;
};

void PrintTo(const TranslationCase& c, std::ostream* out)
{
    *out << c.name;
}

class WindowEventTranslation : public ::testing::TestWithParam<TranslationCase> {
protected:
    // Starting the window system once per suite is enough; if it fails, the reason comes from
    // WindowSystemError.
    static void SetUpTestSuite() { ASSERT_TRUE(plat::StartWindowSystem()) << plat::WindowSystemError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    // Draining here keeps events the window system queued by itself from being taken for the one a
    // test pushes.
    void SetUp() override
    {
        plat::WindowEvent stale;
        while (plat::PollWindowEvent(stale)) {
        }
    }
};

// Every message comes out of the queue as the game's own event, with only
// the fields its kind uses set.
TEST_P(WindowEventTranslation, MessagesArriveAsTheGameSeesThem)
{
    SDL_Event from = GetParam().from;
    // SDL_PushEvent returns 1 once the event is in the queue.
    ASSERT_EQ(SDL_PushEvent(&from), 1) << SDL_GetError();
    plat::WindowEvent got;
    ASSERT_TRUE(plat::PollWindowEvent(got));
    EXPECT_EQ(got, GetParam().to);
    // A second successful poll would mean a single SDL event had become two game events.
    EXPECT_FALSE(plat::PollWindowEvent(got)) << "one message, one event";
}

using Kind = plat::WindowEventKind;
using plat::WindowKey;

// The cases show that a resize and a key release both become Other, that keypad Enter folds into
// Enter, that the left and right modifier keys share one bit, that Num Lock and Caps Lock are
// dropped, and that an unmapped key becomes WindowKey::Other.
INSTANTIATE_TEST_SUITE_P(
    Window, WindowEventTranslation,
    ::testing::Values(
        TranslationCase{"Quit", OfType(SDL_QUIT), Expect(Kind::Quit)},
        TranslationCase{"Close", WindowChange(SDL_WINDOWEVENT_CLOSE), Expect(Kind::Close)},
        TranslationCase{"FocusLost", WindowChange(SDL_WINDOWEVENT_FOCUS_LOST), Expect(Kind::FocusLost)},
        TranslationCase{"FocusGained", WindowChange(SDL_WINDOWEVENT_FOCUS_GAINED), Expect(Kind::FocusGained)},
        TranslationCase{"Minimized", WindowChange(SDL_WINDOWEVENT_MINIMIZED), Expect(Kind::Minimized)},
        TranslationCase{"Restored", WindowChange(SDL_WINDOWEVENT_RESTORED), Expect(Kind::Restored)},
        TranslationCase{"Exposed", WindowChange(SDL_WINDOWEVENT_EXPOSED), Expect(Kind::Exposed)},
        TranslationCase{"Moved", WindowChange(SDL_WINDOWEVENT_MOVED), Expect(Kind::Moved)},
        TranslationCase{"ResizedIsOther", WindowChange(SDL_WINDOWEVENT_RESIZED), Expect(Kind::Other)},
        TranslationCase{"MouseMoved", Motion(12, 34), ExpectMouse(Kind::MouseMoved, 12, 34)},
        TranslationCase{"MouseButtonPressed", MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 12, 34),
                        ExpectMouse(Kind::MouseButton, 12, 34)},
        TranslationCase{"MouseButtonReleased", MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 12, 34),
                        ExpectMouse(Kind::MouseButton, 12, 34)},
        TranslationCase{"AltEnter", Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT),
                        ExpectKey(WindowKey::Enter, plat::kModAlt)},
        TranslationCase{"KeypadEnterIsEnter", Key(SDL_KEYDOWN, SDLK_KP_ENTER, KMOD_RALT),
                        ExpectKey(WindowKey::Enter, plat::kModAlt)},
        TranslationCase{"EitherCtrlAndShift", Key(SDL_KEYDOWN, SDLK_F10, KMOD_RCTRL | KMOD_LSHIFT),
                        ExpectKey(WindowKey::F10, plat::kModCtrl | plat::kModShift)},
        TranslationCase{"LockKeysAreNoModifiers", Key(SDL_KEYDOWN, SDLK_F1, KMOD_NUM | KMOD_CAPS),
                        ExpectKey(WindowKey::F1, 0)},
        TranslationCase{"HeldKeyRepeats", Key(SDL_KEYDOWN, SDLK_F2, KMOD_NONE, 1), ExpectKey(WindowKey::F2, 0, true)},
        TranslationCase{"OtherKey", Key(SDL_KEYDOWN, SDLK_a, KMOD_NONE), ExpectKey(WindowKey::Other, 0)},
        TranslationCase{"KeyUpIsOther", Key(SDL_KEYUP, SDLK_F2, KMOD_NONE), Expect(Kind::Other)}),
    [](const testing::TestParamInfo<TranslationCase>& param) { return std::string(param.param.name); });

TEST_F(WindowEventTranslation, PostedMessagesComeBackInOrderAndWaitingTakesThem)
{
    // Close is posted before Quit, so the blocking wait must return Close and the poll that
    // follows must return Quit; a third poll then finds the queue empty.
    plat::PostWindowClose(nullptr);
    plat::PostQuit();
    plat::WindowEvent got;
    ASSERT_TRUE(plat::WaitWindowEvent(got));
    EXPECT_EQ(got.kind, Kind::Close);
    ASSERT_TRUE(plat::PollWindowEvent(got));
    EXPECT_EQ(got.kind, Kind::Quit);
    EXPECT_FALSE(plat::PollWindowEvent(got));
}

// A wait with a limit takes a message waiting at once, or ends when the
// limit runs out; on a virtual clock the whole limit passes on the clock.
TEST_F(WindowEventTranslation, AWaitWithALimitEndsOnAMessageOrWhenTheLimitRunsOut)
{
    // The same steps run first on the virtual clock and then on the real one.
    for (const bool virtualClock : {true, false}) {
        SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
        if (virtualClock)
            plat::UseVirtualClock(5000);
        plat::PostQuit();
        plat::WindowEvent got;
        // A message is already waiting, so the wait returns it at once as Message rather than
        // using up the limit.
        EXPECT_EQ(plat::WaitWindowEventFor(got, 400), plat::WaitOutcome::Message);
        EXPECT_EQ(got.kind, Kind::Quit);
        const std::uint32_t before = plat::NowMs();
        // On the real clock a 1 ms limit keeps the test short; on the virtual clock the full 400
        // ms limit is used so that the clock's advance can be checked exactly.
        EXPECT_EQ(plat::WaitWindowEventFor(got, virtualClock ? 400 : 1), plat::WaitOutcome::TimedOut);
        if (virtualClock) {
            // The subtraction is unsigned, and the clock must move by exactly the limit, no more
            // and no less.
            EXPECT_EQ(plat::NowMs() - before, 400u);
        }
        // The real clock comes back on each pass, so that neither the next pass nor later tests
        // run on the virtual clock.
        plat::UseRealClock();
    }
}

} // namespace

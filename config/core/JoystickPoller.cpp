/*
 * Watches one joystick through SDL's joystick subsystem. Detect opens the first of joysticks 0 and
 * 1 that opens and takes a first reading. Poll then alternates between two readings, each a bit
 * mask of the buttons held, and reports the lowest-numbered button that went down since the last
 * reading. A failed read closes the joystick, so Detect must run again before Poll reports
 * anything.
 */
#include "JoystickPoller.h"

#include <SDL.h>

#include <algorithm>

namespace config {

JoystickPoller::JoystickPoller()
{
    // The dialog is not an SDL window: joystick events must come regardless.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL would turn SIGINT and SIGTERM into quit events this program never
    // reads: the program routes them itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    sdlReady_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

JoystickPoller::~JoystickPoller()
{
    Close();
    if (sdlReady_)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void JoystickPoller::Close()
{
    if (joystick_ != nullptr)
        SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
}

bool JoystickPoller::Detect()
{
    Close();
    if (!sdlReady_)
        return false;
    SDL_JoystickUpdate(); // notices joysticks plugged in since the last look
    for (int number = 0; number < 2 && number < SDL_NumJoysticks() && joystick_ == nullptr; ++number)
        joystick_ = SDL_JoystickOpen(number);
    if (joystick_ == nullptr)
        return false;
    // The clamp keeps Read from looking past kMaxButtons buttons; a negative count from SDL
    // becomes 0.
    buttonCount_ = std::clamp(SDL_JoystickNumButtons(joystick_), 0, kMaxButtons);
    readingIndex_ = 0;
    if (!Read(readings_[0])) {
        Close();
        return false;
    }
    // Both readings start equal, so the first Poll compares against Detect's reading.
    readings_[1] = readings_[0];
    return true;
}

bool JoystickPoller::Read(std::uint32_t& buttons)
{
    SDL_JoystickUpdate();
    if (joystick_ == nullptr || SDL_JoystickGetAttached(joystick_) != SDL_TRUE)
        return false;
    buttons = 0;
    for (int button = 0; button < buttonCount_; ++button) {
        if (SDL_JoystickGetButton(joystick_, button) != 0)
            buttons |= 1u << button;
    }
    return true;
}

bool JoystickPoller::Poll(int& pressed)
{
    pressed = -1;
    // Flipping the index makes the older reading the one overwritten: at index 0, now becomes
    // readings_[1] and before is readings_[0].
    readingIndex_ ^= 1;
    auto& now = readings_[static_cast<std::size_t>(readingIndex_)];
    const auto& before = readings_[static_cast<std::size_t>(readingIndex_ ^ 1)];
    if (!Read(now)) {
        Close();
        return false;
    }
    // While this flag is set, the reading only becomes the baseline and no press is reported.
    if (skipFirstPoll_) {
        skipFirstPoll_ = false;
        return true;
    }
    // With before 0b0101 and now 0b0110, newlyDown is 0b0010 and pressed becomes 1; when several
    // buttons go down together, the lowest one wins.
    const std::uint32_t newlyDown = now & ~before;
    for (int button = 0; button < buttonCount_ && pressed < 0; ++button) {
        if ((newlyDown & (1u << button)) != 0)
            pressed = button;
    }
    return true;
}

} // namespace config

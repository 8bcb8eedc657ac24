// The headless switch: with VELMORA_HEADLESS=1, nothing needs a display or a
// sound card. SDL is pointed at its dummy drivers, message boxes go to
// standard error and the clock may run virtually. "0", an empty value or none
// is a windowed run; any other value is refused. It is chosen by the
// environment only, never by the command line.
#pragma once

#include "platform/TestSwitchValue.h"

namespace plat {

constexpr const char* kHeadlessSwitch = "VELMORA_HEADLESS";

// Whether the run is headless, or the line refusing the switch's value.
SwitchReading<bool> ReadHeadlessSwitch();

// The switch's value; false when it is refused.
bool IsHeadless();

// Points SDL at its dummy video and audio drivers when headless; call before
// SDL_Init.
void PrepareSdlForHeadless();

} // namespace plat

/*
 * Reads the headless switch, where 1 is headless, 0 or unset is windowed and anything else is
 * refused, and in headless mode points SDL's video and audio at its dummy drivers unless the
 * environment already names them.
 */
#include "platform/Headless.h"

#include <cstdlib>

namespace plat {

SwitchReading<bool> ReadHeadlessSwitch()
{
    const std::string text = SwitchText(kHeadlessSwitch);
    SwitchReading<bool> read;
    if (text == "1")
        read.value = true;
    else if (!text.empty() && text != "0")
        read.refusal = SwitchRefusal(kHeadlessSwitch, text, "not 1 (headless) or 0 (windowed)");
    return read;
}

bool IsHeadless()
{
    return ReadHeadlessSwitch().value;
}

void PrepareSdlForHeadless()
{
    if (!IsHeadless())
        return;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

} // namespace plat

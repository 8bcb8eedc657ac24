/*
 * Chooses where input comes from: an installed factory first; otherwise, in headless mode, a
 * script named by VELMORA_INPUT_SCRIPT, or an empty scripted source when none is named; otherwise
 * SDL's own source for the window.
 */
#include "platform/InputSource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/Headless.h"
#include "platform/OutsideText.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/ScriptedInputSource.h"
#include "platform/SdlInputSource.h"

namespace plat {
namespace {

InputSourceFactory& InstalledFactory()
{
    static InputSourceFactory factory;
    return factory;
}

std::unique_ptr<InputSource> OpenHeadlessSource()
{
    const char* scriptPath = std::getenv("VELMORA_INPUT_SCRIPT");
    // An unset or empty variable gives a scripted source with no events, so a headless run reads
    // no input rather than failing.
    if (scriptPath == nullptr || scriptPath[0] == '\0')
        return std::make_unique<ScriptedInputSource>();
    // A relative name is the game folder's, and is named as such.
    const std::filesystem::path resolved = ResolvePath(scriptPath);
    std::string text;
    WhyNotOpened why;
    std::string error;
    std::unique_ptr<ScriptedInputSource> source;
    if (ReadWholeRegularFile(resolved, text, &why)) {
        std::istringstream script(text);
        source = ScriptedInputSource::Parse(script, error);
    } else {
        error = "input script: cannot open " + OutsideText(resolved) + " (" + why.reason + ")";
    }
    if (source == nullptr) {
        // A broken script must not pass for "no input" silently.
        std::fprintf(stderr, "Velmora: %s\n", error.c_str());
        // A null source comes back both when the file cannot be read and when its text does not
        // parse, and the line on stderr says which.
        return nullptr;
    }
    return source;
}

} // namespace

std::unique_ptr<InputSource> OpenInputSource(SDL_Window* window)
{
    if (InstalledFactory())
        return InstalledFactory()(window);
    if (IsHeadless())
        return OpenHeadlessSource();
    return std::make_unique<SdlInputSource>(window);
}

void SetInputSourceFactory(InputSourceFactory factory)
{
    InstalledFactory() = std::move(factory);
}

} // namespace plat

/*
 * Picks the soundfont file to hand the synthesizer. It tries, in turn, the environment variable,
 * FluidSynth's default and then fixed folders, and it explains to the player why none was found.
 * Every candidate must pass IsSoundFont, which checks the file's first twelve bytes rather than
 * its name.
 */
#include "SoundFontLocator.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/OutsideText.h"
#include "platform/RegularFile.h"

namespace midi {
namespace {

bool IsFile(const std::filesystem::path& path)
{
    // Any error while checking counts as not a regular file.
    std::error_code ignored;
    return !path.empty() && std::filesystem::is_regular_file(path, ignored);
}

// A soundfont is a RIFF file of the form "sfbk"; the synthesizer is handed
// nothing else. Only a regular file is opened, never waited on.
bool IsSoundFont(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    plat::UniqueFile file = plat::OpenRegularFileForReading(path);
    char head[12] = {};
    // A file shorter than twelve bytes fails the read and is refused.
    return file && std::fread(head, 1, sizeof head, file.get()) == sizeof head && std::memcmp(head, "RIFF", 4) == 0 &&
           std::memcmp(head + 8, "sfbk", 4) == 0;
}

std::filesystem::path FluidSynthDefault()
{
    // A settings object is made only to read the default and is deleted before returning; an empty
    // path means FluidSynth names none.
    fluid_settings_t* settings = new_fluid_settings();
    if (settings == nullptr)
        return {};
    std::filesystem::path result;
    char* value = nullptr;
    if (fluid_settings_getstr_default(settings, "synth.default-soundfont", &value) == FLUID_OK && value != nullptr)
        result = value;
    delete_fluid_settings(settings);
    return result;
}

} // namespace

std::optional<std::filesystem::path> FindSoundFontIn(const char* overridePath,
                                                     const std::filesystem::path& synthDefault,
                                                     const std::vector<std::filesystem::path>& folders)
{
    if (overridePath != nullptr && *overridePath != '\0') {
        // A set, non-empty variable is final: if it names no soundfont, the search ends empty
        // rather than falling back.
        if (IsSoundFont(overridePath))
            return std::filesystem::path(overridePath);
        return std::nullopt;
    }
    if (IsSoundFont(synthDefault))
        return synthDefault;
    static const char* const kPreferred[] = {"default-GM.sf2", "FluidR3_GM.sf2", "TimGM6mb.sf2"};
    // Folders outrank names: with folders A and B, all three of A's preferred files are tried
    // before any of B's.
    for (const auto& folder : folders)
        for (const char* name : kPreferred)
            if (IsSoundFont(folder / name))
                return folder / name;
    for (const auto& folder : folders) {
        std::error_code error;
        std::vector<std::filesystem::path> found;
        // Stepped with an error code: a folder that fails while it is read
        // ends the search of that folder instead of throwing.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->path().extension() == ".sf2" && IsSoundFont(it->path()))
                found.push_back(it->path());
        if (!found.empty())
            return *std::min_element(found.begin(), found.end());
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> FindSoundFont()
{
    return FindSoundFontIn(std::getenv(kSoundFontVariable), FluidSynthDefault(),
                           {"/usr/share/sounds/sf2", "/usr/share/soundfonts"});
}

std::filesystem::path ResolvedSoundFontPath(const std::filesystem::path& path)
{
    // The plain whole path, with no "." or ".." left in it, as a player
    // would look for it.
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
    // If weakly_canonical fails or gives nothing, this falls back to an absolute path with "." and
    // ".." removed lexically, and then to the path as given if even that is empty.
    if (error || resolved.empty())
        resolved = std::filesystem::absolute(path, error).lexically_normal();
    return resolved.empty() ? path : resolved;
}

std::string WhyNoSoundFont(const char* overridePath)
{
    if (overridePath == nullptr || *overridePath == '\0')
        return "no General MIDI soundfont found (set " + std::string(kSoundFontVariable) + " to one)";
    const std::filesystem::path file = ResolvedSoundFontPath(overridePath);
    std::error_code ignored;
    const char* why = "is not there";
    // The checks run on the resolved path: a regular file that failed the header test, something
    // else at that path, or nothing there.
    if (IsFile(file))
        why = "is not a soundfont";
    else if (std::filesystem::exists(file, ignored))
        why = "is not a file";
    return "the soundfont " + plat::OutsideText(file) + " named by " + kSoundFontVariable + " " + why;
}

} // namespace midi

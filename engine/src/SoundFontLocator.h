// Finding the General MIDI soundfont: the environment's choice first, then
// FluidSynth's own default, then the usual places of Debian's packages.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace midi {

// Set to a soundfont file to use it; set to a missing file to play silently.
// A relative path is the starting folder's: it is handed to the synthesizer.
constexpr const char* kSoundFontVariable = "VELMORA_SOUNDFONT";

std::optional<std::filesystem::path> FindSoundFont();

// The search itself, with its inputs given: `overridePath` (from the
// environment, may be null), FluidSynth's default (may be empty), then the
// named files and any *.sf2 in `folders`. Only a file that begins as a
// soundfont does (a RIFF file of the form "sfbk") is taken.
std::optional<std::filesystem::path> FindSoundFontIn(const char* overridePath,
                                                     const std::filesystem::path& synthDefault,
                                                     const std::vector<std::filesystem::path>& folders);

// The path a soundfont's name stands for, as the player is told it.
std::filesystem::path ResolvedSoundFontPath(const std::filesystem::path& path);

// Why the search found none, in words for the player, given the environment's
// choice (`overridePath`, may be null): the file it names and why it cannot
// be used, or that none was found where one is looked for.
std::string WhyNoSoundFont(const char* overridePath);

} // namespace midi

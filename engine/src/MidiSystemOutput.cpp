// The game's MIDI output: FluidSynth when a soundfont and an audio device can
// be had, else silence with a warning.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FluidSynthOutput.h"
#include "MidiOutput.h"
#include "SoundFontLocator.h"

namespace midi {
namespace {

// Why no soundfont was found: the file the player named is not one, or the
// usual places hold none.
void SayWhyNoSoundFont()
{
    const char* named = std::getenv(kSoundFontVariable);
    if (named == nullptr || named[0] == '\0') {
        std::fprintf(stderr, "Velmora: no General MIDI soundfont found (set %s to one); music is silent\n",
                     kSoundFontVariable);
        return;
    }
    std::error_code ignored;
    const std::filesystem::path file = std::filesystem::absolute(named, ignored);
    const char* why = std::filesystem::exists(file, ignored) ? "is not a file" : "is not there";
    std::fprintf(stderr, "Velmora: the soundfont %s named by %s %s; music is silent\n", file.c_str(),
                 kSoundFontVariable, why);
}

} // namespace

std::unique_ptr<MidiOutput> OpenSystemMidiOutput()
{
    const auto soundFont = FindSoundFont();
    if (!soundFont) {
        SayWhyNoSoundFont();
        return std::make_unique<SilentMidiOutput>();
    }
    if (auto synth = FluidSynthOutput::Open(*soundFont, MakeMixerAudioSink()))
        return synth;
    std::fprintf(stderr, "Velmora: cannot play MIDI through FluidSynth with %s; music is silent\n", soundFont->c_str());
    return std::make_unique<SilentMidiOutput>();
}

} // namespace midi

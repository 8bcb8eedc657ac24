// The game's MIDI output: FluidSynth when a soundfont and an audio device can
// be had, else silence with a warning.
#include <cstdio>
#include <cstdlib>

#include "FluidSynthOutput.h"
#include "MidiOutput.h"
#include "SoundFontLocator.h"
#include "platform/OutsideText.h"

namespace midi {

std::unique_ptr<MidiOutput> OpenSystemMidiOutput()
{
    const auto soundFont = FindSoundFont();
    if (!soundFont) {
        std::fprintf(stderr, "Velmora: %s; music is silent\n", WhyNoSoundFont(std::getenv(kSoundFontVariable)).c_str());
        return std::make_unique<SilentMidiOutput>();
    }
    if (auto synth = FluidSynthOutput::Open(*soundFont, MakeMixerAudioSink()))
        return synth;
    std::fprintf(stderr, "Velmora: cannot play MIDI through FluidSynth with %s; music is silent\n",
                 plat::OutsideText(ResolvedSoundFontPath(*soundFont)).Shown().c_str());
    return std::make_unique<SilentMidiOutput>();
}

} // namespace midi

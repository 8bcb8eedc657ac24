/*
 * Plays MIDI through FluidSynth into an audio sink. Open builds settings, a synthesizer at a fixed
 * rate and gain, and a loaded sound font. It then starts the sink with a callback that renders
 * 16-bit stereo, and any failing step returns null, with the partly built object torn down.
 * ShortMessage and LongMessage feed channel and system exclusive messages to the synthesizer the
 * callback reads.
 */
#include "FluidSynthOutput.h"

#include <fluidsynth.h>

#include "MidiResetMessages.h"

namespace midi {
namespace {

// FluidSynth's own lines go nowhere, as the sound library's do: the game says
// in one line of its own when the music cannot play, and why.
void QuietFluidSynthLog()
{
    // A function-local static runs its initializer once, even with concurrent callers, so the
    // handlers are cleared a single time.
    static const bool done = [] {
        for (const int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

constexpr double kSynthGain = 0.5;

} // namespace

std::unique_ptr<FluidSynthOutput> FluidSynthOutput::Open(const std::filesystem::path& soundFont,
                                                         std::unique_ptr<AudioSink> sink)
{
    QuietFluidSynthLog();
    std::unique_ptr<FluidSynthOutput> output(new FluidSynthOutput());
    output->settings_ = new_fluid_settings();
    if (output->settings_ == nullptr)
        return nullptr;
    fluid_settings_setnum(output->settings_, "synth.sample-rate", kSynthSampleRate);
    fluid_settings_setnum(output->settings_, "synth.gain", kSynthGain);
    output->synth_ = new_fluid_synth(output->settings_);
    if (output->synth_ == nullptr)
        return nullptr;
    if (fluid_synth_sfload(output->synth_, soundFont.c_str(), 1) == FLUID_FAILED)
        return nullptr;
    // The callback keeps a raw pointer; the destructor releases the sink before the synthesizer it
    // renders from.
    FluidSynthOutput* self = output.get();
    if (sink == nullptr || !sink->Start([self](std::int16_t* frames, int count) { self->Render(frames, count); }))
        return nullptr;
    output->sink_ = std::move(sink);
    return output;
}

FluidSynthOutput::~FluidSynthOutput()
{
    sink_.reset();
    if (synth_ != nullptr)
        delete_fluid_synth(synth_);
    if (settings_ != nullptr)
        delete_fluid_settings(settings_);
}

void FluidSynthOutput::ShortMessage(std::uint32_t message)
{
    // The message is packed low byte first: 0x00643C90 is a note on, channel 0, key 60, velocity
    // 100.
    const int status = message & 0xFF;
    const int channel = status & 0x0F;
    const int data1 = (message >> 8) & 0x7F;
    const int data2 = (message >> 16) & 0x7F;
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(synth_, channel, data1);
        break;
    case 0x90:
        // Velocity 0 is a note off in FluidSynth as on any synthesizer.
        fluid_synth_noteon(synth_, channel, data1, data2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(synth_, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(synth_, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(synth_, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, data1);
        break;
    case 0xE0:
        // data1 holds the low 7 bits and data2 the high ones: data1 0 with data2 0x40 gives 8192,
        // the centre.
        fluid_synth_pitch_bend(synth_, channel, data1 | data2 << 7);
        break;
    default:
        break; // system messages have no meaning for the synthesizer
    }
}

bool FluidSynthOutput::LongMessage(std::span<const std::uint8_t> message)
{
    if (message.size() < 2 || message.front() != 0xF0 || message.back() != 0xF7)
        return false;
    const bool isReset = IsResetSysEx(message);
    if (isReset)
        fluid_synth_system_reset(synth_);
    // The body skips the leading F0 and the closing F7, hence size minus 2.
    const auto* body = reinterpret_cast<const char*>(message.data() + 1);
    const int result =
        fluid_synth_sysex(synth_, body, static_cast<int>(message.size() - 2), nullptr, nullptr, nullptr, 0);
    // A reset counts as handled even when FluidSynth rejects its sysex, because the reset was
    // already applied.
    return result == FLUID_OK || isReset;
}

void FluidSynthOutput::Render(std::int16_t* stereoFrames, int frameCount)
{
    // Left and right interleave in one buffer: left at offset 0, right at offset 1, each with
    // stride 2.
    fluid_synth_write_s16(synth_, frameCount, stereoFrames, 0, 2, stereoFrames, 1, 2);
}

} // namespace midi

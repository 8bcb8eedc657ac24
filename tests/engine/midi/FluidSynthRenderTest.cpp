/*
 * Plays MIDI into a FluidSynth output whose audio goes to an offline sink, so sound is rendered
 * only when a test asks, and judges the result by loudness. The main test drives the sequencer on
 * a virtual clock and renders in step with it through RenderInStep. It then measures RMS over the
 * playing part and over a stretch after the stop, both on the buffer and, when sox can run, on a
 * WAV written from it. Tests that need a soundfont skip without one. The rest check that the mixer
 * sink passes rendered frames through in order and that the offline sink renders exactly the
 * frames asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>

#include "FluidSynthOutput.h"
#include "MidiAudioSink.h"
#include "MidiTestSupport.h"
#include "SoundFontLocator.h"
#include "TempFolder.h"
#include "platform/AudioMixer.h"

namespace {

// Renders the synthesizer up to the virtual clock's time before each message,
// so the sound follows the sequencer's timing.
class RenderInStep final : public midi::MidiOutput {
public:
    RenderInStep(midi::MidiOutput& synth, midi::OfflineAudioSink& sink) : synth_(synth), sink_(sink) {}

    void ShortMessage(std::uint32_t message) override
    {
        CatchUp(plat::NowMs());
        synth_.ShortMessage(message);
    }
    bool LongMessage(std::span<const std::uint8_t> message) override
    {
        CatchUp(plat::NowMs());
        return synth_.LongMessage(message);
    }
    // Converts milliseconds to a frame count and renders only the shortfall, so a time already
    // reached renders nothing and repeated calls are harmless. The cast to size_t comes before the
    // multiply, so the product is not formed in 32 bits.
    void CatchUp(std::uint32_t ms)
    {
        const std::size_t due = static_cast<std::size_t>(ms) * midi::kSynthSampleRate / 1000;
        if (due > sink_.FramesRendered())
            sink_.Render(static_cast<int>(due - sink_.FramesRendered()));
    }

private:
    midi::MidiOutput& synth_;
    midi::OfflineAudioSink& sink_;
};

// Writes a 44-byte WAV header for 16-bit stereo PCM followed by the samples. put emits the low
// byte first, so every field is little-endian.
void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples)
{
    std::ofstream out(path, std::ios::binary);
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>(value >> (8 * i)));
    };
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size counts everything after this field: the 36 remaining header bytes plus the
    // data.
    put(36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);
    // Format 1 (PCM), 2 channels.
    put(2, 2);
    put(midi::kSynthSampleRate, 4);
    // Byte rate and block align: two channels of two bytes make 4 bytes per frame.
    put(midi::kSynthSampleRate * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(dataBytes, 4);
    for (std::int16_t sample : samples)
        put(static_cast<std::uint16_t>(sample), 2);
}

// The "RMS amplitude" sox measures over [startS, startS + lengthS) of the file; -1 when sox cannot run.
double SoxRms(const std::filesystem::path& wav, double startS, double lengthS)
{
    // stat prints to stderr, hence 2>&1; trim limits the measurement to the given start and length
    // in seconds.
    const std::string command =
        "sox '" + wav.string() + "' -n trim " + std::to_string(startS) + " " + std::to_string(lengthS) + " stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        text += buffer;
    // A non-zero exit from sox is treated the same as sox being unable to run.
    if (pclose(pipe) != 0)
        return -1;
    std::smatch match;
    if (!std::regex_search(text, match, std::regex(R"(RMS\s+amplitude:\s+([0-9.eE+-]+))")))
        return -1;
    return std::stod(match[1].str());
}

// Samples are interleaved left and right, so frame n covers indices 2n and 2n+1, each scaled to
// -1..1. The mean divides by the requested span even when the buffer ends sooner, so missing
// frames count as silence.
double BufferRms(const std::vector<std::int16_t>& samples, std::size_t fromFrame, std::size_t toFrame)
{
    double sum = 0;
    for (std::size_t i = fromFrame * 2; i < toFrame * 2 && i < samples.size(); ++i)
        sum += (samples[i] / 32768.0) * (samples[i] / 32768.0);
    return std::sqrt(sum / static_cast<double>((toFrame - fromFrame) * 2));
}

// FluidSynth with the system's soundfont, rendering only when asked.
struct OfflineSynth {
    // The sink pointer is taken before ownership moves into the synthesizer, which keeps the sink
    // alive. FindSoundFont's result is dereferenced unchecked, so callers check for a soundfont
    // first.
    OfflineSynth()
    {
        auto owned = std::make_unique<midi::OfflineAudioSink>();
        sink = owned.get();
        synth = midi::FluidSynthOutput::Open(*midi::FindSoundFont(), std::move(owned));
    }
    midi::OfflineAudioSink* sink = nullptr;
    std::unique_ptr<midi::FluidSynthOutput> synth;
};

TEST(FluidSynthRenderTest, AGeneratedTuneSoundsAndFallsSilentAfterTheStop)
{
    if (!midi::FindSoundFont())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    OfflineSynth offline;
    ASSERT_NE(offline.synth, nullptr);
    midi::FluidSynthOutput* synth = offline.synth.get();
    midi::OfflineAudioSink& sink = *offline.sink;

    // Starts the virtual clock at 0 ms, so plat::NowMs follows the sequencer rather than wall
    // time.
    plat::UseVirtualClock(0);
    smf::Track melody;
    // On channel 0, volume (controller 7) is set and the sustain pedal (controller 64) is fully
    // down, so notes ring past their note-offs.
    melody.Program(0, 0, 0).Controller(0, 0, 7, 110).Controller(0, 0, 64, 127);
    const int notes[] = {60, 64, 67, 72, 67, 64};
    // Six notes of 240 ticks each; at 480 ticks per quarter note that is half a beat per note.
    for (int note : notes)
        melody.NoteOn(0, 0, note, 100).NoteOff(240, 0, note);
    smf::Track bass;
    // The bass on channel 1 is held for 1440 ticks, three beats.
    bass.Program(0, 1, 33).NoteOn(0, 1, 36, 110).NoteOff(1440, 1, 36);
    midi::TuneSettings tune;
    tune.replaceResets = true;
    auto song = miditest::SongFrom(smf::File(1, 480, {melody.End(), bass.End()}), tune);

    RenderInStep output(*synth, sink);
    miditest::StopAtTime link(2000);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    // The clock where playback actually stopped, which sets both measuring windows.
    const std::uint32_t stoppedAt = plat::NowMs();
    // Renders three more seconds past the stop so the tail can be measured.
    output.CatchUp(stoppedAt + 3000);
    plat::UseRealClock();

    const std::size_t stopFrame = static_cast<std::size_t>(stoppedAt) * midi::kSynthSampleRate / 1000;
    EXPECT_GT(BufferRms(sink.Samples(), 0, stopFrame), 0.02) << "the tune is heard";
    // Skips the first two seconds after the stop, where notes may still be fading, and measures
    // the last second.
    EXPECT_LT(BufferRms(sink.Samples(), stopFrame + 2 * midi::kSynthSampleRate, sink.FramesRendered()), 0.001)
        << "held and pedalled notes end with the stop";

    testsupport::TempFolder folder;
    const auto wav = folder / "tune.wav";
    WriteWav(wav, sink.Samples());
    const double playing = SoxRms(wav, 0.0, stoppedAt / 1000.0);
    if (playing < 0)
        GTEST_SKIP() << "sox cannot measure the file";
    // The same window as above, now measured by sox on the written file.
    const double afterStop = SoxRms(wav, stoppedAt / 1000.0 + 2.0, 1.0);
    ASSERT_GE(afterStop, 0.0) << "sox measured the whole file but not the part after the stop";
    RecordProperty("sox_rms_playing", std::to_string(playing));
    RecordProperty("sox_rms_after_stop", std::to_string(afterStop));
    EXPECT_GT(playing, 0.02);
    EXPECT_LT(afterStop, 0.001);
}

TEST(FluidSynthRenderTest, NothingSentRendersSilence)
{
    if (!midi::FindSoundFont())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    OfflineSynth offline;
    ASSERT_NE(offline.synth, nullptr);
    midi::FluidSynthOutput* synth = offline.synth.get();
    midi::OfflineAudioSink& sink = *offline.sink;
    // A program change and a volume change make no sound by themselves.
    synth->ShortMessage(midi::PackShortMessage(0xC0, 5, 0));
    synth->ShortMessage(midi::PackShortMessage(0xB0, 7, 100));
    sink.Render(midi::kSynthSampleRate / 2);
    // Only the synthesizer's dither noise, far below anything audible.
    EXPECT_LT(BufferRms(sink.Samples(), 0, sink.FramesRendered()), 1e-4);
    // A two-byte long message is rejected.
    EXPECT_FALSE(synth->LongMessage(std::vector<std::uint8_t>{0x41, 0x10}));
}

// The mixer's sink hands the mixer every frame the synthesizer renders, in
// order, left and right, and leaves the mixer when it goes.
TEST(MixerAudioSinkTest, EveryRenderedFrameReachesTheMixerUntilTheSinkGoes)
{
    auto& mixer = plat::AudioMixer::Shared();
    mixer.SetOffline(true);
    int next = 0;
    auto sink = midi::MakeMixerAudioSink();
    // Left carries a counter mod 2000 and right its negation mod 3000, so any lost, repeated or
    // swapped frame shows up in the comparison.
    ASSERT_TRUE(sink->Start([&next](std::int16_t* stereo, int frames) {
        for (int i = 0; i < frames; ++i, ++next) {
            stereo[i * 2] = static_cast<std::int16_t>(next % 2000);
            stereo[i * 2 + 1] = static_cast<std::int16_t>(-(next % 3000));
        }
    }));
    std::vector<std::int16_t> out(1500 * 2);
    mixer.Mix(out.data(), 1500);
    for (int i = 0; i < 1500; ++i) {
        ASSERT_EQ(out[static_cast<std::size_t>(i) * 2], i % 2000) << i;
        ASSERT_EQ(out[static_cast<std::size_t>(i) * 2 + 1], -(i % 3000)) << i;
    }
    // Once the sink is gone, the mixer's output for it is zeros.
    sink.reset();
    mixer.Mix(out.data(), 100);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin(), out.begin() + 200), std::vector<std::int16_t>(200, 0));
}

TEST(OfflineAudioSinkTest, RendersExactlyTheFramesAskedOnceStarted)
{
    midi::OfflineAudioSink sink;
    sink.Render(4); // not started: nothing to render from
    EXPECT_EQ(sink.FramesRendered(), 0u);
    ASSERT_TRUE(sink.Start([](std::int16_t* stereo, int frames) {
        for (int i = 0; i < frames * 2; ++i)
            stereo[i] = 7;
    }));
    sink.Render(1);
    // Render(0) adds nothing, and the one frame before it gives the pair 7, 7.
    sink.Render(0);
    EXPECT_EQ(sink.Samples(), (std::vector<std::int16_t>{7, 7}));
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "MidiResetMessages.h"
#include "MidiTestSupport.h"

namespace {

// The recording output the MIDI tests read: each short message keeps its own
// data bytes, and with a limit the older half goes when the limit is reached.
TEST(RecordingOutputTest, KeepsEachMessagesBytesAndDropsTheOlderHalfAtItsLimit)
{
    midi::RecordingMidiOutput output;
    output.ShortMessage(0x7F3C90); // note on: two data bytes
    output.ShortMessage(0x0005C1); // program change: one
    output.ShortMessage(0x0040D2); // channel pressure: one
    output.ShortMessage(0x2000E3); // pitch bend: two
    const std::uint8_t reset[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_TRUE(output.LongMessage(reset));
    const auto messages = output.Messages();
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].bytes, (std::vector<std::uint8_t>{0x90, 0x3C, 0x7F}));
    EXPECT_EQ(messages[1].bytes, (std::vector<std::uint8_t>{0xC1, 0x05}));
    EXPECT_EQ(messages[2].bytes, (std::vector<std::uint8_t>{0xD2, 0x40}));
    EXPECT_EQ(messages[3].bytes, (std::vector<std::uint8_t>{0xE3, 0x00, 0x20}));
    EXPECT_EQ(messages[4].bytes, std::vector<std::uint8_t>(std::begin(reset), std::end(reset)));

    midi::RecordingMidiOutput limited;
    limited.SetLimit(4);
    for (std::uint32_t note = 1; note <= 4; ++note)
        limited.ShortMessage(0x7F0090 | note << 8);
    EXPECT_EQ(limited.Count(), 4u);
    limited.ShortMessage(0x7F0590);
    const auto kept = limited.Messages();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].bytes[1], 3);
    EXPECT_EQ(kept[2].bytes[1], 5);
}

using miditest::NoteOns;
using miditest::SongFrom;
using miditest::StopAtTime;
using miditest::TimedNote;
using SequencerTest = miditest::VirtualClockTest;

using smf::kGmOn;
using smf::kGsReset;
using smf::kNotAReset;
using smf::kXgOn;

// Division 480 at the default tempo: 480 ticks are 500 ms.
std::vector<TimedNote> PlayUntil(midi::MidiSong& song, std::uint32_t stopMs, midi::RecordingMidiOutput& output)
{
    StopAtTime link(stopMs);
    midi::Sequencer(song, output, link).PlayMidiSequence(false);
    return NoteOns(output.Messages());
}

TEST_F(SequencerTest, LoopsToTheEventAfterControllerOneHundredEleven)
{
    auto song = SongFrom(smf::File(
        0, 480,
        {smf::Track().NoteOn(0, 0, 60).Controller(0, 0, 111, 0).NoteOn(480, 0, 62).NoteOn(480, 0, 64).End(480)}));
    midi::RecordingMidiOutput output;
    const std::vector<TimedNote> expected = {{0, 60}, {500, 62}, {1000, 64}, {2000, 62}, {2500, 64}, {3500, 62}};
    EXPECT_EQ(PlayUntil(*song, 3600, output), expected);
}

TEST_F(SequencerTest, WithoutALoopPointRepeatsFromTheFirstNoteWithTheSettingsBeforeIt)
{
    auto song =
        SongFrom(smf::File(0, 480, {smf::Track().Program(0, 0, 7).NoteOn(960, 0, 60).NoteOn(480, 0, 62).End(480)}));
    midi::RecordingMidiOutput output;
    // The silence before the first note is skipped every time round.
    const std::vector<TimedNote> expected = {{0, 60}, {500, 62}, {1000, 60}, {1500, 62}};
    EXPECT_EQ(PlayUntil(*song, 1600, output), expected);
    const auto programs = miditest::Matching(output.Messages(), 0xC0);
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_EQ(programs[0].timeMs, 0u);
    EXPECT_EQ(programs[1].timeMs, 1000u);
}

TEST_F(SequencerTest, MergedTracksPlayEqualTimesInTrackOrder)
{
    auto song = SongFrom(smf::File(1, 480,
                                   {smf::Track().NoteOn(0, 0, 50).NoteOn(480, 0, 51).End(),
                                    smf::Track().NoteOn(0, 1, 70).NoteOn(480, 1, 71).End()}));
    midi::RecordingMidiOutput output;
    const std::vector<TimedNote> expected = {{0, 50}, {0, 70}, {500, 51}, {500, 71}};
    auto played = PlayUntil(*song, 501, output);
    played.resize(std::min<std::size_t>(played.size(), 4));
    EXPECT_EQ(played, expected);
}

// The 2048 Note Offs are the stop; releasing the pedal and cutting the sound
// on every channel is the game's own rule, so that notes held by the pedal or
// still ringing out fall silent too.
TEST_F(SequencerTest, StopSilencesEveryNoteAndByGameRuleReleasesThePedalAndCutsTheSound)
{
    auto song = SongFrom(smf::File(0, 480, {smf::Track().Controller(0, 0, 64, 127).NoteOn(0, 0, 60).End(4800)}));
    midi::RecordingMidiOutput output;
    PlayUntil(*song, 100, output);
    const auto messages = output.Messages();
    int noteOffs = 0;
    std::vector<bool> seen(16 * 128, false);
    for (const auto& m : messages)
        if ((m.Status() & 0xF0) == 0x80 && m.Data2() == 0) {
            ++noteOffs;
            seen[(m.Status() & 0x0F) * 128 + m.Data1()] = true;
        }
    EXPECT_EQ(noteOffs, 2048);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }));
    for (int channel = 0; channel < 16; ++channel) {
        const auto pedal = miditest::Matching(messages, static_cast<std::uint8_t>(0xB0 | channel), 64);
        ASSERT_FALSE(pedal.empty());
        EXPECT_EQ(pedal.back().Data2(), 0) << channel;
        const auto soundOff = miditest::Matching(messages, static_cast<std::uint8_t>(0xB0 | channel), 120);
        ASSERT_EQ(soundOff.size(), 1u);
        EXPECT_EQ(soundOff.front().Data2(), 0) << channel;
    }
    // Nothing but those: no note-on of velocity 0 past the sixteenth channel.
    for (const auto& m : messages)
        EXPECT_FALSE((m.Status() & 0xF0) == 0x90 && m.Data2() == 0) << m.Status() << " " << m.Data1();
    EXPECT_GE(messages.back().timeMs, 100u);
    EXPECT_LT(messages.back().timeMs, 100u + midi::kWaitSliceMs) << "the stop comes within one wait slice";
}

TEST_F(SequencerTest, ResumeChasesHeldNotesAndFinishesTheInterruptedWait)
{
    auto song = SongFrom(smf::File(0, 480,
                                   {smf::Track()
                                        .Program(0, 0, 9)
                                        .NoteOn(0, 0, 60, 90)
                                        .NoteOn(480, 0, 64, 70)
                                        .NoteOff(0, 0, 60)
                                        .NoteOn(0, 0, 67, 50)
                                        .NoteOff(480, 0, 64)
                                        .NoteOn(0, 0, 72)
                                        .End(4800)}));
    midi::RecordingMidiOutput output;
    StopAtTime link(700);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    // Stopped in the wait after 500 ms at a slice end: 500 + 13 × 16 = 708, 292 ms still to wait.
    ASSERT_EQ(output.Messages().back().timeMs, 708u);

    output.Clear();
    plat::AdvanceVirtualClock(10000 - plat::NowMs());
    link.SetStop(20000);
    link.MarkVolumeChanged();
    midi::Sequencer(*song, output, link).PlayMidiSequence(true);
    const auto messages = output.Messages();
    const std::vector<TimedNote> resumed = NoteOns(messages);
    ASSERT_GE(resumed.size(), 3u);
    // The sounding notes come back at once with their velocities, then the rest of the wait.
    EXPECT_EQ(resumed[0], (TimedNote{10000, 64}));
    EXPECT_EQ(resumed[1], (TimedNote{10000, 67}));
    EXPECT_EQ(resumed[2], (TimedNote{10292, 72}));
    const auto chased = miditest::Matching(messages, 0x90, 64);
    EXPECT_EQ(chased.front().Data2(), 70);
    // The program change before the kept place is sent again.
    ASSERT_FALSE(miditest::Matching(messages, 0xC0).empty());
    EXPECT_EQ(miditest::Matching(messages, 0xC0).front().timeMs, 10000u);
}

struct VolumeCase {
    int controllerValue;
    double outputVolume;
    double tuneVolume;
    int expected;
};

void PrintTo(const VolumeCase& c, std::ostream* out)
{
    *out << c.controllerValue << " x " << c.outputVolume << " x " << c.tuneVolume;
}

class ControllerSevenFormula : public SequencerTest, public testing::WithParamInterface<VolumeCase> {};

TEST_P(ControllerSevenFormula, SendsValueTimesVolumeTimesTheRootOfTheTuneVolumeTruncated)
{
    midi::TuneSettings tune;
    tune.volumeScale = std::sqrt(GetParam().tuneVolume);
    auto song = SongFrom(
        smf::File(0, 480, {smf::Track().Controller(0, 3, 7, GetParam().controllerValue).NoteOn(0, 3, 60).End(480)}),
        tune);
    midi::RecordingMidiOutput output;
    StopAtTime link(100, GetParam().outputVolume);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    const auto sent = miditest::Matching(output.Messages(), 0xB3, 7);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().Data2(), GetParam().expected);
    EXPECT_EQ(song->play.channelVolumes[3], GetParam().controllerValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerSevenFormula,
                         testing::Values(VolumeCase{100, 1.0, 1.0, 100}, VolumeCase{100, 0.5, 0.25, 25},
                                         VolumeCase{127, std::sqrt(0.3), 0.7, 58}, VolumeCase{90, 0.0, 1.0, 0},
                                         VolumeCase{1, 0.999, 1.0, 0}, VolumeCase{127, 0.9486832980505138, 1.0, 120}));

TEST_F(SequencerTest, AVolumeChangeDuringAWaitResendsEveryChannelVolume)
{
    auto song = SongFrom(
        smf::File(0, 480, {smf::Track().Controller(0, 2, 7, 80).NoteOn(0, 2, 60).NoteOn(2400, 2, 62).End(2400)}));
    midi::RecordingMidiOutput output;
    StopAtTime link(3000, 1.0);
    link.ChangeVolumeAt(300, 0.5);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    const auto messages = output.Messages();
    // By the game's own rule the channels without a controller 7 of their own
    // start from 100, and every channel volume goes out when play starts.
    const auto channel0 = miditest::Matching(messages, 0xB0, 7);
    ASSERT_EQ(channel0.size(), 2u);
    EXPECT_EQ(channel0[0].Data2(), 100);
    EXPECT_EQ(channel0[0].timeMs, 0u);
    EXPECT_EQ(channel0[1].Data2(), 50);
    EXPECT_GE(channel0[1].timeMs, 300u);
    EXPECT_LT(channel0[1].timeMs, 300u + midi::kWaitSliceMs);
    const auto channel2 = miditest::Matching(messages, 0xB2, 7);
    ASSERT_FALSE(channel2.empty());
    EXPECT_EQ(channel2.back().Data2(), 40);
    // Sending the volumes takes nothing from the song's time.
    EXPECT_EQ(miditest::Matching(messages, 0x92, 62).front().timeMs, 2500u);
}

// A tempo before the first note is chased with the rest: the waits after it
// use it. 0x010203 µs a quarter at one tick a quarter: 66 051 ms for 1000 ticks.
TEST_F(SequencerTest, ATempoBeforeTheFirstNoteTakesEffect)
{
    auto song = SongFrom(smf::File(0, 1, {smf::Track().Tempo(0, 0x010203).NoteOn(0, 0, 60).NoteOn(1000, 0, 62).End()}));
    midi::RecordingMidiOutput output;
    const auto played = PlayUntil(*song, 70000, output);
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], (TimedNote{0, 60}));
    EXPECT_EQ(played[1], (TimedNote{66051, 62}));
}

// One tick is 500 ms here. Note 0 is held at velocity 1 when play stops.
smf::Bytes OneTickSteps()
{
    return smf::File(0, 1, {smf::Track().NoteOn(0, 0, 0, 1).NoteOn(1, 0, 62).End(10)});
}

TEST_F(SequencerTest, ResumeChasesTheLowestNoteAtTheLowestVelocityAndFinishesAOneTickWait)
{
    auto song = SongFrom(OneTickSteps());
    midi::RecordingMidiOutput output;
    StopAtTime link(200);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false); // stops at 208, 292 ms still to wait
    output.Clear();
    plat::AdvanceVirtualClock(10000 - plat::NowMs());
    link.SetStop(20000);
    midi::Sequencer(*song, output, link).PlayMidiSequence(true);
    const auto messages = output.Messages();
    const auto resumed = NoteOns(messages);
    ASSERT_GE(resumed.size(), 2u);
    EXPECT_EQ(resumed[0], (TimedNote{10000, 0}));
    EXPECT_EQ(miditest::Matching(messages, 0x90, 0).front().Data2(), 1);
    EXPECT_EQ(resumed[1], (TimedNote{10292, 62}));
}

TEST_F(SequencerTest, PlayingAfterAStopStartsOverInsteadOfResuming)
{
    auto song = SongFrom(OneTickSteps());
    midi::RecordingMidiOutput output;
    StopAtTime link(200);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    output.Clear();
    plat::AdvanceVirtualClock(10000 - plat::NowMs());
    link.SetStop(20000);
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    const auto played = NoteOns(output.Messages());
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[0], (TimedNote{10000, 0}));
    EXPECT_EQ(played[1], (TimedNote{10500, 62}));
}

// During play a SysEx goes out as it stands unless the reader marked it to be
// skipped (a file's reset replaced by the engine's), even one of the lone 0xF0;
// sending takes nothing from the song's time.
TEST_F(SequencerTest, SysExDuringPlayIsSentUnlessMarkedToSkip)
{
    midi::TuneSettings tune;
    tune.replaceResets = true;
    auto song = SongFrom(smf::File(0, 480,
                                   {smf::Track()
                                        .NoteOn(0, 0, 60)
                                        .SysEx(480, kGsReset)
                                        .SysEx(0, kNotAReset)
                                        .SysEx(0, {0xF0})
                                        .NoteOn(480, 0, 62)
                                        .End()}),
                         tune);
    midi::RecordingMidiOutput output;
    const auto played = PlayUntil(*song, 1200, output);
    std::vector<smf::Bytes> longMessages;
    for (const auto& m : output.Messages())
        if (m.bytes.size() > 3 || (!m.bytes.empty() && m.bytes[0] == 0xF0))
            if (m.timeMs == 500)
                longMessages.push_back(m.bytes);
    EXPECT_EQ(longMessages, (std::vector<smf::Bytes>{kNotAReset, {0xF0}}));
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[1], (TimedNote{1000, 62}));
}

TEST_F(SequencerTest, TempoChangesTakeEffectAndEachWaitIsTruncatedOnItsOwn)
{
    // Two steps at the default 500 ms a quarter over 3 ticks (166.67 ms each),
    // then 1 000 000 µs a quarter: 333.33 ms a step. Every wait is cut to whole
    // milliseconds by itself and the lost fractions are not carried: the 30th
    // slow step plays at 332 + 30 × 333 = 10 322 ms (carried, at 10 333).
    smf::Track track;
    track.NoteOn(0, 0, 30).NoteOn(1, 0, 31).NoteOn(1, 0, 32).Tempo(0, 1000000);
    for (int i = 1; i <= 30; ++i)
        track.NoteOn(1, 0, 40 + i);
    track.End();
    auto song = SongFrom(smf::File(0, 3, {track}));
    midi::RecordingMidiOutput output;
    const auto played = PlayUntil(*song, 10400, output);
    ASSERT_GE(played.size(), 33u);
    const std::vector<TimedNote> expected = {{0, 30}, {166, 31}, {332, 32}, {665, 41}, {998, 42}, {1331, 43}};
    EXPECT_EQ(std::vector<TimedNote>(played.begin(), played.begin() + 6), expected);
    EXPECT_EQ(played[32], (TimedNote{332 + 30 * 333, 70}));
}

TEST_F(SequencerTest, ALoopPassWithNoTimeParksUntilStopped)
{
    auto song =
        SongFrom(smf::File(0, 480, {smf::Track().NoteOn(0, 0, 60).Controller(0, 0, 111, 0).NoteOn(0, 0, 62).End()}));
    midi::RecordingMidiOutput output;
    const auto played = PlayUntil(*song, 5000, output);
    EXPECT_LE(played.size(), 3u);
    EXPECT_GE(plat::NowMs(), 5000u);
}

// A song whose file failed to load holds no events at all.
TEST_F(SequencerTest, ASongWithoutEventsParksUntilStopped)
{
    midi::MidiSong song;
    midi::RecordingMidiOutput output;
    EXPECT_TRUE(PlayUntil(song, 2000, output).empty());
    EXPECT_GE(plat::NowMs(), 2000u);
}

struct ResetCase {
    const char* name;
    bool replaceResets;
    smf::Bytes fileReset;
    std::vector<smf::Bytes> expectedLongMessages;
};

void PrintTo(const ResetCase& c, std::ostream* out)
{
    *out << c.name;
}

class ResetMessages : public SequencerTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(ResetMessages, EngineResetsReplaceTheFilesOnlyWhenAsked)
{
    midi::TuneSettings tune;
    tune.replaceResets = GetParam().replaceResets;
    auto song = SongFrom(
        smf::File(0, 480, {smf::Track().SysEx(0, GetParam().fileReset).SysEx(0, kXgOn).NoteOn(0, 0, 60).End(480)}),
        tune);
    midi::RecordingMidiOutput output;
    PlayUntil(*song, 100, output);
    std::vector<smf::Bytes> longMessages;
    for (const auto& m : output.Messages())
        if (m.Status() == 0xF0)
            longMessages.push_back(m.bytes);
    EXPECT_EQ(longMessages, GetParam().expectedLongMessages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResetMessages,
    testing::Values(ResetCase{"Replaced", true, kGsReset, {kGmOn, kGsReset}},
                    // Without replacing, the file's resets (both of them) go out in order and the engine sends none.
                    ResetCase{"Kept", false, kGsReset, {kGsReset, kXgOn}}),
    [](const testing::TestParamInfo<ResetCase>& param) { return param.param.name; });

class FullChase : public SequencerTest, public testing::WithParamInterface<bool> {};

// Note 50 starts at the end of the list and is still held when the song has
// looped: only a full chase, which runs through the whole list before the
// loop section, sounds it again on resume.
TEST_P(FullChase, DecidesWhetherNotesHeldOverTheLoopAreSoundedAgain)
{
    midi::TuneSettings tune;
    tune.fullChase = GetParam();
    tune.loopMarker = 2;
    auto song = SongFrom(smf::File(0, 480,
                                   {smf::Track()
                                        .Program(0, 0, 33)
                                        .NoteOn(0, 0, 60)
                                        .NoteOn(480, 0, 62)
                                        .NoteOn(480, 0, 64)
                                        .NoteOn(480, 0, 50)
                                        .End()}),
                         tune);
    midi::RecordingMidiOutput output;
    StopAtTime link(2200); // after the loop, in the wait before note 64
    midi::Sequencer(*song, output, link).PlayMidiSequence(false);
    ASSERT_TRUE(song->play.hasLooped);
    output.Clear();
    link.SetStop(plat::NowMs() + 1);
    midi::Sequencer(*song, output, link).PlayMidiSequence(true);
    std::vector<int> chased;
    for (const auto& note : NoteOns(output.Messages()))
        chased.push_back(note.note);
    const std::vector<int> expected = GetParam() ? std::vector<int>{50, 60, 62, 64} : std::vector<int>{60, 62};
    EXPECT_EQ(chased, expected);
}

INSTANTIATE_TEST_SUITE_P(Modes, FullChase, testing::Bool());

} // namespace

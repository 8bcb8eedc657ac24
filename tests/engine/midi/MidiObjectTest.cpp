/*
 * Drives the MIDI object CMidiDerived through the calls a game makes (Init, Load, Play, Stop,
 * Resume, Pause, Fade and SetVolume) and checks what it sends through a recording output built by
 * the factory handed to its constructor. The fixture runs on a virtual clock and writes small
 * Standard MIDI Files into a temporary folder. It also builds tune descriptors whose path pointers
 * stay valid for the whole test. Fades move one step per UpdateFade call, so their values can be
 * checked exactly, while notes come from the player thread and are awaited by polling the
 * recorder. Separate init tests cover bad song counts, a missing output and which output the
 * factory object chooses.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "FluidSynthOutput.h"
#include "MidiDerived.h"
#include "SoundFontLocator.h"
#include "MidiTestSupport.h"
#include "ScopedEnvironment.h"
#include "FileStandIn.h"
#include "TempFolder.h"

namespace {

// A looping tune whose notes are all `note`; 480 ticks are 500 ms.
smf::Bytes LoopingTune(int note)
{
    // Controller 111 after the first note-on is the loop point, so every later pass starts there
    // with a note-off 480 ticks on, a new note-on and the end 480 ticks after that. The program
    // and controller 7 at the start are sent once.
    return smf::File(0, 480,
                     {smf::Track()
                          .Program(0, 0, 1)
                          .Controller(0, 0, 7, 100)
                          .NoteOn(0, 0, note)
                          .Controller(0, 0, 111, 0)
                          .NoteOff(480, 0, note)
                          .NoteOn(0, 0, note)
                          .End(480)});
}

// Every test gets two song slots, three good tunes tune0 to tune2 playing notes 60, 61 and 62, and
// broken.mid, which holds only a cut-off header.
class MidiObjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Time starts at 0 on the virtual clock, and TearDown switches back to the real clock so
        // no later test inherits it.
        plat::UseVirtualClock(0);
        for (int i = 0; i < 3; ++i)
            smf::Write(folder_ / Name(i), LoopingTune(60 + i));
        smf::Write(folder_ / "broken.mid", smf::Bytes{'M', 'T', 'h', 'd', 0, 0});
        // recorder_ borrows a raw pointer to the output the factory builds, while ownership passes
        // to the engine through the returned unique_ptr. The pointer is therefore used only while
        // midi_ is alive.
        midi_ = new CMidiDerived([this] {
            auto output = std::make_unique<midi::RecordingMidiOutput>();
            // With a limit set, the recorder drops its older half once 100000 messages are kept,
            // so a test that plays for a long time cannot grow it without end.
            output->SetLimit(100000);
            recorder_ = output.get();
            return output;
        });
        ASSERT_TRUE(midi_->Init(2, false));
    }
    void TearDown() override
    {
        // midi_ is created with new in SetUp and given back only through Release.
        midi_->Release();
        plat::UseRealClock();
    }

    // Name(1) gives tune1.mid, the file SetUp wrote with note 61.
    static std::string Name(int tune) { return "tune" + std::to_string(tune) + ".mid"; }

    // The descriptor keeps a pointer to the path: the strings live in the fixture.
    const Zeph::BgmTuneDef* Tune(const std::string& name, double volume = 1.0)
    {
        // Each call adds a new descriptor rather than reusing one, so a test can change one tune's
        // fields without touching tunes handed out earlier.
        paths_.push_back((folder_ / name).string());
        descriptors_.push_back(Zeph::BgmTuneDef{nullptr, volume, -1, -1, -1, 1, 0});
        for (std::size_t i = 0; i < paths_.size(); ++i)
            descriptors_[i].path = paths_[i].c_str();
        return &descriptors_.back();
    }

    // A failed ASSERT here returns only from this helper, but gtest still marks the test as
    // failed.
    void LoadAndPlay(int song, int tune)
    {
        ASSERT_TRUE(midi_->Load(song, Tune(Name(tune))));
        midi_->Play(song);
        ASSERT_TRUE(midi_->IsPlaying(song));
    }

    // Real time in which the player thread could do what it must not: for
    // checks that nothing happens. A check that something happens waits for it.
    static void LetPlayerRun() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

    // Waits until the player has sent a note-on (of `note`, when given): the
    // player thread runs when the machine lets it, so the bound is generous
    // and only a player that never plays reaches it.
    bool WaitForNoteOn(int note = -1)
    {
        // steady_clock keeps this bound in real time, whichever engine clock the test chose.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < giveUp) {
            // Each pass scans every note-on recorded so far, so a note sent before the call also
            // counts. With the default of -1, any note-on ends the wait.
            for (const auto& played : miditest::NoteOns(recorder_->Messages()))
                if (note < 0 || played.note == note)
                    return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    testsupport::TempFolder folder_;
    CMidiDerived* midi_ = nullptr;
    midi::RecordingMidiOutput* recorder_ = nullptr;
    // Deques, not vectors, because push_back on a deque keeps the addresses of existing elements.
    // The path strings and the descriptor pointers Tune has already handed out therefore stay
    // valid.
    std::deque<std::string> paths_;
    std::deque<Zeph::BgmTuneDef> descriptors_;
};

// from and to are levels from 0 to 10, where -1 stands for the level set with SetVolume. steps is
// the number of UpdateFade calls the fade takes. The two powers are the squared volume at start
// and end, which is level / 10.
struct FadeCase {
    const char* name;
    int setLevel;
    int from;
    int to;
    unsigned ms;
    unsigned steps;
    double startPower;
    double endPower;
};

void PrintTo(const FadeCase& c, std::ostream* out)
{
    *out << c.name;
}

class FadeSteps : public MidiObjectTest, public testing::WithParamInterface<FadeCase> {};

// The power, the volume squared, moves by an equal share at each update. In DownToSilence, 170 ms
// give 170 / 17 = 10 updates, and after the fifth the power is 1.0 + (0.0 − 1.0) × 5 / 10 = 0.5.
// Division truncates, so 500 ms give 29 updates, while 16 ms, under one frame, still take one.
TEST_P(FadeSteps, RunLinearlyInPowerOverMsDividedBy17Updates)
{
    const FadeCase& c = GetParam();
    midi_->SetVolume(c.setLevel);
    midi_->Fade(0, c.from, c.to, c.ms, false);
    for (unsigned step = 1; step < c.steps; ++step) {
        midi_->UpdateFade();
        const double expected = c.startPower + (c.endPower - c.startPower) * step / c.steps;
        ASSERT_NEAR(midi_->Volume() * midi_->Volume(), expected, 1e-12) << "step " << step;
    }
    midi_->UpdateFade();
    // The final update lands exactly on the end level, not on a value left by rounding in the
    // steps.
    EXPECT_DOUBLE_EQ(midi_->Volume(), std::sqrt(c.endPower));
    // SetVolume(3) gives power 0.3. A fade still running would move the volume away from that on
    // the next update.
    midi_->SetVolume(3); // the fade is over: the next update changes nothing
    midi_->UpdateFade();
    EXPECT_DOUBLE_EQ(midi_->Volume(), std::sqrt(0.3));
}

// The fourth argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, FadeSteps,
                         testing::Values(FadeCase{"DownToSilence", 10, 10, 0, 170, 10, 1.0, 0.0},
                                         FadeCase{"FromCurrentToFour", 10, -1, 4, 340, 20, 1.0, 0.4},
                                         FadeCase{"UpToTheSetLevel", 7, 2, -1, 500, 29, 0.2, 0.7},
                                         FadeCase{"UnderOneFrameEndsAtTheFirstUpdate", 10, 2, 8, 16, 1, 0.2, 0.8}),
                         [](const testing::TestParamInfo<FadeCase>& param) { return param.param.name; });

TEST_F(MidiObjectTest, AFadeToSilenceStopsTheSongAndSilencesIt)
{
    LoadAndPlay(0, 0);
    ASSERT_TRUE(WaitForNoteOn());
    // 34 ms make two updates. The song still plays after the first, and the second, which reaches
    // level 0, stops it.
    midi_->Fade(0, -1, 0, 34, false);
    EXPECT_TRUE(midi_->IsFading());
    midi_->UpdateFade();
    EXPECT_TRUE(midi_->IsPlaying(0));
    midi_->UpdateFade();
    EXPECT_FALSE(midi_->IsPlaying(0));
    EXPECT_FALSE(midi_->IsFading());
    // The stop is carried out on the player thread, so the recorder is read only after that thread
    // is idle.
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    const auto last = recorder_->Messages().back();
    // 0xBF is a controller on the last of the sixteen channels. The stop sends controller 120 on
    // each channel, so this final message shows its silencing has run to the end.
    EXPECT_EQ(last.Status(), 0xBF);
    EXPECT_EQ(last.Data1(), 120) << "the stop's silencing comes last";
}

TEST_F(MidiObjectTest, AFadeToALevelAboveZeroKeepsPlayingAndFadeOutStartsWhereTheVolumeStands)
{
    LoadAndPlay(0, 0);
    ASSERT_TRUE(WaitForNoteOn());
    // Going from level 10 to 5 in two updates ends at power 0.5, a volume of about 0.707. A fade
    // that ends above 0 leaves the song playing.
    midi_->Fade(0, 10, 5, 34, false);
    midi_->UpdateFade();
    midi_->UpdateFade();
    EXPECT_FALSE(midi_->IsFading());
    EXPECT_TRUE(midi_->IsPlaying(0));
    const double reached = midi_->Volume();
    EXPECT_GT(reached, 0.0);
    EXPECT_LT(reached, 1.0);
    // FadeOut starts from the reached volume, not from the set level 10. Its two updates of 34 ms
    // end in a stop, as the fade to silence does.
    midi_->FadeOut(34);
    EXPECT_DOUBLE_EQ(midi_->Volume(), reached);
    midi_->UpdateFade();
    EXPECT_TRUE(midi_->IsPlaying(0));
    midi_->UpdateFade();
    EXPECT_FALSE(midi_->IsPlaying(0));
}

TEST_F(MidiObjectTest, AFadeOfAnotherSongIsIgnoredWhileOnePlays)
{
    ASSERT_TRUE(midi_->Load(1, Tune(Name(1))));
    LoadAndPlay(0, 0);
    // Song 1 is loaded but is not the one playing, so the fade is dropped and the volume stays at
    // 1.0.
    midi_->Fade(1, 10, 0, 170, false);
    EXPECT_FALSE(midi_->IsFading());
    EXPECT_DOUBLE_EQ(midi_->Volume(), 1.0);
}

TEST_F(MidiObjectTest, VolumeZeroStopsAndKeepsPlayAndResumeQuiet)
{
    LoadAndPlay(0, 0);
    // Level 0 stops the song. While the level stays 0, none of Play, Resume and ResumeWithFade
    // starts it or sends anything, which the unchanged recorder count confirms.
    midi_->SetVolume(0);
    EXPECT_FALSE(midi_->IsPlaying(0));
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    const std::size_t before = recorder_->Count();
    midi_->Play(0);
    midi_->Resume(0);
    midi_->ResumeWithFade(0, 5, 170, false);
    EXPECT_FALSE(midi_->IsPlaying(0));
    // Twenty real milliseconds give the player thread time to send anything it had wrongly
    // started.
    LetPlayerRun();
    EXPECT_EQ(recorder_->Count(), before);
    // Level 4 gives a volume of √0.4, the same square-root rule the fades follow.
    midi_->SetVolume(4);
    midi_->Play(0);
    EXPECT_TRUE(midi_->IsPlaying(0));
    EXPECT_DOUBLE_EQ(midi_->Volume(), std::sqrt(0.4));
}

TEST_F(MidiObjectTest, LoadingThePlayingSongStopsItBeforeReplacingIt)
{
    LoadAndPlay(0, 0);
    ASSERT_TRUE(WaitForNoteOn(60));
    // The observer runs as each message is recorded, on whichever thread records it, hence the
    // atomics. It counts old-tune notes (note 60) sent after Load returned.
    std::atomic<bool> loaded{false};
    std::atomic<int> oldNotesAfterLoad{0};
    recorder_->SetObserver([&](const midi::RecordedMessage& m) {
        if (loaded && miditest::IsNoteOn(m) && m.Data1() == 60)
            ++oldNotesAfterLoad;
    });
    // Loading into the slot that is playing stops it first. By the time Load returns, the last
    // recorded message is already the silencing controller.
    ASSERT_TRUE(midi_->Load(0, Tune(Name(1))));
    loaded = true;
    EXPECT_FALSE(midi_->IsPlaying(0));
    const auto messages = recorder_->Messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().Data1(), 120) << "stopped and silenced before Load returned";
    midi_->Play(0);
    ASSERT_TRUE(WaitForNoteOn(61));
    midi_->Stop(0);
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    // A count above 0 would mean the old tune kept playing after the new tune took its slot.
    EXPECT_EQ(oldNotesAfterLoad, 0);
    const auto notes = miditest::NoteOns(recorder_->Messages());
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.back().note, 61);
}

// The game's own rule: the channel-volume table starts at General MIDI's
// power-on 100, starts there again with each load, and goes out whole when
// play starts. A table left at 0 would silence every channel without a
// controller 7 of its own at the first volume change.
TEST_F(MidiObjectTest, GameRuleChannelVolumesStartAt100AfterEachLoadAndGoOutAtPlay)
{
    // Channel 5 gets controller 7 at 20 but plays no note. The note on channel 0 is what
    // WaitForNoteOn waits for.
    smf::Write(folder_ / "quiet5.mid",
               smf::File(0, 480, {smf::Track().Controller(0, 5, 7, 20).NoteOn(0, 0, 60).End(480)}));
    ASSERT_TRUE(midi_->Load(0, Tune("quiet5.mid")));
    midi_->Play(0);
    ASSERT_TRUE(WaitForNoteOn(60));
    // Right after this load, the last channel-5 volume sent is still the 20 from the first tune.
    // The reset to 100 shows only once the next Play sends the whole table.
    ASSERT_TRUE(midi_->Load(0, Tune(Name(1))));
    ASSERT_EQ(miditest::Matching(recorder_->Messages(), 0xB5, 7).back().Data2(), 20);
    recorder_->Clear();
    midi_->Play(0);
    ASSERT_TRUE(WaitForNoteOn(61));
    midi_->Stop(0);
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    const auto channel5 = miditest::Matching(recorder_->Messages(), 0xB5, 7);
    ASSERT_FALSE(channel5.empty());
    // Tune1 sets no volume on channel 5, so the 100 sent first can only come from the table being
    // reset by the load.
    EXPECT_EQ(channel5.front().Data2(), 100);
}

// The tune's replace-resets flag reaches the reader: with it the engine's two
// resets open the song and the file's own (here General MIDI 2 On) is skipped;
// without it only the file's goes out, each time the song passes it.
TEST_F(MidiObjectTest, TheTunesResetFlagDecidesWhoseResetsAreSent)
{
    const std::vector<std::uint8_t> gm2On = {0xF0, 0x7E, 0x7F, 0x09, 0x03, 0xF7};
    const std::vector<std::uint8_t> gmOn = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    const std::vector<std::uint8_t> gsReset = {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7};
    smf::Write(folder_ / "reset.mid", smf::File(0, 480, {smf::Track().SysEx(0, gm2On).NoteOn(0, 0, 60).End(480)}));
    // Flag 0 and then flag 1 on the same slot. Each pass loads a fresh descriptor from Tune, so
    // the first pass's setting does not carry over.
    for (std::uint8_t replace : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(replace));
        const Zeph::BgmTuneDef* tune = Tune("reset.mid");
        // Tune returns a pointer to const, but the descriptor itself sits in the fixture's
        // non-const deque, so writing through const_cast is well defined.
        const_cast<Zeph::BgmTuneDef*>(tune)->replaceResets = replace;
        ASSERT_TRUE(midi_->Load(0, tune));
        // Clearing after Load leaves only what Play and the stop send.
        recorder_->Clear();
        midi_->Play(0);
        ASSERT_TRUE(WaitForNoteOn(60));
        midi_->Stop(0);
        ASSERT_TRUE(midi_->WaitForPlayerIdle());
        std::vector<std::vector<std::uint8_t>> longMessages;
        for (const auto& m : recorder_->Messages())
            if (!m.bytes.empty() && m.bytes[0] == 0xF0)
                longMessages.push_back(m.bytes);
        ASSERT_FALSE(longMessages.empty());
        // With the flag set, the engine's two messages are the only long messages sent. Without
        // it, every long message is the file's own, repeated each time play passes it.
        if (replace != 0) {
            EXPECT_EQ(longMessages, (std::vector<std::vector<std::uint8_t>>{gmOn, gsReset}));
        } else {
            for (const auto& message : longMessages)
                EXPECT_EQ(message, gm2On);
        }
    }
}

// The path is kept in a buffer of 128 characters, its end included.
TEST_F(MidiObjectTest, APathOf127CharactersLoadsAndOneOf128DoesNot)
{
    // Joining an empty name adds the trailing separator, so folderLength counts everything before
    // the file name.
    const std::size_t folderLength = (folder_ / "").string().size();
    ASSERT_LT(folderLength, 100u);
    for (std::size_t length : {127u, 128u}) {
        // The name is sized so the whole path has exactly `length` characters. For example, a
        // folder of 40 characters gives 127 − 40 − 4 = 83 characters, plus ".mid", for 127. The
        // assert above keeps this count positive.
        const std::string name(length - folderLength - 4, 'p');
        smf::Write(folder_ / (name + ".mid"), LoopingTune(60));
        const Zeph::BgmTuneDef* tune = Tune(name + ".mid");
        ASSERT_EQ(std::strlen(tune->path), length);
        // 127 characters plus the terminating zero fill the 128-character buffer, while 128
        // characters would need 129.
        EXPECT_EQ(midi_->Load(0, tune), length == 127u) << length;
    }
}

TEST_F(MidiObjectTest, AStoppedResumeNeverStartsLater)
{
    ASSERT_TRUE(midi_->Load(1, Tune(Name(1))));
    LoadAndPlay(0, 0);
    // Song 1 is resumed while song 0 plays and then stopped. Nothing may start afterwards, so the
    // count stays fixed over the extra real time.
    midi_->Resume(1);
    midi_->Stop(1);
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    const std::size_t count = recorder_->Count();
    LetPlayerRun();
    EXPECT_EQ(recorder_->Count(), count);
    EXPECT_FALSE(midi_->IsPlaying(1));
}

TEST_F(MidiObjectTest, PauseAndUnpauseContinueTheSongWithItsFade)
{
    LoadAndPlay(0, 0);
    // 1700 ms make 100 updates. Two of them leave the power at 1.0 − 0.5 × 2 / 100 = 0.99, which
    // the pause must keep.
    midi_->Fade(0, -1, 5, 1700, false);
    midi_->UpdateFade();
    midi_->UpdateFade();
    const double during = midi_->Volume();
    // Pause(false) pauses and Pause(true) resumes, as the checks after each call show.
    midi_->Pause(false);
    EXPECT_FALSE(midi_->IsPlaying(0));
    ASSERT_TRUE(midi_->WaitForPlayerIdle());
    recorder_->Clear();
    // The fade survives the pause: it is still running, the volume is unchanged, and the next
    // update carries on down toward level 5.
    midi_->Pause(true);
    EXPECT_TRUE(midi_->IsPlaying(0));
    EXPECT_TRUE(midi_->IsFading());
    EXPECT_DOUBLE_EQ(midi_->Volume(), during);
    midi_->UpdateFade();
    EXPECT_LT(midi_->Volume(), during);
    EXPECT_TRUE(WaitForNoteOn()) << "the song goes on";
}

TEST_F(MidiObjectTest, ResumeWithFadeStartsFromSilenceAndRises)
{
    LoadAndPlay(0, 0);
    midi_->Stop(0);
    // This is a fade from silence to level 8 over 170 ms, ten updates. The first update gives
    // power 0.8 × 1 / 10 = 0.08, and the tenth gives 0.8.
    midi_->ResumeWithFade(0, 8, 170, false);
    EXPECT_TRUE(midi_->IsPlaying(0));
    EXPECT_DOUBLE_EQ(midi_->Volume(), 0.0);
    midi_->UpdateFade();
    EXPECT_NEAR(midi_->Volume() * midi_->Volume(), 0.08, 1e-12);
    for (int i = 0; i < 9; ++i)
        midi_->UpdateFade();
    EXPECT_DOUBLE_EQ(midi_->Volume(), std::sqrt(0.8));
    // With false as the last argument, the set level stays 10 instead of taking the fade's end
    // level.
    EXPECT_EQ(midi_->Level(), 10) << "kept only when asked";
}

TEST_F(MidiObjectTest, ResumeWithFadeOfANewlyLoadedSongKeepsTheFade)
{
    ASSERT_TRUE(midi_->Load(0, Tune(Name(2))));
    // Song 0 was loaded but never played, yet ResumeWithFade still starts it, at volume 0 with the
    // fade running.
    midi_->ResumeWithFade(0, 10, 340, true);
    EXPECT_TRUE(midi_->IsPlaying(0));
    EXPECT_TRUE(midi_->IsFading());
    EXPECT_DOUBLE_EQ(midi_->Volume(), 0.0);
}

TEST_F(MidiObjectTest, BadLoadsFailAndLeaveTheSongSilent)
{
    // A 130-character name on its own makes a path past 127 characters, so Load fails at once and
    // marks the song as failed.
    EXPECT_FALSE(midi_->Load(0, Tune(std::string(130, 'x'))));
    EXPECT_TRUE(midi_->SongFailed(0));
    // A missing file also fails in Load, and the Play after it starts nothing.
    EXPECT_FALSE(midi_->Load(0, Tune("missing.mid")));
    midi_->Play(0);
    EXPECT_FALSE(midi_->IsPlaying(0));

    // A file that cannot be read fails later, on the loader thread.
    EXPECT_TRUE(midi_->Load(1, Tune("broken.mid")));
    midi_->Play(1);
    EXPECT_FALSE(midi_->IsPlaying(1));
    EXPECT_TRUE(midi_->SongFailed(1));

    // A good load clears the failure.
    LoadAndPlay(1, 2);
    EXPECT_FALSE(midi_->SongFailed(1));
}

// A folder, a FIFO or a huge file where a tune should be: Load refuses it at
// once and names it, Play then waits for nothing (not a moment of game time)
// and plays nothing, and the other song plays on.
class TuneStandIns : public MidiObjectTest, public testing::WithParamInterface<testsupport::FileStandIn> {};

// The game-time clock starts at 0, so NowMs still reading 0 after Play shows that Play waited no
// game time at all.
TEST_P(TuneStandIns, AreRefusedByLoadNamedAndNeverWaitedOn)
{
    // A valid file header, so only the kind or the size can refuse it.
    const smf::Bytes tune = LoopingTune(60);
    testsupport::PlaceStandIn(folder_ / "Tune00.mid", GetParam(), std::string(tune.begin(), tune.begin() + 14));
    plat::UseGameTimeClock(0);
    // Stderr is captured around Load and Play, where the refusal is reported along with the file
    // name.
    testing::internal::CaptureStderr();
    const bool loaded = midi_->Load(0, Tune("Tune00.mid"));
    midi_->Play(0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(midi_->SongFailed(0));
    EXPECT_FALSE(midi_->IsPlaying(0));
    EXPECT_EQ(plat::NowMs(), 0u);
    EXPECT_NE(said.find("Tune00.mid"), std::string::npos) << said;
    // Song 1 still loads and plays after song 0 was refused.
    LoadAndPlay(1, 1);
}

// A one-note tune of exactly `size` bytes, padded by a text event.
smf::Bytes TuneOfSize(std::uint64_t size)
{
    // The padding goes into a text event between the note-on and note-off, so the tune still plays
    // its note. If build(0) is B bytes, a text of L bytes adds L + 3 at the sizes used, so L =
    // size − B − 3 gives B + L + 3 = size.
    const auto build = [](std::size_t textLength) {
        return smf::File(
            0, 480,
            {smf::Track().NoteOn(0, 0, 60).Meta(0, 0x01, smf::Bytes(textLength, 't')).NoteOff(480, 0, 60).End()});
    };
    // The text's length takes four bytes at this size, one more than at none.
    return build(static_cast<std::size_t>(size - build(0).size() - 3));
}

// The largest tune taken is read whole over many blocks and plays; one byte
// more is refused.
TEST_F(MidiObjectTest, ATuneOfTheLargestSizeLoadsAndPlaysAndOneByteMoreIsRefused)
{
    // The two sizes, the limit and one byte past it, are written in turn to the same file name.
    for (const std::uint64_t size : {midi::kMaxTuneBytes, midi::kMaxTuneBytes + 1}) {
        SCOPED_TRACE(size);
        const smf::Bytes file = TuneOfSize(size);
        ASSERT_EQ(file.size(), size);
        smf::Write(folder_ / "large.mid", file);
        testing::internal::CaptureStderr();
        const bool loaded = midi_->Load(0, Tune("large.mid"));
        midi_->Play(0);
        // The captured text is discarded: this test checks the results, not the message.
        testing::internal::GetCapturedStderr();
        // The song loads, plays and is not failed exactly when the size is within the limit.
        const bool fits = size == midi::kMaxTuneBytes;
        EXPECT_EQ(loaded, fits);
        EXPECT_EQ(midi_->IsPlaying(0), fits);
        EXPECT_EQ(midi_->SongFailed(0), !fits);
    }
}

// A loader still reading holds Play up for at most the limit, on game time:
// the song is then failed and stays silent, and the game goes on.
TEST_F(MidiObjectTest, PlayWaitsForALoaderStillReadingNoLongerThanTheLimitOfGameTime)
{
    // Game time starts at 70000, so the check below measures Play's wait as a difference.
    constexpr std::uint32_t kStartMs = 70000;
    plat::UseGameTimeClock(kStartMs);
    // A read that would take twice the limit of game time, unless called off.
    auto slowRead = [](std::FILE* file, const std::string& name, const std::atomic<bool>& cancelled,
                       std::vector<std::uint8_t>& bytes) {
        // SleepMsWhile keeps sleeping only while the loader has not called the read off, so the
        // read ends soon after Play gives up.
        plat::SleepMsWhile(2 * CMidiDerived::kWaitLimitMs, [&cancelled] { return !cancelled.load(); });
        return midi::ReadTuneBytes(file, name, cancelled, bytes);
    };
    // A separate object with a silent output and the slow reader, kept apart from the fixture's
    // midi_.
    CMidiDerived slow([] { return std::make_unique<midi::SilentMidiOutput>(); }, slowRead);
    ASSERT_TRUE(slow.Init(2, false));
    ASSERT_TRUE(slow.Load(0, Tune(Name(0))));
    slow.Play(0);
    // Play waits exactly kWaitLimitMs of game time, not the 2 × kWaitLimitMs the read would take,
    // and then marks the song as failed.
    EXPECT_EQ(plat::NowMs() - kStartMs, CMidiDerived::kWaitLimitMs);
    EXPECT_TRUE(slow.SongFailed(0));
    EXPECT_FALSE(slow.IsPlaying(0));
}

INSTANTIATE_TEST_SUITE_P(Kinds, TuneStandIns,
                         testing::Values(testsupport::FileStandIn::Folder, testsupport::FileStandIn::Fifo,
                                         testsupport::FileStandIn::Huge),
                         [](const testing::TestParamInfo<testsupport::FileStandIn>& param) {
                             return testsupport::StandInName(param.param);
                         });

TEST_F(MidiObjectTest, SongAndLevelArgumentsAreBounded)
{
    // After Init(2, …) the valid songs are 0 and 1, so 2, −1 and a null descriptor are all
    // refused.
    EXPECT_FALSE(midi_->Load(2, Tune(Name(0))));
    EXPECT_FALSE(midi_->Load(-1, Tune(Name(0))));
    EXPECT_FALSE(midi_->Load(0, nullptr));
    // Calls on songs out of range do nothing: nothing plays, and the level stays at 10.
    midi_->Play(2);
    midi_->Resume(-1);
    midi_->Stop(99);
    midi_->Fade(5, 0, 10, 170, true);
    EXPECT_FALSE(midi_->IsPlaying(2));
    EXPECT_EQ(midi_->Level(), 10);

    // A level above 10 is ignored, leaving level 10 and volume 1.0, while a negative level becomes
    // 0.
    midi_->SetVolume(42);
    EXPECT_EQ(midi_->Level(), 10);
    EXPECT_DOUBLE_EQ(midi_->Volume(), 1.0);
    midi_->SetVolume(-3);
    EXPECT_EQ(midi_->Level(), 0);
    midi_->SetVolume(5);
    // 17 ms make one update. With from 20 and to −7, the fade ends at level 0 with volume 0, and
    // the true flag makes that end level the set level.
    midi_->Fade(0, 20, -7, 17, true);
    midi_->UpdateFade();
    EXPECT_EQ(midi_->Level(), 0);
    EXPECT_DOUBLE_EQ(midi_->Volume(), 0.0);
}

TEST(MidiObjectInitTest, InitRefusesBadCountsASecondInitAndAMissingOutput)
{
    // Counts of 0, −4 and 2^30 are refused without using up the object: the later Init(2, true)
    // still succeeds, and only the Init after that is refused.
    CMidiDerived noCount([] { return std::make_unique<midi::SilentMidiOutput>(); });
    EXPECT_FALSE(noCount.Init(0, false));
    EXPECT_FALSE(noCount.Init(-4, false));
    EXPECT_FALSE(noCount.Init(1 << 30, false));
    EXPECT_TRUE(noCount.Init(2, true));
    EXPECT_FALSE(noCount.Init(2, false));
    // 1 and kMaxSongs are both accepted, each on a fresh object.
    for (int count : {1, CMidiDerived::kMaxSongs}) {
        CMidiDerived bounded([] { return std::make_unique<midi::SilentMidiOutput>(); });
        EXPECT_TRUE(bounded.Init(count, false)) << count;
    }
    CMidiDerived tooMany([] { return std::make_unique<midi::SilentMidiOutput>(); });
    EXPECT_FALSE(tooMany.Init(CMidiDerived::kMaxSongs + 1, false));

    // A factory that returns an empty pointer gives Init no output, so Init fails.
    CMidiDerived noOutput([] { return std::unique_ptr<midi::MidiOutput>(); });
    EXPECT_FALSE(noOutput.Init(2, false));
}

TEST(MidiObjectInitTest, WithoutASoundFontTheFactoryObjectPlaysSilentlyWithAWarning)
{
    // The file the variable names is the one said to be unusable, and why;
    // the variable is already set, so the warning does not ask for it.
    testsupport::TempFolder folder;
    // A directory named like a soundfont provides the "is not a file" case.
    std::filesystem::create_directory(folder / "folder.sf2");
    struct Case {
        std::string named;
        const char* why;
    };
    const Case cases[] = {{"/nonexistent/none.sf2", "is not there"},
                          {(folder / "folder.sf2").string(), "is not a file"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // The guard sets the variable to this case's path for this loop pass only.
        const testsupport::ScopedEnvironment noFont(midi::kSoundFontVariable, c.named.c_str());
        Zeph::CMidi* midi = CreateMidi();
        ASSERT_NE(midi, nullptr);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(midi->Init(2, false));
        const std::string warning = testing::internal::GetCapturedStderr();
        EXPECT_NE(warning.find("soundfont"), std::string::npos) << warning;
        // The warning must give the path, the variable and the reason together in exactly this
        // wording.
        EXPECT_NE(warning.find(c.named + " named by " + midi::kSoundFontVariable + " " + c.why), std::string::npos)
            << warning;
        // It must not ask the user to set the variable, because it is already set.
        EXPECT_EQ(warning.find(std::string("set ") + midi::kSoundFontVariable), std::string::npos) << warning;
        // The factory's object is a CMidiDerived whose output has fallen back to the silent one.
        EXPECT_NE(dynamic_cast<midi::SilentMidiOutput*>(static_cast<CMidiDerived*>(midi)->Output()), nullptr);
        midi->Release();
    }
}

TEST(MidiObjectInitTest, TheFactoryObjectPlaysThroughFluidSynthOnTheAudioDevice)
{
    // Where FindSoundFont finds no soundfont, the test is skipped rather than failed.
    const testsupport::ScopedEnvironment systemFont("VELMORA_SOUNDFONT", nullptr);
    if (!midi::FindSoundFont())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    testsupport::TempFolder folder;
    const std::string path = (folder / "tune.mid").string();
    smf::Write(path, LoopingTune(64));
    // The descriptor is built directly instead of through Tune: tune volume 0.8, with the other
    // fields as the fixture sets them.
    const Zeph::BgmTuneDef tune{path.c_str(), 0.8, -1, -1, -1, 1, 0};
    Zeph::CMidi* midi = CreateMidi();
    ASSERT_NE(midi, nullptr);
    ASSERT_TRUE(midi->Init(2, false));
    EXPECT_NE(dynamic_cast<midi::FluidSynthOutput*>(static_cast<CMidiDerived*>(midi)->Output()), nullptr);
    ASSERT_TRUE(midi->Load(0, &tune));
    midi->Play(0);
    EXPECT_TRUE(midi->IsPlaying(0));
    // 100 real milliseconds let the synthesizer play part of the tune. After that, two updates of
    // 34 ms end the FadeOut and stop the song.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    midi->FadeOut(34);
    midi->UpdateFade();
    midi->UpdateFade();
    EXPECT_FALSE(midi->IsPlaying(0));
    midi->Release();
}

} // namespace

/*
 * Exercises the Ogg Vorbis stream player against one decoded reference. The suite writes a
 * one-second tone file once and decodes it into interleaved stereo samples. Each test then
 * compares what the player renders through streamfixture::Run with frame slices of that reference.
 * SetUp creates a fresh player for each test and sets stream 0 to level 10; TearDown releases it.
 * The tests cover repeat counts, loop points, seeking, stop and resume, fades stepped by hand
 * through UpdateFades, volume scaling, and the inputs that Load, Fade, SetVolume, GetVolume and
 * Init refuse.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "OggFixture.h"
#include "OfflineSound.h"
#include "OggVorbisDerived.h"
#include "StreamFixture.h"
#include "FileStandIn.h"
#include "TempFolder.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

using streamfixture::Samples;
using testsupport::TempFolder;

namespace {

// At 44100 frames per second this is one second, matching the 1000 ms that GetLengthMs reports.
constexpr int kFrames = 44100; // one second of music

class OggVorbisTest : public ::testing::Test {
protected:
    // Shared by every test in the suite: the tone file is written and decoded once, and later
    // tests copy or cut it inside this folder.
    static void SetUpTestSuite()
    {
        folder = new TempFolder;
        ASSERT_TRUE(oggfixture::WriteTones(*folder / "tones.ogg", kFrames));
        reference = new Samples(oggfixture::Decode(*folder / "tones.ogg"));
        // Two interleaved samples per frame, so every sample count below is frames × 2.
        ASSERT_EQ(reference->size(), static_cast<std::size_t>(kFrames) * 2);
    }
    static void TearDownTestSuite()
    {
        delete reference;
        delete folder;
    }
    void SetUp() override
    {
        // Tests give tune paths such as "tones.ogg" relative to this folder.
        offlinesound::Use(folder->path());
        ogg = static_cast<COggVorbisDerived*>(CreateOggVorbis());
        ASSERT_EQ(ogg->Init(2, 16384, false, true, 2, 44100), Zeph::kResultOk);
        // Level 10 is the top of the 0 to 10 range checked later, and renders at this level are
        // compared sample for sample with the reference.
        ASSERT_TRUE(ogg->SetVolume(0, 10));
    }
    void TearDown() override
    {
        ogg->Release();
        // Puts the process back on the real clock for the tests that follow.
        plat::UseRealClock();
    }

    Samples Run(int frames)
    {
        // Renders the given number of frames, passing Run a check of whether the player's workers
        // are idle.
        return streamfixture::Run([this] { return ogg->WorkersIdle(); }, frames);
    }
    static Samples Ref(std::size_t fromFrame, std::size_t frames)
    {
        // Frame positions are doubled into sample indexes. For example, Ref(22050, 10000) covers
        // samples 44100 to 64100, starting at the 500 ms mark.
        return Samples(reference->begin() + static_cast<long>(fromFrame * 2),
                       reference->begin() + static_cast<long>((fromFrame + frames) * 2));
    }
    static Samples Concat(std::initializer_list<Samples> parts)
    {
        Samples out;
        for (const Samples& part : parts)
            out.insert(out.end(), part.begin(), part.end());
        return out;
    }
    static Zeph::OggTuneDef Tune(const char* path, double loopStartMs = 0, double loopEndMs = 0, int pairs = 0)
    {
        // Field order: path, start 0 ms, loop start, loop end, volume scale 1.0, then the loop
        // count, narrowed to int8_t.
        return Zeph::OggTuneDef{path, 0.0, loopStartMs, loopEndMs, 1.0, static_cast<std::int8_t>(pairs)};
    }

    // Static so SetUpTestSuite and every test share them. These raw pointers are freed in
    // TearDownTestSuite.
    static TempFolder* folder;
    static Samples* reference;
    COggVorbisDerived* ogg = nullptr;
};

TempFolder* OggVorbisTest::folder = nullptr;
Samples* OggVorbisTest::reference = nullptr;

TEST_F(OggVorbisTest, PlaysTheFileItsRepeatCountTimesThenStops)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    EXPECT_DOUBLE_EQ(ogg->GetLengthMs(0), 1000.0);
    // A loop count of 1 means one repeat, so the file plays twice.
    ogg->SetLoopCount(0, 1);
    ogg->Play(0);
    EXPECT_TRUE(ogg->IsPlaying(0));
    // Two plays of 44100 frames, then 8192 frames that must be silent. That is why the split below
    // is at kFrames × 4 samples.
    const Samples out = Run(kFrames * 2 + 8192);
    EXPECT_EQ(Samples(out.begin(), out.begin() + kFrames * 4), Concat({*reference, *reference}));
    EXPECT_EQ(Samples(out.begin() + kFrames * 4, out.end()), Samples(8192 * 2, 0));
    EXPECT_FALSE(ogg->IsPlaying(0));
    // The buffer must stop as well, not only the stream's own flag.
    EXPECT_FALSE(ogg->BufferOf(0)->IsPlaying());

    // Played again, with no repeat: once.
    ogg->SetLoopCount(0, 0);
    ogg->Play(0);
    const Samples again = Run(kFrames + 8192);
    EXPECT_EQ(Samples(again.begin(), again.begin() + kFrames * 2), *reference);
    EXPECT_FALSE(ogg->IsPlaying(0));
}

TEST_F(OggVorbisTest, LoopPointsContinueFromTheLoopStartWithoutAGap)
{
    // 250 ms and 750 ms are frames 11025 and 33075. After playing up to 33075, the stream jumps
    // back to 11025 and repeats a 22050-frame span; the expectation lists three such passes with
    // no gap between them.
    const Zeph::OggTuneDef tune = Tune("tones.ogg", 250.0, 750.0, 1);
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    const Samples out = Run(33075 + 22050 * 3);
    EXPECT_EQ(out, Concat({Ref(0, 33075), Ref(11025, 22050), Ref(11025, 22050), Ref(11025, 22050)}));
    EXPECT_TRUE(ogg->IsPlaying(0));
}

TEST_F(OggVorbisTest, SeekWhileStoppedPreparesAndResumeStartsThere)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->SetLoopCount(0, 0);
    // 500 ms is frame 22050. Seek returns 0 on success, and the stream stays silent until Resume
    // starts it there.
    EXPECT_EQ(ogg->Seek(0, 500.0), 0u);
    EXPECT_EQ(Run(1000), Samples(2000, 0));
    ogg->Resume(0);
    EXPECT_EQ(Run(10000), Ref(22050, 10000));
}

// A worker that ends on its own (here: it cannot set a volume the stream
// never had) leaves its handshake as if waiting for a command. The next
// command must start a new worker rather than wait out the reply of one that
// is gone: the tune plays at once after the level is set. The worker's end
// races the next command, so the case runs many times on new streams.
TEST_F(OggVorbisTest, ACommandAfterTheWorkerEndedStartsANewWorker)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    // Each round re-inits the player to get new streams, and the loop stops at the first failure
    // so a broken round is not repeated 40 times.
    for (int round = 0; round < 40 && !HasFailure(); ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(ogg->Init(2, 16384, false, true, 2, 44100), Zeph::kResultOk);
        ASSERT_TRUE(ogg->Load(1, &tune, false, false));
        ogg->Seek(1, 500.0);
        ASSERT_TRUE(ogg->SetVolume(1, 10));
        ogg->Play(1);
        // The expected output starts at frame 0 despite the seek to 500 ms, and it must sound
        // within this very render.
        EXPECT_EQ(Run(10000), Ref(0, 10000));
        EXPECT_TRUE(ogg->IsPlaying(1));
    }
}

TEST_F(OggVorbisTest, SeekWhilePlayingGoesOnFromTheNewPosition)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    EXPECT_EQ(Run(5000), Ref(0, 5000));
    // 200 ms is frame 8820; playback goes on from there without stopping.
    EXPECT_EQ(ogg->Seek(0, 200.0), 0u);
    EXPECT_TRUE(ogg->IsPlaying(0));
    EXPECT_EQ(Run(10000), Ref(8820, 10000));
}

TEST_F(OggVorbisTest, StopAndResumeContinue)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, true, true));
    ogg->Play(0);
    Samples heard = Run(7000);
    ogg->Stop(0);
    EXPECT_FALSE(ogg->IsPlaying(0));
    // 3000 frames of silence, which is 6000 samples.
    EXPECT_EQ(Run(3000), Samples(6000, 0));
    ogg->Resume(0);
    const Samples rest = Run(7000);
    heard.insert(heard.end(), rest.begin(), rest.end());
    // Stop and Resume lose nothing: the two 7000-frame renders join up to exactly the first 14000
    // frames.
    EXPECT_EQ(heard, Ref(0, 14000));
}

TEST_F(OggVorbisTest, AFadeToZeroKeepsPlayingAndAFadeOutStops)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    Run(2000);
    // Fades from level 10 down to 0 over 150 ms. The test expects eight UpdateFades steps for
    // this, with IsFading true before each one.
    EXPECT_EQ(ogg->Fade(0, 10, 0, 150, true), Zeph::kResultOk);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(ogg->IsFading(0));
        ogg->UpdateFades();
    }
    EXPECT_FALSE(ogg->IsAnyFading());
    // Level 0 shows as -10000 on both the buffer and the stream, and the stream keeps playing.
    EXPECT_EQ(ogg->BufferOf(0)->Volume(), -10000);
    EXPECT_EQ(ogg->GetVolumeLevel(0), -10000);
    EXPECT_TRUE(ogg->IsPlaying(0));
    EXPECT_TRUE(ogg->BufferOf(0)->IsPlaying());

    ogg->ResumeWithFade(0, 10, 150, true); // playing already: only the fade
    for (int i = 0; i < 8; ++i)
        ogg->UpdateFades();
    EXPECT_EQ(ogg->BufferOf(0)->Volume(), 0);
    EXPECT_EQ(ogg->FadeOut(0, 10, 100, false), Zeph::kResultOk); // 5 steps
    for (int i = 0; i < 4; ++i)
        ogg->UpdateFades();
    // After four of the five steps the stream still plays; the fifth step ends the fade-out and
    // stops it.
    EXPECT_TRUE(ogg->IsPlaying(0));
    ogg->UpdateFades();
    EXPECT_FALSE(ogg->IsPlaying(0));
    EXPECT_FALSE(ogg->BufferOf(0)->IsPlaying());
}

TEST_F(OggVorbisTest, AVolumeScaleLowersTheLevelButNeverRaisesIt)
{
    Zeph::OggTuneDef tune = Tune("tones.ogg");
    // A scale of 0.5 takes level 10 to -602. A scale of 3.0 leaves level 10 at 0 instead of
    // raising it, and level 5 then gives the same -602.
    tune.volumeScale = 0.5;
    ASSERT_TRUE(ogg->Load(1, &tune, false, false));
    ASSERT_TRUE(ogg->SetVolume(1, 10));
    EXPECT_EQ(ogg->GetVolumeLevel(1), -602);
    tune.volumeScale = 3.0;
    ASSERT_TRUE(ogg->Load(1, &tune, false, false));
    EXPECT_EQ(ogg->GetVolumeLevel(1), 0);
    ASSERT_TRUE(ogg->SetVolume(1, 5));
    EXPECT_EQ(ogg->GetVolumeLevel(1), -602);
}

TEST_F(OggVorbisTest, BadFilesAndTunesFailTheLoadCleanly)
{
    const std::filesystem::path& base = folder->path();
    // Truncated copies: "cut" keeps only 200 bytes and "tail" loses its last 1000. With the empty
    // file, the mono 22050 Hz file, the missing file, the directory and the FIFO, every one of
    // these must fail Load.
    std::filesystem::copy_file(base / "tones.ogg", base / "cut.ogg", std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(base / "cut.ogg", 200);
    std::filesystem::copy_file(base / "tones.ogg", base / "tail.ogg",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::resize_file(base / "tail.ogg", std::filesystem::file_size(base / "tail.ogg") - 1000);
    std::ofstream(base / "empty.ogg").close();
    ASSERT_TRUE(oggfixture::WriteTones(base / "mono22k.ogg", 2000, 22050, 1));
    testsupport::PlaceStandIn(base / "folder.ogg", testsupport::FileStandIn::Folder);
    testsupport::PlaceStandIn(base / "fifo.ogg", testsupport::FileStandIn::Fifo);
    const char* bad[] = {"cut.ogg", "tail.ogg", "empty.ogg", "mono22k.ogg", "missing.ogg", "folder.ogg", "fifo.ogg"};
    for (const char* path : bad) {
        const Zeph::OggTuneDef tune = Tune(path);
        EXPECT_FALSE(ogg->Load(0, &tune, false, false)) << path;
    }
    struct LoopCase {
        double start, end;
    };
    // Refused loop spans: reversed, a negative start, an end beyond the 1000 ms length, and an
    // empty span.
    for (const LoopCase& loop : {LoopCase{750, 250}, LoopCase{-10, 500}, LoopCase{100, 1500}, LoopCase{300, 300}}) {
        const Zeph::OggTuneDef tune = Tune("tones.ogg", loop.start, loop.end, 1);
        EXPECT_FALSE(ogg->Load(0, &tune, false, false)) << loop.start << ".." << loop.end;
    }
    Zeph::OggTuneDef late = Tune("tones.ogg");
    // A start exactly at the 1000 ms length is refused; so are stream 2 and a null tune.
    late.startMs = 1000.0;
    EXPECT_FALSE(ogg->Load(0, &late, false, false));
    EXPECT_FALSE(ogg->Load(2, &late, false, false));
    EXPECT_FALSE(ogg->Load(0, nullptr, false, false));
    ogg->Play(0); // never loaded: nothing happens
    EXPECT_FALSE(ogg->IsPlaying(0));
    // Seeking a stream that was never loaded returns nonzero.
    EXPECT_NE(ogg->Seek(0, 10.0), 0u);
}

TEST_F(OggVorbisTest, LevelsOutOfRangeAndStreamsThatDoNotExistAreRefused)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    // Levels outside 0 to 10 are refused by Fade, FadeOut and SetVolume.
    EXPECT_EQ(ogg->Fade(0, 11, 0, 150, true), Zeph::kResultFail);
    EXPECT_EQ(ogg->Fade(0, 10, 11, 150, true), Zeph::kResultFail);
    EXPECT_EQ(ogg->Fade(0, -1, 0, 150, true), Zeph::kResultFail);
    EXPECT_EQ(ogg->FadeOut(0, 11, 150, true), Zeph::kResultFail);
    EXPECT_FALSE(ogg->SetVolume(0, 11));
    EXPECT_FALSE(ogg->SetVolume(0, -1));
    EXPECT_FALSE(ogg->IsFading(0));
    // IsFading answers false for the nonexistent streams -1 and 2.
    EXPECT_FALSE(ogg->IsFading(-1));
    EXPECT_FALSE(ogg->IsFading(2));
    long volume = 1;
    EXPECT_TRUE(ogg->GetVolume(0, &volume));
    EXPECT_EQ(volume, ogg->BufferOf(0)->Volume());
    // GetVolume refuses a null out pointer and stream 2.
    EXPECT_FALSE(ogg->GetVolume(0, nullptr));
    EXPECT_FALSE(ogg->GetVolume(2, &volume));
}

TEST_F(OggVorbisTest, VolumeChangesLeaveFadeOutsAndEndFadeIns)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    Run(500);
    ASSERT_EQ(ogg->FadeOut(0, 10, 150, false), Zeph::kResultOk);
    ogg->UpdateFades();
    const std::int32_t fading = ogg->BufferOf(0)->Volume();
    // While a fade-out runs, SetVolume succeeds but leaves both the buffer volume and the fade
    // untouched.
    EXPECT_TRUE(ogg->SetVolume(0, 5));
    EXPECT_EQ(ogg->BufferOf(0)->Volume(), fading);
    EXPECT_TRUE(ogg->IsFading(0));

    ASSERT_EQ(ogg->Fade(0, 0, 10, 150, false), Zeph::kResultOk);
    // A fade-in, by contrast, is ended by SetVolume, which applies level 5 (-602) at once.
    EXPECT_TRUE(ogg->SetVolume(0, 5));
    EXPECT_FALSE(ogg->IsFading(0));
    EXPECT_EQ(ogg->BufferOf(0)->Volume(), -602);
}

// A fade-out that keeps its level leaves the stream at level 0; a fade-in
// with Resume starts from level 0.
TEST_F(OggVorbisTest, FadesThatKeepTheirLevelAndResumeFromSilence)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    Run(500);
    // With its last argument true, the fade-out sets the stored level to -10000 at once and stops
    // the stream after its five steps. ResumeWithFade then starts the buffer from -10000.
    ASSERT_EQ(ogg->FadeOut(0, 10, 100, true), Zeph::kResultOk);
    EXPECT_EQ(ogg->GetVolumeLevel(0), -10000);
    for (int i = 0; i < 5; ++i)
        ogg->UpdateFades();
    EXPECT_FALSE(ogg->IsPlaying(0));
    ogg->ResumeWithFade(0, 10, 150, true);
    EXPECT_EQ(ogg->BufferOf(0)->Volume(), -10000);
    EXPECT_TRUE(ogg->IsPlaying(0));
}

TEST_F(OggVorbisTest, FadeOutAllAndRestoreBuffersReachTheFirstStream)
{
    const Zeph::OggTuneDef tune = Tune("tones.ogg");
    ASSERT_TRUE(ogg->Load(0, &tune, false, false));
    ogg->Play(0);
    Run(500);
    // FadeOutAll reaches stream 0. After a simulated buffer loss, RestoreBuffers is expected to
    // bring the buffer back without the stream playing.
    ogg->FadeOutAll(10, 150);
    EXPECT_TRUE(ogg->IsFading(0));
    ogg->BufferOf(0)->SimulateLoss();
    ogg->RestoreBuffers();
    EXPECT_FALSE(ogg->BufferOf(0)->IsLost());
    EXPECT_FALSE(ogg->IsPlaying(0));
}

// A tune's path may have 259 characters, not one more.
TEST_F(OggVorbisTest, APathOf259CharactersLoadsAndOneOf260DoesNot)
{
    const std::filesystem::path& base = folder->path();
    for (std::size_t length : {259u, 260u}) {
        // "ccc…/ddd…/tones.ogg": 200 + 1 + d + 1 + 9 characters.
        const std::string path = std::string(200, 'c') + "/" + std::string(length - 211, 'd') + "/tones.ogg";
        ASSERT_EQ(path.size(), length);
        std::filesystem::create_directories((base / path).parent_path());
        std::filesystem::copy_file(base / "tones.ogg", base / path, std::filesystem::copy_options::overwrite_existing);
        const Zeph::OggTuneDef tune = Tune(path.c_str());
        // Load must succeed only for the 259-character path.
        EXPECT_EQ(ogg->Load(0, &tune, false, false), length == 259u) << length;
    }
}

TEST_F(OggVorbisTest, LoopPointsMayTouchBothEndsAndFilesMustMatchRateAndChannels)
{
    // Loop points at exactly 0 ms and 1000 ms touch both ends of the file and still load.
    const Zeph::OggTuneDef whole = Tune("tones.ogg", 0.0, 1000.0, 1);
    EXPECT_TRUE(ogg->Load(0, &whole, false, false));
    ASSERT_TRUE(oggfixture::WriteTones(folder->path() / "stereo22k.ogg", 2000, 22050, 2));
    const Zeph::OggTuneDef slow = Tune("stereo22k.ogg");
    // A stereo file at 22050 Hz is refused by a player set up with 44100.
    EXPECT_FALSE(ogg->Load(0, &slow, false, false));

    COggVorbisDerived* other = static_cast<COggVorbisDerived*>(CreateOggVorbis());
    // Init returns -1 both for a second argument of 2 and for a fifth argument of 3; the spare
    // player is released afterwards.
    EXPECT_EQ(other->Init(1, 2, false, true, 2, 44100), -1); // quarters of no bytes
    EXPECT_EQ(other->Init(1, 16384, false, true, 3, 44100), -1);
    other->Release();
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "OfflineSound.h"
#include "SoundDevice.h"
#include "SoundStaticDerived.h"
#include "SoundVolume.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "Zeph.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/SoundBuffer.h"

using namespace wavfixture;
using testsupport::TempFolder;

namespace {

constexpr int kShortFrames = 4410; // frames of the short effects (100 ms)

enum StaticEntry {
    kOneShotEntry,  // 10000 for 100 ms
    kLoopEntry,     // 8000, looped
    kOtherEntry,    // -3000 for 100 ms
    kRampEntry,     // 0, 1, 2, ... for one second
    kBrokenEntry,   // not a WAV
    kByteRampEntry, // 8-bit mono: 0x10, 0x11, 0x12, ...
    kStaticEntryCount
};

Bytes RampWav(int frames)
{
    Bytes pcm;
    for (int i = 0; i < frames; ++i)
        Put16(pcm, static_cast<std::uint16_t>(i));
    return Riff({Chunk("fmt ", Format(1, 44100, 16)), Chunk("data", pcm)});
}

Bytes ByteRampWav(int frames)
{
    Bytes pcm;
    for (int i = 0; i < frames; ++i)
        pcm.push_back(static_cast<std::uint8_t>(0x10 + i));
    return Riff({Chunk("fmt ", Format(1, 44100, 8)), Chunk("data", pcm)});
}

class SoundStaticTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        offlinesound::Use(folder.path());
        std::vector<Bytes> entries(kStaticEntryCount);
        entries[kOneShotEntry] = ConstantWav(10000, kShortFrames);
        entries[kLoopEntry] = ConstantWav(8000, kShortFrames);
        entries[kOtherEntry] = ConstantWav(-3000, kShortFrames);
        entries[kRampEntry] = RampWav(44100);
        entries[kBrokenEntry] = Bytes{'n', 'o', 'p', 'e'};
        entries[kByteRampEntry] = ByteRampWav(100);
        pack = offlinesound::OpenPack(folder.path(), entries);
        ASSERT_NE(pack, nullptr);
        sound = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
        ASSERT_EQ(sound->Init(4, 0, 150, false), Zeph::kResultOk);
        ASSERT_TRUE(sound->Load(0, kOneShotEntry, false, true));
        ASSERT_TRUE(sound->Load(1, kLoopEntry, true, true));
        ASSERT_TRUE(sound->Load(2, kRampEntry, false, true));
    }
    void TearDown() override
    {
        if (sound != nullptr)
            sound->Release();
        if (pack != nullptr)
            pack->Release();
        plat::UseRealClock();
    }

    static std::vector<std::int16_t> Mix(int frames)
    {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        plat::AudioMixer::Shared().Mix(out.data(), frames);
        return out;
    }
    static std::int16_t NextSample() { return Mix(1)[0]; }

    std::vector<bool> Busy(int s)
    {
        std::vector<bool> flags;
        for (int b = 0; b < 8; ++b)
            flags.push_back(sound->IsBusy(s, b));
        return flags;
    }
    int Playing(int s)
    {
        int count = 0;
        for (int b = 0; b < 8; ++b)
            count += sound->BufferOf(s, b)->IsPlaying() ? 1 : 0;
        return count;
    }

    TempFolder folder;
    Zeph::CFilePack* pack = nullptr;
    CSoundStaticDerived* sound = nullptr;
};

TEST(SoundVolume, LevelTableFollowsTheDecibelScale)
{
    EXPECT_EQ(engine::VolumeLevelTable[0], -10000);
    for (int level = 1; level <= 10; ++level)
        EXPECT_EQ(engine::VolumeLevelTable[level], std::lround(2000.0 * std::log10(level / 10.0))) << level;
    EXPECT_NEAR(engine::VolumeToAmplitude(engine::VolumeLevelTable[5]), 0.5, 1e-4);
    EXPECT_DOUBLE_EQ(engine::VolumeToAmplitude(-10000), engine::kSilentAmplitude);
    // Back from amplitudes: truncated toward zero, clamped.
    EXPECT_EQ(engine::AmplitudeToVolume(0.5), -602);
    EXPECT_EQ(engine::AmplitudeToVolume(1.0), 0);
    EXPECT_EQ(engine::AmplitudeToVolume(2.0), 0);
    EXPECT_EQ(engine::AmplitudeToVolume(1e-9), -10000);
    EXPECT_EQ(engine::AmplitudeToVolume(0.0), -10000);
    EXPECT_EQ(engine::FadeSteps(150), 8);
    EXPECT_EQ(engine::FadeSteps(16), 0);
}

TEST_F(SoundStaticTest, LevelsScaleTheAmplitude)
{
    struct Case {
        int level;
        int expected;
    };
    const Case cases[] = {{10, 10000}, {5, 5000}, {1, 1000}};
    for (const Case& c : cases) {
        ASSERT_TRUE(sound->SetVolume(c.level));
        sound->Play(0);
        EXPECT_NEAR(NextSample(), c.expected, 1) << "level " << c.level;
        sound->Stop(0);
        Mix(1);
    }
    long volume = 1;
    EXPECT_TRUE(sound->GetVolume(0, &volume));
    EXPECT_EQ(volume, -2000);
    EXPECT_FALSE(sound->SetVolume(11));
    EXPECT_FALSE(sound->SetVolume(-1));
}

// Only Play needs a volume first: before any SetVolume its volume call fails and nothing plays, and
// at level 0 nothing plays either. Playing on the current buffer refuses only at level 0; before any
// volume it plays the buffer as it stands, at the buffer's own level and from its own position.
TEST_F(SoundStaticTest, OnlyPlayWaitsForAVolumeAndNothingStartsAtLevelZero)
{
    Zeph::CSoundStatic& effects = *sound;
    effects.Play(0);
    EXPECT_EQ(Mix(100), std::vector<std::int16_t>(200, 0));
    EXPECT_EQ(Playing(0), 0);

    effects.PlayOnCurrentBuffer(2); // the ramp shows where the buffer stands
    EXPECT_EQ(Playing(2), 1);
    EXPECT_EQ(NextSample(), 0) << "from the entry's first frame, at full level";
    Mix(99);
    effects.Stop(2);
    EXPECT_EQ(Playing(2), 0);
    effects.PlayOnCurrentBuffer(2);
    EXPECT_EQ(NextSample(), 100) << "on from where it stopped";
    EXPECT_EQ(Busy(2), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    effects.Stop(2);

    ASSERT_TRUE(effects.SetVolume(0));
    effects.Play(0);
    effects.PlayOnCurrentBuffer(1);
    EXPECT_EQ(Playing(0) + Playing(1), 0);
    EXPECT_EQ(Mix(100), std::vector<std::int16_t>(200, 0));
}

// Before any volume is set a fade-in still runs its steps: it starts the current buffer from silence
// (or turns a fade-out round where it stands) and rises to full level, the level a buffer starts with.
TEST_F(SoundStaticTest, FadeInBeforeAnyVolumeIsSetRisesToFullLevel)
{
    enum class Before { Stopped, FadedOut, FadingOut, FadingIn };
    struct Case {
        const char* name;
        Before before;
    };
    const Case cases[] = {
        {"never played", Before::Stopped},
        {"faded out to the end", Before::FadedOut},
        {"three steps into a fade-out", Before::FadingOut},
        {"three steps into a fade-in", Before::FadingIn},
    };
    constexpr int kSteps = 8;   // 150 ms
    constexpr int kLoud = 8000; // the looping entry
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sound->Release();
        sound = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
        ASSERT_EQ(sound->Init(2, 0, 150, false), Zeph::kResultOk);
        ASSERT_TRUE(sound->Load(1, kLoopEntry, true, true));
        Zeph::CSoundStatic& effects = *sound;
        plat::SoundBuffer* buffer = sound->BufferOf(1, 0);
        Mix(64);

        int stepsDone = 0;
        if (c.before == Before::FadedOut || c.before == Before::FadingOut) {
            effects.PlayOnCurrentBuffer(1);
            ASSERT_EQ(NextSample(), kLoud);
            effects.FadeOut(1);
            stepsDone = c.before == Before::FadedOut ? kSteps : 3;
        } else if (c.before == Before::FadingIn) {
            effects.FadeIn(1);
            stepsDone = 3;
        }
        for (int i = 0; i < stepsDone; ++i) {
            effects.UpdateFades();
            Mix(64);
        }
        EXPECT_EQ(buffer->IsPlaying(), c.before == Before::FadingOut || c.before == Before::FadingIn);
        const bool turns = c.before == Before::FadingOut;
        const double from = turns ? engine::VolumeToAmplitude(buffer->Volume()) : 0.0;
        const std::uint32_t position = buffer->Position();

        effects.FadeIn(1);
        EXPECT_TRUE(buffer->IsPlaying());
        EXPECT_TRUE(effects.IsAnyFading());
        if (turns) {
            EXPECT_EQ(buffer->Position(), position) << "a fade-out turned round goes on sounding";
        }
        EXPECT_NEAR(NextSample(), kLoud * from, 1);
        // Linear in amplitude towards 1.0; a turned fade goes on at the mirrored step.
        for (int step = (turns ? kSteps - stepsDone : 0) + 1; step <= kSteps; ++step) {
            ASSERT_TRUE(effects.IsAnyFading()) << "step " << step;
            effects.UpdateFades();
            const double level = from + (1.0 - from) * step / kSteps;
            EXPECT_NEAR(NextSample(), kLoud * level, kLoud * level * 0.0012 + 1) << "step " << step;
        }
        EXPECT_FALSE(effects.IsAnyFading());
        EXPECT_EQ(buffer->Volume(), engine::kFullVolume);
        EXPECT_EQ(NextSample(), kLoud);
    }
}

// Level 0 is a volume like any other: a fade-in to it runs its steps, silently.
TEST_F(SoundStaticTest, AFadeInAtLevelZeroRunsItsStepsSilently)
{
    ASSERT_TRUE(sound->SetVolume(0));
    sound->FadeIn(1);
    EXPECT_TRUE(sound->IsAnyFading());
    for (int i = 0; i < 8; ++i)
        sound->UpdateFades();
    EXPECT_FALSE(sound->IsAnyFading());
    EXPECT_EQ(NextSample(), 0);
}

TEST_F(SoundStaticTest, PlayTakesTheLowestFreeBufferAndDropsANinthCopy)
{
    ASSERT_TRUE(sound->SetVolume(10));
    for (int i = 0; i < 8; ++i)
        sound->Play(0);
    EXPECT_EQ(Busy(0), std::vector<bool>(8, true));
    EXPECT_EQ(NextSample(), 32767); // eight copies of 10000, clamped
    const std::uint32_t position = sound->BufferOf(0, 0)->Position();
    sound->Play(0); // a ninth copy is dropped, nothing restarts
    Mix(1);
    EXPECT_EQ(Playing(0), 8);
    EXPECT_EQ(sound->BufferOf(0, 0)->Position(), position + 2);
}

TEST_F(SoundStaticTest, EachPlayReapsOneFinishedBufferBeforeChoosing)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0); // buffer 0
    Mix(1000);
    sound->Play(0); // buffer 1
    Mix(1000);
    sound->Play(0); // buffer 2
    Mix(3500);      // at 5500: 0 and 1 have ended, 2 sounds until 6410
    EXPECT_EQ(Playing(0), 1);
    EXPECT_EQ(Busy(0), (std::vector<bool>{true, true, true, false, false, false, false, false}));

    sound->Play(0); // reaps 0, takes 0
    sound->Play(0); // reaps 1, takes 1
    sound->Play(0); // nothing to reap: takes 3
    EXPECT_EQ(Busy(0), (std::vector<bool>{true, true, true, true, false, false, false, false}));
    EXPECT_TRUE(sound->BufferOf(0, 3)->IsPlaying());
    EXPECT_EQ(sound->BufferOf(0, 0)->Position(), 0u);
}

TEST_F(SoundStaticTest, ALoopingSoundWithAllBuffersBusyRestartsBufferZeroAndCanStillBeStopped)
{
    ASSERT_TRUE(sound->SetVolume(10));
    for (int i = 0; i < 8; ++i)
        sound->Play(1);
    Mix(500);
    sound->Play(1); // all eight busy: everything stops, buffer 0 starts again
    EXPECT_EQ(Playing(1), 1);
    EXPECT_TRUE(sound->BufferOf(1, 0)->IsPlaying());
    EXPECT_EQ(sound->BufferOf(1, 0)->Position(), 0u);
    EXPECT_EQ(NextSample(), 8000);

    sound->FadeOut(1); // reaps the stopped seven; buffer 0 stays busy and fades
    EXPECT_EQ(Busy(1), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    for (int i = 0; i < 8; ++i)
        sound->UpdateFades();
    EXPECT_EQ(Playing(1), 0);
    EXPECT_EQ(NextSample(), 0);
}

TEST_F(SoundStaticTest, A150MsFadeOutTakesEightUpdatesLinearInAmplitudeThenStops)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1);
    sound->FadeOut(1);
    plat::SoundBuffer* buffer = sound->BufferOf(1, 0);
    EXPECT_EQ(buffer->Volume(), 0);
    for (int update = 1; update < 8; ++update) {
        sound->UpdateFades();
        const double expected = 1.0 - update / 8.0 * (1.0 - engine::kSilentAmplitude);
        EXPECT_NEAR(engine::VolumeToAmplitude(buffer->Volume()), expected, expected * 0.0012) << update;
        EXPECT_TRUE(buffer->IsPlaying()) << update;
        EXPECT_TRUE(sound->IsAnyFading()) << update;
    }
    sound->UpdateFades();
    EXPECT_EQ(buffer->Volume(), -10000);
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_FALSE(sound->IsAnyFading());
}

TEST_F(SoundStaticTest, FadeInDuringAFadeOutReversesFromTheCurrentVolumeWithoutRestarting)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(2); // the ramp shows where the buffer stands
    sound->FadeOut(2);
    sound->UpdateFades();
    sound->UpdateFades();
    Mix(1000);
    plat::SoundBuffer* buffer = sound->BufferOf(2, 0);
    const std::int32_t reached = buffer->Volume();
    ASSERT_LT(reached, 0);

    sound->FadeIn(2);
    EXPECT_EQ(buffer->Volume(), reached);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Position(), 2000u); // 1000 frames on, not back at 0
    // The fade-in goes on at the mirrored step: 8 − 2 done, 2 to go.
    sound->UpdateFades();
    EXPECT_TRUE(sound->IsAnyFading());
    sound->UpdateFades();
    EXPECT_FALSE(sound->IsAnyFading());
    EXPECT_EQ(buffer->Volume(), 0);
    EXPECT_TRUE(buffer->IsPlaying());
}

// The game's own rule: a fade-in that reverses a fade-out starts from the volume of the buffer that is
// fading, not from buffer 0's, so a sound playing on a later buffer turns round without a jump in level.
TEST_F(SoundStaticTest, GameRuleFadeInReversesTheCurrentBufferFromItsOwnVolume)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1); // buffer 0 starts fading first and gets quieter
    sound->FadeOut(1);
    for (int i = 0; i < 4; ++i)
        sound->UpdateFades();
    sound->Play(1); // buffer 1, now the current one
    sound->FadeOut(1);
    sound->UpdateFades();
    const std::int32_t own = sound->BufferOf(1, 1)->Volume();
    ASSERT_GT(own, sound->BufferOf(1, 0)->Volume());

    sound->FadeIn(1);
    EXPECT_EQ(sound->BufferOf(1, 1)->Volume(), own);
}

// The game's own rule, the mirror of the one above: a fade-out that reverses a fade-in starts each
// buffer from its own volume, not from buffer 0's, so a later buffer fading in turns round without a jump.
TEST_F(SoundStaticTest, GameRuleFadeOutReversesAFadeInFromTheBuffersOwnVolume)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1); // buffer 0 at full volume, not fading
    sound->Play(1); // buffer 1, the current one
    sound->FadeIn(1);
    for (int i = 0; i < 3; ++i)
        sound->UpdateFades();
    const std::int32_t own = sound->BufferOf(1, 1)->Volume();
    ASSERT_LT(own, sound->BufferOf(1, 0)->Volume());

    sound->FadeOut(1);
    EXPECT_EQ(sound->BufferOf(1, 1)->Volume(), own);
    EXPECT_EQ(sound->BufferOf(1, 0)->Volume(), 0) << "buffer 0 fades from the object's volume";
    // Mirrored step: three of eight done on the way in, so the way out starts five along, three to go.
    for (int i = 0; i < 2; ++i)
        sound->UpdateFades();
    EXPECT_TRUE(sound->BufferOf(1, 1)->IsPlaying());
    sound->UpdateFades();
    EXPECT_FALSE(sound->BufferOf(1, 1)->IsPlaying());
}

TEST_F(SoundStaticTest, FadeInStartsSilentAndAFadeShorterThanAStepEndsAtOnce)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->FadeIn(1);
    plat::SoundBuffer* buffer = sound->BufferOf(1, 0);
    EXPECT_TRUE(buffer->IsPlaying());
    EXPECT_EQ(buffer->Volume(), -10000);
    // Linear in amplitude, from the silent amplitude up to the target's.
    for (int update = 1; update < 8; ++update) {
        sound->UpdateFades();
        const double expected = engine::kSilentAmplitude + update / 8.0 * (1.0 - engine::kSilentAmplitude);
        EXPECT_NEAR(engine::VolumeToAmplitude(buffer->Volume()), expected, expected * 0.0012) << update;
    }
    sound->UpdateFades();
    EXPECT_EQ(buffer->Volume(), 0);
    EXPECT_FALSE(sound->IsAnyFading());

    CSoundStaticDerived* quick = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
    ASSERT_EQ(quick->Init(1, 0, 16, false), Zeph::kResultOk);
    ASSERT_TRUE(quick->Load(0, kLoopEntry, true, true));
    ASSERT_TRUE(quick->SetVolume(10));
    quick->Play(0);
    quick->FadeOut(0);
    quick->UpdateFades();
    EXPECT_FALSE(quick->BufferOf(0, 0)->IsPlaying());
    EXPECT_FALSE(quick->IsAnyFading());
    quick->Release();
}

TEST_F(SoundStaticTest, SetVolumeLeavesFadingOutBuffersAndEndsFadeIns)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1);
    sound->FadeOut(1);
    sound->UpdateFades();
    const std::int32_t fading = sound->BufferOf(1, 0)->Volume();
    sound->FadeIn(0);
    ASSERT_TRUE(sound->SetVolume(5));
    EXPECT_EQ(sound->BufferOf(1, 0)->Volume(), fading);
    EXPECT_EQ(sound->BufferOf(0, 0)->Volume(), -602);
    sound->Stop(1);
    EXPECT_FALSE(sound->IsAnyFading()); // the fade-in ended, the stop cleared the fade-out
}

TEST_F(SoundStaticTest, PauseAllThenResumeRestartsExactlyTheSoundingBuffersWhereTheyStopped)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0); // 0/0 ends before the pause
    Mix(3000);
    sound->Play(2); // 2/0
    Mix(3000);
    sound->Play(2); // 2/1
    sound->Play(1); // 1/0, looping
    Mix(700);
    const std::uint32_t at20 = sound->BufferOf(2, 0)->Position();
    const std::uint32_t at21 = sound->BufferOf(2, 1)->Position();
    const std::uint32_t at10 = sound->BufferOf(1, 0)->Position();

    sound->PauseAll(false);
    EXPECT_EQ(Playing(0) + Playing(1) + Playing(2), 0);
    EXPECT_EQ(Mix(500), std::vector<std::int16_t>(1000, 0));
    sound->PauseAll(true);
    EXPECT_EQ(Playing(0), 0);
    EXPECT_EQ(Playing(1), 1);
    EXPECT_EQ(Playing(2), 2);
    EXPECT_EQ(sound->BufferOf(2, 0)->Position(), at20);
    EXPECT_EQ(sound->BufferOf(2, 1)->Position(), at21);
    EXPECT_EQ(sound->BufferOf(1, 0)->Position(), at10);
    // ramp at 3700 + ramp at 700 + 8000
    EXPECT_EQ(NextSample(), static_cast<int>(at20 / 2 + at21 / 2 + 8000));
    EXPECT_EQ(Busy(2), (std::vector<bool>{true, true, false, false, false, false, false, false}));
}

TEST_F(SoundStaticTest, PlayOnCurrentBufferRestartsTheBufferStartedLast)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(2); // buffer 0
    Mix(100);
    sound->Play(2); // buffer 1, the current one
    Mix(100);
    sound->Stop(2);
    sound->PlayOnCurrentBuffer(2);
    EXPECT_FALSE(sound->BufferOf(2, 0)->IsPlaying());
    EXPECT_TRUE(sound->BufferOf(2, 1)->IsPlaying());
    EXPECT_EQ(sound->BufferOf(2, 1)->Position(), 200u); // from where it stood
}

TEST_F(SoundStaticTest, AnObjectOfNoSoundsCanBeMade)
{
    CSoundStaticDerived* empty = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
    EXPECT_EQ(empty->Init(0, 0, 150, false), Zeph::kResultOk);
    EXPECT_FALSE(empty->Load(0, kOneShotEntry, false, true));
    EXPECT_EQ(empty->Init(-1, 0, 150, false), Zeph::kResultFail);
    empty->Release();
}

TEST_F(SoundStaticTest, PauseAllReachesTheFirstSound)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0);
    sound->PauseAll(false);
    EXPECT_EQ(Playing(0), 0);
    sound->PauseAll(true);
    EXPECT_EQ(Playing(0), 1);
}

TEST_F(SoundStaticTest, LoadingASoundAgainReplacesItsBuffers)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1);
    EXPECT_EQ(NextSample(), 8000);
    ASSERT_TRUE(sound->Load(1, kOtherEntry, false, true));
    EXPECT_EQ(NextSample(), 0); // the old buffers went with their sound
    sound->Play(1);
    EXPECT_EQ(NextSample(), -3000);
    // The new buffers start free: the first play takes buffer 0 again.
    EXPECT_EQ(Busy(1), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_TRUE(sound->BufferOf(1, 0)->IsPlaying());
}

TEST_F(SoundStaticTest, PlayStartsABufferAtItsFirstFrame)
{
    // One byte is one frame here, so a position off by one byte shows.
    ASSERT_TRUE(sound->Load(3, kByteRampEntry, false, true));
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(3);
    EXPECT_EQ(sound->BufferOf(3, 0)->Position(), 0u);
    Mix(10);
    sound->Stop(3);
    sound->Play(3); // reaps the stop, takes buffer 0 again
    EXPECT_EQ(Busy(3), (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(sound->BufferOf(3, 0)->Position(), 0u);
}

TEST_F(SoundStaticTest, GetVolumeReadsBufferZero)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1); // buffer 0 fades and gets quieter
    sound->FadeOut(1);
    for (int i = 0; i < 4; ++i)
        sound->UpdateFades();
    sound->Play(1); // buffer 1 at the object's volume
    const std::int32_t zero = sound->BufferOf(1, 0)->Volume();
    ASSERT_LT(zero, 0);
    ASSERT_EQ(sound->BufferOf(1, 1)->Volume(), 0);
    long volume = 1;
    EXPECT_TRUE(sound->GetVolume(1, &volume));
    EXPECT_EQ(volume, zero);
}

TEST_F(SoundStaticTest, UpdateFadesLeavesBuffersThatAreNotFading)
{
    ASSERT_TRUE(sound->SetVolume(5));
    sound->Play(1);
    sound->Play(0);
    sound->FadeOut(0);
    sound->UpdateFades();
    EXPECT_EQ(sound->BufferOf(1, 0)->Volume(), -602);
    EXPECT_TRUE(sound->BufferOf(1, 0)->IsPlaying());
}

TEST_F(SoundStaticTest, ReapingClearsAllEightFinishedBuffers)
{
    ASSERT_TRUE(sound->SetVolume(10));
    for (int i = 0; i < 8; ++i)
        sound->Play(0);
    Mix(kShortFrames + 10);
    EXPECT_EQ(Playing(0), 0);
    EXPECT_EQ(Busy(0), std::vector<bool>(8, true)); // their stops are not seen yet
    sound->FadeOut(0);
    EXPECT_EQ(Busy(0), std::vector<bool>(8, false));
    EXPECT_FALSE(sound->IsAnyFading()); // nothing left sounding to fade
}

TEST_F(SoundStaticTest, RefillingFromAnEntryLargerThanTheBuffersFails)
{
    ASSERT_TRUE(sound->Load(3, kOneShotEntry, false, true));
    EXPECT_FALSE(sound->Load(3, kRampEntry, false, false));
    EXPECT_TRUE(sound->Load(3, kOtherEntry, false, false)); // the same size fits
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(3);
    EXPECT_EQ(NextSample(), -3000);
}

TEST_F(SoundStaticTest, ALoadThatFindsTooFewFreeVoicesFailsAndGivesBackWhatItTook)
{
    // Take every free voice of the mixer but three: buffer 0 and two duplicates.
    std::vector<std::shared_ptr<plat::SoundBuffer>> taken;
    const plat::PcmFormat format{1, 44100, 16};
    while (auto buffer = plat::SoundBuffer::Create(plat::AudioMixer::Shared(), format, 2))
        taken.push_back(std::move(buffer));
    ASSERT_GE(taken.size(), 3u);
    taken.resize(taken.size() - 3);
    EXPECT_FALSE(sound->Load(3, kOneShotEntry, false, true));
    EXPECT_EQ(sound->BufferOf(3, 0), nullptr);
    // The three voices it took are free again.
    for (int i = 0; i < 3; ++i) {
        auto buffer = plat::SoundBuffer::Create(plat::AudioMixer::Shared(), format, 2);
        EXPECT_NE(buffer, nullptr) << i;
        taken.push_back(std::move(buffer));
    }
}

TEST_F(SoundStaticTest, ALoadFailsWhenThePackFileCannotBeRead)
{
    std::filesystem::remove(folder.path() / "Pack.dat");
    EXPECT_FALSE(sound->Load(3, kOneShotEntry, false, true));
    EXPECT_EQ(sound->BufferOf(3, 0), nullptr);
}

TEST_F(SoundStaticTest, ALostSoundThatCannotBeRefilledIsSilencedForGood)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1); // buffers 0 and 1 of the looping sound
    sound->Play(1);
    sound->PauseAll(false); // both are kept to resume
    std::filesystem::remove(folder.path() / "Pack.dat");
    sound->BufferOf(1, 1)->SimulateLoss();
    sound->Play(1); // reaps buffer 0's stop, takes it: the play fails, the refill too
    EXPECT_EQ(Busy(1), std::vector<bool>(8, false));
    sound->PauseAll(true); // a disabled sound is not resumed
    EXPECT_EQ(Playing(1), 0);
    sound->Play(1);
    sound->FadeIn(1);
    EXPECT_EQ(Playing(1), 0);
    EXPECT_EQ(NextSample(), 0);
    long volume = 0;
    EXPECT_FALSE(sound->GetVolume(1, &volume));
}

TEST_F(SoundStaticTest, DisablingASoundStopsEveryBufferThatSounds)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1); // buffer 0
    std::filesystem::remove(folder.path() / "Pack.dat");
    sound->BufferOf(1, 1)->SimulateLoss();
    sound->Play(1); // buffer 1: lost, not refilled
    EXPECT_EQ(Playing(1), 0);
    EXPECT_EQ(Busy(1), std::vector<bool>(8, false));
}

TEST_F(SoundStaticTest, OutOfRangeSoundsAndFailedLoadsAreRefused)
{
    ASSERT_TRUE(sound->SetVolume(10));
    EXPECT_FALSE(sound->Load(-1, kOneShotEntry, false, true));
    EXPECT_FALSE(sound->Load(4, kOneShotEntry, false, true));
    EXPECT_FALSE(sound->Load(3, kStaticEntryCount, false, true));
    EXPECT_FALSE(sound->Load(3, -1, false, true));
    EXPECT_FALSE(sound->Load(3, kBrokenEntry, false, true));
    EXPECT_FALSE(sound->Load(3, kOneShotEntry, false, false)); // no buffers to refill
    long volume = 0;
    EXPECT_FALSE(sound->GetVolume(3, &volume));
    EXPECT_FALSE(sound->GetVolume(4, &volume));
    for (int s : {-1, 3, 4, 1000}) {
        sound->Play(s);
        sound->PlayOnCurrentBuffer(s);
        sound->FadeIn(s);
        sound->FadeOut(s);
        sound->Stop(s);
    }
    sound->FadeOutAll();
    sound->UpdateFades();
    EXPECT_EQ(NextSample(), 0);

    CSoundStaticDerived* other = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
    ASSERT_EQ(other->Init(1, 3, 150, false), Zeph::kResultOk); // pack 3 was never opened
    EXPECT_FALSE(other->Load(0, kOneShotEntry, false, true));
    other->Release();
}

TEST_F(SoundStaticTest, ALostBufferIsRestoredAndRefilledFromThePack)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->BufferOf(0, 0)->SimulateLoss();
    sound->RestoreBuffers();
    EXPECT_FALSE(sound->BufferOf(0, 0)->IsLost());
    sound->Play(0);
    EXPECT_EQ(NextSample(), 10000);

    // Lost at play time: recovered and played.
    sound->Stop(0);
    sound->BufferOf(2, 0)->SimulateLoss();
    sound->Play(2);
    EXPECT_TRUE(sound->BufferOf(2, 0)->IsPlaying());
    EXPECT_TRUE(sound->IsBusy(2, 0));
}

TEST_F(SoundStaticTest, FadeOutAllFadesEveryLoadedSound)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0);
    sound->Play(1);
    sound->FadeOutAll();
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(sound->IsAnyFading());
        sound->UpdateFades();
    }
    EXPECT_EQ(Playing(0) + Playing(1), 0);
}

TEST_F(SoundStaticTest, ASecondObjectSharesTheDevice)
{
    EXPECT_TRUE(engine::SharedSoundDeviceExists());
    EXPECT_EQ(engine::SoundUserCount(), 1);
    CSoundStaticDerived* second = static_cast<CSoundStaticDerived*>(CreateSoundStatic());
    EXPECT_EQ(engine::SoundUserCount(), 2);
    ASSERT_EQ(second->Init(1, 0, 150, true), Zeph::kResultOk);
    EXPECT_TRUE(engine::SilentMixBufferRuns());
    ASSERT_TRUE(second->Load(0, kOneShotEntry, false, true));
    ASSERT_TRUE(second->SetVolume(10));

    sound->Release(); // the first goes; the device stays for the second
    sound = nullptr;
    EXPECT_TRUE(engine::SharedSoundDeviceExists());
    second->Play(0);
    EXPECT_EQ(NextSample(), 10000);
    second->Release();
    EXPECT_FALSE(engine::SharedSoundDeviceExists());
    EXPECT_FALSE(engine::SilentMixBufferRuns());
    EXPECT_EQ(engine::SoundUserCount(), 0);
}

} // namespace

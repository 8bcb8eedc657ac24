#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "OfflineSound.h"
#include "SoundDerived.h"
#include "StreamFixture.h"
#include "TempFolder.h"
#include "WavFixture.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/LittleEndian.h"

using streamfixture::Samples;
using testsupport::TempFolder;
using wavfixture::Bytes;

namespace {

constexpr std::uint32_t kBufferBytes = 16384; // quarters of 4096 bytes = 1024 frames
constexpr int kQuarterFrames = 1024;

enum Entry { kLong, kShort, kWholeQuarters, kLoud, kQuiet, kBytes, kEntryCount };

Bytes Noise(std::size_t bytes, unsigned seed)
{
    Bytes out(bytes);
    std::mt19937 random(seed);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(random());
    return out;
}

// 16-bit stereo frames as the mixer outputs them.
Samples AsSamples(const Bytes& bytes)
{
    Samples out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = plat::LoadLeI16(bytes.data() + i * 2);
    return out;
}

class SoundStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        offlinesound::Use(folder.path());
        entries.resize(kEntryCount);
        entries[kLong] = Noise(4096 * 10 + 2052, 7); // ten quarters and a half: wraps the buffer twice
        entries[kShort] = Noise(1000, 8);
        entries[kWholeQuarters] = Noise(4096 * 6, 9);
        entries[kLoud] = wavfixture::ConstantPcm16(10000, 20000, 2);
        entries[kQuiet] = wavfixture::ConstantPcm16(-2000, 20000, 2);
        entries[kBytes] = Noise(1001, 10); // 8-bit mono: a length that is not whole words
        entries[kBytes].back() = 0x90;
        pack = offlinesound::OpenPack(folder.path(), entries);
        ASSERT_NE(pack, nullptr);
        sound = static_cast<CSoundDerived*>(CreateSound());
        ASSERT_EQ(sound->Init(2, 0, kBufferBytes, 150, false, 2, 44100, 16), Zeph::kResultOk);
    }
    void TearDown() override
    {
        if (sound != nullptr)
            sound->Release();
        if (pack != nullptr)
            pack->Release();
        plat::UseRealClock();
    }

    Samples Run(int frames)
    {
        return streamfixture::Run([this] { return sound->WorkersIdle(); }, frames);
    }
    static Samples Silence(std::size_t frames) { return Samples(frames * 2, 0); }
    static Samples Slice(const Samples& samples, std::size_t fromFrame, std::size_t frames)
    {
        return Samples(samples.begin() + static_cast<long>(fromFrame * 2),
                       samples.begin() + static_cast<long>((fromFrame + frames) * 2));
    }

    TempFolder folder;
    std::vector<Bytes> entries;
    Zeph::CFilePack* pack = nullptr;
    CSoundDerived* sound = nullptr;
};

TEST_F(SoundStreamTest, EntriesPlayBackBitExactAndStopAtTheirEnd)
{
    ASSERT_TRUE(sound->SetVolume(10));
    for (Entry entry : {kLong, kShort, kWholeQuarters}) {
        const Samples source = AsSamples(entries[entry]);
        const std::size_t frames = source.size() / 2;
        sound->Play(0, entry);
        const Samples out = Run(static_cast<int>(frames) + 3 * kQuarterFrames);
        ASSERT_EQ(Slice(out, 0, frames), source) << "entry " << entry;
        EXPECT_EQ(Slice(out, frames, 3 * kQuarterFrames), Silence(3 * kQuarterFrames)) << "entry " << entry;
        EXPECT_FALSE(sound->BufferOf(0, 0)->IsPlaying() || sound->BufferOf(1, 0)->IsPlaying()) << "entry " << entry;
    }
}

TEST_F(SoundStreamTest, PlayOnASoundingChannelCrossFades)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(1, kLoud); // on stream 0 of channel 1
    Samples out = Run(2000);
    EXPECT_EQ(out[3000], 10000);
    sound->Play(1, kQuiet); // stream 0 fades out while stream 1 starts
    plat::SoundBuffer* old = sound->BufferOf(0, 1);
    plat::SoundBuffer* fresh = sound->BufferOf(1, 1);
    EXPECT_EQ(old->Volume(), 0);
    std::int32_t last = 0;
    for (int update = 1; update <= 8; ++update) {
        sound->UpdateFades();
        out = Run(256);
        const double gain = engine::VolumeToAmplitude(old->Volume());
        if (update < 8) {
            EXPECT_LT(old->Volume(), last) << update;
            EXPECT_NEAR(gain, 1.0 - update / 8.0, 0.002) << update;
            EXPECT_NEAR(out[200], 10000 * gain - 2000, 2) << update;
        }
        EXPECT_EQ(fresh->Volume(), 0) << update;
        last = old->Volume();
    }
    EXPECT_EQ(old->Volume(), -10000);
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_FALSE(sound->IsAnyFading());
    EXPECT_EQ(Run(10)[0], -2000);
}

TEST_F(SoundStreamTest, ResumeAfterStopContinuesTheEntry)
{
    ASSERT_TRUE(sound->SetVolume(10));
    const Samples source = AsSamples(entries[kLong]);
    sound->Play(0, kLong);
    Samples heard = Run(3000);
    sound->Stop(0);
    EXPECT_EQ(Run(1500), Silence(1500));
    sound->Resume(0);
    const Samples rest = Run(4000);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, Slice(source, 0, 7000));
}

TEST_F(SoundStreamTest, FadeInAndFadeOutOfAChannel)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0, kLoud);
    Run(500);
    sound->FadeOut(0);
    for (int i = 0; i < 3; ++i)
        sound->UpdateFades();
    plat::SoundBuffer* buffer = sound->BufferOf(0, 0);
    const std::int32_t reached = buffer->Volume();
    sound->FadeIn(0); // reverses from where the fade-out stands
    EXPECT_EQ(buffer->Volume(), reached);
    for (int i = 0; i < 3; ++i)
        sound->UpdateFades();
    EXPECT_FALSE(sound->IsAnyFading());
    EXPECT_EQ(buffer->Volume(), 0);
    EXPECT_TRUE(buffer->IsPlaying());
    long volume = 1;
    EXPECT_TRUE(sound->GetVolume(0, &volume));
    EXPECT_EQ(volume, 0);

    sound->FadeOutAll();
    for (int i = 0; i < 8; ++i)
        sound->UpdateFades();
    EXPECT_FALSE(buffer->IsPlaying());
    EXPECT_EQ(Run(600), Silence(600));
}

// Before any volume is set a fade-in still brings a channel back: it
// resumes, and its level rises from silence (or from where a fade-out
// stands) to full level, the amplitude 1.0 the object starts with.
TEST_F(SoundStreamTest, FadeInBeforeAnyVolumeIsSetResumesTheChannelUpToFullLevel)
{
    enum class Before { Stopped, FadedOut, FadingOut };
    struct Case {
        const char* name;
        Before before;
    };
    const Case cases[] = {
        {"stopped", Before::Stopped},
        {"faded out to the end", Before::FadedOut},
        {"three steps into a fade-out", Before::FadingOut},
    };
    constexpr int kSteps = 8; // 150 ms
    Zeph::CSound& channels = *sound;
    int current = 1; // each play takes the channel's other stream
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        channels.Play(0, kLoud);
        current ^= 1;
        Samples out = Run(300);
        ASSERT_EQ(out[400], 10000) << "the entry plays at full level";
        int stepsDone = 0;
        if (c.before == Before::Stopped) {
            channels.Stop(0);
        } else {
            channels.FadeOut(0);
            stepsDone = c.before == Before::FadedOut ? kSteps : 3;
            for (int i = 0; i < stepsDone; ++i) {
                channels.UpdateFades();
                Run(64);
            }
        }
        plat::SoundBuffer* buffer = sound->BufferOf(current, 0);
        EXPECT_EQ(buffer->IsPlaying(), c.before == Before::FadingOut);
        const double from = c.before == Before::FadingOut ? engine::VolumeToAmplitude(buffer->Volume()) : 0.0;

        channels.FadeIn(0);
        // A stopped channel comes back silent; a fading one turns round where it stands.
        const int firstStep = c.before == Before::FadingOut ? kSteps - stepsDone : 0;
        out = Run(64);
        EXPECT_TRUE(buffer->IsPlaying());
        EXPECT_NEAR(out[100], 10000 * from, 2);
        for (int step = firstStep + 1; step <= kSteps; ++step) {
            ASSERT_TRUE(channels.IsAnyFading()) << "step " << step;
            channels.UpdateFades();
            out = Run(64);
            // Linear in amplitude from where it started towards 1.0; a turned fade goes on at the mirrored step.
            const double level = from + (1.0 - from) * step / kSteps;
            EXPECT_NEAR(out[100], 10000 * level, 15) << "step " << step;
        }
        EXPECT_FALSE(channels.IsAnyFading());
        EXPECT_TRUE(buffer->IsPlaying());
        EXPECT_EQ(buffer->Volume(), engine::kFullVolume);
        EXPECT_EQ(Run(64)[100], 10000);
        channels.Stop(0);
        Run(64);
    }
}

TEST_F(SoundStreamTest, PauseAllHoldsAndResumesTheStreams)
{
    ASSERT_TRUE(sound->SetVolume(10));
    const Samples source = AsSamples(entries[kLong]);
    sound->Play(0, kLong);
    Samples heard = Run(1500);
    sound->PauseAll(false);
    EXPECT_EQ(Run(800), Silence(800));
    sound->PauseAll(true);
    const Samples rest = Run(1500);
    heard.insert(heard.end(), rest.begin(), rest.end());
    EXPECT_EQ(heard, Slice(source, 0, 3000));
}

TEST_F(SoundStreamTest, BadChannelsEntriesAndSettingsAreRefused)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(2, kLong);
    sound->Play(-1, kLong);
    sound->Play(0, kEntryCount); // no such entry: plays nothing
    sound->Play(1, -7);
    EXPECT_EQ(Run(2000), Silence(2000));
    long volume = 0;
    EXPECT_FALSE(sound->GetVolume(2, &volume));
    EXPECT_FALSE(sound->SetVolume(11));

    Zeph::CSound* other = CreateSound();
    EXPECT_LT(other->Init(1, 0, 16383, 150, false, 2, 44100, 16), 0); // quarters not whole frames
    EXPECT_LT(other->Init(1, 0, 16384, 150, false, 2, 44100, 12), 0);
    EXPECT_EQ(other->Init(1, 5, 16384, 150, false, 2, 44100, 16), -1); // pack never opened
    EXPECT_EQ(other->Init(1, 0, 16384, 150, false, 3, 44100, 16), -1); // three channels
    EXPECT_EQ(other->Init(1, 0, 3, 150, false, 1, 44100, 8), -1);      // quarters of no bytes
    other->Release();

    // A channel out of range is left alone by every call.
    for (int channel : {-1, 2}) {
        sound->Resume(channel);
        sound->FadeIn(channel);
        sound->FadeOut(channel);
        sound->Stop(channel);
    }
    EXPECT_FALSE(sound->IsAnyFading());
}

// 8-bit samples: silence is 128, one byte is a frame, and the last word of
// the entry is read even when the entry ends inside it.
TEST_F(SoundStreamTest, EightBitMonoEntriesPlayFromTheirFirstByteToTheirLast)
{
    CSoundDerived* bytes = static_cast<CSoundDerived*>(CreateSound());
    ASSERT_EQ(bytes->Init(1, 0, kBufferBytes, 150, false, 1, 44100, 8), Zeph::kResultOk);
    ASSERT_TRUE(bytes->SetVolume(10));
    const Samples before = streamfixture::Run([bytes] { return bytes->WorkersIdle(); }, 100);
    EXPECT_EQ(before, Silence(100));
    bytes->Play(0, kBytes);
    const Samples out = streamfixture::Run([bytes] { return bytes->WorkersIdle(); }, 1001 + 2000);
    bytes->Release();
    const Bytes& source = entries[kBytes];
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto expected = static_cast<std::int16_t>((source[i] - 128) * 256);
        ASSERT_EQ(out[i * 2], expected) << "frame " << i;
        ASSERT_EQ(out[i * 2 + 1], expected) << "frame " << i;
    }
    EXPECT_EQ(Slice(out, source.size(), 2000), Silence(2000));
}

TEST_F(SoundStreamTest, VolumeChangesLeaveFadeOutsAndEndFadeIns)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0, kLoud);
    sound->Play(1, kLoud);
    Run(300);
    sound->FadeOut(0);
    sound->UpdateFades();
    EXPECT_TRUE(sound->IsAnyFading());
    const std::int32_t fading = sound->BufferOf(0, 0)->Volume();
    ASSERT_TRUE(sound->SetVolume(5));
    EXPECT_EQ(sound->BufferOf(0, 0)->Volume(), fading);
    EXPECT_EQ(sound->BufferOf(0, 1)->Volume(), -602);
    // A fade-in is ended by a volume change.
    sound->FadeIn(1);
    ASSERT_TRUE(sound->SetVolume(10));
    EXPECT_EQ(sound->BufferOf(0, 1)->Volume(), 0);
    for (int i = 0; i < 8; ++i)
        sound->UpdateFades();
    EXPECT_FALSE(sound->IsAnyFading());
    EXPECT_EQ(sound->BufferOf(0, 1)->Volume(), 0);
    // The faded-out channel is no longer active: fading it out again does nothing.
    EXPECT_FALSE(sound->BufferOf(0, 0)->IsPlaying());
    sound->FadeOut(0);
    EXPECT_FALSE(sound->IsAnyFading());
}

TEST_F(SoundStreamTest, ALostBufferOfChannelZeroIsRestoredAndItsChannelStopped)
{
    ASSERT_TRUE(sound->SetVolume(10));
    sound->Play(0, kLoud);
    Run(300);
    sound->BufferOf(0, 0)->SimulateLoss();
    sound->RestoreBuffers();
    EXPECT_FALSE(sound->BufferOf(0, 0)->IsLost());
    EXPECT_EQ(Run(600), Silence(600));
}

TEST_F(SoundStreamTest, AStreamWhosePackCanNoLongerBeReadFallsSilent)
{
    ASSERT_TRUE(sound->SetVolume(10));
    const Samples source = AsSamples(entries[kLong]);
    sound->Play(0, kLong);
    const Samples start = Run(1500);
    EXPECT_EQ(start, Slice(source, 0, 1500));
    ASSERT_TRUE(std::filesystem::remove(folder / "Pack.dat"));
    // What was read before plays out; the next read fails and the stream ends.
    const Samples rest = Run(6000);
    EXPECT_EQ(Slice(rest, 3000, 3000), Silence(3000));
    EXPECT_FALSE(sound->BufferOf(0, 0)->IsPlaying());
}

// A resume or a fade-in given to a channel that has nothing to go on with
// leaves no command behind: every entry played on it later is heard from
// its start to its end, on either of its streams.
TEST_F(SoundStreamTest, AResumeBeforeAnyPlayLeavesTheChannelsLaterEntriesWhole)
{
    ASSERT_TRUE(sound->SetVolume(10));
    const Samples shortEntry = AsSamples(entries[kShort]);
    const std::size_t frames = shortEntry.size() / 2;
    struct Case {
        const char* name;
        void (Zeph::CSound::*call)(int);
        int channel;
    };
    const Case cases[] = {{"resume", &Zeph::CSound::Resume, 0}, {"fade-in", &Zeph::CSound::FadeIn, 1}};
    Zeph::CSound& channels = *sound;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (channels.*c.call)(c.channel);
        EXPECT_EQ(Run(300), Silence(300));
        // Two rounds take both streams of the channel twice.
        for (int play = 0; play < 4; ++play) {
            channels.Play(c.channel, kShort);
            const Samples out = Run(static_cast<int>(frames) + 3 * kQuarterFrames);
            EXPECT_EQ(Slice(out, 0, frames), shortEntry) << "play " << play;
            EXPECT_EQ(Slice(out, frames, 3 * kQuarterFrames), Silence(3 * kQuarterFrames)) << "play " << play;
        }
    }
}

TEST_F(SoundStreamTest, LevelZeroPlaysNothing)
{
    ASSERT_TRUE(sound->SetVolume(0));
    sound->Play(0, kLoud);
    EXPECT_EQ(Run(2000), Silence(2000));
}

} // namespace

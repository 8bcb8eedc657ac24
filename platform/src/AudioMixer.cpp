/*
 * Mixes sound for SDL's audio callback: voices playing stored PCM and registered render sources
 * are summed into a float block, then clamped to 16-bit samples. One shared mixer opens the device
 * on the first AcquireOutput and closes it when the last user releases it, falling back to SDL's
 * dummy driver when no device opens. Control calls change slots under controlMutex, while the
 * callback reads them without that lock. passCounter is odd during a mix pass, and freeing a voice
 * or source waits for that pass to end before its data may go.
 */
#include "platform/AudioMixer.h"

#include <sched.h>

#include <algorithm>
#include <cmath>

#include "MixerSlots.h"
#include "SoundLibraryErrors.h"
#include "platform/Headless.h"
#include "platform/NeverDestroyed.h"
#include "platform/TestSwitchValue.h"

namespace plat {

float VolumeGain(std::int32_t volume)
{
    // Volume works as hundredths of a decibel: gain is 10 to the power volume/2000, so 0 gives
    // 1.0, -600 about 0.5 and -2000 gives 0.1.
    if (volume <= kVolumeSilent)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(volume) / 2000.0));
}

// ---------------------------------------------------------------------------
void AudioMixer::Impl::WaitForPassEnd() const
{
    // An even count means no pass is reading the slots. For an odd one, waiting until the value
    // changes is enough, because a later pass already sees the cleared flag.
    const std::uint64_t pass = passCounter.load();
    if ((pass & 1) == 0)
        return;
    while (passCounter.load() == pass)
        sched_yield();
}

int AudioMixer::Impl::ClaimVoice(PcmStore* store)
{
    std::lock_guard lock(controlMutex);
    for (int i = 0; i < kMaxVoices; ++i) {
        VoiceSlot& voice = voices[i];
        if (voice.inUse.load())
            continue;
        voice.store = store;
        // The step is the source rate over the mix rate in 32.32 fixed point; a 22050 Hz sound in
        // a 44100 Hz mix gives 0x80000000, half a source frame per output frame.
        voice.step = (static_cast<std::uint64_t>(store->format.sampleRate) << 32) / kMixRate;
        voice.volume.store(kVolumeFull, std::memory_order_relaxed);
        voice.transport.store(0, std::memory_order_relaxed);
        voice.notifyCount.store(0, std::memory_order_relaxed);
        voice.wasPlaying = false;
        voice.generation = 0;
        voice.phase = 0;
        voice.gainVolume = kVolumeFull;
        voice.gain = 1.0f;
        // inUse is stored last, so the callback never mixes a claimed voice before its fields are
        // set.
        voice.inUse.store(true);
        return i;
    }
    return -1;
}

void AudioMixer::Impl::FreeVoice(int slot)
{
    std::lock_guard lock(controlMutex);
    // Clearing inUse first keeps new passes off the voice; the wait lets a pass already under way
    // finish before store is cleared.
    voices[slot].inUse.store(false);
    WaitForPassEnd();
    voices[slot].store = nullptr;
}

void AudioMixer::Impl::MixBlock(float* block, int frames)
{
    std::fill(block, block + frames * kMixChannels, 0.0f);
    for (VoiceSlot& voice : voices) {
        if (voice.inUse.load())
            MixVoice(voice, block, frames);
    }
    for (SourceSlot& source : sources) {
        if (!source.active.load())
            continue;
        // Each source renders into its own zeroed scratch block, which is then added, so a source
        // that writes instead of adding cannot wipe what is already mixed.
        float* rendered = sourceBlock.data();
        std::fill(rendered, rendered + frames * kMixChannels, 0.0f);
        source.render(source.user, rendered, frames);
        for (int i = 0; i < frames * kMixChannels; ++i)
            block[i] += rendered[i];
    }
}

// ---------------------------------------------------------------------------
namespace {

void AudioCallback(void* user, Uint8* stream, int length)
{
    auto* mixer = static_cast<AudioMixer*>(user);
    // SDL gives the length in bytes; dividing by the two bytes of a sample times kMixChannels
    // gives frames.
    mixer->Mix(reinterpret_cast<std::int16_t*>(stream), length / static_cast<int>(sizeof(std::int16_t) * kMixChannels));
}

std::int16_t ToSample(float value)
{
    // 1.0 maps to 32767 and -1.0 to -32768; louder sums clip instead of wrapping.
    const long scaled = std::lrint(static_cast<double>(value) * 32768.0);
    return static_cast<std::int16_t>(std::clamp(scaled, -32768L, 32767L));
}

} // namespace

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}

AudioMixer::~AudioMixer()
{
    if (impl_->device != 0) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

AudioMixer& AudioMixer::Shared()
{
    // The engine's sounds stop their voices here as they are released at exit.
    static NeverDestroyed<AudioMixer> mixer;
    return *mixer;
}

namespace {

// Starts SDL's audio and opens the default device for the mixer; 0 when either fails.
SDL_AudioDeviceID OpenAudioDevice(AudioMixer* mixer)
{
    QuietSoundLibraryErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    SDL_AudioSpec wanted{};
    wanted.freq = kMixRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kMixChannels;
    wanted.samples = kMixFramesPerCallback;
    wanted.callback = AudioCallback;
    wanted.userdata = mixer;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our format to the device's if needed.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device;
}

} // namespace

bool AudioMixer::AcquireOutput()
{
    std::lock_guard lock(impl_->controlMutex);
    // Later users, and an offline mixer, only add to the count; only the first user of an online
    // mixer opens a device.
    if (impl_->outputUsers > 0 || impl_->offline) {
        ++impl_->outputUsers;
        return true;
    }
    PrepareSdlForHeadless();
    impl_->device = OpenAudioDevice(this);
    if (impl_->device == 0) {
        // No sound card or audio server: play on into SDL's silent driver, so
        // the game runs (without sound) and its fades and notifications still
        // advance, instead of refusing to start.
        std::fprintf(stderr, "Velmora: no audio device (%s); sound is silent\n",
                     plat::EscapedText(SDL_GetError()).c_str());
        // The override stays in the environment, so any later reopen in this process also uses the
        // dummy driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        impl_->device = OpenAudioDevice(this);
        if (impl_->device == 0)
            return false;
    }
    SDL_PauseAudioDevice(impl_->device, 0);
    ++impl_->outputUsers;
    return true;
}

void AudioMixer::ReleaseOutput()
{
    SDL_AudioDeviceID closing = 0;
    {
        std::lock_guard lock(impl_->controlMutex);
        // A release at zero users is ignored; only the one that brings the count to zero closes
        // the device, after the lock is dropped.
        if (impl_->outputUsers == 0 || --impl_->outputUsers > 0)
            return;
        closing = impl_->device;
        impl_->device = 0;
    }
    if (closing != 0) {
        SDL_CloseAudioDevice(closing);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioMixer::IsOutputOpen() const
{
    std::lock_guard lock(impl_->controlMutex);
    return impl_->outputUsers > 0;
}

void AudioMixer::SetOffline(bool offline)
{
    std::lock_guard lock(impl_->controlMutex);
    impl_->offline = offline;
}

bool AudioMixer::IsOffline() const
{
    std::lock_guard lock(impl_->controlMutex);
    return impl_->offline;
}

void AudioMixer::Mix(std::int16_t* out, int frames)
{
    float* block = impl_->mixBlock.data();
    while (frames > 0) {
        // Long requests are mixed in pieces of at most kMixFramesPerCallback frames, each its own
        // counted pass.
        const int count = std::min(frames, kMixFramesPerCallback);
        impl_->passCounter.fetch_add(1);
        impl_->MixBlock(block, count);
        impl_->passCounter.fetch_add(1);
        for (int i = 0; i < count * kMixChannels; ++i)
            out[i] = ToSample(block[i]);
        out += count * kMixChannels;
        frames -= count;
    }
}

std::uint64_t AudioMixer::PassCount() const
{
    // Each pass adds two, so halving gives the finished passes; one under way is not counted yet.
    return impl_->passCounter.load() / 2;
}

int AudioMixer::AddSource(MixSourceProc render, void* user)
{
    // A null renderer is refused because MixBlock calls render without checking it.
    if (render == nullptr)
        return -1;
    std::lock_guard lock(impl_->controlMutex);
    for (int i = 0; i < kMaxSources; ++i) {
        SourceSlot& source = impl_->sources[i];
        if (source.active.load())
            continue;
        source.render = render;
        source.user = user;
        source.active.store(true);
        return i;
    }
    return -1;
}

void AudioMixer::RemoveSource(int id)
{
    if (id < 0 || id >= kMaxSources)
        return;
    std::lock_guard lock(impl_->controlMutex);
    impl_->sources[id].active.store(false);
    impl_->WaitForPassEnd();
}

} // namespace plat

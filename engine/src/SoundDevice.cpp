/*
 * Keeps the one output and silent buffer that every sound object shares, in a never-destroyed
 * function-local static so it is still there when sound objects go at exit.
 * CreateSharedSoundDevice and StartSilentMixBuffer each do their work once and answer success on
 * later calls. ReleaseSharedSoundDevice undoes both, but only for the last user counted in
 * SoundUserCount.
 */
#include "SoundDevice.h"

#include "platform/Clock.h"
#include "platform/NeverDestroyed.h"

namespace engine {
namespace {

struct SharedSoundDevice {
    bool open = false;
    std::shared_ptr<plat::SoundBuffer> silentMixBuffer;
};

SharedSoundDevice& Device()
{
    // Released with the sound objects at exit.
    static plat::NeverDestroyed<SharedSoundDevice> device;
    return *device;
}

constexpr std::uint32_t kSilentMixBytes = 0x40000;
// Time for voices stopped just before to fall silent before the output closes.
constexpr std::uint32_t kReleaseDelayMs = 200;

} // namespace

int& SoundUserCount()
{
    static int users = 0;
    return users;
}

plat::AudioMixer& SoundMixer()
{
    return plat::AudioMixer::Shared();
}

Zeph::HResult CreateSharedSoundDevice()
{
    SharedSoundDevice& device = Device();
    // Already open: a later sound object's Init reuses the same output.
    if (device.open)
        return Zeph::kResultOk;
    if (!SoundMixer().AcquireOutput())
        return Zeph::kResultFail;
    device.open = true;
    return Zeph::kResultOk;
}

bool SharedSoundDeviceExists()
{
    return Device().open;
}

Zeph::HResult StartSilentMixBuffer()
{
    SharedSoundDevice& device = Device();
    if (device.silentMixBuffer != nullptr)
        return Zeph::kResultOk;
    auto buffer = plat::SoundBuffer::Create(SoundMixer(), plat::PcmFormat{2, 44100, 16}, kSilentMixBytes);
    if (buffer == nullptr)
        return Zeph::kResultFail;
    ClearSoundBuffer(*buffer, 0);
    // On failure the buffer is not kept, so the next call tries again from scratch.
    if (!buffer->Play(true))
        return Zeph::kResultFail;
    device.silentMixBuffer = std::move(buffer);
    return Zeph::kResultOk;
}

bool SilentMixBufferRuns()
{
    return Device().silentMixBuffer != nullptr;
}

Zeph::HResult ClearSoundBuffer(plat::SoundBuffer& buffer, std::uint8_t value)
{
    buffer.Fill(value);
    return Zeph::kResultOk;
}

void ReleaseSharedSoundDevice()
{
    int& users = SoundUserCount();
    // Post-decrement: only the call that takes the count from 1 to 0 goes on to close the device.
    const int before = users--;
    if (before != 1)
        return;
    plat::SleepMs(kReleaseDelayMs);
    SharedSoundDevice& device = Device();
    // The silent buffer is stopped and dropped before the output it plays through is released.
    if (device.silentMixBuffer != nullptr) {
        device.silentMixBuffer->Stop();
        device.silentMixBuffer.reset();
    }
    if (device.open) {
        SoundMixer().ReleaseOutput();
        device.open = false;
    }
}

} // namespace engine

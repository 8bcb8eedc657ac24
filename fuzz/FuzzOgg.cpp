// Ogg Vorbis files: loaded onto a stream of the file's own format, sought,
// played and decoded for a few blocks of the offline mixer.
#include <sched.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "OggVorbisDerived.h"
#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace {

constexpr unsigned kBufferBytes = 16384;
constexpr int kLevel = 10; // a level the game sets before it plays a tune

struct Format {
    int channels = 2;
    int rate = 44100;
    bool operator==(const Format&) const = default;
};

// The channels and rate the input's identification header gives (the file's
// own format, so every stream a tune object could play reaches the decoder);
// the game's format when there is none.
Format FormatOf(const std::uint8_t* data, std::size_t size)
{
    static constexpr char kHeader[] = "\x01vorbis";
    constexpr std::size_t kHeaderChars = sizeof kHeader - 1;
    const std::uint8_t* end = data + std::min<std::size_t>(size, 256);
    const std::uint8_t* at = std::search(data, end, kHeader, kHeader + kHeaderChars);
    // Version (4 bytes), channels (1), rate (4).
    if (at == end || static_cast<std::size_t>(data + size - at) < kHeaderChars + 9)
        return {};
    return {at[kHeaderChars + 4], static_cast<int>(plat::LoadLe32(at + kHeaderChars + 5))};
}

// One tune object at a time, made again when the input's format changes: a
// tune object plays one format. Null when the mixer cannot take the format.
COggVorbisDerived* StreamsFor(const Format& format)
{
    static COggVorbisDerived* ogg = nullptr;
    static Format made;
    // The offline mixer on a clock that moves only when told, set up once.
    [[maybe_unused]] static const bool offline = [] {
        plat::UseVirtualClock(0);
        plat::AudioMixer::Shared().SetOffline(true);
        plat::SetBaseFolder(fuzzsupport::ScratchFolder());
        return true;
    }();
    if (ogg != nullptr && made == format)
        return ogg;
    if (ogg != nullptr)
        ogg->Release();
    ogg = static_cast<COggVorbisDerived*>(CreateOggVorbis());
    made = format;
    if (ogg->Init(1, kBufferBytes, false, true, format.channels, format.rate) != Zeph::kResultOk ||
        !ogg->SetVolume(0, kLevel)) {
        ogg->Release();
        ogg = nullptr;
    }
    return ogg;
}

void WaitForWorkers(COggVorbisDerived* ogg)
{
    while (!ogg->WorkersIdle())
        sched_yield();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    COggVorbisDerived* ogg = StreamsFor(FormatOf(data, size));
    // A format no tune object can play (more than two channels) still goes
    // through the load's checks, on an object of the game's format.
    if (ogg == nullptr)
        ogg = StreamsFor(Format{});
    if (ogg == nullptr)
        return 0;
    if (fuzzsupport::WriteScratchFile("tune.ogg", data, size).empty())
        return 0;
    const Zeph::OggTuneDef tune{"tune.ogg", 0.0, 0.0, 0.0, 1.0, 0};
    if (ogg->Load(0, &tune, false, false)) {
        const double length = ogg->GetLengthMs(0);
        (void)ogg->Seek(0, length / 2.0);
        ogg->Play(0);
        std::vector<std::int16_t> block(512);
        for (int i = 0; i < 8; ++i) {
            WaitForWorkers(ogg);
            plat::AudioMixer::Shared().Mix(block.data(), 256);
        }
        ogg->Stop(0);
        WaitForWorkers(ogg);
    }
    return 0;
}

#include "main/HeadlessAudio.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/Clock.h"
#include "platform/LittleEndian.h"
#include "platform/OutsideText.h"
#include "platform/RegularFile.h"

namespace {

constexpr std::uint32_t kBytesPerFrame = plat::kMixChannels * 2;
constexpr std::uint32_t kWavHeaderBytes = 44;

std::uint32_t mixStartMs = 0;
std::uint64_t framesMixed = 0;
plat::UniqueFile dump;
std::filesystem::path dumpPath;
std::uint64_t dumpDataBytes = 0;
std::uint64_t dumpDataLimit = kWavDumpDataLimit;

// Names the dump with the reason and closes it; always false.
bool FailDump(const std::string& reason)
{
    std::fprintf(stderr, "Velmora: cannot write the audio dump %s: %s\n", plat::OutsideText(dumpPath).Shown().c_str(),
                 reason.c_str());
    dump.reset();
    return false;
}

// The RIFF header for `dataBytes` of 16-bit stereo PCM at the mix rate.
std::array<unsigned char, kWavHeaderBytes> WavHeader(std::uint32_t dataBytes)
{
    std::array<unsigned char, kWavHeaderBytes> header{};
    unsigned char* p = header.data();
    std::memcpy(p, "RIFF", 4);
    plat::StoreLe32(p + 4, kWavHeaderBytes - 8 + dataBytes);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    plat::StoreLe32(p + 16, 16);
    plat::StoreLe16(p + 20, 1); // PCM
    plat::StoreLe16(p + 22, plat::kMixChannels);
    plat::StoreLe32(p + 24, plat::kMixRate);
    plat::StoreLe32(p + 28, plat::kMixRate * kBytesPerFrame);
    plat::StoreLe16(p + 32, kBytesPerFrame);
    plat::StoreLe16(p + 34, 16);
    std::memcpy(p + 36, "data", 4);
    plat::StoreLe32(p + 40, dataBytes);
    return header;
}

bool WriteAt(long offset, int whence, const unsigned char* bytes, std::size_t size)
{
    return std::fseek(dump.get(), offset, whence) == 0 && std::fwrite(bytes, 1, size, dump.get()) == size;
}

// The header is rewritten after every block, so the file is whole whenever
// the game ends; the frames that would pass the dump's limit are left out.
// False when the block could not be written whole: the dump is named with
// the reason and closed.
bool WriteToDump(const std::int16_t* samples, int frames)
{
    if (dump == nullptr)
        return true;
    const std::uint64_t room = (dumpDataLimit - dumpDataBytes) / kBytesPerFrame;
    const int kept = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(frames), room));
    std::vector<unsigned char> bytes(static_cast<std::size_t>(kept) * kBytesPerFrame);
    for (std::size_t i = 0; i < bytes.size() / 2; ++i)
        plat::StoreLe16(bytes.data() + 2 * i, static_cast<std::uint16_t>(samples[i]));
    dumpDataBytes += bytes.size();
    const auto header = WavHeader(static_cast<std::uint32_t>(dumpDataBytes));
    errno = 0;
    if (!(bytes.empty() || WriteAt(0, SEEK_END, bytes.data(), bytes.size())) ||
        !WriteAt(0, SEEK_SET, header.data(), header.size()) || std::fflush(dump.get()) != 0)
        return FailDump(errno != 0 ? std::strerror(errno) : "the write fell short");
    if (kept < frames)
        return FailDump("a WAV file holds no more than " + std::to_string(dumpDataLimit) + " bytes of sound");
    return true;
}

} // namespace

bool StartHeadlessAudio(std::uint32_t startMs, const std::filesystem::path& path, std::uint64_t dataLimit)
{
    plat::AudioMixer::Shared().SetOffline(true);
    mixStartMs = startMs;
    framesMixed = 0;
    dump.reset();
    dumpPath = path;
    dumpDataBytes = 0;
    dumpDataLimit = dataLimit;
    if (dumpPath.empty())
        return true;
    plat::WhyNotOpened why;
    dump = plat::OpenRegularFileForWriting(dumpPath, plat::WriteMode::Truncate, &why);
    if (dump == nullptr)
        return FailDump(why.reason);
    return WriteToDump(nullptr, 0);
}

bool MixHeadlessAudio(std::uint32_t nowMs)
{
    // What the music thread was asked during the frame is sent before the mix.
    plat::SettleGameTime();
    const std::uint64_t elapsedMs = static_cast<std::uint32_t>(nowMs - mixStartMs);
    const std::uint64_t due = elapsedMs * plat::kMixRate / 1000;
    std::vector<std::int16_t> block(plat::kMixFramesPerCallback * plat::kMixChannels);
    while (framesMixed < due) {
        const int frames = static_cast<int>(std::min<std::uint64_t>(due - framesMixed, plat::kMixFramesPerCallback));
        plat::AudioMixer::Shared().Mix(block.data(), frames);
        framesMixed += static_cast<std::uint64_t>(frames);
        if (!WriteToDump(block.data(), frames))
            return false;
    }
    return true;
}

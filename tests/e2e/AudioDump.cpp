/*
 * Reads a headless run's audio dump back and measures it: ReadBytes loads the whole file,
 * WavSamples walks the RIFF chunks to the "data" chunk, and WavRms takes the RMS level over a time
 * span, assuming samples start right after a 44-byte header.
 */
#include "AudioDump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace e2e {
namespace {
constexpr int kRate = 44100;
constexpr std::size_t kWavHeader = 44;
} // namespace

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string_view WavSamples(const std::string& wav)
{
    // "RIFF", its size, "WAVE", then chunks of a four-letter name, a size and the bytes.
    const auto size = [&wav](std::size_t at) {
        std::uint32_t value = 0;
        // Little-endian: bytes 10 00 00 00 give 16.
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<std::uint8_t>(wav[at + static_cast<std::size_t>(i)]);
        return std::size_t{value};
    };
    // Chunks start after the 12-byte RIFF header; an odd size is padded by one byte, so a size of
    // 5 advances 14.
    for (std::size_t at = 12; at + 8 <= wav.size(); at += 8 + size(at + 4) + (size(at + 4) & 1)) {
        if (wav.compare(at, 4, "data") == 0)
            return std::string_view(wav).substr(at + 8, size(at + 4));
    }
    return {};
}

double WavRms(const std::string& wav, double fromSeconds, double toSeconds)
{
    // Four bytes per stereo frame: 1.0 s starts at 44 + 44100 * 4 = 176444.
    const std::size_t first = kWavHeader + static_cast<std::size_t>(fromSeconds * kRate) * 4;
    const std::size_t last = std::min(wav.size(), kWavHeader + static_cast<std::size_t>(toSeconds * kRate) * 4);
    double sum = 0;
    std::size_t count = 0;
    // Steps by one 16-bit sample, so both channels are counted alike.
    for (std::size_t at = first; at + 1 < last; at += 2, ++count) {
        const auto sample =
            static_cast<std::int16_t>(static_cast<std::uint8_t>(wav[at]) | static_cast<std::uint8_t>(wav[at + 1]) << 8);
        sum += (sample / 32768.0) * (sample / 32768.0);
    }
    // -1 marks a span with no samples.
    return count == 0 ? -1 : std::sqrt(sum / static_cast<double>(count));
}

} // namespace e2e

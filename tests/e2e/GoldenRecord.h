// What a golden replay keeps of its run: a hash of every dumped frame's
// pixels, of the whole mixed audio and of each second of it. Its text form
// has a line each: "frame 120 <hash>", "audio <hash>", "audio-second 3 <hash>".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct GoldenRecord {
    std::map<int, std::uint64_t> frames; // frame number → pixel hash
    std::uint64_t audio = 0;
    std::vector<std::uint64_t> audioSeconds;

    // Hashes the mix's samples (44.1 kHz, 16-bit stereo), whole and a second at a time.
    void AddAudio(std::string_view samples);
};

std::string GoldenText(const GoldenRecord& record);
// False, with the line in `error`, when a line cannot be read.
bool ReadGolden(const std::string& text, GoldenRecord& record, std::string& error);

// Where a run parts from its golden.
struct GoldenDifference {
    std::vector<int> frames;   // the frames whose pictures differ (or were dumped by one only), in order
    bool audio = false;        // the whole mix differs
    int firstAudioSecond = -1; // the first second of the mix that differs, or -1

    bool Any() const { return !frames.empty() || audio; }
    // "frame 340 differs first (3 of 90 frames differ); the audio differs from second 12 (about frame 750)".
    std::string Describe(std::size_t framesCompared) const;
};

GoldenDifference Compare(const GoldenRecord& golden, const GoldenRecord& run);

} // namespace e2e

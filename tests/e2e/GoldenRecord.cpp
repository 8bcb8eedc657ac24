/*
 * Turns a replay run's dumped frames and mixed audio into a GoldenRecord, writes it as text, reads
 * that text back and compares two records. AddAudio fills the whole-mix hash and one hash per
 * second of samples. GoldenText writes frames in ascending order (the std::map's order), then the
 * audio line, then the seconds by index, which is the order ReadGolden needs for its audio-second
 * numbering. Compare finds the frames that differ and the first differing second of audio, and
 * GoldenDifference::Describe turns that into the sentence a failing replay reports.
 */
#include "GoldenRecord.h"

#include <algorithm>
#include <set>
#include <sstream>

#include "ContentHash.h"

namespace e2e {
namespace {

// 44100 samples a second × 2 channels × 2 bytes = 176400 bytes for each second of mix.
constexpr std::size_t kBytesPerSecond = 44100 * 2 * 2;
// Describe divides a second's milliseconds by this to name a frame: second 12 gives 12000 / 16 =
// 750.
constexpr int kMillisecondsPerFrame = 16; // the headless clock's step

// Takes one whitespace-separated token of exactly sixteen hex digits. "1234" fails on length;
// "000000000000000g" passes the length check, but stoull stops at the 'g', so used is 15 and the
// read fails. A token with no leading hex digit makes stoull throw, which is caught here.
bool ReadHash(std::istream& in, std::uint64_t& hash)
{
    std::string text;
    if (!(in >> text) || text.size() != 16)
        return false;
    std::size_t used = 0;
    try {
        hash = std::stoull(text, &used, 16);
    } catch (const std::exception&) {
        return false;
    }
    return used == 16;
}

} // namespace

void GoldenRecord::AddAudio(std::string_view samples)
{
    ContentHash whole;
    whole.AddBytes(samples);
    audio = whole.Value();
    // Cleared so that a second call replaces the per-second hashes instead of appending to them.
    audioSeconds.clear();
    // A tail shorter than a second still gets its own hash, because substr clamps the count at the
    // end. Two seconds plus 8 bytes gives three entries.
    for (std::size_t at = 0; at < samples.size(); at += kBytesPerSecond) {
        ContentHash second;
        second.AddBytes(samples.substr(at, kBytesPerSecond));
        audioSeconds.push_back(second.Value());
    }
}

std::string GoldenText(const GoldenRecord& record)
{
    std::string text;
    for (const auto& [frame, hash] : record.frames)
        text += "frame " + std::to_string(frame) + " " + HashText(hash) + "\n";
    text += "audio " + HashText(record.audio) + "\n";
    for (std::size_t second = 0; second < record.audioSeconds.size(); ++second)
        text += "audio-second " + std::to_string(second) + " " + HashText(record.audioSeconds[second]) + "\n";
    return text;
}

bool ReadGolden(const std::string& text, GoldenRecord& record, std::string& error)
{
    // The record is reset first, so nothing from an earlier read survives. Blank lines are
    // skipped, and a line of an unknown kind leaves ok false and is refused.
    record = GoldenRecord{};
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind))
            continue;
        int number = -1;
        std::uint64_t hash = 0;
        bool ok = false;
        if (kind == "frame") {
            ok = (in >> number) && number >= 0 && ReadHash(in, hash);
            record.frames[number] = hash;
        } else if (kind == "audio") {
            ok = ReadHash(in, record.audio);
        } else if (kind == "audio-second") {
            // Second numbers must run 0, 1, 2… in file order. A golden whose first such line is
            // "audio-second 1" is refused.
            ok = (in >> number) && number == static_cast<int>(record.audioSeconds.size()) && ReadHash(in, hash);
            record.audioSeconds.push_back(hash);
        }
        if (!ok) {
            error = "cannot read the golden line \"" + line + "\"";
            return false;
        }
    }
    return true;
}

std::string GoldenDifference::Describe(std::size_t framesCompared) const
{
    std::ostringstream text;
    if (!frames.empty())
        text << "frame " << frames.front() << " differs first (" << frames.size() << " of " << framesCompared
             << " frames differ)";
    if (audio) {
        text << (frames.empty() ? "" : "; ") << "the audio differs";
        if (firstAudioSecond >= 0)
            text << " from second " << firstAudioSecond << " (about frame "
                 << firstAudioSecond * 1000 / kMillisecondsPerFrame << ")";
        else
            text << " in length";
    }
    return text.str();
}

GoldenDifference Compare(const GoldenRecord& golden, const GoldenRecord& run)
{
    GoldenDifference difference;
    // The union of both sides' frames, so a frame dumped by only one side counts as differing. The
    // set's ascending order makes frames.front() the earliest differing frame.
    std::set<int> frames;
    for (const auto& [frame, hash] : golden.frames)
        frames.insert(frame);
    for (const auto& [frame, hash] : run.frames)
        frames.insert(frame);
    for (int frame : frames) {
        const auto old = golden.frames.find(frame);
        const auto now = run.frames.find(frame);
        if (old == golden.frames.end() || now == run.frames.end() || old->second != now->second)
            difference.frames.push_back(frame);
    }
    difference.audio = golden.audio != run.audio;
    for (std::size_t second = 0; second < golden.audioSeconds.size() && second < run.audioSeconds.size(); ++second)
        if (golden.audioSeconds[second] != run.audioSeconds[second]) {
            difference.firstAudioSecond = static_cast<int>(second);
            break;
        }
    // When every shared second matches but one mix is longer, the first second past the shorter
    // mix is named. For a golden with 3 seconds and a run with 2, this gives 2.
    if (difference.audio && difference.firstAudioSecond < 0 && golden.audioSeconds.size() != run.audioSeconds.size())
        difference.firstAudioSecond = static_cast<int>(std::min(golden.audioSeconds.size(), run.audioSeconds.size()));
    return difference;
}

} // namespace e2e

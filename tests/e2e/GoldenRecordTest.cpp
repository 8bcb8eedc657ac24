// The golden records' text and comparison: what the replays rely on to name
// the first frame or second of audio that parts from the golden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioDump.h"
#include "GoldenRecord.h"

namespace {

using e2e::GoldenRecord;

// Three frames, a whole-mix hash and three seconds. Each case changes a copy of this record and
// compares it with a fresh one.
GoldenRecord Sample()
{
    GoldenRecord record;
    record.frames = {{10, 0x1111}, {20, 0x2222}, {30, 0x3333}};
    record.audio = 0xABCDEF0123456789ULL;
    record.audioSeconds = {0xA, 0xB, 0xC};
    return record;
}

TEST(GoldenRecordTest, ItsTextReadsBackAndABadLineIsRefused)
{
    const std::string text = e2e::GoldenText(Sample());
    // Hashes are written as sixteen lowercase hex digits, zero-padded, which is the only form
    // ReadHash accepts.
    EXPECT_NE(text.find("frame 20 0000000000002222\n"), std::string::npos) << text;
    EXPECT_NE(text.find("audio abcdef0123456789\n"), std::string::npos) << text;
    EXPECT_NE(text.find("audio-second 2 000000000000000c\n"), std::string::npos) << text;
    GoldenRecord back;
    std::string error;
    ASSERT_TRUE(e2e::ReadGolden(text, back, error)) << error;
    EXPECT_FALSE(e2e::Compare(Sample(), back).Any());
    // Reading and writing again gives back the same bytes, so a golden file survives a rewrite
    // unchanged.
    EXPECT_EQ(e2e::GoldenText(back), text);

    // These lines are refused for, in order: a short hash, a frame that is not a number, a non-hex
    // digit, audio seconds not starting at 0, and an unknown kind.
    for (const std::string bad : {"frame 10 1234", "frame x 0000000000001111", "audio 000000000000000g",
                                  "audio-second 1 000000000000000a", "picture 10 0000000000001111"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(e2e::ReadGolden(bad + "\n", back, error));
        EXPECT_NE(error.find(bad), std::string::npos) << "the line is named";
    }
}

TEST(GoldenRecordTest, TheFirstDifferingFrameAndSecondAreNamed)
{
    struct Case {
        const char* what;
        void (*change)(GoldenRecord&);
        std::vector<int> frames;
        int firstAudioSecond;
        const char* described;
    };
    const Case cases[] = {
        {"one picture", [](GoldenRecord& r) { r.frames[20] = 0x2223; }, {20}, -1, "frame 20 differs first (1 of 3"},
        {"two pictures, named in order",
         [](GoldenRecord& r) {
             r.frames[30] = 0;
             r.frames[10] = 0;
         },
         {10, 30},
         -1,
         "frame 10 differs first (2 of 3"},
        {"a frame dumped by the run only", [](GoldenRecord& r) { r.frames[25] = 0x2525; }, {25}, -1, "frame 25"},
        {"a frame the run did not dump", [](GoldenRecord& r) { r.frames.erase(10); }, {10}, -1, "frame 10"},
        {"the audio's second second",
         [](GoldenRecord& r) {
             // The whole-mix hash is changed as well, as a real change in sound would do. Any()
             // and Describe only speak of the audio when it differs. Describe's frame is 1 × 1000
             // / 16 = 62 in integer division.
             r.audio = 1;
             r.audioSeconds[1] = 0;
         },
         {},
         1,
         "the audio differs from second 1 (about frame 62)"},
        {"a shorter mix",
         [](GoldenRecord& r) {
             r.audio = 1;
             // Seconds 0 and 1 still match, and the run has 2 seconds against the golden's 3, so
             // Compare names second 2.
             r.audioSeconds.pop_back();
         },
         {},
         2,
         "from second 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GoldenRecord run = Sample();
        c.change(run);
        const e2e::GoldenDifference difference = e2e::Compare(Sample(), run);
        EXPECT_TRUE(difference.Any());
        EXPECT_EQ(difference.frames, c.frames);
        EXPECT_EQ(difference.firstAudioSecond, c.firstAudioSecond);
        // The count Describe prints is the golden's frame count, 3 here, as the replay test passes
        // it.
        const std::string described = difference.Describe(Sample().frames.size());
        EXPECT_NE(described.find(c.described), std::string::npos) << described;
    }
}

TEST(GoldenRecordTest, TheMixIsHashedASecondAtATimeFromItsDataChunk)
{
    // A WAV file with a chunk before "data", as some writers put one.
    const auto le32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
    };
    // 44100 × 4 × 2 + 8 = 352808 bytes: two seconds of 176400 bytes, then 8 bytes, which are two
    // stereo 16-bit sample frames.
    const std::string samples(44100 * 4 * 2 + 8, '\x01'); // two seconds and two frames of samples
    // The LIST chunk has an odd size, 3, followed by one pad byte, since RIFF chunks are padded to
    // an even length. WavSamples is expected to skip the chunk and its pad to reach "data".
    const std::string wav = "RIFF" + le32(0) + "WAVE" + "LIST" + le32(3) + "abc" + std::string(1, '\0') + "data" +
                            le32(samples.size()) + samples;
    ASSERT_EQ(e2e::WavSamples(wav), samples);
    // A header with no data chunk yields no samples.
    EXPECT_TRUE(e2e::WavSamples("RIFF....WAVE").empty());

    GoldenRecord whole;
    whole.AddAudio(samples);
    ASSERT_EQ(whole.audioSeconds.size(), 3u) << "two whole seconds and the rest";
    EXPECT_EQ(whole.audioSeconds[0], whole.audioSeconds[1]) << "the same samples hash alike";
    std::string changed = samples;
    // Byte 176405 lies in the second second (bytes 176400 to 352799), so Compare names second 1.
    changed[44100 * 4 + 5] = '\x02';
    GoldenRecord other;
    other.AddAudio(changed);
    const e2e::GoldenDifference difference = e2e::Compare(whole, other);
    EXPECT_TRUE(difference.audio);
    EXPECT_EQ(difference.firstAudioSecond, 1);
}

} // namespace

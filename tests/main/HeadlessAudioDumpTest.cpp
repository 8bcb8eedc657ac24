// The audio dump is a WAV file, whose sizes are 32-bit fields: a run that
// mixes more than the file can say stops the dump at its limit, the header
// still whole, and names the dump; the run then ends as at any failed dump.
// The limit is handed to the dump here, small, so a test reaches it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "TempFolder.h"
#include "main/HeadlessAudio.h"
#include "platform/LittleEndian.h"

namespace {

constexpr std::uint32_t kStartMs = 5000;
constexpr std::size_t kHeaderBytes = 44;

struct WavSizes {
    std::uint64_t file = 0;
    std::uint32_t riff = 0; // what follows the RIFF size field
    std::uint32_t data = 0;
};

WavSizes ReadSizes(const std::filesystem::path& path)
{
    const std::string wav = testsupport::ReadWholeFile(path);
    WavSizes sizes;
    sizes.file = wav.size();
    if (wav.size() >= kHeaderBytes) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(wav.data());
        sizes.riff = plat::LoadLe32(bytes + 4);
        sizes.data = plat::LoadLe32(bytes + 40);
    }
    return sizes;
}

TEST(HeadlessAudioDumpTest, TheProgramsLimitIsTheMostSoundAWavFileCanSayInWholeFrames)
{
    // The RIFF size counts the 36 header bytes after it, and the data too.
    EXPECT_LE(kWavDumpDataLimit + 36, std::numeric_limits<std::uint32_t>::max());
    EXPECT_GT(kWavDumpDataLimit + 36 + 4, std::numeric_limits<std::uint32_t>::max()) << "a whole frame more fits";
    EXPECT_EQ(kWavDumpDataLimit % 4, 0u);
}

TEST(HeadlessAudioDumpTest, ADumpStopsAtItsLimitWithAWholeHeaderAndIsNamed)
{
    struct Case {
        const char* name;
        std::uint64_t limit;
        std::uint32_t mixedMs;  // mixed in one go from the start
        bool fits;              // whether that mix stays within the limit
        std::uint64_t dataKept; // the sound the dump holds afterwards
    };
    const Case cases[] = {
        // 100 ms are 4410 frames of 16-bit stereo, 17640 bytes.
        {"a mix that ends on the limit", 17640, 100, true, 17640},
        {"a mix past it", 17640, 101, false, 17640},
        {"a limit inside a frame keeps whole frames", 1002, 100, false, 1000},
        {"a limit inside the first block", 4, 100, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempFolder folder;
        const std::filesystem::path dump = folder / "mix.wav";
        ASSERT_TRUE(StartHeadlessAudio(kStartMs, dump, c.limit));
        testing::internal::CaptureStderr();
        const bool mixed = MixHeadlessAudio(kStartMs + c.mixedMs);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(mixed, c.fits) << errors;
        if (c.fits) {
            EXPECT_EQ(errors, "");
        } else {
            const std::string named = "Velmora: cannot write the audio dump " + dump.string() + ": ";
            EXPECT_EQ(errors.rfind(named, 0), 0u) << errors;
            EXPECT_NE(errors.find(std::to_string(c.limit) + " bytes"), std::string::npos) << errors;
        }
        const WavSizes sizes = ReadSizes(dump);
        EXPECT_EQ(sizes.file, kHeaderBytes + c.dataKept);
        EXPECT_EQ(sizes.data, c.dataKept);
        EXPECT_EQ(sizes.riff, sizes.file - 8);

        // A failed dump is closed: the mix goes on without it, and it stays as it was.
        if (!c.fits) {
            testing::internal::CaptureStderr();
            EXPECT_TRUE(MixHeadlessAudio(kStartMs + 2 * c.mixedMs));
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_EQ(ReadSizes(dump).file, sizes.file);
        }
    }
    ASSERT_TRUE(StartHeadlessAudio(kStartMs, {})); // no dump open past the test
}

} // namespace

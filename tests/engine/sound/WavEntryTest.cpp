/*
 * Tests engine::ReadWavEntry, which takes an entry's bytes and its length within the pack and,
 * when it accepts them, returns the channels, sample rate and bits per sample plus the offset and
 * size of the data chunk. Each entry is built from the fixture's Riff, Chunk, Format and Pcm16
 * helpers. The table checks which format chunk sizes, chunk orders, odd lengths, sample formats
 * and declared sizes are accepted. It then checks, for each accepted entry, that the offset and
 * size point at exactly the data bytes. The last checks cover the format fields, an entry cut
 * short, and a null pointer.
 */
#include <gtest/gtest.h>

#include "WavEntry.h"
#include "WavFixture.h"

using namespace wavfixture;

namespace {

TEST(WavEntry, ReadsTheFormatAndFindsTheDataInsideTheEntry)
{
    // Four 16-bit samples make eight bytes, which is two stereo frames.
    const Bytes pcm = Pcm16({1, -2, 3, -4});
    // Three bytes: an odd length, which needs a pad byte after a chunk and is still valid data for
    // 8-bit mono.
    const Bytes odd{1, 2, 3};
    struct Case {
        const char* name;
        Bytes file;
        bool accepted;
        // This is left empty for refused cases; it is only compared when the case is accepted.
        Bytes data; // expected data chunk when accepted
    };
    // Sizes 16, 17 and 18 of the format chunk are accepted, and 14, 15, 19 and 40 are refused. A
    // third argument to Chunk declares a size other than the bytes present, such as 1000 for eight
    // bytes of data.
    const Case cases[] = {
        {"format chunk of 16", Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("data", pcm)}), true, pcm},
        {"format chunk of 18", Riff({Chunk("fmt ", Format(2, 22050, 16, 18)), Chunk("data", pcm)}), true, pcm},
        {"format chunk of 40 refused", Riff({Chunk("fmt ", Format(2, 22050, 16, 40)), Chunk("data", pcm)}), false, {}},
        {"format chunk of 14 refused", Riff({Chunk("fmt ", Format(2, 22050, 16, 14)), Chunk("data", pcm)}), false, {}},
        {"format chunk of 15 refused", Riff({Chunk("fmt ", Format(2, 22050, 16, 15)), Chunk("data", pcm)}), false, {}},
        {"format chunk of 19 refused", Riff({Chunk("fmt ", Format(2, 22050, 16, 19)), Chunk("data", pcm)}), false, {}},
        {"format chunk of 17 padded", Riff({Chunk("fmt ", Format(2, 22050, 16, 17)), Chunk("data", pcm)}), true, pcm},
        {"LIST before data",
         Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("LIST", Bytes(26, 'x')), Chunk("data", pcm)}), true, pcm},
        {"only \"data\" names the data",
         Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("datx", Bytes(8, 'x')), Chunk("data", pcm)}), true, pcm},
        {"odd chunk padded", Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("note", odd), Chunk("data", pcm)}), true,
         pcm},
        {"odd data of 8-bit mono", Riff({Chunk("fmt ", Format(1, 8000, 8)), Chunk("data", odd)}), true, odd},
        {"no data chunk", Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("LIST", Bytes(8, 'x'))}), false, {}},
        {"data longer than the entry",
         Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("data", pcm, 1000)}),
         false,
         {}},
        {"chunk before data runs past the entry",
         Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("LIST", Bytes(4, 'x'), 0xFFFFFFF0), Chunk("data", pcm)}),
         false,
         {}},
        {"empty data", Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("data", {})}), false, {}},
        {"data of one frame", Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("data", Pcm16({5, 6}))}), true,
         Pcm16({5, 6})},
        {"float samples refused", Riff({Chunk("fmt ", Format(2, 22050, 32, 16, 3)), Chunk("data", pcm)}), false, {}},
        {"24-bit refused", Riff({Chunk("fmt ", Format(2, 22050, 24)), Chunk("data", pcm)}), false, {}},
        {"six channels refused", Riff({Chunk("fmt ", Format(6, 22050, 16)), Chunk("data", pcm)}), false, {}},
        {"too short for a format", Bytes{'R', 'I', 'F', 'F', 0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        const auto wav = engine::ReadWavEntry(c.file.data(), c.file.size());
        ASSERT_EQ(wav.has_value(), c.accepted) << c.name;
        // A refused case has nothing more to check.
        if (!wav)
            continue;
        // The offset counts from the start of the entry, so the span [dataOffset, dataOffset +
        // dataBytes) must give back exactly the expected data bytes.
        EXPECT_EQ(Bytes(c.file.begin() + static_cast<long>(wav->dataOffset),
                        c.file.begin() + static_cast<long>(wav->dataOffset + wav->dataBytes)),
                  c.data)
            << c.name;
    }
    // A plain stereo, 22050 Hz, 16-bit entry, read again to check the format fields.
    const Bytes file = Riff({Chunk("fmt ", Format(2, 22050, 16)), Chunk("data", pcm)});
    const auto wav = engine::ReadWavEntry(file.data(), file.size());
    EXPECT_EQ(wav->format.channels, 2);
    EXPECT_EQ(wav->format.sampleRate, 22050);
    EXPECT_EQ(wav->format.bitsPerSample, 16);
    // The entry ends where the pack says, even when more bytes follow in memory.
    EXPECT_FALSE(engine::ReadWavEntry(file.data(), file.size() - 1).has_value());
    // Also when the entry ends inside a chunk's header: seven of its eight bytes
    // are the entry's, the data's size lies past it.
    const Bytes head = Riff({Chunk("fmt ", Format(2, 22050, 16))});
    // The whole data chunk follows the format chunk in memory, so only the given length keeps the
    // reader from seeing its size field.
    Bytes cut = head;
    const Bytes data = Chunk("data", pcm);
    cut.insert(cut.end(), data.begin(), data.end());
    EXPECT_FALSE(engine::ReadWavEntry(cut.data(), head.size() + 7).has_value());
    // A null pointer is refused even with a length that would otherwise be valid.
    EXPECT_FALSE(engine::ReadWavEntry(nullptr, file.size()).has_value());
}

} // namespace

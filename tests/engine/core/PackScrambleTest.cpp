/*
 * Checks the pack block transform from outside. ScrambleWords and UnscrambleWords must undo each
 * other for each of the five block kinds, and a word's result must depend on its place and on the
 * block's length. The byte form must match the word form when its bytes are read as little-endian
 * words. Fixed inputs must keep giving the recorded words.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PackScramble.h"
#include "platform/LittleEndian.h"

namespace {

TEST(PackScrambleTest, EveryBlockKindRoundTripsAndDiffersByPositionAndLength)
{
    const packformat::Block blocks[] = {packformat::Block::Count, packformat::Block::Offsets,
                                        packformat::Block::ByteLengths, packformat::Block::WordLengths,
                                        packformat::Block::EntryData};
    for (auto block : blocks) {
        std::vector<std::uint32_t> words(37, 0);
        // After the word count come the index of the first word and the length of the whole block
        // in words; here it is all of a 37-word block, from word 0.
        packformat::ScrambleWords(block, words.data(), words.size(), 0, 37);
        // Equal plain words scramble differently at different places.
        EXPECT_NE(words[0], words[1]);
        std::vector<std::uint32_t> otherLength(37, 0);
        // The same zeros, but the block is said to be 38 words long: the length feeds the
        // transform, so word 5 must come out different.
        packformat::ScrambleWords(block, otherLength.data(), otherLength.size(), 0, 38);
        EXPECT_NE(words[5], otherLength[5]);
        // Unscrambling with the same kind, start and length must give back all 37 zeros.
        packformat::UnscrambleWords(block, words.data(), words.size(), 0, 37);
        EXPECT_EQ(words, std::vector<std::uint32_t>(37, 0));
    }
}

TEST(PackScrambleTest, ByteAndWordFormsAgree)
{
    std::vector<std::uint32_t> words = {0x04030201u, 0x08070605u};
    unsigned char bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Words 3 and 4 of a 10-word block. The byte array holds the same two words stored
    // little-endian, so 0x04030201 is the bytes 1, 2, 3, 4.
    packformat::ScrambleWords(packformat::Block::EntryData, words.data(), 2, 3, 10);
    packformat::ScrambleBytes(packformat::Block::EntryData, bytes, 2, 3, 10);
    for (int i = 0; i < 2; ++i) {
        // Each scrambled 4-byte group, read little-endian, must equal the scrambled word at the
        // same place.
        EXPECT_EQ(plat::LoadLe32(bytes + i * 4), words[static_cast<std::size_t>(i)]);
    }
}

// The packs on disk were written with this transform: the words it gives
// stay as they are, so packs made earlier still read.
TEST(PackScrambleTest, TheTransformOnDiskStaysAsWritten)
{
    const packformat::Block blocks[] = {packformat::Block::Count, packformat::Block::Offsets,
                                        packformat::Block::ByteLengths, packformat::Block::WordLengths,
                                        packformat::Block::EntryData};
    // Words 5, 6 and 7 of a block of 9.
    const std::uint32_t expected[5][3] = {
        {0x4F6E4707u, 0xBD0EE93Fu, 0x3FC586F3u}, {0xC30CA378u, 0x5E2E8203u, 0x1CE8AA90u},
        {0x209EFAB9u, 0x533F8046u, 0x219FB64Au}, {0x03D145BCu, 0xF27132CEu, 0x14C782B3u},
        {0x5FC737ACu, 0x73C1EFBBu, 0xDDBD5772u},
    };
    for (int b = 0; b < 5; ++b) {
        // Zero, a mixed pattern and all ones, so both clear and set bits are checked in every
        // position.
        std::uint32_t words[3] = {0x00000000u, 0x12345678u, 0xFFFFFFFFu};
        packformat::ScrambleWords(blocks[b], words, 3, 5, 9);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(words[i], expected[b][i]) << "block " << b << " word " << i;
    }
}

TEST(PackScrambleTest, UnscramblingBytesStopsAtTheLastWordAsked)
{
    unsigned char bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Only two words, bytes 0 to 7, are asked for out of a 3-word block. The third word, bytes 8
    // to 11, must keep its plain value, 0x0C0B0A09.
    packformat::UnscrambleBytes(packformat::Block::EntryData, bytes, 2, 0, 3);
    EXPECT_EQ(plat::LoadLe32(bytes + 8), 0x0C0B0A09u);
}

} // namespace

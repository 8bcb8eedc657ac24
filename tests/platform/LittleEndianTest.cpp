/*
 * Tests the plat little-endian helpers. LoadLe and StoreLe read and write fixed-width fields
 * through raw pointers at any offset. ReadLe and WriteLe take a vector and an offset, and they
 * refuse a field that does not lie wholly inside it by returning an empty optional or false. The
 * tests run from raw loads and stores, through a table of offsets at the buffer's end and near the
 * top of size_t, to checked reads that keep the sign and eight-byte fields that round-trip.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/LittleEndian.h"

namespace {

// Fields at odd offsets: the reads never assume alignment.
const std::array<unsigned char, 9> kBytes = {0xAA, 0x01, 0x02, 0x03, 0x84, 0xFE, 0xFF, 0xFF, 0xFF};

TEST(LittleEndian, LoadsTakeTheLowByteFirstAtAnyOffset)
{
    // From offset 1 the bytes are 01 02, so taking the low byte first gives 0x0201.
    EXPECT_EQ(plat::LoadLe16(kBytes.data() + 1), 0x0201u);
    EXPECT_EQ(plat::LoadLe32(kBytes.data() + 1), 0x84030201u);
    // Offset 5 reads FE FF, which is 0xFFFE, or -2 as a signed 16-bit value; offset 3 reads 03 84,
    // and the 0x84 high byte makes it negative.
    EXPECT_EQ(plat::LoadLeI16(kBytes.data() + 5), -2);
    EXPECT_EQ(plat::LoadLeI16(kBytes.data() + 3), static_cast<std::int16_t>(0x8403));
    EXPECT_EQ(plat::LoadLeI32(kBytes.data() + 5), -2);
    // The eight bytes from offset 1 end in FE FF FF FF, which become the high word 0xFFFFFFFE.
    EXPECT_EQ(plat::LoadLe64(kBytes.data() + 1), 0xFFFFFFFE'84030201u);
    const unsigned char lowest[4] = {0x00, 0x00, 0x00, 0x80};
    // Only the top bit of the last byte is set, which must give the lowest int32 rather than
    // overflow.
    EXPECT_EQ(plat::LoadLeI32(lowest), std::numeric_limits<std::int32_t>::min());
}

TEST(LittleEndian, StoresWriteOnlyTheirOwnBytes)
{
    std::array<unsigned char, 8> bytes{};
    // 0x5A marks bytes that no store should touch, so bytes 0 and 7 must keep it.
    bytes.fill(0x5A);
    plat::StoreLe32(bytes.data() + 1, 0x12345678u);
    plat::StoreLe16(bytes.data() + 5, 0xFFFF9ABCu); // bits above 16 are dropped
    EXPECT_EQ(bytes, (std::array<unsigned char, 8>{0x5A, 0x78, 0x56, 0x34, 0x12, 0xBC, 0x9A, 0x5A}));
    EXPECT_EQ(plat::LoadLe32(bytes.data() + 1), 0x12345678u);
}

struct CheckedCase {
    const char* name;
    std::size_t size;
    std::size_t at;
    std::size_t width; // 2, 4 or 8
    // Expected result, true when at plus width is no more than size: size 10 at 8 width 2 fits, at
    // 9 does not.
    bool inside;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const CheckedCase& c, std::ostream* out)
{
    *out << c.name;
}

class CheckedField : public ::testing::TestWithParam<CheckedCase> {};

// A field counts as inside only when every byte of it is; offsets near the
// top of the address range must not wrap round into the buffer.
TEST_P(CheckedField, ReadsAndWritesOnlyInsideTheBuffer)
{
    const CheckedCase& c = GetParam();
    // Filled with 0x11 so that any 0x22 byte written by a refused write would show against before.
    std::vector<unsigned char> bytes(c.size, 0x11);
    const std::vector<unsigned char> before = bytes;
    if (c.width == 2) {
        EXPECT_EQ(plat::ReadLe<std::uint16_t>(bytes, c.at).has_value(), c.inside);
        EXPECT_EQ(plat::ReadLe<std::int16_t>(bytes, c.at).has_value(), c.inside);
        EXPECT_EQ(plat::WriteLe<std::uint16_t>(bytes, c.at, 0x2222), c.inside);
    } else if (c.width == 4) {
        EXPECT_EQ(plat::ReadLe<std::uint32_t>(bytes, c.at).has_value(), c.inside);
        EXPECT_EQ(plat::ReadLe<std::int32_t>(bytes, c.at).has_value(), c.inside);
        EXPECT_EQ(plat::WriteLe<std::uint32_t>(bytes, c.at, 0x22222222u), c.inside);
    } else {
        EXPECT_EQ(plat::ReadLe<std::uint64_t>(bytes, c.at).has_value(), c.inside);
        EXPECT_EQ(plat::WriteLe<std::uint64_t>(bytes, c.at, 0x2222222222222222u), c.inside);
    }
    // Only refused writes are compared, since an accepted one has changed the buffer.
    if (!c.inside) {
        EXPECT_EQ(bytes, before) << "a refused write leaves the buffer as it was";
    }
}

// At these offsets a plain at + width sum wraps: kTop - 1 + 2 gives 0, kTop + 4 gives 3, and kTop
// - 3 + 8 gives 4, each small enough to pass as inside.
constexpr std::size_t kTop = std::numeric_limits<std::size_t>::max();

// The last argument names each instance after the case's name field.
INSTANTIATE_TEST_SUITE_P(
    LittleEndian, CheckedField,
    ::testing::Values(
        CheckedCase{"Word16AtTheStart", 2, 0, 2, true}, CheckedCase{"Word16EndingAtTheEnd", 10, 8, 2, true},
        CheckedCase{"Word16OneBytePastTheEnd", 10, 9, 2, false}, CheckedCase{"Word16AtTheEnd", 10, 10, 2, false},
        CheckedCase{"Word32EndingAtTheEnd", 10, 6, 4, true}, CheckedCase{"Word32OneBytePastTheEnd", 10, 7, 4, false},
        CheckedCase{"Word32InAnEmptyBuffer", 0, 0, 4, false}, CheckedCase{"Word32FarPastTheEnd", 10, 1000, 4, false},
        CheckedCase{"Word64EndingAtTheEnd", 10, 2, 8, true}, CheckedCase{"Word64OneBytePastTheEnd", 10, 3, 8, false},
        CheckedCase{"Word16AtTheTopOfTheRange", 10, kTop - 1, 2, false},
        CheckedCase{"Word32AtTheTopOfTheRange", 10, kTop, 4, false},
        CheckedCase{"Word64AtTheTopOfTheRange", 10, kTop - 3, 8, false}),
    [](const testing::TestParamInfo<CheckedCase>& param) { return std::string(param.param.name); });

TEST(LittleEndian, CheckedReadsGiveTheValueAndSign)
{
    const std::vector<unsigned char> bytes(kBytes.begin(), kBytes.end());
    EXPECT_EQ(plat::ReadLe<std::uint32_t>(bytes, 1), 0x84030201u);
    // Offset 7 holds FF FF, which is -1 read as int16_t and 0xFFFF read as uint16_t.
    EXPECT_EQ(plat::ReadLe<std::int16_t>(bytes, 7), -1);
    EXPECT_EQ(plat::ReadLe<std::uint16_t>(bytes, 7), 0xFFFFu);
    std::vector<unsigned char> out(6, 0);
    ASSERT_TRUE(plat::WriteLe<std::int32_t>(out, 2, -2));
    // -2 goes out in two's complement as FE FF FF FF at bytes 2 to 5, and bytes 0, 1 stay zero.
    EXPECT_EQ(out, (std::vector<unsigned char>{0, 0, 0xFE, 0xFF, 0xFF, 0xFF}));
    // All eight bytes of a wide field go out and come back.
    std::vector<unsigned char> wide(9, 0);
    ASSERT_TRUE(plat::WriteLe<std::uint64_t>(wide, 1, 0x0102030405060708u));
    // The low byte 08 lands first at offset 1 and the high byte 01 last at offset 8.
    EXPECT_EQ(wide, (std::vector<unsigned char>{0, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(plat::ReadLe<std::uint64_t>(wide, 1), 0x0102030405060708u);
}

} // namespace

// The engine library's file check on small ELF files made here: where the
// loader reads the library's dynamic section, its load segments must have
// put memory, or the loader dies inside itself with SIGSEGV before the game
// could say a word.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "main/LibraryFileCheck.h"

namespace {

// ELF64 program header types.
constexpr std::uint32_t kLoad = 1, kDynamic = 2;

struct Segment {
    std::uint32_t type;
    std::uint64_t address;
    std::uint64_t memoryBytes;
};

void Put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 64-bit little-endian ELF file of headers alone: its segments take no
// bytes from the file, and it has no sections.
std::string ElfFileOf(const std::vector<Segment>& segments)
{
    constexpr std::size_t kHeaderBytes = 64, kSegmentBytes = 56;
    std::string bytes(kHeaderBytes + kSegmentBytes * segments.size(), '\0');
    bytes[0] = 0x7F;
    bytes.replace(1, 3, "ELF");
    Put(bytes, 4, 2, 1); // 64-bit
    Put(bytes, 5, 1, 1); // little-endian
    Put(bytes, 6, 1, 1); // version
    Put(bytes, 32, kHeaderBytes, 8);
    Put(bytes, 54, kSegmentBytes, 2);
    Put(bytes, 56, segments.size(), 2);
    Put(bytes, 58, 64, 2);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::size_t at = kHeaderBytes + i * kSegmentBytes;
        Put(bytes, at, segments[i].type, 4);
        Put(bytes, at + 16, segments[i].address, 8);
        Put(bytes, at + 40, segments[i].memoryBytes, 8);
    }
    return bytes;
}

TEST(LibraryFileCheckTest, ADynamicSegmentMustLieInsideALoadSegment)
{
    // Two load segments with a gap between them: 0x0000-0x1000 and 0x3000-0x5000.
    const Segment firstLoad{kLoad, 0x0000, 0x1000}, secondLoad{kLoad, 0x3000, 0x2000};
    struct Case {
        const char* name;
        std::uint64_t address;
        std::uint64_t memoryBytes;
        bool refused;
        // The dynamic segment's header comes before the load segments' in the table.
        bool listedFirst = false;
    };
    const Case cases[] = {
        {"inside the first load segment", 0x0100, 0x200, false},
        {"starting where the second load segment starts", 0x3000, 0x200, false},
        {"ending where the second load segment ends", 0x4E00, 0x200, false},
        {"inside, its header before the load segments'", 0x3100, 0x200, false, true},
        {"past every load segment", 0x9000, 0x200, true},
        {"in the gap between the load segments", 0x1800, 0x200, true},
        {"past every load segment, its header first", 0x9000, 0x200, true, true},
        {"starting inside a load segment and running past its end", 0x0F00, 0x200, true},
        {"starting before a load segment and running into it", 0x2F00, 0x200, true},
        {"running one byte past the last load segment", 0x4E00, 0x201, true},
        {"running past the top of memory", 0x3100, ~std::uint64_t{0} - 0x80, true},
        // Its size says nothing to the loader, which reads entries from the
        // address on until the last: that address must be memory.
        {"of no bytes, where the last load segment ends", 0x5000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Segment dynamic{kDynamic, c.address, c.memoryBytes};
        const std::vector<Segment> segments = c.listedFirst ? std::vector<Segment>{dynamic, firstLoad, secondLoad}
                                                            : std::vector<Segment>{firstLoad, secondLoad, dynamic};
        testsupport::TempFolder folder;
        const auto path = folder / "libZeph.so";
        testsupport::WriteWholeFile(path, ElfFileOf(segments));
        const std::optional<std::string> fault = LibraryFileFault(path);
        const std::string said = fault.value_or("no fault");
        // A refusal names the dynamic segment by its place in the table.
        if (c.refused)
            EXPECT_EQ(said.rfind("segment " + std::to_string(c.listedFirst ? 0 : 2) + " ", 0), 0u) << said;
        else
            EXPECT_EQ(fault, std::nullopt) << said;
    }
}

} // namespace

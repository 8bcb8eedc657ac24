// The engine library's file check on small ELF files made here: where the
// loader reads the library's dynamic section, its load segments must have
// put memory, from the dynamic segment's own file bytes, or the loader dies
// inside itself with SIGSEGV before the game could say a word.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "main/LibraryFileCheck.h"
#include "platform/RegularFile.h"

namespace {

// The check of a library file of `bytes`, opened as start-up opens it.
std::optional<std::string> FaultOfLibraryFile(const std::string& bytes)
{
    testsupport::TempFolder folder;
    const auto path = folder / "libZeph.so";
    testsupport::WriteWholeFile(path, bytes);
    const plat::UniqueFile library = plat::OpenRegularFileForReading(path);
    EXPECT_NE(library, nullptr);
    return library ? LibraryFileFault(library.get()) : std::optional<std::string>("not opened");
}

// ELF64 program header types.
constexpr std::uint32_t kLoad = 1, kDynamic = 2, kRelro = 0x6474E552;

// A segment whose bytes come from the file at the offset equal to its
// address, the way a linker lays a library out; `fileBytes` of them.
struct Segment {
    std::uint32_t type;
    std::uint64_t address;
    std::uint64_t memoryBytes;
    std::uint64_t fileBytes;
    std::uint64_t offset = address;
};

void Put(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 64-bit little-endian ELF file of its headers and the bytes its segments
// take from it (zeros), with no sections.
std::string ElfFileOf(const std::vector<Segment>& segments)
{
    constexpr std::size_t kHeaderBytes = 64, kSegmentBytes = 56;
    std::size_t fileBytes = kHeaderBytes + kSegmentBytes * segments.size();
    for (const Segment& segment : segments)
        fileBytes = std::max<std::size_t>(fileBytes, segment.offset + segment.fileBytes);
    std::string bytes(fileBytes, '\0');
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
        Put(bytes, at + 8, segments[i].offset, 8);
        Put(bytes, at + 16, segments[i].address, 8);
        Put(bytes, at + 32, segments[i].fileBytes, 8);
        Put(bytes, at + 40, segments[i].memoryBytes, 8);
    }
    return bytes;
}

// Checks a library of `segments` and expects it refused, naming the dynamic
// segment by its place `dynamicAt` in the table, or accepted.
void ExpectDynamicSegmentJudged(const std::vector<Segment>& segments, bool refused, std::size_t dynamicAt)
{
    const std::optional<std::string> fault = FaultOfLibraryFile(ElfFileOf(segments));
    const std::string said = fault.value_or("no fault");
    if (refused)
        EXPECT_EQ(said.rfind("segment " + std::to_string(dynamicAt) + " ", 0), 0u) << said;
    else
        EXPECT_EQ(fault, std::nullopt) << said;
}

TEST(LibraryFileCheckTest, ADynamicSegmentMustLieInsideALoadSegment)
{
    // Two load segments with a gap between them: 0x0000-0x1000 and 0x3000-0x5000.
    const Segment firstLoad{kLoad, 0x0000, 0x1000, 0x1000}, secondLoad{kLoad, 0x3000, 0x2000, 0x2000};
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
        const Segment dynamic{kDynamic, c.address, c.memoryBytes, std::min<std::uint64_t>(c.memoryBytes, 0x200)};
        const std::vector<Segment> segments = c.listedFirst ? std::vector<Segment>{dynamic, firstLoad, secondLoad}
                                                            : std::vector<Segment>{firstLoad, secondLoad, dynamic};
        ExpectDynamicSegmentJudged(segments, c.refused, c.listedFirst ? 0 : 2);
    }
}

// The loader reads the dynamic section from memory, where the load segment
// holding its address put that segment's file bytes: the dynamic segment's
// own file bytes must be those, or the loader reads other bytes as the
// library's dynamic entries and dies inside itself.
TEST(LibraryFileCheckTest, ADynamicSegmentMustBeItsLoadSegmentsFileBytesAtItsAddress)
{
    // Laid out as a linker lays a library out: the file's first 0x1000 bytes
    // at address 0, then 0x1800 bytes from offset 0x2000 at address 0x3000,
    // whose memory runs on to 0x5000 with nothing from the file.
    const Segment firstLoad{kLoad, 0x0000, 0x1000, 0x1000};
    const Segment secondLoad{kLoad, 0x3000, 0x2000, 0x1800, 0x2000};
    struct Case {
        const char* name;
        std::uint64_t address;
        std::uint64_t offset;
        bool refused;
    };
    const Case cases[] = {
        {"at its own file bytes", 0x3100, 0x2100, false},
        {"ending where its load segment's file bytes end", 0x4600, 0x3600, false},
        {"its file bytes elsewhere in the same load segment", 0x3100, 0x2300, true},
        {"its file bytes at the offset equal to its address", 0x3100, 0x3100, true},
        {"its file bytes in another load segment", 0x3100, 0x0100, true},
        {"where its load segment takes nothing from the file", 0x4900, 0x3900, true},
        {"running from its load segment's file bytes on past them", 0x4700, 0x3700, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Segment dynamic{kDynamic, c.address, 0x200, 0x200, c.offset};
        ExpectDynamicSegmentJudged({firstLoad, secondLoad, dynamic}, c.refused, 2);
    }
}

// After relocating, the loader makes the pages of the RELRO range read-only,
// whatever they hold: a range outside the library's own memory (one that
// wraps past the top of memory lands just below the library) takes writes
// away from another library's pages, and the game dies later when that
// library writes there.
TEST(LibraryFileCheckTest, ARelroRangeMustLieInTheLibrarysMemory)
{
    // Load segments at 0x10000-0x20000 and from 0x30000 to the end of the
    // last page, or 0x100 bytes short of it (0x3FF00): either way the
    // library's memory is their pages, 0x10000-0x40000, with pages of any
    // size up to 64 KiB. A linker ends the RELRO range where that page ends.
    const Segment firstLoad{kLoad, 0x10000, 0x10000, 0x1000};
    constexpr std::uint64_t kToThePageEnd = 0x10000, kShortOfThePageEnd = 0xFF00;
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    struct Case {
        const char* name;
        std::uint64_t address;
        std::uint64_t memoryBytes;
        bool refused;
        std::uint64_t lastLoadBytes = kShortOfThePageEnd;
    };
    const Case cases[] = {
        {"inside a load segment", 0x30000, 0x8000, false},
        {"ending where the library's last page ends", 0x38000, 0x8000, false},
        {"ending where the library's last page and load segment end", 0x38000, 0x8000, false, kToThePageEnd},
        {"over the gap between the load segments", 0x18000, 0x20000, false},
        {"wrapping past the top of memory", ~std::uint64_t{0xFFFF}, 0x30000, true},
        {"running past the library's memory", 0x38000, 0x18000, true},
        {"running a page past the library's memory", 0x38000, 0x8000 + page, true, kToThePageEnd},
        {"starting below the library's memory", 0x0000, 0x20000, true},
        {"past every load segment", 0x50000, 0x10000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Segment secondLoad{kLoad, 0x30000, c.lastLoadBytes, 0x1000};
        const Segment relro{kRelro, c.address, c.memoryBytes, 0, 0x1000};
        const std::optional<std::string> fault = FaultOfLibraryFile(ElfFileOf({firstLoad, secondLoad, relro}));
        const std::string said = fault.value_or("no fault");
        if (c.refused)
            EXPECT_EQ(said.rfind("segment 2 ", 0), 0u) << said;
        else
            EXPECT_EQ(fault, std::nullopt) << said;
    }
}

} // namespace

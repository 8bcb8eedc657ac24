#include "main/LibraryFileCheck.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/LittleEndian.h"
#include "platform/RegularFile.h"

namespace {

static_assert(sizeof(std::size_t) >= sizeof(std::uint64_t), "file offsets are checked as sizes");

// The ELF64 file header, a program header and a section header, and the
// fields of them that place the file's contents.
constexpr std::size_t kFileHeaderBytes = 64;
constexpr std::size_t kProgramHeaderBytes = 56;
constexpr std::size_t kSectionHeaderBytes = 64;
constexpr unsigned char kElfMagic[4] = {0x7F, 'E', 'L', 'F'};
constexpr unsigned char kClass64 = 2;
constexpr unsigned char kLittleEndian = 1;
constexpr std::size_t kClassAt = 4, kByteOrderAt = 5;
constexpr std::size_t kProgramTableAt = 32, kSectionTableAt = 40;
constexpr std::size_t kProgramEntryBytesAt = 54, kProgramCountAt = 56;
constexpr std::size_t kSectionEntryBytesAt = 58, kSectionCountAt = 60;
constexpr std::size_t kSegmentTypeAt = 0, kSegmentOffsetAt = 8, kSegmentAddressAt = 16;
constexpr std::size_t kSegmentFileBytesAt = 32, kSegmentMemoryBytesAt = 40;
// The segments the loader maps into memory, and the one that tells where in
// that memory the library's dynamic section lies.
constexpr std::uint32_t kLoadSegment = 1, kDynamicSegment = 2;
// The range the loader makes read-only once it has relocated the library.
constexpr std::uint32_t kRelroSegment = 0x6474E552;
constexpr std::size_t kSectionTypeAt = 4, kSectionOffsetAt = 24, kSectionBytesAt = 32;
// A section of this type takes no bytes of the file (.bss).
constexpr std::uint32_t kSectionWithoutFileBytes = 8;

template <std::size_t N> bool ReadAt(std::FILE* file, std::uint64_t at, std::array<unsigned char, N>& into)
{
    return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0 && std::fread(into.data(), 1, N, file) == N;
}

bool IsElf64LittleEndian(const std::array<unsigned char, kFileHeaderBytes>& header)
{
    for (std::size_t i = 0; i < sizeof kElfMagic; ++i)
        if (header[i] != kElfMagic[i])
            return false;
    return header[kClassAt] == kClass64 && header[kByteOrderAt] == kLittleEndian;
}

std::string PastTheEnd(const std::string& what, std::uint64_t at, std::uint64_t bytes, std::uint64_t fileBytes)
{
    return "the file is cut short: " + what + " (" + std::to_string(bytes) + " bytes at " + std::to_string(at) +
           ") lies past its end at " + std::to_string(fileBytes) + " bytes";
}

// What is wrong with contents of `bytes` at `at`, or nothing when they lie inside the file.
std::optional<std::string> ContentsFault(const std::string& what, std::uint64_t at, std::uint64_t bytes,
                                         std::uint64_t fileBytes)
{
    if (plat::FieldInside(fileBytes, at, bytes))
        return std::nullopt;
    return PastTheEnd(what, at, bytes, fileBytes);
}

// A segment's contents must lie inside the file, and a load segment must be
// one the loader can map as it is described: no more bytes from the file than
// it holds in memory (the loader would map file pages over what follows), and
// an address range that does not run past the top of memory.
std::optional<std::string> SegmentFault(const std::array<unsigned char, kProgramHeaderBytes>& segment,
                                        const std::string& what, std::uint64_t fileBytes)
{
    const std::uint64_t fileBytesOfSegment = plat::LoadLe64(segment.data() + kSegmentFileBytesAt);
    if (auto fault =
            ContentsFault(what, plat::LoadLe64(segment.data() + kSegmentOffsetAt), fileBytesOfSegment, fileBytes))
        return fault;
    if (plat::LoadLe32(segment.data() + kSegmentTypeAt) != kLoadSegment)
        return std::nullopt;
    const std::uint64_t address = plat::LoadLe64(segment.data() + kSegmentAddressAt);
    const std::uint64_t memoryBytes = plat::LoadLe64(segment.data() + kSegmentMemoryBytesAt);
    if (fileBytesOfSegment > memoryBytes)
        return what + " cannot be loaded: it takes " + std::to_string(fileBytesOfSegment) +
               " bytes from the file but holds " + std::to_string(memoryBytes) + " in memory";
    if (memoryBytes > std::numeric_limits<std::uint64_t>::max() - address)
        return what + " cannot be loaded: its " + std::to_string(memoryBytes) + " bytes at address " +
               std::to_string(address) + " run past the top of memory";
    return std::nullopt;
}

// A segment's place in memory once the library is loaded, and the file
// bytes it is made from.
struct SegmentPlace {
    std::uint64_t address;
    std::uint64_t memoryBytes;
    std::uint64_t offset;
    std::uint64_t fileBytes;
};

SegmentPlace PlaceOf(const std::array<unsigned char, kProgramHeaderBytes>& segment)
{
    return {plat::LoadLe64(segment.data() + kSegmentAddressAt), plat::LoadLe64(segment.data() + kSegmentMemoryBytesAt),
            plat::LoadLe64(segment.data() + kSegmentOffsetAt), plat::LoadLe64(segment.data() + kSegmentFileBytesAt)};
}

// Whether `inner`'s memory starts inside `outer`'s and ends within it.
bool LiesInside(const SegmentPlace& inner, const SegmentPlace& outer)
{
    if (inner.address < outer.address || inner.address - outer.address >= outer.memoryBytes)
        return false;
    return inner.memoryBytes <= outer.memoryBytes - (inner.address - outer.address);
}

// The load segment holding the dynamic section put there its own file bytes
// from its offset on: the dynamic segment's file bytes must be the ones it
// put at the dynamic section's address, or the loader reads other bytes as
// the library's dynamic entries.
std::optional<std::string> DynamicFileBytesFault(const SegmentPlace& load, const SegmentPlace& dynamic,
                                                 const std::string& what)
{
    const std::uint64_t into = dynamic.address - load.address;
    const std::string placed =
        what + " cannot be loaded: the dynamic section it places at address " + std::to_string(dynamic.address);
    if (into >= load.fileBytes || dynamic.fileBytes > load.fileBytes - into)
        return placed + " (" + std::to_string(dynamic.fileBytes) + " bytes from the file) lies past the " +
               std::to_string(load.fileBytes) + " bytes its load segment takes from the file";
    if (dynamic.offset < load.offset || dynamic.offset - load.offset != into)
        return placed + " holds the file's bytes from offset " + std::to_string(load.offset + into) +
               ", not its own from offset " + std::to_string(dynamic.offset);
    return std::nullopt;
}

// The loader reads the library's dynamic section from memory, where the
// dynamic segment places it, as soon as the load segments are mapped: outside
// them, wholly or in part, it reads memory that is not there and dies of
// SIGSEGV inside itself; inside them, it reads whatever file bytes they put
// there. The load segments are whole by now.
std::optional<std::string> DynamicSegmentFault(const std::vector<SegmentPlace>& loads, const SegmentPlace& dynamic,
                                               const std::string& what)
{
    for (const SegmentPlace& load : loads)
        if (LiesInside(dynamic, load))
            return DynamicFileBytesFault(load, dynamic, what);
    return what + " cannot be loaded: the dynamic section it places at address " + std::to_string(dynamic.address) +
           " (" + std::to_string(dynamic.memoryBytes) + " bytes) does not lie inside a load segment";
}

// `address` rounded down, and up, to a page boundary.
std::uint64_t PageStart(std::uint64_t address, std::uint64_t page)
{
    return address & ~(page - 1);
}
std::uint64_t PageEnd(std::uint64_t address, std::uint64_t page)
{
    const std::uint64_t start = PageStart(address, page);
    return start == address || start > std::numeric_limits<std::uint64_t>::max() - page ? address : start + page;
}

// Once the library is relocated, the loader makes read-only the whole pages
// from the one holding the RELRO range's start up to the one holding its end,
// whatever memory they are: outside the pages the load segments span, it
// takes writes away from another library, which dies when it next writes
// there. The load segments are whole by now.
std::optional<std::string> RelroFault(const std::vector<SegmentPlace>& loads, const SegmentPlace& relro,
                                      const std::string& what, std::uint64_t page)
{
    const std::string range = what + " cannot be loaded: the range it makes read-only (" +
                              std::to_string(relro.memoryBytes) + " bytes at address " + std::to_string(relro.address) +
                              ")";
    if (relro.memoryBytes > std::numeric_limits<std::uint64_t>::max() - relro.address)
        return range + " runs past the top of memory";
    const std::uint64_t first = PageStart(relro.address, page);
    const std::uint64_t end = PageStart(relro.address + relro.memoryBytes, page);
    if (first == end)
        return std::nullopt;
    std::uint64_t low = std::numeric_limits<std::uint64_t>::max(), high = 0;
    for (const SegmentPlace& load : loads) {
        low = std::min(low, PageStart(load.address, page));
        high = std::max(high, PageEnd(load.address + load.memoryBytes, page));
    }
    if (first < low || end > high)
        return range + " lies outside the library's memory";
    return std::nullopt;
}

std::optional<std::string> SectionFault(const std::array<unsigned char, kSectionHeaderBytes>& section,
                                        const std::string& what, std::uint64_t fileBytes)
{
    if (plat::LoadLe32(section.data() + kSectionTypeAt) == kSectionWithoutFileBytes)
        return std::nullopt;
    return ContentsFault(what, plat::LoadLe64(section.data() + kSectionOffsetAt),
                         plat::LoadLe64(section.data() + kSectionBytesAt), fileBytes);
}

// One table of headers: it must lie inside the file with entries of at least
// `EntryBytes`, and no entry may have a fault (`entryFault` judges one entry,
// given its name and the file's size).
template <std::size_t EntryBytes, typename EntryFault>
std::optional<std::string> CheckTable(std::FILE* file, std::uint64_t fileBytes, const char* what, std::uint64_t at,
                                      std::uint16_t entryBytes, std::uint16_t count, EntryFault entryFault)
{
    if (count == 0)
        return std::nullopt;
    // Built by appending: g++ 12 reports a false -Warray-bounds on a chain of
    // `+` here once this is inlined.
    std::string table = "the ";
    table.append(what).append(" header table");
    if (entryBytes < EntryBytes)
        return table.append(" has entries of ")
            .append(std::to_string(entryBytes))
            .append(" bytes, too few for an entry");
    const std::uint64_t tableBytes = static_cast<std::uint64_t>(entryBytes) * count;
    if (!plat::FieldInside(fileBytes, at, tableBytes))
        return PastTheEnd(table, at, tableBytes, fileBytes);
    std::array<unsigned char, EntryBytes> entry{};
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!ReadAt(file, at + static_cast<std::uint64_t>(i) * entryBytes, entry))
            return table.append(" cannot be read");
        if (auto fault = entryFault(entry, std::string(what) + " " + std::to_string(i), fileBytes))
            return fault;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LibraryFileFault(std::FILE* library)
{
    const std::uint64_t fileBytes = plat::OpenedFileSize(library);
    std::array<unsigned char, kFileHeaderBytes> header{};
    if (fileBytes < kFileHeaderBytes || !ReadAt(library, 0, header) || !IsElf64LittleEndian(header))
        return std::nullopt;
    const unsigned char* fields = header.data();
    // The load segments' memory and the dynamic segments, noted as the table is checked.
    std::vector<SegmentPlace> loads;
    std::vector<std::pair<std::string, SegmentPlace>> dynamics, relros;
    const auto noteSegment = [&](const std::array<unsigned char, kProgramHeaderBytes>& segment, const std::string& what,
                                 std::uint64_t bytes) {
        const std::uint32_t type = plat::LoadLe32(segment.data() + kSegmentTypeAt);
        if (type == kLoadSegment)
            loads.push_back(PlaceOf(segment));
        else if (type == kDynamicSegment)
            dynamics.emplace_back(what, PlaceOf(segment));
        else if (type == kRelroSegment)
            relros.emplace_back(what, PlaceOf(segment));
        return SegmentFault(segment, what, bytes);
    };
    if (auto fault = CheckTable<kProgramHeaderBytes>(
            library, fileBytes, "segment", plat::LoadLe64(fields + kProgramTableAt),
            plat::LoadLe16(fields + kProgramEntryBytesAt), plat::LoadLe16(fields + kProgramCountAt), noteSegment))
        return fault;
    for (const auto& [what, dynamic] : dynamics)
        if (auto fault = DynamicSegmentFault(loads, dynamic, what))
            return fault;
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    for (const auto& [what, relro] : relros)
        if (auto fault = RelroFault(loads, relro, what, page))
            return fault;
    return CheckTable<kSectionHeaderBytes>(library, fileBytes, "section", plat::LoadLe64(fields + kSectionTableAt),
                                           plat::LoadLe16(fields + kSectionEntryBytesAt),
                                           plat::LoadLe16(fields + kSectionCountAt), SectionFault);
}

#include "main/LibraryFileCheck.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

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
constexpr std::size_t kSegmentOffsetAt = 8, kSegmentFileBytesAt = 32;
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

// One table of headers: it must lie inside the file with entries of at least
// `entryBytes`, and each entry's contents must too (`contentsOf` gives an
// entry's offset and size, or nothing for an entry that takes no bytes).
template <std::size_t EntryBytes, typename Contents>
std::optional<std::string> CheckTable(std::FILE* file, std::uint64_t fileBytes, const char* what, std::uint64_t at,
                                      std::uint16_t entryBytes, std::uint16_t count, Contents contentsOf)
{
    if (count == 0)
        return std::nullopt;
    const std::string table = std::string("the ") + what + " header table";
    if (entryBytes < EntryBytes)
        return table + " has entries of " + std::to_string(entryBytes) + " bytes, too few for an entry";
    const std::uint64_t tableBytes = static_cast<std::uint64_t>(entryBytes) * count;
    if (!plat::FieldInside(fileBytes, at, tableBytes))
        return PastTheEnd(table, at, tableBytes, fileBytes);
    std::array<unsigned char, EntryBytes> entry{};
    for (std::uint16_t i = 0; i < count; ++i) {
        if (!ReadAt(file, at + static_cast<std::uint64_t>(i) * entryBytes, entry))
            return table + " cannot be read";
        const auto placed = contentsOf(entry);
        if (placed && !plat::FieldInside(fileBytes, placed->first, placed->second))
            return PastTheEnd(std::string(what) + " " + std::to_string(i), placed->first, placed->second, fileBytes);
    }
    return std::nullopt;
}

using Placed = std::optional<std::pair<std::uint64_t, std::uint64_t>>;

} // namespace

std::optional<std::string> LibraryFileFault(const std::filesystem::path& path)
{
    plat::WhyNotOpened why;
    const plat::UniqueFile file = plat::OpenRegularFileForReading(path, &why);
    if (!file)
        return why.cause == plat::NotOpened::Missing ? std::nullopt : std::optional<std::string>(why.reason);
    const std::uint64_t fileBytes = plat::OpenedFileSize(file.get());
    std::array<unsigned char, kFileHeaderBytes> header{};
    if (fileBytes < kFileHeaderBytes || !ReadAt(file.get(), 0, header) || !IsElf64LittleEndian(header))
        return std::nullopt;
    const unsigned char* fields = header.data();
    if (auto fault = CheckTable<kProgramHeaderBytes>(
            file.get(), fileBytes, "segment", plat::LoadLe64(fields + kProgramTableAt),
            plat::LoadLe16(fields + kProgramEntryBytesAt), plat::LoadLe16(fields + kProgramCountAt),
            [](const std::array<unsigned char, kProgramHeaderBytes>& segment) -> Placed {
                return std::pair(plat::LoadLe64(segment.data() + kSegmentOffsetAt),
                                 plat::LoadLe64(segment.data() + kSegmentFileBytesAt));
            }))
        return fault;
    return CheckTable<kSectionHeaderBytes>(
        file.get(), fileBytes, "section", plat::LoadLe64(fields + kSectionTableAt),
        plat::LoadLe16(fields + kSectionEntryBytesAt), plat::LoadLe16(fields + kSectionCountAt),
        [](const std::array<unsigned char, kSectionHeaderBytes>& section) -> Placed {
            if (plat::LoadLe32(section.data() + kSectionTypeAt) == kSectionWithoutFileBytes)
                return std::nullopt;
            return std::pair(plat::LoadLe64(section.data() + kSectionOffsetAt),
                             plat::LoadLe64(section.data() + kSectionBytesAt));
        });
}

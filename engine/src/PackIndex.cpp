/*
 * Reads a resource pack's index and its entries' stored words, checking every stored range against
 * the file's size. ReadPackIndex opens the file and reads a little-endian entry count and three
 * word arrays (offsets, byte lengths, word lengths). It unscrambles each block and marks each
 * entry readable or not, and the caller's record changes only when all of that succeeds. Later
 * loads go through CheckEntryReadable and ReadEntryWords, which reopen the file for each read and
 * report damage through NoteDamage.
 */
#include "PackIndex.h"

#include <cstdio>
#include <string>

#include "PackDamage.h"
#include "PackScramble.h"
#include "platform/LittleEndian.h"
#include "platform/NeverDestroyed.h"
#include "platform/RegularFile.h"

namespace engine {
namespace {

// Reads `count` little-endian words into `words`. On a short read it returns false and leaves
// `words` as it was; a count of zero reads nothing and empties `words`.
bool ReadWords(std::FILE* file, std::vector<std::uint32_t>& words, std::uint32_t count)
{
    std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * 4);
    if (count != 0 && std::fread(bytes.data(), 4, count, file) != count)
        return false;
    words.resize(count);
    for (std::uint32_t i = 0; i < count; ++i)
        words[i] = plat::LoadLe32(&bytes[static_cast<std::size_t>(i) * 4]);
    return true;
}

// Opens the pack at `path` for one read; null, with the pack named, when it
// cannot be opened or is not a regular file (nothing waits on a FIFO).
plat::UniqueFile OpenPackFile(const std::string& path, const std::string& name)
{
    plat::WhyNotOpened why;
    plat::UniqueFile file = plat::OpenRegularFileForReading(path, &why);
    if (!file)
        NoteDamage(name + ": the file cannot be opened (" + why.reason + ")");
    return file;
}

} // namespace

std::vector<PackIndexRecord>& PackIndexTable()
{
    // The pack reader clears it when it is released at exit.
    static plat::NeverDestroyed<std::vector<PackIndexRecord>> table;
    return *table;
}

bool ReadPackIndex(const std::string& path, PackIndexRecord& record, const std::string& name)
{
    plat::UniqueFile file = OpenPackFile(path, name);
    if (!file)
        return false;
    const auto size = static_cast<long long>(plat::OpenedFileSize(file.get()));
    std::vector<std::uint32_t> countWord;
    if (size < 4 || !ReadWords(file.get(), countWord, 1)) {
        NoteDamage(name + ": the file is too short to hold its entry count (" + std::to_string(size) + " bytes)");
        return false;
    }
    packformat::UnscrambleWords(packformat::Block::Count, countWord.data(), 1, 0, 1);
    const std::uint32_t count = countWord[0];
    // The count must leave room for its three index arrays inside the file.
    PackIndexRecord loaded;
    loaded.entryCount = count;
    // This check runs before anything is allocated or read. For example, a count of 10 needs 4 +
    // 10 * 12 = 124 bytes, so a 100-byte file is refused at once rather than after three short
    // reads. The product is taken in 64 bits, so a count near 2^32 cannot wrap.
    if (static_cast<unsigned long long>(count) * 12 + 4 > static_cast<unsigned long long>(size) ||
        !ReadWords(file.get(), loaded.offsets, count) || !ReadWords(file.get(), loaded.byteLengths, count) ||
        !ReadWords(file.get(), loaded.wordLengths, count)) {
        NoteDamage(name + ": the index of " + std::to_string(count) + " entries does not fit in the file's " +
                   std::to_string(size) + " bytes");
        return false;
    }
    packformat::UnscrambleWords(packformat::Block::Offsets, loaded.offsets.data(), count, 0, count);
    packformat::UnscrambleWords(packformat::Block::ByteLengths, loaded.byteLengths.data(), count, 0, count);
    packformat::UnscrambleWords(packformat::Block::WordLengths, loaded.wordLengths.data(), count, 0, count);

    loaded.entryReadable.resize(count);
    // An entry is readable when its words end inside the file, its byte length fits in those
    // words, and that length fits a signed 32-bit int. For example, offset 124 with 5 words ends
    // at 144, so it needs a file of at least 144 bytes and may hold at most 20 bytes.
    for (std::uint32_t e = 0; e < count; ++e) {
        unsigned long long end = static_cast<unsigned long long>(loaded.offsets[e]) +
                                 static_cast<unsigned long long>(loaded.wordLengths[e]) * 4;
        bool inside = end <= static_cast<unsigned long long>(size);
        bool lengthFits = static_cast<unsigned long long>(loaded.byteLengths[e]) <=
                          static_cast<unsigned long long>(loaded.wordLengths[e]) * 4;
        bool lengthIsInt = loaded.byteLengths[e] <= 0x7FFFFFFFu;
        loaded.entryReadable[e] = inside && lengthFits && lengthIsInt;
    }
    loaded.path = path;
    loaded.name = name;
    loaded.fileSize = static_cast<unsigned long long>(size);
    loaded.opened = true;
    // The caller's record changes only here, after every check has passed.
    record = std::move(loaded);
    return true;
}

const PackIndexRecord* FindPack(int pack)
{
    auto& table = PackIndexTable();
    // A slot in range that was never opened successfully counts as absent.
    if (pack < 0 || static_cast<std::size_t>(pack) >= table.size() || !table[static_cast<std::size_t>(pack)].opened)
        return nullptr;
    return &table[static_cast<std::size_t>(pack)];
}

bool IsEntryReadable(const PackIndexRecord& record, int entry)
{
    // The count is checked first, so entryReadable is never indexed past its end.
    return entry >= 0 && static_cast<std::uint32_t>(entry) < record.entryCount &&
           record.entryReadable[static_cast<std::size_t>(entry)];
}

bool CheckEntryReadable(const PackIndexRecord& record, int entry)
{
    if (IsEntryReadable(record, entry))
        return true;
    const std::string named = record.name + ": entry " + std::to_string(entry);
    // An entry number outside the pack gets its own line. Otherwise a range past the file's end is
    // named before a byte length that overruns its words.
    if (entry < 0 || static_cast<std::uint32_t>(entry) >= record.entryCount) {
        NoteDamage(record.name + " has no entry " + std::to_string(entry) + " (it holds " +
                   std::to_string(record.entryCount) + ")");
        return false;
    }
    const auto e = static_cast<std::size_t>(entry);
    const unsigned long long end =
        static_cast<unsigned long long>(record.offsets[e]) + static_cast<unsigned long long>(record.wordLengths[e]) * 4;
    if (end > record.fileSize)
        NoteDamage(named + " lies past the end of the file (its bytes " + std::to_string(record.offsets[e]) + " to " +
                   std::to_string(end) + ", the file holds " + std::to_string(record.fileSize) + ")");
    else
        NoteDamage(named + " is longer than its stored words (" + std::to_string(record.byteLengths[e]) + " bytes in " +
                   std::to_string(record.wordLengths[e]) + " words)");
    return false;
}

void NoteUndecodableEntry(const PackIndexRecord& record, int entry, const char* what)
{
    NoteDamage(record.name + ": entry " + std::to_string(entry) + " does not decode as " + what);
}

bool ReadEntryWords(const PackIndexRecord& record, int entry, std::uint32_t firstWord, std::uint32_t wordCount,
                    unsigned char* dest)
{
    if (!CheckEntryReadable(record, entry))
        return false;
    const auto e = static_cast<std::size_t>(entry);
    const std::uint32_t entryWords = record.wordLengths[e];
    // The range is checked without adding firstWord and wordCount, so nothing can wrap. With 100
    // words, firstWord 90 and wordCount 20 are refused because 20 > 100 - 90.
    if (firstWord > entryWords || wordCount > entryWords - firstWord)
        return false;
    // An empty range succeeds without opening the file.
    if (wordCount == 0)
        return true;
    plat::UniqueFile file = OpenPackFile(record.path, record.name);
    if (!file)
        return false;
    // The byte position is the entry's offset plus four bytes per skipped word, kept in 64 bits
    // for fseeko.
    long long position = static_cast<long long>(record.offsets[e]) + static_cast<long long>(firstWord) * 4;
    if (fseeko(file.get(), position, SEEK_SET) != 0)
        return false;
    if (std::fread(dest, 4, wordCount, file.get()) != wordCount) {
        NoteDamage(record.name + ": entry " + std::to_string(entry) + " could not be read whole");
        return false;
    }
    // Words are unscrambled at their positions within the entry, so a part read from the middle
    // decodes as it would within a whole read.
    packformat::UnscrambleBytes(packformat::Block::EntryData, dest, wordCount, firstWord, entryWords);
    return true;
}

} // namespace engine

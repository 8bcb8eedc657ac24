/*
 * Tests the pack reader: a file built by packwriter is written into a temporary base folder,
 * opened by slot and read back entry by entry through LoadData and FreeData, or word by word
 * through the engine's index records. Damaged packs are made by cutting the file or by rewriting
 * single index words, scrambled the way the reader expects, and each test checks which opens and
 * loads then fail and what line names the damage on standard error and in Error.log. The fixture
 * owns one reader in `pack`; tests that replace it release the old one first, and TearDown
 * releases whatever is left.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "FilePackDerived.h"
#include "PackIndex.h"
#include "PackScramble.h"
#include "PackWriter.h"
#include "FileStandIn.h"
#include "TempFolder.h"
#include "Zeph.h"
#include "platform/Paths.h"

using packwriter::Bytes;
using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;

namespace {

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A fixed seed makes the bytes the same on every run; each 32-bit draw keeps only its low byte.
Bytes Patterned(std::size_t size)
{
    Bytes bytes(size);
    std::mt19937 random(1234);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

class FilePackTest : public ::testing::Test {
protected:
    // Relative pack names such as "Pack.dat" resolve inside the temporary folder, which is also
    // where Error.log is written.
    void SetUp() override { plat::SetBaseFolder(folder.path()); }
    void TearDown() override
    {
        if (pack != nullptr)
            pack->Release();
    }

    // Writes `file` as Pack.dat and opens it as pack 0 of a reader made for `packs` packs.
    bool Open(const Bytes& file, unsigned packs = 1)
    {
        WriteWholeFile(folder / "Pack.dat", std::string(file.begin(), file.end()));
        pack = CreateFilePack();
        // Init must come before OpenPack; if Init fails, OpenPack is never called and the result
        // is false.
        return pack->Init(packs) && pack->OpenPack("Pack.dat", 0);
    }

    Bytes Load(int entry, int* length = nullptr)
    {
        // -1 stays if LoadData fails, so a caller can tell a failed load (length untouched) from
        // an empty entry (length 0).
        int size = -1;
        unsigned char* data = pack->LoadData(0, entry, &size, nullptr);
        if (data == nullptr)
            return {};
        // The bytes are copied out before FreeData, so the returned Bytes never point into the
        // reader's buffer.
        Bytes bytes(data, data + size);
        pack->FreeData(data);
        if (length != nullptr)
            *length = size;
        return bytes;
    }

    TempFolder folder;
    Zeph::CFilePack* pack = nullptr;
};

TEST_F(FilePackTest, EntriesComeBackWithTheirBytesAndLengths)
{
    // The lengths 0 to 5 cover every remainder of a byte length over whole 4-byte words; the
    // 300001-byte entry spans many words and ends mid-word.
    const std::vector<Bytes> entries = {Bytes{},      Text("A"),     Text("abc"),
                                        Text("abcd"), Text("abcde"), Patterned(300001)};
    ASSERT_TRUE(Open(packwriter::BuildPack(entries)));
    for (std::size_t e = 0; e < entries.size(); ++e) {
        int length = -1;
        unsigned char* data = pack->LoadData(0, static_cast<int>(e), &length, nullptr);
        ASSERT_NE(data, nullptr) << "entry " << e;
        EXPECT_EQ(length, static_cast<int>(entries[e].size())) << "entry " << e;
        EXPECT_EQ(Bytes(data, data + length), entries[e]) << "entry " << e;
        pack->FreeData(data);
    }
}

TEST_F(FilePackTest, NoPlainContentIsLeftInTheFile)
{
    // 200 repetitions give a 2000-byte entry that any plain storage would show.
    std::string plain;
    for (int i = 0; i < 200; ++i)
        plain += "PLAINTEXT-";
    const Bytes file = packwriter::BuildPack({Text(plain), Text("IHDR-PNG-HEADER!")});
    const std::string stored(file.begin(), file.end());
    EXPECT_EQ(stored.find("PLAIN"), std::string::npos);
    EXPECT_EQ(stored.find("IHDR"), std::string::npos);
    // The index is scrambled too: the plain count (2) is not the first word.
    EXPECT_NE(std::memcmp(file.data(), "\x02\x00\x00\x00", 4), 0);
}

TEST_F(FilePackTest, PartialReadsUnscrambleAtTheirWordPosition)
{
    const Bytes entry = Patterned(64);
    const Bytes file = packwriter::BuildPack({Text("x"), entry});
    ASSERT_TRUE(Open(file));
    // A reader that starts mid-entry (as streamed sounds do) sees the same bytes.
    unsigned char* whole = pack->LoadData(0, 1, nullptr, nullptr);
    ASSERT_NE(whole, nullptr);
    // Bytes 20 to 36 cover words 5 to 8 of the 64-byte entry, away from its first word.
    Bytes middle(Bytes(whole + 20, whole + 36));
    pack->FreeData(whole);
    EXPECT_EQ(middle, Bytes(entry.begin() + 20, entry.begin() + 36));
}

// Rewrites index word `index` (0 = count, then offsets, byte lengths, word
// lengths) of a pack of `count` entries with a new plain value.
void SetIndexWord(Bytes& file, std::uint32_t count, packformat::Block block, std::uint32_t slot, std::uint32_t value)
{
    // The index is the count word, then `count` offsets, `count` byte lengths and `count` word
    // lengths, 4 bytes each; for a count of 3, ByteLengths slot 1 lies at 4 + 12 + 4 = 20. The
    // file must already be long enough for that position.
    std::size_t at = 0;
    std::uint32_t blockWords = 1;
    switch (block) {
    case packformat::Block::Count:
        at = 0;
        break;
    case packformat::Block::Offsets:
        at = 4 + slot * 4;
        blockWords = count;
        break;
    case packformat::Block::ByteLengths:
        at = 4 + count * 4 + slot * 4;
        blockWords = count;
        break;
    case packformat::Block::WordLengths:
        at = 4 + count * 8 + slot * 4;
        blockWords = count;
        break;
    case packformat::Block::EntryData:
        FAIL();
    }
    std::uint32_t word = value;
    // The plain value is scrambled with its block, its slot (0 for the count) and the block's
    // length in words, so that the reader unscrambles it back to `value`.
    packformat::ScrambleWords(block, &word, 1, block == packformat::Block::Count ? 0 : slot, blockWords);
    std::memcpy(&file[at], &word, 4);
}

struct MalformedCase {
    const char* name;
    void (*damage)(Bytes& file);
    bool opens;      // whether OpenPack still succeeds
    int brokenEntry; // entry whose loads fail when it opens (-1: none)
};

// 11, 6 and 12 bytes stored in 3, 2 and 3 words: a 40-byte index, entries at offsets 40, 52 and
// 60, and 72 bytes in all.
const Bytes kGoodPack = packwriter::BuildPack({Text("first entry"), Text("second"), Text("third entry!")});

// Cuts of 2, 10 and 38 bytes all end before the 40-byte index does; cutting 3 bytes leaves 69,
// inside entry 2 (bytes 60 to 72). A byte length of 9 exceeds the 8 bytes of entry 1's two words.
const MalformedCase kMalformed[] = {
    {"empty file", [](Bytes& f) { f.clear(); }, false, -1},
    {"ends inside the count", [](Bytes& f) { f.resize(2); }, false, -1},
    {"ends inside the offsets", [](Bytes& f) { f.resize(10); }, false, -1},
    {"ends inside the word lengths", [](Bytes& f) { f.resize(4 + 3 * 12 - 2); }, false, -1},
    {"huge count", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::Count, 0, 0x40000000u); }, false, -1},
    {"count past the file", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::Count, 0, 1000); }, false, -1},
    {"ends inside the last entry", [](Bytes& f) { f.resize(f.size() - 3); }, true, 2},
    {"byte length over stored length", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::ByteLengths, 1, 9); }, true,
     1},
    {"offset past the end", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::Offsets, 0, 0xFFFFFFF0u); }, true, 0},
    {"word length past the end", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::WordLengths, 1, 0x3FFFFFFFu); },
     true, 1},
};

TEST_F(FilePackTest, MalformedPacksFailCleanly)
{
    for (const auto& c : kMalformed) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so the shared good pack is never changed.
        Bytes file = kGoodPack;
        c.damage(file);
        // The previous case's reader is released before Open makes a new one.
        if (pack != nullptr) {
            pack->Release();
            pack = nullptr;
        }
        ASSERT_EQ(Open(file), c.opens);
        if (!c.opens) {
            // A pack that failed to open must still refuse loads instead of reading a half-built
            // index.
            EXPECT_EQ(pack->LoadData(0, 0, nullptr, nullptr), nullptr);
            continue;
        }
        for (int e = 0; e < 3; ++e) {
            unsigned char* data = pack->LoadData(0, e, nullptr, nullptr);
            EXPECT_EQ(data == nullptr, e == c.brokenEntry) << "entry " << e;
            pack->FreeData(data);
        }
    }
}

// A damaged pack is named: the file as the host named it and the entry, on
// standard error and in Error.log, and the error object that then reports
// the load's short message keeps that line after its own.
TEST_F(FilePackTest, DamageNamesTheFileAndTheEntry)
{
    struct Case {
        const char* name;
        void (*damage)(Bytes& file);
        bool opens;
        int load;
        const char* named; // the line on standard error and in Error.log
    };
    // A null damage writes no file at all, so Missing.dat does not exist; Few.dat is undamaged and
    // its load of entry 7 is out of range.
    const Case cases[] = {
        {"Cut.dat", [](Bytes& f) { f.resize(f.size() - 3); }, true, 2,
         "Cut.dat: entry 2 lies past the end of the file (its bytes 60 to 72, the file holds 69)"},
        {"First.dat", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::Offsets, 0, 0xFFFFFFF0u); }, true, 0,
         "First.dat: entry 0 lies past the end of the file"},
        {"Last.dat", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::ByteLengths, 2, 13); }, true, 2,
         "Last.dat: entry 2 is longer than its stored words (13 bytes in 3 words)"},
        {"Long.dat", [](Bytes& f) { SetIndexWord(f, 3, packformat::Block::ByteLengths, 1, 9); }, true, 1,
         "Long.dat: entry 1 is longer than its stored words"},
        {"Few.dat", [](Bytes&) {}, true, 7, "Few.dat has no entry 7 (it holds 3)"},
        {"Index.dat", [](Bytes& f) { f.resize(10); }, false, 0,
         "Index.dat: the index of 3 entries does not fit in the file's 10 bytes"},
        {"Missing.dat", nullptr, false, 0, "Missing.dat: the file cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the log removed, the search below can only find the line this case wrote.
        std::filesystem::remove(folder / "Error.log");
        if (c.damage != nullptr) {
            Bytes file = kGoodPack;
            c.damage(file);
            WriteWholeFile(folder / c.name, std::string(file.begin(), file.end()));
        }
        Zeph::CFilePack* reader = CreateFilePack();
        ASSERT_TRUE(reader->Init(1));
        ::testing::internal::CaptureStderr();
        const bool opened = reader->OpenPack(c.name, 0);
        // A load is tried only when the open succeeded; otherwise data stays null for the check
        // below.
        unsigned char* data = opened ? reader->LoadData(0, c.load, nullptr, nullptr) : nullptr;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        reader->Release();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(data, nullptr);
        EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
        // In the log the same line is prefixed with "Damage : ".
        EXPECT_NE(ReadWholeFile(folder / "Error.log").find(std::string("Damage : ") + c.named), std::string::npos);
    }

    // As at start-up, the error object is made before the pack is read; its
    // record goes above the damage line the load wrote.
    std::uint8_t flag = 0, warnings = 0;
    Zeph::CError* error = CreateError();
    error->SetFlags(&flag, &warnings);
    Bytes cut = kGoodPack;
    cut.resize(cut.size() - 3);
    WriteWholeFile(folder / "Short.dat", std::string(cut.begin(), cut.end()));
    Zeph::CFilePack* reader = CreateFilePack();
    ASSERT_TRUE(reader->Init(1));
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(reader->OpenPack("Short.dat", 0));
    EXPECT_EQ(reader->LoadData(0, 2, nullptr, nullptr), nullptr);
    ::testing::internal::GetCapturedStderr();
    reader->Release();
    error->Error("Texture", 43, 10, nullptr);
    const std::string log = ReadWholeFile(folder / "Error.log");
    error->Release();
    // rfind from position 0 succeeds only at 0, so this checks that the error's record starts the
    // log.
    EXPECT_EQ(log.rfind("File : Texture\r\nLine : 43\r\nテクスチャのロードに失敗しました\r\n", 0), 0u) << log;
    EXPECT_NE(log.find("\r\nDamage : Short.dat: entry 2 lies past the end of the file (its bytes"), std::string::npos)
        << log;
}

// A folder or a FIFO where the pack should be is refused at once and named,
// both when the pack is opened and when an entry is read after it changed.
TEST_F(FilePackTest, AFolderOrAFifoInThePacksPlaceIsRefusedAndNamed)
{
    using testsupport::FileStandIn;
    for (const FileStandIn kind : {FileStandIn::Folder, FileStandIn::Fifo}) {
        SCOPED_TRACE(testsupport::StandInName(kind));
        const std::string reason = kind == FileStandIn::Folder ? "a folder, not a file" : "a FIFO, not a file";
        testsupport::PlaceStandIn(folder / "Stand.dat", kind);
        Zeph::CFilePack* reader = CreateFilePack();
        ASSERT_TRUE(reader->Init(1));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(reader->OpenPack("Stand.dat", 0));
        std::string errors = ::testing::internal::GetCapturedStderr();
        reader->Release();
        EXPECT_NE(errors.find("Stand.dat: the file cannot be opened (" + reason + ")"), std::string::npos) << errors;
        std::filesystem::remove_all(folder / "Stand.dat");

        ASSERT_TRUE(Open(kGoodPack));
        std::filesystem::remove(folder / "Pack.dat");
        testsupport::PlaceStandIn(folder / "Pack.dat", kind);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(pack->LoadData(0, 0, nullptr, nullptr), nullptr);
        errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("Pack.dat: the file cannot be opened (" + reason + ")"), std::string::npos) << errors;
        pack->Release();
        pack = nullptr;
        std::filesystem::remove_all(folder / "Pack.dat");
    }
}

TEST_F(FilePackTest, AnIndexThatFillsTheFileExactlyOpens)
{
    // No entries: the count alone.
    ASSERT_TRUE(Open(packwriter::BuildPack({})));
    // A pack of no entries opens, but every entry number is out of range for it.
    EXPECT_EQ(pack->LoadData(0, 0, nullptr, nullptr), nullptr);
    pack->Release();
    // Empty entries: the index and no data.
    const Bytes file = packwriter::BuildPack({Bytes{}, Bytes{}});
    // Two empty entries take no data words, so the file is just the count plus two 12-byte index
    // rows.
    ASSERT_EQ(file.size(), 4u + 2u * 12u);
    ASSERT_TRUE(Open(file));
    int length = -1;
    EXPECT_TRUE(Load(1, &length).empty());
    EXPECT_EQ(length, 0);
}

TEST_F(FilePackTest, ReadingWordsStaysInsideTheEntryAndTheFile)
{
    // ReadEntryWords takes an entry, its first and last word, and a buffer; words 1 and 2 of
    // "first entry" are "t en" and "try" with one padding byte, so only 7 bytes are compared.
    ASSERT_TRUE(Open(kGoodPack)); // entries of 3, 2 and 3 words
    const engine::PackIndexRecord* record = engine::FindPack(0);
    ASSERT_NE(record, nullptr);
    unsigned char buffer[64] = {};
    EXPECT_TRUE(engine::ReadEntryWords(*record, 0, 1, 2, buffer));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 7), "t entry"); // "firs" is word 0
    // Entry 0 has words 0 to 2, so a first word of 4 or a last word of 3 lies outside it.
    EXPECT_FALSE(engine::ReadEntryWords(*record, 0, 4, 0, buffer)) << "first word past the entry";
    EXPECT_FALSE(engine::ReadEntryWords(*record, 0, 1, 3, buffer)) << "last word past the entry";
    EXPECT_FALSE(engine::ReadEntryWords(*record, 3, 0, 1, buffer)) << "no such entry";
    // The file cut after it was opened: the read comes back short.
    Bytes cut = kGoodPack;
    cut.resize(cut.size() - 3);
    WriteWholeFile(folder / "Pack.dat", std::string(cut.begin(), cut.end()));
    ::testing::internal::CaptureStderr();
    // Entry 2 still lies within the index's bounds, but the file now holds only 69 of its 72
    // bytes.
    EXPECT_FALSE(engine::ReadEntryWords(*record, 2, 0, 3, buffer));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("Pack.dat: entry 2 could not be read whole"),
              std::string::npos);
}

// An entry's byte length is handed on as an int: 0x7FFFFFFF is the longest
// entry. The pack file is sparse, just long enough to hold such an entry.
TEST_F(FilePackTest, TheLongestEntryHasALengthThatFitsAnInt)
{
    for (const std::uint32_t byteLength : {0x7FFFFFFFu, 0x80000000u}) {
        SCOPED_TRACE(byteLength);
        Bytes file = packwriter::BuildPack({Text("x")});
        SetIndexWord(file, 1, packformat::Block::ByteLengths, 0, byteLength);
        // 0x20000000 words are 0x80000000 bytes, room for either byte length; the file is sized to
        // the 16-byte index of one entry plus exactly that much data.
        SetIndexWord(file, 1, packformat::Block::WordLengths, 0, 0x20000000u);
        WriteWholeFile(folder / "Pack.dat", std::string(file.begin(), file.end()));
        std::error_code error;
        std::filesystem::resize_file(folder / "Pack.dat", 16ull + 0x80000000ull, error);
        // Without room for the sparse file the test is skipped rather than failed.
        if (error)
            GTEST_SKIP() << "no room for a sparse 2 GiB file: " << error.message();
        if (pack != nullptr)
            pack->Release();
        pack = CreateFilePack();
        ASSERT_TRUE(pack->Init(1) && pack->OpenPack("Pack.dat", 0));
        // Only 0x7FFFFFFF passes; 0x80000000 does not fit an int.
        EXPECT_EQ(engine::IsEntryReadable(*engine::FindPack(0), 0), byteLength == 0x7FFFFFFFu);
    }
}

TEST_F(FilePackTest, PackAndEntryNumbersAreChecked)
{
    // Two slots are made but only slot 0 is opened, so slot 1 fails as unopened and slots 2 and -1
    // as outside the range.
    ASSERT_TRUE(Open(kGoodPack, 2));
    for (auto [packNumber, entry] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {2, 0}, {0, -1}, {0, 3}}) {
        EXPECT_EQ(pack->LoadData(packNumber, entry, nullptr, nullptr), nullptr) << packNumber << "/" << entry;
    }
    // Refused opens of slots 2 and -1, a missing file in slot 1 and a null name, after which slot
    // 0 still serves its entries.
    EXPECT_FALSE(pack->OpenPack("Pack.dat", 2));
    EXPECT_FALSE(pack->OpenPack("Pack.dat", -1));
    EXPECT_FALSE(pack->OpenPack("NoSuchPack.dat", 1));
    EXPECT_FALSE(pack->OpenPack(nullptr, 0));
    EXPECT_EQ(Load(2), Text("third entry!"));
}

TEST_F(FilePackTest, LoadDataFreesTheOldBufferEvenWhenItFails)
{
    // Run under LeakSanitizer, a buffer that is not freed here is reported.
    ASSERT_TRUE(Open(kGoodPack));
    unsigned char* data = pack->LoadData(0, 0, nullptr, nullptr);
    ASSERT_NE(data, nullptr);
    // The last argument is the previous buffer, which LoadData frees before handing back the new
    // one.
    data = pack->LoadData(0, 1, nullptr, data);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), 6), "second");
    // An out-of-range entry returns null, yet the buffer passed in must still be freed, so no
    // pointer is left to leak.
    data = pack->LoadData(0, 99, nullptr, data);
    EXPECT_EQ(data, nullptr);
}

TEST_F(FilePackTest, TheFileIsClosedBetweenLoads)
{
    ASSERT_TRUE(Open(kGoodPack));
    // With no handle kept open, the pack can be replaced and is read anew.
    WriteWholeFile(folder / "Pack.dat", std::string(kGoodPack.begin(), kGoodPack.end()));
    EXPECT_EQ(Load(0), Text("first entry"));
    EXPECT_TRUE(std::filesystem::remove(folder / "Pack.dat"));
    // Load returns empty Bytes on a failed load, here because the file is gone.
    EXPECT_TRUE(Load(0).empty());
}

} // namespace

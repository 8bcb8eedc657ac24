// The game program itself, run headless in a game folder of its own with a
// scripted input file and frame dumps: the opening's last frame and the
// menu, quitting from the menu, and a save written by the game's save code
// loaded through the title into the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "PackWriter.h"
#include "SampleData.h"
#include "core/GameDataTables.h"
#include "core/PackCatalogue.h"
#include "party/Character.h"
#include "FileStandIn.h"
#include "FrameImage.h"
#include "record/Pipkorn.h"
#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "record/SaveAndLoad.h"
#include "platform/Paths.h"

namespace {

using e2e::Box;
using e2e::Dump;
using e2e::FrameImage;
using e2e::GameFolder;
using e2e::RunScripted;
using e2e::WriteSave;

// The frame on which the title menu first shows: 32 frames of fade-in and 11
// of waiting.
constexpr int kMenuFrame = 43;
// Window 65 (the title menu) and window 66 (the save slots).
constexpr Box kMenuWindow{30, 20, 160, 116};
constexpr Box kBelowWindows{0, 140, 640, 480};

TEST(ProgramRunTest, MenuShowsOnItsFrameAndQuitClosesTheProgram)
{
    GameFolder folder;
    // Input frames count from 0, so a key at input frame f acts in frame f + 1.
    const std::string script = "50 key 208 down\n51 key 208 up\n"
                               "54 key 208 down\n55 key 208 up\n"
                               "58 key 44 down\n59 key 44 up\n";
    const auto run = RunScripted(folder, script, "42,43,200", 100000);
    ASSERT_TRUE(run.exited) << "still running: quit did not close the game";
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    // The run says it ended by the player's quit, as a soak tells a quit from an early end.
    EXPECT_NE(run.output.find("the player quit"), std::string::npos) << run.output;

    const FrameImage opening = Dump(folder, kMenuFrame - 1);
    const FrameImage menu = Dump(folder, kMenuFrame, "program_title_menu");
    EXPECT_FALSE(opening.SameAs(menu, kMenuWindow)) << "the menu window appears on frame " << kMenuFrame;
    EXPECT_TRUE(opening.SameAs(menu, kBelowWindows)) << "the picture is fully in before the menu opens";
    EXPECT_FALSE(std::filesystem::exists(folder / "FrameDumps/frame00200.png")) << "the game ran on after quit";
    // A clean close writes the settings and no error log.
    EXPECT_TRUE(std::filesystem::exists(folder / "SaveData/Config.cfg"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Error.log"));
}

TEST(ProgramRunTest, SaveLoadedThroughTheTitleStartsTheFieldAtItsCell)
{
    GameFolder folder;
    WriteSave(folder, 0, 0, 12, 7, 1);
    // The cursor starts on load: confirm opens the slots, confirm the save,
    // confirm "ロード"; the field runs 115 frames after the last confirm.
    const std::string script = "50 key 44 down\n51 key 44 up\n"
                               "55 key 44 down\n56 key 44 up\n"
                               "60 key 44 down\n61 key 44 up\n";
    const int loadWindowFrame = 53;
    const int fieldFrame = 61 + 115 + 4;
    const auto run = RunScripted(folder, script, "43,53,58," + std::to_string(fieldFrame), fieldFrame);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.errors;

    const FrameImage menu = Dump(folder, kMenuFrame);
    const FrameImage slots = Dump(folder, loadWindowFrame, "program_load_window");
    EXPECT_FALSE(menu.SameAs(slots, {170, 20, 460, 116})) << "the save-slot window opened";
    EXPECT_TRUE(menu.SameAs(slots, kBelowWindows));

    // The view centres on the saved cell (12, 7): scrolled 3 cells right,
    // so the player stands in screen cell (9, 7) and the inner wall's gap of
    // map column 9 shows in screen column 6. A walker's cell looks unlike the floor.
    const FrameImage field = Dump(folder, fieldFrame, "program_loaded_field");
    auto cell = [](int column, int row) { return Box{column * 32 + 2, row * 32 + 2, column * 32 + 30, row * 32 + 30}; };
    auto same = [&](const Box& a, const Box& b) {
        for (int y = 0; y < a.bottom - a.top; ++y)
            for (int x = 0; x < a.right - a.left; ++x)
                if ((field.At(a.left + x, a.top + y) & 0xFFFFFF) != (field.At(b.left + x, b.top + y) & 0xFFFFFF))
                    return false;
        return true;
    };
    const Box floor = cell(11, 7);
    EXPECT_TRUE(same(floor, cell(13, 7)));
    EXPECT_FALSE(same(cell(9, 7), floor)) << "the player stands on the saved cell";
    EXPECT_TRUE(same(cell(6, 5), floor)) << "the gap in the inner wall";
    EXPECT_FALSE(same(cell(5, 5), floor)) << "the inner wall beside the gap";
}

// A run that ends through a reported error ends with a failing status.
TEST(ProgramRunTest, AnUnreadableInputScriptEndsWithAFailingStatus)
{
    GameFolder folder;
    const auto run = RunScripted(folder, "50 key 44 sideways\n", "", 300);
    ASSERT_TRUE(run.exited);
    EXPECT_NE(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(std::filesystem::exists(folder / "Error.log"));
}

// A run closed by its frame limit says so, and not that the player quit.
TEST(ProgramRunTest, ARunEndedByItsFrameLimitSaysSo)
{
    GameFolder folder;
    const auto run = RunScripted(folder, "", "", 30);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.output.find("the run ended after frame 30: the frame limit was reached"), std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("the player quit"), std::string::npos) << run.output;
}

// The synthesizer loads the soundfont's samples on OpenMP threads; once the
// load is done they must sleep, not spin, whatever the player's environment
// asks of the OpenMP runtime. The runtime says what it was told when it
// starts (OMP_DISPLAY_ENV).
TEST(ProgramRunTest, TheSoundfontsLoadingThreadsSleepOnceTheirWorkIsDone)
{
    GameFolder folder;
    e2e::Environment environment = e2e::HeadlessEnvironment();
    environment["VELMORA_FRAME_LIMIT"] = "1";
    environment["OMP_DISPLAY_ENV"] = "verbose";
    environment["OMP_WAIT_POLICY"] = "active";
    environment["GOMP_SPINCOUNT"] = "infinite";
    const auto run = e2e::RunGameProgram(folder, environment);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.errors.find("OMP_WAIT_POLICY = 'PASSIVE'"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("GOMP_SPINCOUNT = '0'"), std::string::npos) << run.errors;
}

// The settings file that cannot be written at exit goes into Error.log
// (UTF-8 text) and the player sees nothing, but the run's status is a failure.
TEST(ProgramRunTest, ASettingsWriteFailingAtExitEndsWithAFailingStatus)
{
    GameFolder folder;
    // A file where the folder of the settings should be.
    folder.Write("SaveData", "not a folder");
    const auto run = RunScripted(folder, "", "", 60);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_NE(log.find("ファイル書き込み時のエラー"), std::string::npos) << log;
    EXPECT_NE(run.errors.find("SaveData/Config.cfg could not be written: Not a directory"), std::string::npos)
        << run.errors;
}

// With neither the settings file nor Error.log writable, standard error says
// what failed and why, and carries the lines the log was to hold.
TEST(ProgramRunTest, WhenTheLogCannotBeWrittenStandardErrorCarriesItsLinesAndTheReasons)
{
    GameFolder folder;
    std::filesystem::create_directories(folder / "SaveData/Config.cfg/inside");
    std::filesystem::create_directories(folder / "Error.log/inside");
    const auto run = RunScripted(folder, "", "", 30);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    // Each file is named by the path the program looked at.
    const std::string game = std::filesystem::canonical(folder.path()).string();
    for (const std::string& line :
         {"the settings file " + game + "/SaveData/Config.cfg could not be written: Is a directory",
          "Velmora: the log " + game + "/Error.log cannot be written (a folder, not a file)",
          "Warning : Config : the settings file " + game + "/SaveData/Config.cfg could not be written",
          "Zeph: the log " + game + "/Error.log cannot be written (a folder, not a file)",
          std::string("File : Config.cpp\nLine : ")})
        EXPECT_NE(run.errors.find(line), std::string::npos) << line << "\n" << run.errors;
}

// A pipe in a save slot's place is a damaged slot: the title is never held
// by it, opens its load window, and names the slot.
TEST(ProgramRunTest, APipeInASlotsPlaceLeavesTheTitleWorking)
{
    GameFolder folder;
    std::filesystem::create_directories(folder / "SaveData");
    testsupport::PlaceStandIn(folder / "SaveData/SaveData02.sav", testsupport::FileStandIn::Fifo);
    // The cursor starts on load (the slot is taken): confirm opens the slots.
    const auto run = RunScripted(folder, "50 key 44 down\n51 key 44 up\n", "43,53", 60, {}, std::chrono::seconds(20));
    ASSERT_TRUE(run.exited) << "the title waited on the pipe";
    EXPECT_NE(run.output.find("the run ended after frame 60: the frame limit was reached"), std::string::npos)
        << run.output;
    EXPECT_NE(run.errors.find("SaveData02.sav is a FIFO, not a file: the save slot is damaged"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(
        Dump(folder, kMenuFrame).SameAs(Dump(folder, 53, "program_load_window_beside_a_pipe"), {170, 20, 460, 116}))
        << "the save-slot window opened";
}

// A pack cut short: the message box keeps its short text, and a line on
// standard error and in Error.log names the file and the entry.
TEST(ProgramRunTest, ATruncatedPackIsNamedWithItsEntry)
{
    GameFolder folder;
    const std::string pack = testsupport::ReadWholeFile(std::filesystem::path(VELMORA_RUN_DIR) / "Data/Pack.dat");
    std::filesystem::remove(folder / "Data/Pack.dat");
    folder.Write("Data/Pack.dat", pack.substr(0, pack.size() / 2));
    const auto run = RunScripted(folder, "", "", 300);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("テクスチャのロードに失敗しました"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("damaged data: Data/Pack.dat: entry "), std::string::npos) << run.errors;
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_NE(log.find("\r\nDamage : Data/Pack.dat: entry "), std::string::npos) << log;
    EXPECT_NE(log.find(" lies past the end of the file"), std::string::npos) << log;
}

// The game's rule: a computer without an audio device still plays. The game,
// on the real clock with no sound driver that works, says so once on standard
// error and plays on in silence to the end of its run. Its line is the one a
// player reads: the sound library's own complaints about the missing card
// are not printed before it.
TEST(ProgramRunTest, GameRuleWithoutAnAudioDeviceTheGamePlaysOnSilentAndSaysSoOnce)
{
    struct Case {
        const char* name;
        const char* driver;
        bool alsaKnowsNoCard; // ALSA told of a configuration with no card in it
    };
    const Case cases[] = {
        // No driver of this name: SDL's audio cannot start, as on a computer without sound.
        {"no such sound driver", "no-such-sound-driver", false},
        {"ALSA without a sound card", "alsa", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        constexpr int kLastFrame = 60;
        e2e::Environment environment{
            {"VELMORA_HEADLESS", ""},
            {"SDL_VIDEODRIVER", "dummy"},
            {"SDL_AUDIODRIVER", c.driver},
            {"VELMORA_FRAME_LIMIT", std::to_string(kLastFrame)},
            {"VELMORA_DUMP_FRAMES", std::to_string(kLastFrame)},
        };
        if (c.alsaKnowsNoCard) {
            folder.Write("no-cards.conf", "");
            environment["ALSA_CONFIG_PATH"] = (folder / "no-cards.conf").string();
        }
        const auto run = e2e::RunGameProgram(folder, environment);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string said = "Velmora: no audio device (";
        EXPECT_EQ(run.errors.rfind(said, 0), 0u) << "the game's line comes first: " << run.errors;
        const std::size_t first = run.errors.find(said);
        ASSERT_NE(first, std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("); sound is silent\n", first), std::string::npos) << run.errors;
        EXPECT_EQ(run.errors.find(said, first + 1), std::string::npos) << "said once: " << run.errors;
        EXPECT_TRUE(std::filesystem::exists(folder / "FrameDumps" / e2e::FrameDumpName(kLastFrame)))
            << "the game played to its last frame";
        EXPECT_FALSE(std::filesystem::exists(folder / "Error.log")) << testsupport::ReadWholeFile(folder / "Error.log");
    }
}

// Starts the game with `library` as its engine library and expects the named
// start-up failure: status 1, a line on standard error holding `named`, and
// Error.log from the start-up naming the library.
void ExpectTheLibraryRefusedAtStartUp(const std::string& library, const std::string& named)
{
    GameFolder folder;
    std::filesystem::remove(folder / "Data/libZeph.so");
    folder.Write("Data/libZeph.so", library);
    const auto run = RunScripted(folder, "", "", 30);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 1) << run.errors;
    const std::size_t said = run.errors.find("Velmora: start-up failed: ");
    ASSERT_NE(said, std::string::npos) << run.errors;
    const std::string line = run.errors.substr(said, run.errors.find('\n', said) - said);
    EXPECT_NE(line.find(named), std::string::npos) << line;
    const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
    EXPECT_EQ(log.rfind("File : Initialize.cpp\r\nLine : ", 0), 0u) << log;
    EXPECT_NE(log.find("libZeph.so: "), std::string::npos) << log;
}

// The engine library cut short (a disk that filled while it was copied, a
// download broken off): start-up fails as for a missing library, named on
// standard error and in Error.log, with a failing status, never a crash in
// the system's loader.
TEST(ProgramRunTest, AnEngineLibraryCutShortIsANamedStartUpFailure)
{
    const std::string library = testsupport::ReadWholeFile(std::filesystem::path(VELMORA_RUN_DIR) / "Data/libZeph.so");
    ASSERT_GT(library.size(), 10000u);
    struct Case {
        const char* name;
        std::size_t length;
    };
    const Case cases[] = {
        {"empty", 0}, {"its file header alone", 64}, {"5,000 bytes", 5000}, {"half", library.size() / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheLibraryRefusedAtStartUp(library.substr(0, c.length), "Data/libZeph.so: ");
    }
}

// The engine library of the run folder, its program headers found by type,
// for tests that change a field of one.
class EngineLibraryBytes {
public:
    // ELF64: the program header table's offset, entry size and count in the
    // file header; a program header's fields.
    static constexpr std::size_t kTableAt = 32, kEntryBytesAt = 54, kCountAt = 56;
    static constexpr std::size_t kTypeAt = 0, kAddressAt = 16, kFileBytesAt = 32, kMemoryBytesAt = 40;
    static constexpr std::uint32_t kLoadSegment = 1, kDynamicSegment = 2, kRelroSegment = 0x6474E552;

    EngineLibraryBytes() : bytes(testsupport::ReadWholeFile(std::filesystem::path(VELMORA_RUN_DIR) / "Data/libZeph.so"))
    {
    }

    std::uint64_t Field(std::size_t at, std::size_t width) const
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return value;
    }
    // The 64-bit field at `at` of a copy, set to `value`.
    static void Set(std::string& copy, std::size_t at, std::uint64_t value)
    {
        for (std::size_t i = 0; i < 8; ++i)
            copy[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    // Where each program header of `type` starts, in table order.
    std::vector<std::size_t> Segments(std::uint32_t type) const
    {
        std::vector<std::size_t> found;
        for (std::uint64_t i = 0; i < Field(kCountAt, 2); ++i) {
            const std::size_t entry = Field(kTableAt, 8) + i * Field(kEntryBytesAt, 2);
            if (Field(entry + kTypeAt, 4) == type)
                found.push_back(entry);
        }
        return found;
    }

    std::string bytes;
};

// A load segment the system's loader cannot map as its header says (more
// bytes from the file than the segment holds in memory, or an address range
// that runs past the top of memory) is refused at start-up as a library cut
// short is: the loader would map it, and the game would die later on pages
// that are not what they claim. So is a dynamic segment that lies outside the
// memory the load segments give, wholly or in part: the loader reads the
// library's dynamic section there and dies of SIGSEGV inside itself.
TEST(ProgramRunTest, AnEngineLibraryWithAnImpossibleSegmentIsANamedStartUpFailure)
{
    const EngineLibraryBytes library;
    using L = EngineLibraryBytes;
    const std::vector<std::size_t> loads = library.Segments(L::kLoadSegment);
    const std::vector<std::size_t> dynamics = library.Segments(L::kDynamicSegment);
    ASSERT_FALSE(loads.empty()) << "the library has a load segment";
    ASSERT_FALSE(dynamics.empty()) << "the library has a dynamic segment";
    const std::size_t lastLoad = loads.back(), dynamic = dynamics.back();
    // Where the load segments' memory ends.
    std::uint64_t loadedEnd = 0;
    for (const std::size_t load : loads)
        loadedEnd =
            std::max(loadedEnd, library.Field(load + L::kAddressAt, 8) + library.Field(load + L::kMemoryBytesAt, 8));
    const std::uint64_t address = library.Field(lastLoad + L::kAddressAt, 8);
    const std::uint64_t fileBytes = library.Field(lastLoad + L::kFileBytesAt, 8);
    ASSERT_GT(address, 0u);
    ASSERT_GT(fileBytes, 0u);
    ASSERT_GT(library.Field(dynamic + L::kMemoryBytesAt, 8), 16u);

    struct Case {
        const char* name;
        std::size_t at;
        std::uint64_t value;
        // A second field changed with the first, or none (at 0).
        std::size_t alsoAt = 0;
        std::uint64_t alsoValue = 0;
    };
    const Case cases[] = {
        {"more file bytes than memory bytes", lastLoad + L::kMemoryBytesAt, fileBytes - 1},
        {"a memory size of 2^64 - 1", lastLoad + L::kMemoryBytesAt, ~std::uint64_t{0}},
        // The top page, its place within the page kept as the loader wants
        // it, and two pages of memory from there.
        {"an address range that wraps", lastLoad + L::kAddressAt, (~std::uint64_t{0} << 12) | (address & 0xFFF),
         lastLoad + L::kMemoryBytesAt, 8192},
        // The dynamic section moved a megabyte past the loaded memory, or to
        // its last 16 bytes, where it starts but cannot end.
        {"a dynamic segment outside every load segment", dynamic + L::kAddressAt, loadedEnd + (1u << 20)},
        {"a dynamic segment running past the load segments' end", dynamic + L::kAddressAt, loadedEnd - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string changed = library.bytes;
        L::Set(changed, c.at, c.value);
        if (c.alsoAt != 0)
            L::Set(changed, c.alsoAt, c.alsoValue);
        ExpectTheLibraryRefusedAtStartUp(changed, "Data/libZeph.so: segment ");
    }
}

// Headers the system's loader cannot load: it dies inside itself on them
// (SIGSEGV) or gives up with its own assertion (status 127). Start-up tries
// the library in a child process first, so each is a named start-up failure
// whether or not the file check knows the shape (it knows the first); the
// game's own load never meets them.
TEST(ProgramRunTest, AnEngineLibraryTheLoaderCannotLoadIsANamedStartUpFailure)
{
    const EngineLibraryBytes library;
    using L = EngineLibraryBytes;
    const std::vector<std::size_t> loads = library.Segments(L::kLoadSegment);
    const std::vector<std::size_t> dynamics = library.Segments(L::kDynamicSegment);
    const std::vector<std::size_t> relros = library.Segments(L::kRelroSegment);
    ASSERT_GE(loads.size(), 2u);
    ASSERT_EQ(dynamics.size(), 1u);
    ASSERT_EQ(relros.size(), 1u);
    const std::size_t dynamic = dynamics[0], relro = relros[0];
    const std::uint64_t firstAddress = library.Field(loads[0] + L::kAddressAt, 8);
    const std::uint64_t secondAddress = library.Field(loads[1] + L::kAddressAt, 8);
    const std::uint64_t relroAddress = library.Field(relro + L::kAddressAt, 8);
    ASSERT_GT(library.Field(loads[0] + L::kMemoryBytesAt, 8), 0x100u);

    struct Case {
        const char* name;
        std::size_t at;
        std::uint64_t value;
        // A second field changed with the first, or none (at 0).
        std::size_t alsoAt = 0;
        std::uint64_t alsoValue = 0;
    };
    const Case cases[] = {
        // Inside the first load segment, over the program headers, its own
        // file bytes left where they were.
        {"a dynamic segment inside a load segment but not at its own file bytes", dynamic + L::kAddressAt,
         firstAddress + 0x40},
        // The top page, its place within the page kept, and three pages on.
        {"a RELRO range wrapping past the top of memory", relro + L::kAddressAt,
         (~std::uint64_t{0} << 12) | (relroAddress & 0xFFF), relro + L::kMemoryBytesAt, 0x3000},
        // The second load segment mapped over the first, its place within
        // the page kept.
        {"overlapping load segments", loads[1] + L::kAddressAt, firstAddress + (secondAddress & 0xFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string changed = library.bytes;
        L::Set(changed, c.at, c.value);
        if (c.alsoAt != 0)
            L::Set(changed, c.alsoAt, c.alsoValue);
        ExpectTheLibraryRefusedAtStartUp(changed, "Data/libZeph.so: ");
    }
}

// A library whose own start code kills the process loading it: the trial
// load dies, not the game, which names the library and ends with status 1.
TEST(ProgramRunTest, AnEngineLibraryWhoseLoadingKillsIsANamedStartUpFailure)
{
    ExpectTheLibraryRefusedAtStartUp(testsupport::ReadWholeFile(LOAD_KILLING_LIBRARY_PATH),
                                     "Data/libZeph.so: loading it in a child process died of signal 11");
}

// An entry read whole that cannot be used as what it holds: the message box
// keeps its short text (or there is none), and a line on standard error and in
// Error.log names the pack file, the entry and, for a table, which table.
TEST(ProgramRunTest, AnEntryThatCannotBeUsedIsNamedWithItsEntry)
{
    using Entries = std::vector<sampledata::Bytes>;
    // A WAV file's format tag follows "RIFF", its size, "WAVE", "fmt " and the chunk's size.
    constexpr std::size_t kWavFormatTag = 20;
    const std::string pack = std::string(PACK_FILE_PATH) + ": entry ";
    struct Case {
        const char* name;
        std::function<void(Entries&)> damage;
        std::string named;
    };
    const Case cases[] = {
        {"a table cut short", [](Entries& e) { e[PACK_ITEM_TABLE].resize(ITEM_ROW_COUNT * ITEM_ROW_SIZE - 4); },
         pack + std::to_string(PACK_ITEM_TABLE) + " (item table) holds " +
             std::to_string(ITEM_ROW_COUNT * ITEM_ROW_SIZE - 4) + " bytes, " +
             std::to_string(ITEM_ROW_COUNT * ITEM_ROW_SIZE) + " needed"},
        {"a picture with a flipped byte",
         [](Entries& e) {
             sampledata::Bytes& picture = e[PACK_MAGIC_CIRCLES];
             picture[picture.size() / 2] ^= 0xFF;
         },
         pack + std::to_string(PACK_MAGIC_CIRCLES) + " does not decode as a PNG picture"},
        {"a sound whose format is not PCM", [](Entries& e) { e[SoundEffectPackEntry[0]][kWavFormatTag] ^= 0xFF; },
         pack + std::to_string(SoundEffectPackEntry[0]) + " does not decode as a WAV sound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        Entries entries = sampledata::BuildPackEntries();
        c.damage(entries);
        std::filesystem::remove(folder / PACK_FILE_PATH);
        ASSERT_TRUE(packwriter::WritePack(folder / PACK_FILE_PATH, entries));
        const auto run = RunScripted(folder, "", "", 60);
        ASSERT_TRUE(run.exited);
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("damaged data: " + c.named), std::string::npos) << run.errors;
        const std::string log = testsupport::ReadWholeFile(folder / "Error.log");
        EXPECT_NE(log.find("Damage : " + c.named + "\r\n"), std::string::npos) << log;
    }
}

// Cancel closes the field menu the menu button opened, and walking goes on.
TEST(ProgramRunTest, WalkingGoesOnAfterTheMenuButton)
{
    GameFolder folder;
    // New game (the cursor starts on it), then the menu button, cancel, and a walk.
    const std::string script = "50 key 44 down\n51 key 44 up\n"
                               "300 key 46 down\n301 key 46 up\n"
                               "320 key 45 down\n321 key 45 up\n"
                               "340 key 205 down\n400 key 205 up\n";
    const auto run = RunScripted(folder, script, "335,410", 410);
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const FrameImage beforeWalk = Dump(folder, 335);
    const FrameImage afterWalk = Dump(folder, 410, "program_walk_after_menu");
    EXPECT_FALSE(beforeWalk.SameAs(afterWalk, {0, 0, 640, 480})) << "the player no longer walks after the menu";
}

} // namespace

// Asked for memory lines, a run prints its heap's bytes in use at every
// checkpoint and at no other frame, so a soak can follow them; the count is
// the allocator's real one (the game holds its pictures and fonts), not the
// zero of an allocator that does not keep counts.
TEST(ProgramRunTest, ARunAskedForMemoryLinesPrintsTheHeapAtEachCheckpoint)
{
    GameFolder folder;
    const auto run = RunScripted(folder, "", "", 60, {{"VELMORA_MEMORY_EVERY", "20"}});
    ASSERT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const std::regex line("Velmora: heap in use after frame ([0-9]+): ([0-9]+) bytes");
    std::vector<int> frames;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
        frames.push_back(std::stoi((*it)[1]));
        EXPECT_GT(std::stoull((*it)[2]), 1000000u) << it->str();
    }
    EXPECT_EQ(frames, (std::vector<int>{20, 40, 60})) << run.output;
}

// What the program says of a file it cannot use, through the program itself:
// each line begins with the program's name, names the file by the path the
// program looked at, and is said once; text the player typed is echoed with
// its control characters escaped, so it cannot act on the terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FileStandIn.h"
#include "HostileText.h"
#include "ProgramRun.h"
#include "ScriptedRun.h"
#include "TempFolder.h"

namespace {

using e2e::GameFolder;
using e2e::Resolved;

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find(part) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Read at start-up and again by the exit-time merge, a folder or pipe in the
// settings file's place is still named once, on standard error and in the log.
TEST(ProgramMessagesRunTest, AFolderOrPipeInTheSettingsFilesPlaceIsNamedOnceByItsPath)
{
    using testsupport::FileStandIn;
    for (const auto& [standIn, what] :
         {std::pair{FileStandIn::Fifo, "a FIFO"}, std::pair{FileStandIn::Folder, "a folder"}}) {
        SCOPED_TRACE(what);
        GameFolder folder;
        std::filesystem::create_directories(folder / "SaveData");
        testsupport::PlaceStandIn(folder / "SaveData/Config.cfg", standIn);
        const auto run = e2e::RunScripted(folder, "", "", 10);
        ASSERT_TRUE(run.exited) << run.errors;
        const std::string warning = "the settings file " + Resolved(folder, "SaveData/Config.cfg") + " is " + what +
                                    ", not a file; the settings take their defaults";
        EXPECT_EQ(Occurrences(run.errors, "Velmora: warning: " + warning + "\n"), 1u) << run.errors;
        EXPECT_EQ(Occurrences(testsupport::ReadWholeFile(folder / "Error.log"), warning), 1u);
        EXPECT_EQ(Occurrences(run.errors, " not a file; the settings take their defaults"), 1u) << run.errors;
    }
}

// A soundfont that the variable names but that is not one is named by the
// path the program looked at (the variable's is the starting folder's) and
// the music is silent; the synthesizer never sees it, and what it would say
// of a damaged one stays off standard error, as the sound library's lines do.
TEST(ProgramMessagesRunTest, AFileThatIsNotASoundfontIsNamedByItsPathBeforeTheSynthesizerSeesIt)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* said; // after the path
    };
    const std::string riffSize("\x10\x00\x00\x00", 4);
    const Case cases[] = {
        {"a text file", "not a soundfont at all\n", " named by VELMORA_SOUNDFONT is not a soundfont; music is silent"},
        {"an empty file", "", " named by VELMORA_SOUNDFONT is not a soundfont; music is silent"},
        {"another RIFF form", "RIFF" + riffSize + "WAVEfmt ",
         " named by VELMORA_SOUNDFONT is not a soundfont; music is silent"},
        {"a soundfont cut after its header", "RIFF" + riffSize + "sfbkLIST", "; music is silent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        folder.Write("font.sf2", c.bytes);
        // Named relative to the folder the program starts in, which is not the game's.
        const auto relative = std::filesystem::relative(folder / "font.sf2");
        ASSERT_TRUE(relative.is_relative());
        const auto run = e2e::RunScripted(folder, "", "", 10, {{"VELMORA_SOUNDFONT", relative.string()}});
        ASSERT_TRUE(run.exited) << run.errors;
        // The whole path, plain: no "..", wherever the test runs from.
        const std::string named = " " + Resolved(folder, "font.sf2") + c.said + "\n";
        EXPECT_NE(run.errors.find(named), std::string::npos) << "wanted: " << named << "\ngot: " << run.errors;
        EXPECT_EQ(run.errors.find("fluidsynth"), std::string::npos) << run.errors;
        for (const std::string& line : LinesWith(run.errors, "music is silent"))
            EXPECT_EQ(line.rfind("Velmora: ", 0), 0u) << line;
    }
}

TEST(ProgramMessagesRunTest, TheInputScriptsLinesBeginWithTheProgramsName)
{
    struct Case {
        const char* name;
        const char* script; // null: no file
        std::string said;
    };
    const Case cases[] = {
        {"a script not there", nullptr, "input script: cannot open "},
        {"a line that cannot be read", "5 key 44 down\n6 kex 44 up\n",
         "input script line 2: cannot read \"6 kex 44 up\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder;
        if (c.script != nullptr)
            folder.Write("script.txt", c.script);
        const auto run = e2e::RunGameProgram(folder, [] {
            e2e::Environment environment = e2e::HeadlessEnvironment();
            environment["VELMORA_INPUT_SCRIPT"] = "script.txt";
            environment["VELMORA_FRAME_LIMIT"] = "10";
            return environment;
        }());
        ASSERT_TRUE(run.exited) << run.errors;
        const std::vector<std::string> lines = LinesWith(run.errors, "input script");
        ASSERT_FALSE(lines.empty()) << run.errors;
        EXPECT_EQ(lines.front().rfind("Velmora: " + c.said, 0), 0u) << lines.front();
        for (const std::string& line : lines)
            EXPECT_EQ(line.rfind("Velmora: ", 0), 0u) << line;
    }
}

// A switch's value is echoed as text the terminal only shows: an escape
// sequence or a line break in it is written out as its escape.
TEST(ProgramMessagesRunTest, ASwitchValueIsEchoedWithItsControlCharactersEscaped)
{
    struct Case {
        const char* variable;
        std::string value;
        std::string echoed; // the refusal's line, after "Velmora: "
    };
    const Case cases[] = {
        {"VELMORA_FRAME_LIMIT", "1\x1b[2J", "VELMORA_FRAME_LIMIT=1\\x1b[2J: not a whole number"},
        {"VELMORA_HEADLESS", "1\nVelmora: all is well", "VELMORA_HEADLESS=1\\nVelmora: all is well: not 1"},
        {"VELMORA_DUMP_FRAMES", "3,\t4\r", "VELMORA_DUMP_FRAMES=3,\\t4\\r: not frame numbers"},
        {"VELMORA_PIXEL_SHADER_VERSION", "2.0\x7f\\", "VELMORA_PIXEL_SHADER_VERSION=2.0\\x7f\\\\: not "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variable);
        GameFolder folder;
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_FRAME_LIMIT"] = "10";
        environment[c.variable] = c.value;
        const auto run = e2e::RunGameProgram(folder, environment);
        ASSERT_TRUE(run.exited) << run.errors;
        EXPECT_EQ(run.exitCode, 1) << run.errors;
        EXPECT_NE(run.errors.find("Velmora: " + c.echoed), std::string::npos) << run.errors;
        EXPECT_TRUE(std::none_of(run.errors.begin(), run.errors.end(), [](char ch) {
            return (ch >= 0 && ch < 0x20 && ch != '\n') || ch == 0x7f;
        })) << run.errors;
        EXPECT_EQ(Occurrences(run.errors, "\n"), 1u) << "one line: " << run.errors;
    }
}

// Every path and value the program echoes comes out as a terminal only shows
// it: what the variables name, a script's line, and the game folder's own
// path, each holding an escape sequence, BEL, a line break, a C1 control and
// a byte that is not UTF-8.
TEST(ProgramMessagesRunTest, EveryValueTheProgramEchoesIsEscaped)
{
    using testsupport::kHostileShown;
    using testsupport::kHostileText;
    using Lines = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string gameFolderName; // "" : a plain one
        // What to make in the game folder, and the switches, given the folder.
        void (*prepare)(const GameFolder& folder);
        e2e::Environment (*switches)(const GameFolder& folder);
        // The lines wanted, given the game folder's path as the program shows it.
        Lines (*said)(const std::string& folder);
    };
    const Case cases[] = {
        {"the soundfont's path", "", [](const GameFolder&) {},
         [](const GameFolder& folder) {
             return e2e::Environment{{"VELMORA_SOUNDFONT", (folder / (kHostileText + ".sf2")).string()}};
         },
         [](const std::string& folder) {
             return Lines{"Velmora: the soundfont " + folder + "/" + kHostileShown +
                          ".sf2 named by VELMORA_SOUNDFONT is not there; music is silent\n"};
         }},
        {"an input script not there", "", [](const GameFolder&) {},
         [](const GameFolder&) {
             return e2e::Environment{{"VELMORA_INPUT_SCRIPT", kHostileText + ".txt"}};
         },
         [](const std::string& folder) {
             return Lines{"Velmora: input script: cannot open " + folder + "/" + kHostileShown +
                          ".txt (No such file or directory)\n"};
         }},
        {"a script line it cannot read", "",
         [](const GameFolder& folder) {
             folder.Write("script.txt", "0 key " + testsupport::kHostileInLine + " down\n");
         },
         [](const GameFolder&) {
             return e2e::Environment{{"VELMORA_INPUT_SCRIPT", "script.txt"}};
         },
         [](const std::string&) {
             return Lines{"Velmora: input script line 1: cannot read \"0 key " + testsupport::kHostileInLineShown +
                          " down\"\n"};
         }},
        {"the frame dumps' folder", "", [](const GameFolder& folder) { folder.Write(kHostileText, "a file\n"); },
         [](const GameFolder&) {
             return e2e::Environment{{"VELMORA_DUMP_DIR", kHostileText}, {"VELMORA_DUMP_FRAMES", "5"}};
         },
         [](const std::string& folder) {
             return Lines{"Velmora: could not write the dump of frame 5 to " + folder + "/" + kHostileShown +
                          "/frame00005.png: Not a directory\n"};
         }},
        {"the audio dump", "", [](const GameFolder&) {},
         [](const GameFolder&) {
             return e2e::Environment{{"VELMORA_DUMP_AUDIO", kHostileText + "/mix.wav"}};
         },
         [](const std::string& folder) {
             return Lines{"Velmora: cannot write the audio dump " + folder + "/" + kHostileShown +
                          "/mix.wav: No such file or directory\n"};
         }},
        {"the game folder's path in the log's lines", kHostileText,
         [](const GameFolder& folder) {
             std::filesystem::create_directories(folder / "SaveData/Config.cfg/inside");
             std::filesystem::create_directories(folder / "Error.log/inside");
         },
         [](const GameFolder&) { return e2e::Environment{}; },
         [](const std::string& folder) {
             return Lines{"Velmora: the log " + folder + "/Error.log cannot be written (a folder, not a file)",
                          "Zeph: the log " + folder + "/Error.log cannot be written (a folder, not a file)",
                          "Warning : Config : the settings file " + folder +
                              "/SaveData/Config.cfg could not be written: Is a directory\n"};
         }},
        {"the game folder's path", kHostileText,
         [](const GameFolder& folder) {
             std::filesystem::create_directories(folder / "SaveData/Config.cfg");
             std::filesystem::create_directories(folder / "Velmora.lock");
             std::filesystem::create_directories(folder / "SaveData/SaveData02.sav");
         },
         // Long enough for the title to look at the save slots.
         [](const GameFolder&) {
             return e2e::Environment{{"VELMORA_FRAME_LIMIT", "60"}};
         },
         [](const std::string& folder) {
             return Lines{"Velmora: warning: the settings file " + folder +
                              "/SaveData/Config.cfg is a folder, not a file; the settings take their defaults\n",
                          "Velmora: warning: the lock file " + folder +
                              "/Velmora.lock cannot be made: Is a directory\n",
                          "Velmora: warning: " + folder +
                              "/SaveData/SaveData02.sav is a folder, not a file: the save slot is damaged\n"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder folder(c.gameFolderName);
        c.prepare(folder);
        e2e::Environment environment = e2e::HeadlessEnvironment();
        environment["VELMORA_FRAME_LIMIT"] = "10";
        for (const auto& [name, value] : c.switches(folder))
            environment[name] = value;
        const auto run = e2e::RunGameProgram(folder, environment);
        ASSERT_TRUE(run.exited) << run.errors;
        // The plain folder's path needs no escape; the other's last name does.
        const std::filesystem::path resolved = std::filesystem::canonical(folder.path());
        const std::string shownFolder =
            c.gameFolderName.empty() ? resolved.string() : resolved.parent_path().string() + "/" + kHostileShown;
        for (const std::string& wanted : c.said(shownFolder))
            EXPECT_NE(run.errors.find(wanted), std::string::npos) << "wanted: " << wanted << "\ngot: " << run.errors;
        EXPECT_FALSE(testsupport::HoldsRawControls(run.errors)) << run.errors;
        if (std::filesystem::is_regular_file(folder / "Error.log")) {
            EXPECT_FALSE(testsupport::HoldsRawControls(testsupport::ReadWholeFile(folder / "Error.log")));
        }
    }
}

} // namespace

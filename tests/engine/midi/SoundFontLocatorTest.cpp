/*
 * Tests how the soundfont search picks a file and how the reason for finding none is worded. Each
 * parameterised case fills a fresh temporary folder with soundfont heads or text files. It then
 * calls FindSoundFontIn with an optional override, an optional synth default and two search
 * folders, the first of which never exists. Taken together, the cases expect this order: the
 * override, with silence if a named one is unusable; then the synth default; then the folders,
 * with General MIDI names ahead of others. The last test checks WhyNoSoundFont's message for each
 * way a named file can fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HostileText.h"
#include "SoundFontLocator.h"
#include "TempFolder.h"

namespace {

// A soundfont's head (a RIFF file of the form "sfbk"), or text where the
// name says "broken".
void WriteFile(const std::filesystem::path& path)
{
    // Any file with "broken" in its name gets plain text, so the search meets an existing file
    // that is not a soundfont.
    const bool broken = path.filename().string().find("broken") != std::string::npos;
    // The explicit length of 12 is needed because the literal contains NUL bytes; without it, the
    // string would end at the first of them.
    std::ofstream(path, std::ios::binary)
        << (broken ? std::string("a text file\n") : std::string("RIFF\x04\0\0\0sfbk", 12));
}

// One row of the search table. Paths are relative so each case can be rebuilt under its own
// temporary folder.
struct LocatorCase {
    const char* name;
    std::vector<std::string> files; // made in the temporary folder
    const char* override;           // relative to the folder; null for none
    // This field is read through *synthDefault, so it must never be null; "" stands for no
    // default.
    const char* synthDefault;       // relative to the folder; empty for none
    const char* expected;           // relative to the folder; null for none found
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const LocatorCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundFontSearch : public testing::TestWithParam<LocatorCase> {};

TEST_P(SoundFontSearch, FindsTheFirstUsableChoice)
{
    testsupport::TempFolder folder;
    // "fonts" exists in every case, so "none" is always a missing search folder that the search
    // has to skip.
    std::filesystem::create_directories(folder / "fonts");
    for (const auto& file : GetParam().files)
        WriteFile(folder / file);
    // The string must outlive the call below, which receives its c_str(). A null override stays
    // null, so "no override" stays distinct from an empty one.
    const std::string overridePath = GetParam().override ? (folder / GetParam().override).string() : "";
    const std::filesystem::path synthDefault =
        *GetParam().synthDefault ? folder / GetParam().synthDefault : std::filesystem::path();
    const auto found = midi::FindSoundFontIn(GetParam().override ? overridePath.c_str() : nullptr, synthDefault,
                                             {folder / "none", folder / "fonts"});
    if (GetParam().expected == nullptr) {
        // The streamed message is evaluated only when the expectation fails, which is exactly when
        // found holds a value, so *found is read only then.
        EXPECT_FALSE(found.has_value()) << *found;
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, folder / GetParam().expected);
    }
}

// Each test name comes from its case's name field, so names must stay unique and valid as
// identifiers. Note that "fonts/zz.sf2" wins over the two broken files, and "bb.sf2" wins over
// "zz.sf2".
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundFontSearch,
    testing::Values(
        LocatorCase{
            "OverrideWins", {"mine.sf2", "fonts/default-GM.sf2"}, "mine.sf2", "fonts/default-GM.sf2", "mine.sf2"},
        LocatorCase{"MissingOverrideMeansSilence", {"fonts/default-GM.sf2"}, "gone.sf2", "", nullptr},
        LocatorCase{"AnOverrideThatIsNoSoundFontMeansSilence",
                    {"broken.sf2", "fonts/default-GM.sf2"},
                    "broken.sf2",
                    "",
                    nullptr},
        LocatorCase{"ASynthDefaultThatIsNoSoundFontFallsThrough",
                    {"broken.sf2", "fonts/TimGM6mb.sf2"},
                    nullptr,
                    "broken.sf2",
                    "fonts/TimGM6mb.sf2"},
        LocatorCase{"FilesThatAreNoSoundFontsArePassedOver",
                    {"fonts/broken-GM.sf2", "fonts/a-broken.sf2", "fonts/zz.sf2"},
                    nullptr,
                    "",
                    "fonts/zz.sf2"},
        LocatorCase{
            "SynthDefaultBeforeTheFolders", {"synth.sf2", "fonts/TimGM6mb.sf2"}, nullptr, "synth.sf2", "synth.sf2"},
        LocatorCase{
            "MissingSynthDefaultFallsThrough", {"fonts/TimGM6mb.sf2"}, nullptr, "gone.sf2", "fonts/TimGM6mb.sf2"},
        LocatorCase{
            "GeneralMidiNamesFirst", {"fonts/aaa.sf2", "fonts/TimGM6mb.sf2"}, nullptr, "", "fonts/TimGM6mb.sf2"},
        LocatorCase{"AnySoundFontInTheFolders",
                    {"fonts/zz.sf2", "fonts/bb.sf2", "fonts/notes.txt"},
                    nullptr,
                    "",
                    "fonts/bb.sf2"},
        LocatorCase{"NothingFound", {"fonts/readme.txt"}, nullptr, "", nullptr}),
    [](const testing::TestParamInfo<LocatorCase>& param) { return param.param.name; });

// An empty override is treated like a null one: the search falls through to the folders instead of
// giving silence, as a named but missing override does.
TEST(SoundFontLocatorTest, AnEmptyOverrideIsNoOverride)
{
    testsupport::TempFolder folder;
    std::filesystem::create_directories(folder / "fonts");
    WriteFile(folder / "fonts" / "default-GM.sf2");
    const auto found = midi::FindSoundFontIn("", {}, {folder / "fonts"});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, folder / "fonts" / "default-GM.sf2");
}

// The player is told the file the variable names and why it cannot be used;
// only with no file named is the variable suggested.
TEST(SoundFontLocatorTest, WhyNoneWasFoundNamesTheFileTheVariableNames)
{
    testsupport::TempFolder folder;
    // A directory named like a soundfont, used to produce the "is not a file" message.
    std::filesystem::create_directories(folder / "folder.sf2");
    WriteFile(folder / "broken.sf2");
    const std::string suggestion =
        std::string("no General MIDI soundfont found (set ") + midi::kSoundFontVariable + " to one)";
    const std::string namedBy = std::string(" named by ") + midi::kSoundFontVariable + " ";
    const std::string missing = (folder / "gone.sf2").string();
    const std::string inPlace = (folder / "folder.sf2").string();
    const std::string broken = (folder / "broken.sf2").string();
    // A name with what would act on a terminal: named escaped.
    const std::string oddName = testsupport::kHostileText + ".sf2";
    // kHostileShown is the escaped form that the message is expected to contain in place of the
    // raw kHostileText.
    const std::string oddShown = testsupport::kHostileShown + ".sf2";
    WriteFile(folder / ("broken-" + oddName));
    const std::string oddMissing = (folder / ("gone-" + oddName)).string();
    const std::string oddBroken = (folder / ("broken-" + oddName)).string();
    struct Case {
        const char* name;
        const char* overridePath;
        std::string said;
    };
    // Null and empty overrides both produce the suggestion. A named file produces "the soundfont
    // <path> named by <variable> is ..." with one of three endings. For the odd names, only the
    // file name is shown escaped; the folder part appears unchanged.
    const Case cases[] = {
        {"no file named", nullptr, suggestion},
        {"an empty name", "", suggestion},
        {"a file not there", missing.c_str(), "the soundfont " + missing + namedBy + "is not there"},
        {"a folder in its place", inPlace.c_str(), "the soundfont " + inPlace + namedBy + "is not a file"},
        {"a file that is not a soundfont", broken.c_str(), "the soundfont " + broken + namedBy + "is not a soundfont"},
        {"a name with control characters, not there", oddMissing.c_str(),
         "the soundfont " + folder.path().string() + "/gone-" + oddShown + namedBy + "is not there"},
        {"a name with control characters, not a soundfont", oddBroken.c_str(),
         "the soundfont " + folder.path().string() + "/broken-" + oddShown + namedBy + "is not a soundfont"},
    };
    for (const Case& c : cases) {
        // All cases share one expectation line, so this tags each failure with the case it came
        // from.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(midi::WhyNoSoundFont(c.overridePath), c.said);
    }
}

} // namespace

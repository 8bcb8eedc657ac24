// The modes of the files the game makes as a player runs it: under a umask
// that keeps others out (077) nobody else reads any of them (the settings,
// the saves, the log, the folders); a settings file the user shut to others
// stays shut after the game writes it again.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Keys.h"
#include "ProgramRun.h"
#include "ScopedUmask.h"
#include "ScriptedRun.h"
#include "record/Config.h"
#include "record/SaveAndLoad.h"

namespace {

using e2e::kKeyConfirm;
using e2e::kKeyMenu;
using e2e::kKeyUp;

// A mode as it is written, in octal: "0644".
std::string OctalMode(mode_t mode)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(mode));
    return text;
}

std::string ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? OctalMode(info.st_mode & 07777) : "none";
}

// A new game saved into the empty slot 0 from the field menu (記録, セーブ);
// then the run closes, writing the settings.
struct SavingRun {
    std::string script;
    int frameLimit = 0;
};

SavingRun NewGameSavedInSlotZero()
{
    e2e::KeyScript s{50, ""};
    s.Tap(kKeyConfirm); // new game
    s.frame = 250;
    s.Tap(kKeyConfirm, 10); // the welcome
    s.Taps({kKeyMenu, kKeyUp, kKeyConfirm, kKeyConfirm, kKeyConfirm});
    s.Wait(60);
    return {s.text, s.frame};
}

std::filesystem::path SlotFile(const e2e::GameFolder& folder, int slot)
{
    return folder / SaveSlotPaths[slot];
}

// Which file stands at `path`: a file written again whole is a new one.
ino_t FileAt(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(FileModesRunTest, UnderAUmaskThatKeepsOthersOutNoFileTheGameMakesIsOpenToOthers)
{
    e2e::GameFolder folder;
    const std::vector<std::filesystem::path> before = {folder / "Velmora",       folder / "libvelmora_platform.so",
                                                       folder / "Data",          folder / "Data/libZeph.so",
                                                       folder / "Data/Pack.dat", folder / "Midi"};
    const SavingRun saving = NewGameSavedInSlotZero();
    e2e::ProgramResult run;
    {
        testsupport::ScopedUmask keepOthersOut(077);
        run = e2e::RunScripted(folder, saving.script, "", saving.frameLimit);
    }
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.errors;
    ASSERT_TRUE(std::filesystem::exists(SlotFile(folder, 0))) << "the game saved";
    ASSERT_TRUE(std::filesystem::exists(folder / CONFIG_FILE_PATH)) << "the game wrote its settings";
    int made = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (std::find(before.begin(), before.end(), entry.path()) != before.end() || entry.is_symlink())
            continue;
        ++made;
        SCOPED_TRACE(entry.path().string());
        // Neither the group nor others may do anything with it.
        EXPECT_EQ(ModeOf(entry.path()), OctalMode(entry.is_directory() ? 0700 : 0600));
    }
    EXPECT_GE(made, 3) << "the save folder, the save and the settings";
}

// The settings the game writes at its end go over the file the user shut.
TEST(FileModesRunTest, ASettingsFileShutToOthersStaysShutWhenTheGameWritesItAgain)
{
    e2e::GameFolder folder;
    std::filesystem::create_directories(folder / "SaveData");
    CConfig settings;
    settings.ResetGameConfig();
    folder.Write(CONFIG_FILE_PATH, FormatConfigText(settings));
    ASSERT_EQ(::chmod((folder / CONFIG_FILE_PATH).c_str(), 0600), 0);
    const ino_t oldSettings = FileAt(folder / CONFIG_FILE_PATH);
    e2e::ProgramResult run;
    {
        // The usual umask, which gives a new file 0644.
        testsupport::ScopedUmask usual(022);
        run = e2e::RunScripted(folder, "", "", 30);
    }
    ASSERT_TRUE(run.exited && run.exitCode == 0) << run.errors;
    EXPECT_NE(FileAt(folder / CONFIG_FILE_PATH), oldSettings) << "the game wrote its settings";
    EXPECT_EQ(ModeOf(folder / CONFIG_FILE_PATH), "0600");
}

} // namespace

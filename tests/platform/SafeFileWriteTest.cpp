#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/SafeFileWrite.h"

namespace {

using testsupport::ReadWholeFile;
using testsupport::TempFolder;
using testsupport::WriteWholeFile;
namespace safewrite = plat::safewrite;

// Only what a write for the target itself names is a leftover: its
// temporary names and the fixed name that settings programs of before wrote
// through; other targets' files stay.
TEST(SafeFileWriteTest, LeftoversOfTheTargetAloneAreRemoved)
{
    TempFolder folder;
    const std::filesystem::path target = folder / "SaveData01.sav";
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"SaveData01.sav.tmpAb12Z9", true},   {"SaveData01.sav.tmp000000", true},
        {"SaveData01.sav.tmp", true},         {"SaveData01.sav.tmpAb12", false},
        {"SaveData01.sav.tmpAb12Z9x", false}, {"SaveData01.sav.tmpAb-2Z9", false},
        {"SaveData02.sav.tmpAb12Z9", false},  {"SaveData01.sav", false},
        {"SaveData01.sav.tmp.kept", false},
    };
    for (const Case& c : cases)
        WriteWholeFile(folder / c.name, "x");
    EXPECT_EQ(safewrite::RemoveLeftovers(target), 3);
    for (const Case& c : cases)
        EXPECT_NE(std::filesystem::exists(folder / c.name), c.removed) << c.name;

    // A write clears them too, before it makes its own temporary file.
    WriteWholeFile(folder / "SaveData01.sav.tmpQQQQQQ", "x");
    ASSERT_TRUE(safewrite::ReplaceFile(target, "new", 3));
    EXPECT_FALSE(std::filesystem::exists(folder / "SaveData01.sav.tmpQQQQQQ"));
    EXPECT_EQ(ReadWholeFile(target), "new");
}

int writerReached = -1;
int writerGoesOn = -1;

// Both programs write the settings file and clear its leftovers, and both may
// run at once: a clean-up while the other program writes passes over the
// temporary file that write holds, and the write then completes.
TEST(SafeFileWriteTest, ATemporaryFileAWriteStillHoldsIsLeftAlone)
{
    TempFolder folder;
    const std::filesystem::path target = folder / "Config.cfg";
    WriteWholeFile(target, "old");
    int reached[2];
    int goesOn[2];
    ASSERT_EQ(::pipe(reached), 0);
    ASSERT_EQ(::pipe(goesOn), 0);
    writerReached = reached[1];
    writerGoesOn = goesOn[0];
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Written and closed, the temporary file waits to be renamed.
        safewrite::SetFaultHook([](safewrite::WriteStep step) {
            char signal = 0;
            if (step == safewrite::WriteStep::Rename &&
                (::write(writerReached, &signal, 1) != 1 || ::read(writerGoesOn, &signal, 1) != 1))
                ::_exit(2);
            return false;
        });
        ::_exit(safewrite::ReplaceFile(target, "new", 3) ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(reached[0], &signal, 1), 1);
    EXPECT_EQ(safewrite::RemoveLeftovers(target), 0);
    ASSERT_EQ(::write(goesOn[1], &signal, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(ReadWholeFile(target), "new");
    for (int fd : {reached[0], reached[1], goesOn[0], goesOn[1]})
        ::close(fd);
}

} // namespace

// The game's own lines for Error.log are never lost and never wait: with
// something other than a file in the log's place, or no folder to hold it,
// they go to standard error with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "PipeWatch.h"
#include "TempFolder.h"
#include "core/ContentWarning.h"
#include "core/ErrorLog.h"
#include "platform/Paths.h"

namespace {

TEST(ErrorLogTest, LinesTheLogCannotTakeGoToStandardErrorWithTheReason)
{
    testsupport::TempFolder folder;
    const std::filesystem::path before = plat::BaseFolder();
    struct Case {
        const char* name;
        const char* reason;
    };
    for (const Case& c :
         {Case{"pipe", "is a pipe, not a regular file"}, Case{"full device", "is a device, not a regular file"},
          Case{"folder", "is a folder, not a regular file"}, Case{"missing folder", "No such file or directory"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path base = folder / c.name;
        std::filesystem::create_directory(base);
        plat::SetBaseFolder(base);
        const std::filesystem::path log = base / "Error.log";
        if (std::string(c.name) == "pipe")
            ASSERT_EQ(mkfifo(log.c_str(), 0644), 0);
        else if (std::string(c.name) == "full device")
            std::filesystem::create_symlink("/dev/full", log);
        else if (std::string(c.name) == "folder")
            std::filesystem::create_directories(log / "inside");
        else
            std::filesystem::remove(base);
        testsupport::PipeWatch watch(log);
        testing::internal::CaptureStderr();
        WarnContent("Map", "map 7 refused");
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(watch.Fired()) << "the game waited on the pipe";
        EXPECT_NE(errors.find(std::string("Error.log cannot be written (") + c.reason + ")"), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("Warning : Map : map 7 refused\n"), std::string::npos) << errors;
    }
    plat::SetBaseFolder(before);
}

// Before the error object exists the game's log starts afresh, so an old
// run's log goes; the lines after it are added below.
TEST(ErrorLogTest, AFreshStartReplacesAnOldLogAndLaterLinesFollowIt)
{
    testsupport::TempFolder folder;
    const std::filesystem::path before = plat::BaseFolder();
    plat::SetBaseFolder(folder.path());
    testsupport::WriteWholeFile(folder / "Error.log", "an old run's log, longer than what replaces it\r\n");
    EXPECT_TRUE(WriteErrorLog(ErrorRecordLines("A.cpp", 3, "first"), ErrorLogWrite::StartAfresh));
    EXPECT_TRUE(WriteErrorLog("Warning : B : second\r\n", ErrorLogWrite::Append));
    EXPECT_EQ(testsupport::ReadWholeFile(folder / "Error.log"),
              "File : A.cpp\r\nLine : 3\r\nfirst\r\nWarning : B : second\r\n");
    plat::SetBaseFolder(before);
}

} // namespace

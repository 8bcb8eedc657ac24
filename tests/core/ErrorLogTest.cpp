// The game's own lines for Error.log are never lost and never wait: with
// something other than a file in the log's place, or no folder to hold it,
// they go to standard error with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FileStandIn.h"
#include "TempFolder.h"
#include "core/ContentWarning.h"
#include "core/ErrorLog.h"
#include "platform/Paths.h"

namespace {

TEST(ErrorLogTest, LinesTheLogCannotTakeGoToStandardErrorWithTheReason)
{
    testsupport::TempFolder folder;
    const std::filesystem::path before = plat::BaseFolder();
    using testsupport::FileStandIn;
    struct Case {
        const char* name;
        std::optional<FileStandIn> standIn; // none: the log's folder is missing
        const char* reason;
    };
    for (const Case& c : {Case{"fifo", FileStandIn::Fifo, "a FIFO, not a file"},
                          Case{"device", FileStandIn::Device, "a device, not a file"},
                          Case{"folder", FileStandIn::Folder, "a folder, not a file"},
                          Case{"missing folder", std::nullopt, "No such file or directory"}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path base = folder / c.name;
        std::filesystem::create_directory(base);
        plat::SetBaseFolder(base);
        const std::filesystem::path log = base / "Error.log";
        if (c.standIn)
            testsupport::PlaceStandIn(log, *c.standIn);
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

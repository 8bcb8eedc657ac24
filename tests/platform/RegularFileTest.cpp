#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "TempFolder.h"
#include "platform/RegularFile.h"

namespace {

using testsupport::FileStandIn;

struct RefusedCase {
    const char* name;
    const char* reason;
};

class RegularFileTest : public testing::Test {
protected:
    // Puts the named stand-in into the folder; "device" is a link to /dev/null.
    std::filesystem::path Place(const std::string& name)
    {
        const auto path = folder / name;
        if (name == "folder")
            testsupport::PlaceStandIn(path, FileStandIn::Folder);
        else if (name == "fifo")
            testsupport::PlaceStandIn(path, FileStandIn::Fifo);
        else if (name == "device")
            std::filesystem::create_symlink("/dev/null", path);
        return path;
    }

    testsupport::TempFolder folder;
};

const RefusedCase kRefused[] = {
    {"missing", "no such file"},
    {"folder", "a folder, not a file"},
    {"fifo", "a FIFO, not a file"},
    {"device", "a device, not a file"},
};

TEST_F(RegularFileTest, OnlyARegularFileOrALinkToOneIsOpenedForReading)
{
    testsupport::WriteWholeFile(folder / "tune.mid", "MThd and more");
    std::filesystem::create_symlink(folder / "tune.mid", folder / "link.mid");
    for (const char* name : {"tune.mid", "link.mid"}) {
        std::string contents;
        ASSERT_TRUE(plat::ReadWholeRegularFile(folder / name, contents)) << name;
        EXPECT_EQ(contents, "MThd and more");
        EXPECT_EQ(plat::OpenedFileSize(plat::OpenRegularFileForReading(folder / name).get()), 13u);
    }
    std::string contents = "left over";
    for (const std::string& text : {std::string(), std::string(8193, 'b')}) {
        testsupport::WriteWholeFile(folder / "other", text);
        EXPECT_TRUE(plat::ReadWholeRegularFile(folder / "other", contents));
        EXPECT_EQ(contents, text);
    }

    for (const RefusedCase& c : kRefused) {
        SCOPED_TRACE(c.name);
        const auto path = Place(c.name);
        std::string why;
        EXPECT_EQ(plat::OpenRegularFileForReading(path, &why), nullptr);
        EXPECT_EQ(why, c.reason);
        why.clear();
        EXPECT_FALSE(plat::ReadWholeRegularFile(path, contents, &why));
        EXPECT_EQ(why, c.reason);
    }
}

TEST_F(RegularFileTest, WritingTruncatesOrAppendsAFileAndRefusesEverythingElse)
{
    const auto log = folder / "Error.log";
    testsupport::WriteWholeFile(log, "an older and longer record\n");
    const auto write = [&log](plat::WriteMode mode, const std::string& text) {
        plat::UniqueFile file = plat::OpenRegularFileForWriting(log, mode);
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file.get());
    };
    write(plat::WriteMode::Truncate, "first\n");
    write(plat::WriteMode::Append, "second\n");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "first\nsecond\n");
    write(plat::WriteMode::Truncate, "");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "");
    std::filesystem::remove(log);
    write(plat::WriteMode::Append, "made anew\n");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "made anew\n");

    // A FIFO is refused whether or not some other process reads it.
    const auto fifo = Place("fifo");
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string why;
    EXPECT_EQ(plat::OpenRegularFileForWriting(fifo, plat::WriteMode::Append, &why), nullptr);
    EXPECT_EQ(why, "a FIFO, not a file");
    close(reader);
    for (const RefusedCase& c : {kRefused[1], kRefused[2], kRefused[3]}) {
        SCOPED_TRACE(c.name);
        const auto path = folder / c.name;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path)))
            Place(c.name);
        why.clear();
        EXPECT_EQ(plat::OpenRegularFileForWriting(path, plat::WriteMode::Truncate, &why), nullptr);
        EXPECT_EQ(why, c.reason);
    }
}

} // namespace

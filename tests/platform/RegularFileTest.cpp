/*
 * Tests plat's regular-file openers against whatever sits at a path. The local Open picks
 * OpenRegularFileForReading, or OpenRegularFileForWriting in Append or Truncate mode, by Use, and
 * a refusal fills a WhyNotOpened with a cause and a reason text. PlaceStandIn puts a folder, FIFO
 * or device at a path, and PipeWatch reports whether the open waited on a FIFO. The tests cover
 * refusals for every kind and use, a FIFO that already has a reader, whole reads through a link
 * and of empty or longer files, and a truncate, append and read sequence on one log.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "FileStandIn.h"
#include "TempFolder.h"
#include "platform/RegularFile.h"

namespace {

using testsupport::FileStandIn;

// The three ways a path is opened; each refusal case is run under all three.
enum class Use { Read, Append, Truncate };

// Feeds SCOPED_TRACE and failure messages so a failure names the use it came from.
const char* UseName(Use use)
{
    return use == Use::Read ? "read" : use == Use::Append ? "append" : "truncate";
}

// The tests read why only after a null result, or print its reason when a write open fails.
plat::UniqueFile Open(const std::filesystem::path& path, Use use, plat::WhyNotOpened* why)
{
    if (use == Use::Read)
        return plat::OpenRegularFileForReading(path, why);
    return plat::OpenRegularFileForWriting(
        path, use == Use::Append ? plat::WriteMode::Append : plat::WriteMode::Truncate, why);
}

class RegularFileTest : public testing::Test {
protected:
    // gtest builds a new fixture for each test, so each test gets its own TempFolder.
    testsupport::TempFolder folder;
};

// Whatever stands in a file's place is refused at once for every use, and
// the refusal tells what stands there; nothing there is missing for reading
// and made anew for writing, unless its folder is missing too.
TEST_F(RegularFileTest, EachStandInIsRefusedAtOnceForEveryUseWithWhatStandsThere)
{
    struct Case {
        const char* name;
        std::optional<FileStandIn> standIn; // none: nothing there
        plat::NotOpened cause;
        const char* reason;
    };
    // The missing case expects the system's error text; the others expect a description of the
    // kind found there.
    const Case cases[] = {
        {"missing", std::nullopt, plat::NotOpened::Missing, "No such file or directory"},
        {"folder", FileStandIn::Folder, plat::NotOpened::NotRegular, "a folder, not a file"},
        {"fifo", FileStandIn::Fifo, plat::NotOpened::NotRegular, "a FIFO, not a file"},
        {"device", FileStandIn::Device, plat::NotOpened::NotRegular, "a device, not a file"},
    };
    for (const Case& c : cases) {
        for (const Use use : {Use::Read, Use::Append, Use::Truncate}) {
            SCOPED_TRACE(std::string(c.name) + ", " + UseName(use));
            const auto path = folder / c.name;
            // Clears what an earlier use left, since a write to a missing path makes a regular
            // file there and would change the next use's case.
            std::filesystem::remove_all(path);
            if (c.standIn)
                testsupport::PlaceStandIn(path, *c.standIn);
            testsupport::PipeWatch watch(path);
            plat::WhyNotOpened why;
            plat::UniqueFile file = Open(path, use, &why);
            EXPECT_FALSE(watch.Fired()) << "the open waited on the FIFO";
            // Nothing there and a write use: the file is made, so there is no refusal to check.
            if (!c.standIn && use != Use::Read) {
                ASSERT_NE(file, nullptr) << why.reason;
                EXPECT_TRUE(std::filesystem::is_regular_file(path));
                continue;
            }
            EXPECT_EQ(file, nullptr);
            EXPECT_EQ(why.cause, c.cause);
            EXPECT_EQ(why.reason, c.reason);
            // ReadWholeRegularFile must report the same cause and reason; why is reset first so
            // values left by Open cannot pass the check.
            if (use == Use::Read) {
                std::string contents;
                why = {};
                EXPECT_FALSE(plat::ReadWholeRegularFile(path, contents, &why));
                EXPECT_EQ(why.cause, c.cause);
                EXPECT_EQ(why.reason, c.reason);
            }
        }
    }
    // A file whose folder is missing cannot be made.
    for (const Use use : {Use::Append, Use::Truncate}) {
        plat::WhyNotOpened why;
        // Writing into a missing folder is refused as Missing, with the same text as reading a
        // missing file.
        EXPECT_EQ(Open(folder / "gone" / "Error.log", use, &why), nullptr);
        EXPECT_EQ(why.cause, plat::NotOpened::Missing);
        EXPECT_EQ(why.reason, "No such file or directory");
    }
}

// A FIFO is refused for writing even while some other process reads it.
TEST_F(RegularFileTest, AFifoWithAReaderIsStillRefusedForWriting)
{
    const auto fifo = folder / "fifo";
    testsupport::PlaceStandIn(fifo, FileStandIn::Fifo);
    // O_NONBLOCK lets this reading open return at once with no writer; once it is open, a writing
    // open would not wait, so the refusal below must come from the kind of file.
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const Use use : {Use::Append, Use::Truncate}) {
        SCOPED_TRACE(UseName(use));
        plat::WhyNotOpened why;
        EXPECT_EQ(Open(fifo, use, &why), nullptr);
        EXPECT_EQ(why.cause, plat::NotOpened::NotRegular);
        EXPECT_EQ(why.reason, "a FIFO, not a file");
    }
    close(reader);
}

TEST_F(RegularFileTest, ARegularFileOrALinkToOneIsReadWhole)
{
    testsupport::WriteWholeFile(folder / "tune.mid", "MThd and more");
    std::filesystem::create_symlink(folder / "tune.mid", folder / "link.mid");
    for (const char* name : {"tune.mid", "link.mid"}) {
        std::string contents;
        ASSERT_TRUE(plat::ReadWholeRegularFile(folder / name, contents)) << name;
        EXPECT_EQ(contents, "MThd and more");
        // The size is 13 bytes both for the file and through the link, which is measured at its
        // target.
        EXPECT_EQ(plat::OpenedFileSize(plat::OpenRegularFileForReading(folder / name).get()), 13u);
    }
    // Starts non-empty so that reading an empty file must replace contents, not add to them.
    std::string contents = "left over";
    for (const std::string& text : {std::string(), std::string(8193, 'b')}) {
        testsupport::WriteWholeFile(folder / "other", text);
        EXPECT_TRUE(plat::ReadWholeRegularFile(folder / "other", contents));
        EXPECT_EQ(contents, text);
    }
}

// Truncate empties a file only once it is known to be one; Append adds to
// it; either makes a missing one. An opened file no longer carries the
// non-blocking flag the open used, for any use.
TEST_F(RegularFileTest, ARegularFileIsTruncatedOrAppendedToAndOpenedBlocking)
{
    const auto log = folder / "Error.log";
    testsupport::WriteWholeFile(log, "an older and longer record\n");
    // Each call opens, checks that O_NONBLOCK is clear, and writes; an ASSERT_NE failure returns
    // only from this lambda.
    const auto write = [&log](Use use, const std::string& text) {
        plat::WhyNotOpened why;
        plat::UniqueFile file = Open(log, use, &why);
        ASSERT_NE(file, nullptr) << why.reason;
        EXPECT_EQ(fcntl(fileno(file.get()), F_GETFL) & O_NONBLOCK, 0) << UseName(use);
        std::fputs(text.c_str(), file.get());
    };
    write(Use::Truncate, "first\n");
    write(Use::Append, "second\n");
    // Opens for reading only to check the flag; the empty text adds nothing to the file.
    write(Use::Read, "");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "first\nsecond\n");
    // Truncate with nothing written leaves an empty file behind.
    write(Use::Truncate, "");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "");
    std::filesystem::remove(log);
    // With the file removed, Append makes it anew instead of failing.
    write(Use::Append, "made anew\n");
    EXPECT_EQ(testsupport::ReadWholeFile(log), "made anew\n");
}

} // namespace

/*
 * Checks that a lock file admits one holder at a time: the holder may ask again and keep it, a
 * second lock fails and reports HeldElsewhere, and a new lock succeeds once the holder is
 * destroyed. When the lock file cannot be made, Acquire still succeeds and writes warnings to
 * standard error, with the paths escaped.
 */
#include <gtest/gtest.h>

#include "HostileText.h"
#include "TempFolder.h"
#include "platform/SingleCopyLock.h"

namespace {

TEST(SingleCopyLockTest, OneHolderAtATime)
{
    testsupport::TempFolder folder;
    // The first field prefixes each warning line, the second is the lock file itself, and the
    // third is the folder named in the "cannot be opened either" warning.
    const plat::LockPlaces places{"Test", folder / "Test.lock", folder.path()};
    {
        plat::SingleCopyLock first;
        ASSERT_TRUE(first.Acquire(places));
        EXPECT_TRUE(first.Acquire(places)) << "the holder asking again still holds it";
        plat::SingleCopyLock second;
        EXPECT_FALSE(second.Acquire(places));
        EXPECT_TRUE(second.HeldElsewhere());
    }
    // The lock comes free when first is destroyed at the end of the block above, so a fresh lock
    // takes it and reports no other holder.
    plat::SingleCopyLock afterwards;
    EXPECT_TRUE(afterwards.Acquire(places));
    EXPECT_FALSE(afterwards.HeldElsewhere());
}

// Nothing to lock is no second copy: the program runs on, and says why.
TEST(SingleCopyLockTest, NothingToLockIsNamedAndRunsOn)
{
    testsupport::TempFolder folder;
    // Neither path exists, so both the lock file and the folder fail.
    const plat::LockPlaces nowhere{"Test", folder / "missing/Test.lock", folder / "missing"};
    plat::SingleCopyLock lock;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(lock.Acquire(nowhere));
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(lock.HeldElsewhere());
    EXPECT_NE(errors.find("Test: warning: the lock file " + nowhere.lockFile.string() +
                          " cannot be made: No such file or directory"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("without the lock that keeps a second copy out"), std::string::npos) << errors;
}

// The lock file and the fallback are named as a terminal only shows them,
// whatever the folder's name holds.
TEST(SingleCopyLockTest, TheLockFilesPathIsNamedEscaped)
{
    testsupport::TempFolder folder;
    const auto odd = folder / testsupport::kHostileText;
    const plat::LockPlaces nowhere{"Test", odd / "Test.lock", odd};
    plat::SingleCopyLock lock;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(lock.Acquire(nowhere));
    const std::string errors = testing::internal::GetCapturedStderr();
    // The temporary folder's own part of the path is shown unchanged; only the hostile name after
    // it is expected in escaped form.
    const std::string shown = folder.path().string() + "/" + testsupport::kHostileShown;
    EXPECT_NE(errors.find("Test: warning: the lock file " + shown + "/Test.lock cannot be made: "), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("Test: warning: " + shown + " cannot be opened either"), std::string::npos) << errors;
    // Beyond the exact text, no raw control byte may reach the terminal anywhere in the output.
    EXPECT_FALSE(testsupport::HoldsRawControls(errors)) << errors;
}

} // namespace

// Files the programs create are readable by their own user and by others
// (mode 0644), whatever the creating user's umask lets through: Error.log,
// a frame dump, a save or the settings file stay readable to the player.
// The suite runs as root, who reads any file; so the reading is also tried
// by a child that drops to another user, where the machine has one.
#include <gtest/gtest.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWrite.h"

namespace {

constexpr mode_t kReadableByAll = 0644;

// One way the programs create a file, writing "x" into it.
struct FileCreator {
    const char* name;
    bool (*create)(const std::filesystem::path& path);
};

bool CreateByOpening(const std::filesystem::path& path)
{
    plat::UniqueFile file = plat::OpenRegularFileForWriting(path, plat::WriteMode::Truncate);
    return file && std::fputs("x", file.get()) >= 0;
}

bool CreateByReplacing(const std::filesystem::path& path)
{
    return plat::safewrite::ReplaceFile(path, "x", 1);
}

constexpr FileCreator kCreators[] = {{"opened for writing", CreateByOpening}, {"replaced whole", CreateByReplacing}};

bool ReadsBackX(const std::filesystem::path& path)
{
    std::string contents;
    return plat::ReadWholeRegularFile(path, contents) && contents == "x";
}

mode_t PermissionsOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs `body` in a child that has become user `uid` (group `gid`) with the
// usual umask 022; answers whether the child ran and `body` held.
template <typename Body> bool AsUser(uid_t uid, gid_t gid, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0;
        ::umask(022);
        ::_exit(dropped && body() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class CreatedFileMode : public testing::Test {
protected:
    void TearDown() override { ::umask(savedMask); }

    mode_t savedMask = ::umask(022);
    testsupport::TempFolder folder;
};

// With nothing masked the mode is exactly 0644: neither more nor less.
TEST_F(CreatedFileMode, ANewFileIsReadableByAllAndWritableByItsOwnerOnly)
{
    ::umask(0);
    for (const FileCreator& creator : kCreators) {
        SCOPED_TRACE(creator.name);
        const std::filesystem::path path = folder / (std::string(creator.name) + ".txt");
        ASSERT_TRUE(creator.create(path));
        EXPECT_EQ(PermissionsOf(path), kReadableByAll);
        EXPECT_TRUE(ReadsBackX(path));
    }
}

// Created by one user, the file is read back by that user and by another.
TEST_F(CreatedFileMode, ANewFileIsReadByItsOwnUserAndByAnother)
{
    if (::geteuid() != 0) {
        for (const FileCreator& creator : kCreators) {
            SCOPED_TRACE(creator.name);
            const std::filesystem::path path = folder / (std::string(creator.name) + ".txt");
            ASSERT_TRUE(creator.create(path));
            EXPECT_TRUE(ReadsBackX(path));
        }
        GTEST_SKIP() << "read back by its own user only: not root, so no child can become another user here";
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr)
        GTEST_SKIP() << "this machine has no user \"nobody\" to create the files as";
    const uid_t owner = nobody->pw_uid;
    const gid_t ownerGroup = nobody->pw_gid;
    // Another user again, in no group of the owner's: only the others' bits let it read.
    const uid_t other = owner - 1;
    const gid_t otherGroup = ownerGroup - 1;
    std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                    std::filesystem::perms::others_exec |
                                                    std::filesystem::perms::group_exec);
    const std::filesystem::path shared = folder / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), owner, ownerGroup), 0);
    for (const FileCreator& creator : kCreators) {
        SCOPED_TRACE(creator.name);
        const std::filesystem::path path = shared / (std::string(creator.name) + ".txt");
        EXPECT_TRUE(AsUser(owner, ownerGroup, [&] { return creator.create(path) && ReadsBackX(path); }))
            << "created and read back as nobody";
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, owner);
        EXPECT_EQ(info.st_mode & 07777, kReadableByAll);
        EXPECT_TRUE(AsUser(other, otherGroup, [&] { return ReadsBackX(path); })) << "read by user " << other;
    }
}

} // namespace

// The modes of the files the programs write (Error.log, a frame dump, a
// save, the settings file): a new file takes the ordinary mode 0666 less
// what the user's umask takes away, so a user who keeps others out (umask
// 077) gets files nobody else reads; a file that is rewritten keeps the mode
// it had, so a settings file the user shut to others stays shut. The suite
// runs as root, who reads any file; so reading by another user is tried by
// a child that drops to that user, where the machine lets it.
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

#include "ScopedUmask.h"
#include "TempFolder.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWrite.h"

namespace {

// One way the programs create or rewrite a file, writing `text` into it.
struct FileWriter {
    const char* name;
    bool (*write)(const std::filesystem::path& path, const std::string& text);
};

bool WriteByOpening(const std::filesystem::path& path, const std::string& text)
{
    plat::UniqueFile file = plat::OpenRegularFileForWriting(path, plat::WriteMode::Truncate);
    return file && std::fputs(text.c_str(), file.get()) >= 0;
}

bool WriteByReplacing(const std::filesystem::path& path, const std::string& text)
{
    return plat::safewrite::ReplaceFile(path, text.data(), text.size());
}

constexpr FileWriter kWriters[] = {{"opened for writing", WriteByOpening}, {"replaced whole", WriteByReplacing}};

bool ReadsBack(const std::filesystem::path& path, const std::string& text)
{
    std::string contents;
    return plat::ReadWholeRegularFile(path, contents) && contents == text;
}

// A mode as it is written, in octal: "0644".
std::string Octal(mode_t mode)
{
    char text[16];
    std::snprintf(text, sizeof text, "0%03o", static_cast<unsigned>(mode));
    return text;
}

std::string PermissionsOf(const std::filesystem::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? Octal(info.st_mode & 07777) : "none";
}

class CreatedFileMode : public testing::Test {
protected:
    testsupport::ScopedUmask usualMask{022};
    testsupport::TempFolder folder;
};

TEST_F(CreatedFileMode, ANewFileTakesTheOrdinaryModeLessTheUmask)
{
    struct Case {
        mode_t umask;
        mode_t mode;
    };
    // Nothing masked, the usual mask, one that keeps others out of reading,
    // and one that keeps everybody else out.
    constexpr Case kCases[] = {{0, 0666}, {022, 0644}, {027, 0640}, {077, 0600}};
    for (const Case& c : kCases) {
        const testsupport::ScopedUmask mask(c.umask);
        for (const FileWriter& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.name) + ", umask " + Octal(c.umask));
            const std::filesystem::path path = folder / (std::string(writer.name) + Octal(c.umask));
            ASSERT_TRUE(writer.write(path, "x"));
            EXPECT_EQ(PermissionsOf(path), Octal(c.mode));
            EXPECT_TRUE(ReadsBack(path, "x"));
        }
    }
}

TEST_F(CreatedFileMode, ARewrittenFileKeepsItsOwnMode)
{
    // Under the usual mask, which would give a new file 0644.
    constexpr mode_t kOwnModes[] = {0600, 0640, 0660, 0666};
    for (const mode_t own : kOwnModes) {
        for (const FileWriter& writer : kWriters) {
            SCOPED_TRACE(std::string(writer.name) + ", mode " + Octal(own));
            const std::filesystem::path path = folder / (std::string(writer.name) + Octal(own));
            testsupport::WriteWholeFile(path, "old");
            ASSERT_EQ(::chmod(path.c_str(), own), 0);
            ASSERT_TRUE(writer.write(path, "new"));
            EXPECT_EQ(PermissionsOf(path), Octal(own));
            EXPECT_TRUE(ReadsBack(path, "new"));
        }
    }
}

// How a child that tried something as another user ended.
enum class TryAsUser { Held = 0, Failed = 1, NoSwitch = 2, NoReach = 3 };

// Runs `body` in a child that has become user `uid` (group `gid`) with the
// usual umask 022, once it can reach `folder`.
template <typename Body> TryAsUser AsUser(uid_t uid, gid_t gid, const std::filesystem::path& folder, Body body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(static_cast<int>(TryAsUser::NoSwitch));
        if (::access(folder.c_str(), X_OK) != 0)
            ::_exit(static_cast<int>(TryAsUser::NoReach));
        ::umask(022);
        ::_exit(static_cast<int>(body() ? TryAsUser::Held : TryAsUser::Failed));
    }
    int status = 0;
    if (child <= 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return TryAsUser::Failed;
    return static_cast<TryAsUser>(WEXITSTATUS(status));
}

// Created by one user under the usual umask, the file is read back by that
// user and by another.
TEST_F(CreatedFileMode, ANewFileIsReadByItsOwnUserAndByAnother)
{
    if (::geteuid() != 0) {
        for (const FileWriter& writer : kWriters) {
            SCOPED_TRACE(writer.name);
            const std::filesystem::path path = folder / writer.name;
            ASSERT_TRUE(writer.write(path, "x"));
            EXPECT_TRUE(ReadsBack(path, "x"));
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
    switch (AsUser(owner, ownerGroup, folder.path(), [] { return true; })) {
    case TryAsUser::NoSwitch:
        GTEST_SKIP() << "root cannot become another user here (a user namespace maps no other user)";
    case TryAsUser::NoReach:
        GTEST_SKIP() << "another user cannot reach " << folder.path().string()
                     << ": a folder above it is closed to others (a private TMPDIR)";
    default:
        break;
    }
    const std::filesystem::path shared = folder / "shared";
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), owner, ownerGroup), 0);
    for (const FileWriter& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::filesystem::path path = shared / writer.name;
        EXPECT_EQ(AsUser(owner, ownerGroup, shared, [&] { return writer.write(path, "x") && ReadsBack(path, "x"); }),
                  TryAsUser::Held)
            << "created and read back as nobody";
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, owner);
        EXPECT_EQ(PermissionsOf(path), "0644");
        EXPECT_EQ(AsUser(other, otherGroup, shared, [&] { return ReadsBack(path, "x"); }), TryAsUser::Held)
            << "read by user " << other;
    }
}

} // namespace

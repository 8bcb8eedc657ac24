// A game folder of its own for one test. The program is copied in, because
// the game finds its files next to its own executable and a symbolic link
// would lead it back to the build's run folder; the libraries, the pack and
// the tunes are linked from there. Saves, the error log, the lock file, frame
// dumps and scripts all land in this folder and go with it.
#pragma once

#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace e2e {

class GameFolder {
public:
    GameFolder() : GameFolder(std::string()) {}
    // The game in a folder named `name` inside the temporary one, as a
    // player's folder may be named anything.
    explicit GameFolder(const std::string& name) : path_(name.empty() ? folder_.path() : folder_ / name)
    {
        namespace fs = std::filesystem;
        const fs::path run = VELMORA_RUN_DIR;
        fs::create_directories(path_);
        fs::copy_file(run / "Velmora", path_ / "Velmora");
        fs::create_symlink(run / "libvelmora_platform.so", path_ / "libvelmora_platform.so");
        fs::create_directories(path_ / "Data");
        fs::create_symlink(run / "Data/libZeph.so", path_ / "Data/libZeph.so");
        fs::create_symlink(run / "Data/Pack.dat", path_ / "Data/Pack.dat");
        fs::create_directory_symlink(run / "Midi", path_ / "Midi");
    }

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    void Write(const std::string& name, const std::string& text) const
    {
        testsupport::WriteWholeFile(path_ / name, text);
    }

private:
    testsupport::TempFolder folder_;
    std::filesystem::path path_;
};

// The path of `name` in the folder as the program resolves relative paths
// against it (the folder's own path with no link left in it).
inline std::string Resolved(const GameFolder& folder, const std::string& name)
{
    return (std::filesystem::canonical(folder.path()) / name).string();
}

} // namespace e2e

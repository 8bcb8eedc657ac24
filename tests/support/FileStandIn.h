// What may stand where the program expects a file, for tests of code that
// must refuse it at once: a folder, a FIFO that no other process opens, a
// device, or a file far larger than its kind ever is. A PipeWatch on a FIFO
// turns code that waits on it into a failing test instead of a hanging one.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "TempFolder.h"

namespace testsupport {

enum class FileStandIn { Folder, Fifo, Device, Huge };

inline const char* StandInName(FileStandIn kind)
{
    switch (kind) {
    case FileStandIn::Folder:
        return "Folder";
    case FileStandIn::Fifo:
        return "Fifo";
    case FileStandIn::Device:
        return "Device";
    case FileStandIn::Huge:
        return "Huge";
    }
    return "";
}

// Puts `kind` at `path`. The device is a link to /dev/null, a character
// device. A huge file starts with `head` and is sparse: it takes `hugeBytes`
// of length and no room.
inline void PlaceStandIn(const std::filesystem::path& path, FileStandIn kind, const std::string& head = {},
                         std::uintmax_t hugeBytes = 200u << 20)
{
    switch (kind) {
    case FileStandIn::Folder:
        std::filesystem::create_directories(path / "inside");
        break;
    case FileStandIn::Fifo:
        if (mkfifo(path.c_str(), 0644) != 0)
            std::abort();
        break;
    case FileStandIn::Device:
        std::filesystem::create_symlink("/dev/null", path);
        break;
    case FileStandIn::Huge:
        WriteWholeFile(path, head);
        std::filesystem::resize_file(path, hugeBytes);
        break;
    }
}

// When the code under test has not come back within a few seconds, the
// watch opens the FIFO's far end so it does, and says it had to. Code that
// does not wait never meets the watch.
class PipeWatch {
public:
    explicit PipeWatch(std::filesystem::path pipe) : pipe_(std::move(pipe)), thread_([this] { Watch(); }) {}
    ~PipeWatch()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_all();
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    // True once something waited on the FIFO.
    bool Fired()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return fired_;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::seconds(5), [this] { return done_; }))
            return;
        fired_ = true;
        // Both ends at once: a reader or a writer waiting in its open goes on.
        while (!done_) {
            const int fd = ::open(pipe_.c_str(), O_RDWR | O_NONBLOCK);
            woken_.wait_for(lock, std::chrono::milliseconds(100), [this] { return done_; });
            if (fd >= 0)
                ::close(fd);
        }
    }

    std::filesystem::path pipe_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;
};

} // namespace testsupport

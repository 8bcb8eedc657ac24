// For tests of code that must never wait on a pipe: when the code has not
// come back within a few seconds, the watch opens the pipe's far end so it
// does, and says it had to; the test then fails instead of hanging. Code
// that does not wait never meets the watch.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace testsupport {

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

    // True once something waited on the pipe.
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

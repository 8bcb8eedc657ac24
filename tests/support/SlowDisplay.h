// A display far away, as an X display forwarded from another city is: a
// private Xvfb behind a relay that hands the program every answer the
// server sends a set time late. A start of many round trips then takes many
// times that long while the display keeps answering. The program is given a
// local X display ":N" of the relay's own; what the program sends goes to the
// server at once, with the descriptors it passes. A display may also stop
// showing windows once the program asks it to map one, as a forwarded
// display whose far end goes to sleep just then does: from that request on,
// the server's events (the window's Expose among them) never reach the
// program, and its replies to what the program asks still do. Or it may fall
// silent once the program asks it to move a window: from that request on,
// nothing of the server's reaches the program.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <deque>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "XMessageCutter.h"
#include "XvfbDisplay.h"

namespace testsupport {

class SlowDisplay {
    // Display numbers clear of SilentDisplay's (from 5000) and
    // DisplayWithNoServer's (from 4000).
    static constexpr int kFirstNumber = 7000;
    static constexpr int kLastNumber = 7999;
    static constexpr int kMostDescriptorsPassed = 16;

public:
    enum class Events { Always, EndWithTheFirstWindowMapped, AllAnswersEndWithTheFirstWindowMoved };

    explicit SlowDisplay(std::chrono::milliseconds late, Events events = Events::Always)
        : late_(late), events_(events), server_("1024x768x24")
    {
        if (!server_.Ready() || pipe2(stop_, O_CLOEXEC) != 0)
            return;
        for (int number = kFirstNumber; number <= kLastNumber && listener_ < 0; ++number) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const auto [address, size] = Address("@/tmp/.X11-unix/X" + std::to_string(number));
            if (bind(listener, reinterpret_cast<const sockaddr*>(&address), size) == 0 && listen(listener, 8) == 0) {
                listener_ = listener;
                name_ = ":" + std::to_string(number);
            } else {
                close(listener);
            }
        }
        if (listener_ >= 0)
            relay_ = std::thread([this] { Relay(); });
    }

    ~SlowDisplay()
    {
        if (relay_.joinable()) {
            [[maybe_unused]] const ssize_t said = write(stop_[1], "x", 1);
            relay_.join();
        }
        for (const int end : {listener_, stop_[0], stop_[1]})
            if (end >= 0)
                close(end);
    }

    SlowDisplay(const SlowDisplay&) = delete;
    SlowDisplay& operator=(const SlowDisplay&) = delete;

    bool Ready() const { return !name_.empty(); }
    // The name a program is given for it, DISPLAY's value.
    const std::string& Name() const { return name_; }
    // Whether a program has asked for a window to be mapped (or moved, when
    // that is where the display falls silent).
    bool WindowMapAsked() const { return mapAsked_; }

private:
    // A piece of the stream with the descriptors that came with it.
    struct Piece {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
        std::vector<int> descriptors;
    };

    struct Link {
        int program = -1;
        int server = -1;
        std::deque<Piece> answers; // from the server, each held until due
        bool serverGone = false;
        XMessageCutter requestCutter{XMessageCutter::Side::Program};
        XMessageCutter answerCutter{XMessageCutter::Side::Server};
        bool eventsEnded = false;
        bool allEnded = false;
        ~Link()
        {
            for (Piece& piece : answers)
                CloseAll(piece.descriptors);
            for (const int end : {program, server})
                if (end >= 0)
                    close(end);
        }
    };

    static std::pair<sockaddr_un, socklen_t> Address(const std::string& name)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.data(), name.size());
        if (name[0] == '@')
            address.sun_path[0] = '\0';
        return {address, static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size())};
    }

    static void CloseAll(std::vector<int>& descriptors)
    {
        for (const int descriptor : descriptors)
            close(descriptor);
        descriptors.clear();
    }

    // What one end has sent; false when it has closed.
    static bool Receive(int from, Piece& piece)
    {
        char bytes[65536];
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptorsPassed)];
        iovec part{bytes, sizeof bytes};
        msghdr message{};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        const ssize_t got = recvmsg(from, &message, MSG_CMSG_CLOEXEC);
        if (got <= 0)
            return false;
        piece.bytes.assign(bytes, static_cast<std::size_t>(got));
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
                continue;
            const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            const auto* passed = reinterpret_cast<const int*>(CMSG_DATA(header));
            piece.descriptors.insert(piece.descriptors.end(), passed, passed + count);
        }
        return true;
    }

    // Sends a piece whole, its descriptors with its first byte; false when
    // the other end has gone.
    static bool Send(int to, Piece& piece)
    {
        std::size_t sent = 0;
        while (sent < piece.bytes.size()) {
            iovec part{piece.bytes.data() + sent, piece.bytes.size() - sent};
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * kMostDescriptorsPassed)];
            if (sent == 0 && !piece.descriptors.empty()) {
                const std::size_t size = sizeof(int) * piece.descriptors.size();
                message.msg_control = control;
                message.msg_controllen = CMSG_SPACE(size);
                cmsghdr* header = CMSG_FIRSTHDR(&message);
                header->cmsg_level = SOL_SOCKET;
                header->cmsg_type = SCM_RIGHTS;
                header->cmsg_len = CMSG_LEN(size);
                std::memcpy(CMSG_DATA(header), piece.descriptors.data(), size);
            }
            const ssize_t went = sendmsg(to, &message, MSG_NOSIGNAL);
            if (went <= 0)
                break;
            sent += static_cast<std::size_t>(went);
        }
        CloseAll(piece.descriptors);
        return sent == piece.bytes.size();
    }

    void Accept(std::list<Link>& links)
    {
        const int program = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (program < 0)
            return;
        Link& link = links.emplace_back();
        link.program = program;
        link.server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto [address, size] = Address("/tmp/.X11-unix/X" + server_.Name().substr(1));
        if (connect(link.server, reinterpret_cast<const sockaddr*>(&address), size) != 0)
            links.pop_back();
    }

    // Every answer that is due goes to the program; false when it has gone
    // or the server has and nothing is left to hand on.
    static bool HandDue(Link& link)
    {
        const auto now = std::chrono::steady_clock::now();
        while (!link.answers.empty() && link.answers.front().due <= now) {
            if (!Send(link.program, link.answers.front()))
                return false;
            link.answers.pop_front();
        }
        return !(link.serverGone && link.answers.empty());
    }

    // Looks for the request after which the display falls silent.
    void LookForTheLastRequest(Link& link, const Piece& request)
    {
        if (link.eventsEnded)
            return;
        const bool onMove = events_ == Events::AllAnswersEndWithTheFirstWindowMoved;
        const std::uint8_t last = onMove ? XMessageCutter::kConfigureWindowRequest : XMessageCutter::kMapWindowRequest;
        for (const XMessageCutter::Message& message : link.requestCutter.Take(request.bytes))
            if (!message.setup && message.Opcode() == last)
                link.eventsEnded = link.allEnded = mapAsked_ = true;
        link.allEnded = link.allEnded && onMove;
        link.answerCutter.AnswerInByteOrderOf(link.requestCutter);
    }

    // Leaves in the answer its whole messages, less the events once they
    // have ended (a message's tail waits for the next piece); false when
    // nothing is left to hand on.
    static bool LeaveOutEndedEvents(Link& link, Piece& answer)
    {
        std::string kept;
        for (XMessageCutter::Message& message : link.answerCutter.Take(answer.bytes))
            if (!(link.eventsEnded && (message.IsEvent() || (link.allEnded && !message.setup))))
                kept += message.bytes;
        answer.bytes = std::move(kept);
        if (!answer.bytes.empty())
            return true;
        CloseAll(answer.descriptors);
        return false;
    }

    int WaitMs(const std::list<Link>& links) const
    {
        auto soonest = std::chrono::steady_clock::time_point::max();
        for (const Link& link : links)
            if (!link.answers.empty())
                soonest = std::min(soonest, link.answers.front().due);
        if (soonest == std::chrono::steady_clock::time_point::max())
            return -1;
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
    }

    void Relay()
    {
        std::list<Link> links;
        for (;;) {
            std::vector<pollfd> watched{{stop_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
            for (const Link& link : links)
                watched.insert(watched.end(),
                               {{link.program, POLLIN, 0}, {link.serverGone ? -1 : link.server, POLLIN, 0}});
            if (poll(watched.data(), watched.size(), WaitMs(links)) < 0)
                continue;
            if (watched[0].revents != 0)
                return;
            std::size_t at = 2;
            for (auto link = links.begin(); link != links.end(); at += 2) {
                bool open = true;
                if (watched[at].revents != 0) {
                    Piece request;
                    open = Receive(link->program, request);
                    if (open && events_ != Events::Always)
                        LookForTheLastRequest(*link, request);
                    open = open && Send(link->server, request);
                }
                if (open && watched[at + 1].revents != 0) {
                    Piece answer;
                    answer.due = std::chrono::steady_clock::now() + late_;
                    if (!Receive(link->server, answer))
                        link->serverGone = true;
                    else if (events_ == Events::Always || LeaveOutEndedEvents(*link, answer))
                        link->answers.push_back(std::move(answer));
                }
                open = open && HandDue(*link);
                link = open ? std::next(link) : links.erase(link);
            }
            if (watched[1].revents != 0)
                Accept(links);
        }
    }

    std::chrono::milliseconds late_;
    Events events_;
    std::atomic<bool> mapAsked_{false};
    xvfbtest::XvfbDisplay server_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    std::string name_;
    std::thread relay_;
};

} // namespace testsupport

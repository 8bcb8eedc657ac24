// One direction of an X connection cut into whole messages, for a relay that
// needs to know what passes through it: the program's side (its connection
// setup, then requests) or the server's (its setup reply, then replies,
// errors and events). Each message's length is read from its header, in the
// byte order the program chose with its setup's first byte.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

class XMessageCutter {
public:
    enum class Side { Program, Server };

    static constexpr std::uint8_t kMapWindowRequest = 8;
    static constexpr std::uint8_t kConfigureWindowRequest = 12;

    struct Message {
        bool setup = false; // the connection's setup or its reply
        std::string bytes;

        // A request's opcode.
        std::uint8_t Opcode() const { return static_cast<std::uint8_t>(bytes[0]); }
        // An answer the server sent of its own accord, not one to a request
        // (neither a reply nor an error).
        bool IsEvent() const { return !setup && (Opcode() & kCodeBits) > kReply; }
    };

    explicit XMessageCutter(Side side) : side_(side) {}

    // The server's side answers in the byte order the program's setup chose.
    void AnswerInByteOrderOf(const XMessageCutter& program) { bigEndian_ = program.bigEndian_; }

    // Takes the next bytes of the stream; the messages now whole, in order.
    std::vector<Message> Take(const std::string& bytes)
    {
        pending_ += bytes;
        std::vector<Message> whole;
        std::size_t at = 0;
        for (std::size_t length; (length = LengthAt(at)) != 0 && pending_.size() - at >= length; at += length) {
            whole.push_back({!setupPassed_, pending_.substr(at, length)});
            setupPassed_ = true;
        }
        pending_.erase(0, at);
        return whole;
    }

private:
    static constexpr std::uint8_t kReply = 1;
    static constexpr std::uint8_t kGenericEvent = 35;
    static constexpr std::uint8_t kCodeBits = 0x7f; // the rest is SendEvent's flag
    static constexpr std::size_t kAnswerSize = 32;

    std::size_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(pending_[at]); }
    std::size_t Card16(std::size_t at) const
    {
        return bigEndian_ ? Byte(at) << 8 | Byte(at + 1) : Byte(at + 1) << 8 | Byte(at);
    }
    std::size_t Card32(std::size_t at) const
    {
        return bigEndian_ ? Card16(at) << 16 | Card16(at + 2) : Card16(at + 2) << 16 | Card16(at);
    }
    static std::size_t Padded(std::size_t size) { return (size + 3) / 4 * 4; }
    bool Holds(std::size_t at, std::size_t size) const { return pending_.size() - at >= size; }

    // The whole length of the message at `at` once its header is there, else 0.
    std::size_t LengthAt(std::size_t at)
    {
        if (side_ == Side::Program)
            return setupPassed_ ? RequestLength(at) : SetupLength(at);
        return setupPassed_ ? AnswerLength(at) : SetupReplyLength(at);
    }

    std::size_t SetupLength(std::size_t at)
    {
        if (!Holds(at, 12))
            return 0;
        bigEndian_ = pending_[at] == 'B';
        return 12 + Padded(Card16(at + 6)) + Padded(Card16(at + 8));
    }

    // A length of 0 says that a 32-bit one follows (big requests).
    std::size_t RequestLength(std::size_t at) const
    {
        if (!Holds(at, 4))
            return 0;
        if (const std::size_t units = Card16(at + 2); units != 0)
            return units * 4;
        return Holds(at, 8) ? std::max<std::size_t>(Card32(at + 4) * 4, 8) : 0;
    }

    std::size_t SetupReplyLength(std::size_t at) const { return Holds(at, 8) ? 8 + Card16(at + 6) * 4 : 0; }

    // Replies and generic events say how far they run past 32 bytes.
    std::size_t AnswerLength(std::size_t at) const
    {
        if (!Holds(at, 8))
            return 0;
        const std::size_t code = Byte(at) & kCodeBits;
        return code == kReply || code == kGenericEvent ? kAnswerSize + Card32(at + 4) * 4 : kAnswerSize;
    }

    Side side_;
    std::string pending_;
    bool setupPassed_ = false;
    bool bigEndian_ = false;
};

} // namespace testsupport

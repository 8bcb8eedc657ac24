// FNV-1a over 64 bits: the hash the golden replays keep of a picture's
// pixels and of the audio's samples. Not for security, only to tell two
// contents apart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace e2e {

class ContentHash {
public:
    void AddBytes(std::string_view bytes)
    {
        for (char c : bytes) {
            value_ ^= static_cast<std::uint8_t>(c);
            value_ *= kPrime;
        }
    }
    // A word as its four little-endian bytes.
    void AddWord(std::uint32_t word)
    {
        for (int shift = 0; shift < 32; shift += 8) {
            value_ ^= (word >> shift) & 0xFF;
            value_ *= kPrime;
        }
    }
    std::uint64_t Value() const { return value_; }

private:
    static constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

// A hash as the goldens write it: sixteen lower-case hex digits.
inline std::string HashText(std::uint64_t hash)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4)
        text[static_cast<std::size_t>(i)] = kDigits[hash & 0xF];
    return text;
}

} // namespace e2e

#include "platform/TestSwitchValue.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace plat {
namespace {

// `lead` and `value` in `digits` lower-case hex digits, as in "\x1b" or "\u009b".
std::string Hex(const char* lead, unsigned value, int digits)
{
    char text[9];
    std::snprintf(text, sizeof text, "%0*x", digits, value);
    return lead + std::string(text);
}

// An ASCII character as a line shows it: a C0 control or DEL by its escape,
// and so a backslash doubled.
std::string EscapedAscii(char c)
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F ? Hex("\\x", byte, 2) : std::string(1, c);
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// A UTF-8 lead byte's form: its fixed bits, the character's length, and the
// lowest code point that needs that length.
struct Utf8Lead {
    unsigned char mask;
    unsigned char bits;
    std::size_t length;
    char32_t lowest;
};
constexpr Utf8Lead kUtf8Leads[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// How many bytes the UTF-8 character at the start of `text` takes; 0 when
// it does not start with one (a stray or missing continuation byte, an
// overlong form, a surrogate, or beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    for (const Utf8Lead& form : kUtf8Leads) {
        if ((lead & form.mask) != form.bits)
            continue;
        if (text.size() < form.length)
            return 0;
        char32_t code = lead & static_cast<unsigned char>(~form.mask);
        for (std::size_t i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(text[i]);
            if (!IsContinuation(next))
                return 0;
            code = (code << 6) | (next & 0x3F);
        }
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        return code < form.lowest || surrogate || code > 0x10FFFF ? 0 : form.length;
    }
    return 0;
}

// The C1 control (U+0080 to U+009F) a two-byte character is, or 0.
char32_t C1Control(std::string_view character)
{
    if (character.size() != 2 || static_cast<unsigned char>(character[0]) != 0xC2)
        return 0;
    const auto second = static_cast<unsigned char>(character[1]);
    return second <= 0x9F ? second : 0;
}

} // namespace

std::string SwitchText(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr ? value : "";
}

std::optional<std::uint32_t> ReadWholeNumber(std::string_view text, std::uint32_t lowest, std::uint32_t highest)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + static_cast<std::uint64_t>(c - '0');
        if (number > highest)
            return std::nullopt;
    }
    if (number < lowest)
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

std::string EscapedText(std::string_view text)
{
    std::string escaped;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            escaped += Hex("\\x", byte, 2);
            ++at;
            continue;
        }
        if (length == 1)
            escaped += EscapedAscii(text[at]);
        else if (const char32_t c1 = C1Control(text.substr(at, length)); c1 != 0)
            escaped += Hex("\\u", c1, 4);
        else
            escaped.append(text.substr(at, length));
        at += length;
    }
    return escaped;
}

std::string SwitchRefusal(const char* variable, std::string_view text, std::string_view wanted)
{
    // The whole line: what a switch takes may quote a piece of the text.
    std::string line = variable;
    line.append("=").append(text).append(": ").append(wanted);
    return EscapedText(line);
}

} // namespace plat

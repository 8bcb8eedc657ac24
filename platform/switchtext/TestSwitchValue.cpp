#include "platform/TestSwitchValue.h"

#include <cstdio>
#include <cstdlib>

namespace plat {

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
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            escaped += hex;
        } else
            escaped += c;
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

/*
 * Reads test switches from environment variables, where an unset variable reads as empty text;
 * parses bounded decimal whole numbers; and words the line that refuses a value.
 */
#include "platform/TestSwitchValue.h"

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
        // Checking after each digit stops long input before it can overflow: with highest 9, "12"
        // fails at its second digit.
        if (number > highest)
            return std::nullopt;
    }
    if (number < lowest)
        return std::nullopt;
    return static_cast<std::uint32_t>(number);
}

std::string SwitchRefusal(const char* variable, std::string_view text, std::string_view wanted)
{
    std::string line = variable;
    line.append("=").append(text).append(": ").append(wanted);
    return line;
}

} // namespace plat

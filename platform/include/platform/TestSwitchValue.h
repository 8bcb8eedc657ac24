// How a test switch (an environment variable VELMORA_…) is read: strictly.
// A number is the whole text in decimal digits, with no sign, no spaces and
// nothing after it, within its range. Text a switch cannot read is refused
// with a line naming the variable, its value and what it takes, and the game
// does not start. An unset variable and an empty one read alike: the switch
// keeps its default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// What a switch's reader gives: the value it took, or the line refusing the
// text (the value then stays at the switch's default).
template <typename T> struct SwitchReading {
    T value{};
    std::string refusal; // empty when the text was read
};

// The text of the switch `variable`; empty when it is unset.
std::string SwitchText(const char* variable);

// The number `text` spells from `lowest` to `highest`; nothing for any other text.
std::optional<std::uint32_t> ReadWholeNumber(std::string_view text, std::uint32_t lowest, std::uint32_t highest);

// `text` as a terminal only shows it: a control character is written as its
// escape ("\n", "\t", "\r", "\x1b", a C1 control such as the one-character
// CSI as "\u009b"), a byte that is not part of a UTF-8 character as "\xff",
// and so a backslash is doubled. Other characters stand as they are.
std::string EscapedText(std::string_view text);

// "VELMORA_FRAME_LIMIT=abc: not …": the variable, its text and what it takes,
// escaped as above.
std::string SwitchRefusal(const char* variable, std::string_view text, std::string_view wanted);

} // namespace plat

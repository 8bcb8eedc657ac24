// Text a program was handed from outside, to be named in a line it writes: a
// path (the game folder's and every file under it), an environment
// variable's value, a line of a file the player wrote, another library's
// error. It holds the text only as a terminal should show it (EscapedText:
// control characters and bytes that are not UTF-8 written out as escapes),
// and has no way to give the raw text back, so a line built from it cannot
// echo an escape sequence, a line break or a stray byte as it came.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/TestSwitchValue.h"

namespace plat {

class OutsideText {
public:
    explicit OutsideText(std::string_view text) : shown_(EscapedText(text)) {}
    // An unset variable's null reads as empty.
    explicit OutsideText(const char* text) : OutsideText(std::string_view(text != nullptr ? text : "")) {}
    explicit OutsideText(const std::string& text) : OutsideText(std::string_view(text)) {}
    explicit OutsideText(const std::filesystem::path& path) : OutsideText(std::string_view(path.native())) {}

    // The text as a line shows it.
    const std::string& Shown() const { return shown_; }

private:
    std::string shown_;
};

inline std::string operator+(std::string line, const OutsideText& text)
{
    return line.append(text.Shown());
}

inline std::string operator+(const OutsideText& text, std::string_view rest)
{
    return std::string(text.Shown()).append(rest);
}

inline std::ostream& operator<<(std::ostream& out, const OutsideText& text)
{
    return out << text.Shown();
}

} // namespace plat

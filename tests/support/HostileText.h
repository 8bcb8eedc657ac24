// Text that would act on a terminal if a program echoed it as it came: an
// escape sequence that clears the screen, BEL, a line break, the one-byte
// C1 control CSI (U+009B) and a byte that is not UTF-8. Put in a path, a
// variable or a script line, it must come out of every line as `kHostileShown`.
#pragma once

#include <algorithm>
#include <string>

namespace testsupport {

inline const std::string kHostileText = "\x1b[2J\a\n\xc2\x9b\xff";
inline const std::string kHostileShown = "\\x1b[2J\\x07\\n\\u009b\\xff";
// The same but the line break, for a line of a file.
inline const std::string kHostileInLine = "\x1b[2J\a\xc2\x9b\xff";
inline const std::string kHostileInLineShown = "\\x1b[2J\\x07\\u009b\\xff";

// Whether `text` holds anything of kHostileText as it came: an ESC or a BEL,
// a C1 control, or a byte that cannot start or continue UTF-8. Line breaks
// between lines are the caller's to count.
inline bool HoldsRawControls(const std::string& text)
{
    if (text.find("\xc2\x9b") != std::string::npos)
        return true;
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x1b || byte == 0x07 || byte == 0xff;
    });
}

} // namespace testsupport

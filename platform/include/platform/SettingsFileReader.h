// The settings file "SaveData/Config.cfg" as both the game and the settings
// program read it: words in order, taken through one small block at a time.
// The file is read only as far as the words asked for, so whatever follows
// the last value is neither read nor held, and a key word of any length is
// passed over without being kept.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/RegularFile.h"

namespace plat {

class SettingsFileReader {
public:
    // Reads an opened file from where it stands.
    explicit SettingsFileReader(UniqueFile file);
    // Reads text already in memory.
    explicit SettingsFileReader(std::string_view text);
    SettingsFileReader(const SettingsFileReader&) = delete;
    SettingsFileReader& operator=(const SettingsFileReader&) = delete;

    // A word is a run of characters other than white space (blanks, tabs,
    // line ends). The key before each value is such a word, dropped unread.
    bool SkipKey();

    // Optional white space, an optional sign and decimal digits that fit a
    // signed 32-bit integer; stops before the first character that cannot
    // continue the number. Fails when no digit comes or the number does not
    // fit; what was taken stays taken, as with a C++ stream. `value` is set
    // only on success.
    bool ReadInteger(std::int32_t& value);

    // An integer that is 0 or 1.
    bool ReadFlag(std::uint8_t& flag);

    // A window position: an integer, or else the next word, which must be
    // exactly "None" (no position kept).
    enum class Position { Number, None, Unreadable };
    Position ReadPosition(std::int32_t& value);

    bool ReadKeyAndInteger(std::int32_t& value) { return SkipKey() && ReadInteger(value); }
    bool ReadKeyAndFlag(std::uint8_t& flag) { return SkipKey() && ReadFlag(flag); }
    Position ReadKeyAndPosition(std::int32_t& value) { return SkipKey() ? ReadPosition(value) : Position::Unreadable; }

private:
    static constexpr int kEnd = -1;
    int Peek(); // the next character, or kEnd
    void Take() { ++next_; }
    void SkipBlanks();
    bool NextWordIs(std::string_view expected);

    UniqueFile file_;
    const char* next_ = nullptr;
    const char* end_ = nullptr;
    char block_[4096];
};

} // namespace plat

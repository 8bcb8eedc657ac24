/*
 * Reads and writes the settings file. Loading, from a file or from text, runs one
 * SettingsFileReader through ReadConfig, which fills the state in the file's order and checks the
 * volumes. Formatting builds the same order line by line with AppendLine and SlotKey. SaveConfig
 * hands the formatted text to the safe write's ReplaceFile. LoadConfig first removes leftovers of
 * an interrupted write, then opens the file as a regular file.
 */
#include "ConfigFile.h"

#include "JoyAssign.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "platform/OutsideText.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWrite.h"
#include "platform/SettingsFileReader.h"

namespace config {
namespace {

// A position the file does not hold ("None") is kept as kNoPosition.
bool ReadPosition(plat::SettingsFileReader& in, std::int32_t& value)
{
    const auto read = in.ReadKeyAndPosition(value);
    if (read == plat::SettingsFileReader::Position::None)
        value = kNoPosition;
    // Only an unreadable position fails the load; "None" and a number both count as read.
    return read != plat::SettingsFileReader::Position::Unreadable;
}

// The values in the file's order; the key words are read but never compared.
// Nothing after the last value is read.
bool ReadConfig(plat::SettingsFileReader& in, ConfigState& state)
{
    if (!ReadPosition(in, state.xPos) || !ReadPosition(in, state.yPos))
        return false;
    const bool flagsRead = in.ReadKeyAndFlag(state.keyboard) && in.ReadKeyAndFlag(state.joystick) &&
                           in.ReadKeyAndFlag(state.apBgm) && in.ReadKeyAndFlag(state.apSound) &&
                           in.ReadKeyAndFlag(state.window) && in.ReadKeyAndFlag(state.showWarn) &&
                           in.ReadKeyAndInteger(state.bgmVol) && in.ReadKeyAndInteger(state.soundVol);
    // The volumes are checked only after every flag and volume has been read, so a volume of
    // kVolumeMax + 1 fails the load; key and button values are taken as any integer.
    if (!flagsRead || state.bgmVol < 0 || state.bgmVol > kVolumeMax || state.soundVol < 0 ||
        state.soundVol > kVolumeMax)
        return false;
    for (auto& key : state.keyAssign) {
        if (!in.ReadKeyAndInteger(key))
            return false;
    }
    for (auto& button : state.joyAssign) {
        if (!in.ReadKeyAndInteger(button))
            return false;
    }
    // The previous assignments are set only after every slot was read, so a load that fails part
    // way leaves them as they were.
    state.keyAssignPrev = state.keyAssign;
    state.joyAssignPrev = state.joyAssign;
    return true;
}

void AppendLine(std::string& text, const char* key, const std::string& value)
{
    // The key is left-justified in 8 columns and followed by one blank, so "XPos" gives "XPos
    // None\r\n"; snprintf cuts a line longer than 63 characters.
    char line[64];
    std::snprintf(line, sizeof line, "%-8s %s\r\n", key, value.c_str());
    text += line;
}

std::string SlotKey(char kind, int slot)
{
    // "Key0" .. "Key10", "KeyU" .. "KeyR", "Joy0" .. "Joy10".
    static const char* const kDirections[] = {"U", "D", "L", "R"};
    std::string key = kind == 'K' ? "Key" : "Joy";
    // Slots 0 to 10 are written as numbers; from 11 on, the slot indexes the direction table from
    // 0, so slot 13 gives "KeyL".
    key += slot <= 10 ? std::to_string(slot) : kDirections[slot - 11];
    return key;
}

} // namespace

bool LoadConfigText(std::string_view text, ConfigState& state)
{
    plat::SettingsFileReader in(text);
    return ReadConfig(in, state);
}

bool LoadConfig(const std::filesystem::path& file, ConfigState& state)
{
    // A write of either program cut short left its temporary file.
    plat::safewrite::RemoveLeftovers(file);
    plat::WhyNotOpened why;
    plat::UniqueFile opened = plat::OpenRegularFileForReading(file, &why);
    if (!opened) {
        // A missing file is an ordinary first start; something else standing
        // there is named, since the player's settings would otherwise vanish
        // without a word.
        if (why.cause == plat::NotOpened::NotRegular)
            std::fprintf(stderr, "VelmoraConfig: %s is %s; the settings take their defaults\n",
                         plat::OutsideText(file).Shown().c_str(), why.reason.c_str());
        // Any failure to open, including a missing file, returns false without reading.
        return false;
    }
    plat::SettingsFileReader in(std::move(opened));
    return ReadConfig(in, state);
}

std::string FormatConfig(const ConfigState& state)
{
    std::string text;
    // When either coordinate is missing, both are written as "None", so a file never holds half a
    // position.
    const bool noPosition = state.xPos == kNoPosition || state.yPos == kNoPosition;
    AppendLine(text, "XPos", noPosition ? "None" : std::to_string(state.xPos));
    AppendLine(text, "YPos", noPosition ? "None" : std::to_string(state.yPos));
    const auto flag = [](std::uint8_t value) { return std::string(value != 0 ? "1" : "0"); };
    AppendLine(text, "Keyboard", flag(state.keyboard));
    AppendLine(text, "Joystick", flag(state.joystick));
    AppendLine(text, "AP_BGM", flag(state.apBgm));
    AppendLine(text, "AP_Sound", flag(state.apSound));
    AppendLine(text, "Window", flag(state.window));
    AppendLine(text, "ShowWarn", flag(state.showWarn));
    AppendLine(text, "BGMVol", std::to_string(state.bgmVol));
    AppendLine(text, "SoundVol", std::to_string(state.soundVol));
    for (int slot = 0; slot < kKeySlots; ++slot)
        AppendLine(text, SlotKey('K', slot).c_str(), std::to_string(state.keyAssign[static_cast<std::size_t>(slot)]));
    for (int slot = 0; slot < kJoySlots; ++slot)
        AppendLine(text, SlotKey('J', slot).c_str(), std::to_string(CommittedJoyButton(state, slot)));
    return text;
}

SaveResult SaveConfig(const std::filesystem::path& file, const ConfigState& state)
{
    const std::string text = FormatConfig(state);
    std::error_code failure;
    if (!plat::safewrite::ReplaceFile(file, text.data(), text.size(), &failure))
        return {false, "cannot write: " + plat::OutsideText(file) + " (" + failure.message() + ")"};
    return {true, {}};
}

} // namespace config

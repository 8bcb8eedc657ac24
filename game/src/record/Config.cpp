#include "record/Config.h"

#include <filesystem>
#include <string_view>
#include <utility>

#include "core/ContentWarning.h"
#include "core/ZephGlobals.h"
#include "platform/OutsideText.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWrite.h"
#include "platform/SettingsFileReader.h"

const std::int32_t DefaultKeyTable[CONFIG_KEY_COUNT] = {44, 45, 46, 47, 30, 31, 32, 33, 16, 17, 57, 200, 208, 203, 205};

CConfig GameConfig;

namespace {

// A window position: a number, or the word "None" for no stored position.
// The flag follows each of the two in turn.
bool ReadPosition(plat::SettingsFileReader& reader, std::int32_t& field, std::uint8_t& positionValid)
{
    const auto read = reader.ReadKeyAndPosition(field);
    positionValid = read == plat::SettingsFileReader::Position::Number ? 1 : 0;
    if (read != plat::SettingsFileReader::Position::Number)
        field = 0;
    return read != plat::SettingsFileReader::Position::Unreadable;
}

bool AllInRangeAndDistinct(const std::int32_t* values, int count, std::int32_t highest)
{
    for (int i = 0; i < count; ++i) {
        if (values[i] < 0 || values[i] > highest)
            return false;
        for (int j = 0; j < i; ++j)
            if (values[i] == values[j])
                return false;
    }
    return true;
}

std::string PaddedKey(std::string_view name)
{
    std::string key(name);
    key.resize(8, ' ');
    return key;
}

std::string SlotKey(char device, int slot)
{
    // "Key0".."Key10", "KeyU".. and "Joy0".."Joy10": the slot follows the prefix.
    static constexpr char kDirections[] = {'U', 'D', 'L', 'R'};
    std::string name = device == 'K' ? "Key" : "Joy";
    if (slot <= 10)
        name += std::to_string(slot);
    else
        name += kDirections[slot - 11];
    return PaddedKey(name);
}

void AppendLine(std::string& out, const std::string& key, std::int32_t value)
{
    out += key;
    out += ' ';
    out += std::to_string(value);
    out += "\r\n";
}

// The fields the game itself changes during play.
void CopyPlayChangedFields(const CConfig& from, CConfig& to)
{
    to.XPos = from.XPos;
    to.YPos = from.YPos;
    to.Window = from.Window;
    to.BGMVol = from.BGMVol;
    to.SoundVol = from.SoundVol;
}

void CopyFileFields(const CConfig& from, CConfig& to)
{
    CopyPlayChangedFields(from, to);
    for (int i = 0; i < CONFIG_KEY_COUNT; ++i)
        to.Key[i] = from.Key[i];
    for (int i = 0; i < CONFIG_JOY_COUNT; ++i)
        to.Joy[i] = from.Joy[i];
    to.Keyboard = from.Keyboard;
    to.Joystick = from.Joystick;
    to.AP_BGM = from.AP_BGM;
    to.AP_Sound = from.AP_Sound;
    to.ShowWarn = from.ShowWarn;
}

// What a read says of a folder, pipe or device in the settings file's place:
// the start-up read names it; the exit-time merge, which meets it again,
// reads quietly.
enum class NotAFile { Warn, Quiet };

// Opens the settings file for reading; null when it is missing or cannot be
// opened (a folder, pipe or device in its place is never waited on): the
// caller then goes on with the defaults.
plat::UniqueFile OpenSettingsFile(NotAFile notAFile)
{
    const std::filesystem::path path = plat::ResolvePath(CONFIG_FILE_PATH);
    plat::WhyNotOpened why;
    plat::UniqueFile file = plat::OpenRegularFileForReading(path, &why);
    if (!file && why.cause == plat::NotOpened::NotRegular && notAFile == NotAFile::Warn) {
        // Appended piece by piece: g++ warns falsely on a chain of string sums here.
        std::string warning = "the settings file ";
        warning.append(plat::OutsideText(path).Shown())
            .append(" is ")
            .append(why.reason)
            .append("; the settings take their defaults");
        WarnContent("Config", warning);
    }
    return file;
}

// The values in the file's order; false at the first that is missing or
// invalid. Nothing after the 36th value is read.
bool ReadConfig(plat::SettingsFileReader& reader, CConfig& config)
{
    if (!ReadPosition(reader, config.XPos, config.WindowPosValid) ||
        !ReadPosition(reader, config.YPos, config.WindowPosValid))
        return false;
    if (!reader.ReadKeyAndFlag(config.Keyboard) || !reader.ReadKeyAndFlag(config.Joystick) ||
        !reader.ReadKeyAndFlag(config.AP_BGM) || !reader.ReadKeyAndFlag(config.AP_Sound) ||
        !reader.ReadKeyAndInteger(config.Window) || !reader.ReadKeyAndFlag(config.ShowWarn) ||
        !reader.ReadKeyAndInteger(config.BGMVol) || !reader.ReadKeyAndInteger(config.SoundVol))
        return false;
    if (!config.Keyboard && !config.Joystick)
        return false;
    if (config.Window < 0 || config.Window > 1)
        return false;
    if (config.BGMVol < 0 || config.BGMVol > CONFIG_MAX_VOLUME || config.SoundVol < 0 ||
        config.SoundVol > CONFIG_MAX_VOLUME)
        return false;
    for (std::int32_t& key : config.Key)
        if (!reader.ReadKeyAndInteger(key))
            return false;
    for (std::int32_t& button : config.Joy)
        if (!reader.ReadKeyAndInteger(button))
            return false;
    return AllInRangeAndDistinct(config.Key, CONFIG_KEY_COUNT, CONFIG_MAX_KEY) &&
           AllInRangeAndDistinct(config.Joy, CONFIG_JOY_COUNT, CONFIG_MAX_JOY);
}

// Reads the settings file into `config`; false when it is missing, cannot be
// opened or holds a value that cannot be used.
bool LoadSettingsFile(CConfig& config, NotAFile notAFile)
{
    // A settings write killed half way left its temporary file.
    plat::safewrite::RemoveLeftovers(plat::ResolvePath(CONFIG_FILE_PATH));
    plat::UniqueFile file = OpenSettingsFile(notAFile);
    if (!file)
        return false;
    plat::SettingsFileReader reader(std::move(file));
    return ReadConfig(reader, config);
}

} // namespace

// The game's own rule for the exit-time write: it starts from what the file
// holds now, not from the record read at start-up, and only the fields the
// game changes during play go over it, so what the settings program changed
// while the game ran survives. A missing or damaged file gets the whole record.
bool MergePlayChangesIntoSettingsFile(const CConfig& record, std::error_code* failure)
{
    CConfig merged;
    if (LoadSettingsFile(merged, NotAFile::Quiet))
        CopyPlayChangedFields(record, merged);
    else
        CopyFileFields(record, merged);
    return merged.SaveGameConfig(failure);
}

CConfig::CConfig() : SaveOnExit(0)
{
    ResetGameConfig();
}

CConfig::~CConfig()
{
    SaveConfigAtExit();
}

// The settings file's defaults. The game data's new-game options
// (GameData::SetNewGameOptionsAndPlace) look alike but are saved with a game.
void CConfig::ResetGameConfig()
{
    XPos = 0;
    YPos = 0;
    BGMVol = 10;
    SoundVol = 10;
    for (int i = 0; i < CONFIG_KEY_COUNT; ++i)
        Key[i] = DefaultKeyTable[i];
    for (int i = 0; i < CONFIG_JOY_COUNT; ++i)
        Joy[i] = i;
    Window = 1;
    Keyboard = 1;
    Joystick = 0;
    AP_BGM = 1;
    AP_Sound = 0;
    ShowWarn = 1;
    WindowPosValid = 0;
}

bool ParseConfigText(const std::string& text, CConfig& config)
{
    plat::SettingsFileReader reader(text);
    return ReadConfig(reader, config);
}

std::string FormatConfigText(const CConfig& config)
{
    std::string out;
    AppendLine(out, PaddedKey("XPos"), config.XPos);
    AppendLine(out, PaddedKey("YPos"), config.YPos);
    AppendLine(out, PaddedKey("Keyboard"), config.Keyboard ? 1 : 0);
    AppendLine(out, PaddedKey("Joystick"), config.Joystick ? 1 : 0);
    AppendLine(out, PaddedKey("AP_BGM"), config.AP_BGM ? 1 : 0);
    AppendLine(out, PaddedKey("AP_Sound"), config.AP_Sound ? 1 : 0);
    AppendLine(out, PaddedKey("Window"), config.Window);
    AppendLine(out, PaddedKey("ShowWarn"), config.ShowWarn ? 1 : 0);
    AppendLine(out, PaddedKey("BGMVol"), config.BGMVol);
    AppendLine(out, PaddedKey("SoundVol"), config.SoundVol);
    for (int i = 0; i < CONFIG_KEY_COUNT; ++i)
        AppendLine(out, SlotKey('K', i), config.Key[i]);
    for (int i = 0; i < CONFIG_JOY_COUNT; ++i)
        AppendLine(out, SlotKey('J', i), config.Joy[i]);
    return out;
}

bool CConfig::LoadGameConfig()
{
    return LoadSettingsFile(*this, NotAFile::Warn);
}

bool CConfig::SaveGameConfig(std::error_code* failure)
{
    const std::string text = FormatConfigText(*this);
    return plat::safewrite::ReplaceFile(plat::ResolvePath(CONFIG_FILE_PATH), text.data(), text.size(), failure);
}

bool CConfig::SaveConfigAtExit()
{
    if (!SaveOnExit)
        return true;
    SaveOnExit = 0;
    std::error_code failure;
    if (MergePlayChangesIntoSettingsFile(*this, &failure))
        return true;

    // The player sees nothing; standard error and the log say what failed and why.
    std::string warning = "the settings file ";
    warning.append(plat::OutsideText(plat::ResolvePath(CONFIG_FILE_PATH)).Shown())
        .append(" could not be written: ")
        .append(failure ? failure.message() : "no reason was given");
    WarnContent("Config", warning);
    if (ZephError != nullptr)
        ZephError->Error("Config.cpp", __LINE__, ERROR_FILE_WRITE, nullptr);
    return false;
}

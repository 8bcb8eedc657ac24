#include "record/SaveAndLoad.h"

#include <cstdio>
#include <set>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

#include "field/FieldServices.h"
#include "party/PartyServices.h"
#include "core/ContentWarning.h"
#include "core/Random.h"
#include "core/PackCatalogue.h"
#include "record/Pipkorn.h"
#include "core/ZephGlobals.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/OutsideText.h"
#include "platform/LittleEndian.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"
#include "platform/SafeFileWrite.h"

const char* const SaveSlotPaths[4] = {"SaveData/SaveData01.sav", "SaveData/SaveData02.sav", "SaveData/SaveData03.sav",
                                      "SaveData/BackupSaveData.sav"};

namespace {

constexpr char kCaption[] = "ヴェルモラ";
constexpr char kSaveFailed[] = "データの保存に失敗しました";
constexpr char kLoadFailed[] = "データの読み込みに失敗しました";

bool ValidSlot(int slot)
{
    return slot >= 0 && slot <= SAVE_BACKUP_SLOT;
}

std::filesystem::path SlotPath(int slot)
{
    return plat::ResolvePath(SaveSlotPaths[slot]);
}

void ShowFailure(const char* text)
{
    plat::ShowMessageBox(nullptr, {text, kCaption, plat::MessageKind::Error, true});
}

// A slot is opened only when it is a regular file. A pipe, device or folder
// in its place is a damaged slot: taken, but it never loads, and it is named
// once in a warning.
plat::UniqueFile OpenSlotFile(const std::filesystem::path& path, plat::WhyNotOpened& why)
{
    plat::UniqueFile file = plat::OpenRegularFileForReading(path, &why);
    static std::set<std::string> named;
    if (!file && why.cause == plat::NotOpened::NotRegular && named.insert(path.string()).second)
        WarnContent("SaveAndLoad", plat::OutsideText(path) + " is " + why.reason + ": the save slot is damaged");
    return file;
}

enum class SlotRead { Read, Missing, Damaged };

SlotRead ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    plat::WhyNotOpened why;
    const plat::UniqueFile in = OpenSlotFile(path, why);
    if (!in)
        return why.cause == plat::NotOpened::NotRegular ? SlotRead::Damaged : SlotRead::Missing;
    bytes.assign(limit + 1, 0);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
    return std::ferror(in.get()) != 0 ? SlotRead::Damaged : SlotRead::Read;
}

// A save's time is its file's last-write time; on game time that is the
// fixed date plus the game time, not the moment the file was written.
void DateOnGameTime(const std::filesystem::path& file)
{
    if (!plat::IsVirtualClock())
        return;
    const std::uint32_t ms = plat::NowMs();
    const struct timespec date {
        static_cast<std::time_t>(GAME_TIME_DATE + ms / 1000), static_cast<long>(ms % 1000) * 1000000
    };
    const struct timespec times[2] = {date, date};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

// The second name a save gives the old slot file until it becomes the backup.
std::filesystem::path OldFilePath(int slot)
{
    std::filesystem::path old = SlotPath(slot);
    old += ".old";
    return old;
}

// A file that would load: its size and its checksum hold (where the player
// stands is checked only when it loads).
bool IsWholeSaveFile(CSaveFile& saveFile, const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    SaveState state;
    return ReadFile(path, bytes, SAVE_FILE_BYTES) == SlotRead::Read &&
           saveFile.ReadSaveFileBytes(bytes, state, nullptr);
}

// A save killed before its last rename leaves the old slot file under its
// second name. Beside a whole slot it is the backup the save was making (or
// the slot file itself, when the new one never moved in); beside a damaged or
// missing slot it is the last whole copy of that slot, so it goes back there.
void SettleOldFile(CSaveFile& saveFile, int slot)
{
    const std::filesystem::path old = OldFilePath(slot);
    std::error_code error;
    if (!std::filesystem::exists(old, error))
        return;
    const std::filesystem::path target = SlotPath(slot);
    if (!IsWholeSaveFile(saveFile, target)) {
        if (IsWholeSaveFile(saveFile, old) && plat::safewrite::MoveIntoPlace(old, target))
            return;
    } else if (!std::filesystem::equivalent(old, target, error) && IsWholeSaveFile(saveFile, old) &&
               plat::safewrite::MoveIntoPlace(old, SlotPath(SAVE_BACKUP_SLOT))) {
        return;
    }
    std::filesystem::remove(old, error);
}

} // namespace

std::uint32_t CSaveFile::NextSaveRandom()
{
    const std::uint32_t first = randomState = randomState * 1664525u + 741286509u;
    const std::uint32_t second = randomState = randomState * 1664525u + 741286509u;
    return (second & 0xFFFF0000u) | (first >> 16);
}

std::uint32_t CSaveFile::ComputeSaveChecksum(const SavePayloadWords& words)
{
    SeedSaveRandom(517203948u);
    std::uint32_t sum = 0;
    for (int i = 0; i < SAVE_PAYLOAD_WORDS; ++i) {
        if (i == SAVE_KEY_WORD || i == SAVE_CHECKSUM_WORD)
            continue;
        const std::uint32_t m = NextSaveRandom();
        const std::uint32_t a = NextSaveRandom();
        sum ^= m * words[static_cast<std::size_t>(i)] + a;
    }
    return sum;
}

void CSaveFile::ScrambleSavePayload(SavePayloadWords& words, std::uint32_t key)
{
    SeedSaveRandom(0x9a41c27eu);
    for (int i = 0; i < SAVE_PAYLOAD_WORDS; ++i) {
        if (i == SAVE_KEY_WORD)
            continue;
        const std::uint32_t m = NextSaveRandom();
        const std::uint32_t a = NextSaveRandom();
        words[static_cast<std::size_t>(i)] ^= m * key + a;
    }
}

std::uint32_t SaveKeyMask(const SavePayloadWords& scrambled)
{
    return (scrambled[99] + scrambled[147]) * 27461093u + 603518247u;
}

std::vector<std::uint8_t> CSaveFile::BuildSaveFile(SavePayloadWords words, int level)
{
    words[SAVE_CHECKSUM_WORD] = ComputeSaveChecksum(words);
    const std::uint32_t r1 = static_cast<std::uint32_t>(GameRandom());
    const std::uint32_t r2 = static_cast<std::uint32_t>(GameRandom());
    const std::uint32_t r3 = static_cast<std::uint32_t>(GameRandom());
    const std::uint32_t key = ((r1 >> 13) << 30) + (r2 << 15) + r3;
    words[SAVE_KEY_WORD] = key;
    ScrambleSavePayload(words, key);
    words[SAVE_KEY_WORD] ^= SaveKeyMask(words);

    std::vector<std::uint8_t> file(SAVE_FILE_BYTES);
    for (int i = 0; i < SAVE_PAYLOAD_WORDS; ++i)
        plat::StoreLe32(file.data() + 4 * i, words[static_cast<std::size_t>(i)]);
    plat::StoreLe32(file.data() + SAVE_PAYLOAD_BYTES, static_cast<std::uint32_t>(level));
    return file;
}

bool CSaveFile::ReadSaveFileWords(const std::vector<std::uint8_t>& bytes, SavePayloadWords& words)
{
    // The payload, then at most the four bytes of the level.
    if (bytes.size() < SAVE_PAYLOAD_BYTES || bytes.size() > SAVE_FILE_BYTES)
        return false;
    for (int i = 0; i < SAVE_PAYLOAD_WORDS; ++i)
        words[static_cast<std::size_t>(i)] = plat::LoadLe32(bytes.data() + 4 * i);
    words[SAVE_KEY_WORD] ^= SaveKeyMask(words);
    ScrambleSavePayload(words, words[SAVE_KEY_WORD]);
    return ComputeSaveChecksum(words) == words[SAVE_CHECKSUM_WORD];
}

bool CSaveFile::ReadSaveFileBytes(const std::vector<std::uint8_t>& bytes, SaveState& state, const MapCellCheck& check)
{
    SavePayloadWords words;
    return ReadSaveFileWords(bytes, words) && UnpackSavePayload(words, state, check);
}

bool IsCellOnPackMap(int map, int x, int y)
{
    if (ZephFilePack == nullptr)
        return true;
    int length = 0;
    unsigned char* blob = ZephFilePack->LoadData(0, MapPackEntry(map), &length, nullptr);
    if (blob == nullptr)
        return false;
    // An entry the field would refuse holds no cell a save can start on.
    MapHeader header;
    const bool inside = length >= 0 &&
                        ReadMapHeader(blob, static_cast<std::size_t>(length), header) == mapblob::BlobFault::None &&
                        header.HasCell(x, y);
    ZephFilePack->FreeData(blob);
    return inside;
}

CSaveFile::CSaveFile() : currentSlot(0), cellCheck(IsCellOnPackMap) {}

void CSaveFile::InitSaveFile()
{
    randomState = 0;
    currentSlot = 0;
    for (const char* path : SaveSlotPaths)
        plat::safewrite::RemoveLeftovers(plat::ResolvePath(path));
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot)
        SettleOldFile(*this, slot);
}

bool CSaveFile::SaveGame(int slot)
{
    if (!ValidSlot(slot) || TheGameData == nullptr || TheCharacter == nullptr)
        return false;
    const std::filesystem::path target = SlotPath(slot);
    // The player's current map, cell and facing go into the record first.
    if (TheMapCharacter != nullptr && TheMap != nullptr && TheMap->HasMap())
        TheMapCharacter->SavePlayerPosition();
    const std::vector<std::uint8_t> file = BuildSaveFile(PackSaveData(*TheGameData, *TheCharacter), GetMaxPartyLevel());

    // The new file is complete on disk before any old one moves, so a
    // failure or a kill at any moment leaves the slot and the backup loadable.
    const std::filesystem::path temporary = plat::safewrite::WriteTemporaryFile(target, file.data(), file.size());
    if (temporary.empty()) {
        ShowFailure(kSaveFailed);
        return false;
    }
    std::error_code error;
    std::filesystem::path kept;
    if (slot < SAVE_BACKUP_SLOT && std::filesystem::exists(target, error)) {
        // A second name for the old slot file, which becomes the backup once the new file is in place.
        kept = OldFilePath(slot);
        std::filesystem::remove(kept, error);
        std::filesystem::create_hard_link(target, kept, error);
        if (error)
            kept.clear();
    }
    if (!plat::safewrite::MoveIntoPlace(temporary, target)) {
        std::filesystem::remove(temporary, error);
        if (!kept.empty())
            std::filesystem::remove(kept, error);
        ShowFailure(kSaveFailed);
        return false;
    }
    if (!kept.empty() && !plat::safewrite::MoveIntoPlace(kept, SlotPath(SAVE_BACKUP_SLOT)))
        std::filesystem::remove(kept, error);
    DateOnGameTime(target);
    currentSlot = static_cast<std::uint8_t>(slot < SAVE_BACKUP_SLOT ? slot : 0);
    return true;
}

bool CSaveFile::LoadGame(int slot)
{
    if (!ValidSlot(slot) || TheGameData == nullptr || TheCharacter == nullptr)
        return false;
    std::vector<std::uint8_t> bytes;
    const SlotRead read = ReadFile(SlotPath(slot), bytes, SAVE_FILE_BYTES);
    if (read == SlotRead::Missing)
        return false;
    SavePayloadWords words;
    if (read == SlotRead::Damaged || !ReadSaveFileWords(bytes, words) ||
        !UnpackSaveData(words, *TheGameData, *TheCharacter, cellCheck)) {
        ShowFailure(kLoadFailed);
        return false;
    }
    currentSlot = static_cast<std::uint8_t>(slot < SAVE_BACKUP_SLOT ? slot : 0);
    TheGameData->StoreMapPosition(TheGameData->playerMap, TheGameData->playerX, TheGameData->playerY);
    return true;
}

bool CSaveFile::SaveFileExists(int slot) const
{
    if (!ValidSlot(slot))
        return false;
    // A damaged slot is taken: it shows and refuses to load like a damaged file.
    plat::WhyNotOpened why;
    return OpenSlotFile(SlotPath(slot), why) != nullptr || why.cause == plat::NotOpened::NotRegular;
}

bool CSaveFile::GetSaveFileTime(int slot, std::tm& localTime) const
{
    struct stat info {};
    if (!ValidSlot(slot) || ::stat(SlotPath(slot).c_str(), &info) != 0)
        return false;
    return ::localtime_r(&info.st_mtime, &localTime) != nullptr;
}

bool CSaveFile::GetSaveWriteTime(int slot, std::uint64_t& fileTime) const
{
    fileTime = 0;
    if (!ValidSlot(slot))
        return false;
    // Only a file is opened for its time: a pipe, device or folder in the
    // slot's place has none, and is never waited on.
    const plat::UniqueFile file = plat::OpenRegularFileForReading(SlotPath(slot));
    // A date before 1970 has no place on the unsigned scale: it counts as unknown.
    struct stat info {};
    if (!file || ::fstat(fileno(file.get()), &info) != 0 || info.st_mtim.tv_sec < 0)
        return false;
    fileTime = static_cast<std::uint64_t>(info.st_mtim.tv_sec) * 1000000000u +
               static_cast<std::uint64_t>(info.st_mtim.tv_nsec);
    return true;
}

int CSaveFile::FindLatestSaveSlot() const
{
    int latest = 0;
    std::uint64_t latestTime = 0;
    for (int slot = 0; slot < SAVE_SLOT_COUNT; ++slot) {
        std::uint64_t time = 0;
        GetSaveWriteTime(slot, time);
        if (time > latestTime) {
            latestTime = time;
            latest = slot;
        }
    }
    return latest;
}

int CSaveFile::ReadSaveSlotLevel(int slot) const
{
    if (!ValidSlot(slot))
        return -1;
    plat::WhyNotOpened why;
    const plat::UniqueFile in = OpenSlotFile(SlotPath(slot), why);
    if (!in)
        return -1;
    unsigned char b[4];
    if (std::fseek(in.get(), SAVE_PAYLOAD_BYTES, SEEK_SET) != 0 || std::fread(b, 1, 4, in.get()) != 4)
        return -1;
    const std::int32_t level = plat::LoadLeI32(b);
    return level >= 0 && level <= 255 ? level : 0;
}

void CSaveFile::DeleteSaveFile(int slot)
{
    if (!ValidSlot(slot))
        return;
    std::error_code ignored;
    std::filesystem::remove(SlotPath(slot), ignored);
}

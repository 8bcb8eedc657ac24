/*
 * Holds the player's progress and the run-time state around it. The constructor zeroes every
 * field, then sets the new-game options and place. Flags, play time and battle counters are packed
 * into fixed arrays and bit fields, and each counter stops at its cap. The window layout methods
 * turn digit counts and measured text widths into frame vertices through CFixedWindowSet.
 * SaveBattleSnapshot must run before RestoreBattleSnapshot. The free helpers format numbers into
 * char16_t buffers and deal a random order from the shuffle pool of TheGameData.
 */
#include "record/Pipkorn.h"

#include "core/PlayTimeClock.h"

#include <cstring>
#include <string>

#include "field/FieldServices.h"
#include "party/PartyServices.h"
#include "core/PlaceNames.h"
#include "core/Random.h"
#include "core/ZephGlobals.h"
#include "platform/Clock.h"
#include "core/GameConstants.h"

// ShuffleIndices borrows this record's shufflePool, so it writes nothing while this is null.
GameData* TheGameData = nullptr;
// AcquireBackBuffer fills this only while it is null, and ReleaseBackBuffer releases it and sets
// it back to null.
Direct3DSurface9* BackBufferSurface = nullptr;

namespace {

void Frame(ColouredVertex* frame, float left, float top, float right, float bottom)
{
    CFixedWindowSet::BuildWindowFrame(frame, left, top, right, bottom, CFixedWindowSet::kBorderWidth);
}

// A failed measurement counts as no width.
float MeasuredWidth(const char16_t* text, int length)
{
    // Without the text object, or for empty text, the width is 0 and nothing is measured.
    if (ZephTextTexture == nullptr || length == 0)
        return 0.0f;
    const int width = ZephTextTexture->GetStringWidth(text, length);
    return width > 0 ? static_cast<float>(width) : 0.0f;
}

} // namespace

GameData::GameData()
{
    // Every field starts at zero, then takes its start value.
    ClearProgress();
    SetNewGameOptionsAndPlace();
    lastPlaceShown = -1;
    placeNameLength = mapNameLength = 0;
    placeNameWidth = 0.0f;
    pendingMoveX = pendingMoveY = 0;
    pendingMoveFacing = 0;
    pendingMove = 0;
    eventWord = 0;
    std::memset(localFlags, 0, sizeof localFlags);
    std::memset(snapshotHp, 0, sizeof snapshotHp);
    std::memset(snapshotSp, 0, sizeof snapshotSp);
    std::memset(snapshotStock, 0, sizeof snapshotStock);
    std::memset(snapshotItems, 0, sizeof snapshotItems);
    // Empty slots hold -1 because 0 is a real item id.
    for (auto& list : categoryList)
        for (auto& id : list)
            id = -1;
    std::memset(categoryListCount, 0, sizeof categoryListCount);
    for (auto& marker : lastAdded)
        marker = -1;
    // Filling with 0xFF bytes makes every signed magic entry -1.
    std::memset(magicList, 0xFF, sizeof magicList);
    magicListCount = 0;
    std::memset(enemyList, 0, sizeof enemyList);
    enemyListCount = 0;
    std::memset(battleItemList, 0, sizeof battleItemList);
    battleItemCount = 0;
    for (auto& key : transferPointList)
        key = -1;
    transferPointCount = 1;
    std::memset(mergeScratch, 0, sizeof mergeScratch);
    std::memset(heldScratch, 0, sizeof heldScratch);
    std::memset(shufflePool, 0, sizeof shufflePool);
    std::memset(frames, 0, sizeof frames);
    // The memset leaves positions and colours at zero, so only depth 0.302 and rhw 1 are set here;
    // the Layout methods fill in each frame's corners later.
    for (auto& frame : frames)
        for (ColouredVertex& v : frame) {
            v.z = 0.302f;
            v.rhw = 1.0f;
        }
    hpDigits = columnDigits = 0;
    std::memset(statusDigits, 0, sizeof statusDigits);
}

GameData::~GameData()
{
    // Releasing the shared surface here leaves the global null once the record is gone.
    ReleaseBackBuffer();
}

bool GameData::AcquireBackBuffer()
{
    // Between frames the device's render target is its back buffer.
    if (BackBufferSurface == nullptr && D3DDevice != nullptr && D3DDevice->GetRenderTarget(0, &BackBufferSurface) < 0)
        BackBufferSurface = nullptr;
    return BackBufferSurface != nullptr;
}

void GameData::ReleaseBackBuffer()
{
    if (BackBufferSurface != nullptr)
        BackBufferSurface->Release();
    BackBufferSurface = nullptr;
}

void GameData::LayoutGameDataWindows()
{
    // For i = 0 the frame spans 604 to SCREEN_WIDTH. For i = 1 both edges move 40 left, giving 564
    // to SCREEN_WIDTH - 40, at the same height.
    for (int i = 0; i < 2; ++i)
        Frame(frames[FRAME_RECORD_0 + i], 604.0f - 40.0f * i, 338.0f, SCREEN_WIDTH - 40.0f * i, 374.0f);
}

void GameData::LayoutHudWindows(int variant)
{
    if (variant == 0) {
        // Example: with hpDigits = 4 the width is 4 + 16 + 24 + 12 + 48 = 104, mirrored at both
        // screen edges.
        const float width = 4.0f + 16.0f + 24.0f + 12.0f + 12.0f * hpDigits;
        Frame(frames[FRAME_HP_LEFT], 0.0f, 0.0f, width, 96.0f);
        Frame(frames[FRAME_HP_RIGHT], SCREEN_WIDTH - width, 0.0f, SCREEN_WIDTH, 96.0f);
        return;
    }
    // Each status column takes 36 plus 12 per digit, and the first two also take a 22 gap.
    // Example: digits {3, 2, 4} give 94 + 82 + 84 = 260, so the frame starts 280 left of
    // SCREEN_WIDTH.
    float left = SCREEN_WIDTH - 4.0f - 16.0f;
    for (int i = 0; i < 3; ++i)
        left -= 36.0f + 12.0f * statusDigits[i] + (i < 2 ? 22.0f : 0.0f);
    Frame(frames[FRAME_WIDE_STATUS], left, 0.0f, SCREEN_WIDTH, 234.0f);
}

void GameData::LayoutHudColumnWindows(int digits)
{
    columnDigits = static_cast<std::int8_t>(digits);
    // Example: 3 digits give 4 + 16 + 22 + 12 + 36 = 90. The upper frames (0 to 174) and lower
    // frames (100 to 274) overlap.
    const float width = 4.0f + 16.0f + 22.0f + 12.0f + 12.0f * digits;
    Frame(frames[FRAME_COLUMN_RIGHT_UPPER], SCREEN_WIDTH - width, 0.0f, SCREEN_WIDTH, 174.0f);
    Frame(frames[FRAME_COLUMN_RIGHT_LOWER], SCREEN_WIDTH - width, 100.0f, SCREEN_WIDTH, 274.0f);
    Frame(frames[FRAME_COLUMN_LEFT_UPPER], 0.0f, 0.0f, width, 174.0f);
    Frame(frames[FRAME_COLUMN_LEFT_LOWER], 0.0f, 100.0f, width, 274.0f);
    // Example: 3 digits give 2 × (34 + 12 × 9) = 284, so longLeft = SCREEN_WIDTH − 326.
    const float longLeft = SCREEN_WIDTH - 4.0f - 16.0f - 2.0f * (34.0f + 12.0f * (2 * digits + 3)) - 22.0f;
    Frame(frames[FRAME_LONG_COLUMN], longLeft, 238.0f, SCREEN_WIDTH, 334.0f);
}

void GameData::LayoutAreaNameWindow(int place, const char16_t* mapName)
{
    // The place number comes from the map entry: one past the table names nothing.
    const char16_t* placeName = place >= 0 && place < PLACE_NAME_COUNT ? PlaceNameTable[place] : u"";
    if (mapName == nullptr)
        mapName = u"";
    placeNameLength = static_cast<std::int32_t>(std::char_traits<char16_t>::length(placeName));
    mapNameLength = static_cast<std::int32_t>(std::char_traits<char16_t>::length(mapName));
    const float placeWidth = MeasuredWidth(placeName, placeNameLength);
    // The 12-pixel pad is kept even when the place name is empty.
    placeNameWidth = placeWidth + 12.0f;
    float textWidth = placeWidth;
    // The map name and its 12 gap count only when the map name is non-empty. Example: a 100 place
    // width and a 60 map width give 172, so the frame runs from 418 to 610.
    if (mapNameLength > 0)
        textWidth += MeasuredWidth(mapName, mapNameLength) + 12.0f;
    Frame(frames[FRAME_PLACE_NAME], 590.0f - textWidth, 416.0f, 610.0f, 460.0f);
}

void GameData::ClearProgress()
{
    playTime = 0;
    std::memset(eventFlags, 0, sizeof eventFlags);
    battlesWon = enemiesDefeated = 0;
    std::memset(defeatedByMember, 0, sizeof defeatedByMember);
    std::memset(enemyRecords, 0, sizeof enemyRecords);
    std::memset(heldItems, 0, sizeof heldItems);
    std::memset(heldWeapons, 0, sizeof heldWeapons);
    std::memset(heldArmor, 0, sizeof heldArmor);
    std::memset(heldAccessories, 0, sizeof heldAccessories);
    std::memset(ownedKeyFlags, 0, sizeof ownedKeyFlags);
}

void GameData::NewGameData()
{
    // Local flags and progress are cleared before the starting items are given. These are key 0,
    // flag 0, ten of item 0, five of item 3, and weapon 0 and armor 0 for each member.
    ClearLocalFlags();
    lastPlaceShown = -1;
    ClearProgress();
    ownedKeyFlags[0] = 1;
    eventFlags[0] = 1;
    heldItems[0] = 10;
    heldItems[3] = 5;
    for (int m = 0; m < 3; ++m) {
        heldWeapons[m][0] = 1;
        heldArmor[m][0] = 1;
    }
    // ClearProgress leaves options and position alone, so they are reset separately before the
    // party starts.
    SetNewGameOptionsAndPlace();
    InitPartyNewGame();
}

// Saved with a game; the settings file's defaults (CConfig::ResetGameConfig)
// are another list.
void GameData::SetNewGameOptionsAndPlace()
{
    hudMode = 0;
    textSpeed = 1;
    effectOption = 0;
    autoRun = 0;
    playerMap = kNewGameMap;
    playerX = kNewGameCellX;
    playerY = kNewGameCellY;
    playerFacing = kNewGameFacing;
    StoreMapPosition(kNewGameMap, kNewGameMapPositionX, kNewGameMapPositionY);
}

void GameData::ResetSessionState()
{
    // Only run-time state is reset here; the saved progress is kept.
    eventWord = 0;
    ClearLocalFlags();
    lastPlaceShown = -1;
    ClearMapTransfer();
    ResetItemListCursors();
    RefreshPartyDisplay();
    // The main loop counts play time from here on.
    PlayTimeClock = plat::NowMs();
}

void GameData::SetGameFlag(int id, std::uint8_t value)
{
    // Valid ids run from -31 to 511. Writing a value equal to the current one returns early.
    if (id < -(LOCAL_FLAG_COUNT - 1) || id >= EVENT_FLAG_COUNT || GetGameFlag(id) == value)
        return;
    if (id < 0) {
        // Local ids index bytes by their magnitude, so byte 0 is never used.
        localFlags[-id] = value;
        return;
    }
    // Example: id 37 is bit 5 of word 1. Any non-zero value sets the bit.
    const std::uint32_t bit = 1u << (id % 32);
    if (value != 0)
        eventFlags[id / 32] |= bit;
    else
        eventFlags[id / 32] &= ~bit;
}

std::uint8_t GameData::GetGameFlag(int id) const
{
    if (id < -(LOCAL_FLAG_COUNT - 1) || id >= EVENT_FLAG_COUNT)
        return 0;
    if (id < 0)
        return localFlags[-id];
    return static_cast<std::uint8_t>((eventFlags[id / 32] >> (id % 32)) & 1u);
}

void GameData::ClearLocalFlags()
{
    std::memset(localFlags, 0, sizeof localFlags);
}

void GameData::SetItemOwnedFlag(int key)
{
    if (key < 0 || key >= OWNED_KEY_COUNT)
        return;
    ownedKeyFlags[key] = 1;
    // The transfer-point list is rebuilt even when the key was already owned.
    RebuildItemLists(LIST_TRANSFER_POINTS, false);
}

void GameData::AddPlayTimeSecond()
{
    int hours = PlayHours();
    int minutes = PlayMinutes();
    int seconds = PlaySeconds();
    // At the hour cap the clock freezes, and minutes and seconds stop too.
    if (hours >= PLAY_HOURS_CAP)
        return;
    if (++seconds == 60) {
        seconds = 0;
        if (++minutes == 60) {
            minutes = 0;
            ++hours;
        }
    }
    // Example: 1 h 2 m 3 s packs to 1 | 2 << 15 | 3 << 22.
    playTime = static_cast<std::uint32_t>(hours) | static_cast<std::uint32_t>(minutes) << 15 |
               static_cast<std::uint32_t>(seconds) << 22;
}

void GameData::CountBattleWin()
{
    if (battlesWon < BATTLE_COUNTER_CAP)
        ++battlesWon;
}

void GameData::CountEnemyDefeat(int member, int kind)
{
    if (enemiesDefeated < BATTLE_COUNTER_CAP)
        ++enemiesDefeated;
    // A member outside 0 to 2 still adds to the totals.
    if (member >= 0 && member < 3 && defeatedByMember[member] < BATTLE_COUNTER_CAP)
        ++defeatedByMember[member];
    if (kind < 0 || kind >= ENEMY_RECORD_COUNT)
        return;
    std::uint16_t& record = enemyRecords[kind];
    // Only the low 14 bits count defeats. The cap of 9999 is below 0x3FFF, so an increment never
    // carries into the met bit (14).
    if ((record & 0x3FFF) < ENEMY_DEFEAT_CAP)
        record = static_cast<std::uint16_t>(record + 1);
}

void GameData::MarkEnemyKindMet(int kind)
{
    if (kind >= 0 && kind < ENEMY_RECORD_COUNT)
        enemyRecords[kind] |= 0x4000;
}

void GameData::MarkEnemyKindDropTaken(int kind)
{
    if (kind >= 0 && kind < ENEMY_RECORD_COUNT)
        enemyRecords[kind] |= 0x8000;
}

void GameData::RequestMapTransfer(int x, int y, int facing)
{
    // The first request stands until ClearMapTransfer runs; later requests are dropped.
    if (pendingMove != 0)
        return;
    pendingMove = 1;
    pendingMoveX = x;
    pendingMoveY = y;
    pendingMoveFacing = static_cast<std::int8_t>(facing);
}

void GameData::ClearMapTransfer()
{
    pendingMove = 0;
    pendingMoveX = pendingMoveY = 0;
    pendingMoveFacing = 0;
}

void GameData::StoreMapPosition(int map, int x, int y)
{
    mapPositionMap = map;
    mapPositionX = x;
    mapPositionY = y;
}

bool GameData::StepMapPosition(int& x, int& y, int direction) const
{
    // Any other direction moves nothing, but the bounds are still checked.
    switch (direction) {
    case 0:
        --y;
        break;
    case 1:
        --x;
        break;
    case 2:
        ++y;
        break;
    case 3:
        ++x;
        break;
    default:
        break;
    }
    // Without a loaded map the result is false, with the coordinates already stepped.
    if (TheMap == nullptr || !TheMap->HasMap())
        return false;
    const MapHeader& map = TheMap->Header();
    // x is tested before y; a coordinate that left a looping map comes in at the other side.
    if (x < 0 || x >= map.width) {
        if (!map.IsLooping())
            return false;
        // Example: on a looping map 20 wide, x = −1 becomes 19 and x = 20 becomes 0.
        x += x < 0 ? map.width : -map.width;
    }
    if (y < 0 || y >= map.height) {
        if (!map.IsLooping())
            return false;
        y += y < 0 ? map.height : -map.height;
    }
    return true;
}

void GameData::SaveBattleSnapshot()
{
    // Party values are zeroed first, so with no TheCharacter the snapshot holds zeros while the
    // items are still copied.
    std::memset(snapshotHp, 0, sizeof snapshotHp);
    std::memset(snapshotSp, 0, sizeof snapshotSp);
    std::memset(snapshotStock, 0, sizeof snapshotStock);
    // Only the first BATTLE_ITEM_COUNT (35) held items are copied.
    std::memcpy(snapshotItems, heldItems, sizeof snapshotItems);
    if (TheCharacter == nullptr)
        return;
    for (int m = 0; m < 3; ++m) {
        snapshotHp[m] = TheCharacter->hp[m];
        snapshotSp[m] = TheCharacter->sp[m];
    }
    for (int k = 0; k < 6; ++k)
        snapshotStock[k] = TheCharacter->stock[k];
}

void GameData::RestoreBattleSnapshot(bool restoreParty)
{
    // Items always come back and list 0 (the item category) is rebuilt. The party is restored only
    // on request and when TheCharacter exists.
    std::memcpy(heldItems, snapshotItems, sizeof snapshotItems);
    RebuildItemLists(0, false);
    if (!restoreParty || TheCharacter == nullptr)
        return;
    for (int m = 0; m < 3; ++m) {
        TheCharacter->hp[m] = snapshotHp[m];
        TheCharacter->sp[m] = snapshotSp[m];
    }
    for (int k = 0; k < 6; ++k)
        TheCharacter->stock[k] = snapshotStock[k];
    // The revival before a retry's menu set the fallen to 1 HP through the
    // panel, and the lost battle spent stocks through it; the panel follows
    // the party that comes back, which the menu shows.
    ShowPartyHpSpAndStocks();
}

int FormatNumberText(char16_t* out, int value, int width, bool fixed, bool zeroFill)
{
    // A value of 0 still counts as one digit.
    int digits = 1;
    for (int v = value / 10; v != 0; v /= 10)
        ++digits;
    // Fixed width writes exactly width digits with leading zeros, for example 7 in 3 as "007".
    // Otherwise padding fills the rest, giving "  7". A value wider than width writes all its
    // digits: 1234 in 3 returns 4.
    if (fixed)
        digits = width;
    int written = 0;
    for (int i = 0; i < width - digits; ++i)
        out[written++] = zeroFill ? u'0' : u' ';
    int v = value;
    for (int i = digits - 1; i >= 0; --i) {
        out[written + i] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    }
    return written + digits;
}

void FormatNumberRight(char16_t* out, int value, int digits, int width)
{
    // Example: value 1234, digits 3, width 5 gives "  234". The terminator goes at out[width], so
    // out needs width + 1 characters.
    const int shown = digits < width ? digits : width;
    int at = 0;
    for (; at < width - shown; ++at)
        out[at] = u' ';
    int v = value;
    for (int i = width - 1; i >= at; --i) {
        out[i] = static_cast<char16_t>(u'0' + v % 10);
        v /= 10;
    }
    out[width] = 0;
}

void ShuffleIndices(std::uint8_t* out, int n)
{
    // The pool holds 8 bytes, so n is limited to 8.
    if (n < 0 || n > 8 || TheGameData == nullptr)
        return;
    std::uint8_t* pool = TheGameData->shufflePool;
    for (int i = 0; i < n; ++i)
        pool[i] = static_cast<std::uint8_t>(i);
    for (int k = 0; k < n; ++k) {
        // When GameRandom returns below 32768, j falls in 0 to n − k − 1. Example: n = 4, k = 0, a
        // draw of 20000 gives 20000 × 4 / 32768 = 2.
        const int j = GameRandom() * (n - k) / 32768;
        out[k] = pool[j];
        // Shifting the tail left closes the gap, so the first n − k − 1 entries stay undealt.
        for (int i = j; i < n - k - 1; ++i)
            pool[i] = pool[i + 1];
    }
}

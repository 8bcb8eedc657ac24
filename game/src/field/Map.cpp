/*
 * Keeps the current map. Fits checks a blob and the entry position without touching any state, and
 * SetMap then makes the blob current in a fixed order that resets objects, flags, events, enemies
 * and party stocks before placing the player. The movement tests read the tile grid through the
 * header's cell check, and the panel puzzle counts tiles on one map. The free functions load an
 * entry from the pack, check it, and swap it into MapBlobBuffer, with MapBlobSize and CurrentMap
 * as the state they share with SetMap.
 */
#include "field/Map.h"

#include <cstring>
#include <type_traits>
#include <new>

#include "record/Pipkorn.h"
#include "core/Parts.h"
#include "core/ReportLines.h"
#include "core/ReportSources.h"
#include "battle/BattleServices.h"
#include "enemies/EnemyServices.h"
#include "field/DrawSortObject.h"
#include "field/FieldServices.h"
#include "field/MapCharacter.h"
#include "field/MapEntryCheck.h"
#include "field/MapNameEffect.h"
#include "field/Object.h"
#include "field/event/Event.h"
#include "field/event/EventArea.h"
#include "party/PartyServices.h"
#include "core/GameConstants.h"
#include "core/PackCatalogue.h"
#include "core/SceneState.h"
#include "field/MapBlob.h"
#include "core/ZephGlobals.h"
#include "core/ContentWarning.h"

// Null until a SetMap succeeds, and set back to null by LeaveNoMap.
unsigned char* CurrentMap = nullptr;

namespace {

// Map number whose panel tiles are counted for the puzzle.
constexpr int kPuzzleMap = 96;
// The panel tile is also an open tile, so it can be walked on.
constexpr int kPanelTile = 6;
constexpr float kOverlayDepth = 0.302f;

// Tiles passable even under the strict test.
bool IsOpenTile(int tile)
{
    switch (tile) {
    case -2:
    case 0:
    case 6:
    case 8:
    case 11:
    case 12:
    case 14:
    case 15:
        return true;
    default:
        return false;
    }
}

// Tiles that only map objects of terrain class 2 cross.
bool IsRoughTile(int tile)
{
    return tile == -1 || (tile >= 33 && tile <= 36) || (tile >= 38 && tile <= 47);
}

} // namespace

// ----------------------------------------------------------------------------
// Construction

void CMap::InitMap()
{
    static_assert(std::is_trivially_copyable_v<CMap>, "the part is cleared with memset");
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // -1 marks that no map or place is current.
    mapNumber = -1;
    placeNumber = -1;
    hudSide = 1;
    // Unit UVs in strip order: (0,0), (1,0), (0,1), (1,1).
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        overlayQuad[i].z = kOverlayDepth;
        overlayQuad[i].rhw = 1.0f;
        overlayQuad[i].colour = 0xFFFFFFFFu;
        overlayQuad[i].u = corners[i][0];
        overlayQuad[i].v = corners[i][1];
    }
    tileSheet = new (std::nothrow) CTexture();
    if (tileSheet == nullptr) {
        REPORT_ERROR(SOURCE_MAP, LINE_MAP_TILE_SHEET, ERROR_NO_MEMORY);
        return;
    }
    // The UV tables stay zero when the sheet does not load.
    if (tileSheet->LoadTexture(0, PACK_MAP_TILE_SHEET))
        ComputeTileCoordinates();
}

void CMap::ComputeTileCoordinates()
{
    for (int t = 0; t < kTileCount; ++t) {
        // Tiles lie in blocks of 16, each a 4 by 4 square: t = 21 lands at column 1 + 4 = 5, row
        // 1, and t = 37 at column 1, row 1 + 4 = 5.
        const int column = t % 4 + 4 * ((t / 16) % 2);
        const int row = (t / 4) % 4 + 4 * (t / 32);
        const float left = static_cast<float>(column * kCellSize);
        const float top = static_cast<float>(row * kCellSize);
        tileSheet->RectToUV(left, top, left + kCellSize, top + kCellSize, tileU[t], tileV[t]);
    }
}

void CMap::ReleaseMap()
{
    // The entry is handed back to the pack only while the pack still exists.
    if (map21Data != nullptr && ZephFilePack != nullptr)
        ZephFilePack->FreeData(map21Data);
    map21Data = nullptr;
    delete overlayTexture;
    overlayTexture = nullptr;
    delete tileSheet;
    tileSheet = nullptr;
}

// ----------------------------------------------------------------------------
// Making a map current

bool CMap::Fits(const unsigned char* blob, std::size_t size, int playerX, int playerY, int viewX, int viewY,
                int direction, MapHeader& entered)
{
    // Checks the header, the player cell, the view cell when one is given (viewX = -1 means none),
    // a direction from -1 to 3, and that the event area lies inside the blob and passes its own
    // check.
    if (ReadMapHeader(blob, size, entered) != mapblob::BlobFault::None)
        return false;
    if (!entered.HasCell(playerX, playerY))
        return false;
    if (viewX != -1 && !entered.HasCell(viewX, viewY))
        return false;
    if (direction < -1 || direction > 3)
        return false;
    const std::size_t eventArea = entered.EventAreaOffset();
    return eventArea <= size &&
           CheckEventArea(blob + eventArea, size - eventArea, entered.eventCount) == EventAreaFault::None;
}

bool CMap::SetMap(unsigned char* blob, int playerX, int playerY, int viewX, int viewY, int direction, bool startPending,
                  int /*unused*/, bool clearTransfer, bool newPlace)
{
    // Everything the steps below rely on is checked before the first change.
    const std::size_t blobSize = MapBlobSize < 0 ? 0 : static_cast<std::size_t>(MapBlobSize);
    MapHeader entered;
    if (!Fits(blob, blobSize, playerX, playerY, viewX, viewY, direction, entered))
        return false;
    const std::size_t eventArea = entered.EventAreaOffset();

    CurrentMap = blob;
    header = entered;
    tiles = blob + mapblob::kGridOffset;
    width = header.width;
    height = header.height;
    TheObject->ClearMapObjects();
    TheGameData->ClearLocalFlags();
    if (clearTransfer)
        TheGameData->ClearMapTransfer();
    TheEvent->ClearPushBlock();
    TheGameData->ResetItemListCursors();
    TheBattleBackground->SetBattleBackground(header.BattleBackground());
    if (header.KeepsReturnPoint())
        TheGameData->StoreMapPosition(header.mapNumber, header.returnX, header.returnY);
    // The map bit is on only for symbol mode 1 while the bonus-off flag is clear.
    TheEnemyGroup->SetMapBit(header.SymbolMode() == 1 && TheGameData->GetGameFlag(MAP_STAT_BONUS_OFF_FLAG) == 0);
    TheObject->EnterMapObjects(newPlace);
    TheEnemyGroup->ReadMapEnemyFlags();
    TheCharacter->SetPartyStockMax(header.stockMax);
    TheCharacter->SetPartyEquipmentKinds(header.stockRegen);
    if (header.RefillsStocks())
        TheCharacter->RestorePartyStock();
    TheCharacter->SetMusicSwitch(header.fieldTune != header.battleTune);
    TheGameData->LayoutAreaNameWindow(header.placeNumber, header.name);
    if (header.RestoresParty())
        TheCharacter->RestoreParty();
    // 10., 11.
    mapNumber = header.mapNumber;
    placeNumber = header.placeNumber;
    LoadMapExtras();
    scrollX = scrollY = 0.0f;
    cellOffsetX = cellOffsetY = 0.0f;
    firstColumn = firstRow = 0;
    // Extents in pixels: a 40 by 30 cell map gives 40 × 32 by 30 × 32.
    mapExtentX = static_cast<float>(width * kCellSize);
    mapExtentY = static_cast<float>(height * kCellSize);
    const bool looping = header.IsLooping();
    // A looping map scrolls and places symbols over its full extent; any other map stops one
    // screen, or one cell for symbols, short of its edge.
    if (looping) {
        scrollExtentX = mapExtentX;
        scrollExtentY = mapExtentY;
        symbolLimitX = mapExtentX;
        symbolLimitY = mapExtentY;
    } else {
        scrollExtentX = mapExtentX - SCREEN_WIDTH;
        scrollExtentY = mapExtentY - SCREEN_HEIGHT;
        symbolLimitX = mapExtentX - kCellSize;
        symbolLimitY = mapExtentY - kCellSize;
    }
    // Cleared before SetMapLooping sets it again from the header.
    loopingEnabled = 0;
    SetMapLooping(looping && !header.StartsUnwrapped());
    puzzleActive = mapNumber == kPuzzleMap ? 1 : 0;
    if (puzzleActive)
        CountTilePanels();
    if (viewX != -1) {
        // A given view cell becomes the scroll in pixels; without one, the view is centred on the
        // player.
        scrollX = static_cast<float>(viewX * kCellSize);
        scrollY = static_cast<float>(viewY * kCellSize);
    } else {
        CentreViewOnCell(playerX, playerY);
    }
    // Event loading can still fail after the state above has changed, so the map is then dropped
    // whole.
    if (!TheEvent->LoadEventData(blob + eventArea, blobSize - eventArea, header.eventCount)) {
        LeaveNoMap();
        return false;
    }
    TheMapCharacter->PlacePlayer(playerX, playerY, direction, 0);
    TheMapCharacter->SetArrivalCheck();
    UpdateScrollCells();
    // 1 when the player's centre lies left of x = 320: screenX 100 gives 1, screenX 400 gives 0.
    hudSide = 320.0f > TheMapCharacter->screenX + 16.0f ? 1 : 0;
    TheMapNameEffect->StartMapNameEffect(newPlace);
    TheEvent->RunSetupEventIfActive();
    if (startPending)
        TheEvent->StartPendingEvent();
    // Rebuilding the draw list lets the first frame show the new map.
    TheDrawSortObject->MakeMapSortList();
    return true;
}

// A map whose events could not be had is not left half made: nothing of it
// stays current, to be walked on or drawn.
void CMap::LeaveNoMap()
{
    CurrentMap = nullptr;
    tiles = nullptr;
    header = MapHeader{};
    width = height = 0;
    mapNumber = placeNumber = -1;
    TheObject->ClearMapObjects();
    TheDrawSortObject->MakeMapSortList();
}

// The overlay texture is kept across both overlay maps and freed on any other map. The extra data
// is loaded only for OVERLAY_MAP_B and freed when leaving it; if it cannot be had, the error is
// reported and throw 0 abandons the frame.
void CMap::LoadMapExtras()
{
    if (mapNumber == OVERLAY_MAP_A || mapNumber == OVERLAY_MAP_B) {
        if (overlayTexture == nullptr) {
            overlayTexture = new (std::nothrow) CTexture();
            if (overlayTexture != nullptr)
                overlayTexture->LoadTexture(0, PACK_MAP_OVERLAY);
        }
    } else {
        delete overlayTexture;
        overlayTexture = nullptr;
    }
    if (mapNumber == OVERLAY_MAP_B) {
        if (map21Data == nullptr) {
            map21Data = ZephFilePack->LoadData(0, PACK_MAP21_DATA, &map21DataSize, nullptr);
            if (map21Data == nullptr) {
                REPORT_ERROR(SOURCE_MAP, LINE_MAP_MISSING_ENTRY, ERROR_NO_MEMORY);
                throw 0;
            }
        }
    } else if (map21Data != nullptr) {
        ZephFilePack->FreeData(map21Data);
        map21Data = nullptr;
        map21DataSize = 0;
    }
}

void CMap::SetMapLooping(bool on)
{
    // Scrolling spans the full extent only when the map loops and looping is on; otherwise it
    // stops one screen short.
    loopingEnabled = on ? 1 : 0;
    if (IsLoopingMap() && loopingEnabled) {
        scrollRangeX = mapExtentX;
        scrollRangeY = mapExtentY;
    } else {
        scrollRangeX = mapExtentX - SCREEN_WIDTH;
        scrollRangeY = mapExtentY - SCREEN_HEIGHT;
    }
}

// ----------------------------------------------------------------------------
// Movement tests

bool CMap::IsMapCellPassable(int x, int y, bool strict) const
{
    if (!HasMap() || !header.HasCell(x, y))
        return false;
    const int tile = TileAt(x, y);
    if (IsOpenTile(tile))
        return true;
    // The strict test turns away tiles 4 and 7, which the loose one lets through.
    return !strict && (tile == 4 || tile == 7);
}

bool CMap::IsMapCellWalkable(int x, int y) const
{
    if (!HasMap() || !header.HasCell(x, y))
        return false;
    const int tile = TileAt(x, y);
    if (IsOpenTile(tile) || tile == 4 || tile == 7)
        return true;
    // Rough tiles are walkable only on maps of terrain class 2.
    return IsRoughTile(tile) && header.TerrainClass() == 2;
}

bool CMap::IsTilePanel(int x, int y) const
{
    return HasMap() && header.HasCell(x, y) && TileAt(x, y) == kPanelTile;
}

bool CMap::CanEnterCell(int direction, const float point[2], bool bump)
{
    if (!HasMap())
        return false;
    // Screen point plus scroll, divided by the cell size: a point at 100 with scroll 64 is cell
    // 164 / 32 = 5.
    int x = static_cast<int>((point[0] + scrollX) / kCellSize);
    int y = static_cast<int>((point[1] + scrollY) / kCellSize);
    // The point may lie on the wrapped copy of a looping map.
    if (x >= width)
        x -= width;
    if (y >= height)
        y -= height;
    // The game data must accept the step before any tile is tested.
    if (!TheGameData->StepMapPosition(x, y, direction))
        return false;
    // A passable cell still needs the events' consent; a blocked cell inside the map starts touch
    // events when `bump` is set.
    if (IsMapCellPassable(x, y, false))
        return TheEvent->TryEnterEventCell(x, y);
    if (bump && header.HasCell(x, y))
        TheEvent->StartTouchEvents(x, y);
    return false;
}

// ----------------------------------------------------------------------------
// Panel puzzle

void CMap::CountTilePanels()
{
    std::memset(steppedOn, 0, sizeof(steppedOn));
    panelsStepped = 0;
    panelsTotal = 0;
    // Only cells within the first screen's columns and rows are counted.
    for (int x = 0; x < kScreenColumns; ++x)
        for (int y = 0; y < kScreenRows; ++y)
            if (IsTilePanel(x, y))
                ++panelsTotal;
}

void CMap::StepOnTilePanel(int x, int y)
{
    // Cells outside that area, cells that are not panels, and panels already stepped on are
    // ignored.
    if (x < 0 || x >= kScreenColumns || y < 0 || y >= kScreenRows || !IsTilePanel(x, y))
        return;
    std::uint8_t& mark = steppedOn[x * kScreenRows + y];
    if (mark)
        return;
    mark = 1;
    ++panelsStepped;
    // The game flag is set once, when the last panel is stepped on.
    if (panelsStepped == panelsTotal)
        TheGameData->SetGameFlag(-1, 1);
}

// ----------------------------------------------------------------------------
// Loading a map entry

unsigned char* LoadPendingMap(int map, int* size)
{
    // Gives null for a bad map number, no pack, a failed load or a failed check, freeing the entry
    // in the last case; `size` is written only on success.
    if (map < 0 || map >= MAP_COUNT || ZephFilePack == nullptr)
        return nullptr;
    int loadedSize = 0;
    unsigned char* loaded = ZephFilePack->LoadData(0, MapPackEntry(map), &loadedSize, nullptr);
    if (loaded == nullptr)
        return nullptr;
    // Every field is checked once here, so nothing read later meets a value
    // outside its range; a bad entry is named and refused.
    MapEntryFault fault;
    if (!CheckMapEntry(loaded, loadedSize < 0 ? 0 : static_cast<std::size_t>(loadedSize), map, fault)) {
        WarnContent(SOURCE_MAP, std::string(PACK_FILE_PATH) + ": " + fault.Line());
        ZephFilePack->FreeData(loaded);
        return nullptr;
    }
    *size = loadedSize;
    return loaded;
}

bool LoadMapBlob(int map)
{
    int size = 0;
    // The old buffer is freed only after the new entry has loaded and passed its checks.
    unsigned char* loaded = LoadPendingMap(map, &size);
    if (loaded == nullptr)
        return false;
    if (MapBlobBuffer != nullptr)
        ZephFilePack->FreeData(MapBlobBuffer);
    MapBlobBuffer = loaded;
    MapBlobSize = size;
    return true;
}

// Takes ownership of `blob`: it is freed if refused or if SetMap fails. MapBlobSize is set for
// SetMap to read and restored on failure; on success the previous buffer is freed unless it is
// this same blob.
MapEntry EnterLoadedMap(unsigned char* blob, int size, int x, int y, int direction, bool clearTransfer, bool newPlace)
{
    MapHeader entered;
    if (!CMap::Fits(blob, size < 0 ? 0 : static_cast<std::size_t>(size), x, y, -1, -1, direction, entered)) {
        ZephFilePack->FreeData(blob);
        return MapEntry::Refused;
    }
    const std::int32_t previousSize = MapBlobSize;
    MapBlobSize = size;
    if (!TheMap->SetMap(blob, x, y, -1, -1, direction, false, 0, clearTransfer, newPlace)) {
        MapBlobSize = previousSize;
        ZephFilePack->FreeData(blob);
        return MapEntry::Failed;
    }
    if (MapBlobBuffer != nullptr && MapBlobBuffer != blob)
        ZephFilePack->FreeData(MapBlobBuffer);
    MapBlobBuffer = blob;
    return MapEntry::Entered;
}

void ReportMapNotSet(const char* source, int line)
{
    // The error is reported only when the error object exists, but throw 0 is reached either way.
    if (ZephError != nullptr)
        ZephError->Error(source, line, ERROR_GENERAL, "%s", "マップデータの設定に失敗しました");
    throw 0;
}

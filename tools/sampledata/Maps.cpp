// Map blobs: a walled room per map with a few obstacles. Map 0
// is where a new game starts (cell 9, 2) and returns to (cell 9, 7): a
// 24 × 18 room with inner walls, a sliding floor and two door cells. Map 1 is
// dark and loops at both edges. Map 2 is split by a wall: the shrine in the
// west, and in the east the hall of the map's gimmicks and wandering
// enemies, entered by the door from map 0. Map 83, the arena, is open floor,
// and so are the rooms behind it, maps 17, 108, 165 and 169, and map 44, the
// watchers' hall; maps 17 and 108 swap the kinds of the encounters in one half.
// The guide's third floor, map 5, and the rooms behind it, maps 22-24, are
// open floor too; those rooms are the maps with a map kind and levels of their own.
#include <string>

#include "ArenaEvents.h"
#include "ConditionRoom.h"
#include "HallEvents.h"
#include "HighWingEvents.h"
#include "KeyedRooms.h"
#include "LevelRooms.h"
#include "LowKindsWing.h"
#include "SampleData.h"
#include "SecondFloorEvents.h"
#include "ShotHallEvents.h"

namespace sampledata {
namespace {

constexpr int kFloor = 0;
constexpr int kWall = 1;
constexpr int kPillar = 33; // blocks everyone but map objects on terrain class 2
constexpr int kFlowers = 4; // the player passes, wandering symbols do not
constexpr int kSlide = 6;   // a sliding floor
constexpr int kDoor = 8;    // a door cell in the outer wall
constexpr int kLoopingMap = 1;
constexpr int kShrineMap = 2;
constexpr int kNoBannerMap = 16;  // entering it shows no place-name banner
constexpr int kNoRegenMap = 3;    // steps there regenerate no colour stock
constexpr int kFirstFloorMap = 3; // the floor guide's first floor, with the shot gallery
// The last backdrop's picture is also the battle menu's icon sheet: its
// panel strip carries the icons, so no map shows it and every battle's
// status panel stays plain.
constexpr int kShownBackdrops = 3;
// The first map's stocks regenerate fast enough to watch: the first one on
// every step, the others by the odds of their kinds.
constexpr std::uint32_t kFirstMapRegen[6] = {7, 5, 3, 15, 9, 1};
constexpr std::uint32_t kStockMaximum = 50;
constexpr std::uint32_t kDeepBlackMaximum = 90;
constexpr int kStockCount = 6;
constexpr int kBlackStock = 5;
constexpr int kTileGridOffset = 136;
constexpr int kPlaceCount = 34;

std::u16string MapName(int map)
{
    if (map == 0)
        return u"はじまり";
    std::u16string name = u"マップ";
    for (char c : std::to_string(map))
        name += static_cast<char16_t>(c);
    return name;
}

// The place a map belongs to, whose name its banner shows. The places the
// README sends a player to by name carry names that fit them (numbers of
// the game's place table); each differs from the places next to it, so
// every door between them still shows a banner. The hall shares the first
// map's place, so its symbols come back the same after a walk out through
// the door and in again.
int PlaceOf(int map)
{
    struct NamedPlace {
        int map, place;
    };
    static constexpr NamedPlace kNamedPlaces[] = {
        {arena::kMap, 9},               // いばらの洞窟
        {watchers::kMap, 20},           // 古代の遺跡
        {lowwing::kMap, 26},            // 暗闇の洞窟
        {lowwing::kDenMaps[0], 12},     // 魅惑の洞窟
        {lowwing::kDenMaps[1], 18},     // 揺りかご山
        {lowwing::kDenMaps[2], 19},     // 惑わしの森
        {highwing::kMap, 31},           // 天涯の搭
        {highwing::kEastHallMap, 23},   // 曲がらずの森
        {highwing::kFarHallMap, 30},    // 黒白の草原
        {highwing::kWildHallMap, 25},   // 霜降りの草原
        {shothall::kMap, 8},            // 祝福の草原
        {levelrooms::kMountainMap, 13}, // 音無し山
        {levelrooms::kHillMap, 28},     // 黄土山
        {levelrooms::kDojoMap, 27},     // タビダチの村
    };
    for (const NamedPlace& named : kNamedPlaces)
        if (named.map == map)
            return named.place;
    return map == kShrineMap ? 0 : map % kPlaceCount;
}

// Map 0: from the start (9, 2) the way runs down to row 10, where a sliding
// floor (columns 10-17) carries a walker east towards the door at (23, 10).
int FirstMapTileAt(int x, int y, int w, int h)
{
    if ((x == w - 1 && y == 10) || (x == 0 && y == 3))
        return kDoor;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return kWall;
    if (y == 10 && x >= 10 && x <= 17)
        return kSlide;
    // An inner wall with a gap at column 9, and a pillar block in the south.
    if (y == 5 && x >= 3 && x <= 16 && x != 9)
        return kWall;
    if (x >= 4 && x <= 6 && y >= 13 && y <= 15)
        return kPillar;
    if ((x == 19 || x == 20) && y == 3)
        return kFlowers;
    return kFloor;
}

// Map 1: no outer wall, so walking off one edge comes in at the other;
// scattered pillars show the wrap.
int LoopingMapTileAt(int x, int y)
{
    if (x == 0 && y == 0)
        return 63; // a tile seen only at the corner where the map meets itself
    if ((x * 5 + y * 7) % 19 == 0)
        return kPillar;
    return (x + y) % 2 == 0 ? kFloor : 12;
}

// Every map holds each colour stock at 50, but 黒 at 90, enough for
// ディザスター (85 of 黒), on the first map, where the second fighter's
// battle comes early, and in the shrine's hall, where battles come again
// and again.
std::uint32_t StockMaximum(int map, int stock)
{
    const bool deepBlack = map == 0 || map == kShrineMap;
    return deepBlack && stock == kBlackStock ? kDeepBlackMaximum : kStockMaximum;
}

// Maps that make the party whole on entry and after every battle there: the
// shrine with its hall, and the first floor and the arena, where a battle
// lost to the gallery or a keeper may be fought again at once.
bool RestoresTheParty(int map)
{
    return map == kShrineMap || map == kFirstFloorMap || map == arena::kMap || map == watchers::kMap ||
           map == lowwing::kMap || highwing::IsHighWingMap(map) || map == shothall::kMap;
}

// The hall's flower way and the puzzle's corner.
bool OnTheHallsFlowers(int x, int y)
{
    const bool way = y == hall::kFlowerWayY && x >= hall::kArrivalX;
    const bool corner = x >= hall::kPuzzleCornerX && y >= hall::kPuzzleCornerY;
    return way || corner;
}

// Map 2: the shrine (columns 1-13, its crystal on row 7) and, behind the
// wall at column 14 with the door from map 0 at (14, 7), the hall
// (columns 15-28), open but for a short wall that objects roll against
// and the flowers that keep its symbols off the way to the number puzzle.
int ShrineMapTileAt(int x, int y, int w, int h)
{
    if (x == 14 && y == 7)
        return kDoor;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1 || x == 14)
        return kWall;
    if (y == 3 && x >= 16 && x <= 18)
        return kWall;
    if (OnTheHallsFlowers(x, y))
        return kFlowers;
    return kFloor;
}

// Map 4, the guide's second floor: open floor but for the switch room's
// alcove in the north-east, walled off but for the gate's cell.
int SecondFloorTileAt(int x, int y, int w, int h)
{
    using namespace secondfloor;
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return kWall;
    const bool wallRow = y == kAlcoveWallY && x >= kAlcoveLeft && x <= kAlcoveRight && x != kGateX;
    const bool wallColumn = x == kAlcoveLeft && y < kAlcoveWallY;
    return wallRow || wallColumn ? kWall : kFloor;
}

int TileAt(int map, int x, int y, int w, int h)
{
    if (map == secondfloor::kMap)
        return SecondFloorTileAt(x, y, w, h);
    if (map == kShrineMap)
        return ShrineMapTileAt(x, y, w, h);
    if (map == 0)
        return FirstMapTileAt(x, y, w, h);
    if (map == kLoopingMap)
        return LoopingMapTileAt(x, y);
    if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        return kWall;
    // The arena and the rooms behind it are open floor, so every keeper and
    // symbol can be reached.
    if (map == arena::kMap || map == watchers::kMap || keyed::IsSwapHall(map) || keyed::IsTreasureRoom(map) ||
        lowwing::IsLowWingMap(map) || highwing::IsHighWingMap(map) || map == shothall::kMap ||
        map == levelrooms::kFloorMap || IsLevelRoom(map))
        return kFloor;
    // Keep the start and return cells and the paths between them clear.
    if (x == 9 || y == 2 || y == 7)
        return kFloor;
    if ((x * 7 + y * 3 + map) % 23 == 0)
        return kPillar;
    if ((x + y * 5 + map) % 17 == 0)
        return kFlowers;
    return kFloor;
}

} // namespace

int MapWidth(int map)
{
    if (map == 0)
        return 24;
    return map == kLoopingMap ? 40 : 20 + map % 3 * 5;
}

int MapHeight(int map)
{
    if (map == 0)
        return 18;
    return map == kLoopingMap ? 30 : 15 + map % 2 * 5;
}

Bytes MapEntry(int map)
{
    const int w = MapWidth(map);
    const int h = MapHeight(map);
    const std::size_t eventArea = (kTileGridOffset + static_cast<std::size_t>(w) * h + 3) / 4 * 4;
    int eventCount = 0;
    const Bytes events = MapEventArea(map, eventCount);
    Bytes b(eventArea, 0);
    b.insert(b.end(), events.begin(), events.end());

    PutText(b, 0, MapName(map));
    PutEncounterTable(b, map);
    Put16(b, 46, static_cast<std::uint32_t>(w));
    Put16(b, 48, static_cast<std::uint32_t>(h));
    Put16(b, 50, 9); // return point
    Put16(b, 52, 7);
    Put16(b, 54, static_cast<std::uint32_t>(PlaceOf(map)));
    Put16(b, 56, static_cast<std::uint32_t>(eventCount));
    Put16(b, 58, static_cast<std::uint32_t>(map));
    for (int k = 0; k < kStockCount; ++k)
        Put8(b, 90 + k, StockMaximum(map, k)); // colour stock maxima
    for (int k = 0; k < kStockCount; ++k)      // their regeneration kinds, 1-15 in turn
        Put8(b, 96 + k, map == 0 ? kFirstMapRegen[k] : static_cast<std::uint32_t>(1 + (map + k) % 15));
    Put8(b, 126, static_cast<std::uint32_t>(1 + map % 3));                     // field tune
    Put8(b, 127, 4);                                                           // battle tune
    PutBits(b, 128, 0, 10, static_cast<std::uint32_t>(MapLevelOf(map)));       // enemy level
    PutBits(b, 128, 18, 3, static_cast<std::uint32_t>(MapKindOf(map)));        // map kind
    PutBits(b, 128, 23, 2, static_cast<std::uint32_t>(map % kShownBackdrops)); // battle backdrop
    PutBits(b, 128, 29, 1, map == 0 ? 1 : 0);                                  // transfers from the field menu
    PutBits(b, 128, 30, 1, map == 0 ? 1 : 0);                                  // return point
    PutBits(b, 132, 8, 1, map == kNoBannerMap ? 0 : 1);                        // place-name banner allowed
    PutBits(b, 128, 31, 1, RestoresTheParty(map) ? 1 : 0);                     // restores the party
    PutBits(b, 132, 7, 1, map == 0 || map == 2 ? 1 : 0);                       // refills the six counters
    PutBits(b, 132, 11, 1, map == kNoRegenMap ? 1 : 0);                        // no regeneration on steps
    PutBits(b, 132, 12, 1, keyed::IsSwapHall(map) ? 1 : 0);                    // encounter kinds swapped by the map
    if (map == kLoopingMap) {
        PutBits(b, 128, 27, 1, 1); // dark: lit only around the player
        PutBits(b, 128, 28, 1, 1); // looping
    }
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            Put8(b, kTileGridOffset + static_cast<std::size_t>(x) * h + y,
                 static_cast<std::uint32_t>(TileAt(map, x, y, w, h)));
    return b;
}

// The way the compass points on each cell of the trial (map 21): towards its altar.
Bytes Map21DataEntry()
{
    const int w = MapWidth(trial::kMap);
    const int h = MapHeight(trial::kMap);
    Bytes b(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[static_cast<std::size_t>(x) + static_cast<std::size_t>(w) * y] =
                static_cast<std::uint8_t>(TrialCompassDirection(x, y));
    return b;
}

} // namespace sampledata

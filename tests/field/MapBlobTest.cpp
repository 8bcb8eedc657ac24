// Map entries: what is refused before the current map is replaced, and what
// a map entry sets up when it is entered.
#include <cstring>

#include "FieldFixture.h"
#include "enemies/Enemy.h"
#include "field/MapHeader.h"

namespace fieldtest {
namespace {

using mapblob::BlobFault;

// Builds a well-formed entry of the given size with the builder's defaults, so each malformed case
// below changes one thing from a valid start.
std::vector<unsigned char> Blob(int width, int height)
{
    return MapBlobBuilder(width, height).Build();
}

// One refused entry: the trace label, its bytes, and the fault ReadMapHeader must return for them.
struct MalformedCase {
    const char* what;
    std::vector<unsigned char> blob;
    BlobFault fault;
};

std::vector<MalformedCase> MalformedEntries()
{
    std::vector<MalformedCase> cases;
    cases.push_back({"one byte", std::vector<unsigned char>(1, 0), BlobFault::ShorterThanHeader});
    // 135 zero bytes is one short of the 136-byte header, which is the least any size check below
    // can read.
    cases.push_back({"header cut short", std::vector<unsigned char>(135, 0), BlobFault::ShorterThanHeader});
    // 20 × 15 cells is the smallest accepted size, so 19 wide or 14 high is refused by a
    // screen-size check before any grid check.
    cases.push_back({"narrower than the screen", Blob(19, 15), BlobFault::NarrowerThanScreen});
    cases.push_back({"lower than the screen", Blob(20, 14), BlobFault::LowerThanScreen});
    auto negative = Blob(20, 15);
    // The width is read as a signed 16-bit value, so -20 fails the width check instead of passing
    // as 65516.
    MapBlobBuilder::Put16(negative, mapblob::kWidthOffset, 0xFFEC); // -20
    cases.push_back({"negative width", negative, BlobFault::NarrowerThanScreen});
    auto cut = Blob(24, 18);
    // A 24 × 18 grid needs 432 bytes after the 136-byte header; one byte fewer makes the grid end
    // past the entry.
    cut.resize(136 + 24 * 18 - 1);
    cases.push_back({"grid runs past the end", cut, BlobFault::GridPastEnd});
    auto huge = Blob(20, 15);
    // 32767 × 32767 cells pass both screen checks but need over a billion bytes, and the entry
    // must still be refused as GridPastEnd.
    MapBlobBuilder::Put16(huge, mapblob::kWidthOffset, 0x7FFF);
    MapBlobBuilder::Put16(huge, mapblob::kHeightOffset, 0x7FFF);
    cases.push_back({"sizes far beyond the entry", huge, BlobFault::GridPastEnd});
    return cases;
}

// Reads into a throwaway header, for tests that only need the fault.
BlobFault Check(const std::vector<unsigned char>& blob)
{
    MapHeader header{};
    return ReadMapHeader(blob.data(), blob.size(), header);
}

TEST(MapBlobCheck, MalformedEntriesAreRefusedWithTheirReasonAndLeaveTheHeader)
{
    for (const MalformedCase& c : MalformedEntries()) {
        SCOPED_TRACE(c.what);
        MapHeader header{};
        // A marker value: a refused entry must leave every field as it was, which a partial read
        // would overwrite.
        header.mapNumber = 77;
        EXPECT_EQ(ReadMapHeader(c.blob.data(), c.blob.size(), header), c.fault);
        EXPECT_EQ(header.mapNumber, 77);
        EXPECT_EQ(header.width, 0);
    }
    MapHeader header{};
    // A null pointer is refused as Missing whatever size is passed.
    EXPECT_EQ(ReadMapHeader(nullptr, 500, header), BlobFault::Missing);
}

TEST(MapBlobCheck, TheSmallestMapAndAGridEndingAtTheEntryEndAreAccepted)
{
    // Exactly screen-sized, the smallest map that passes.
    EXPECT_EQ(Check(Blob(20, 15)), BlobFault::None);
    // 21 × 15 leaves 3 bytes of padding before the event area.
    auto exact = Blob(21, 15);
    // No event bytes follow, so the entry ends where the event area starts and the grid with its
    // padding fills it exactly.
    exact.resize(mapblob::EventAreaOffset(21, 15));
    EXPECT_EQ(Check(exact), BlobFault::None);
}

TEST(MapBlobCheck, TheHeaderHoldsEveryFieldOfTheEntry)
{
    // Written at the stored offsets by hand, so a wrong offset in the reader shows.
    auto blob = Blob(30, 20);
    MapBlobBuilder::Put16(blob, 46, 30);
    MapBlobBuilder::Put16(blob, 48, 20);
    // Nine UTF-16 units written from offset 0 fill bytes 0 to 17.
    const std::u16string name = u"ながいなまえのまち"; // a ninth unit where the end belongs
    for (std::size_t i = 0; i < name.size(); ++i)
        MapBlobBuilder::Put16(blob, 2 * i, name[i]);
    // 0xFFFD reads as -3 because the return point is signed; 0xFFFE below stays 65534 because the
    // event count is read unsigned.
    MapBlobBuilder::Put16(blob, 50, 0xFFFD); // return x -3
    MapBlobBuilder::Put16(blob, 52, 7);
    MapBlobBuilder::Put16(blob, 54, 12);
    MapBlobBuilder::Put16(blob, 56, 0xFFFE); // event count
    MapBlobBuilder::Put16(blob, 58, 201);
    // Six stock maxima at 90 to 95 and six regen values at 96 to 101, so stockMax[5] is 205 and
    // stockRegen[5] is 5.
    for (std::size_t k = 0; k < 6; ++k) {
        blob[90 + k] = static_cast<unsigned char>(200 + k);
        blob[96 + k] = static_cast<unsigned char>(k);
    }
    blob[126] = 5;
    blob[127] = 9;
    // The three set bits across the two flag words turn on the three predicates expected true
    // below; IsLit and StartsUnwrapped read bits left clear.
    MapBlobBuilder::Put32(blob, 128, 1u << 28 | 1u << 30);
    MapBlobBuilder::Put32(blob, 132, 1u << 7);

    MapHeader header{};
    ASSERT_EQ(ReadMapHeader(blob.data(), blob.size(), header), BlobFault::None);
    EXPECT_EQ(header.width, 30);
    EXPECT_EQ(header.height, 20);
    EXPECT_EQ(header.mapNumber, 201);
    EXPECT_EQ(header.placeNumber, 12);
    EXPECT_EQ(header.returnX, -3); // signed
    EXPECT_EQ(header.returnY, 7);
    EXPECT_EQ(header.eventCount, 0xFFFE); // unsigned
    EXPECT_EQ(header.fieldTune, 5);
    EXPECT_EQ(header.battleTune, 9);
    EXPECT_TRUE(header.IsLooping());
    EXPECT_TRUE(header.KeepsReturnPoint());
    EXPECT_TRUE(header.RefillsStocks());
    EXPECT_FALSE(header.IsLit());
    EXPECT_FALSE(header.StartsUnwrapped());
    EXPECT_EQ(header.stockMax[0], 200);
    EXPECT_EQ(header.stockMax[5], 205);
    EXPECT_EQ(header.stockRegen[5], 5);
    // Only eight units of the name fit: the ninth always ends it.
    EXPECT_EQ(std::u16string(header.name), u"ながいなまえのま");
    // HasCell takes x in 0 to width - 1 and y in 0 to height - 1: (29, 19) is the last cell of 30
    // × 20, while 30 and -1 fall outside.
    EXPECT_TRUE(header.HasCell(29, 19));
    EXPECT_FALSE(header.HasCell(30, 0));
    EXPECT_FALSE(header.HasCell(0, -1));
}

using SetMapTest = FieldTest;

// An entry whose one event record runs two bytes past the entry's end.
std::vector<unsigned char> EventsCutShort()
{
    // Cutting the last two bytes leaves the header and grid whole, so only the event check can
    // refuse this entry.
    auto blob = MapBlobBuilder(24, 18).Events(eventscript::EventArea({eventscript::Record{}}), 1).Build();
    blob.resize(blob.size() - 2);
    return blob;
}

TEST_F(SetMapTest, ABadEntryOrCellIsRefusedAndTheCurrentMapStays)
{
    // A valid current map, number 7 at place 3, that every refused case must leave in place.
    ASSERT_TRUE(Enter(MapBlobBuilder(30, 20, 7).Place(3), 12, 9, 1));
    // The pointer is kept to prove the current map was not swapped, not merely that equal values
    // remain.
    const unsigned char* before = CurrentMap;
    const float scrollX = map().scrollX;
    const float scrollY = map().scrollY;
    const float playerX = player().screenX;
    // Cleared so the check at the end sees only calls made by the refused entries.
    SceneTrace::Clear();

    struct Refused {
        const char* what;
        std::vector<unsigned char> blob;
        int x, y, viewX, viewY, direction;
    };
    const Refused cases[] = {
        {"entry too small", Blob(19, 15), 1, 1, -1, -1, 0},
        {"grid past the end", std::vector<unsigned char>(200, 0), 1, 1, -1, -1, 0},
        {"player left of the map", Blob(24, 18), -1, 1, -1, -1, 0},
        {"player below the map", Blob(24, 18), 3, 18, -1, -1, 0},
        {"view cell outside", Blob(24, 18), 3, 3, 24, 0, 0},
        {"direction out of range", Blob(24, 18), 3, 3, -1, -1, 4},
        {"event records past the end", EventsCutShort(), 3, 3, -1, -1, 0},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        auto blob = c.blob;
        // The grid-past-end case claims a 24 × 18 grid in 200 bytes.
        if (blob.size() == 200) {
            MapBlobBuilder::Put16(blob, mapblob::kWidthOffset, 24);
            MapBlobBuilder::Put16(blob, mapblob::kHeightOffset, 18);
        }
        // SetMap takes no length, so the entry's size is given through MapBlobSize.
        MapBlobSize = static_cast<int>(blob.size());
        EXPECT_FALSE(map().SetMap(blob.data(), c.x, c.y, c.viewX, c.viewY, c.direction, false, 0, false, true));
        EXPECT_EQ(CurrentMap, before);
        EXPECT_EQ(map().GetMapNumber(), 7);
        EXPECT_EQ(map().Width(), 30);
        EXPECT_EQ(map().scrollX, scrollX);
        EXPECT_EQ(map().scrollY, scrollY);
        EXPECT_EQ(player().screenX, playerX);
    }
    // Nothing of the entry steps ran.
    EXPECT_TRUE(SceneTrace::Calls().empty());
}

TEST_F(SetMapTest, AMapWithoutEventRecordsLoadsAndPlacesThePlayer)
{
    ASSERT_TRUE(Enter(MapBlobBuilder(24, 18, 0).Place(2).ReturnPoint(5, 6).Tunes(1, 4).Name(u"はじまり"), 9, 2, 0));
    EXPECT_EQ(map().GetMapNumber(), 0);
    EXPECT_EQ(map().PlaceNumber(), 2);
    EXPECT_EQ(player().cellX, 9);
    EXPECT_EQ(player().cellY, 2);
    EXPECT_EQ(player().facing, 0);
    EXPECT_EQ(player().drawnPose, 0);
    // Centred on (9, 2), clamped at the top-left.
    EXPECT_EQ(map().scrollX, 0.0f);
    EXPECT_EQ(map().scrollY, 0.0f);
    // With a 640 × 480 view, centring on cell (9, 2) would need a negative scroll, so the player
    // is drawn at its cell times 32: 9 × 32 = 288, 2 × 32 = 64.
    EXPECT_EQ(player().screenX, 288.0f);
    EXPECT_EQ(player().screenY, 64.0f);
    EXPECT_EQ(TheGameData->mapPositionMap, 0);
    // The return point set by ReturnPoint(5, 6) is recorded with the map number as the game's map
    // position.
    EXPECT_EQ(TheGameData->mapPositionX, 5);
    EXPECT_EQ(TheGameData->mapPositionY, 6);
    EXPECT_TRUE(TheCharacter->MusicSwitchOn());
    EXPECT_TRUE(player().arrivalCheck);
    // An entry with no event records leaves an empty event table rather than being refused.
    EXPECT_EQ(TheEvent->RecordCount(), 0);
    EXPECT_EQ(TheGameData->lastPlaceShown, 2) << "the place-name banner saw the new place";
    EXPECT_EQ(sortList().count, 1);
}

TEST_F(SetMapTest, AFailedEventAreaFailsTheEntryWithoutPlacingThePlayer)
{
    // A good map first, so the failed entry below has a current map to keep.
    ASSERT_TRUE(Enter(MapBlobBuilder(24, 18), 9, 2));
    // One record whose size claims less than its own head.
    std::vector<unsigned char> area = eventscript::EventArea({eventscript::Record{}});
    area[8] = 8;
    // Map number 3 and cell (20, 15) differ from the first entry, so any partial entry would show
    // in the checks below.
    EXPECT_FALSE(Enter(MapBlobBuilder(24, 18, 3).Events(area, 1), 20, 15));
    EXPECT_EQ(player().cellX, 9);
    EXPECT_EQ(player().cellY, 2);
    EXPECT_EQ(map().GetMapNumber(), 0);
}

TEST_F(SetMapTest, LoadingAMapEntryReplacesTheBufferOnlyWhenTheEntryIsGood)
{
    // Entry 1 is good; entry 2 is 12 rows high, under the 15-row minimum, so its header is
    // refused.
    const auto good = MapBlobBuilder(24, 18, 1).Build();
    pack.data[MapPackEntry(1)] = std::string(good.begin(), good.end());
    const auto bad = Blob(24, 12);
    pack.data[MapPackEntry(2)] = std::string(bad.begin(), bad.end());

    ASSERT_TRUE(LoadMapBlob(1));
    unsigned char* first = MapBlobBuffer;
    EXPECT_EQ(MapBlobSize, static_cast<int>(good.size()));
    // -1, 253 and 1000 have no entry in the pack, and 2 has a bad one; each refusal must keep the
    // first buffer and its size.
    for (int refused : {-1, 2, 253, 1000}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(LoadMapBlob(refused));
        EXPECT_EQ(MapBlobBuffer, first);
        EXPECT_EQ(MapBlobSize, static_cast<int>(good.size()));
        EXPECT_EQ(pack.outstandingData, 1); // the refused entry was given back
    }
    ASSERT_TRUE(LoadMapBlob(1));
    // A good reload gives back the previous buffer, so only the new one is held.
    EXPECT_EQ(pack.outstandingData, 1); // the old buffer went back
    // Gives the last buffer back so the pack's count ends at zero.
    pack.FreeData(MapBlobBuffer);
    MapBlobBuffer = nullptr;
}

// A map of kind 1 sets the enemy group's map bit on entry unless game flag
// 161 is set; every other kind, and kind 1 with the flag, clears it.
TEST_F(SetMapTest, OnlyAMapOfKindOneSetsTheEnemyGroupsMapBitWhileFlag161IsClear)
{
    constexpr int kFlag = 161;
    const struct {
        int kind;
        bool flagSet;
        bool mapBit;
    } cases[] = {
        {0, false, false}, {1, false, true}, {1, true, false}, {2, false, false}, {3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.flagSet ? ", flag set" : ", flag clear"));
        TheGameData->SetGameFlag(kFlag, c.flagSet ? 1 : 0);
        // Starting opposite the expected value makes each case prove the entry wrote the bit
        // rather than left it.
        TheEnemyGroup->SetMapBit(!c.mapBit); // the other way round before the entry
        ASSERT_TRUE(Enter(MapBlobBuilder(24, 18).FlagA(18, static_cast<std::uint32_t>(c.kind), 3), 9, 2));
        EXPECT_EQ((TheEnemyGroup->GroupBits2 & GROUP2_STAT_BONUS) != 0, c.mapBit);
    }
}

TEST_F(SetMapTest, LoopingAndLitFlagsSetTheScrollRanges)
{
    ASSERT_TRUE(Enter(MapBlobBuilder(40, 30), 9, 2));
    // Without looping the scroll stops one screen before the map's end: 40 × 32 - 640 = 640 and 30
    // × 32 - 480 = 480.
    EXPECT_EQ(map().scrollRangeX, 40 * 32 - 640.0f);
    EXPECT_EQ(map().scrollRangeY, 30 * 32 - 480.0f);
    ASSERT_TRUE(Enter(MapBlobBuilder(40, 30).Looping(), 9, 2));
    // Looping lets the scroll run over the whole map, 1280 by 960 pixels, so it can pass the last
    // column.
    EXPECT_EQ(map().scrollRangeX, 40 * 32.0f);
    EXPECT_EQ(map().scrollRangeY, 30 * 32.0f);
    EXPECT_EQ(map().scrollExtentX, 40 * 32.0f);
    // A looping map that starts with wrap-around off scrolls like any other.
    ASSERT_TRUE(Enter(MapBlobBuilder(40, 30).Looping().FlagB(13), 9, 2));
    EXPECT_EQ(map().scrollRangeX, 40 * 32 - 640.0f);
    // scrollExtentX stays the full width either way, while scrollRangeX follows the wrap state.
    EXPECT_EQ(map().scrollExtentX, 40 * 32.0f);
    // Turning wrap-around on afterwards widens the range to the whole map without a new entry.
    map().SetMapLooping(true);
    EXPECT_EQ(map().scrollRangeX, 40 * 32.0f);
}

} // namespace
} // namespace fieldtest

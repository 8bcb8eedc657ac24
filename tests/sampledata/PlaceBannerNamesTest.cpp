// The places the README sends a player to by name: entering each, the
// place-name banner shows the name the README gives it, and no other map a
// player reaches shows that name.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlayerReach.h"
#include "SampleData.h"
#include "platform/TextCodec.h"
#include "core/PackCatalogue.h"
#include "core/PlaceNames.h"
#include "field/MapBlob.h"
#include "field/MapHeader.h"

namespace {

struct NamedPlaceRow {
    int map;
    const char* name; // as the README writes it, before "(map N)"
};

const std::vector<NamedPlaceRow> kReadmePlaces = {
    {83, "いばらの洞窟"},                                           // the arena
    {44, "古代の遺跡"},                                             // the watchers' hall
    {50, "暗闇の洞窟"},                                             // the low wing
    {51, "魅惑の洞窟"},   {52, "揺りかご山"}, {53, "惑わしの森"},   // its dens
    {62, "天涯の搭"},                                               // the high wing
    {63, "曲がらずの森"}, {64, "黒白の草原"}, {65, "霜降りの草原"}, // its halls
    {68, "祝福の草原"},                                             // the shot hall
    {22, "音無し山"},     {23, "黄土山"},     {24, "タビダチの村"}, // the level rooms
};

std::string ReadmeText()
{
    std::ifstream in(VELMORA_README);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name the banner shows on entering `map` of the sample pack.
std::string BannerName(const std::vector<sampledata::Bytes>& entries, int map)
{
    const sampledata::Bytes& blob = entries[static_cast<std::size_t>(MapPackEntry(map))];
    MapHeader header{};
    if (ReadMapHeader(blob.data(), blob.size(), header) != mapblob::BlobFault::None || header.placeNumber < 0 ||
        header.placeNumber >= PLACE_NAME_COUNT)
        return "(no place)";
    return plat::ToUtf8(PlaceNameTable[header.placeNumber]);
}

TEST(PlaceBannerNamesTest, TheBannerNamesEachPlaceAsTheReadmeDoes)
{
    std::vector<sampledata::Bytes> entries = sampledata::BuildPackEntries();
    const playerreach::PlayerReach reach = playerreach::WalkFromNewGame(entries);
    const std::string readme = ReadmeText();
    ASSERT_FALSE(readme.empty()) << VELMORA_README;
    for (const NamedPlaceRow& row : kReadmePlaces) {
        SCOPED_TRACE(testing::Message() << "map " << row.map);
        EXPECT_EQ(reach.maps.count(row.map), 1u) << "a player reaches it";
        EXPECT_EQ(BannerName(entries, row.map), std::string(row.name));
        const std::string named = std::string(row.name) + " (map " + std::to_string(row.map) + ")";
        EXPECT_NE(readme.find(named), std::string::npos) << "the README names it " << named;
        for (int other : reach.maps) {
            if (other != row.map) {
                EXPECT_NE(BannerName(entries, other), std::string(row.name))
                    << "map " << other << " shows its name too";
            }
        }
    }
}

} // namespace

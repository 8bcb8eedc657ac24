// What a player sees of the enemies fought from a new game: each kind is
// named (not the numbered name a kind without a role keeps) and its name and
// its picture are its own among the kinds fought, so no two kinds met look
// or read alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "EnemyPictures.h"
#include "FoughtEnemies.h"
#include "PlayerReach.h"
#include "SampleData.h"
#include "platform/TextCodec.h"

namespace {

// The name every kind without a role of its own keeps: this word and its number.
constexpr char16_t kStubNameStem[] = u"魔物";

class FoughtKindLooksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::vector<sampledata::Bytes> entries = sampledata::BuildPackEntries();
        const playerreach::PlayerReach reach = playerreach::WalkFromNewGame(entries);
        fought = new fought::FoughtEnemies;
        fought::ReadFoughtEnemies(entries, reach, *fought);
    }
    static void TearDownTestSuite() { delete fought; }

    static const EnemyKindDef& Def(int kind) { return fought->definitions[static_cast<std::size_t>(kind)].def; }

    static fought::FoughtEnemies* fought;
};

fought::FoughtEnemies* FoughtKindLooksTest::fought = nullptr;

std::u16string KindName(const EnemyKindDef& def)
{
    std::u16string name;
    for (int i = 0; i < def.NameLength && i < ENEMY_NAME_UNITS; ++i)
        name += def.Name[i];
    return name;
}

std::u16string StubName(int kind)
{
    std::u16string name = kStubNameStem;
    for (char c : std::to_string(kind))
        name += static_cast<char16_t>(c);
    return name;
}

std::uint64_t PixelHash(const sampledata::Canvas& picture)
{
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint32_t word) {
        for (int b = 0; b < 4; ++b) {
            hash ^= (word >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    };
    mix(static_cast<std::uint32_t>(picture.Width()));
    mix(static_cast<std::uint32_t>(picture.Height()));
    for (std::uint32_t pixel : picture.Pixels())
        mix(pixel);
    return hash;
}

TEST_F(FoughtKindLooksTest, EveryFoughtKindHasANameOfItsOwn)
{
    ASSERT_FALSE(fought->kinds.empty());
    std::map<std::u16string, int> firstWithName;
    for (int kind : fought->kinds) {
        const std::u16string name = KindName(Def(kind));
        EXPECT_FALSE(name.empty()) << "kind " << kind;
        EXPECT_NE(name, StubName(kind)) << "kind " << kind << " keeps its numbered name";
        const auto [at, added] = firstWithName.emplace(name, kind);
        EXPECT_TRUE(added) << "kinds " << at->second << " and " << kind << " are both " << plat::ToUtf8(name);
    }
}

TEST_F(FoughtKindLooksTest, EveryFoughtKindHasAPictureOfItsOwn)
{
    ASSERT_FALSE(fought->kinds.empty());
    std::map<std::uint64_t, int> firstWithPicture;
    for (int kind : fought->kinds) {
        const int graphic = Def(kind).GraphicId;
        const auto [at, added] = firstWithPicture.emplace(PixelHash(sampledata::EnemyPicture(graphic)), kind);
        EXPECT_TRUE(added) << "kinds " << at->second << " and " << kind << " look alike (kind " << kind
                           << " wears picture " << graphic << ")";
    }
}

} // namespace

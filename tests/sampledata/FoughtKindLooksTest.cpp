// What a player sees of the enemies fought from a new game: each kind is
// named (not the numbered name a kind without a role keeps) and its name and
// its picture are its own among the kinds fought, so no two kinds met look
// or read alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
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

// A letter of a kind's name as the README writes it: kana and the long-vowel mark.
bool IsKanaOfAName(char16_t c)
{
    return (c >= u'\u3041' && c <= u'\u3096') || (c >= u'\u30A1' && c <= u'\u30FA') || c == u'\u30FC';
}

std::u16string ReadmeAsUtf16()
{
    std::ifstream in(VELMORA_README);
    std::stringstream text;
    text << in.rdbuf();
    return plat::ToUtf16(text.str());
}

// Each kind the README names with its number ("ハタフリ (kind 146)") is
// fought from a new game and carries that name, which its battle shows.
TEST_F(FoughtKindLooksTest, EachKindTheReadmeNamesCarriesThatName)
{
    const std::u16string readme = ReadmeAsUtf16();
    ASSERT_FALSE(readme.empty()) << VELMORA_README;
    const std::u16string marker = u" (kind ";
    int named = 0;
    for (std::size_t at = readme.find(marker); at != std::u16string::npos; at = readme.find(marker, at + 1)) {
        std::size_t start = at;
        while (start > 0 && IsKanaOfAName(readme[start - 1]))
            --start;
        if (start == at)
            continue; // a number after a word of the text
        int kind = 0;
        for (std::size_t d = at + marker.size(); d < readme.size() && readme[d] >= u'0' && readme[d] <= u'9'; ++d)
            kind = kind * 10 + (readme[d] - u'0');
        const std::u16string name = readme.substr(start, at - start);
        SCOPED_TRACE(testing::Message() << plat::ToUtf8(name) << " (kind " << kind << ")");
        ++named;
        ASSERT_EQ(fought->kinds.count(kind), 1u) << "fought from a new game";
        EXPECT_EQ(plat::ToUtf8(KindName(Def(kind))), plat::ToUtf8(name));
    }
    EXPECT_GT(named, 0);
}

} // namespace

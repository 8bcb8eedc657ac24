// The twelve cached enemy pictures and the group's shared textures.
#include <algorithm>
#include <numeric>

#include "EnemyFixture.h"

namespace enemytest {
namespace {

// Counts every LoadTexture call before handing it to the fake pack, so a test can tell a cache
// hit, which adds no load, from a miss, which adds one.
class CountingPack : public fakes::FakeFilePack {
public:
    int loads = 0;
    bool LoadTexture(Direct3DTexture9** texture, int pack, int entry) override
    {
        ++loads;
        return FakeFilePack::LoadTexture(texture, pack, entry);
    }
};

class EnemyTextureCacheTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        // Copying the fake pack's images lets a test erase entries from counting.images while the
        // fixture's own pack keeps them all; every load from here on goes through counting,
        // because the global pack points at it.
        counting.images = pack.images;
        ZephFilePack = &counting;
    }
    // ReleaseEnemy runs while counting is still the global pack, so the textures go back to the
    // same pack that loaded them, and only then is the fixture's pack restored.
    void TearDown() override
    {
        group().ReleaseEnemy();
        ZephFilePack = &pack;
        EnemyTest::TearDown();
    }
    void ExpectAgesArePermutation()
    {
        // Sorting the ages must give 0, 1, …, ENEMY_TEXTURE_CACHE − 1: each slot has a different
        // age and the youngest is 0. With twelve slots the ages are 0 through 11.
        std::vector<int> ages(group().TexCacheAge, group().TexCacheAge + ENEMY_TEXTURE_CACHE);
        std::sort(ages.begin(), ages.end());
        std::vector<int> expected(ENEMY_TEXTURE_CACHE);
        std::iota(expected.begin(), expected.end(), 0);
        EXPECT_EQ(ages, expected);
    }
    // Returns the first slot whose id is the graphic, or -1 when no slot holds it.
    int SlotOf(int graphic)
    {
        for (int slot = 0; slot < ENEMY_TEXTURE_CACHE; ++slot)
            if (group().TexCacheIds[slot] == graphic)
                return slot;
        return -1;
    }
    CountingPack counting;
};

TEST_F(EnemyTextureCacheTest, AThirteenthPictureEvictsTheOldest)
{
    for (int g = 0; g < 12; ++g)
        ASSERT_GE(group().LoadEnemyTexture(40 + g), 0);
    EXPECT_EQ(counting.loads, 12);
    const int first = SlotOf(40);
    ASSERT_GE(first, 0);
    // Graphic 40 was loaded first, so after eleven later loads it has age 11, the oldest, and is
    // the one the next miss replaces.
    EXPECT_EQ(group().TexCacheAge[first], 11);

    // The miss takes the oldest slot back, loads once more and gives the new picture age 0.
    EXPECT_EQ(group().LoadEnemyTexture(60), first);
    EXPECT_EQ(SlotOf(40), -1);
    EXPECT_EQ(group().TexCacheAge[first], 0);
    EXPECT_EQ(counting.loads, 13);
    ExpectAgesArePermutation();
    // The next oldest goes next.
    const int slot = group().LoadEnemyTexture(61);
    EXPECT_EQ(slot, SlotOf(61));
    EXPECT_EQ(SlotOf(41), -1);
}

TEST_F(EnemyTextureCacheTest, AHitReordersAgesWithoutLoading)
{
    for (int g = 0; g < 12; ++g)
        group().LoadEnemyTexture(g);
    // Graphic 3 was the fourth of twelve loads, so eight loads came after it: age 12 − 1 − 3 = 8.
    const int slot = SlotOf(3); // age 8
    ASSERT_EQ(group().TexCacheAge[slot], 8);
    const int ageOfFive = group().TexCacheAge[SlotOf(5)];
    const int ageOfOne = group().TexCacheAge[SlotOf(1)];
    EXPECT_EQ(group().LoadEnemyTexture(3), slot);
    EXPECT_EQ(counting.loads, 12);
    EXPECT_EQ(group().TexCacheAge[slot], 0);
    // A hit resets the slot to age 0 and ages by one only the slots that were younger than it.
    // Slots that were older keep their age, so the ages stay a permutation.
    EXPECT_EQ(group().TexCacheAge[SlotOf(5)], ageOfFive + 1); // was younger: ages
    EXPECT_EQ(group().TexCacheAge[SlotOf(1)], ageOfOne);      // was older: stays
    ExpectAgesArePermutation();
    // Now 3 is the youngest, so twelve new pictures evict it last.
    for (int g = 20; g < 31; ++g)
        group().LoadEnemyTexture(g);
    // With 3 at age 0, the eleven misses for 20 to 30 take the eleven older slots one by one, and
    // 3 keeps its slot.
    EXPECT_EQ(SlotOf(3), slot);
}

// The search covers every slot, the first included: the twelve pictures asked
// for again are all served from their slots.
TEST_F(EnemyTextureCacheTest, EverySlotServesItsPictureAgain)
{
    // Records the slot of each of the twelve first loads, so that asking again in reverse order
    // can be checked against the same slots with no new loads.
    int slotOf[12];
    for (int g = 0; g < 12; ++g)
        slotOf[g] = group().LoadEnemyTexture(g);
    ASSERT_EQ(SlotOf(11), 0) << "the last of twelve takes slot 0, the oldest after the others";
    for (int g = 11; g >= 0; --g)
        EXPECT_EQ(group().LoadEnemyTexture(g), slotOf[g]) << g;
    EXPECT_EQ(counting.loads, 12);
    ExpectAgesArePermutation();
}

TEST_F(EnemyTextureCacheTest, AMissingPictureIsNoneAndLaterOnesLoad)
{
    // The picture of graphic g sits at pack entry PACK_ENEMY_GRAPHIC_FIRST + g, so this removes
    // graphic 7 only.
    counting.images.erase(PACK_ENEMY_GRAPHIC_FIRST + 7);
    EXPECT_EQ(group().LoadEnemyTexture(7), -1);
    EXPECT_EQ(SlotOf(7), -1);
    EXPECT_EQ(group().LoadEnemyTexture(183), -1); // no such picture
    EXPECT_EQ(group().LoadEnemyTexture(-1), -1);
    EXPECT_GE(group().LoadEnemyTexture(8), 0);

    // An enemy of that kind has no picture: none, never slot 0.
    ASSERT_TRUE(SetupFormation(FormationBytes({7}, 1)));
    // The record of an enemy whose picture failed keeps ENEMY_NO_TEXTURE in its 4-bit texture
    // field. EnemyTexture then gives null, and the frame width is still set.
    EXPECT_EQ(GetBits(record(0).FlagsA, FLAGS_A_TEXTURE_SLOT, 4), static_cast<std::uint32_t>(ENEMY_NO_TEXTURE));
    EXPECT_EQ(group().EnemyTexture(0), nullptr);
    EXPECT_EQ(record(0).FrameWidth, 96.0f);
}

TEST_F(EnemyTextureCacheTest, AMissingSharedTextureLeavesTheOthersLoaded)
{
    // Releasing first makes InitEnemy load the shared textures again from the edited pack.
    group().ReleaseEnemy();
    counting.images.erase(PACK_ENEMY_GROUP_TEXTURES[0]);       // the marks
    counting.images.erase(PACK_ENEMY_GROUP_TEXTURES[2]);       // the small underlay
    counting.images[PACK_ENEMY_GROUP_TEXTURES[4]] = {256, 32}; // the arrows, wider than the others
    group().InitEnemy();
    EXPECT_EQ(group().MarkTex, nullptr);
    EXPECT_EQ(group().UnderlayTex[0], nullptr);
    EXPECT_NE(group().ArrowTex, nullptr);
    EXPECT_NE(group().UnderlayTex[1], nullptr);
    EXPECT_NE(group().BadgeTex, nullptr);
    // UVs are divided by each texture's own width: 24 pixels over the 256-wide arrows gives 24 /
    // 256 = 0.09375.
    EXPECT_FLOAT_EQ(group().ArrowRowUv[1][0], 24.0f / 256.0f);
}

TEST_F(EnemyTextureCacheTest, InitAndReleaseLeaveNothingBehind)
{
    group().ReleaseEnemy();
    counting.releasedTextures.clear();
    counting.loads = 0;
    group().InitEnemy();
    // The five loads are the shared textures: marks, arrows, two underlays and badge.
    EXPECT_EQ(counting.loads, 5);
    EXPECT_FLOAT_EQ(group().MarkUv[0], 112.0f / 128.0f);
    EXPECT_FLOAT_EQ(group().MarkUv[3], 1.0f);
    EXPECT_EQ(group().EnemyCount(), 1);
    EXPECT_EQ(group().ShotFadeAlpha, 255);
    EXPECT_EQ(group().DropQuad[2].rhw, 1.0f);
    group().LoadEnemyTexture(1);
    group().LoadEnemyTexture(2);
    group().ReleaseEnemy();
    // Seven releases: the five shared textures plus the two pictures cached just above.
    EXPECT_EQ(counting.releasedTextures.size(), 7u);
    EXPECT_EQ(group().MarkTex, nullptr);
    for (int slot = 0; slot < ENEMY_TEXTURE_CACHE; ++slot)
        EXPECT_EQ(group().TexCacheIds[slot], ENEMY_CACHE_EMPTY);
}

} // namespace
} // namespace enemytest

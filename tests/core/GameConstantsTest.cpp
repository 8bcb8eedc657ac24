#include <gtest/gtest.h>

#include "core/GameConstants.h"

namespace {

// The values the derived constants must come out as, written down apart
// from the formulas that make them.
TEST(GameConstantsTest, DerivedValues)
{
    EXPECT_EQ(FIELD_CENTER_X, 320.0f);
    EXPECT_EQ(FIELD_CENTER_Y, 280.0f);
    EXPECT_EQ(BOTTOM_WINDOW_TOP, 340.0f);
    EXPECT_EQ(BOTTOM_TEXT_WIDTH, 528.0f);
    EXPECT_EQ(BOTTOM_TEXT_RIGHT, 584.0f);
    EXPECT_EQ(BOTTOM_TEXT_BOTTOM, 478.0f);
    EXPECT_EQ(FAR_DISTANCE_SQUARED, 1638400.0);
}

TEST(GameConstantsTest, PlacesOutsideTheFieldInSinglePrecision)
{
    EXPECT_FLOAT_EQ(OUTSIDE_INSET, 18.745167f);
}

TEST(GameConstantsTest, MapView)
{
    EXPECT_EQ(MAP_VIEW_ORIGIN_X, 288.0f);
    EXPECT_EQ(MAP_VIEW_ORIGIN_Y, 192.0f); // 240 cut to 224 before a tile is taken off, not 208
    EXPECT_EQ(MAP_VIEW_COLUMNS, 6);
    EXPECT_EQ(MAP_VIEW_ROWS, 5);
    EXPECT_EQ(MAP_VIEW_LEFT, 192.0f);
    EXPECT_EQ(MAP_VIEW_RIGHT, 416.0f);
    EXPECT_EQ(MAP_VIEW_TOP, 160.0f);
    EXPECT_EQ(MAP_VIEW_BOTTOM, 288.0f);
    EXPECT_EQ(MAP_VIEW_LOWER_LIMIT, 416.0f);
    // Single-precision products, just below 18432 and 73728.
    EXPECT_LT(MAP_LIGHT_NEAR_SQUARED, 18432.0f);
    EXPECT_FLOAT_EQ(MAP_LIGHT_NEAR_SQUARED, 18431.998f);
    EXPECT_LT(MAP_LIGHT_FAR_SQUARED, 73728.0f);
    EXPECT_FLOAT_EQ(MAP_LIGHT_FAR_SQUARED, 73727.992f);
}

// Two readings of the encounter length disagree: counted from half the
// screen's width plus the 256-pixel edge (576 / 8 + 1 = 73 frames, 1216 ms),
// or from half its height plus the edge (496 / 8 + 1 = 63 frames, 1050 ms).
// The game's own rule is the encounter transition's: its bands close from top
// and bottom and meet in the middle of the height, so 63 frames and 1050 ms.
TEST(GameConstantsTest, GameRuleEncounterLengthIsTheBandsTravelOverHalfTheHeight)
{
    EXPECT_EQ(ENCOUNT_EFFECT_FRAMES, 63);
    EXPECT_EQ(ENCOUNT_EFFECT_MS, 1050);
}

} // namespace

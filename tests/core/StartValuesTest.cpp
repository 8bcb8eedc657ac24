#include <gtest/gtest.h>

#include "core/SceneState.h"
#include "core/ZephGlobals.h"

namespace {

// The flags the process starts with, before start-up or any test world sets
// them (the world puts them back as it found them): no error reported, the
// game not ready, the window active and the device not lost. An error flag
// set from the start would end every run in the error message box.
TEST(StartValuesTest, TheProcessStartsWithoutAnErrorNotReadyAndActive)
{
    EXPECT_EQ(ErrorFlag, 0);
    EXPECT_EQ(GameReady, 0);
    EXPECT_EQ(WindowActive, 1);
    EXPECT_EQ(DeviceLost, 0);
}

} // namespace

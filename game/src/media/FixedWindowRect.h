// The rectangle of one of the game's fixed windows, by its number. The parts
// that lay a window out and those that place text and cursors in it read the
// same rectangle.
#pragma once

#include "core/Parts.h"
#include "media/FixedWindowSet.h"

inline CFixedWindowSet::Rect& FixedWindowRect(int window)
{
    return TheFixedWindowSet->windowRects[window];
}

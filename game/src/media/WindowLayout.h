// The inside of a fixed window, as the field menu, the event windows, the
// title and the map's status displays lay out their texts and cursors: a
// border and an 8-pixel margin on each side, rows 24 pixels high and 2 apart,
// and a cursor 4 pixels before the text it points at.
#pragma once

#include "media/FixedWindowSet.h"

constexpr float WINDOW_BORDER = CFixedWindowSet::kBorderWidth;
constexpr float WINDOW_MARGIN = 8.0f;
constexpr float WINDOW_TEXT_INSET = WINDOW_BORDER + WINDOW_MARGIN; // border and margin on one side
constexpr float WINDOW_FRAME_EXTRA = 2.0f * WINDOW_TEXT_INSET;     // border and margin on both sides
constexpr int WINDOW_ROW_HEIGHT = 24;
constexpr int WINDOW_ROW_GAP = 2;
constexpr float WINDOW_ROW_PITCH = static_cast<float>(WINDOW_ROW_HEIGHT + WINDOW_ROW_GAP);
constexpr float WINDOW_CURSOR_GAP = 4.0f;

// The numbers every menu window is built from: the window insides shared
// with the other windows (a 2-pixel border and an 8-pixel margin on each
// side, rows 24 pixels high and 2 apart) and the menu's own.
#pragma once

#include "core/GameConstants.h"
#include "core/TextArguments.h"
#include "media/WindowLayout.h"

struct MenuTextOrigin;

constexpr float MENU_COLUMN_LEFT = 30.0f; // the top menu's left edge
constexpr float MENU_PAGE_LINE_HEIGHT = 32.0f;
// The page text's top stands this far above its window's bottom.
constexpr float MENU_PAGE_LINE_RISE = WINDOW_TEXT_INSET + static_cast<float>(WINDOW_ROW_HEIGHT);
// In the description band, a name stands after its icon.
constexpr float MENU_DESCRIPTION_NAME_X = BOTTOM_TEXT_X + static_cast<float>(BOTTOM_TEXT_ITEM_INDENT);
// A label of two full-width characters ("攻撃", "体力") before its figure.
constexpr float MENU_LABEL_WIDTH = 2.0f * TEXT_FULL_WIDTH;
// A window opened from the command column (the members, the information,
// the record menu) stands at these depths, active and dimmed.
constexpr float MENU_FIRST_WINDOW_DEPTHS[2] = {0.298f, 0.398f};
// A sell price is shown in five digits.
constexpr int MENU_SELL_PRICE_DIGITS = 5;
// A yes-or-no question has two rows.
constexpr int MENU_CONFIRM_ROWS = 2;
// A window's texts stand this much nearer than the window.
constexpr float MENU_TEXT_NEARER = 0.001f;
// A window dimmed behind the active one stands this much further back.
constexpr float MENU_DIMMED_FURTHER = 0.1f;

// Height of a window of `rows` rows.
float MenuWindowHeight(int rows);
// The page text of a list: its slash near the window's middle, one row above the bottom edge.
void PlacePageNumberOrigin(MenuTextOrigin& origin, int window, float lineWidth);

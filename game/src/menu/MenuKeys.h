// The keys only the menu's own pages read: the key repeat's wrap, the
// buttons a page reads and the shortcut buttons; the input bits and the
// repeat point are in the service header.
#pragma once

#include <cstdint>

// A held direction's counter counts up to here and falls back to the repeat point.
constexpr std::int32_t MENU_REPEAT_WRAP = 44;

// How many buttons a page reads, from button 0: confirm, cancel and the menu button.
constexpr int MENU_PAGE_BUTTON_COUNT = 3;
// The shortcut buttons 4 to 9, which put the row under the cursor on a shortcut.
constexpr int MENU_SHORTCUT_BUTTONS = 0x3F0;

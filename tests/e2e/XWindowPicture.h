// What an X server shows of a window: its size and its pixels, as a user
// looking at the screen sees them (not what the program meant to draw).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

struct XWindowPicture {
    // Where its top-left corner stands on the screen.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The window `window` of X display `display`; nothing when it cannot be read.
std::optional<XWindowPicture> PictureOfXWindow(const std::string& display, unsigned long window);

} // namespace e2e

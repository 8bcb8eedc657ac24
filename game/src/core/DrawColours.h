// The vertex colours (ARGB) that parts in every area draw with.
#pragma once

#include <cstdint>

constexpr std::uint32_t OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000u;

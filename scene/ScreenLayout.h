// What the 2D layout of the scenes shares: rectangles in back-buffer pixels as x, y, width and height, the
// inclusive hover test of the menus, and the colour of a draw from the four integer components the scenes
// keep (alpha, red, green, blue), each taken as its low 8 bits, packed ARGB as the sprite queue takes it.
#pragma once

#include <cstdint>

#include "platform/gfx/GfxTypes.h"
#include "platform/os/Window.h"

struct ScreenRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
};

// The point is over the rectangle when x <= px <= x + width and y <= py <= y + height: the right and bottom
// edges count, so even an empty rectangle has its corner.
inline bool IsOver(const ScreenRect& rect, plat::Point point) {
    return rect.x <= point.x && point.x <= rect.x + rect.width && rect.y <= point.y && point.y <= rect.y + rect.height;
}

inline plat::Color ScreenColor(int alpha, int red, int green, int blue) {
    return (static_cast<plat::Color>(alpha & 0xFF) << 24) | (static_cast<plat::Color>(red & 0xFF) << 16) |
        (static_cast<plat::Color>(green & 0xFF) << 8) | static_cast<plat::Color>(blue & 0xFF);
}

inline constexpr plat::Color kOpaqueWhite = 0xFFFFFFFF;

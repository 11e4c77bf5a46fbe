#pragma once

#include <QPoint>
#include <QRect>

// Layouts are given in twips; Qt lays out in logical pixels (96 per inch
// before the screen's own scaling, which Qt applies itself).
namespace platform::twips {

inline constexpr int kPerPixel = 15;

// Rounds half away from zero.
constexpr int toPixels(int twips) {
    const int half = twips < 0 ? -kPerPixel / 2 : kPerPixel / 2;
    return (twips + half) / kPerPixel;
}

constexpr int fromPixels(int pixels) {
    return pixels * kPerPixel;
}

constexpr QRect toPixels(int left, int top, int width, int height) {
    return {toPixels(left), toPixels(top), toPixels(width), toPixels(height)};
}

constexpr QRect toPixels(const QRect& twips) {
    return toPixels(twips.x(), twips.y(), twips.width(), twips.height());
}

constexpr QPoint toPixels(QPoint twips) {
    return {toPixels(twips.x()), toPixels(twips.y())};
}

}  // namespace platform::twips

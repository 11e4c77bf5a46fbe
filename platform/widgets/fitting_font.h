#pragma once

#include <QFont>
#include <QString>

#include <vector>

// The layouts were drawn for a small classic font: with a larger default
// font, fixed texts would be cut off by their controls.
namespace platform {

// A text and the width, in pixels, that a control gives it.
struct TextSpace {
    QString text;
    int width = 0;
};

// Below this a text is too small to read; it is clipped instead.
inline constexpr qreal kSmallestReadablePoints = 6;

// `font` at the largest point size, from its own size down in half-point
// steps to `smallestPoints`, at which every text fits its space; when none
// does, at `smallestPoints`.
QFont fittingFont(QFont font, const std::vector<TextSpace>& texts,
                  qreal smallestPoints = kSmallestReadablePoints);

}  // namespace platform

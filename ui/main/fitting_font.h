#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace main_window {

// A text and the width, in pixels, that a control gives it.
struct TextSpace {
    QString text;
    int width = 0;
};

// `font` at the largest point size, from its own size down in half-point
// steps to `smallestPoints`, at which every text fits its space; when none
// does, at `smallestPoints`.
QFont fittingFont(QFont font, const std::vector<TextSpace>& texts, qreal smallestPoints);

}  // namespace main_window

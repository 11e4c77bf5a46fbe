#include "platform/widgets/fitting_font.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {
namespace {

bool allFit(const QFont& font, const std::vector<TextSpace>& texts) {
    const QFontMetrics metrics(font);
    return std::all_of(texts.begin(), texts.end(), [&metrics](const TextSpace& space) {
        return metrics.horizontalAdvance(space.text) <= space.width;
    });
}

// How far `font` must shrink for every text to fit: the smallest share of
// its space to its width; 1 or more when all fit already.
qreal shareThatFits(const QFont& font, const std::vector<TextSpace>& texts) {
    const QFontMetrics metrics(font);
    qreal share = std::numeric_limits<qreal>::infinity();
    for (const TextSpace& space : texts) {
        const int advance = metrics.horizontalAdvance(space.text);
        if (advance > 0) {
            share = std::min(share, qreal(space.width) / advance);
        }
    }
    return share;
}

}  // namespace

QFont fittingFont(QFont font, const std::vector<TextSpace>& texts, qreal smallestPoints) {
    // A font set in pixels has no point size of its own; ask what it came to.
    const qreal largest = QFontInfo(font).pointSizeF();
    font.setPointSizeF(largest);
    const qreal share = shareThatFits(font, texts);
    if (share >= 1 || largest <= smallestPoints) {
        return font;
    }
    // Each size loads a font engine, so rather than trying every half-point
    // step down, start at the step where the widths, which grow about in
    // proportion to the size, would just fit; hinting can put the answer a
    // step or so either side of that.
    const auto sizeAt = [&](int steps) { return std::max(largest - steps * 0.5, smallestPoints); };
    const int lastStep = static_cast<int>(std::ceil((largest - smallestPoints) / 0.5));
    int steps =
        std::clamp(static_cast<int>(std::ceil((largest - largest * share) / 0.5)), 1, lastStep);
    font.setPointSizeF(sizeAt(steps));
    if (allFit(font, texts)) {
        QFont larger = font;
        for (; steps > 1; --steps) {
            larger.setPointSizeF(sizeAt(steps - 1));
            if (!allFit(larger, texts)) {
                break;
            }
            font = larger;
        }
        return font;
    }
    while (steps < lastStep && !allFit(font, texts)) {
        ++steps;
        font.setPointSizeF(sizeAt(steps));
    }
    return font;
}

}  // namespace platform

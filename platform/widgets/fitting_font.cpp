#include "platform/widgets/fitting_font.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>

namespace platform {
namespace {

bool allFit(const QFont& font, const std::vector<TextSpace>& texts) {
    const QFontMetrics metrics(font);
    return std::all_of(texts.begin(), texts.end(), [&metrics](const TextSpace& space) {
        return metrics.horizontalAdvance(space.text) <= space.width;
    });
}

}  // namespace

QFont fittingFont(QFont font, const std::vector<TextSpace>& texts, qreal smallestPoints) {
    // A font set in pixels has no point size of its own; ask what it came to.
    qreal points = QFontInfo(font).pointSizeF();
    font.setPointSizeF(points);
    while (points > smallestPoints && !allFit(font, texts)) {
        points = std::max(points - 0.5, smallestPoints);
        font.setPointSizeF(points);
    }
    return font;
}

}  // namespace platform

#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QTest>

namespace test_support {

// The rightmost column of an image with a pixel that stands out from the
// ground (text, in practice), or -1.
inline int inkRight(const QImage& image, const QColor& ground) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - ground.red()) + qAbs(pixel.green() - ground.green()) +
                    qAbs(pixel.blue() - ground.blue()) >
                96) {
                return x;
            }
        }
    }
    return -1;
}

// Whether the label, as painted at the screen's scaling, shows all of its
// text: painted again on a label wide enough for anything, the text ends in
// the same column, and that column lies inside the label.
inline bool showsAllOfItsText(QLabel& label) {
    QLabel unbounded(label.text());
    unbounded.setFont(label.font());
    unbounded.setAlignment(label.alignment());
    unbounded.setPalette(label.palette());
    unbounded.resize(label.width() * 4, label.height());
    const QColor ground = label.palette().color(label.backgroundRole());
    const QImage shown = label.grab().toImage();
    const int shownEnd = inkRight(shown, ground);
    const int wholeEnd = inkRight(unbounded.grab().toImage(), ground);
    if (shownEnd != wholeEnd || shownEnd < 0 || shownEnd >= shown.width() - 1) {
        qWarning("\"%s\" ends at column %d of %d when painted, at %d when it has room",
                 qPrintable(label.text()), shownEnd, shown.width(), wholeEnd);
        return false;
    }
    return true;
}

}  // namespace test_support

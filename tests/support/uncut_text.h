#pragma once

#include <QImage>
#include <QLabel>
#include <QString>
#include <QTest>

namespace test_support {

// Whether a painted pixel stands out from the ground: ink (text, in
// practice), not a shade of the ground.
inline bool standsOut(const QColor& pixel, const QColor& ground) {
    return qAbs(pixel.red() - ground.red()) + qAbs(pixel.green() - ground.green()) +
               qAbs(pixel.blue() - ground.blue()) >
           96;
}

// The rightmost column of an image with a pixel that stands out from the
// ground, or -1.
inline int inkRight(const QImage& image, const QColor& ground) {
    for (int x = image.width() - 1; x >= 0; --x) {
        for (int y = 0; y < image.height(); ++y) {
            if (standsOut(image.pixelColor(x, y), ground)) {
                return x;
            }
        }
    }
    return -1;
}

// How many pixels of an image stand out from the ground.
inline int inkPixels(const QImage& image, const QColor& ground) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += standsOut(image.pixelColor(x, y), ground) ? 1 : 0;
        }
    }
    return count;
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

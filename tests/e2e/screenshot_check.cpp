// Compares screenshots of the main window taken by tests/e2e/run-scenarios
// at 100 % and at 200 % screen scaling: the window must scale as a whole,
// and every label and the save button's caption must show as much text at
// 200 % as at 100 %, at least twice as wide, without reaching the edge of
// its control (text cut off by its control ends there).
//
//   screenshot-check <at-100.png> <at-200.png>

#include "party/party_model.h"
#include "platform/widgets/twips.h"
#include "ui/main/layout.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QTextStream>

#include <map>
#include <optional>

namespace {

namespace layout = main_window::layout;

constexpr int kScale = 2;
// Fonts are hinted to each size's own pixels; twice the width at 100 % may
// come out a few pixels narrower. Wider is no loss: a small size hinted
// narrow (as Windows' GDI draws Tahoma) grows by more than the scaling.
constexpr int kTolerance = 4;

struct Span {
    int left = 0;
    int right = 0;
    int width() const { return right - left + 1; }
};

QColor commonest(const QImage& image, const QRect& area) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    auto most = counts.begin();
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->second > most->second) {
            most = it;
        }
    }
    return QColor(most->first);
}

// The columns of the area holding pixels that stand out from its ground.
std::optional<Span> ink(const QImage& image, const QRect& area) {
    const QColor ground = commonest(image, area);
    std::optional<Span> span;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - ground.red()) + qAbs(pixel.green() - ground.green()) +
                    qAbs(pixel.blue() - ground.blue()) >
                96) {
                span = span ? Span{span->left, x} : Span{x, x};
                break;
            }
        }
    }
    return span;
}

QRect scaled(const QRect& pixels, int scale) {
    return {pixels.topLeft() * scale, pixels.size() * scale};
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 3) {
        out << "usage: screenshot-check <at-100.png> <at-200.png>\n";
        return 2;
    }
    const QImage normal(QString::fromLocal8Bit(argv[1]));
    const QImage doubled(QString::fromLocal8Bit(argv[2]));
    const QSize client = platform::twips::toPixels(QRect(QPoint(), layout::kClient)).size();
    bool passed = true;
    const auto check = [&out, &passed](bool condition, const QString& what) {
        out << (condition ? "ok:   " : "FAIL: ") << what << '\n';
        passed = passed && condition;
    };

    check(normal.size() == client, QStringLiteral("at 100 % the window is %1 x %2 pixels")
                                       .arg(client.width())
                                       .arg(client.height()));
    check(doubled.size() == client * kScale, QStringLiteral("at 200 % it is %1 x %2 pixels")
                                                 .arg(client.width() * kScale)
                                                 .arg(client.height() * kScale));
    if (!passed) {
        return 1;
    }

    // Each label's whole box; the button's inside, within its frame.
    std::vector<std::pair<QString, QRect>> texts;
    for (int k = 0; k < party::kSlotCount; ++k) {
        texts.emplace_back(QStringLiteral("Character %1").arg(k + 1),
                           platform::twips::toPixels(layout::label(k)));
    }
    texts.emplace_back(QStringLiteral("save & exit"),
                       platform::twips::toPixels(layout::kSave).adjusted(3, 3, -3, -3));
    for (const auto& [text, area] : texts) {
        const auto atNormal = ink(normal, area);
        const QRect areaDoubled = scaled(area, kScale);
        const auto atDoubled = ink(doubled, areaDoubled);
        if (!atNormal || !atDoubled) {
            check(false, QStringLiteral("\"%1\" is shown at both scalings").arg(text));
            continue;
        }
        check(atDoubled->right < areaDoubled.right() &&
                  atDoubled->width() >= kScale * atNormal->width() - kTolerance,
              QStringLiteral("\"%1\" is whole at 200 %: %2 pixels wide (%3 at 100 %), ending "
                             "%4 pixels inside its control")
                  .arg(text)
                  .arg(atDoubled->width())
                  .arg(atNormal->width())
                  .arg(areaDoubled.right() - atDoubled->right));
    }
    return passed ? 0 : 1;
}

#include "platform/widgets/fitting_font.h"

#include "tests/support/test_main.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <utility>
#include <vector>

class FittingFontTest : public QObject {
    Q_OBJECT

private slots:
    // Whatever the font's own size and however tight the room, the answer is
    // the largest half-point step down from that size at which every text
    // fits, or the smallest readable size when none does.
    void takesTheLargestStepThatFits_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<qreal>("labelShare");
        QTest::addColumn<qreal>("itemShare");

        QFont points = QGuiApplication::font();
        points.setPointSizeF(12);
        QFont pixels = QGuiApplication::font();
        pixels.setPixelSize(15);
        QFont large = QGuiApplication::font();
        large.setPointSizeF(24);
        for (const auto& [name, font] :
             {std::pair{"12 points", points}, std::pair{"15 pixels", pixels},
              std::pair{"24 points", large}}) {
            QTest::addRow("%s: room to spare", name) << font << 1.2 << 1.0;
            QTest::addRow("%s: a little tight", name) << font << 0.95 << 1.0;
            QTest::addRow("%s: the item is tighter", name) << font << 0.9 << 0.7;
            QTest::addRow("%s: half the room", name) << font << 0.5 << 0.8;
            QTest::addRow("%s: no size fits", name) << font << 0.05 << 0.5;
        }
    }

    void takesTheLargestStepThatFits() {
        QFETCH(QFont, font);
        QFETCH(qreal, labelShare);
        QFETCH(qreal, itemShare);
        const QFontMetrics own(font);
        const QString label = QStringLiteral("Character 8");
        const QString item = QStringLiteral("fighter");
        const std::vector<platform::TextSpace> texts{
            {label, static_cast<int>(own.horizontalAdvance(label) * labelShare)},
            {item, static_cast<int>(own.horizontalAdvance(item) * itemShare)}};
        const auto fit = [&texts](qreal points, const QFont& like) {
            QFont font = like;
            font.setPointSizeF(points);
            const QFontMetrics metrics(font);
            return std::all_of(texts.begin(), texts.end(), [&metrics](const auto& space) {
                return metrics.horizontalAdvance(space.text) <= space.width;
            });
        };

        const qreal largest = QFontInfo(font).pointSizeF();
        qreal expected = largest;
        while (expected > platform::kSmallestReadablePoints && !fit(expected, font)) {
            expected = std::max(expected - 0.5, platform::kSmallestReadablePoints);
        }
        QCOMPARE(platform::fittingFont(font, texts).pointSizeF(), expected);
    }
};

ISOLATED_TEST_MAIN(FittingFontTest)
#include "fitting_font_test.moc"

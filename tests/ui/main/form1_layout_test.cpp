#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/test_main.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using test_support::control;

namespace {

// The layout is drawn in twips, 15 to a pixel; every measure is a whole pixel.
QRect pixels(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

}  // namespace

class Form1LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void windowIsFixedAndTitled() {
        test_support::TestForm1 form;
        QCOMPARE(form.window.windowTitle(), QStringLiteral("Keldrath Party Generator"));
        QCOMPARE(form.window.size(), QSize(6135 / 15, 3915 / 15));
        QCOMPARE(form.window.minimumSize(), form.window.size());
        QCOMPARE(form.window.maximumSize(), form.window.size());
        // A window that cannot grow offers no maximize button.
        const Qt::WindowFlags flags = form.window.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
#ifdef Q_OS_WIN
        // The frame itself is a fixed one: with a sizing border, a double
        // click on the title bar would still blow the window up.
        const LONG_PTR style =
            GetWindowLongPtrW(reinterpret_cast<HWND>(form.window.winId()), GWL_STYLE);
        QCOMPARE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX), LONG_PTR(0));
        QCOMPARE(style & WS_MINIMIZEBOX, LONG_PTR(WS_MINIMIZEBOX));
#endif
    }

    void controlsStandWhereDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");  // for labels and buttons

        // Each cell at its column x and row y: 360 twips apart around the
        // centre cell, odd columns half a row lower.
        for (int i = 0; i < party::kCellCount; ++i) {
            const int x = party::cellX.at(i);
            const int y = party::cellY.at(i);
            const QString name = QStringLiteral("coord(%1)").arg(i);
            QTest::newRow(qPrintable(name))
                << name << QByteArray("QLineEdit")
                << pixels(2880 + 360 * x, 840 + 360 * y + (x % 2 != 0 ? 180 : 0), 255, 285)
                << QString();
        }
        for (int k = 0; k < 8; ++k) {
            const int shift = k % 2 == 0 ? 0 : 3000;
            const int top = 2040 + 360 * (k / 2);
            const QString label = QStringLiteral("Label%1(%2)").arg(k / 2 + 1).arg(k % 2);
            const QString charname = QStringLiteral("charname(%1)").arg(k);
            const QString classList = QStringLiteral("class(%1)").arg(k);
            QTest::newRow(qPrintable(label))
                << label << QByteArray("QLabel") << pixels(120 + shift, top, 855, 255)
                << QStringLiteral("Character %1").arg(k + 1);
            QTest::newRow(qPrintable(charname)) << charname << QByteArray("QLineEdit")
                                                << pixels(1080 + shift, top, 975, 285) << QString();
            QTest::newRow(qPrintable(classList))
                << classList << QByteArray("QComboBox") << pixels(2160 + shift, top, 855, 315)
                << QString();
        }
        QTest::newRow("save") << QStringLiteral("save") << QByteArray("QPushButton")
                              << pixels(4800, 3480, 1215, 255) << QStringLiteral("save && exit");

        // The examples the layout was checked against.
        QTest::newRow("centre cell") << QStringLiteral("coord(9)") << QByteArray("QLineEdit")
                                     << pixels(2880, 840, 255, 285) << QString();
        QTest::newRow("top of the centre column")
            << QStringLiteral("coord(7)") << QByteArray("QLineEdit") << pixels(2880, 120, 255, 285)
            << QString();
        QTest::newRow("top of an odd column")
            << QStringLiteral("coord(3)") << QByteArray("QLineEdit") << pixels(2520, 300, 255, 285)
            << QString();
        QTest::newRow("bottom of an odd column")
            << QStringLiteral("coord(15)") << QByteArray("QLineEdit")
            << pixels(3240, 1380, 255, 285) << QString();
        QTest::newRow("top of the first column")
            << QStringLiteral("coord(0)") << QByteArray("QLineEdit") << pixels(2160, 480, 255, 285)
            << QString();
    }

    void controlsStandWhereDrawn() {
        QFETCH(QString, name);
        QFETCH(QByteArray, kind);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);

        test_support::TestForm1 form;
        const auto& widget = control<QWidget>(form.window, name);
        QVERIFY2(widget.inherits(kind), widget.metaObject()->className());
        QCOMPARE(widget.geometry(), geometry);
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            QCOMPARE(label->text(), caption);
        }
        if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
            QCOMPARE(button->text(), caption);
        }
    }
};

ISOLATED_TEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"

#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/test_main.h"
#include "tests/support/uncut_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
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

    void firstShowCentresTheWindow() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        const QPoint offCentre = form.window.frameGeometry().center() -
                                 form.window.screen()->availableGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1, %2 pixels off").arg(offCentre.x()).arg(offCentre.y())));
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
            QTest::newRow(qPrintable(classList)) << classList << QByteArray("QComboBox")
                                                 << pixels(2160 + shift, top, 855, 315) << QString();
        }
        QTest::newRow("save") << QStringLiteral("save") << QByteArray("QPushButton")
                              << pixels(4800, 3480, 1215, 255) << QStringLiteral("save && exit");

        // The examples the layout was checked against.
        QTest::newRow("centre cell") << QStringLiteral("coord(9)") << QByteArray("QLineEdit")
                                     << pixels(2880, 840, 255, 285) << QString();
        QTest::newRow("top of the centre column") << QStringLiteral("coord(7)") << QByteArray("QLineEdit")
                                                  << pixels(2880, 120, 255, 285) << QString();
        QTest::newRow("top of an odd column") << QStringLiteral("coord(3)") << QByteArray("QLineEdit")
                                              << pixels(2520, 300, 255, 285) << QString();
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

    // The layout was drawn for a small font; whatever font the system offers,
    // the fixed texts must be readable in full.
    void fixedTextsAreNotClipped() {
        test_support::TestForm1 form;
        const QFontMetrics metrics(form.window.font());
        for (const QLabel* label : form.window.findChildren<QLabel*>()) {
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                     qPrintable(label->text()));
        }
        for (const QComboBox* list : form.window.findChildren<QComboBox*>()) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect room = list->style()->subControlRect(
                QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i) {
                QVERIFY2(metrics.horizontalAdvance(list->itemText(i)) <= room.width(),
                         qPrintable(list->itemText(i)));
            }
        }
        const auto& save = control<QPushButton>(form.window, QStringLiteral("save"));
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("save & exit")) <
                save.width() - 2 * save.style()->pixelMetric(QStyle::PM_ButtonMargin));
    }

    // As painted, at the screen's scaling (this test runs at 100, 150 and
    // 200 %), every label shows its text whole.
    void labelsPaintTheirWholeText() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        for (QLabel* label : form.window.findChildren<QLabel*>()) {
            QVERIFY2(test_support::showsAllOfItsText(*label), qPrintable(label->text()));
        }
    }

    // A box paints every stroke of what it holds: the text adds ink to the
    // empty box. Letters of one thin stroke are the first a font engine
    // that crops its glyphs loses.
    void boxesPaintWhatTheyHold_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("name i") << QStringLiteral("charname") << QStringLiteral("i");
        QTest::newRow("name l") << QStringLiteral("charname") << QStringLiteral("l");
        QTest::newRow("cell number") << QStringLiteral("coord") << QStringLiteral("1");
    }

    void boxesPaintWhatTheyHold() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        test_support::TestForm1 form;
        // Never shown, so no box has the focus and no text cursor blinks.
        auto& edit = control<QLineEdit>(form.window, box, 0);
        const QColor ground = edit.palette().color(QPalette::Base);
        edit.setText(QString());
        const int empty = test_support::inkPixels(edit.grab().toImage(), ground);
        edit.setText(text);
        const int holding = test_support::inkPixels(edit.grab().toImage(), ground);
        QVERIFY2(holding > empty, qPrintable(QStringLiteral("%1 ink pixels with the text, %2 without")
                                                 .arg(holding)
                                                 .arg(empty)));
    }

    // The window scales as a whole: its layout, in the screen's own pixels,
    // is the layout drawn, times the scaling.
    void windowScalesAsAWhole() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        const qreal scale = form.window.devicePixelRatio();
        QCOMPARE(form.window.grab().size(), QSize(qRound(409 * scale), qRound(261 * scale)));
        auto& save = control<QPushButton>(form.window, QStringLiteral("save"));
        QCOMPARE(save.grab().size(), QSize(qRound(81 * scale), qRound(17 * scale)));
    }
};

ISOLATED_TEST_MAIN(Form1LayoutTest)
#include "form1_layout_test.moc"

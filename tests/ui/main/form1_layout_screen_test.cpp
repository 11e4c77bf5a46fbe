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

using test_support::control;

// The main window as the screen shows it: where it opens, its texts as
// measured and as painted, its size in the screen's pixels. Run at 100, 150
// and 200 % screen scaling.
class Form1LayoutScreenTest : public QObject {
    Q_OBJECT

private slots:
    void firstShowCentresTheWindow() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        const QPoint offCentre = form.window.frameGeometry().center() -
                                 form.window.screen()->availableGeometry().center();
        QVERIFY2(
            offCentre.manhattanLength() <= 1,
            qPrintable(QStringLiteral("%1, %2 pixels off").arg(offCentre.x()).arg(offCentre.y())));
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
            const QRect room = list->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, list);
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
        QVERIFY2(
            holding > empty,
            qPrintable(
                QStringLiteral("%1 ink pixels with the text, %2 without").arg(holding).arg(empty)));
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

ISOLATED_TEST_MAIN(Form1LayoutScreenTest)
#include "form1_layout_screen_test.moc"

#include "tests/ui/main/formation_driver.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QtMath>

using test_support::cell;
using test_support::click;
using test_support::keys;
using test_support::Look;
using test_support::paintedGround;
using test_support::showActive;
using test_support::shownLabels;
using test_support::startLabels;
using test_support::verifyLook;

// The formation as the screen shows it and the mouse presses it: the looks
// of the cells and the keyboard cursor as painted, presses anywhere on a
// cell. Run at 100, 150 and 200 % screen scaling.
class Form1FormationScreenTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFixedFormation() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QCOMPARE(shownLabels(form.window), startLabels());
        QCOMPARE(form.window.model().selectedCell(), party::kNoCell);
        for (int i = 0; i < party::kCellCount; ++i) {
            const QLineEdit& box = cell(form.window, i);
            verifyLook(form.window, i, Look::Default);
            QVERIFY(box.isReadOnly());
            QCOMPARE(box.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
            QCOMPARE(box.focusPolicy(), Qt::NoFocus);
        }
    }

    void pressesSelectAndExchange_data() {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<int>>("normal");  // cells back from a selection

        QTest::newRow("a first press selects")
            << QList<int>{7} << startLabels() << 7 << QList<int>{};
        QTest::newRow("exchange two numbers")
            << QList<int>{0, 16} << startLabels({{0, "5"}, {16, "4"}}) << -1 << QList<int>{0};
        QTest::newRow("move to an empty cell")
            << QList<int>{9, 11} << startLabels({{9, ""}, {11, "6"}}) << -1 << QList<int>{9};
        QTest::newRow("the same cell twice")
            << QList<int>{7, 7} << startLabels() << -1 << QList<int>{7};
        QTest::newRow("select again after an exchange")
            << QList<int>{0, 16, 16} << startLabels({{0, "5"}, {16, "4"}}) << 16 << QList<int>{0};
    }

    void pressesSelectAndExchange() {
        QFETCH(QList<int>, presses);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);
        QFETCH(QList<int>, normal);

        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        for (const int i : presses) {
            click(form.window, i);
        }
        QCOMPARE(shownLabels(form.window), labels);
        QCOMPARE(form.window.model().selectedCell(), selected);
        for (int i = 0; i < labels.size(); ++i) {
            verifyLook(form.window, i,
                       i == selected        ? Look::Selected
                       : normal.contains(i) ? Look::Normal
                                            : Look::Default);
        }
    }

    // Every button, with any keys held, anywhere on the cell: each press
    // counts, the moment the button goes down, and no context menu opens.
    void anyButtonPresses_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("at");

        QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers() << QPoint(8, 9);
        QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers() << QPoint(8, 9);
        QTest::newRow("middle") << Qt::MiddleButton << Qt::KeyboardModifiers() << QPoint(8, 9);
        QTest::newRow("shift-left, top left corner")
            << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(0, 0);
        QTest::newRow("ctrl-alt-right, bottom right corner")
            << Qt::RightButton << (Qt::ControlModifier | Qt::AltModifier) << QPoint(16, 18);
    }

    void anyButtonPresses() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, at);

        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        // A context menu would run its own loop; this closes it and notes it.
        bool menuOpened = false;
        QTimer::singleShot(0, [&menuOpened] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                menuOpened = true;
                popup->close();
            }
        });

        QWindow* screenWindow = form.window.windowHandle();
        QTest::mousePress(screenWindow, button, modifiers,
                          cell(form.window, 9).mapTo(&form.window, at));
        QCOMPARE(form.window.model().selectedCell(), 9);
        verifyLook(form.window, 9, Look::Selected);
        QTest::mouseRelease(screenWindow, button, modifiers,
                            cell(form.window, 9).mapTo(&form.window, at));

        click(form.window, 11, button, modifiers, at);
        QCOMPARE(cell(form.window, 9).text(), QString());
        QCOMPARE(cell(form.window, 11).text(), QStringLiteral("6"));
        verifyLook(form.window, 9, Look::Normal);
        QCoreApplication::processEvents();
        QVERIFY(!menuOpened);
    }

    void draggingSelectsNoText() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QWindow* screenWindow = form.window.windowHandle();
        const QLineEdit& centre = cell(form.window, 9);
        QTest::mousePress(screenWindow, Qt::LeftButton, {},
                          centre.mapTo(&form.window, QPoint(16, 9)));
        QTest::mouseMove(screenWindow, centre.mapTo(&form.window, QPoint(0, 9)));
        QTest::mouseRelease(screenWindow, Qt::LeftButton, {},
                            centre.mapTo(&form.window, QPoint(0, 9)));
        QVERIFY(!centre.hasSelectedText());
        QCOMPARE(form.window.model().selectedCell(), 9);
    }

    // The cursor's frame stands out from both looks of a cell: it is drawn in
    // the cell's own text colour, on its ground.
    void keyboardCursorShowsOnBothLooks_data() {
        QTest::addColumn<bool>("select");
        QTest::newRow("not selected") << false;
        QTest::newRow("selected") << true;
    }

    void keyboardCursorShowsOnBothLooks() {
        QFETCH(bool, select);

        test_support::TestForm1 form;
        showActive(form.window);
        if (select) {
            click(form.window, 9);
        }
        QLineEdit& centre = cell(form.window, 9);
        const QColor ground = centre.palette().color(QPalette::Base);
        const QColor text = centre.palette().color(QPalette::Text);
        // On the frame's inner ring at the left and the right, in the
        // screen's pixels.
        const qreal scale = centre.devicePixelRatio();
        const QPoint onFrame(qRound(2 * scale), qRound(centre.height() / 2 * scale));
        const QPoint onFrameRight(qFloor((centre.width() - 2.5) * scale), onFrame.y());

        QVERIFY(centre.grab().toImage().pixelColor(onFrame) != text);
        keys(form.window, {Qt::Key_F6});
        const QImage withCursor = centre.grab().toImage();
        QCOMPARE(withCursor.pixelColor(onFrame), text);
        QCOMPARE(withCursor.pixelColor(onFrameRight), text);
        QCOMPARE(paintedGround(centre), ground);
        keys(form.window, {Qt::Key_Escape});
        QVERIFY(centre.grab().toImage().pixelColor(onFrame) != text);
    }
};

ISOLATED_TEST_MAIN(Form1FormationScreenTest)
#include "form1_formation_screen_test.moc"

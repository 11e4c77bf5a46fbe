#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <map>

using main_window::Form1;
using test_support::control;
using test_support::startLabels;

namespace {

enum class Look { Default, Selected, Normal };

QLineEdit& cell(const Form1& window, int i) {
    return control<QLineEdit>(window, u"coord", i);
}

QStringList shownLabels(const Form1& window) {
    QStringList labels;
    for (int i = 0; i < party::kCellCount; ++i) {
        labels << cell(window, i).text();
    }
    return labels;
}

// The colour that covers most of the inside of a painted cell: its ground,
// whatever the font and the frame.
QColor paintedGround(QWidget& box) {
    const QImage painted = box.grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 3; y < painted.height() - 3; ++y) {
        for (int x = 3; x < painted.width() - 3; ++x) {
            ++counts[painted.pixel(x, y)];
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
        return a.second < b.second;
    });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// Checks both the colours the cell is given and what is actually painted.
void verifyLook(const Form1& window, int i, Look look) {
    QLineEdit& box = cell(window, i);
    const QPalette standard = QApplication::palette(&box);
    const auto [ground, text] = [&]() -> std::pair<QColor, QColor> {
        switch (look) {
        case Look::Selected:
            return {QColor(0, 0, 127), QColor(255, 255, 255)};
        case Look::Normal:
            return {QColor(255, 255, 255), QColor(0, 0, 0)};
        case Look::Default:
            break;
        }
        return {standard.color(QPalette::Base), standard.color(QPalette::Text)};
    }();
    const QString which = QStringLiteral("cell %1").arg(i);
    QVERIFY2(box.palette().color(QPalette::Base) == ground, qPrintable(which));
    QVERIFY2(box.palette().color(QPalette::Text) == text, qPrintable(which));
    QVERIFY2(paintedGround(box) == ground, qPrintable(which));
}

// Presses and releases through the window system, as a user's mouse would.
void click(Form1& window, int i, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = {}, QPoint at = {8, 9}) {
    QTest::mouseClick(window.windowHandle(), button, modifiers, cell(window, i).mapTo(&window, at));
}

void showActive(Form1& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Keys as the window system delivers them, so that shortcuts take theirs.
void keys(Form1& window, const QList<QKeyCombination>& combinations) {
    for (const QKeyCombination key : combinations) {
        QTest::keyClick(window.windowHandle(), key.key(), key.keyboardModifiers());
    }
}

QString focused() {
    return QApplication::focusWidget() == nullptr ? QString() : QApplication::focusWidget()->objectName();
}

}  // namespace

class Form1FormationTest : public QObject {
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
        QTest::mousePress(screenWindow, button, modifiers, cell(form.window, 9).mapTo(&form.window, at));
        QCOMPARE(form.window.model().selectedCell(), 9);
        verifyLook(form.window, 9, Look::Selected);
        QTest::mouseRelease(screenWindow, button, modifiers, cell(form.window, 9).mapTo(&form.window, at));

        click(form.window, 11, button, modifiers, at);
        QCOMPARE(cell(form.window, 9).text(), QString());
        QCOMPARE(cell(form.window, 11).text(), QStringLiteral("6"));
        verifyLook(form.window, 9, Look::Normal);
        QCoreApplication::processEvents();
        QVERIFY(!menuOpened);
    }

    // Qt reports the second press of a quick pair as a double-click; it must
    // count as exactly one press.
    void doubleClickIsTwoPresses_data() {
        QTest::addColumn<QList<int>>("clicksFirst");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");

        QTest::newRow("selects, then deselects") << QList<int>{} << startLabels() << -1;
        QTest::newRow("exchanges, then selects")
            << QList<int>{7} << startLabels({{7, "6"}, {9, "1"}}) << 9;
    }

    void doubleClickIsTwoPresses() {
        QFETCH(QList<int>, clicksFirst);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);

        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        for (const int i : clicksFirst) {
            click(form.window, i);
        }
        QTest::mouseDClick(form.window.windowHandle(), Qt::LeftButton, {},
                           cell(form.window, 9).mapTo(&form.window, QPoint(8, 9)));
        QCOMPARE(shownLabels(form.window), labels);
        QCOMPARE(form.window.model().selectedCell(), selected);
        QVERIFY(!cell(form.window, 9).hasSelectedText());
    }

    void draggingSelectsNoText() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QWindow* screenWindow = form.window.windowHandle();
        const QLineEdit& centre = cell(form.window, 9);
        QTest::mousePress(screenWindow, Qt::LeftButton, {}, centre.mapTo(&form.window, QPoint(16, 9)));
        QTest::mouseMove(screenWindow, centre.mapTo(&form.window, QPoint(0, 9)));
        QTest::mouseRelease(screenWindow, Qt::LeftButton, {}, centre.mapTo(&form.window, QPoint(0, 9)));
        QVERIFY(!centre.hasSelectedText());
        QCOMPARE(form.window.model().selectedCell(), 9);
    }

    // F6 takes the keyboard to the centre cell; arrows and the keypad's
    // corner keys move along the hexagon; Space and Enter press as the mouse
    // does.
    void keyboardPressesCells_data() {
        QTest::addColumn<QList<QKeyCombination>>("typed");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("cursor");

        QTest::newRow("F6 and Space select the centre")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Space} << startLabels() << 9
            << QStringLiteral("coord(9)");
        QTest::newRow("down twice, then back up to exchange")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space,
                                      Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}
            << startLabels({{9, ""}, {11, "6"}}) << -1 << QStringLiteral("coord(9)");
        QTest::newRow("along the row to the right and back")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter,
                                      Qt::Key_Left, Qt::Key_Left, Qt::Key_Space}
            << startLabels({{9, ""}, {17, "6"}}) << -1 << QStringLiteral("coord(9)");
        QTest::newRow("the corner keys go diagonally")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Home, Qt::Key_Home, Qt::Key_Space,
                                      Qt::Key_PageDown, Qt::Key_End}
            << startLabels() << 0 << QStringLiteral("coord(1)");
        QTest::newRow("the keypad's digits with Num Lock")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::KeypadModifier | Qt::Key_8,
                                      Qt::KeypadModifier | Qt::Key_9, Qt::Key_Space}
            << startLabels() << 12 << QStringLiteral("coord(12)");
        QTest::newRow("the edge stops the cursor")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up,
                                      Qt::Key_PageUp, Qt::Key_Space}
            << startLabels() << 7 << QStringLiteral("coord(7)");
        QTest::newRow("other keys do nothing")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_A, Qt::ControlModifier | Qt::Key_A,
                                      Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_5}
            << startLabels() << -1 << QStringLiteral("coord(9)");
    }

    void keyboardPressesCells() {
        QFETCH(QList<QKeyCombination>, typed);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);
        QFETCH(QString, cursor);

        test_support::TestForm1 form;
        showActive(form.window);
        keys(form.window, typed);
        QCOMPARE(shownLabels(form.window), labels);
        QCOMPARE(form.window.model().selectedCell(), selected);
        QCOMPARE(focused(), cursor);
        if (selected != party::kNoCell) {
            verifyLook(form.window, selected, Look::Selected);
        }
        QVERIFY(!cell(form.window, 9).hasSelectedText());
    }

    // Escape, Tab, Shift+Tab and F6 give the keyboard back to the control
    // that had it, and the Tab order never includes a cell.
    void keyboardLeavesWhereItCameFrom_data() {
        QTest::addColumn<QKeyCombination>("leave");
        QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
        QTest::newRow("Tab") << QKeyCombination(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << QKeyCombination(Qt::ShiftModifier | Qt::Key_Backtab);
        QTest::newRow("F6") << QKeyCombination(Qt::Key_F6);
    }

    void keyboardLeavesWhereItCameFrom() {
        QFETCH(QKeyCombination, leave);

        test_support::TestForm1 form;
        showActive(form.window);
        control<QWidget>(form.window, u"class", 2).setFocus();
        keys(form.window, {Qt::Key_F6, Qt::Key_Down});
        QCOMPARE(focused(), QStringLiteral("coord(10)"));
        keys(form.window, {leave});
        QCOMPARE(focused(), QStringLiteral("class(2)"));
        // Back in, the cursor stands where it was left.
        keys(form.window, {Qt::Key_F6});
        QCOMPARE(focused(), QStringLiteral("coord(10)"));
        keys(form.window, {Qt::Key_Escape, Qt::Key_Tab});
        QCOMPARE(focused(), QStringLiteral("charname(3)"));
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

    void firstCellExplainsTheKeys() {
        test_support::TestForm1 form;
        const QString hint = cell(form.window, 0).toolTip();
        QVERIFY2(hint.contains(QStringLiteral("F6")), qPrintable(hint));
        QVERIFY2(hint.contains(QStringLiteral("Space")), qPrintable(hint));
    }
};

ISOLATED_TEST_MAIN(Form1FormationTest)
#include "form1_formation_test.moc"

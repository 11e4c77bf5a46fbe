#include "tests/ui/main/formation_driver.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"
#include "tests/ui/main/shown_note.h"
#include "ui/main/coord_box.h"

#include <QAction>
#include <QTest>
#include <QWindow>

#include <algorithm>

using test_support::cell;
using test_support::click;
using test_support::control;
using test_support::focused;
using test_support::keys;
using test_support::Look;
using test_support::showActive;
using test_support::shownLabels;
using test_support::shownNote;
using test_support::startLabels;
using test_support::verifyLook;

namespace {

// The cells marked as where a dragged character would go.
QList<int> dropTargets(const main_window::Form1& window) {
    QList<int> marked;
    for (int i = 0; i < party::kCellCount; ++i) {
        if (qobject_cast<const main_window::CoordBox*>(&cell(window, i))->isDropTarget()) {
            marked << i;
        }
    }
    return marked;
}

int paintedPixels(QWidget& box, const QColor& colour) {
    const QImage painted = box.grab().toImage();
    int count = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            count += painted.pixelColor(x, y) == colour ? 1 : 0;
        }
    }
    return count;
}

}  // namespace

// The formation driven by the keyboard, by whole presses and by drags. What it paints,
// and presses at a cell's edges, are in form1_formation_screen_test, which
// runs at several screen scalings.
class Form1FormationTest : public QObject {
    Q_OBJECT

private slots:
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

    // A press on an occupied cell, held and let go over another, makes the
    // exchange two presses make, as one step; let go on the same cell or
    // off the formation, or begun on an empty cell or with a press that
    // already made an exchange, it does no more than the press.
    void dragExchanges_data() {
        QTest::addColumn<QList<int>>("clicksFirst");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // -1: a name box, off the formation
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("undoText");

        QTest::newRow("onto another character")
            << QList<int>{} << 0 << 16 << startLabels({{0, "5"}, {16, "4"}}) << -1
            << "&Undo exchange of 4 and 5";
        QTest::newRow("onto an empty cell")
            << QList<int>{} << 9 << 11 << startLabels({{9, ""}, {11, "6"}}) << -1
            << "&Undo move of 6";
        QTest::newRow("back onto the same cell")
            << QList<int>{} << 9 << 9 << startLabels() << 9 << "&Undo";
        QTest::newRow("off the formation")
            << QList<int>{} << 9 << -1 << startLabels() << 9 << "&Undo";
        QTest::newRow("from an empty cell")
            << QList<int>{} << 1 << 16 << startLabels() << 1 << "&Undo";
        QTest::newRow("from the second press of an exchange")
            << QList<int>{0} << 16 << 9 << startLabels({{0, "5"}, {16, "4"}}) << -1
            << "&Undo exchange of 4 and 5";
    }

    void dragExchanges() {
        QFETCH(QList<int>, clicksFirst);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, labels);
        QFETCH(int, selected);
        QFETCH(QString, undoText);

        test_support::TestForm1 form;
        showActive(form.window);
        for (const int i : clicksFirst) {
            click(form.window, i);
        }
        QWindow* window = form.window.windowHandle();
        const auto at = [&form](int i) {
            return i < 0 ? control<QWidget>(form.window, u"charname", 0).geometry().center()
                         : cell(form.window, i).geometry().center();
        };
        // A pointer passing over cells with no button held marks none.
        QTest::mouseMove(window, at(to == 9 ? 11 : 9));
        QCOMPARE(dropTargets(form.window), QList<int>{});

        QTest::mousePress(window, Qt::LeftButton, {}, at(from));
        QTest::mouseMove(window, at(from) + QPoint(3, 0));
        QCOMPARE(dropTargets(form.window), QList<int>{});
        QTest::mouseMove(window, at(to));
        const bool dragging = form.window.model().selectedCell() == from &&
                              !cell(form.window, from).text().isEmpty() && to >= 0 && to != from;
        QCOMPARE(dropTargets(form.window), dragging ? QList<int>{to} : QList<int>{});
        if (dragging) {
            QVERIFY(paintedPixels(cell(form.window, to), QColor(0, 0, 127)) > 0);
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(to));

        QCOMPARE(shownLabels(form.window), labels);
        QCOMPARE(form.window.model().selectedCell(), selected);
        QCOMPARE(dropTargets(form.window), QList<int>{});
        if (dragging) {
            QCOMPARE(paintedPixels(cell(form.window, to), QColor(0, 0, 127)), 0);
            verifyLook(form.window, from, Look::Normal);
        }
        const auto actions = form.window.actions();
        const auto undoAction =
            std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
                return action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z));
            });
        QVERIFY(undoAction != actions.end());
        QAction* undo = *undoAction;
        QCOMPARE(undo->text(), undoText);
        undo->trigger();
        QCOMPARE(shownLabels(form.window), startLabels());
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
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Down,  Qt::Key_Space,
                                      Qt::Key_Up, Qt::Key_Up,   Qt::Key_Return}
            << startLabels({{9, ""}, {11, "6"}}) << -1 << QStringLiteral("coord(9)");
        QTest::newRow("along the row to the right and back")
            << QList<QKeyCombination>{Qt::Key_F6,   Qt::Key_Right, Qt::Key_Right, Qt::Key_Enter,
                                      Qt::Key_Left, Qt::Key_Left,  Qt::Key_Space}
            << startLabels({{9, ""}, {17, "6"}}) << -1 << QStringLiteral("coord(9)");
        QTest::newRow("the corner keys go diagonally")
            << QList<QKeyCombination>{Qt::Key_F6,    Qt::Key_Home,     Qt::Key_Home,
                                      Qt::Key_Space, Qt::Key_PageDown, Qt::Key_End}
            << startLabels() << 0 << QStringLiteral("coord(1)");
        QTest::newRow("the keypad's digits with Num Lock")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::KeypadModifier | Qt::Key_8,
                                      Qt::KeypadModifier | Qt::Key_9, Qt::Key_Space}
            << startLabels() << 12 << QStringLiteral("coord(12)");
        QTest::newRow("the edge stops the cursor")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Up,     Qt::Key_Up,   Qt::Key_Up,
                                      Qt::Key_Up, Qt::Key_PageUp, Qt::Key_Space}
            << startLabels() << 7 << QStringLiteral("coord(7)");
        QTest::newRow("other keys do nothing")
            << QList<QKeyCombination>{Qt::Key_F6,
                                      Qt::Key_A,
                                      Qt::ControlModifier | Qt::Key_A,
                                      Qt::Key_Backspace,
                                      Qt::Key_Delete,
                                      Qt::Key_5}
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

    // A screen reader says nothing when the focused cell's occupant changes
    // under it, so the window's note tells who now stands there; presses
    // by the mouse change no focused cell and need no note.
    void anExchangeByKeyboardSaysWhoNowStandsThere_data() {
        QTest::addColumn<QList<QKeyCombination>>("typed");
        QTest::addColumn<QString>("note");

        QTest::newRow("onto an empty cell")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down,
                                      Qt::Key_Return}
            << QStringLiteral("Character 6, fighter");
        QTest::newRow("away from the cursor's cell")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Down, Qt::Key_Down,  Qt::Key_Space,
                                      Qt::Key_Up, Qt::Key_Up,   Qt::Key_Return}
            << QStringLiteral("empty");
        QTest::newRow("a selection alone")
            << QList<QKeyCombination>{Qt::Key_F6, Qt::Key_Space} << QString();
    }

    void anExchangeByKeyboardSaysWhoNowStandsThere() {
        QFETCH(QList<QKeyCombination>, typed);
        QFETCH(QString, note);

        test_support::TestForm1 form;
        showActive(form.window);
        keys(form.window, typed);
        QCOMPARE(shownNote(form.window), note);
    }

    void anExchangeByMouseLeavesTheNoteAlone() {
        test_support::TestForm1 form;
        showActive(form.window);
        click(form.window, 9);
        click(form.window, 11);
        QCOMPARE(shownLabels(form.window), startLabels({{9, ""}, {11, "6"}}));
        QCOMPARE(shownNote(form.window), QString());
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

    void firstCellExplainsTheKeys() {
        test_support::TestForm1 form;
        const QString hint = cell(form.window, 0).toolTip();
        QVERIFY2(hint.contains(QStringLiteral("F6")), qPrintable(hint));
        QVERIFY2(hint.contains(QStringLiteral("Space")), qPrintable(hint));
    }
};

ISOLATED_TEST_MAIN(Form1FormationTest)
#include "form1_formation_test.moc"

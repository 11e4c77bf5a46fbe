#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/test_main.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using main_window::Form1;
using test_support::control;

namespace {

QAccessibleInterface& spoken(QWidget& widget) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget);
    Q_ASSERT(found != nullptr);
    return *found;
}

QAccessibleInterface& cell(const Form1& window, int i) {
    return spoken(control<QLineEdit>(window, u"coord", i));
}

void click(Form1& window, int i) {
    auto& box = control<QLineEdit>(window, u"coord", i);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, box.mapTo(&window, QPoint(8, 9)));
}

}  // namespace

class Form1AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void charactersAreNamed() {
        test_support::TestForm1 form;
        for (int k = 0; k < party::kSlotCount; ++k) {
            QAccessibleInterface& name = spoken(control<QLineEdit>(form.window, u"charname", k));
            QCOMPARE(name.text(QAccessible::Name), QStringLiteral("Character %1 name").arg(k + 1));
            QCOMPARE(name.role(), QAccessible::EditableText);
            QCOMPARE(name.text(QAccessible::Description), QStringLiteral("At most 8 characters"));

            // Qt on Linux speaks a drop-down list's value as its name, and
            // its purpose through the label that names it; elsewhere the
            // name it is given.
            auto& list = control<QComboBox>(form.window, u"class", k);
            QCOMPARE(list.accessibleName(), QStringLiteral("Character %1 class").arg(k + 1));
            QCOMPARE(spoken(list).role(), QAccessible::ComboBox);
            const auto labels = spoken(list).relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.front().first->text(QAccessible::Name),
                     QStringLiteral("Character %1").arg(k + 1));
        }
        QAccessibleInterface& save =
            spoken(control<QPushButton>(form.window, QStringLiteral("save")));
        QCOMPARE(save.text(QAccessible::Name), QStringLiteral("save & exit"));
        QCOMPARE(save.role(), QAccessible::Button);
    }

    void cellsTellPlaceValueAndState_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("number");

        QTest::newRow("centre") << 9 << "Cell at column 0, row 0"
                                << "character 6" << 6;
        QTest::newRow("top of an odd column") << 3 << "Cell at column -1, row -2"
                                              << "character 2" << 2;
        QTest::newRow("empty") << 18 << "Cell at column 2, row 1"
                               << "empty" << 0;
    }

    void cellsTellPlaceValueAndState() {
        QFETCH(int, cell);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, number);

        test_support::TestForm1 form;
        QAccessibleInterface& spokenCell = ::cell(form.window, cell);
        QCOMPARE(spokenCell.text(QAccessible::Name), name);
        QCOMPARE(spokenCell.text(QAccessible::Value), value);
        QVERIFY(!spokenCell.text(QAccessible::Description).isEmpty());
        QCOMPARE(spokenCell.role(), QAccessible::Button);
        QVERIFY(spokenCell.state().selectable);
        QVERIFY(!spokenCell.state().selected);
        QVERIFY(spokenCell.valueInterface() != nullptr);
        QCOMPARE(spokenCell.valueInterface()->currentValue().toInt(), number);
        QCOMPARE(spokenCell.valueInterface()->minimumValue().toInt(), 0);
        QCOMPARE(spokenCell.valueInterface()->maximumValue().toInt(), 8);
    }

    // What a press changes, readers learn: the selection, then on the
    // second press the cell that lost it and the two new values. (That Qt
    // announces the changes takes a real reader: tests/e2e/at-spi-check.)
    void pressesChangeSelectionAndValues() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));

        click(form.window, 9);
        QVERIFY(cell(form.window, 9).state().selected);
        click(form.window, 11);
        QVERIFY(!cell(form.window, 9).state().selected);
        QVERIFY(!cell(form.window, 11).state().selected);
        QCOMPARE(cell(form.window, 9).text(QAccessible::Value), QStringLiteral("empty"));
        QCOMPARE(cell(form.window, 9).valueInterface()->currentValue().toInt(), 0);
        QCOMPARE(cell(form.window, 11).text(QAccessible::Value), QStringLiteral("character 6"));
        QCOMPARE(cell(form.window, 11).valueInterface()->currentValue().toInt(), 6);
    }

    // A screen reader's "press" is a press of the cell.
    void pressActionPressesTheCell() {
        test_support::TestForm1 form;
        QAccessibleActionInterface* first = cell(form.window, 0).actionInterface();
        QVERIFY(first != nullptr);
        QCOMPARE(first->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        first->doAction(QAccessibleActionInterface::pressAction());
        cell(form.window, 16)
            .actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(cell(form.window, 0).text(QAccessible::Value), QStringLiteral("character 5"));
        QCOMPARE(cell(form.window, 16).text(QAccessible::Value), QStringLiteral("character 4"));
    }

    // The keyboard cursor is the focus, which readers follow from cell to
    // cell; the cells stay focusable for them though outside the Tab order.
    void keyboardCursorIsTheFocus() {
        test_support::TestForm1 form;
        form.window.show();
        QApplication::setActiveWindow(&form.window);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));

        QVERIFY(cell(form.window, 9).state().focusable);
        QVERIFY(!cell(form.window, 9).state().focused);
        QTest::keyClick(form.window.windowHandle(), Qt::Key_F6);
        QVERIFY(cell(form.window, 9).state().focused);
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Down);
        QVERIFY(cell(form.window, 10).state().focused);
        QVERIFY(!cell(form.window, 9).state().focused);
    }
};

ISOLATED_TEST_MAIN(Form1AccessibilityTest)
#include "form1_accessibility_test.moc"

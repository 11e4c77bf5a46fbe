#include "tests/ui/main/formation_driver.h"

#include "tests/support/shown_tool_tip.h"
#include "tests/support/test_main.h"
#include "ui/main/rules/cell_occupant.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using main_window::Form1;
using test_support::click;
using test_support::control;
using test_support::showActive;

namespace {

QAccessibleInterface& spoken(QWidget& widget) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&widget);
    Q_ASSERT(found != nullptr);
    return *found;
}

QAccessibleInterface& cell(const Form1& window, int i) {
    return spoken(control<QLineEdit>(window, u"coord", i));
}

const QString kPressHint =
    QStringLiteral("Press to select it, then press another cell to exchange the two.");

// A cell tells `who` stands on it, in its tooltip and to screen readers.
void verifyTold(const Form1& window, int i, const QString& who) {
    QCOMPARE(control<QLineEdit>(window, u"coord", i).toolTip(), who);
    QCOMPARE(cell(window, i).text(QAccessible::Value), who);
    QCOMPARE(cell(window, i).text(QAccessible::Description),
             who + u'\n' + main_window::wherePlaced(i) + u'\n' + kPressHint);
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
            QVERIFY2(name.text(QAccessible::Description).startsWith(u"At most 8 characters"),
                     qPrintable(name.text(QAccessible::Description)));
            // Where a player starts, the way into the formation.
            QCOMPARE(name.text(QAccessible::Description).contains(u"F6"), k == 0);

            // A drop-down list is named by its purpose and the class it
            // shows, which it also gives as its value and its place in the
            // list.
            auto& list = control<QComboBox>(form.window, u"class", k);
            QCOMPARE(list.accessibleName(), QStringLiteral("Character %1 class").arg(k + 1));
            QCOMPARE(spoken(list).role(), QAccessible::ComboBox);
            QCOMPARE(spoken(list).text(QAccessible::Name),
                     QStringLiteral("Character %1 class, fighter").arg(k + 1));
            QCOMPARE(spoken(list).text(QAccessible::Value), QStringLiteral("fighter"));
            QVERIFY(spoken(list).relations(QAccessible::Label).isEmpty());
        }
        QAccessibleInterface& save =
            spoken(control<QPushButton>(form.window, QStringLiteral("save")));
        QCOMPARE(save.text(QAccessible::Name), QStringLiteral("save & exit"));
        QCOMPARE(save.role(), QAccessible::Button);
    }

    // A class list tells its new class, and a reader may set it.
    void classListsTellTheirClass() {
        test_support::TestForm1 form;
        auto& list = control<QComboBox>(form.window, u"class", 3);
        list.setCurrentText(QStringLiteral("mage"));
        QCOMPARE(spoken(list).text(QAccessible::Name), QStringLiteral("Character 4 class, mage"));
        QAccessibleValueInterface* value = spoken(list).valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toInt(), 1);
        QCOMPARE(value->maximumValue().toInt(), 1);
        value->setCurrentValue(0);
        QCOMPARE(form.window.model().slot(3).class_, QStringLiteral("fighter"));
    }

    void nameBoxesAnswerEveryTextQuery_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("boundary");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        const int word = QAccessible::WordBoundary;
        const int line = QAccessible::LineBoundary;
        const int character = QAccessible::CharBoundary;
        // The question that made Qt's own answer spin for good.
        QTest::newRow("word at the end") << "Anna" << 4 << word << "Anna" << "" << "";
        // The line read on focus, with the cursor after the name.
        QTest::newRow("line at the end") << "Anna" << 4 << line << "Anna" << "" << "";
        QTest::newRow("line at the start") << "Anna" << 0 << line << "Anna" << "" << "";
        QTest::newRow("character at the end") << "Anna" << 4 << character << "" << "a" << "";
        QTest::newRow("character inside") << "Anna" << 1 << character << "n" << "A" << "n";
        QTest::newRow("first word") << "Bo Al" << 1 << word << "Bo " << "" << "Al";
        QTest::newRow("last word") << "Bo Al" << 5 << word << "Al" << "Bo " << "";
        QTest::newRow("the space") << "Bo Al" << 2 << word << "Bo " << "" << "Al";
        QTest::newRow("empty, word") << "" << 0 << word << "" << "" << "";
        QTest::newRow("empty, line") << "" << 0 << line << "" << "" << "";
        QTest::newRow("past the end") << "Anna" << 9 << word << "Anna" << "" << "";
        QTest::newRow("before the start") << "Anna" << -1 << character << "A" << "" << "n";
    }

    // Through the interface a screen reader's questions arrive by; each gets
    // its answer at once.
    void nameBoxesAnswerEveryTextQuery() {
        QFETCH(QString, name);
        QFETCH(int, offset);
        QFETCH(int, boundary);
        QFETCH(QString, at);
        QFETCH(QString, before);
        QFETCH(QString, after);

        test_support::TestForm1 form;
        auto& box = control<QLineEdit>(form.window, u"charname", 0);
        box.setText(name);
        QAccessibleTextInterface* text = spoken(box).textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), name.size());
        const auto type = static_cast<QAccessible::TextBoundaryType>(boundary);
        int start = -2;
        int end = -2;
        QCOMPARE(text->textAtOffset(offset, type, &start, &end), at);
        QCOMPARE(name.mid(start, end - start), at);
        QCOMPARE(text->textBeforeOffset(offset, type, &start, &end), before);
        QCOMPARE(name.mid(start, end - start), before);
        QCOMPARE(text->textAfterOffset(offset, type, &start, &end), after);
        QCOMPARE(name.mid(start, end - start), after);
    }

    // A reader's edits are typed text to the box: the same rules apply.
    void nameBoxEditsKeepTheRules() {
        test_support::TestForm1 form;
        auto& box = control<QLineEdit>(form.window, u"charname", 2);
        QAccessibleEditableTextInterface* edit = spoken(box).editableTextInterface();
        QVERIFY(edit != nullptr);
        edit->insertText(0, QStringLiteral("Bo"));
        edit->insertText(2, QStringLiteral("rin"));
        QCOMPARE(form.window.model().slot(2).name, QStringLiteral("Borin"));
        edit->replaceText(0, 2, QStringLiteral("Ka"));
        QCOMPARE(box.text(), QStringLiteral("Karin"));
        edit->insertText(5, QStringLiteral("\u03A9"));
        QCOMPARE(box.text(), QStringLiteral("Karin"));
        edit->insertText(5, QStringLiteral("abcdefgh"));
        QCOMPARE(box.text(), QStringLiteral("Karinabc"));
        edit->deleteText(0, 8);
        QCOMPARE(box.text(), QString());
    }

    void cellsTellPlaceValueAndState_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("number");

        QTest::newRow("centre") << 9 << "Cell at column 0, row 0"
                                << "Character 6, fighter" << 6;
        QTest::newRow("top of an odd column") << 3 << "Cell at column -1, row -2"
                                              << "Character 2, fighter" << 2;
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
        QCOMPARE(spokenCell.text(QAccessible::Description),
                 value + u'\n' + main_window::wherePlaced(cell) + u'\n' + kPressHint);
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
        QCOMPARE(cell(form.window, 11).text(QAccessible::Value),
                 QStringLiteral("Character 6, fighter"));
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
        QCOMPARE(cell(form.window, 0).text(QAccessible::Value),
                 QStringLiteral("Character 5, fighter"));
        QCOMPARE(cell(form.window, 16).text(QAccessible::Value),
                 QStringLiteral("Character 4, fighter"));
    }

    // Who stands on a cell follows the party: a name, a class, a move, and
    // each undone.
    void cellsTellWhoStandsThere() {
        test_support::TestForm1 form;
        showActive(form.window);
        const QString brakka = QStringLiteral("Character 6, Brakka, mage");

        QTest::keyClicks(&control<QLineEdit>(form.window, u"charname", 5),
                         QStringLiteral("Brakka"));
        control<QComboBox>(form.window, u"class", 5).setCurrentText(QStringLiteral("mage"));
        verifyTold(form.window, 9, brakka);
        click(form.window, 9);
        click(form.window, 11);
        verifyTold(form.window, 11, brakka);
        verifyTold(form.window, 9, QStringLiteral("empty"));

        QTest::keyClick(form.window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        verifyTold(form.window, 9, brakka);
        verifyTold(form.window, 11, QStringLiteral("empty"));
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        verifyTold(form.window, 9, QStringLiteral("Character 6, Brakka, fighter"));
        QTest::keyClick(form.window.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        verifyTold(form.window, 9, QStringLiteral("Character 6, fighter"));
    }

    // The first cell's tooltip tells who stands there, then the keys, also
    // after a move.
    void theFirstCellTellsWhoAndTheKeys() {
        test_support::TestForm1 form;
        showActive(form.window);
        const auto& first = control<QLineEdit>(form.window, u"coord", 0);
        QVERIFY2(first.toolTip().startsWith(QStringLiteral("Character 4, fighter\n\nPress a cell")),
                 qPrintable(first.toolTip()));
        QVERIFY2(first.toolTip().contains(QStringLiteral("F6")), qPrintable(first.toolTip()));
        click(form.window, 0);
        click(form.window, 16);
        QVERIFY2(first.toolTip().startsWith(QStringLiteral("Character 5, fighter\n\nPress a cell")),
                 qPrintable(first.toolTip()));
        QVERIFY2(first.toolTip().contains(QStringLiteral("Ctrl+Z")), qPrintable(first.toolTip()));
        QCOMPARE(cell(form.window, 0).text(QAccessible::Description),
                 QStringLiteral("Character 5, fighter\ncolumn 1 of 5 from the left, cell 1 of 3 "
                                "from the top\n") +
                     kPressHint);
    }

    void namesShowAsTyped_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("name");

        QTest::newRow("a tag") << 9 << 5 << "<b>Bo";
        QTest::newRow("a tag alone") << 9 << 5 << "<hr>";
        QTest::newRow("an entity") << 9 << 5 << "&lt;b>";
        QTest::newRow("a tag on the first cell") << 0 << 3 << "<i>Ann";
        QTest::newRow("less than") << 9 << 5 << "a<b";
        QTest::newRow("ampersand") << 9 << 5 << "Bo & Al";
    }

    // Qt would show a tooltip that looks like markup as markup.
    void namesShowAsTyped() {
        QFETCH(int, cell);
        QFETCH(int, slot);
        QFETCH(QString, name);

        test_support::TestForm1 form;
        showActive(form.window);
        QTest::keyClicks(&control<QLineEdit>(form.window, u"charname", slot), name);
        const QString who =
            QStringLiteral("Character %1, ").arg(slot + 1) + name + QStringLiteral(", fighter");
        const QString shown =
            test_support::shownToolTip(control<QLineEdit>(form.window, u"coord", cell).toolTip());
        QVERIFY2(cell == 0 ? shown.startsWith(who + u'\n') : shown == who, qPrintable(shown));
        QCOMPARE(::cell(form.window, cell).text(QAccessible::Value), who);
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

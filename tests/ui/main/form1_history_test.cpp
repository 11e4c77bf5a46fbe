#include "tests/ui/main/formation_driver.h"

#include "party/random_party.h"
#include "tests/support/modal_driver.h"
#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"
#include "ui/main/rules/cell_occupant.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using main_window::Form1;
using test_support::cell;
using test_support::control;
using test_support::startLabels;

namespace {

// One thing the user does, as the keyboard and the mouse deliver it.
struct Step {
    enum class Kind {
        Press,         // a formation cell, with the mouse
        Type,          // into a name box, focusing it first; '\b' is Backspace
        Choose,        // a class, with the keyboard in the focused list
        Tab,           // the focus moves on
        Undo,          // Ctrl+Z, wherever the focus is
        Redo,          // Ctrl+Shift+Z
        RedoY,         // Ctrl+Y
        NewParty,      // Ctrl+R: the whole party replaced at once; asks when target is 1
        Open,          // the whole party opened from a file
        CancelSave,    // "save & exit", then Cancel in the dialog
        ResetHistory,  // the party on screen opened from a file: a history of its own
    };
    Kind kind;
    int target = 0;
    QString text;
};

Step press(int cell) {
    return {Step::Kind::Press, cell, {}};
}
Step type(int slot, const char* text) {
    return {Step::Kind::Type, slot, QString::fromUtf8(text)};
}
Step choose(int slot, const char* option) {
    return {Step::Kind::Choose, slot, QString::fromUtf8(option)};
}
Step tab() {
    return {Step::Kind::Tab, 0, {}};
}
Step undo() {
    return {Step::Kind::Undo, 0, {}};
}
Step redo() {
    return {Step::Kind::Redo, 0, {}};
}
Step redoWithY() {
    return {Step::Kind::RedoY, 0, {}};
}
// Over names typed, the window asks first; the user lets them go.
Step newParty(bool overNames = false) {
    return {Step::Kind::NewParty, overNames ? 1 : 0, {}};
}
Step open() {
    return {Step::Kind::Open, 0, {}};
}
Step cancelSave() {
    return {Step::Kind::CancelSave, 0, {}};
}
Step resetHistory() {
    return {Step::Kind::ResetHistory, 0, {}};
}

// The party a NewParty or Open step shows, the test window's random party:
// every kind of content differs from the start-up party's.
party::PartyModel anotherParty() {
    return party::randomParty(test_support::kTestSeed);
}

QStringList names(std::initializer_list<std::pair<int, QString>> given = {}) {
    QStringList all(party::kSlotCount);
    for (const auto& [slot, name] : given) {
        all[slot] = name;
    }
    return all;
}

QStringList labelsOf(const party::PartyModel& party) {
    QStringList all;
    for (int i = 0; i < party::kCellCount; ++i) {
        all << party.cell(i).label;
    }
    return all;
}
QStringList namesOf(const party::PartyModel& party) {
    QStringList all;
    for (int k = 0; k < party::kSlotCount; ++k) {
        all << party.slot(k).name;
    }
    return all;
}
QList<int> magesOf(const party::PartyModel& party) {
    QList<int> all;
    for (int k = 0; k < party::kSlotCount; ++k) {
        if (party.slot(k).class_ == u"mage") {
            all << k;
        }
    }
    return all;
}

QLineEdit& charname(const Form1& window, int k) {
    return control<QLineEdit>(window, u"charname", k);
}
QComboBox& classList(const Form1& window, int k) {
    return control<QComboBox>(window, u"class", k);
}

void keyToFocus(Form1& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window, key, modifiers);
}

void focus(QWidget& control) {
    if (!control.hasFocus()) {
        QTest::mouseClick(&control, Qt::LeftButton);
    }
    QVERIFY(control.hasFocus());
}

void run(test_support::TestForm1& form, const Step& step) {
    Form1& window = form.window;
    switch (step.kind) {
    case Step::Kind::Press:
        test_support::click(window, step.target);
        break;
    case Step::Kind::Type:
        focus(charname(window, step.target));
        for (const QChar c : step.text) {
            if (c == u'\b') {
                keyToFocus(window, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            }
        }
        break;
    case Step::Kind::Choose:
        classList(window, step.target).setFocus(Qt::TabFocusReason);
        keyToFocus(window, step.text == u"mage" ? Qt::Key_End : Qt::Key_Home);
        QCOMPARE(classList(window, step.target).currentText(), step.text);
        break;
    case Step::Kind::Tab:
        keyToFocus(window, Qt::Key_Tab);
        break;
    case Step::Kind::Undo:
        keyToFocus(window, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Step::Kind::Redo:
        keyToFocus(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        break;
    case Step::Kind::RedoY:
        keyToFocus(window, Qt::Key_Y, Qt::ControlModifier);
        break;
    case Step::Kind::NewParty:
        if (step.target == 1) {
            form.machine.prompts.expectMessage(
                {QStringLiteral("Replace the party on screen with a random one?"),
                 platform::MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Random Party")},
                platform::MessageButton::Discard);
        }
        keyToFocus(window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(form.machine.prompts.unusedAnswers(), 0);
        break;
    case Step::Kind::Open:
        form.open(anotherParty());
        break;
    case Step::Kind::CancelSave: {
        bool asked = false;
        test_support::whenModalShown([&asked](QWidget& dialog) {
            asked = true;
            dialog.close();
        });
        QTest::mouseClick(&control<QPushButton>(window, QStringLiteral("save")), Qt::LeftButton);
        QVERIFY(asked);
        QVERIFY(window.isVisible());
        test_support::showActive(window);
        break;
    }
    case Step::Kind::ResetHistory:
        form.open(party::PartyModel(window.model()));
        break;
    }
}

// Each cell tells who stands on it, as the model has it, in its tooltip
// (the first cell's goes on with the keys) and to screen readers.
void verifyToldOccupants(const Form1& window) {
    for (int i = 0; i < party::kCellCount; ++i) {
        const QString who = main_window::whoStandsOn(window.model(), i);
        QLineEdit& box = cell(window, i);
        const QString which = QStringLiteral("cell %1: %2").arg(i).arg(box.toolTip());
        QVERIFY2(
            i == 0 ? box.toolTip().startsWith(who + QStringLiteral("\n\n")) : box.toolTip() == who,
            qPrintable(which));
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&box);
        QCOMPARE(spoken->text(QAccessible::Value), who);
        QVERIFY2(spoken->text(QAccessible::Description).startsWith(who + u'\n'), qPrintable(which));
    }
}

// The model holds what the window shows, and both hold what is expected;
// only the selected cell shows the selected look.
void verifyParty(const Form1& window, const QStringList& labels, const QStringList& names,
                 const QList<int>& mages, int selected) {
    const party::PartyModel& model = window.model();
    for (int i = 0; i < party::kCellCount; ++i) {
        QCOMPARE(model.cell(i).label, labels.at(i));
        QCOMPARE(cell(window, i).text(), labels.at(i));
        const bool looksSelected =
            cell(window, i).palette().color(QPalette::Base) == QColor(0, 0, 127);
        QVERIFY2(looksSelected == (i == selected), qPrintable(QStringLiteral("cell %1").arg(i)));
    }
    for (int k = 0; k < party::kSlotCount; ++k) {
        const QString class_ =
            mages.contains(k) ? QStringLiteral("mage") : QStringLiteral("fighter");
        QCOMPARE(model.slot(k).name, names.at(k));
        QCOMPARE(charname(window, k).text(), names.at(k));
        QCOMPARE(model.slot(k).class_, class_);
        QCOMPARE(classList(window, k).currentText(), class_);
    }
    QCOMPARE(model.selectedCell(), selected);
    verifyToldOccupants(window);
}

struct ShownWindow {
    test_support::TestForm1 form;

    ShownWindow() { test_support::showActive(form.window); }
};

}  // namespace

Q_DECLARE_METATYPE(Step)

class Form1HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void editSequences_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("mages");
        QTest::addColumn<int>("selected");

        const QStringList exchanged = startLabels({{0, "5"}, {16, "4"}});
        const QList<int> noMages;

        QTest::newRow("nothing to undo")
            << QList<Step>{undo(), redo()} << startLabels() << names() << noMages << -1;
        QTest::newRow("an exchange, undone") << QList<Step>{press(0), press(16), undo()}
                                             << startLabels() << names() << noMages << -1;
        QTest::newRow("an exchange, undone and redone")
            << QList<Step>{press(0), press(16), undo(), redo()} << exchanged << names() << noMages
            << -1;
        QTest::newRow("Ctrl+Y redoes too") << QList<Step>{press(0), press(16), undo(), redoWithY()}
                                           << exchanged << names() << noMages << -1;
        QTest::newRow("a move to an empty cell, undone")
            << QList<Step>{press(9), press(11), undo()} << startLabels() << names() << noMages
            << -1;
        QTest::newRow("a name burst is one step")
            << QList<Step>{type(2, "Ann"), undo()} << startLabels() << names() << noMages << -1;
        QTest::newRow("a name burst, undone and redone")
            << QList<Step>{type(2, "Anx\be"), undo(), redo()} << startLabels()
            << names({{2, "Ane"}}) << noMages << -1;
        QTest::newRow("a burst that ends where it began is no step")
            << QList<Step>{press(0), press(16), type(2, "Ab\b\b"), undo()} << startLabels()
            << names() << noMages << -1;
        QTest::newRow("the focus leaving ends a burst")
            << QList<Step>{type(2, "Ann"), tab(), type(2, "a"), undo()} << startLabels()
            << names({{2, "Ann"}}) << noMages << -1;
        QTest::newRow("another box is another step")
            << QList<Step>{type(2, "Ann"), type(3, "Bob"), undo()} << startLabels()
            << names({{2, "Ann"}}) << noMages << -1;
        // The focus stays in the name box: Ctrl+Z is the window's, not the box's.
        QTest::newRow("Ctrl+Z in a name box right after an exchange")
            << QList<Step>{type(2, "Ann"), press(0), press(16), undo()} << startLabels()
            << names({{2, "Ann"}}) << noMages << -1;
        QTest::newRow("an exchange ends a burst")
            << QList<Step>{type(2, "Ann"), press(0), press(16), type(2, "a"), undo(), undo()}
            << startLabels() << names({{2, "Ann"}}) << noMages << -1;
        QTest::newRow("typing on after an undo is a new step")
            << QList<Step>{type(2, "Ann"), press(0), press(16), undo(), type(2, "a"), undo()}
            << startLabels() << names({{2, "Ann"}}) << noMages << -1;
        QTest::newRow("a class change, undone")
            << QList<Step>{choose(3, "mage"), undo()} << startLabels() << names() << noMages << -1;
        QTest::newRow("a class change, undone and redone")
            << QList<Step>{choose(3, "mage"), undo(), redo()} << startLabels() << names()
            << QList<int>{3} << -1;
        QTest::newRow("steps of every kind, back and forth")
            << QList<Step>{press(0), press(16), choose(3, "mage"), type(5, "Zed"), undo(), undo(),
                           undo(),   redo(),    redoWithY()}
            << exchanged << names() << QList<int>{3} << -1;
        QTest::newRow("a selection alone is not a step")
            << QList<Step>{press(0), press(16), undo(), press(7), redo()} << exchanged << names()
            << noMages << -1;
        QTest::newRow("taking a selection away is not a step")
            << QList<Step>{press(0), press(16), press(7), press(7), undo()} << startLabels()
            << names() << noMages << -1;
        QTest::newRow("an exchange of two empty cells is not a step")
            << QList<Step>{press(0), press(16), press(1), press(2), undo()} << startLabels()
            << names() << noMages << -1;
        QTest::newRow("undo takes the selection away")
            << QList<Step>{type(1, "Kai"), press(9), undo()} << startLabels() << names() << noMages
            << -1;
        QTest::newRow("redo takes the selection away")
            << QList<Step>{press(0), press(16), undo(), press(9), redo()} << exchanged << names()
            << noMages << -1;
        QTest::newRow("a selection survives a name change")
            << QList<Step>{press(9), type(1, "Kai")} << startLabels() << names({{1, "Kai"}})
            << noMages << 9;
        QTest::newRow("a new step drops what could be redone")
            << QList<Step>{press(0), press(16), undo(), type(1, "X"), redo()} << startLabels()
            << names({{1, "X"}}) << noMages << -1;
        QTest::newRow("a new party is one step")
            << QList<Step>{type(2, "Ann"), press(9), newParty(true), undo()} << startLabels()
            << names({{2, "Ann"}}) << noMages << -1;
        QTest::newRow("a new party, undone and redone")
            << QList<Step>{newParty(), undo(), redo()} << labelsOf(anotherParty())
            << namesOf(anotherParty()) << magesOf(anotherParty()) << -1;
        QTest::newRow("a new party takes the selection away")
            << QList<Step>{press(9), newParty()} << labelsOf(anotherParty())
            << namesOf(anotherParty()) << magesOf(anotherParty()) << -1;
        QTest::newRow("a cancelled save leaves the history as it was")
            << QList<Step>{type(2, "Ann"), press(0), press(16), undo(),
                           cancelSave(),   redo(),   undo(),    undo()}
            << startLabels() << names() << noMages << -1;
        QTest::newRow("an opened party starts a history of its own")
            << QList<Step>{press(0), press(16), type(2, "Ann"), press(9), open(), undo(), redo()}
            << labelsOf(anotherParty()) << namesOf(anotherParty()) << magesOf(anotherParty()) << -1;
        QTest::newRow("a fresh history has nothing to undo")
            << QList<Step>{press(0), press(16), type(2, "Ann"), resetHistory(), undo()} << exchanged
            << names({{2, "Ann"}}) << noMages << -1;
    }

    void editSequences() {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, mages);
        QFETCH(int, selected);

        ShownWindow shown;
        for (const Step& step : steps) {
            run(shown.form, step);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
        verifyParty(shown.form.window, labels, names, mages, selected);
    }

    // The name box's own menu offers the window's undo, which takes back the
    // window's last step: here an exchange, not the typing.
    void theNameBoxMenuUndoesTheWindowsLastStep() {
        ShownWindow shown;
        Form1& window = shown.form.window;
        run(shown.form, type(2, "Ann"));
        run(shown.form, press(0));
        run(shown.form, press(16));

        QLineEdit& box = charname(window, 2);
        QStringList entries;
        QTimer::singleShot(0, [&entries] {
            QWidget* popup = QApplication::activePopupWidget();
            QVERIFY(popup != nullptr);
            QAction* undoEntry = nullptr;
            for (QAction* action : popup->actions()) {
                entries << action->text();
                if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z))) {
                    undoEntry = action;
                }
            }
            popup->close();
            QVERIFY(undoEntry != nullptr && undoEntry->isEnabled());
            undoEntry->trigger();
        });
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(4, 4),
                                    box.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&box, &menuAsked);

        // The window's Undo, naming its step.
        QVERIFY(entries.contains(QStringLiteral("&Undo exchange of 4 and 5")));
        QVERIFY(entries.contains(QStringLiteral("&Redo")));
        verifyParty(window, startLabels(), names({{2, "Ann"}}), {}, -1);
    }

    // The keys are told where the formation starts: every command's key,
    // as its menu item shows it, and both keys of redo and of the menu.
    void theFirstCellNamesTheKeys() {
        test_support::TestForm1 form;
        const QString tip = cell(form.window, 0).toolTip();
        QStringList keys{"Ctrl+O",       "Ctrl+S", "Ctrl+Shift+S", "Ctrl+R",   "Ctrl+Z",
                         "Ctrl+Shift+Z", "Ctrl+Y", "F6",           "Menu key", "Shift+F10"};
        for (const QAction* action : form.window.actions()) {
            if (!action->shortcut().isEmpty() && action->shortcut() != Qt::Key_Menu) {
                keys << action->shortcut().toString(QKeySequence::NativeText);
            }
        }
        for (const QString& key : keys) {
            QVERIFY2(tip.contains(key), qPrintable(key + QStringLiteral(" is not in: ") + tip));
        }
    }
};

ISOLATED_TEST_MAIN(Form1HistoryTest)
#include "form1_history_test.moc"

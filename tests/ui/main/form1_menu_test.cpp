#include "tests/ui/main/main_window_fixture.h"

#include <QMenu>
#include "party/random_party.h"
#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using main_window::Form1;
using test_support::control;

namespace {

constexpr std::uint64_t kSeed = 20261217;

// The main window with random parties from a fixed seed.
struct SeededForm1 {
    QTemporaryDir folder;
    test_support::TestServices machine{folder.path(), {folder.path()}};
    Form1 window{machine.services, [] { return kSeed; }};
};

QMenu& menuOf(const Form1& window) {
    return control<QMenu>(window, QStringLiteral("windowMenu"));
}

// The menu's item whose text, without its mnemonic, starts with `text`.
QAction* item(const Form1& window, const QString& text) {
    for (QAction* action : menuOf(window).actions()) {
        if (QString(action->text())
                .remove(QRegularExpression(QStringLiteral("&(?!&)")))
                .startsWith(text)) {
            return action;
        }
    }
    return nullptr;
}

// A right click at `widget`'s centre, as the window system reports it.
void rightClickMenu(QWidget& widget) {
    const QPoint at = widget.rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

}  // namespace

class Form1MenuTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        // A menu left open would take the next test's keys.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // The window's commands, each with the key that runs it without the menu.
    void itemsShowTheirKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("open") << QStringLiteral("&Open Party\u2026")
                              << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save") << QStringLiteral("Sa&ve") << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("save as") << QStringLiteral("Save &As\u2026")
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("random") << QStringLiteral("Random &Party")
                                << QKeySequence(Qt::CTRL | Qt::Key_R);
        QTest::newRow("arrange") << QStringLiteral("Arrange with the &Keyboard")
                                 << QKeySequence(Qt::Key_F6);
        QTest::newRow("save and exit") << QStringLiteral("&Save && Exit") << QKeySequence();
    }

    void itemsShowTheirKeys() {
        QFETCH(QString, text);
        QFETCH(QKeySequence, key);
        SeededForm1 form;
        const QList<QAction*> items = menuOf(form.window).actions();
        const auto found = std::find_if(items.begin(), items.end(),
                                        [&](const QAction* a) { return a->text() == text; });
        QVERIFY2(found != items.end(), qPrintable(text));
        QCOMPARE((*found)->shortcut(), key);
        QVERIFY((*found)->isShortcutVisibleInContextMenu());
        QVERIFY((*found)->isEnabled());

        // Screen readers on Linux find the key as the last of "mnemonic;
        // path; key", and read the item by its text as shown.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(*found);
        QVERIFY(spoken != nullptr && spoken->actionInterface() != nullptr);
        QCOMPARE(spoken->role(), QAccessible::MenuItem);
        QCOMPARE(spoken->text(QAccessible::Name),
                 QString(text).remove(QRegularExpression(QStringLiteral("&(?!&)"))));
        const QStringList bindings = spoken->actionInterface()->keyBindingsForAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(bindings.size(), 3);
        QCOMPARE(bindings.at(0), QString(text.at(text.indexOf(u'&') + 1).toLower()));
        QCOMPARE(bindings.at(2), key.toString(QKeySequence::NativeText));
        QCOMPARE(spoken->parent()->object(), &menuOf(form.window));
    }

    // Opening and saving first, then what changes the party on screen; the
    // command that ends the program last.
    void itemsComeInOrder() {
        SeededForm1 form;
        QStringList texts;
        for (const QAction* action : menuOf(form.window).actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        QCOMPARE(texts, (QStringList{"&Open Party\u2026", "Sa&ve", "Save &As\u2026",
                                     "Random &Party", "-", "&Undo", "&Redo", "-",
                                     "Arrange with the &Keyboard", "-", "&Save && Exit"}));
    }

    // A right click on the window's background or a label opens the menu
    // there; one on a cell presses the cell and opens nothing.
    void rightClickOpensTheMenu_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opens");
        QTest::newRow("background") << "" << true;
        QTest::newRow("label of character 1") << "Label1(0)" << true;
        QTest::newRow("label of character 8") << "Label4(1)" << true;
        QTest::newRow("a cell") << "coord(9)" << false;
    }

    void rightClickOpensTheMenu() {
        QFETCH(QString, target);
        QFETCH(bool, opens);
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget& at = target.isEmpty() ? form.window : control<QWidget>(form.window, target);

        rightClickMenu(at);
        QCOMPARE(menuOf(form.window).isVisible(), opens);
        if (opens) {
            const QPoint clicked = at.mapToGlobal(at.rect().center());
            QCOMPARE(menuOf(form.window).geometry().topLeft(), clicked);
        }
    }

    void aRightPressOnACellStaysAPress() {
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        auto& cell = control<QLineEdit>(form.window, u"coord", 9);
        QTest::mousePress(&cell, Qt::RightButton);
        QCOMPARE(form.window.model().selectedCell(), 9);
        QVERIFY(!menuOf(form.window).isVisible());
    }

    // The menu key and Shift+F10 open the menu wherever the keyboard is,
    // at the control that has it.
    void keysOpenTheMenu_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("menu key, name box") << "charname(0)" << QKeySequence(Qt::Key_Menu);
        QTest::newRow("Shift+F10, name box")
            << "charname(5)" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::newRow("Shift+F10, class list")
            << "class(2)" << QKeySequence(Qt::SHIFT | Qt::Key_F10);
        QTest::newRow("menu key, button") << "save" << QKeySequence(Qt::Key_Menu);
    }

    void keysOpenTheMenu() {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, key);
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget& focused = control<QWidget>(form.window, focus);
        focused.setFocus();
        QTRY_VERIFY(focused.hasFocus());

        QTest::keySequence(&focused, key);

        QTRY_VERIFY(menuOf(form.window).isVisible());
        QVERIFY(
            menuOf(form.window).geometry().contains(focused.mapToGlobal(focused.rect().center())));
        QTest::keyClick(&menuOf(form.window), Qt::Key_Escape);
        QTRY_VERIFY(!menuOf(form.window).isVisible());
    }

    // Chosen by the keyboard in the open menu, each item runs its command.
    void randomPartyFromTheMenu() {
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        rightClickMenu(form.window);
        QTRY_VERIFY(menuOf(form.window).isVisible());

        QTest::keyClick(&menuOf(form.window), Qt::Key_P);

        QTRY_VERIFY(!menuOf(form.window).isVisible());
        QVERIFY(form.window.model().samePartyAs(party::randomParty(kSeed)));
    }

    // The keyboard's way into the formation, from the menu: the cursor on a
    // cell, and the keys move it as after F6.
    void arrangeFromTheMenuPutsTheKeyboardOnACell() {
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        rightClickMenu(form.window);
        QTRY_VERIFY(menuOf(form.window).isVisible());

        QTest::keyClick(&menuOf(form.window), Qt::Key_K);

        QTRY_VERIFY(!menuOf(form.window).isVisible());
        auto& centre = control<QLineEdit>(form.window, u"coord", 9);
        QTRY_VERIFY(centre.hasFocus());
        QTest::keyClick(&centre, Qt::Key_Up);
        QVERIFY(control<QLineEdit>(form.window, u"coord", 8).hasFocus());
    }

    void openAndSaveFromTheMenuShowTheirDialogs_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("open") << "Open Party" << "Open File";
        QTest::newRow("save, no file yet") << "Save" << "Save File";
        QTest::newRow("save as") << "Save As" << "Save File";
        QTest::newRow("save and exit") << "Save & Exit" << "Save File";
    }

    void openAndSaveFromTheMenuShowTheirDialogs() {
        QFETCH(QString, text);
        QFETCH(QString, dialog);
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QAction* chosen = item(form.window, text);
        QVERIFY(chosen != nullptr);

        QString shown;
        test_support::whenModalShown([&](QWidget& modal) {
            shown = modal.windowTitle();
            modal.close();
        });
        chosen->trigger();
        QCOMPARE(shown, dialog);
        QVERIFY(form.window.isVisible());
    }

    // Ctrl+R asks before names typed are lost; without names it asks nothing.
    void randomPartyAsksBeforeNamesAreLost_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<platform::MessageButton>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no names") << "" << false << platform::MessageButton::Discard << true;
        QTest::newRow("a name, Discard")
            << "Bran" << true << platform::MessageButton::Discard << true;
        QTest::newRow("a name, Cancel")
            << "Bran" << true << platform::MessageButton::Cancel << false;
        QTest::newRow("spaces only, Cancel")
            << "  " << true << platform::MessageButton::Cancel << false;
    }

    void randomPartyAsksBeforeNamesAreLost() {
        QFETCH(QString, typed);
        QFETCH(bool, asked);
        QFETCH(platform::MessageButton, answer);
        QFETCH(bool, replaced);
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        auto& name = control<QLineEdit>(form.window, u"charname", 6);
        name.setFocus();
        QTest::keyClicks(&name, typed);
        QTest::mouseClick(&control<QLineEdit>(form.window, u"coord", 0), Qt::LeftButton);
        const party::PartyModel before = form.window.model();
        if (asked) {
            form.machine.prompts.expectMessage(
                {QStringLiteral("Replace the party on screen with a random one?"),
                 platform::MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Random Party")},
                answer);
        }

        QTest::keyClick(&name, Qt::Key_R, Qt::ControlModifier);

        QCOMPARE(form.machine.prompts.unusedAnswers(), 0);
        const party::PartyModel& expected = replaced ? party::randomParty(kSeed) : before;
        QVERIFY(form.window.model().samePartyAs(expected));
        QCOMPARE(form.window.model().slot(6).name == typed, !replaced);
        QCOMPARE(form.window.model().selectedCell(), replaced ? party::kNoCell : 0);
        if (replaced) {
            QCOMPARE(item(form.window, QStringLiteral("Undo"))->text(),
                     QStringLiteral("&Undo random party"));
            item(form.window, QStringLiteral("Undo"))->trigger();
            QVERIFY(form.window.model().samePartyAs(before));
        }
    }

    // Undo and Redo name the step they take, and are off with none to take.
    void undoAndRedoNameTheirStep_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("step");
        QTest::newRow("an exchange") << "exchange" << "exchange of 3 and 5";
        QTest::newRow("a move to an empty cell") << "move" << "move of 6";
        QTest::newRow("a name") << "name" << "name of Character 3";
        QTest::newRow("a class") << "class" << "class of Character 4";
        QTest::newRow("a random party") << "random" << "random party";
    }

    void undoAndRedoNameTheirStep() {
        QFETCH(QString, edit);
        QFETCH(QString, step);
        SeededForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QAction* undo = item(form.window, QStringLiteral("Undo"));
        QAction* redo = item(form.window, QStringLiteral("Redo"));
        QVERIFY(undo != nullptr && redo != nullptr);
        QCOMPARE(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        // Each system's own redo key: Ctrl+Y on Windows.
#ifdef Q_OS_WIN
        QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
#else
        QCOMPARE(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
#endif
        QVERIFY(undo->isShortcutVisibleInContextMenu() && redo->isShortcutVisibleInContextMenu());
        QVERIFY(!undo->isEnabled() && !redo->isEnabled());
        const party::PartyModel before = form.window.model();

        const auto press = [&](int cell) {
            QTest::mouseClick(&control<QLineEdit>(form.window, u"coord", cell), Qt::LeftButton);
        };
        if (edit == u"exchange") {
            press(12);
            press(16);
        } else if (edit == u"move") {
            press(9);
            press(11);
        } else if (edit == u"name") {
            QTest::keyClicks(&control<QLineEdit>(form.window, u"charname", 2),
                             QStringLiteral("Cy"));
        } else if (edit == u"class") {
            control<QComboBox>(form.window, u"class", 3).setCurrentIndex(1);
        } else {
            QTest::keyClick(&form.window, Qt::Key_R, Qt::ControlModifier);
        }

        QCOMPARE(undo->text(), QStringLiteral("&Undo ") + step);
        QVERIFY(undo->isEnabled() && !redo->isEnabled());
        undo->trigger();
        QVERIFY(form.window.model().samePartyAs(before));
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo ") + step);
        QVERIFY(!undo->isEnabled() && redo->isEnabled());
        redo->trigger();
        QVERIFY(!form.window.model().samePartyAs(before));
        QCOMPARE(undo->text(), QStringLiteral("&Undo ") + step);
    }
};

ISOLATED_TEST_MAIN(Form1MenuTest)
#include "form1_menu_test.moc"

#include "tests/ui/main/main_window_fixture.h"

#include "party/party_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/modal_driver.h"
#include "tests/support/saved_party.h"
#include "tests/support/shown_tool_tip.h"
#include "tests/support/test_main.h"
#include "tests/ui/main/shown_note.h"
#include "ui/main/window_note.h"
#include "ui/save_dialog/frm_save.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <future>

using main_window::Form1;
using test_support::control;
using test_support::fileBytes;
using test_support::shownNote;

namespace {

// Closes every modal window that shows while it lives, noting its title: a
// command that must not ask cannot hang the test.
class ModalsClosed {
public:
    ModalsClosed() {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
                titles << modal->windowTitle();
                modal->close();
            }
        });
        poll_.start(10);
    }

    QStringList titles;

private:
    QTimer poll_;
};

// Answers the save dialog with `name`, noting the name it proposed.
void answerTheSaveDialog(const QString& name, QString* proposed = nullptr) {
    test_support::whenModalShown([name, proposed](QWidget& modal) {
        QCOMPARE(modal.windowTitle(), QStringLiteral("Save File"));
        auto& box = control<QLineEdit>(modal, QStringLiteral("txtFile"));
        if (proposed != nullptr) {
            *proposed = box.text();
        }
        box.selectAll();
        QTest::keyClicks(&box, name);
        QTest::keyClick(&box, Qt::Key_Return);
    });
}

QAction& saveItem(const Form1& window) {
    const QList<QAction*> items = control<QMenu>(window, QStringLiteral("windowMenu")).actions();
    return *items.at(1);
}

// Asks for the formation's tooltip where the window's background shows
// within the formation, between its cells; what it says, its lines joined.
QString formationTip(Form1& window) {
    QRect area;
    for (int i = 0; i < party::kCellCount; ++i) {
        area |= control<QWidget>(window, u"coord", i).geometry();
    }
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (const QPoint at(x, y); window.childAt(at) == nullptr) {
                QToolTip::hideText();
                QHelpEvent help(QEvent::ToolTip, at, window.mapToGlobal(at));
                QApplication::sendEvent(&window, &help);
                if (!QToolTip::isVisible()) {
                    return {};
                }
                return test_support::shownToolTip(QToolTip::text())
                    .remove(u'\n')
                    .remove(QChar::LineSeparator);
            }
        }
    }
    return QStringLiteral("no place between the cells");
}

// The tooltip on the screen, as Qt shows it.
QLabel* shownTipLabel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"qtooltip_label" && widget->isVisible()) {
            return qobject_cast<QLabel*>(widget);
        }
    }
    return nullptr;
}

// Types into a name box once the window has the keyboard again, as the
// window system gives it back after a dialog; the box.
QLineEdit& typeName(Form1& window, int k, const QString& name) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        QTest::qFail("the window is not active", __FILE__, __LINE__);
    }
    auto& box = control<QLineEdit>(window, u"charname", k);
    box.setFocus();
    QTest::keyClicks(&box, name);
    return box;
}

}  // namespace

class Form1SaveTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QToolTip::hideText(); }

    // Ctrl+S (with no file yet) and Ctrl+Shift+S ask with the save dialog
    // from wherever the keyboard is in the window, a name box included; the
    // window stays.
    void saveKeysWorkFromEveryControl_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QKeySequence>("key");
        const QKeySequence save(Qt::CTRL | Qt::Key_S);
        const QKeySequence saveAs(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("Ctrl+S, name box") << "charname(0)" << save;
        QTest::newRow("Ctrl+S, class list") << "class(3)" << save;
        QTest::newRow("Ctrl+S, button") << "save" << save;
        QTest::newRow("Ctrl+Shift+S, name box") << "charname(7)" << saveAs;
        QTest::newRow("Ctrl+Shift+S, class list") << "class(0)" << saveAs;
    }

    void saveKeysWorkFromEveryControl() {
        QFETCH(QString, focus);
        QFETCH(QKeySequence, key);
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QWidget& focused = control<QWidget>(form.window, focus);
        focused.setFocus();
        QTRY_VERIFY(focused.hasFocus());
        answerTheSaveDialog(QStringLiteral("party"));

        QTest::keySequence(&focused, key);

        QCOMPARE(fileBytes(form.folder.filePath(QStringLiteral("party.pty"))),
                 party::encodePartyFile(form.window.model()));
        QVERIFY(form.window.isVisible());
        QCOMPARE(form.window.document().path(), form.folder.filePath(QStringLiteral("party.pty")));
    }

    // After Save As, Save writes into that file without a question; the
    // history stays, and the Save item and the formation's tooltip name the
    // file.
    void saveWritesIntoThePartysFileWithoutAQuestion() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QCOMPARE(saveItem(form.window).text(), QStringLiteral("Sa&ve"));
        QCOMPARE(formationTip(form.window),
                 QStringLiteral("Party file: none yet; Ctrl+S saves the party in one."));
        QLineEdit& first = typeName(form.window, 0, QStringLiteral("Ann"));
        QString proposed;
        answerTheSaveDialog(QStringLiteral("heroes"), &proposed);
        QTest::keyClick(&first, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(proposed, QString());
        QCOMPARE(shownNote(form.window), QStringLiteral("Saved to heroes.pty"));
        const QString heroes = form.folder.filePath(QStringLiteral("heroes.pty"));
        QCOMPARE(saveItem(form.window).text(), QStringLiteral("Sa&ve to heroes.pty"));
        QCOMPARE(formationTip(form.window),
                 QStringLiteral("Party file: ") + QDir::toNativeSeparators(heroes));

        QLineEdit& second = typeName(form.window, 1, QStringLiteral("Bo"));
        const QByteArray changed = party::encodePartyFile(form.window.model());
        QVERIFY(fileBytes(heroes) != changed);
        ModalsClosed modals;
        QTest::keyClick(&second, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(modals.titles, QStringList());
        QCOMPARE(fileBytes(heroes), changed);
        QCOMPARE(shownNote(form.window), QStringLiteral("Saved to heroes.pty"));

        QTest::keyClick(&second, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form.window.model().slot(1).name, QString());
        QCOMPARE(form.window.model().slot(0).name, QStringLiteral("Ann"));
        QVERIFY(form.window.isVisible());
    }

    // Only a save that wrote says so: a cancelled one leaves the window as
    // it was.
    void aCancelledSaveSaysNothing() {
        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        ModalsClosed modals;
        QTest::keyClick(&form.window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(modals.titles, QStringList{QStringLiteral("Save File")});
        QCOMPARE(shownNote(form.window), QString());
    }

    // The Save item and the tooltip name an opened file as well, as it is
    // named: an ampersand is no mnemonic, what looks like markup no markup.
    // Odd names keep the item whole: a control character shows as a space
    // (a tab would start the key column), and a long name is cut short in
    // the middle, so that the menu keeps its keys on a small screen. The
    // tooltip gives the whole path, in lines that fit the screen.
    void theSaveItemNamesAnOpenedFile_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("item");  // empty: cut short
        QTest::newRow("a plain name") << "heroes.pty" << "Sa&ve to heroes.pty";
        QTest::newRow("an ampersand") << "R&D.pty" << "Sa&ve to R&&D.pty";
#ifndef Q_OS_WIN
        // Windows allows no "<" and no control characters in a file name.
        QTest::newRow("markup") << "<b>Bold.pty" << "Sa&ve to <b>Bold.pty";
        QTest::newRow("a tab") << "a\tb.pty" << "Sa&ve to a b.pty";
        QTest::newRow("a line break") << "a\nb.pty" << "Sa&ve to a b.pty";
#endif
        // Short of 204, so that the whole path stays within Windows's 260.
        QTest::newRow("180 characters") << QString(176, u'W') + QStringLiteral(".pty") << QString();
    }

    void theSaveItemNamesAnOpenedFile() {
        QFETCH(QString, file);
        QFETCH(QString, item);
        test_support::TestForm1 form;
        const QString path = form.folder.filePath(file);
        QVERIFY(test_support::writePartyFile(path));

        form.window.openFile(path);

        const QString text = saveItem(form.window).text();
        if (!item.isEmpty()) {
            QCOMPARE(text, item);
        } else {
            QVERIFY2(text.startsWith(QStringLiteral("Sa&ve to WWW")), qPrintable(text));
            QVERIFY2(text.contains(u'\u2026') && text.endsWith(QStringLiteral("WWW.pty")),
                     qPrintable(text));
        }
        QCOMPARE(saveItem(form.window).shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        const int menuWidth =
            control<QMenu>(form.window, QStringLiteral("windowMenu")).sizeHint().width();
        // Well within a screen 1024 pixels wide, wherever on it the menu opens.
        QVERIFY2(menuWidth <= 700, qPrintable(QString::number(menuWidth)));

        QString wholePath = QStringLiteral("Party file: ") + QDir::toNativeSeparators(path);
        QCOMPARE(formationTip(form.window), wholePath.replace(u'\t', u' ').replace(u'\n', u' '));
        const QLabel* tip = shownTipLabel();
        QVERIFY(tip != nullptr);
        const int screenWidth = tip->screen()->availableGeometry().width();
        QVERIFY2(tip->sizeHint().width() <= screenWidth,
                 qPrintable(QStringLiteral("%1 wide on a screen of %2")
                                .arg(tip->sizeHint().width())
                                .arg(screenWidth)));
    }

    // A save whose disk keeps it waiting shows so after a moment, with the
    // wait cursor and a note, and Esc or the note's Cancel button gives it
    // up: nothing is said, nothing is written, and the party still counts as
    // changed.
    void aSaveThatWaitsForTheDiskCanBeGivenUp_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("Cancel clicked") << "click";
        QTest::newRow("Alt+C") << "Alt+C";
        QTest::newRow("Cancel pressed by a screen reader") << "screen reader";
    }

    void aSaveThatWaitsForTheDiskCanBeGivenUp() {
        QFETCH(QString, how);
        test_support::TestForm1 form;
        const QString heroes = form.folder.filePath(QStringLiteral("heroes.pty"));
        QVERIFY(test_support::writePartyFile(heroes));
        form.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        form.window.openFile(heroes);
        QLineEdit& first = typeName(form.window, 0, QStringLiteral("Cy"));
        // The disk's worker is busy with something that does not end.
        std::promise<void> diskFree;
        QVERIFY(form.machine.workers.run(heroes,
                                         std::chrono::steady_clock::now() + std::chrono::minutes(1),
                                         [busy = diskFree.get_future().share()] { busy.wait(); }));
        QString busyNote;
        bool waitCursor = false;
        QTimer whenBusy;
        QObject::connect(&whenBusy, &QTimer::timeout, [&] {
            const main_window::WindowNote* note = main_window::WindowNote::find(form.window);
            if (note == nullptr || !note->isVisible()) {
                return;
            }
            whenBusy.stop();
            busyNote = note->text();
            waitCursor = QApplication::overrideCursor() != nullptr &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            auto* cancel = note->findChild<QToolButton*>();
            QVERIFY(cancel != nullptr && cancel->isVisible());
            if (how == u"Esc") {
                QTest::keyClick(&first, Qt::Key_Escape);
            } else if (how == u"click") {
                QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {},
                                  cancel->mapTo(&form.window, cancel->rect().center()));
            } else if (how == u"Alt+C") {
                QTest::keyClick(&first, Qt::Key_C, Qt::AltModifier);
            } else {
                QAccessible::queryAccessibleInterface(cancel)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            }
        });
        whenBusy.start(10);
        ModalsClosed modals;

        QTest::keyClick(&first, Qt::Key_S, Qt::ControlModifier);

        QCOMPARE(busyNote, QStringLiteral("Saving heroes.pty\u2026"));
        QVERIFY(waitCursor);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        QVERIFY(!main_window::WindowNote::find(form.window)->isVisible());
        QCOMPARE(modals.titles, QStringList());
        diskFree.set_value();
        QTRY_COMPARE(form.machine.workers.threads(), std::size_t{0});
        QCOMPARE(fileBytes(heroes), party::encodePartyFile(test_support::savedParty()));
        form.machine.prompts.expectMessage(
            {QStringLiteral("Discard the changes to the party on screen?"),
             platform::MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Open Party")},
            platform::MessageButton::Cancel);
        QTest::keyClick(&first, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(form.window.model().slot(0).name, QStringLiteral("AnnCy"));
    }
};

ISOLATED_TEST_MAIN(Form1SaveTest)
#include "form1_save_test.moc"

#include "tests/ui/main/main_window_fixture.h"

#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using main_window::Form1;
using test_support::control;

namespace {

QLineEdit& charname(const Form1& window, int k) {
    return control<QLineEdit>(window, u"charname", k);
}

QComboBox& classList(const Form1& window, int k) {
    return control<QComboBox>(window, u"class", k);
}

// Types one character at a time as a keyboard would deliver it; unlike
// QTest::keyClicks this also works for characters beyond Latin-1.
void type(QWidget& widget, const QString& text) {
    for (const char32_t codePoint : text.toUcs4()) {
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown,
                            QString::fromUcs4(&codePoint, 1), Qt::NoModifier);
    }
}

enum class Entry { Typed, Pasted };

// The refusal the window's note shows; empty while it shows none.
QString shownRefusal(const Form1& window) {
    const auto* hint = window.findChild<QLabel*>(QStringLiteral("windowNote"));
    return hint != nullptr && hint->isVisible() ? hint->text() : QString();
}

// The label on screen that shows `text`, in whichever window it is.
const QLabel* labelShowing(const QString& text) {
    for (QWidget* widget : QApplication::allWidgets()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        if (label != nullptr && label->isVisible() && label->text() == text) {
            return label;
        }
    }
    return nullptr;
}

// Clicks a point of the screen as the window system does: the top-level
// window there takes the click, a tooltip or popup before a window under it.
void clickOnScreen(QPoint global) {
    QWidget* target = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->frameGeometry().contains(global)) {
            continue;
        }
        const bool floats =
            window->windowType() == Qt::ToolTip || window->windowType() == Qt::Popup;
        if (target == nullptr || floats) {
            target = window;
        }
    }
    QVERIFY(target != nullptr);
    QTest::mouseClick(target->windowHandle(), Qt::LeftButton, {}, target->mapFromGlobal(global));
}

}  // namespace

Q_DECLARE_METATYPE(Entry)

class Form1CharactersTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithUnnamedFighters() {
        test_support::TestForm1 form;
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(charname(form.window, k).text(), QString());
            const QComboBox& list = classList(form.window, k);
            QVERIFY(!list.isEditable());
            QCOMPARE(list.count(), 2);
            QCOMPARE(list.itemText(0), QStringLiteral("fighter"));
            QCOMPARE(list.itemText(1), QStringLiteral("mage"));
            QCOMPARE(list.currentText(), QStringLiteral("fighter"));
        }
    }

    // The party file holds a name as at most eight Windows-1252 bytes; a name
    // box refuses what would not survive that unchanged, and says why.
    void nameBoxesRefuseWhatTheFileCannotHold_data() {
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("explanation");  // empty: nothing was refused

        const QString tooLong = QStringLiteral("A name holds at most 8 characters.");
        const QString controls = QStringLiteral("A name cannot hold tabs or line breaks.");
        const auto notWestern = [](const QString& character) {
            return QStringLiteral(
                       "\u201C%1\u201D cannot be saved: names keep to Western "
                       "European letters.")
                .arg(character);
        };
        QTest::newRow("typed, a ninth character")
            << Entry::Typed << "Aragorn12" << "Aragorn1" << tooLong;
        QTest::newRow("pasted, a ninth character")
            << Entry::Pasted << "Aragorn12" << "Aragorn1" << tooLong;
        QTest::newRow("typed, accents and the euro sign")
            << Entry::Typed << QStringLiteral("Zoë€Ÿ") << QStringLiteral("Zoë€Ÿ") << QString();
        QTest::newRow("typed, outside the code page")
            << Entry::Typed << QStringLiteral("Łukasz★") << QStringLiteral("ukasz")
            << notWestern(QStringLiteral("★"));
        QTest::newRow("typed, beyond the basic plane")
            << Entry::Typed << QStringLiteral("Ann🙂a") << QStringLiteral("Anna")
            << notWestern(QStringLiteral("🙂"));
        QTest::newRow("pasted, outside the code page")
            << Entry::Pasted << QStringLiteral("Łukasz") << QString()
            << notWestern(QStringLiteral("Ł"));
        QTest::newRow("pasted, a tab") << Entry::Pasted << "Ann\tBob" << QString() << controls;
        QTest::newRow("pasted, a line break inside")
            << Entry::Pasted << "Ann\nBob" << QString() << controls;
        // Copied from a list or a document, a name brings its line break along.
        QTest::newRow("pasted, a line break at the end") << Entry::Pasted << "Ann\n"
                                                         << "Ann" << QString();
        QTest::newRow("pasted, a Windows line break at the end") << Entry::Pasted << "Ann\r\n"
                                                                 << "Ann" << QString();
        QTest::newRow("pasted, within the code page")
            << Entry::Pasted << QStringLiteral("Ærwen") << QStringLiteral("Ærwen") << QString();
    }

    void nameBoxesRefuseWhatTheFileCannotHold() {
        QFETCH(Entry, entry);
        QFETCH(QString, input);
        QFETCH(QString, kept);
        QFETCH(QString, explanation);

        test_support::TestForm1 form;
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QLineEdit& box = charname(form.window, 5);
        if (entry == Entry::Typed) {
            type(box, input);
        } else {
            QApplication::clipboard()->setText(input);
            box.paste();
        }
        QCOMPARE(box.text(), kept);
        QCOMPARE(shownRefusal(form.window), explanation);
    }

    // The hint below a box that refused a letter covers part of the next box
    // down; a click there is the user's way into that box and must reach it,
    // not only put the hint away.
    void aClickOnTheBoxUnderTheRefusalHintReachesIt() {
        test_support::TestForm1 form;
        form.window.show();
        QApplication::setActiveWindow(&form.window);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QLineEdit& fourth = charname(form.window, 3);
        QLineEdit& sixth = charname(form.window, 5);
        fourth.setFocus(Qt::MouseFocusReason);
        type(fourth, QStringLiteral("Dorotheaxyz"));
        const QLabel* hint = labelShowing(QStringLiteral("A name holds at most 8 characters."));
        QVERIFY(hint != nullptr);

        const QRect box(sixth.mapToGlobal(QPoint(0, 0)), sixth.size());
        const QRect covered = box & QRect(hint->mapToGlobal(QPoint(0, 0)), hint->size());
        clickOnScreen(covered.isEmpty() ? box.center() : covered.center());
        QVERIFY(sixth.hasFocus());
        type(*QApplication::focusWidget(), QStringLiteral("Zoe"));

        QCOMPARE(fourth.text(), QStringLiteral("Dorothea"));
        QCOMPARE(sixth.text(), QStringLiteral("Zoe"));
    }

    // A paste lands where the cursor is; only a break at the end of the
    // pasted text goes, not one in front of the name's remaining letters.
    void aPastedLineBreakGoesOnlyAtTheEndOfThePaste() {
        test_support::TestForm1 form;
        QLineEdit& box = charname(form.window, 0);
        QTest::keyClicks(&box, QStringLiteral("Bob"));
        box.setCursorPosition(0);
        QApplication::clipboard()->setText(QStringLiteral("Ann\n"));
        box.paste();
        QCOMPARE(box.text(), QStringLiteral("AnnBob"));
        QCOMPARE(box.cursorPosition(), 3);
    }

    void plainKeysTypeIntoNameBoxes() {
        test_support::TestForm1 form;
        QLineEdit& box = charname(form.window, 0);
        QTest::keyClicks(&box, QStringLiteral("Bjorn the Bold"));
        QCOMPARE(box.text(), QStringLiteral("Bjorn th"));
    }

    // Each name box and class list belongs to its own slot: choosing "mage"
    // for Character 4 changes only Character 4. The party holds what is
    // typed and chosen as soon as it is.
    void eachSlotTakesWhatItsOwnControlsHold() {
        test_support::TestForm1 form;
        for (int k = 0; k < 8; ++k) {
            QTest::keyClicks(&charname(form.window, k), QStringLiteral("Hero%1").arg(k + 1));
        }
        classList(form.window, 3).setCurrentIndex(1);

        const party::PartyModel& model = form.window.model();
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(model.slot(k).name, QStringLiteral("Hero%1").arg(k + 1));
            QCOMPARE(model.slot(k).class_,
                     k == 3 ? QStringLiteral("mage") : QStringLiteral("fighter"));
        }
    }

    void tabWalksNameClassThenSave() {
        test_support::TestForm1 form;
        form.window.show();
        QApplication::setActiveWindow(&form.window);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));

        QStringList expected;
        for (int k = 0; k < 8; ++k) {
            expected << QStringLiteral("charname(%1)").arg(k) << QStringLiteral("class(%1)").arg(k);
        }
        expected << QStringLiteral("save") << QStringLiteral("charname(0)");

        QStringList walked{QApplication::focusWidget()->objectName()};
        while (walked.size() < expected.size()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);
    }

    // The keyboard alone reaches the save dialog: Enter, or the keypad's
    // Enter, presses the focused "save & exit".
    void enterPressesTheFocusedSaveButton_data() {
        QTest::addColumn<bool>("keypad");
        QTest::newRow("Enter") << false;
        QTest::newRow("keypad Enter") << true;
    }

    void enterPressesTheFocusedSaveButton() {
        QFETCH(bool, keypad);
        test_support::TestForm1 form;
        form.window.show();
        QApplication::setActiveWindow(&form.window);
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        auto& save = control<QPushButton>(form.window, QStringLiteral("save"));
        save.setFocus();
        QString dialogShown;
        test_support::whenModalShown([&dialogShown](QWidget& modal) {
            dialogShown = modal.windowTitle();
            modal.close();
        });

        QTest::keyClick(&save, keypad ? Qt::Key_Enter : Qt::Key_Return,
                        keypad ? Qt::KeypadModifier : Qt::NoModifier);

        QCOMPARE(dialogShown, QStringLiteral("Save File"));
        QVERIFY(form.window.isVisible());
    }

    // Closing the window other than by saving ends the program at once: no
    // question, nothing written.
    void closingEndsTheProgramWithoutAsking() {
        test_support::TestForm1 form;
        QTest::keyClicks(&charname(form.window, 0), QStringLiteral("Unsaved"));
        form.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form.window));
        QTimer::singleShot(0, &form.window, &QWidget::close);
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        connect(&stillRunning, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        stillRunning.start(5000);

        QCOMPARE(QApplication::exec(), 0);

        QVERIFY(!form.window.isVisible());
        QVERIFY(form.machine.prompts.shown().empty());
        QVERIFY(QDir(form.folder.path()).isEmpty());
    }
};

ISOLATED_TEST_MAIN(Form1CharactersTest)
#include "form1_characters_test.moc"

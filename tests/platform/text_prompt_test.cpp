/*
 * Tests for the Qt text prompt: each test registers a handler with whenModalShown before calling
 * askText, and the handler inspects or drives the shown dialog and closes it, so askText returns.
 * The checks cover the title, label, starting text, on-screen position, typed and confirmed input,
 * a width that fits the title, and cancelling.
 */
#include "platform/widgets/qt_modal_prompts.h"

#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

class TextPromptTest : public QObject {
    Q_OBJECT

private slots:
    void answersWithTheConfirmedText() {
        test_support::whenModalShown([](QWidget& modal) {
            auto* prompt = qobject_cast<QInputDialog*>(&modal);
            QVERIFY(prompt != nullptr);
            QCOMPARE(prompt->windowTitle(), QStringLiteral("Create Directory"));
            QCOMPARE(prompt->labelText(), QStringLiteral("Enter New Directory Name"));
            QCOMPARE(prompt->textValue(), QStringLiteral("New Folder"));
            // 1500 and 3000 twips are 100 and 200 pixels.
            QCOMPARE(prompt->pos(), QPoint(100, 200));
            auto* edit = prompt->findChild<QLineEdit*>();
            QVERIFY(edit != nullptr);
            // Selecting first makes the typed text replace "New Folder"; without it the answer
            // would be "New FolderMaps".
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("Maps"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        platform::QtModalPrompts prompts;
        QCOMPARE(prompts.askText(QStringLiteral("Enter New Directory Name"),
                                 QStringLiteral("Create Directory"), QStringLiteral("New Folder"),
                                 QPoint(1500, 3000)),
                 QStringLiteral("Maps"));
    }

    // Window managers draw the title, often in bold, beside an icon and up to
    // three buttons (some 24 pixels each); a box narrower than that has its
    // title cut ("Create Dir…").
    void isWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("new folder") << "Create Directory";
        QTest::newRow("longer") << "Create Directory in the Folder Shown";
    }

    void isWideEnoughForItsTitle() {
        QFETCH(QString, title);
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        // Four 24-pixel slots: one for the icon and three for the buttons. The title bar font
        // comes from Qt's MDI title bar and is made bold, as window managers often draw it.
        const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 4 * 24;
        int width = 0;
        test_support::whenModalShown([&width](QWidget& prompt) {
            width = prompt.width();
            // The width is taken before Escape closes the dialog, which lets askText return.
            QTest::keyClick(&prompt, Qt::Key_Escape);
        });
        platform::QtModalPrompts prompts;
        QCOMPARE(prompts.askText(QStringLiteral("Enter New Directory Name"), title,
                                 QStringLiteral("New Folder"), QPoint()),
                 QString());
        // On failure, the message shows the actual and needed widths, for example "180 < 214".
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    void answersNothingWhenCancelled() {
        test_support::whenModalShown(
            [](QWidget& prompt) { QTest::keyClick(&prompt, Qt::Key_Escape); });
        platform::QtModalPrompts prompts;
        // A cancelled prompt answers an empty string, not its starting text "New Folder".
        QCOMPARE(prompts.askText(QStringLiteral("p"), QStringLiteral("t"),
                                 QStringLiteral("New Folder"), QPoint()),
                 QString());
    }
};

ISOLATED_TEST_MAIN(TextPromptTest)
#include "text_prompt_test.moc"

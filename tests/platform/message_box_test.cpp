#include "platform/widgets/qt_modal_prompts.h"

#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using platform::MessageButton;
using platform::MessageStyle;

Q_DECLARE_METATYPE(MessageStyle)
Q_DECLARE_METATYPE(MessageButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {

// Shows the real box and hands it to `check` once it is on the screen; the
// box is closed after that unless `check` answered it. The button it closed
// with.
platform::MessageButton whileShown(const QString& text, const QString& title, MessageStyle style,
                                   const std::function<void(QMessageBox&)>& check) {
    test_support::whenModalShown([check](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            modal.close();
            QFAIL("the modal window is not a message box");
        }
        check(*box);
        if (box->isVisible()) {
            box->close();
        }
    });
    platform::QtModalPrompts prompts;
    return prompts.showMessage(text, style, title);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Each style offers its buttons and icon; the button pressed is
    // answered with its code, and Escape counts as Cancel where there is one.
    void offersTheButtonsOfItsStyle_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("pressed");  // NoButton: Escape
        QTest::addColumn<MessageButton>("answer");
        const QMessageBox::StandardButtons retryCancel = QMessageBox::Retry | QMessageBox::Cancel;
        QTest::newRow("Ok") << MessageStyle::Ok << QMessageBox::StandardButtons(QMessageBox::Ok)
                            << int(QMessageBox::NoIcon) << QMessageBox::Ok << MessageButton::Ok;
        QTest::newRow("critical Ok, Escape")
            << MessageStyle::CriticalOk << QMessageBox::StandardButtons(QMessageBox::Ok)
            << int(QMessageBox::Critical) << QMessageBox::NoButton << MessageButton::Ok;
        QTest::newRow("Retry") << MessageStyle::RetryCancel << retryCancel
                               << int(QMessageBox::NoIcon) << QMessageBox::Retry
                               << MessageButton::Retry;
        const QMessageBox::StandardButtons saveDiscardCancel =
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
        QTest::newRow("changes, Save")
            << MessageStyle::WarningSaveDiscardCancel << saveDiscardCancel
            << int(QMessageBox::Warning) << QMessageBox::Save << MessageButton::Save;
        QTest::newRow("changes, Discard")
            << MessageStyle::WarningSaveDiscardCancel << saveDiscardCancel
            << int(QMessageBox::Warning) << QMessageBox::Discard << MessageButton::Discard;
        QTest::newRow("changes, Cancel")
            << MessageStyle::WarningSaveDiscardCancel << saveDiscardCancel
            << int(QMessageBox::Warning) << QMessageBox::Cancel << MessageButton::Cancel;
        QTest::newRow("changes, Escape")
            << MessageStyle::WarningSaveDiscardCancel << saveDiscardCancel
            << int(QMessageBox::Warning) << QMessageBox::NoButton << MessageButton::Cancel;
    }

    void offersTheButtonsOfItsStyle() {
        QFETCH(MessageStyle, style);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(int, icon);
        QFETCH(QMessageBox::StandardButton, pressed);
        QFETCH(MessageButton, answer);
        const MessageButton given = whileShown(
            QStringLiteral("Discard?"), QStringLiteral("Question"), style, [&](QMessageBox& box) {
                QCOMPARE(box.standardButtons(), buttons);
                QCOMPARE(int(box.icon()), icon);
                if (pressed == QMessageBox::NoButton) {
                    QTest::keyClick(&box, Qt::Key_Escape);
                } else {
                    box.button(pressed)->click();
                }
            });
        QCOMPARE(given, answer);
    }

    // Before changes would be lost the buttons say Save, Discard and Cancel on
    // every system; Enter saves, which loses nothing, and each has its key.
    void changesQuestionOffersSaveDiscardAndCancel_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<MessageButton>("answer");
        QTest::newRow("Enter") << QKeyCombination(Qt::Key_Return) << MessageButton::Save;
        // A message box takes its buttons' underlined letters alone, as well
        // as with Alt (which goes through the window system's shortcuts: the
        // end-to-end run presses Alt+D).
        QTest::newRow("S") << QKeyCombination(Qt::Key_S) << MessageButton::Save;
        QTest::newRow("D") << QKeyCombination(Qt::Key_D) << MessageButton::Discard;
        QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape) << MessageButton::Cancel;
    }

    void changesQuestionOffersSaveDiscardAndCancel() {
        QFETCH(QKeyCombination, key);
        QFETCH(MessageButton, answer);
        QStringList texts;
        const MessageButton given =
            whileShown(QStringLiteral("Discard the changes?"), QStringLiteral("Open Party"),
                       MessageStyle::WarningSaveDiscardCancel, [&](QMessageBox& box) {
                           for (QAbstractButton* button : box.buttons()) {
                               texts << button->text().remove(u'&');
                           }
                           QTest::keyClick(&box, key.key(), key.keyboardModifiers());
                           // A button's key clicks it as it shows the press.
                           QTRY_VERIFY(!box.isVisible());
                       });
        texts.sort();
        QCOMPARE(texts, (QStringList{"Cancel", "Discard", "Save"}));
        QCOMPARE(given, answer);
    }

    // Window managers draw the title, often in bold, beside an icon and up to
    // three buttons (some 24 pixels each); a box narrower than that has its
    // title cut ("Error …Drive").
    void isWideEnoughForItsTitle_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<MessageStyle>("style");
        QTest::newRow("drive not ready") << "Drive Not Ready."
                                         << "Error Accessing Drive" << MessageStyle::RetryCancel;
        QTest::newRow("no name") << "A file name must be specified"
                                 << "Error Saving" << MessageStyle::Ok;
        QTest::newRow("invalid folder") << "Invalid Directory or Path"
                                        << "Error" << MessageStyle::CriticalOk;
    }

    void isWideEnoughForItsTitle() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(MessageStyle, style);
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int needed = QFontMetrics(titleFont).horizontalAdvance(title) + 4 * 24;
        int width = 0;
        whileShown(text, title, style, [&width](QMessageBox& box) { width = box.width(); });
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // A path with no place to break a line (one long folder name, or
    // backslashes, which are no such place) still wraps inside the box, and
    // the box stays on the screen.
    void wrapsALongPathWithinTheScreen_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("one long folder name")
            << QStringLiteral("/home/player/%1/Saves/party.pty")
                   .arg(QStringLiteral("KeldrathCampaignArchive").repeated(8));
        QTest::newRow("a Windows path") << QStringLiteral(
            "C:\\Games\\Keldrath\\Campaigns\\2024\\Tournament\\Northern"
            "Kingdoms\\Season3\\Week12\\HeroesOfTheVale\\Archive\\OldParties"
            "\\Keep\\Spring\\CastleTour\\FinalRound\\Winners\\party.pty");
    }

    void wrapsALongPathWithinTheScreen() {
        QFETCH(QString, path);
        const QString text =
            QStringLiteral("The party could not be written to %1: Permission denied").arg(path);
        whileShown(text, QStringLiteral("Party Not Saved"), MessageStyle::CriticalOk,
                   [](QMessageBox& box) {
                       const QRect screen = box.screen()->availableGeometry();
                       QVERIFY2(screen.contains(box.frameGeometry()),
                                qPrintable(QStringLiteral("%1 wide on a screen %2 wide")
                                               .arg(box.frameGeometry().width())
                                               .arg(screen.width())));
                       auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                       QVERIFY(label != nullptr);
                       QVERIFY2(label->minimumSizeHint().width() <= label->contentsRect().width(),
                                "a line of the text is wider than the box");
                   });
    }
};

ISOLATED_TEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"

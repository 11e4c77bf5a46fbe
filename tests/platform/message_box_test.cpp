#include "platform/widgets/qt_modal_prompts.h"

#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

using platform::MessageStyle;

Q_DECLARE_METATYPE(MessageStyle)

namespace {

// Shows the real box and hands it to `check` once it is on the screen.
void whileShown(const QString& text, const QString& title, MessageStyle style,
                const std::function<void(QMessageBox&)>& check) {
    test_support::whenModalShown([check](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        if (box == nullptr) {
            modal.close();
            QFAIL("the modal window is not a message box");
        }
        check(*box);
        box->close();
    });
    platform::QtModalPrompts prompts;
    prompts.showMessage(text, style, title);
}

}  // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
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
        QTest::newRow("a Windows path")
            << QStringLiteral("C:\\Games\\Keldrath\\Campaigns\\2024\\Tournament\\Northern"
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

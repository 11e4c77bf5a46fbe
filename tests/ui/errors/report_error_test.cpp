#include "ui/errors/mod_error.h"

#include "platform/widgets/qt_modal_prompts.h"
#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

using platform::MessageButton;
using platform::MessageStyle;

Q_DECLARE_METATYPE(MessageStyle)
Q_DECLARE_METATYPE(MessageButton)

class ReportErrorTest : public QObject {
    Q_OBJECT

private slots:
    // The real message box: the style decides buttons and icon, and the
    // pressed button comes back as its classic code.
    void showsTheStyleAndReturnsThePressedButton_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QMessageBox::StandardButtons>("buttons");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<MessageButton>("result");

        const auto retryCancel = QMessageBox::Retry | QMessageBox::Cancel;
        QTest::newRow("ok") << MessageStyle::Ok << QMessageBox::StandardButtons(QMessageBox::Ok)
                            << QMessageBox::NoIcon << QMessageBox::Ok << MessageButton::Ok;
        QTest::newRow("retry") << MessageStyle::RetryCancel << retryCancel << QMessageBox::NoIcon
                               << QMessageBox::Retry << MessageButton::Retry;
        QTest::newRow("cancel") << MessageStyle::RetryCancel << retryCancel << QMessageBox::NoIcon
                                << QMessageBox::Cancel << MessageButton::Cancel;
        QTest::newRow("critical") << MessageStyle::CriticalOk
                                  << QMessageBox::StandardButtons(QMessageBox::Ok)
                                  << QMessageBox::Critical << QMessageBox::Ok << MessageButton::Ok;
    }

    void showsTheStyleAndReturnsThePressedButton() {
        QFETCH(MessageStyle, style);
        QFETCH(QMessageBox::StandardButtons, buttons);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(MessageButton, result);

        test_support::whenModalShown([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            QVERIFY(box != nullptr);
            QCOMPARE(box->text(), QStringLiteral("Drive Not Ready."));
            QCOMPARE(box->windowTitle(), QStringLiteral("Error Accessing Drive"));
            QCOMPARE(box->standardButtons(), buttons);
            QCOMPARE(box->icon(), icon);
            box->button(press)->click();
        });
        platform::QtModalPrompts prompts;
        QCOMPARE(modError::ReportError(prompts, QStringLiteral("Drive Not Ready."),
                                       QStringLiteral("Error Accessing Drive"), style),
                 result);
    }

    void escapeMeansCancelWhereThereIsOne_data() {
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<MessageButton>("result");
        QTest::newRow("retry or cancel") << MessageStyle::RetryCancel << MessageButton::Cancel;
        QTest::newRow("ok only") << MessageStyle::Ok << MessageButton::Ok;
    }

    void escapeMeansCancelWhereThereIsOne() {
        QFETCH(MessageStyle, style);
        QFETCH(MessageButton, result);
        test_support::whenModalShown([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        platform::QtModalPrompts prompts;
        QCOMPARE(
            modError::ReportError(prompts, QStringLiteral("text"), QStringLiteral("title"), style),
            result);
    }
};

ISOLATED_TEST_MAIN(ReportErrorTest)
#include "report_error_test.moc"

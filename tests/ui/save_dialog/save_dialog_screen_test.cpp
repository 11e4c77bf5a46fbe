#include "ui/save_dialog/file_dialog_holder.h"
#include "ui/save_dialog/frm_save.h"

#include "tests/support/find_control.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/support/uncut_text.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using test_support::control;

// The save dialog as the screen shows it. Run at 100, 150 and 200 % screen
// scaling.
class SaveDialogScreenTest : public QObject {
    Q_OBJECT

private slots:
    // Measured, and as painted at the screen's scaling.
    void fileNameLabelIsNotClipped() {
        QTemporaryDir folder;
        test_support::TestServices machine{folder.path(), {folder.path()}};
        save_dialog::FileDialogHolder holder{machine.services};
        auto& label = control<QLabel>(holder.dialog(), "Label2");
        QVERIFY(QFontMetrics(label.font()).horizontalAdvance(label.text()) <=
                label.contentsRect().width());
        QVERIFY(test_support::showsAllOfItsText(label));
    }
};

ISOLATED_TEST_MAIN(SaveDialogScreenTest)
#include "save_dialog_screen_test.moc"

#include "ui/save_dialog/drive_list_box.h"

#include "tests/support/test_main.h"

#include <QAbstractItemView>
#include <QTest>

class DriveListBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Drives named as Explorer names them, the letter last: typing a letter
    // still picks its drive; a name's own first letter picks it first.
    void typingPicksADrive_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("listOpen");
        for (const bool open : {false, true}) {
            const char* list = open ? "list open" : "list closed";
            QTest::addRow("a letter, %s", list) << "d" << "D:/" << open;
            QTest::addRow("a capital letter, %s", list) << "E" << "E:/" << open;
            QTest::addRow("a name's first letter, %s", list) << "g" << "D:/" << open;
            QTest::addRow("neither, %s", list) << "q" << "C:/" << open;
        }
    }

    void typingPicksADrive() {
        QFETCH(QString, typed);
        QFETCH(QString, picked);
        QFETCH(bool, listOpen);
        save_dialog::DriveListBox drives(nullptr);
        drives.addItem(QStringLiteral("Local Disk (C:)"), QStringLiteral("C:/"));
        drives.addItem(QStringLiteral("Games (D:)"), QStringLiteral("D:/"));
        drives.addItem(QStringLiteral("USB Drive (E:)"), QStringLiteral("E:/"));
        drives.setCurrentIndex(0);

        if (listOpen) {
            drives.show();
            drives.showPopup();
            QVERIFY(QTest::qWaitForWindowExposed(drives.view()));
            QTest::keyClicks(drives.view(), typed);
            QTest::keyClick(drives.view(), Qt::Key_Return);
        } else {
            QTest::keyClicks(&drives, typed);
        }

        QCOMPARE(drives.currentData().toString(), picked);
    }
};

ISOLATED_TEST_MAIN(DriveListBoxTest)
#include "drive_list_box_test.moc"

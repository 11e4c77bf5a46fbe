#include "platform/drives.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class DrivesTest : public QObject {
    Q_OBJECT

private slots:
    void pathsBelongToTheDeepestDriveHoldingThem() {
        QTemporaryDir outer;
        const QString inner = outer.filePath(QStringLiteral("mnt/usb"));
        QVERIFY(QDir().mkpath(inner + QStringLiteral("/Saves")));
        const platform::Drives drives({outer.path(), inner});

        QCOMPARE(drives.driveOf(inner + QStringLiteral("/Saves")), inner);
        QCOMPARE(drives.driveOf(inner), inner);
        QCOMPARE(drives.driveOf(inner + QStringLiteral("/Saves/../..")), outer.path());
        QCOMPARE(drives.driveOf(outer.filePath(QStringLiteral("mnt/usbstick"))), outer.path());
        QCOMPARE(drives.driveOf(QStringLiteral("/elsewhere")), QString());
    }

    void aDriveWhoseRootIsGoneIsNotReady() {
        QTemporaryDir root;
        platform::Drives drives({root.path()});
        QVERIFY(!drives.checkReady(root.path()).has_value());
        QVERIFY(root.remove());
        QVERIFY(drives.checkReady(root.path()).has_value());
        QVERIFY(!drives.checkReady(root.path())->reason.isEmpty());
    }

    void keepsACurrentFolderPerDrive() {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(QDir(first.path()).mkdir(QStringLiteral("Saves")));
        platform::Drives drives({first.path(), second.path()});

        QCOMPARE(drives.currentFolderOf(first.path()), first.path());
        drives.rememberCurrentFolder(first.filePath(QStringLiteral("Saves")));
        QCOMPARE(drives.currentFolderOf(first.path()), first.filePath(QStringLiteral("Saves")));
        QCOMPARE(drives.currentFolderOf(second.path()), second.path());

        // A remembered folder deleted since gives way to the closest one left.
        QVERIFY(QDir().mkpath(first.filePath(QStringLiteral("Saves/Old/Deep"))));
        drives.rememberCurrentFolder(first.filePath(QStringLiteral("Saves/Old/Deep")));
        QVERIFY(QDir(first.filePath(QStringLiteral("Saves/Old"))).removeRecursively());
        QCOMPARE(drives.currentFolderOf(first.path()), first.filePath(QStringLiteral("Saves")));

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(second.path()));
        QCOMPARE(QDir(drives.currentFolderOf(second.path())).canonicalPath(),
                 QDir(second.path()).canonicalPath());
        QVERIFY(QDir::setCurrent(before));
    }

    void thisMachineOffersItsRoot() {
        const platform::Drives drives = platform::Drives::ofThisMachine();
        QVERIFY(drives.roots().contains(QDir::rootPath()));
        QCOMPARE(drives.driveOf(QDir::rootPath()), QDir::rootPath());
    }
};

QTEST_GUILESS_MAIN(DrivesTest)
#include "drives_test.moc"

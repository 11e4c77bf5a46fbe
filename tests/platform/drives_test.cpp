#include "platform/system/drives.h"
#include "platform/system/volume_workers.h"

#include "tests/support/fake_mount_table.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

// Drives read from a mount table that holds `table`.
struct MountTableFile {
    explicit MountTableFile(const QByteArray& table) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(table);
        }
    }

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("mountinfo"));
    platform::Drives drives = platform::Drives::fromMountTable(path);
};

// The folder the dialog moves to on the drive: the one remembered, or the
// closest one left above it.
QString currentFolderOf(const platform::Drives& drives, const QString& root) {
    return platform::Drives::nearestExistingFolder(drives.rememberedFolderOf(root), root);
}

}  // namespace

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

    void offersTheRootAndTheMountedDisksAndShares_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("roots");

        QTest::newRow("disks, a stick, shares")
            << QByteArray(
                   "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
                   "60 27 8:17 / /media/ann/STICK rw shared:30 master:2 - vfat /dev/sdb1 rw\n"
                   "61 27 0:50 / /mnt/nfs rw - nfs4 server:/export rw,vers=4.2\n"
                   "62 27 0:51 / /mnt/ssh rw - fuse.sshfs ann@host: rw\n"
                   "63 27 0:52 / /mnt/win rw - cifs //host/share rw\n"
                   "64 27 8:2 / /home rw - ext4 /dev/sda2 rw\n")
            << QStringList{"/", "/home", "/media/ann/STICK", "/mnt/nfs", "/mnt/ssh", "/mnt/win"};
        QTest::newRow("names with spaces and backslashes")
            << QByteArray(
                   "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
                   "60 27 8:17 / /media/My\\040Stick rw - vfat /dev/sdb1 rw\n"
                   "61 27 8:18 / /mnt/a\\134b rw - ext4 /dev/sdb2 rw\n")
            << QStringList{"/", "/media/My Stick", "/mnt/a\\b"};
        QTest::newRow("the system's own and memory file systems left out")
            << QByteArray(
                   "21 27 0:20 / /proc rw - proc proc rw\n"
                   "22 27 0:21 / /sys rw - sysfs sysfs rw\n"
                   "23 27 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
                   "24 22 0:7 / /sys/fs/fuse/connections rw - fusectl fusectl rw\n"
                   "25 23 8:1 /hosts /dev/termination-log rw - ext4 /dev/vda rw\n"
                   "26 27 0:23 / /tmp rw - tmpfs tmpfs rw\n"
                   "27 1 0:40 / / rw - overlay overlay rw,lowerdir=/a\n")
            << QStringList{"/"};
        QTest::newRow("mounted twice: one drive; lines of another format skipped")
            << QByteArray(
                   "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
                   "60 27 8:17 / /mnt/disk rw - ext4 /dev/sdb1 rw\n"
                   "not a mount\n"
                   "61 60 8:33 / /mnt/disk rw - ext4 /dev/sdc1 rw\n"
                   "62 27 8:34 / /mnt/half rw -\n")
            << QStringList{"/", "/mnt/disk"};
    }

    void offersTheRootAndTheMountedDisksAndShares() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, roots);
        const MountTableFile mountTable(table);
        QCOMPARE(mountTable.drives.roots(), roots);
    }

    // The table alone decides: these volumes do not even exist, and a
    // volume that never answers would be asked nothing either.
    void findsTheDriveOfAPathFromTheMountTableAlone() {
        const MountTableFile mountTable(
            "27 1 254:0 / / rw - ext4 /dev/vda rw\n"
            "60 27 0:50 / /nowhere/share rw - nfs server:/x rw\n");
        QCOMPARE(mountTable.drives.driveOf(QStringLiteral("/nowhere/share/Saves")),
                 QStringLiteral("/nowhere/share"));
        QCOMPARE(mountTable.drives.driveOf(QStringLiteral("/nowhere/shared")), QStringLiteral("/"));
    }

    void withoutAMountTableTheRootIsTheOneDrive() {
        const auto drives = platform::Drives::fromMountTable(QStringLiteral("/nowhere/mountinfo"));
        QCOMPARE(drives.roots(), QStringList{QDir::rootPath()});
    }

    // A file mounted on a file (as containers do with /etc/hosts) is no
    // drive; a volume that cannot be looked at is offered by its path.
    void theDriveListOffersTheFoldersMountedByTheirPaths() {
        QTemporaryDir base;
        const QString disk = base.filePath(QStringLiteral("disk"));
        const QString hosts = base.filePath(QStringLiteral("hosts"));
        const QString gone = base.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(disk));
        QFile hostsFile(hosts);
        QVERIFY(hostsFile.open(QIODevice::WriteOnly));
        const test_support::FakeMountTable table({disk, hosts, gone});
        const auto drives = platform::Drives::fromMountTable(table.path());
        platform::VolumeWorkers workers;

        const QList<platform::ListedDrive> expected{{disk, QDir::toNativeSeparators(disk)},
                                                    {gone, QDir::toNativeSeparators(gone)}};
        // Each volume gets a moment to answer; a busy machine may need another.
        QTRY_COMPARE(drives.list(workers), expected);
    }

    // Its mount point stays behind, a folder on the volume that holds it.
    void aVolumeUnmountedIsNoLongerADrive() {
        QTemporaryDir root;
        const QString stick = root.filePath(QStringLiteral("media/stick"));
        QVERIFY(QDir().mkpath(stick));
        test_support::FakeMountTable table({root.path(), stick});
        const auto drives = platform::Drives::fromMountTable(table.path());
        QVERIFY(drives.checkStillThere(stick));

        table.unmount(stick);

        QVERIFY(!drives.checkStillThere(stick));
        QCOMPARE(drives.driveOf(stick), root.path());
        QCOMPARE(drives.roots(), QStringList{root.path()});
    }

    void aDriveWhoseRootIsGoneIsNotReady() {
        QTemporaryDir root;
        platform::Drives drives({root.path()});
        QVERIFY(drives.checkStillThere(root.path()));
        QVERIFY(platform::Drives::checkReadable(root.path()));
        QVERIFY(root.remove());
        const auto ready = platform::Drives::checkReadable(root.path());
        QVERIFY(!ready);
        QVERIFY(!ready.error().reason.isEmpty());
    }

    void keepsACurrentFolderPerDrive() {
        QTemporaryDir first;
        QTemporaryDir second;
        QVERIFY(QDir(first.path()).mkdir(QStringLiteral("Saves")));
        platform::Drives drives({first.path(), second.path()});

        QCOMPARE(currentFolderOf(drives, first.path()), first.path());
        drives.rememberCurrentFolder(first.filePath(QStringLiteral("Saves")));
        QCOMPARE(currentFolderOf(drives, first.path()), first.filePath(QStringLiteral("Saves")));
        QCOMPARE(currentFolderOf(drives, second.path()), second.path());

        // A remembered folder deleted since gives way to the closest one left.
        QVERIFY(QDir().mkpath(first.filePath(QStringLiteral("Saves/Old/Deep"))));
        drives.rememberCurrentFolder(first.filePath(QStringLiteral("Saves/Old/Deep")));
        QVERIFY(QDir(first.filePath(QStringLiteral("Saves/Old"))).removeRecursively());
        QCOMPARE(currentFolderOf(drives, first.path()), first.filePath(QStringLiteral("Saves")));

        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(second.path()));
        QCOMPARE(QDir(currentFolderOf(drives, second.path())).canonicalPath(),
                 QDir(second.path()).canonicalPath());
        QVERIFY(QDir::setCurrent(before));
    }

#ifdef Q_OS_WIN
    // A drive letter of the test's own (as "subst" makes one) pointing at a
    // folder that is not there: as a card reader without a card, or a
    // network drive whose server is gone. It is offered by its letter, as
    // Windows shows it, and is not ready.
    void aDriveLetterWithoutItsFolderIsOfferedAndNotReady() {
        QTemporaryDir base;
        const QString missing = QDir::toNativeSeparators(base.filePath(QStringLiteral("card")));
        QString letter;
        for (char candidate = 'Q'; candidate <= 'Y' && letter.isEmpty(); ++candidate) {
            const QString drive = QStringLiteral("%1:").arg(QLatin1Char(candidate));
            if (!QDir::drives().contains(QFileInfo(drive + u'/')) &&
                DefineDosDeviceW(0, reinterpret_cast<const wchar_t*>(drive.utf16()),
                                 reinterpret_cast<const wchar_t*>(missing.utf16()))) {
                letter = drive;
            }
        }
        if (letter.isEmpty()) {
            QSKIP("No drive letter could be given to a folder.");
        }
        const auto removeLetter = qScopeGuard([&letter, &missing] {
            DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE,
                             reinterpret_cast<const wchar_t*>(letter.utf16()),
                             reinterpret_cast<const wchar_t*>(missing.utf16()));
        });
        const platform::Drives drives = platform::Drives::ofThisMachine();
        platform::VolumeWorkers workers;
        const QString root = letter + u'/';

        QVERIFY2(drives.roots().contains(root), qPrintable(drives.roots().join(u' ')));
        QCOMPARE(drives.driveOf(root + QStringLiteral("Saves")), root);
        QTRY_VERIFY(drives.list(workers).contains(platform::ListedDrive{root, letter}));
        const auto ready = platform::Drives::checkReadable(root);
        QVERIFY(!ready);
        QVERIFY2(ready.error().reason.contains(letter + u'\\'), qPrintable(ready.error().reason));
    }

    // A drive reads as Explorer names it: by its volume's label, or without
    // one as what it is.
    void theSystemDriveReadsAsExplorerNamesIt() {
        const QString root = QStringLiteral("C:/");
        const QString label = QStorageInfo(root).name();
        const QString expected =
            (label.isEmpty() ? QStringLiteral("Local Disk") : label) + QStringLiteral(" (C:)");
        const platform::Drives drives = platform::Drives::ofThisMachine();
        platform::VolumeWorkers workers;
        QTRY_VERIFY2(drives.list(workers).contains(platform::ListedDrive{root, expected}),
                     qPrintable(expected));
    }
#endif

    void thisMachineOffersItsRoot() {
        const platform::Drives drives = platform::Drives::ofThisMachine();
        QVERIFY(drives.roots().contains(QDir::rootPath()));
        QCOMPARE(drives.driveOf(QDir::rootPath()), QDir::rootPath());
    }
};

ISOLATED_TEST_GUILESS_MAIN(DrivesTest)
#include "drives_test.moc"

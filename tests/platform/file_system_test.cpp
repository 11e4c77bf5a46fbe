#include "platform/system/file_system.h"

#include "tests/support/test_main.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

class FileSystemTest : public QObject {
    Q_OBJECT

private slots:
    void joinsWithExactlyOneSeparator_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("joinable");
        QTest::newRow("root") << "/" << "/";
        QTest::newRow("plain") << "/games/Saves" << "/games/Saves/";
        QTest::newRow("already ends with one") << "/games/Saves/" << "/games/Saves/";
        QTest::newRow("empty") << "" << "/";
        // A backslash is a separator on Windows, an ordinary character elsewhere.
#ifdef Q_OS_WIN
        QTest::newRow("drive root") << "C:\\" << "C:\\";
        QTest::newRow("ends with a backslash") << "C:\\Games\\" << "C:\\Games\\";
#else
        QTest::newRow("ends with a backslash") << "/games/a\\" << "/games/a\\/";
#endif
    }

    void joinsWithExactlyOneSeparator() {
        QFETCH(QString, folder);
        QFETCH(QString, joinable);
        QCOMPARE(platform::withTrailingSeparator(folder), joinable);
    }

    void createsOneFolderOrSaysWhyNot_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("created");
        QTest::newRow("new") << "Maps" << true;
        QTest::newRow("with spaces") << "New Folder" << true;
        QTest::newRow("exists already") << "Old" << false;
        QTest::newRow("parent missing") << "Gone/Maps" << false;
        QTest::newRow("a file is in the way") << "file.pty/Maps" << false;
        // Linux would take them, but nobody can type or see such a name.
        QTest::newRow("a line break") << "Maps\n" << false;
        QTest::newRow("a tab") << "Ma\tps" << false;
        QTest::newRow("an escape") << "Maps\x1b" << false;
#ifdef Q_OS_UNIX
        QTest::newRow("inside a folder whose name has a tab") << "Tab\tbed/Maps" << true;
#else
        QTest::newRow("a character Windows refuses") << "Ma?ps" << false;
#endif
    }

    void createsOneFolderOrSaysWhyNot() {
        QFETCH(QString, name);
        QFETCH(bool, created);

        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("Old")));
        QFile file(parent.filePath(QStringLiteral("file.pty")));
        QVERIFY(file.open(QIODevice::WriteOnly));
#ifdef Q_OS_UNIX
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("Tab\tbed")));
#endif

        platform::FileSystem files(parent.path());
        const auto made = files.createFolder(parent.filePath(name));
        QCOMPARE(made.has_value(), created);
        QCOMPARE(QFileInfo(parent.filePath(name)).isDir(), created || name == "Old");
        if (!made) {
            QVERIFY2(!made.error().reason.isEmpty(), "the system's reason is given");
        }
    }

    void movesTheCurrentFolderOnlyToExistingFolders() {
        QTemporaryDir folder;
        platform::FileSystem files(folder.path());
        const QString before = files.currentFolder();

        QVERIFY(!files.setCurrentFolder(folder.filePath(QStringLiteral("missing"))));
        QCOMPARE(files.currentFolder(), before);

        QVERIFY(files.setCurrentFolder(folder.path()));
        QCOMPARE(QDir(files.currentFolder()).canonicalPath(), QDir(folder.path()).canonicalPath());
        QVERIFY(files.makeDriveCurrent(folder.path()));
        QVERIFY(files.setCurrentFolder(before));
    }

#ifdef Q_OS_WIN
    // Making a drive current (_chdrive) moves the process to that drive, to
    // the folder the system keeps for it (the root, unless a program set
    // it); the command then enters its folder. A network path has no drive.
    void makesTheDriveOfAPathCurrent() {
        QTemporaryDir folder;
        platform::FileSystem files(folder.path());
        const QString before = files.currentFolder();
        const auto guard = qScopeGuard([&] { QVERIFY(files.setCurrentFolder(before)); });
        QVERIFY(files.setCurrentFolder(folder.path()));
        const QChar home = driveLetter(files.currentFolder());
        QString other;
        for (const QFileInfo& drive : QDir::drives()) {
            if (driveLetter(drive.absolutePath()) != home && drive.isDir()) {
                other = drive.absolutePath();
                break;
            }
        }
        if (other.isEmpty()) {
            QSKIP("This machine has one drive only.");
        }

        QVERIFY(files.makeDriveCurrent(other + QStringLiteral("Games/Saves")));
        QCOMPARE(driveLetter(files.currentFolder()), driveLetter(other));

        QVERIFY(files.makeDriveCurrent(folder.path()));
        QCOMPARE(driveLetter(files.currentFolder()), home);

        const QString current = files.currentFolder();
        QVERIFY(files.makeDriveCurrent(QStringLiteral("//server/share/Games")));
        QCOMPARE(files.currentFolder(), current);
    }
#endif

private:
    static QChar driveLetter(const QString& path) {
        return path.isEmpty() ? QChar() : path.front().toUpper();
    }
};

ISOLATED_TEST_GUILESS_MAIN(FileSystemTest)
#include "file_system_test.moc"

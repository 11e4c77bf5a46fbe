#include "platform/system/file_system.h"

#include "tests/support/test_main.h"

#include <QDir>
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
        QTest::newRow("inside a folder whose name has a tab") << "Tab\tbed/Maps" << true;
    }

    void createsOneFolderOrSaysWhyNot() {
        QFETCH(QString, name);
        QFETCH(bool, created);

        QTemporaryDir parent;
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("Old")));
        QFile file(parent.filePath(QStringLiteral("file.pty")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(QDir(parent.path()).mkdir(QStringLiteral("Tab\tbed")));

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
};

ISOLATED_TEST_GUILESS_MAIN(FileSystemTest)
#include "file_system_test.moc"

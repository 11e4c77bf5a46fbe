#include "platform/system/folder_for_parties.h"

#include "tests/support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class ProgramFolder { GameFolder, ReadOnlyGameFolder, Installed, Missing };
enum class UserFolder { Empty, HoldsAParty, FileInTheWay, None };
// Where a party is looked for, which makes nothing on the way.
enum class Existing { ProgramFolder, UserFolder, None };

bool writeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("party") == 5;
}

}  // namespace

Q_DECLARE_METATYPE(ProgramFolder)
Q_DECLARE_METATYPE(UserFolder)
Q_DECLARE_METATYPE(Existing)

class FolderForPartiesTest : public QObject {
    Q_OBJECT

private slots:
    // Named as the program names itself, so the folder is the one the
    // README points users to.
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("Keldrath"));
        QCoreApplication::setApplicationName(QStringLiteral("party-generator"));
    }

    void choosesTheFolder_data() {
        QTest::addColumn<ProgramFolder>("program");
        QTest::addColumn<UserFolder>("user");
        QTest::addColumn<bool>("inUserFolder");
        QTest::addColumn<Existing>("existing");

        QTest::newRow("game folder: the program's folder")
            << ProgramFolder::GameFolder << UserFolder::Empty << false << Existing::ProgramFolder;
        // Whether the folder can be written to tells nothing: a game folder
        // may be read-only, an installed program's writable to root.
        QTest::newRow("read-only game folder: the program's folder")
            << ProgramFolder::ReadOnlyGameFolder << UserFolder::Empty << false
            << Existing::ProgramFolder;
        QTest::newRow("installed: the user's folder, made")
            << ProgramFolder::Installed << UserFolder::Empty << true << Existing::None;
        QTest::newRow("installed, used before: the user's folder as it is")
            << ProgramFolder::Installed << UserFolder::HoldsAParty << true << Existing::UserFolder;
        // Entering it fails then and is reported; the program's folder is
        // still not the place.
        QTest::newRow("installed, the user's folder cannot be made: still the user's")
            << ProgramFolder::Installed << UserFolder::FileInTheWay << true << Existing::None;
        QTest::newRow("installed, the user has no folder: none")
            << ProgramFolder::Installed << UserFolder::None << true << Existing::None;
        // Not an installed program: the save command falls back to the home
        // folder and says so.
        QTest::newRow("program's folder gone: the program's folder")
            << ProgramFolder::Missing << UserFolder::Empty << false << Existing::ProgramFolder;
    }

    void choosesTheFolder() {
        QFETCH(ProgramFolder, program);
        QFETCH(UserFolder, user);
        QFETCH(bool, inUserFolder);
        QFETCH(Existing, existing);

        QTemporaryDir root;
        const QString programFolder = root.filePath(QStringLiteral("bin"));
        const QString documents = root.filePath(QStringLiteral("Documents"));
        const QString userFolder =
            user == UserFolder::None ? QString() : documents + QStringLiteral("/Keldrath/Saves");

        if (program != ProgramFolder::Missing) {
            QVERIFY(QDir().mkpath(programFolder));
        }
        if (program == ProgramFolder::Installed) {
            QVERIFY(QDir().mkpath(QFileInfo(platform::installMark(programFolder)).path()));
            QVERIFY(writeFile(platform::installMark(programFolder)));
        }
        if (program == ProgramFolder::ReadOnlyGameFolder) {
            QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
            if (QFileInfo(programFolder).isWritable()) {
                QSKIP("root writes into read-only folders, and Windows into folders marked so");
            }
        }
        if (user == UserFolder::HoldsAParty) {
            QVERIFY(QDir().mkpath(userFolder));
            QVERIFY(writeFile(userFolder + QStringLiteral("/party.pty")));
        }
        if (user == UserFolder::FileInTheWay) {
            QVERIFY(QDir().mkpath(documents));
            QVERIFY(writeFile(documents + QStringLiteral("/Keldrath")));
        }

        const bool userFolderWasThere = QFileInfo(userFolder).isDir();
        const QString expectedExisting = existing == Existing::ProgramFolder ? programFolder
                                         : existing == Existing::UserFolder  ? userFolder
                                                                             : QString();
        QCOMPARE(platform::existingFolderForParties(programFolder, userFolder), expectedExisting);
        QCOMPARE(QFileInfo(userFolder).isDir(), userFolderWasThere);

        QCOMPARE(platform::folderForParties(programFolder, userFolder),
                 inUserFolder ? userFolder : programFolder);
        QCOMPARE(QFileInfo(userFolder).isDir(),
                 inUserFolder && user != UserFolder::FileInTheWay && user != UserFolder::None);
        if (user == UserFolder::HoldsAParty) {
            QVERIFY(QFile::exists(userFolder + QStringLiteral("/party.pty")));
        }
    }

    // The folders the README tells players to look in.
    void theUsersFolderIsWhereThePlayerLooks() {
#ifdef Q_OS_WIN
        const QString expected =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
            QStringLiteral("/Keldrath/Saves");
#else
        const QString expected = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) +
                                 QStringLiteral("/Keldrath/party-generator/Saves");
#endif
        QCOMPARE(platform::userFolderForParties(), expected);
    }
};

ISOLATED_TEST_GUILESS_MAIN(FolderForPartiesTest)
#include "folder_for_parties_test.moc"

#include "platform/system/folder_for_parties.h"

#include "tests/support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class ProgramFolder { Writable, ReadOnly, Missing };
enum class UserData { Empty, HoldsAParty, FileInTheWay };
// Where a party is looked for, which makes nothing on the way.
enum class Existing { ProgramFolder, UserSaves, None };

bool writeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("party") == 5;
}

}  // namespace

Q_DECLARE_METATYPE(ProgramFolder)
Q_DECLARE_METATYPE(UserData)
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

    void cleanup() { qunsetenv("XDG_DATA_HOME"); }

    void choosesTheFolder_data() {
        QTest::addColumn<ProgramFolder>("program");
        QTest::addColumn<UserData>("data");
        QTest::addColumn<bool>("inUserSaves");
        QTest::addColumn<Existing>("existing");

        QTest::newRow("unpacked game: the program's folder")
            << ProgramFolder::Writable << UserData::Empty << false << Existing::ProgramFolder;
        QTest::newRow("installed: the user's Saves, made")
            << ProgramFolder::ReadOnly << UserData::Empty << true << Existing::None;
        QTest::newRow("installed, used before: the user's Saves as they are")
            << ProgramFolder::ReadOnly << UserData::HoldsAParty << true << Existing::UserSaves;
        // Not an installed program: the save command falls back to the home
        // folder and says so.
        QTest::newRow("program's folder gone: the program's folder")
            << ProgramFolder::Missing << UserData::Empty << false << Existing::ProgramFolder;
        QTest::newRow("user's Saves cannot be made: the program's folder")
            << ProgramFolder::ReadOnly << UserData::FileInTheWay << false << Existing::None;
    }

    void choosesTheFolder() {
        QFETCH(ProgramFolder, program);
        QFETCH(UserData, data);
        QFETCH(bool, inUserSaves);
        QFETCH(Existing, existing);

        QTemporaryDir root;
        const QString programFolder = root.filePath(QStringLiteral("bin"));
        const QString dataHome = root.filePath(QStringLiteral("data"));
        const QString userSaves = dataHome + QStringLiteral("/Keldrath/party-generator/Saves");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));

        if (program != ProgramFolder::Missing) {
            QVERIFY(QDir().mkpath(programFolder));
        }
        if (program == ProgramFolder::ReadOnly) {
            QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
            if (QFileInfo(programFolder).isWritable()) {
                QSKIP("root writes into read-only folders; the package test runs the installed "
                      "program as an ordinary user");
            }
        }
        if (data == UserData::HoldsAParty) {
            QVERIFY(QDir().mkpath(userSaves));
            QVERIFY(writeFile(userSaves + QStringLiteral("/party.pty")));
        }
        if (data == UserData::FileInTheWay) {
            QVERIFY(QDir().mkpath(dataHome));
            QVERIFY(writeFile(dataHome + QStringLiteral("/Keldrath")));
        }

        const bool userSavesWereThere = QFileInfo(userSaves).isDir();
        const QString expectedExisting = existing == Existing::ProgramFolder ? programFolder
                                         : existing == Existing::UserSaves    ? userSaves
                                                                              : QString();
        QCOMPARE(platform::existingFolderForParties(programFolder), expectedExisting);
        QCOMPARE(QFileInfo(userSaves).isDir(), userSavesWereThere);

        QCOMPARE(platform::folderForParties(programFolder),
                 inUserSaves ? userSaves : programFolder);
        QCOMPARE(QFileInfo(userSaves).isDir(), inUserSaves);
        if (data == UserData::HoldsAParty) {
            QVERIFY(QFile::exists(userSaves + QStringLiteral("/party.pty")));
        }
    }
};

ISOLATED_TEST_GUILESS_MAIN(FolderForPartiesTest)
#include "folder_for_parties_test.moc"

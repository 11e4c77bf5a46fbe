#include "ui/save_dialog/rules/save_dialog_state.h"

#include "platform/system/drives.h"
#include "platform/system/settings_store.h"
#include "tests/support/fake_mount_table.h"
#include "tests/support/scripted_prompts.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/save_dialog/disk.h"
#include "tests/ui/save_dialog/lists_filled.h"
#include "ui/save_dialog/rules/answer_keys.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using platform::MessageButton;
using platform::MessageStyle;
using save_dialog::AfterSave;
using save_dialog::SaveDialogState;
using test_support::listsFilled;
using test_support::makeFile;
using test_support::makeFolder;
namespace answer_keys = save_dialog::answer_keys;

namespace {

const test_support::ScriptedPrompts::Message kDriveNotReady{
    QStringLiteral("Drive Not Ready."), MessageStyle::RetryCancel,
    QStringLiteral("Error Accessing Drive")};
const QString kFolderErrorTitle = QStringLiteral("Error Accessing Folder");
const test_support::ScriptedPrompts::Message kNoFileName{
    QStringLiteral("A file name must be specified"), MessageStyle::Ok,
    QStringLiteral("Error Saving")};

// Two drives, A and B, as folders in a temporary directory:
//   A/Maps/m.pty, A/Maps/old.txt, A/Docs/     B/b.pty
struct TwoDrives {
    QTemporaryDir base;
    QString driveA = base.filePath(QStringLiteral("A"));
    QString driveB = base.filePath(QStringLiteral("B"));
    QString maps = driveA + QStringLiteral("/Maps");
    QString docs = driveA + QStringLiteral("/Docs");

    test_support::TestServices machine{driveA, {driveA, driveB}};
    SaveDialogState state{machine.services};

    TwoDrives() {
        makeFolder(maps);
        makeFolder(docs);
        makeFolder(driveB);
        makeFile(maps + QStringLiteral("/m.pty"));
        makeFile(maps + QStringLiteral("/old.txt"));
        makeFile(driveB + QStringLiteral("/b.pty"));
    }
};

// A root volume and a stick mounted on it, according to a mount table the
// test changes: pulling the stick out leaves its mount point behind, an
// empty folder on the root volume.
//   root/media/stick/Maps/
struct StickOnRoot {
    QTemporaryDir base;
    QString root = base.filePath(QStringLiteral("root"));
    QString stick = root + QStringLiteral("/media/stick");
    QString maps = stick + QStringLiteral("/Maps");
    test_support::FakeMountTable mountTable{{root, stick}};

    test_support::TestServices machine{root, platform::Drives::fromMountTable(mountTable.path())};
    SaveDialogState state{machine.services};

    StickOnRoot() { makeFolder(maps); }
};

// The system's words for a folder that is not there.
#ifdef Q_OS_WIN
const QString kNoSuchFolder = qt_error_string(ERROR_PATH_NOT_FOUND).trimmed().chopped(1);
#else
const QString kNoSuchFolder = QStringLiteral("No such file or directory");
#endif

QString lastMessageText(const test_support::ScriptedPrompts& prompts) {
    const auto& last = prompts.shown().back();
    return std::get<test_support::ScriptedPrompts::Message>(last).text;
}

}  // namespace

// The dialog's lists kept in step, its recovery from drives that are not
// ready, and its answer, without a window.
class SaveDialogStateTest : public QObject {
    Q_OBJECT

private slots:
    void loadShowsTheCurrentFolderOfTheCurrentDrive() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        QCOMPARE(disk.state.drive(), disk.driveA);
        QCOMPARE(disk.state.folder(), disk.driveA);
        QCOMPARE(disk.state.fileListFolder(), disk.driveA);
        QCOMPARE(disk.state.lastGoodPath(), disk.driveA);
        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.folderTree().openPath, QStringList{disk.driveA});
        QCOMPARE(disk.state.folderTree().subfolders, (QStringList{"Docs", "Maps"}));
    }

    void openingASubfolderMovesTheFileListAndKeepsTheDrive() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.setFileName(QStringLiteral("typed"));
        QSignalSpy driveMoves(&disk.state, &SaveDialogState::driveMoved);

        disk.state.openFolder(disk.maps);

        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.folder(), disk.maps);
        QCOMPARE(disk.state.folderTree().openPath, (QStringList{disk.driveA, disk.maps}));
        QCOMPARE(disk.state.fileListFolder(), disk.maps);
        QCOMPARE(disk.state.files(), (QStringList{"m.pty", "old.txt"}));
        QCOMPARE(disk.state.fileName(), QString());
        QCOMPARE(disk.state.lastGoodPath(), disk.maps);
        QCOMPARE(disk.state.drive(), disk.driveA);
        QCOMPARE(driveMoves.count(), 0);
    }

    void clickingAFileTakesItsNameAndChangingTheDriveClearsIt() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        QVERIFY(listsFilled(disk.state));

        disk.state.clickFile(1);
        QCOMPARE(disk.state.fileName(), QStringLiteral("old.txt"));

        disk.state.chooseDrive(disk.driveB);
        QCOMPARE(disk.state.drive(), disk.driveB);
        QCOMPARE(disk.state.folder(), disk.driveB);
        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.files(), QStringList{"b.pty"});
        QCOMPARE(disk.state.fileName(), QString());
        QCOMPARE(disk.state.lastGoodPath(), disk.driveB);
    }

    void eachDriveComesBackToTheFolderLastShownOnIt() {
        TwoDrives disk;
        QVERIFY(makeFolder(disk.driveB + QStringLiteral("/Inbox")));
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        disk.state.chooseDrive(disk.driveB);
        disk.state.openFolder(disk.driveB + QStringLiteral("/Inbox"));

        disk.state.chooseDrive(disk.driveA);
        QCOMPARE(disk.state.folder(), disk.maps);
        QCOMPARE(disk.state.fileListFolder(), disk.maps);

        disk.state.chooseDrive(disk.driveB);
        QCOMPARE(disk.state.folder(), disk.driveB + QStringLiteral("/Inbox"));
    }

    void aFolderOnAnotherDriveTakesTheDriveListAlong() {
        TwoDrives disk;
        const QString stick = disk.driveA + QStringLiteral("/media/stick");
        QVERIFY(makeFolder(stick));
        disk.machine.drives = platform::Drives({disk.driveA, stick});
        SaveDialogState state(disk.machine.services);
        QVERIFY(state.load());

        state.openFolder(disk.driveA + QStringLiteral("/media"));
        QCOMPARE(state.drive(), disk.driveA);
        state.openFolder(stick);
        QCOMPARE(state.drive(), stick);
        QCOMPARE(state.folder(), stick);
        QCOMPARE(state.folderTree().openPath, QStringList{stick});
        QCOMPARE(state.lastGoodPath(), stick);
    }

    // The folder is put back while the box is up: Retry then goes on.
    void driveNotReadyRetryRunsTheFailedStepAgain() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        QVERIFY(QDir(disk.driveB).removeRecursively());
        disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Retry);
        disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Retry, [&disk] {
            makeFolder(disk.driveB);
            makeFile(disk.driveB + QStringLiteral("/back.pty"));
        });

        disk.state.chooseDrive(disk.driveB);

        QCOMPARE(disk.machine.prompts.shown().size(), std::size_t{2});
        QCOMPARE(disk.state.drive(), disk.driveB);
        QCOMPARE(disk.state.folder(), disk.driveB);
        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.files(), QStringList{"back.pty"});
        QCOMPARE(disk.state.lastGoodPath(), disk.driveB);
    }

    void driveNotReadyCancelReturnsToTheLastGoodFolder() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        QVERIFY(listsFilled(disk.state));
        disk.state.clickFile(0);
        QVERIFY(QDir(disk.driveB).removeRecursively());
        disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);
        QSignalSpy driveMoves(&disk.state, &SaveDialogState::driveMoved);

        disk.state.chooseDrive(disk.driveB);

        QCOMPARE(driveMoves.count(), 2);
        QCOMPARE(driveMoves.at(0).at(0).toString(), disk.driveB);
        QCOMPARE(disk.state.drive(), disk.driveA);
        QCOMPARE(disk.state.folder(), disk.maps);
        QCOMPARE(disk.state.fileListFolder(), disk.maps);
        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.files(), (QStringList{"m.pty", "old.txt"}));
        QCOMPARE(disk.state.fileName(), QString());
        QCOMPARE(disk.state.lastGoodPath(), disk.maps);
    }

    // The last good folder itself is gone: returning stops half-way, the
    // user is told why, and the dialog goes on from where it stopped.
    void aFailureWhileReturningIsShownAndTheDialogStaysUsable() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        QVERIFY(listsFilled(disk.state));
        QVERIFY(QDir(disk.maps).removeRecursively());
        QVERIFY(QDir(disk.driveB).removeRecursively());
        disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);
        disk.machine.prompts.expectMessageTitled(kFolderErrorTitle, MessageStyle::CriticalOk,
                                                 MessageButton::Ok);

        disk.state.chooseDrive(disk.driveB);

        QVERIFY2(
            lastMessageText(disk.machine.prompts).contains(QDir::toNativeSeparators(disk.maps)),
            qPrintable(lastMessageText(disk.machine.prompts)));
        QCOMPARE(disk.state.drive(), disk.driveA);
        QCOMPARE(disk.state.folder(), disk.driveA);
        disk.state.openFolder(disk.docs);
        QCOMPARE(disk.state.folder(), disk.docs);
        QCOMPARE(disk.state.fileListFolder(), disk.docs);
    }

    void openingAFolderThatIsGoneIsShownAndNothingMoves() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        const QString gone = disk.driveA + QStringLiteral("/Gone");
        disk.machine.prompts.expectMessageTitled(kFolderErrorTitle, MessageStyle::CriticalOk,
                                                 MessageButton::Ok);

        disk.state.openFolder(gone);

        const QString shown = lastMessageText(disk.machine.prompts);
        QVERIFY2(shown.contains(QDir::toNativeSeparators(gone)), qPrintable(shown));
        QVERIFY2(shown.contains(kNoSuchFolder), qPrintable(shown));
        QCOMPARE(disk.state.folder(), disk.driveA);
        QCOMPARE(disk.state.fileListFolder(), disk.driveA);
    }

    // Code that sets a list gets the failure back at once; nothing is shown.
    void settingAListToWhatCannotBeReadFails_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("drive") << "drive";
        QTest::newRow("folder") << "folder";
        QTest::newRow("file list") << "file list";
    }

    void settingAListToWhatCannotBeReadFails() {
        QFETCH(QString, list);
        TwoDrives disk;
        QVERIFY(disk.state.load());
        QVERIFY(QDir(disk.driveB).removeRecursively());
        const QString gone = disk.driveB + QStringLiteral("/Gone");

        const auto set = list == u"drive"    ? disk.state.setDrive(gone)
                         : list == u"folder" ? disk.state.setFolder(gone)
                                             : disk.state.setFileListFolder(gone);

        QVERIFY(!set);
        QCOMPARE(disk.state.drive(), disk.driveA);
        QCOMPARE(disk.state.folder(), disk.driveA);
        QCOMPARE(disk.state.fileListFolder(), disk.driveA);
    }

    // Picked from a list read before it was pulled out.
    void aStickPulledOutIsNotReady() {
        StickOnRoot disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.root);
        disk.mountTable.unmount(disk.stick);
        disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);

        disk.state.chooseDrive(disk.stick);

        QCOMPARE(disk.state.drive(), disk.root);
        QCOMPARE(disk.state.folder(), disk.root);
    }

    // Its mount point is a folder on the root volume now: the party must not
    // land there unnoticed. Retry saves once the stick is back.
    void savingOnAStickPulledOutAsksFirst_data() {
        QTest::addColumn<bool>("putBack");
        QTest::newRow("Cancel") << false;
        QTest::newRow("put back, Retry") << true;
    }

    void savingOnAStickPulledOutAsksFirst() {
        QFETCH(bool, putBack);
        StickOnRoot disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        QCOMPARE(disk.state.drive(), disk.stick);
        disk.state.setFileName(QStringLiteral("party.pty"));
        disk.mountTable.unmount(disk.stick);
        if (putBack) {
            disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Retry,
                                               [&disk] { disk.mountTable.mount(disk.stick); });
        } else {
            disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Retry);
            disk.machine.prompts.expectMessage(kDriveNotReady, MessageButton::Cancel);
        }

        const AfterSave after = disk.state.save();

        QCOMPARE(after, putBack ? AfterSave::Close : AfterSave::StayOpen);
        QCOMPARE(readKey(answer_keys::kFullName),
                 putBack ? QDir::toNativeSeparators(disk.maps + QStringLiteral("/party.pty"))
                         : QStringLiteral("<missing>"));
        QCOMPARE(disk.state.fileName(), QStringLiteral("party.pty"));
    }

    // The keys hold the paths as the system writes them: "C:\\Games\\" on
    // Windows. The answer the program goes on with is Qt's spelling.
    void saveWritesTheFolderWithOneSeparator_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folderKey");
        QTest::addColumn<QString>("answerFolder");

        const QString root = QDir::rootPath();
        const QString temp = test_support::normalized(QDir::tempPath());
#ifdef Q_OS_WIN
        const QString rootKey = root.left(2) + u'\\';
        const QString tempKey = QString(temp).replace(u'/', u'\\') + u'\\';
#else
        const QString rootKey = QStringLiteral("/");
        const QString tempKey = temp + u'/';
#endif
        QTest::newRow("root of the drive") << root << "party.pty" << rootKey << root;
        QTest::newRow("folder") << temp << "party.pty" << tempKey << temp + u'/';
        QTest::newRow("folder given with a separator")
            << temp + u'/' << "party" << tempKey << temp + u'/';
        QTest::newRow("spaces around the name kept")
            << temp << "  party  " << tempKey << temp + u'/';
    }

    void saveWritesTheFolderWithOneSeparator() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, folderKey);
        QFETCH(QString, answerFolder);
        test_support::TestServices machine(QDir::tempPath(), {QDir::rootPath()});
        SaveDialogState state(machine.services);
        QVERIFY(state.load());
        QVERIFY(state.setFolder(folder));
        state.setFileName(name);

        QCOMPARE(state.save(), AfterSave::Close);

        QCOMPARE(readKey(answer_keys::kFolder), folderKey);
        QCOMPARE(readKey(answer_keys::kName), name);
        QCOMPARE(readKey(answer_keys::kFullName), folderKey + name);
        QCOMPARE(state.answer(), answerFolder + name);
    }

    // A name of white space only would be saved as a hidden ".pty" that the
    // file list does not show: it counts as no name.
    void saveWithoutANameWarnsAndAnswersNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("spaces") << "   ";
        QTest::newRow("tab and space") << "\t ";
    }

    void saveWithoutANameWarnsAndAnswersNothing() {
        QFETCH(QString, name);
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.setFileName(QStringLiteral("first.pty"));
        QCOMPARE(disk.state.save(), AfterSave::Close);
        disk.state.setFileName(name);
        disk.machine.prompts.expectMessage(kNoFileName, MessageButton::Ok);

        QCOMPARE(disk.state.save(), AfterSave::StayOpen);

        for (const QString& key :
             {answer_keys::kFullName, answer_keys::kName, answer_keys::kFolder}) {
            QCOMPARE(readKey(key), QString());
        }
        QCOMPARE(disk.state.fileName(), name);
    }

#ifdef Q_OS_UNIX
    // When the settings cannot be written, each attempt says so, naming the
    // file; Save still closes with the name typed as its answer. (Made to
    // fail with a file where their folder belongs: Linux's settings file.)
    void answersTheSettingsCannotKeepAreShown_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Save") << "party" << false << true;
        QTest::newRow("Save without a name") << "" << false << false;
        QTest::newRow("Cancel") << "party" << true << true;
    }

    void answersTheSettingsCannotKeepAreShown() {
        QFETCH(QString, name);
        QFETCH(bool, cancel);
        QFETCH(bool, closes);
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        disk.state.setFileName(name);
        const QString settingsFolder =
            disk.machine.isolatedSettings.filePath(QStringLiteral("Keldrath"));
        QVERIFY(makeFile(settingsFolder));
        if (name.isEmpty()) {
            disk.machine.prompts.expectMessage(kNoFileName, MessageButton::Ok);
        }
        disk.machine.prompts.expectMessageTitled(QStringLiteral("Error Saving Settings"),
                                                 MessageStyle::CriticalOk, MessageButton::Ok);

        if (cancel) {
            disk.state.cancel();
        } else {
            QCOMPARE(disk.state.save(), closes ? AfterSave::Close : AfterSave::StayOpen);
        }

        const QString shown = lastMessageText(disk.machine.prompts);
        QVERIFY2(shown.contains(settingsFolder + QStringLiteral("/COMMONDIALOGS.conf")),
                 qPrintable(shown));
        const bool saved = closes && !cancel;
        QCOMPARE(shown.contains(QStringLiteral("used all the same")), saved);
        QCOMPARE(disk.state.answer(), saved ? disk.maps + QStringLiteral("/party") : QString());
    }
#endif

    void refreshShowsWhatChangedOnTheDisk() {
        TwoDrives disk;
        QVERIFY(disk.state.load());
        disk.state.openFolder(disk.maps);
        QVERIFY(makeFolder(disk.maps + QStringLiteral("/New Folder")));
        QVERIFY(makeFile(disk.maps + QStringLiteral("/fresh.pty")));

        disk.state.refreshLists();

        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.folderTree().subfolders, QStringList{"New Folder"});
        QCOMPARE(disk.state.files(), (QStringList{"fresh.pty", "m.pty", "old.txt"}));
        QCOMPARE(disk.state.folder(), disk.maps);
    }

    // Deleted from outside while shown: the lists give way to the closest
    // folder left, without a word (the user did nothing wrong).
    void refreshAfterTheFolderWasDeletedMovesToTheClosestFolderLeft() {
        TwoDrives disk;
        const QString deep = disk.maps + QStringLiteral("/Deep");
        QVERIFY(makeFolder(deep));
        QVERIFY(disk.state.load());
        disk.state.openFolder(deep);
        QVERIFY(listsFilled(disk.state));
        QVERIFY(QDir(disk.maps).removeRecursively());

        disk.state.refreshLists();

        QVERIFY(listsFilled(disk.state));
        QCOMPARE(disk.state.folder(), disk.driveA);
        QCOMPARE(disk.state.folderTree().openPath, QStringList{disk.driveA});
        QCOMPARE(disk.state.folderTree().subfolders, QStringList{"Docs"});
        QCOMPARE(disk.state.fileListFolder(), disk.driveA);
        QCOMPARE(disk.state.lastGoodPath(), disk.driveA);
        QVERIFY(disk.machine.prompts.shown().empty());
    }

private:
    static QString readKey(const QString& key) {
        return platform::SettingsStore().read(answer_keys::kApplication, answer_keys::kSection, key,
                                              QStringLiteral("<missing>"));
    }
};

ISOLATED_TEST_GUILESS_MAIN(SaveDialogStateTest)
#include "save_dialog_state_test.moc"

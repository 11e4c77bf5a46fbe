#include "ui/main/rules/save_and_exit.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "tests/support/file_bytes.h"
#include "tests/support/find_control.h"
#include "tests/support/modal_driver.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"
#include "ui/main/form1.h"
#include "ui/main/rules/party_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using main_window::AskFileName;
using main_window::Form1;
using main_window::SaveAndExit;
using main_window::SaveOutcome;
using platform::Failure;
using test_support::GameFolder;
using test_support::ScriptedFileNames;

Q_DECLARE_METATYPE(SaveOutcome)

namespace {

// Linux follows "bin/../Saves" through bin, so a program folder that is gone
// finds no Saves folder even with one beside it. Windows reads ".." from the
// text alone and finds that Saves all the same; there, the game folder of a
// gone program folder has none, for the fallbacks to show.
#ifdef Q_OS_WIN
constexpr bool kSavesBesideAGoneProgramFolder = false;
#else
constexpr bool kSavesBesideAGoneProgramFolder = true;
#endif

// A party as edited: a name for Character 1, "mage" for 4.
party::PartyModel editedParty() {
    party::PartyModel party;
    party.setName(0, QStringLiteral("Ann"));
    party.setClass(3, QStringLiteral("mage"));
    return party;
}

QByteArray expectedParty() {
    return party::encodePartyFile(editedParty());
}

}  // namespace

class SaveAndExitTest : public QObject {
    Q_OBJECT

private slots:
    void init() { startFolder_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(startFolder_); }

    // The typed name is completed with ".pty" and written into the folder
    // the dialog reports, which starts in Saves when there is one.
    void writesTheChosenFile_data() {
        QTest::addColumn<bool>("withSaves");
        QTest::addColumn<QString>("answer");  // relative to the starting folder
        QTest::addColumn<QString>("written");

        QTest::newRow("starts in Saves") << true << "party" << "party.pty";
        QTest::newRow("no Saves: the program's folder") << false << "party" << "party.pty";
        QTest::newRow("extension kept in any case") << true << "party.PTY" << "party.PTY";
        QTest::newRow("short name") << true << "ab" << "ab.pty";
        QTest::newRow("another extension") << true << "party.txt" << "party.txt.pty";
        QTest::newRow("trailing spaces dropped") << true << "party  " << "party.pty";
        QTest::newRow("leading spaces kept") << true << "  party" << "  party.pty";
        QTest::newRow("only spaces") << true << "   " << ".pty";
    }

    void writesTheChosenFile() {
        QFETCH(bool, withSaves);
        QFETCH(QString, answer);
        QFETCH(QString, written);

        GameFolder game(withSaves);
        const QString startFolder = withSaves ? game.saves : game.bin;
        test_support::TestServices machine(game.bin, {game.root.path()});
        ScriptedFileNames dialog;
        dialog.answers.push_back(QDir(startFolder).canonicalPath() + u'/' + answer);

        const SaveOutcome outcome = saveAndExit(machine, dialog);

        QCOMPARE(outcome, SaveOutcome::Written);
        QCOMPARE(dialog.startFolders, QStringList{QDir(startFolder).canonicalPath()});
        QCOMPARE(dialog.proposedNames, QStringList{QString()});
        QCOMPARE(QDir(startFolder).entryList(QDir::Files | QDir::Hidden), QStringList{written});
        QCOMPARE(test_support::fileBytes(QDir(startFolder).filePath(written)), expectedParty());
    }

    // A party opened from a file is saved back where it came from: the
    // question starts in that file's folder with its name proposed. When
    // that folder is gone, it starts where it always does, and the name,
    // which belongs to that folder, is not proposed.
    void anOpenedPartyStartsInItsFilesFolder_data() {
        QTest::addColumn<bool>("folderGone");
        QTest::newRow("the file's folder") << false;
        QTest::newRow("its folder gone: Saves") << true;
    }

    void anOpenedPartyStartsInItsFilesFolder() {
        QFETCH(bool, folderGone);
        GameFolder game(true);
        const QString elsewhere = game.root.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString opened = elsewhere + QStringLiteral("/Old Party.pty");
        if (folderGone) {
            QVERIFY(QDir(elsewhere).removeRecursively());
        }
        const QString startFolder = folderGone ? game.saves : elsewhere;
        test_support::TestServices machine(game.bin, {game.root.path()});
        ScriptedFileNames dialog;
        dialog.answers.push_back(QDir(startFolder).canonicalPath() +
                                 QStringLiteral("/Old Party.pty"));

        QCOMPARE(saveAndExit(machine, dialog, opened), SaveOutcome::Written);

        QCOMPARE(dialog.startFolders, QStringList{QDir(startFolder).canonicalPath()});
        QCOMPARE(dialog.proposedNames,
                 QStringList{folderGone ? QString() : QStringLiteral("Old Party.pty")});
        QCOMPARE(test_support::fileBytes(startFolder + QStringLiteral("/Old Party.pty")),
                 expectedParty());
    }

    void cancellingWritesNothingAndAsksAgainNextTime() {
        GameFolder game(true);
        test_support::TestServices machine(game.bin, {game.root.path()});
        ScriptedFileNames dialog;
        dialog.answers = {QString(), QString()};

        QCOMPARE(saveAndExit(machine, dialog), SaveOutcome::Cancelled);
        QCOMPARE(saveAndExit(machine, dialog), SaveOutcome::Cancelled);
        QCOMPARE(dialog.startFolders.size(), 2);
        QVERIFY(QDir(game.saves).isEmpty());
    }

    // A first failure is shown, the file's path clean, before the question
    // starts over once from the program's folder. An opened file's name is
    // proposed in its own folder only: a second Enter must not put the party
    // anywhere else.
    void aFirstFailureIsShownThenAsksAgainFromTheProgramsFolder_data() {
        QTest::addColumn<bool>("dialogFails");
        QTest::addColumn<bool>("opened");  // the party came from the file that fails
        QTest::newRow("the file cannot be written") << false << false;
        QTest::newRow("the opened file cannot be written") << false << true;
        QTest::newRow("the dialog cannot be prepared") << true << false;
    }

    void aFirstFailureIsShownThenAsksAgainFromTheProgramsFolder() {
        QFETCH(bool, dialogFails);
        QFETCH(bool, opened);

        GameFolder game(true);
        test_support::TestServices machine(game.bin, {game.root.path()});
        const QString blocked = game.saves + QStringLiteral("/old.pty");
        QVERIFY(QDir().mkpath(blocked));  // a folder where the file should go
        ScriptedFileNames dialog;
        dialog.prompts = &machine.prompts;
        if (dialogFails) {
            dialog.answers.push_back(
                std::unexpected(Failure{QStringLiteral("No such file or directory")}));
        } else {
            dialog.answers.push_back(game.saves + QStringLiteral("/../Saves/old"));
        }
        dialog.answers.push_back(game.bin + QStringLiteral("/party"));
        machine.prompts.expectMessageTitled(QStringLiteral("Party Not Saved"),
                                            platform::MessageStyle::CriticalOk,
                                            platform::MessageButton::Ok);

        QCOMPARE(saveAndExit(machine, dialog, opened ? blocked : QString()), SaveOutcome::Written);

        QCOMPARE(dialog.startFolders,
                 (QStringList{QDir(game.saves).canonicalPath(), QDir(game.bin).canonicalPath()}));
        QCOMPARE(dialog.proposedNames,
                 (QStringList{opened ? QStringLiteral("old.pty") : QString(), QString()}));
        QCOMPARE(dialog.boxesShown, (QList<int>{0, 1}));
        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(machine.prompts.shown().at(0));
        QVERIFY2(shown.text.contains(dialogFails ? QStringLiteral("No such file or directory")
                                                 : QDir::toNativeSeparators(blocked) + u'\n'),
                 qPrintable(shown.text));
        QVERIFY(QFileInfo(blocked).isDir());
        QCOMPARE(test_support::fileBytes(game.bin + QStringLiteral("/party.pty")), expectedParty());
    }

    // Once the handler has run (here because there is no Saves folder), a
    // failure is shown and the command ends with nothing changed on disk.
    void aLaterFailureIsShownAndChangesNothing_data() {
        QTest::addColumn<bool>("dialogFails");
        QTest::newRow("the file cannot be written") << false;
        QTest::newRow("the dialog cannot be prepared") << true;
    }

    void aLaterFailureIsShownAndChangesNothing() {
        QFETCH(bool, dialogFails);

        GameFolder game(false);
        test_support::TestServices machine(game.bin, {game.root.path()});
        const QString blocked = game.bin + QStringLiteral("/party.pty");
        QVERIFY(QDir().mkpath(blocked));  // a folder where the file should go
        ScriptedFileNames dialog;
        if (dialogFails) {
            dialog.answers.push_back(
                std::unexpected(Failure{QStringLiteral("No such file or directory")}));
        } else {
            dialog.answers.push_back(blocked);
        }
        machine.prompts.expectMessageTitled(QStringLiteral("Party Not Saved"),
                                            platform::MessageStyle::CriticalOk,
                                            platform::MessageButton::Ok);

        QCOMPARE(saveAndExit(machine, dialog), SaveOutcome::Failed);
        QCOMPARE(dialog.startFolders.size(), 1);
        QVERIFY(QFileInfo(blocked).isDir());
        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(machine.prompts.shown().at(0));
        QVERIFY2(shown.text.contains(dialogFails ? QStringLiteral("No such file or directory")
                                                 : QDir::toNativeSeparators(blocked)),
                 qPrintable(shown.text));
    }

    // The program's folder gone while the program runs (deleted, renamed, or
    // known only by a name that is not valid UTF-8, which no name on disk
    // matches): the command starts from the user's home folder and says why,
    // never from whatever folder the program was started in.
    void aProgramFolderThatIsGoneGivesWayToTheHomeFolder_data() {
        QTest::addColumn<QByteArray>("programFolderName");  // as the disk spells it
        QTest::addColumn<bool>("madeOnDisk");
        QTest::newRow("deleted or renamed") << QByteArray("gone") << false;
#ifdef Q_OS_UNIX
        // Linux names are bytes; Windows names are text and always survive.
        QTest::newRow("a name that is not valid UTF-8") << QByteArray("bin\xff") << true;
#endif
    }

    void aProgramFolderThatIsGoneGivesWayToTheHomeFolder() {
        QFETCH(QByteArray, programFolderName);
        QFETCH(bool, madeOnDisk);
        GameFolder game(kSavesBesideAGoneProgramFolder);
        const QByteArray onDisk = QFile::encodeName(game.root.path()) + '/' + programFolderName;
#ifdef Q_OS_UNIX
        // Qt cannot spell such a name to remove it with the game folder.
        const auto removeMade = qScopeGuard([&] { ::rmdir(onDisk.constData()); });
        if (madeOnDisk) {
            QCOMPARE(::mkdir(onDisk.constData(), 0700), 0);
        }
#else
        QVERIFY(!madeOnDisk);
#endif
        const QString programFolder = QFile::decodeName(onDisk);
        const QString home = game.root.filePath(QStringLiteral("home"));
        const QString shell = game.root.filePath(QStringLiteral("shell"));
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(shell) && QDir::setCurrent(shell));
        test_support::TestServices machine(programFolder, {game.root.path()}, home);
        machine.prompts.expectMessageTitled(QStringLiteral("Error Accessing Folder"),
                                            platform::MessageStyle::CriticalOk,
                                            platform::MessageButton::Ok);
        ScriptedFileNames dialog;
        dialog.answers.push_back(home + QStringLiteral("/party"));

        QCOMPARE(saveAndExit(machine, dialog), SaveOutcome::Written);

        QCOMPARE(dialog.startFolders, QStringList{QDir(home).canonicalPath()});
        QCOMPARE(test_support::fileBytes(home + QStringLiteral("/party.pty")), expectedParty());
        QVERIFY(QDir(shell).isEmpty());
        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(machine.prompts.shown().at(0));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(programFolder)),
                 qPrintable(shown.text));
    }

    // With no home folder to go to either, nothing is asked and the user is
    // told that the party is not saved.
    void withoutProgramAndHomeFolderTheCommandStopsAndSaysSo() {
        GameFolder game(kSavesBesideAGoneProgramFolder);
        const QString gone = game.root.filePath(QStringLiteral("gone"));
        test_support::TestServices machine(game.root.filePath(QStringLiteral("bin-gone")),
                                           {game.root.path()}, gone);
        machine.prompts.expectMessageTitled(QStringLiteral("Party Not Saved"),
                                            platform::MessageStyle::CriticalOk,
                                            platform::MessageButton::Ok);
        ScriptedFileNames dialog;

        QCOMPARE(saveAndExit(machine, dialog), SaveOutcome::Failed);

        QCOMPARE(dialog.startFolders, QStringList{});
        const auto& shown =
            std::get<test_support::ScriptedPrompts::Message>(machine.prompts.shown().at(0));
        QVERIFY2(shown.text.contains(QDir::toNativeSeparators(gone)), qPrintable(shown.text));
    }

    // A quick double click on "save & exit": the second press is waiting
    // while the command lets pending events run before showing the dialog.
    // It is ignored, without a message and without moving the current
    // folder; once the command is over, a press works again.
    void aPressWhileTheCommandRunsIsIgnored() {
        GameFolder game(true);
        test_support::TestServices machine(game.bin, {game.root.path()});
        Form1 window(machine.services);
        auto& save = test_support::control<QPushButton>(window, QStringLiteral("save"));
        QStringList shownIn;
        const auto cancelDialog = [&shownIn](QWidget& dialog) {
            shownIn << QDir::current().canonicalPath();
            dialog.close();
        };

        test_support::whenModalShown(cancelDialog);
        QMetaObject::invokeMethod(&save, &QPushButton::click, Qt::QueuedConnection);
        save.click();

        QCOMPARE(shownIn, QStringList{QDir(game.saves).canonicalPath()});
        QCOMPARE(QDir::current().canonicalPath(), QDir(game.saves).canonicalPath());

        test_support::whenModalShown(cancelDialog);
        save.click();
        QCOMPARE(shownIn.size(), 2);
    }

private:
    // "save & exit" over the edited party, as opened from `partyFile` (none
    // when empty).
    static SaveOutcome saveAndExit(test_support::TestServices& machine, ScriptedFileNames& dialog,
                                   const QString& partyFile = {}) {
        main_window::PartyDocument document;
        document.open(partyFile, editedParty());
        return SaveAndExit(machine.services, document, machine.waitLook).run(dialog.asker());
    }

    QString startFolder_;
};

ISOLATED_TEST_MAIN(SaveAndExitTest)
#include "save_and_exit_test.moc"

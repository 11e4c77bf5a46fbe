#include "ui/main/rules/save_command.h"

#include "platform/system/awaiting.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "tests/support/file_bytes.h"
#include "tests/support/saved_party.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"
#include "ui/main/rules/ask_and_save.h"
#include "ui/main/rules/open_party.h"
#include "ui/main/rules/party_document.h"
#include "ui/main/rules/save_and_exit.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using main_window::OpenOutcome;
using main_window::SaveOutcome;
using platform::MessageButton;
using platform::MessageStyle;
using test_support::fileBytes;

namespace {

enum class Command { Save, SaveAs };

const QString kCancel = QStringLiteral("cancel");

// The window's saving without the window: a game folder with a party file
// in a folder of its own, the party on screen, the file it belongs to, and
// the commands that open and save it.
struct Saving {
    test_support::GameFolder game{true};
    QString root = QDir(game.root.path()).canonicalPath();
    test_support::TestServices machine{game.bin, {game.root.path()}};
    main_window::PartyDocument document;
    main_window::PartyHistory& history = document.history();
    test_support::ScriptedFileNames dialog;
    main_window::PartyOpener opener{machine.services, document, machine.waitLook, dialog.asker()};
    main_window::SaveCommand saver{machine.services, document, machine.waitLook};

    QString path(const QString& relative) const { return root + u'/' + relative; }

    // Answers the next question with a file below the game folder, or
    // cancels it.
    void answer(const QString& relative) {
        dialog.answers.push_back(relative == kCancel ? QString() : path(relative));
    }

    // The party's file, relative to the game folder; empty for none.
    QString partyFile() const {
        return document.path().isEmpty()
                   ? QString()
                   : QDir(root).relativeFilePath(QFileInfo(document.path()).canonicalFilePath());
    }

    SaveOutcome run(Command command) {
        return command == Command::Save ? saver.save(dialog.asker()) : saver.saveAs(dialog.asker());
    }
};

// Where the save question starts for a party that belongs to `partyFile`
// (relative, empty for none), and the name it proposes.
QStringList question(const Saving& saving, const QString& partyFile) {
    if (partyFile.isEmpty()) {
        return {saving.path(QStringLiteral("Saves")), QString()};
    }
    const QFileInfo file(saving.path(partyFile));
    return {file.absolutePath(), file.fileName()};
}

// A window whose user gives up every wait for the disk at once.
class GivesUpAtOnce : public platform::WaitLook {
public:
    void begins(const std::function<void()>& giveUp) override { giveUp(); }
};

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(SaveOutcome)

class SaveCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init() { startFolder_ = QDir::currentPath(); }
    void cleanup() { QDir::setCurrent(startFolder_); }

    // Save writes into the party's file without a question and asks only
    // when there is none; Save As always asks, as "save && exit" does. The
    // file written is the party's file from then on, and "save && exit"
    // starts beside it with its name proposed. A cancelled or failed save
    // changes nothing: the party still counts as changed.
    void savesIntoThePartysFileOrAsks_data() {
        QTest::addColumn<QString>("opened");   // in elsewhere/; empty for none
        QTest::addColumn<QString>("savedAs");  // by a Save As before; empty for none
        QTest::addColumn<bool>("blocked");     // a folder where the party's file was
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("answer");  // empty when nothing is to be asked
        QTest::addColumn<SaveOutcome>("outcome");
        QTest::addColumn<QString>("partyFile");  // afterwards; written when the save was

        const auto written = SaveOutcome::Written;
        QTest::newRow("no file yet: Save asks") << "" << "" << false << Command::Save
                                                << "Saves/heroes" << written << "Saves/heroes.pty";
        QTest::newRow("no file yet: Save As asks")
            << "" << "" << false << Command::SaveAs << "elsewhere/heroes" << written
            << "elsewhere/heroes.pty";
        QTest::newRow("opened: Save writes there")
            << "old.pty" << "" << false << Command::Save << "" << written << "elsewhere/old.pty";
        QTest::newRow("opened: Save As asks beside it")
            << "old.pty" << "" << false << Command::SaveAs << "elsewhere/copy" << written
            << "elsewhere/copy.pty";
        QTest::newRow("after a Save As: Save writes the new file")
            << "old.pty" << "Saves/new" << false << Command::Save << "" << written
            << "Saves/new.pty";
        QTest::newRow("opened, not a .pty name: Save asks")
            << "old.dat" << "" << false << Command::Save << "elsewhere/old.dat" << written
            << "elsewhere/old.dat.pty";
        QTest::newRow("no file yet: cancelled")
            << "" << "" << false << Command::Save << kCancel << SaveOutcome::Cancelled << "";
        QTest::newRow("opened: Save As cancelled")
            << "old.pty" << "" << false << Command::SaveAs << kCancel << SaveOutcome::Cancelled
            << "elsewhere/old.pty";
        QTest::newRow("opened: the write fails") << "old.pty" << "" << true << Command::Save << ""
                                                 << SaveOutcome::Failed << "elsewhere/old.pty";
        QTest::newRow("after a Save As: the write fails")
            << "" << "Saves/new" << true << Command::Save << "" << SaveOutcome::Failed
            << "Saves/new.pty";
    }

    void savesIntoThePartysFileOrAsks() {
        QFETCH(QString, opened);
        QFETCH(QString, savedAs);
        QFETCH(bool, blocked);
        QFETCH(Command, command);
        QFETCH(QString, answer);
        QFETCH(SaveOutcome, outcome);
        QFETCH(QString, partyFile);
        Saving saving;
        QVERIFY(QDir(saving.root).mkpath(QStringLiteral("elsewhere")));
        QString before;
        if (!opened.isEmpty()) {
            before = QStringLiteral("elsewhere/") + opened;
            QVERIFY(test_support::writePartyFile(saving.path(before)));
            QCOMPARE(saving.opener.open(saving.path(before)), OpenOutcome::Opened);
        }
        if (!savedAs.isEmpty()) {
            saving.answer(savedAs);
            QCOMPARE(saving.saver.saveAs(saving.dialog.asker()), SaveOutcome::Written);
            before = savedAs + QStringLiteral(".pty");
        }
        QCOMPARE(saving.partyFile(), before);
        const QByteArray beforeBytes = fileBytes(saving.path(before));
        if (blocked) {
            QVERIFY(QFile::remove(saving.path(before)) && QDir(saving.root).mkpath(before));
            saving.machine.prompts.expectMessageTitled(QStringLiteral("Party Not Saved"),
                                                       MessageStyle::CriticalOk, MessageButton::Ok);
        }
        saving.history.changeName(4, QStringLiteral("Edda"));
        const QByteArray edited = party::encodePartyFile(saving.history.party());
        saving.dialog.startFolders.clear();
        saving.dialog.proposedNames.clear();
        if (!answer.isEmpty()) {
            saving.answer(answer);
        }

        QCOMPARE(saving.run(command), outcome);

        const QStringList asked = question(saving, before);
        QCOMPARE(saving.dialog.startFolders, answer.isEmpty() ? QStringList() : asked.first(1));
        QCOMPARE(saving.dialog.proposedNames, answer.isEmpty() ? QStringList() : asked.sliced(1));
        QCOMPARE(saving.partyFile(), partyFile);
        const bool saved = outcome == SaveOutcome::Written;
        QCOMPARE(saving.document.changed(), !saved);
        QCOMPARE(saving.document.inItsFile(), saved);
        if (saved) {
            QCOMPARE(fileBytes(saving.path(partyFile)), edited);
        }
        if (!before.isEmpty() && (!saved || partyFile != before) && !blocked) {
            QCOMPARE(fileBytes(saving.path(before)), beforeBytes);
        }
        if (blocked) {
            const auto& shown = std::get<test_support::ScriptedPrompts::Message>(
                saving.machine.prompts.shown().back());
            QVERIFY2(shown.text.contains(QDir::toNativeSeparators(saving.path(before))),
                     qPrintable(shown.text));
            QVERIFY(QFileInfo(saving.path(before)).isDir());
        }

        // "save && exit" then starts beside the party's file, its name proposed.
        saving.dialog.startFolders.clear();
        saving.dialog.proposedNames.clear();
        saving.answer(kCancel);
        QCOMPARE(main_window::SaveAndExit(saving.machine.services, saving.document,
                                          saving.machine.waitLook)
                     .run(saving.dialog.asker()),
                 SaveOutcome::Cancelled);
        const QStringList next = question(saving, partyFile);
        QCOMPARE(saving.dialog.startFolders, next.first(1));
        QCOMPARE(saving.dialog.proposedNames, next.sliced(1));
    }

    // A save keeps the history: undo still takes steps back, and what is
    // typed after the save is a step of its own. The party as saved counts
    // as unchanged, also when undo or redo brings it back.
    void theHistoryStaysAndTheSavedPartyIsUnchanged() {
        Saving saving;
        saving.history.changeName(0, QStringLiteral("An"));
        saving.answer(QStringLiteral("Saves/party"));
        QCOMPARE(saving.saver.save(saving.dialog.asker()), SaveOutcome::Written);
        const party::PartyModel saved = saving.history.party();
        QVERIFY(!saving.document.changed());

        saving.history.changeName(0, QStringLiteral("Ann"));
        QVERIFY(saving.document.changed());
        saving.history.undo();
        QVERIFY(saving.history.party().samePartyAs(saved));
        QVERIFY(!saving.document.changed());
        saving.history.undo();
        QCOMPARE(saving.history.party().slot(0).name, QString());
        QVERIFY(saving.document.changed());
        saving.history.redo();
        QVERIFY(!saving.document.changed());
    }

private:
    QString startFolder_;

    // A write the window stopped waiting for either never started or goes
    // on to its end on the worker: the file holds the old party or the new
    // one, whole, and nothing is left beside it. Which of the two depends
    // on the worker's pace, so the save is tried a number of times.
    void aWriteGivenUpLeavesTheFileWholeAndNothingBeside() {
        const party::PartyModel saved = test_support::savedParty();
        const party::PartyModel onScreen;
        for (int attempt = 0; attempt < 20; ++attempt) {
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("heroes.pty"));
            QVERIFY(test_support::writePartyFile(file, saved));
            test_support::TestServices machine(folder.path(), {folder.path()});
            GivesUpAtOnce look;

            const SaveOutcome outcome =
                main_window::SaveInto(machine.services, look, onScreen, file);

            QVERIFY(outcome == SaveOutcome::Cancelled || outcome == SaveOutcome::Written);
            QTRY_COMPARE(machine.workers.threads(), std::size_t{0});
            const QByteArray bytes = fileBytes(file);
            QVERIFY(bytes == party::encodePartyFile(saved) ||
                    bytes == party::encodePartyFile(onScreen));
            QCOMPARE(
                QDir(folder.path())
                    .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                QStringList{QStringLiteral("heroes.pty")});
        }
    }
};

ISOLATED_TEST_MAIN(SaveCommandTest)
#include "save_command_test.moc"

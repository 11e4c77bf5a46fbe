#include "ui/main/rules/open_party.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "tests/support/file_bytes.h"
#include "tests/support/saved_party.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"
#include "ui/main/rules/party_document.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using main_window::OpenOutcome;
using main_window::PartyHistory;
using main_window::PartyOpener;
using platform::Failure;
using platform::MessageButton;
using platform::MessageStyle;
using test_support::savedParty;
using test_support::writeFileBytes;
using test_support::writePartyFile;

Q_DECLARE_METATYPE(OpenOutcome)
Q_DECLARE_METATYPE(std::function<void(PartyHistory&)>)

namespace {

// Every file and folder below `root` with its size and time of change: what
// opening must leave as it was.
QStringList snapshot(const QString& root) {
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries << QStringLiteral("%1 %2 %3")
                       .arg(entry.filePath())
                       .arg(entry.size())
                       .arg(entry.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// A game folder (bin/, Saves/ with a party in it), the user's settings and
// the party on screen with its history.
struct Game {
    QTemporaryDir root;
    QString bin = root.filePath(QStringLiteral("bin"));
    QString saves = root.filePath(QStringLiteral("Saves"));
    QString party = saves + QStringLiteral("/party.pty");
    test_support::TestServices machine{bin, {root.path()}, root.path()};
    main_window::PartyDocument document;
    PartyHistory& history = document.history();
    int shown = 0;  // how often the party on screen changed
    test_support::ScriptedFileNames names;
    PartyOpener opener{machine.services, document, machine.waitLook, names.asker()};

    Game() {
        QDir().mkpath(bin);
        QDir().mkpath(saves);
        writePartyFile(party);
        QObject::connect(&history, &PartyHistory::partyChanged, [this] { ++shown; });
    }

    const party::PartyModel& onScreen() const { return document.party(); }

    QString lastMessage() const {
        return std::get<test_support::ScriptedPrompts::Message>(machine.prompts.shown().back())
            .text;
    }
};

const QString kDiscard = QStringLiteral("Discard the changes to the party on screen?");

}  // namespace

class OpenPartyTest : public QObject {
    Q_OBJECT

private slots:
    // The file's party replaces the one on screen and counts as unchanged;
    // a file that cannot be opened is reported with the reason and leaves
    // everything as it was.
    void opensOrSaysWhyNot_data() {
        QTest::addColumn<QString>("file");  // in Saves
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<OpenOutcome>("outcome");
        QTest::addColumn<QString>("reason");  // in the message

        const QByteArray party = party::encodePartyFile(savedParty());
        QTest::newRow("a party") << "copy.pty" << party << false << OpenOutcome::Opened << "";
        QTest::newRow("a party, the name in capitals")
            << "COPY.PTY" << party << false << OpenOutcome::Opened << "";
        // The system's own words, which differ between systems.
        QTest::newRow("missing") << "missing.pty" << QByteArray() << false << OpenOutcome::Refused
                                 << QString();
        QTest::newRow("unreadable")
            << "locked.pty" << party << true << OpenOutcome::Refused << "Permission denied";
        QTest::newRow("too short")
            << "short.pty" << party.first(100) << false << OpenOutcome::Refused
            << "not a party file: 100 bytes, a party has 560";
        QByteArray twoOnOneCell = party;
        twoOnOneCell.replace(70, 8, party.first(8));
        QTest::newRow("two characters on one cell")
            << "crowded.pty" << twoOnOneCell << false << OpenOutcome::Refused
            << "characters 1 and 2 stand on the same cell";
    }

    void opensOrSaysWhyNot() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unreadable);
        QFETCH(OpenOutcome, outcome);
        QFETCH(QString, reason);
        Game game;
        const QString path = game.saves + u'/' + file;
        if (!bytes.isEmpty()) {
            QVERIFY(writeFileBytes(path, bytes));
        }
        if (outcome == OpenOutcome::Refused && reason.isEmpty()) {
            QFile probe(path);
            QVERIFY(!probe.open(QIODevice::ReadOnly));
            reason = probe.errorString();
        }
        if (unreadable) {
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
            if (QFile(path).open(QIODevice::ReadOnly)) {
                QSKIP("the file can be read all the same (root)");
            }
        }
        if (outcome == OpenOutcome::Refused) {
            game.machine.prompts.expectMessageTitled(QStringLiteral("Party Not Opened"),
                                                     MessageStyle::CriticalOk, MessageButton::Ok);
        }
        const QStringList disk = snapshot(game.root.path());

        QCOMPARE(game.opener.open(path), outcome);

        const bool opened = outcome == OpenOutcome::Opened;
        QVERIFY(game.onScreen().samePartyAs(opened ? savedParty() : party::PartyModel()));
        QCOMPARE(game.document.path(), opened ? path : QString());
        QVERIFY(!game.document.changed());
        if (!opened) {
            QCOMPARE(game.shown, 0);
            QVERIFY2(game.lastMessage().contains(QDir::toNativeSeparators(path)),
                     qPrintable(game.lastMessage()));
            QVERIFY2(game.lastMessage().contains(reason), qPrintable(game.lastMessage()));
        }
        QCOMPARE(snapshot(game.root.path()), disk);
        QVERIFY(game.machine.isolatedSettings.isEmpty());
    }

    // Changes since the party was started or opened are not dropped
    // silently: the user is asked, and Cancel keeps them without reading
    // anything. A change undone by hand is none, and nothing is asked.
    void asksBeforeChangesAreLost_data() {
        QTest::addColumn<std::function<void(PartyHistory&)>>("edit");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<OpenOutcome>("outcome");
        using Edit = std::function<void(PartyHistory&)>;
        const Edit rename = [](PartyHistory& h) { h.changeName(2, QStringLiteral("Cy")); };
        const Edit exchange = [](PartyHistory& h) {
            h.press(0);
            h.press(1);
        };
        QTest::newRow("unchanged")
            << Edit([](PartyHistory&) {}) << false << MessageButton::Discard << OpenOutcome::Opened;
        QTest::newRow("renamed and back") << Edit([rename](PartyHistory& h) {
            rename(h);
            h.changeName(2, QString());
        }) << false << MessageButton::Discard
                                          << OpenOutcome::Opened;
        QTest::newRow("moved and undone") << Edit([exchange](PartyHistory& h) {
            exchange(h);
            h.undo();
        }) << false << MessageButton::Discard
                                          << OpenOutcome::Opened;
        QTest::newRow("renamed, Discard")
            << rename << true << MessageButton::Discard << OpenOutcome::Opened;
        QTest::newRow("renamed, Cancel")
            << rename << true << MessageButton::Cancel << OpenOutcome::Kept;
        QTest::newRow("moved, Cancel")
            << exchange << true << MessageButton::Cancel << OpenOutcome::Kept;
    }

    void asksBeforeChangesAreLost() {
        QFETCH(std::function<void(PartyHistory&)>, edit);
        QFETCH(bool, asked);
        QFETCH(MessageButton, answer);
        QFETCH(OpenOutcome, outcome);
        Game game;
        edit(game.history);
        const party::PartyModel edited = game.onScreen();
        if (asked) {
            game.machine.prompts.expectMessage(
                {kDiscard, MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Open Party")},
                answer);
        }
        QCOMPARE(game.document.changed(), asked);

        // Read only when the user lets the changes go: a missing file would
        // say so in a second box.
        QCOMPARE(game.opener.open(game.party), outcome);

        QVERIFY(
            game.onScreen().samePartyAs(outcome == OpenOutcome::Opened ? savedParty() : edited));
        QCOMPARE(game.document.changed(), outcome == OpenOutcome::Kept);
    }

    // Asked for, the file is chosen in the open dialog, which starts where
    // a save would start: the opened file's folder, else Saves, else the
    // program's folder. Cancelling it keeps the party; a dialog that cannot
    // be shown is reported.
    void opensTheFileChosenInTheDialog() {
        Game game;
        QStringList startFolders;
        std::deque<std::expected<QString, Failure>> answers{
            QString(), game.party, std::unexpected(Failure{QStringLiteral("Drive Not Ready.")})};
        const auto ask = [&](const QString& startFolder) {
            startFolders << startFolder;
            auto answer = answers.front();
            answers.pop_front();
            return answer;
        };
        game.machine.prompts.expectMessageTitled(QStringLiteral("Party Not Opened"),
                                                 MessageStyle::CriticalOk, MessageButton::Ok);

        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Kept);
        QCOMPARE(game.shown, 0);
        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Opened);
        QVERIFY(game.onScreen().samePartyAs(savedParty()));
        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Refused);
        QVERIFY2(game.lastMessage().contains(QStringLiteral("Drive Not Ready.")),
                 qPrintable(game.lastMessage()));
        QVERIFY(game.onScreen().samePartyAs(savedParty()));
        QCOMPARE(game.document.path(), game.party);

        // After a file from elsewhere, the next question starts beside it.
        const QString elsewhere = game.root.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QFile::copy(game.party, elsewhere + QStringLiteral("/other.pty")));
        QCOMPARE(game.opener.open(elsewhere + QStringLiteral("/other.pty")), OpenOutcome::Opened);
        answers = {QString()};
        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Kept);

        QCOMPARE(startFolders, (QStringList{game.saves, game.saves, game.saves, elsewhere}));
    }

    void withoutSavesTheDialogStartsInTheProgramsFolder() {
        Game game;
        QVERIFY(QDir(game.saves).removeRecursively());
        QString startFolder;
        const auto ask = [&](const QString& folder) -> std::expected<QString, Failure> {
            startFolder = folder;
            return QString();
        };
        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Kept);
        QCOMPARE(startFolder, game.bin);
    }

    // Changes kept by Cancel are not even looked at by a dialog.
    void cancellingTheQuestionShowsNoDialog() {
        Game game;
        game.history.changeName(0, QStringLiteral("Bo"));
        game.machine.prompts.expectMessage(
            {kDiscard, MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Open Party")},
            MessageButton::Cancel);
        bool asked = false;
        const auto ask = [&](const QString&) -> std::expected<QString, Failure> {
            asked = true;
            return QString();
        };
        QCOMPARE(game.opener.openChosen(ask), OpenOutcome::Kept);
        QVERIFY(!asked);
    }
};

ISOLATED_TEST_MAIN(OpenPartyTest)
#include "open_party_test.moc"

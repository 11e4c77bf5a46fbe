#include "ui/main/rules/discard_question.h"

#include "party/party_file.h"
#include "party/party_model.h"
#include "party/random_party.h"
#include "tests/support/file_bytes.h"
#include "tests/support/saved_party.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"
#include "ui/main/rules/open_party.h"
#include "ui/main/rules/party_document.h"
#include "ui/main/rules/random_party_command.h"

#include <QDir>
#include <QFile>
#include <QTest>

using main_window::OpenOutcome;
using platform::MessageButton;
using platform::MessageStyle;
using test_support::fileBytes;
using test_support::savedParty;

namespace {

enum class Command { Open, Roll };

constexpr std::uint64_t kSeed = 7;
const QString kCancel = QStringLiteral("cancel");

// A game folder whose Saves hold another party to open (other.pty) and,
// when the party on screen has a file, that file (heroes.pty); the commands
// that replace the party on screen, and answers in place of the user.
struct Replacing {
    test_support::GameFolder game{true};
    QString saves = QDir(game.saves).canonicalPath();
    QString other = saves + QStringLiteral("/other.pty");
    QString heroes = saves + QStringLiteral("/heroes.pty");
    test_support::TestServices machine{game.bin, {game.root.path()}};
    main_window::PartyDocument document;
    test_support::ScriptedFileNames names;
    main_window::PartyOpener opener{machine.services, document, machine.waitLook, names.asker()};
    main_window::RandomPartyCommand random{machine.services, document, machine.waitLook,
                                           names.asker(), [] { return kSeed; }};

    Replacing() { QVERIFY(test_support::writePartyFile(other, savedParty())); }

    // What the command puts on screen when it goes on.
    static party::PartyModel replacement(Command command) {
        return command == Command::Open ? savedParty() : party::randomParty(kSeed);
    }

    void run(Command command) {
        if (command == Command::Open) {
            QVERIFY(opener.open(other) != OpenOutcome::Refused);
        } else {
            random.run();
        }
    }
};

}  // namespace

Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(MessageButton)

class DiscardQuestionTest : public QObject {
    Q_OBJECT

private slots:
    // Before a changed party gives way to an opened or a random one, the
    // question offers Save, Discard and Cancel. Save writes the party as
    // Ctrl+S does (into its file, or under a name asked for when it has
    // none) and then goes on; a save cancelled or failed goes back to the
    // party as it was, as Cancel does.
    void savesDiscardsOrKeeps_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<bool>("withFile");  // the party on screen was opened from heroes.pty
        QTest::addColumn<MessageButton>("answer");
        QTest::addColumn<QString>("name");     // answered when a name is asked; empty: none asked
        QTest::addColumn<bool>("blocked");     // a folder stands where heroes.pty was
        QTest::addColumn<QString>("written");  // the file the edited party went into
        QTest::addColumn<bool>("replaced");

        for (const Command command : {Command::Open, Command::Roll}) {
            const char* prefix = command == Command::Open ? "open" : "roll";
            const auto row = [prefix](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(prefix, name)));
            };
            row("Discard") << command << true << MessageButton::Discard << QString() << false
                           << QString() << true;
            row("Cancel") << command << true << MessageButton::Cancel << QString() << false
                          << QString() << false;
            row("Save into its file") << command << true << MessageButton::Save << QString()
                                      << false << QStringLiteral("heroes.pty") << true;
            row("Save without a file, named")
                << command << false << MessageButton::Save << QStringLiteral("party") << false
                << QStringLiteral("party.pty") << true;
            row("Save without a file, the name cancelled")
                << command << false << MessageButton::Save << kCancel << false << QString()
                << false;
            row("Save that fails") << command << true << MessageButton::Save << QString() << true
                                   << QString() << false;
        }
    }

    void savesDiscardsOrKeeps() {
        QFETCH(Command, command);
        QFETCH(bool, withFile);
        QFETCH(MessageButton, answer);
        QFETCH(QString, name);
        QFETCH(bool, blocked);
        QFETCH(QString, written);
        QFETCH(bool, replaced);
        Replacing replacing;
        QStringList files{QStringLiteral("other.pty")};
        if (withFile) {
            QVERIFY(test_support::writePartyFile(replacing.heroes, party::PartyModel()));
            QCOMPARE(replacing.opener.open(replacing.heroes), OpenOutcome::Opened);
            files << QStringLiteral("heroes.pty");
        }
        replacing.document.history().changeName(0, QStringLiteral("Edda"));
        const party::PartyModel edited = replacing.document.party();
        const QString fileBefore = replacing.document.path();
        if (blocked) {
            QVERIFY(QFile::remove(replacing.heroes));
            QVERIFY(QDir().mkdir(replacing.heroes));
        }
        replacing.machine.prompts.expectMessage(
            command == Command::Open
                ? test_support::ScriptedPrompts::Message{QStringLiteral(
                                                             "Discard the changes to the party "
                                                             "on screen?"),
                                                         MessageStyle::WarningSaveDiscardCancel,
                                                         QStringLiteral("Open Party")}
                : test_support::ScriptedPrompts::Message{QStringLiteral(
                                                             "Replace the party on screen with "
                                                             "a random one?"),
                                                         MessageStyle::WarningSaveDiscardCancel,
                                                         QStringLiteral("Random Party")},
            answer);
        if (blocked) {
            replacing.machine.prompts.expectMessageTitled(
                QStringLiteral("Party Not Saved"), MessageStyle::CriticalOk, MessageButton::Ok);
        }
        if (!name.isEmpty()) {
            replacing.names.answers.push_back(name == kCancel ? QString()
                                                              : replacing.saves + u'/' + name);
        }

        replacing.run(command);

        QCOMPARE(replacing.machine.prompts.unusedAnswers(), 0);
        QCOMPARE(replacing.names.startFolders,
                 name.isEmpty() ? QStringList() : QStringList{replacing.saves});
        QVERIFY(replacing.document.party().samePartyAs(replaced ? Replacing::replacement(command)
                                                                : edited));
        QCOMPARE(replacing.document.changed(), !replaced || command == Command::Roll);
        if (!written.isEmpty()) {
            if (!files.contains(written)) {
                files << written;
            }
            QCOMPARE(fileBytes(replacing.saves + u'/' + written), party::encodePartyFile(edited));
        }
        files.sort();
        QCOMPARE(QDir(replacing.saves)
                     .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 files);
        if (withFile && written.isEmpty() && !blocked) {
            QCOMPARE(fileBytes(replacing.heroes), party::encodePartyFile(party::PartyModel()));
        }
        // The party belongs to the file opened, or to the one saved into.
        const QString fileNow = replaced && command == Command::Open ? replacing.other
                                : written.isEmpty()                  ? fileBefore
                                                    : replacing.saves + u'/' + written;
        QCOMPARE(replacing.document.path(), fileNow);
    }
};

ISOLATED_TEST_MAIN(DiscardQuestionTest)
#include "discard_question_test.moc"

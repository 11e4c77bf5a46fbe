#include "ui/main/rules/random_party_command.h"

#include "party/party_model.h"
#include "party/random_party.h"
#include "tests/support/test_main.h"
#include "tests/support/test_services.h"
#include "tests/ui/main/save_question.h"
#include "ui/main/rules/party_document.h"

#include <QTemporaryDir>
#include <QTest>

using main_window::PartyHistory;
using main_window::RandomPartyCommand;

namespace {

// What the player does between rolls.
enum class Act {
    Roll,  // Ctrl+R, answering Discard where asked
    Type,  // a letter typed into a name of the party on screen
    Undo,
    Open,  // a party with names opened from a file
    Save,  // the party on screen saved into a file
};

}  // namespace

Q_DECLARE_METATYPE(Act)

class RandomPartyCommandTest : public QObject {
    Q_OBJECT

private slots:
    // A roll asks before it replaces names the player typed; names that came
    // from the last roll are no loss, and rolling on asks nothing; nor does a
    // party that stands as it was opened or saved, safe in its file.
    void asksOnlyBeforeNamesNotRolledAreLost_data() {
        QTest::addColumn<QList<Act>>("acts");
        QTest::addColumn<int>("questions");
        QTest::newRow("no names") << QList<Act>{Act::Roll} << 0;
        QTest::newRow("typed names") << QList<Act>{Act::Type, Act::Roll} << 1;
        QTest::newRow("rolling on") << QList<Act>{Act::Roll, Act::Roll, Act::Roll} << 0;
        QTest::newRow("a name typed after a roll")
            << QList<Act>{Act::Roll, Act::Type, Act::Roll} << 1;
        QTest::newRow("the roll undone, the typed names back")
            << QList<Act>{Act::Type, Act::Roll, Act::Undo, Act::Roll} << 2;
        QTest::newRow("a party opened after a roll")
            << QList<Act>{Act::Roll, Act::Open, Act::Roll} << 0;
        QTest::newRow("a name typed after an open")
            << QList<Act>{Act::Open, Act::Type, Act::Roll} << 1;
        QTest::newRow("a change after an open undone")
            << QList<Act>{Act::Open, Act::Type, Act::Undo, Act::Roll} << 0;
        QTest::newRow("typed names saved") << QList<Act>{Act::Type, Act::Save, Act::Roll} << 0;
        QTest::newRow("a name typed after a save")
            << QList<Act>{Act::Type, Act::Save, Act::Type, Act::Roll} << 1;
        QTest::newRow("a change after a save undone")
            << QList<Act>{Act::Type, Act::Save, Act::Type, Act::Undo, Act::Roll} << 0;
        QTest::newRow("a party opened after a save")
            << QList<Act>{Act::Type, Act::Save, Act::Open, Act::Roll} << 0;
        QTest::newRow("a roll undone back to the opened party")
            << QList<Act>{Act::Open, Act::Roll, Act::Undo, Act::Roll} << 0;
    }

    void asksOnlyBeforeNamesNotRolledAreLost() {
        QFETCH(QList<Act>, acts);
        QFETCH(int, questions);
        const QTemporaryDir folder;
        test_support::TestServices machine(folder.path(), {folder.path()});
        test_support::ScriptedFileNames names;
        std::uint64_t seed = 0;
        main_window::PartyDocument document;
        PartyHistory& history = document.history();
        RandomPartyCommand random(machine.services, document, machine.waitLook, names.asker(),
                                  [&seed] { return ++seed; });
        party::PartyModel opened;
        opened.setName(2, QStringLiteral("Ann"));
        for (int i = 0; i < questions; ++i) {
            machine.prompts.expectMessage(
                {QStringLiteral("Replace the party on screen with a random one?"),
                 platform::MessageStyle::WarningSaveDiscardCancel, QStringLiteral("Random Party")},
                platform::MessageButton::Discard);
        }

        for (const Act act : acts) {
            switch (act) {
            case Act::Roll:
                random.run();
                QVERIFY(history.party().samePartyAs(party::randomParty(seed)));
                break;
            case Act::Type:
                history.changeName(0, history.party().slot(0).name + u'Q');
                break;
            case Act::Undo:
                history.undo();
                break;
            case Act::Open:
                document.open(QStringLiteral("opened.pty"), opened);
                break;
            case Act::Save:
                document.markSaved(QStringLiteral("saved.pty"), history.party());
                history.endBurst();
                break;
            }
        }

        QCOMPARE(machine.prompts.shown().size(), std::size_t(questions));
    }
};

ISOLATED_TEST_MAIN(RandomPartyCommandTest)
#include "random_party_command_test.moc"

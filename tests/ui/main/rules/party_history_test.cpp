#include "ui/main/rules/party_history.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"

#include <QAction>
#include <QTest>

#include <memory>

using main_window::PartyHistory;
using test_support::startLabels;

namespace {

// One thing done to the history, as a window passes it on.
struct Step {
    enum class Kind {
        Press,     // a formation cell
        Name,      // a name box now holds `text`
        Class,     // a class list now shows `text`
        EndBurst,  // the focus left a name box
        Undo,      // the Undo action
        Redo,      // the Redo action
        Replace,   // a whole new party as one step named `text`
        Open,      // a whole new party as opened
        Clear,
    };
    Kind kind;
    int target = 0;
    QString text;
};

Step press(int cell) {
    return {Step::Kind::Press, cell, {}};
}
Step name(int slot, const char* text) {
    return {Step::Kind::Name, slot, QString::fromUtf8(text)};
}
Step mage(int slot) {
    return {Step::Kind::Class, slot, QStringLiteral("mage")};
}
Step endBurst() {
    return {Step::Kind::EndBurst, 0, {}};
}
Step undo() {
    return {Step::Kind::Undo, 0, {}};
}
Step redo() {
    return {Step::Kind::Redo, 0, {}};
}
Step replace(const char* text) {
    return {Step::Kind::Replace, 0, QString::fromUtf8(text)};
}
Step open() {
    return {Step::Kind::Open, 0, {}};
}
Step clear() {
    return {Step::Kind::Clear, 0, {}};
}

// The whole party of Replace and Open: every kind of content differs.
party::PartyModel anotherParty() {
    party::PartyModel other;
    other.exchangeLabels(0, 1);
    other.setName(0, QStringLiteral("Rex"));
    other.setClass(1, QStringLiteral("mage"));
    return other;
}
const QStringList kOtherLabels = startLabels({{0, ""}, {1, "4"}});

// What a view shows when it follows only the history's signals.
struct FollowingView {
    QStringList labels = startLabels();
    int selectedLook = party::kNoCell;

    explicit FollowingView(PartyHistory& history) {
        QObject::connect(&history, &PartyHistory::cellsUpdated,
                         [this](const std::vector<party::CellUpdate>& updates) {
                             for (const party::CellUpdate& update : updates) {
                                 show(update);
                             }
                         });
        QObject::connect(&history, &PartyHistory::partyChanged, [this, &history] {
            for (int i = 0; i < party::kCellCount; ++i) {
                labels[i] = history.party().cell(i).label;
            }
        });
    }

    void show(const party::CellUpdate& update) {
        if (update.look == party::CellLook::Selected) {
            selectedLook = update.cell;
        } else if (update.look == party::CellLook::Normal && selectedLook == update.cell) {
            selectedLook = party::kNoCell;
        }
    }
};

struct Actions {
    std::unique_ptr<QAction> undo;
    std::unique_ptr<QAction> redo;
};

void run(PartyHistory& history, const Actions& actions, const Step& step) {
    switch (step.kind) {
    case Step::Kind::Press:
        history.press(step.target);
        break;
    case Step::Kind::Name:
        history.changeName(step.target, step.text);
        break;
    case Step::Kind::Class:
        history.changeClass(step.target, step.text);
        break;
    case Step::Kind::EndBurst:
        history.endBurst();
        break;
    case Step::Kind::Undo:
        actions.undo->trigger();
        break;
    case Step::Kind::Redo:
        actions.redo->trigger();
        break;
    case Step::Kind::Replace:
        history.replaceParty(anotherParty(), step.text);
        break;
    case Step::Kind::Open:
        history.open(anotherParty());
        break;
    case Step::Kind::Clear:
        history.clear();
        break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class PartyHistoryTest : public QObject {
    Q_OBJECT

private slots:
    // After the steps: the party, the selection, and what Undo and Redo
    // offer next. A view that follows the signals shows the same party.
    void steps_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("name3");  // Character 3's name
        QTest::addColumn<bool>("mage4");     // Character 4 a mage
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<QString>("redoText");

        const QStringList exchanged = startLabels({{0, "5"}, {16, "4"}});

        QTest::newRow("nothing done")
            << QList<Step>{} << startLabels() << "" << false << -1 << "&Undo" << "&Redo";
        QTest::newRow("a selection is no step")
            << QList<Step>{press(9)} << startLabels() << "" << false << 9 << "&Undo" << "&Redo";
        QTest::newRow("taking the selection away is no step")
            << QList<Step>{press(9), press(9)} << startLabels() << "" << false << -1 << "&Undo"
            << "&Redo";
        QTest::newRow("an exchange") << QList<Step>{press(16), press(0)} << exchanged << "" << false
                                     << -1 << "&Undo exchange of 4 and 5" << "&Redo";
        QTest::newRow("an exchange, undone")
            << QList<Step>{press(0), press(16), undo()} << startLabels() << "" << false << -1
            << "&Undo" << "&Redo exchange of 4 and 5";
        QTest::newRow("an exchange, undone and redone")
            << QList<Step>{press(0), press(16), undo(), redo()} << exchanged << "" << false << -1
            << "&Undo exchange of 4 and 5" << "&Redo";
        QTest::newRow("a move to an empty cell")
            << QList<Step>{press(9), press(11)} << startLabels({{9, ""}, {11, "6"}}) << "" << false
            << -1 << "&Undo move of 6" << "&Redo";
        // Characters go by name where they have one, the lower number first.
        QTest::newRow("an exchange of named characters")
            << QList<Step>{name(4, "Anna"), endBurst(), name(3, "Brakka"), press(0), press(16)}
            << exchanged << "" << false << -1 << "&Undo exchange of Brakka and Anna" << "&Redo";
        QTest::newRow("an exchange of a named and a nameless character")
            << QList<Step>{name(4, "Anna"), press(0), press(16)} << exchanged << "" << false << -1
            << "&Undo exchange of 4 and Anna" << "&Redo";
        QTest::newRow("a move of a named character")
            << QList<Step>{name(5, " Ulf "), press(9), press(11)}
            << startLabels({{9, ""}, {11, "6"}}) << "" << false << -1 << "&Undo move of Ulf"
            << "&Redo";
        QTest::newRow("a class change of a named character")
            << QList<Step>{name(3, "B&o"), endBurst(), mage(3)} << startLabels() << "" << true << -1
            << "&Undo class of B&&o" << "&Redo";
        QTest::newRow("a name of spaces is none")
            << QList<Step>{name(3, "  "), endBurst(), mage(3)} << startLabels() << "" << true << -1
            << "&Undo class of Character 4" << "&Redo";
        QTest::newRow("a burst of keystrokes is one step")
            << QList<Step>{name(2, "A"), name(2, "An"), name(2, "Ann")} << startLabels() << "Ann"
            << false << -1 << "&Undo name of Character 3" << "&Redo";
        QTest::newRow("a burst, undone")
            << QList<Step>{name(2, "A"), name(2, "An"), undo()} << startLabels() << "" << false
            << -1 << "&Undo" << "&Redo name of Character 3";
        QTest::newRow("the same name again is no step")
            << QList<Step>{name(2, "")} << startLabels() << "" << false << -1 << "&Undo"
            << "&Redo";
        QTest::newRow("a burst back where it began is no step")
            << QList<Step>{press(0), press(16), name(2, "A"), name(2, "")} << exchanged << ""
            << false << -1 << "&Undo exchange of 4 and 5" << "&Redo";
        QTest::newRow("an ended burst")
            << QList<Step>{name(2, "An"), endBurst(), name(2, "Ann"), undo()} << startLabels()
            << "An" << false << -1 << "&Undo name of Character 3"
            << "&Redo name of Character 3";
        QTest::newRow("another slot is another step")
            << QList<Step>{name(2, "An"), name(3, "Bo"), undo(), undo()} << startLabels() << ""
            << false << -1 << "&Undo" << "&Redo name of Character 3";
        QTest::newRow("typing on after an undo is a new step")
            << QList<Step>{name(2, "A"), press(0), press(16), undo(), name(2, "Ab"), undo()}
            << startLabels() << "A" << false << -1 << "&Undo name of Character 3"
            << "&Redo name of Character 3";
        QTest::newRow("a class change") << QList<Step>{mage(3)} << startLabels() << "" << true << -1
                                        << "&Undo class of Character 4" << "&Redo";
        QTest::newRow("a class change, undone")
            << QList<Step>{mage(3), undo()} << startLabels() << "" << false << -1 << "&Undo"
            << "&Redo class of Character 4";
        QTest::newRow("a selection survives a name change")
            << QList<Step>{press(9), name(2, "A")} << startLabels() << "A" << false << 9
            << "&Undo name of Character 3" << "&Redo";
        QTest::newRow("undo takes the selection away")
            << QList<Step>{name(2, "A"), press(9), undo()} << startLabels() << "" << false << -1
            << "&Undo" << "&Redo name of Character 3";
        QTest::newRow("redo takes the selection away")
            << QList<Step>{press(0), press(16), undo(), press(9), redo()} << exchanged << ""
            << false << -1 << "&Undo exchange of 4 and 5" << "&Redo";
        // The action is off: nothing happens.
        QTest::newRow("nothing to undo keeps the selection")
            << QList<Step>{press(9), undo()} << startLabels() << "" << false << 9 << "&Undo"
            << "&Redo";
        QTest::newRow("a new step drops what could be redone")
            << QList<Step>{press(0), press(16), undo(), mage(3)} << startLabels() << "" << true
            << -1 << "&Undo class of Character 4" << "&Redo";
        QTest::newRow("a whole party is one step named as given")
            << QList<Step>{name(2, "A"), press(9), replace("start over")} << kOtherLabels << ""
            << false << -1 << "&Undo start over" << "&Redo";
        QTest::newRow("a whole party, undone")
            << QList<Step>{name(2, "A"), replace("random party"), undo()} << startLabels() << "A"
            << false << -1 << "&Undo name of Character 3" << "&Redo random party";
        QTest::newRow("an opened party has a history of its own")
            << QList<Step>{press(0), press(16), name(2, "A"), press(9), open(), undo()}
            << kOtherLabels << "" << false << -1 << "&Undo" << "&Redo";
        QTest::newRow("cleared: the party stays, its steps go")
            << QList<Step>{press(0), press(16), undo(), clear()} << startLabels() << "" << false
            << -1 << "&Undo" << "&Redo";
        QTest::newRow("clearing ends the burst")
            << QList<Step>{name(2, "A"), clear(), name(2, "Ab"), undo()} << startLabels() << "A"
            << false << -1 << "&Undo" << "&Redo name of Character 3";
    }

    void steps() {
        QFETCH(QList<Step>, steps);
        QFETCH(QStringList, labels);
        QFETCH(QString, name3);
        QFETCH(bool, mage4);
        QFETCH(int, selected);
        QFETCH(QString, undoText);
        QFETCH(QString, redoText);

        PartyHistory history;
        const Actions actions{std::unique_ptr<QAction>(history.createUndoAction(nullptr)),
                              std::unique_ptr<QAction>(history.createRedoAction(nullptr))};
        const FollowingView view(history);
        for (const Step& step : steps) {
            run(history, actions, step);
        }

        const party::PartyModel& party = history.party();
        for (int i = 0; i < party::kCellCount; ++i) {
            QCOMPARE(party.cell(i).label, labels.at(i));
        }
        QCOMPARE(party.slot(2).name, name3);
        QCOMPARE(party.slot(3).class_, mage4 ? QStringLiteral("mage") : QStringLiteral("fighter"));
        QCOMPARE(party.selectedCell(), selected);
        QCOMPARE(actions.undo->text(), undoText);
        QCOMPARE(actions.undo->isEnabled(), undoText != u"&Undo");
        QCOMPARE(actions.redo->text(), redoText);
        QCOMPARE(actions.redo->isEnabled(), redoText != u"&Redo");
        QCOMPARE(view.labels, labels);
        QCOMPARE(view.selectedLook, selected);
    }
};

ISOLATED_TEST_MAIN(PartyHistoryTest)
#include "party_history_test.moc"

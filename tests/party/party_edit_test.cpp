#include "party/party_edit.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"

#include <QTest>

using party::CellExchange;
using party::CellLook;
using party::CellUpdate;
using party::ClassChange;
using party::NameChange;
using party::PartyEdit;
using party::PartyModel;
using party::PartyReplacement;
using test_support::startLabels;

Q_DECLARE_METATYPE(PartyEdit)

namespace {

// Everything the player edits, in one list, so that a difference shows where.
QStringList contents(const PartyModel& model) {
    QStringList all;
    for (int k = 0; k < party::kSlotCount; ++k) {
        all << model.slot(k).name << model.slot(k).class_;
    }
    for (int i = 0; i < party::kCellCount; ++i) {
        all << model.cell(i).label;
    }
    return all;
}

// A party that differs from the start-up one in every kind of content.
PartyModel anotherParty() {
    PartyModel other;
    other.pressCell(9);
    other.pressCell(11);
    other.setName(2, QStringLiteral("Ann"));
    other.setClass(5, QStringLiteral("mage"));
    return other;
}

}  // namespace

class PartyEditTest : public QObject {
    Q_OBJECT

private slots:
    // Only a second press on another cell exchanges anything, and only when
    // the two show something different: two empty cells change nothing.
    void onlyASecondPressOnAnotherCellExchanges() {
        PartyModel model;
        QCOMPARE(party::exchangeOnPress(model, 7), std::nullopt);
        model.pressCell(7);
        QCOMPARE(party::exchangeOnPress(model, 7), std::nullopt);
        QCOMPARE(party::exchangeOnPress(model, 11), (CellExchange{7, 11}));
        model.clearSelection();
        model.pressCell(1);
        QCOMPARE(party::exchangeOnPress(model, 2), std::nullopt);
        QCOMPARE(party::exchangeOnPress(model, 0), (CellExchange{1, 0}));
    }

    void editsChangeTheModel_data() {
        QTest::addColumn<PartyEdit>("edit");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("name2");
        QTest::addColumn<QString>("class5");

        const QString fighter = QStringLiteral("fighter");
        QTest::newRow("exchange two numbers")
            << PartyEdit(CellExchange{0, 16}) << startLabels({{0, "5"}, {16, "4"}}) << QString()
            << fighter;
        QTest::newRow("move to an empty cell")
            << PartyEdit(CellExchange{11, 9}) << startLabels({{9, ""}, {11, "6"}}) << QString()
            << fighter;
        QTest::newRow("a name") << PartyEdit(NameChange{2, QString(), QStringLiteral("Ann")})
                                << startLabels() << QStringLiteral("Ann") << fighter;
        QTest::newRow("a class") << PartyEdit(ClassChange{5, fighter, QStringLiteral("mage")})
                                 << startLabels() << QString() << QStringLiteral("mage");
        QTest::newRow("the whole party")
            << PartyEdit(PartyReplacement{PartyModel(), anotherParty()})
            << startLabels({{9, ""}, {11, "6"}}) << QStringLiteral("Ann") << QStringLiteral("mage");
    }

    // Each edit does what it says, its inverse takes it back exactly, and
    // applying both again gives the same: redo after undo.
    void editsChangeTheModel() {
        QFETCH(PartyEdit, edit);
        QFETCH(QStringList, labels);
        QFETCH(QString, name2);
        QFETCH(QString, class5);

        PartyModel model;
        const QStringList before = contents(model);
        party::applyEdit(model, edit);
        for (int i = 0; i < party::kCellCount; ++i) {
            QCOMPARE(model.cell(i).label, labels.at(i));
        }
        QCOMPARE(model.slot(2).name, name2);
        QCOMPARE(model.slot(5).class_, class5);
        const QStringList after = contents(model);

        party::applyEdit(model, party::inverse(edit));
        QCOMPARE(contents(model), before);
        party::applyEdit(model, edit);
        QCOMPARE(contents(model), after);
    }

    // Moving characters on the formation takes the selection away, as a
    // press would; a name or a class leaves it where it is.
    void onlyFormationEditsTakeTheSelectionAway_data() {
        QTest::addColumn<PartyEdit>("edit");
        QTest::addColumn<bool>("takesSelection");
        QTest::newRow("exchange") << PartyEdit(CellExchange{1, 2}) << true;
        QTest::newRow("whole party")
            << PartyEdit(PartyReplacement{PartyModel(), anotherParty()}) << true;
        QTest::newRow("name") << PartyEdit(NameChange{0, QString(), QStringLiteral("A")}) << false;
        QTest::newRow("class") << PartyEdit(ClassChange{0, QStringLiteral("fighter"),
                                                        QStringLiteral("mage")})
                               << false;
    }

    void onlyFormationEditsTakeTheSelectionAway() {
        QFETCH(PartyEdit, edit);
        QFETCH(bool, takesSelection);

        PartyModel model;
        model.pressCell(16);
        const std::vector<CellUpdate> updates = party::applyEdit(model, edit);
        QCOMPARE(model.selectedCell(), takesSelection ? party::kNoCell : 16);
        const std::vector<CellUpdate> lostSelection{{16, CellLook::Normal}};
        QCOMPARE(updates, takesSelection ? lostSelection : std::vector<CellUpdate>{});
    }
};

ISOLATED_TEST_APPLESS_MAIN(PartyEditTest)
#include "party_edit_test.moc"

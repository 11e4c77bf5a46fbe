#include "party/party_model.h"

#include "tests/support/start_labels.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <functional>
#include <random>

using party::CellLook;
using party::CellUpdate;
using party::PartyModel;
using test_support::startLabels;

namespace {

QStringList labels(const PartyModel& model) {
    QStringList all;
    for (int i = 0; i < party::kCellCount; ++i) {
        all << model.cell(i).label;
    }
    return all;
}

}  // namespace

Q_DECLARE_METATYPE(std::function<void(PartyModel&)>)

class PartyModelTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheFixedParty() {
        // Spelled out here once; the other tests take it from the program.
        const QStringList whereTheyStand{"4", "", "",  "2", "", "",  "7", "1", "", "6",
                                         "",  "", "3", "",  "", "8", "5", "",  ""};
        const PartyModel model;
        QCOMPARE(labels(model), whereTheyStand);
        QCOMPARE(model.selectedCell(), party::kNoCell);
        for (int k = 0; k < party::kSlotCount; ++k) {
            QCOMPARE(model.slot(k).name, QString());
            QCOMPARE(model.slot(k).class_, QStringLiteral("fighter"));
        }
        QCOMPARE(party::kClassOptions.size(), 2u);
        QCOMPARE(party::kClassOptions[0], u"fighter");
        QCOMPARE(party::kClassOptions[1], u"mage");
    }

    // The cells form a hexagon of radius 2 around cell 9, numbered column by
    // column, each column top to bottom.
    void cellsFormAHexagonAroundTheCentre() {
        const PartyModel model;
        QCOMPARE(model.cell(9).x, 0);
        QCOMPARE(model.cell(9).y, 0);
        for (int i = 0; i < party::kCellCount; ++i) {
            const auto& cell = model.cell(i);
            QCOMPARE(cell.x, party::cellX[static_cast<std::size_t>(i)]);
            QCOMPARE(cell.y, party::cellY[static_cast<std::size_t>(i)]);
            // Axial distance from the centre, with odd columns half a row lower.
            const int z = cell.y - (cell.x - (cell.x & 1)) / 2;
            QVERIFY2(std::max({std::abs(cell.x), std::abs(z), std::abs(cell.x + z)}) <= 2,
                     qPrintable(QString::number(i)));
            if (i > 0) {
                const auto& previous = model.cell(i - 1);
                QVERIFY(previous.x < cell.x || (previous.x == cell.x && previous.y + 1 == cell.y));
            }
        }
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.cell(19));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.cell(-1));
    }

    void pressesSelectAndExchange_data() {
        QTest::addColumn<QList<int>>("presses");
        QTest::addColumn<QStringList>("expectedLabels");
        QTest::addColumn<int>("expectedSelection");

        QTest::newRow("one press only selects") << QList<int>{7} << startLabels() << 7;
        QTest::newRow("move to an empty cell")
            << QList<int>{9, 11} << startLabels({{9, ""}, {11, "6"}}) << -1;
        QTest::newRow("same cell twice") << QList<int>{7, 7} << startLabels() << -1;
        QTest::newRow("exchange two characters")
            << QList<int>{0, 16} << startLabels({{0, "5"}, {16, "4"}}) << -1;
        QTest::newRow("two empty cells") << QList<int>{1, 2} << startLabels() << -1;
        QTest::newRow("exchange back") << QList<int>{0, 16, 16, 0} << startLabels() << -1;
        QTest::newRow("third press selects again")
            << QList<int>{9, 11, 3} << startLabels({{9, ""}, {11, "6"}}) << 3;
    }

    void pressesSelectAndExchange() {
        QFETCH(QList<int>, presses);
        QFETCH(QStringList, expectedLabels);
        QFETCH(int, expectedSelection);

        PartyModel model;
        for (const int cell : presses) {
            model.pressCell(cell);
        }
        QCOMPARE(labels(model), expectedLabels);
        QCOMPARE(model.selectedCell(), expectedSelection);
    }

    void pressesReportWhatToRedraw() {
        PartyModel model;
        QCOMPARE(model.pressCell(0), (std::vector<CellUpdate>{{0, CellLook::Selected}}));
        QCOMPARE(model.pressCell(16), (std::vector<CellUpdate>{{0, CellLook::Normal}}));
        model.pressCell(9);
        QCOMPARE(model.pressCell(9), (std::vector<CellUpdate>{{9, CellLook::Normal}}));
    }

    void everyNumberStaysOnExactlyOneCell() {
        PartyModel model;
        std::mt19937 random(20261216);
        std::uniform_int_distribution<int> anyCell(0, party::kCellCount - 1);
        for (int press = 0; press < 10'000; ++press) {
            model.pressCell(anyCell(random));
            for (int number = 1; number <= party::kSlotCount; ++number) {
                QCOMPARE(model.cellsLabelled(QString::number(number)).size(), 1u);
            }
        }
        QCOMPARE(model.cellsLabelled(QString()).size(), 11u);
    }

    void looksUpCellsByTheirWholeLabel_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<std::vector<int>>("cells");
        QTest::newRow("1") << "1" << std::vector<int>{7};
        QTest::newRow("8") << "8" << std::vector<int>{15};
        QTest::newRow("9") << "9" << std::vector<int>{};
        QTest::newRow("10") << "10" << std::vector<int>{};
        QTest::newRow("with a space") << " 1" << std::vector<int>{};
    }

    void looksUpCellsByTheirWholeLabel() {
        QFETCH(QString, label);
        QFETCH(std::vector<int>, cells);
        QCOMPARE(PartyModel().cellsLabelled(label), cells);
    }

    void slotsKeepTheTextTheyAreGiven() {
        PartyModel model;
        model.setName(3, QStringLiteral("Bartholomew"));
        model.setClass(3, QStringLiteral("mage"));
        QCOMPARE(model.slot(3).name, QStringLiteral("Bartholomew"));
        QCOMPARE(model.slot(3).class_, QStringLiteral("mage"));
        QCOMPARE(model.slot(2).class_, QStringLiteral("fighter"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, model.setName(8, QString()));
    }

    // Whether the party on screen was changed is a comparison of values: a
    // change undone is none, and a selection is no change to the party.
    void samePartyComparesNamesClassesAndFormation_data() {
        QTest::addColumn<std::function<void(PartyModel&)>>("edit");
        QTest::addColumn<bool>("same");
        using Edit = std::function<void(PartyModel&)>;
        QTest::newRow("nothing") << Edit([](PartyModel&) {}) << true;
        QTest::newRow("a name") << Edit([](PartyModel& m) { m.setName(7, QStringLiteral("Ann")); })
                                << false;
        QTest::newRow("a name and back") << Edit([](PartyModel& m) {
            m.setName(7, QStringLiteral("Ann"));
            m.setName(7, QString());
        }) << true;
        QTest::newRow("a class") << Edit([](PartyModel& m) {
            m.setClass(0, QStringLiteral("mage"));
        }) << false;
        QTest::newRow("an exchange") << Edit([](PartyModel& m) {
            m.pressCell(0);
            m.pressCell(16);
        }) << false;
        QTest::newRow("an exchange and back") << Edit([](PartyModel& m) {
            for (const int cell : {0, 16, 16, 0}) {
                m.pressCell(cell);
            }
        }) << true;
        QTest::newRow("a selection") << Edit([](PartyModel& m) { m.pressCell(9); }) << true;
    }

    void samePartyComparesNamesClassesAndFormation() {
        QFETCH(std::function<void(PartyModel&)>, edit);
        QFETCH(bool, same);
        PartyModel edited;
        edit(edited);
        QCOMPARE(edited.samePartyAs(PartyModel()), same);
        QCOMPARE(PartyModel().samePartyAs(edited), same);
    }
};

ISOLATED_TEST_APPLESS_MAIN(PartyModelTest)
#include "party_model_test.moc"

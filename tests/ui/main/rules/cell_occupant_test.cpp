#include "ui/main/rules/cell_occupant.h"

#include "tests/support/test_main.h"

#include <QTest>

using main_window::whoStandsOn;

class CellOccupantTest : public QObject {
    Q_OBJECT

private slots:
    void tellsWhoStandsOnACell_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("characterClass");
        QTest::addColumn<QString>("told");

        QTest::newRow("named mage") << 12 << "Brakka" << "mage" << "Character 3, Brakka, mage";
        QTest::newRow("named fighter") << 7 << "Brakka" << "fighter"
                                       << "Character 1, Brakka, fighter";
        QTest::newRow("no name") << 16 << "" << "fighter" << "Character 5, fighter";
        QTest::newRow("a name of spaces") << 16 << "   " << "mage" << "Character 5, mage";
        QTest::newRow("spaces around a name") << 15 << " Bo " << "mage" << "Character 8, Bo, mage";
        QTest::newRow("markup and placeholders") << 3 << "<b>%1&lt" << "fighter"
                                                 << "Character 2, <b>%1&lt, fighter";
        QTest::newRow("commas") << 0 << "Ann, Bo" << "mage" << "Character 4, Ann, Bo, mage";
        QTest::newRow("Western European letters")
            << 6 << "Ærøñ" << "fighter" << "Character 7, Ærøñ, fighter";
        QTest::newRow("moved there") << 1 << "Kel" << "mage" << "Character 6, Kel, mage";
        QTest::newRow("moved away") << 9 << "" << "" << "empty";
        QTest::newRow("empty from the start") << 18 << "" << "" << "empty";
    }

    // The party at start-up with character 6 moved from the centre to cell
    // 1, and the name and class given to whoever stands on `cell`; every
    // other character bears a name, which no empty cell may borrow.
    void tellsWhoStandsOnACell() {
        QFETCH(int, cell);
        QFETCH(QString, name);
        QFETCH(QString, characterClass);
        QFETCH(QString, told);

        party::PartyModel party;
        for (int k = 0; k < party::kSlotCount; ++k) {
            party.setName(k, QStringLiteral("Other"));
        }
        party.exchangeLabels(9, 1);
        if (const int number = main_window::characterNumber(party.cell(cell).label)) {
            party.setName(number - 1, name);
            party.setClass(number - 1, characterClass);
        }
        QCOMPARE(whoStandsOn(party, cell), told);
    }

    // The formation's columns hold 3, 4, 5, 4 and 3 cells.
    void tellsWhereACellLies_data() {
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("told");

        QTest::newRow("top of the left column")
            << 0 << "column 1 of 5 from the left, cell 1 of 3 from the top";
        QTest::newRow("bottom of the left column")
            << 2 << "column 1 of 5 from the left, cell 3 of 3 from the top";
        QTest::newRow("top of the middle")
            << 7 << "column 3 of 5 from the left, cell 1 of 5 from the top";
        QTest::newRow("centre") << 9 << "column 3 of 5 from the left, cell 3 of 5 from the top";
        QTest::newRow("second from the right")
            << 15 << "column 4 of 5 from the left, cell 4 of 4 from the top";
        QTest::newRow("bottom right")
            << 18 << "column 5 of 5 from the left, cell 3 of 3 from the top";
    }

    void tellsWhereACellLies() {
        QFETCH(int, cell);
        QFETCH(QString, told);
        QCOMPARE(main_window::wherePlaced(cell), told);
    }
};

ISOLATED_TEST_GUILESS_MAIN(CellOccupantTest)
#include "cell_occupant_test.moc"

#include "party/formation_neighbours.h"

#include "party/party_model.h"
#include "tests/support/test_main.h"

#include <QTest>

using party::Direction;

namespace {

constexpr std::array kAllDirections{Direction::Up,      Direction::Down,     Direction::UpLeft,
                                    Direction::UpRight, Direction::DownLeft, Direction::DownRight,
                                    Direction::Left,    Direction::Right};

// -1 for none, as in the table below.
int neighbourOrNone(int cell, Direction direction) {
    return party::neighbour(cell, direction).value_or(-1);
}

Direction opposite(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return Direction::Down;
    case Direction::Down:
        return Direction::Up;
    case Direction::UpLeft:
        return Direction::DownRight;
    case Direction::DownRight:
        return Direction::UpLeft;
    case Direction::UpRight:
        return Direction::DownLeft;
    case Direction::DownLeft:
        return Direction::UpRight;
    case Direction::Left:
        return Direction::Right;
    case Direction::Right:
        break;
    }
    return Direction::Left;
}

}  // namespace

class FormationNeighboursTest : public QObject {
    Q_OBJECT

private slots:
    // Worked out by hand from the drawing of the hexagon: the centre, the
    // corners of the centre column and of the outer columns, and the ends of
    // an odd column.
    void neighboursAsDrawn_data() {
        QTest::addColumn<int>("cell");
        // Up, Down, UpLeft, UpRight, DownLeft, DownRight, Left, Right.
        QTest::addColumn<QList<int>>("expected");

        QTest::newRow("centre") << 9 << QList<int>{8, 10, 4, 13, 5, 14, 4, 13};
        QTest::newRow("top of the centre column") << 7 << QList<int>{-1, 8, -1, -1, 3, 12, 3, 12};
        QTest::newRow("bottom of the centre column")
            << 11 << QList<int>{10, -1, 6, 15, -1, -1, 6, 15};
        QTest::newRow("top of the first column") << 0 << QList<int>{-1, 1, -1, 3, -1, 4, -1, 3};
        QTest::newRow("top of an odd column") << 3 << QList<int>{-1, 4, -1, 7, 0, 8, 0, 8};
        QTest::newRow("bottom of an odd column") << 6 << QList<int>{5, -1, 2, 10, -1, 11, 2, 11};
        QTest::newRow("middle of the last column")
            << 17 << QList<int>{16, 18, 13, -1, 14, -1, 13, -1};
        QTest::newRow("bottom of the right odd column")
            << 15 << QList<int>{14, -1, 10, 18, 11, -1, 11, 18};
    }

    void neighboursAsDrawn() {
        QFETCH(int, cell);
        QFETCH(QList<int>, expected);
        QList<int> found;
        for (const Direction direction : kAllDirections) {
            found << neighbourOrNone(cell, direction);
        }
        QCOMPARE(found, expected);
    }

    // Whatever the cell, a step of the hexagon's six and the opposite step
    // lead back: no key surprises by jumping elsewhere.
    void stepsBackLeadHome() {
        for (int cell = 0; cell < party::kCellCount; ++cell) {
            for (const Direction direction : kAllDirections) {
                if (direction == Direction::Left || direction == Direction::Right) {
                    continue;
                }
                if (const auto next = party::neighbour(cell, direction)) {
                    QCOMPARE(neighbourOrNone(*next, opposite(direction)), cell);
                }
            }
        }
    }

    // Along the middle row Left and Right run from one side to the other and
    // back, through every column once.
    void leftAndRightRunAlongARow() {
        QList<int> rightwards{1};
        while (const auto next = party::neighbour(rightwards.last(), Direction::Right)) {
            rightwards << *next;
        }
        QCOMPARE(rightwards, (QList<int>{1, 4, 9, 13, 17}));
        QList<int> leftwards{17};
        while (const auto next = party::neighbour(leftwards.last(), Direction::Left)) {
            leftwards << *next;
        }
        QCOMPARE(leftwards, (QList<int>{17, 13, 9, 4, 1}));
    }
};

ISOLATED_TEST_GUILESS_MAIN(FormationNeighboursTest)
#include "formation_neighbours_test.moc"

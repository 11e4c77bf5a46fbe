/*
 * Finds the cell next to a formation cell by turning each cell into a column and a height in half
 * rows, then searching the cell table for the cell at the moved coordinates. A missing cell there
 * is what marks the edge. Left and Right are not offsets of their own: they are resolved through
 * the two diagonals on that side.
 */
#include "party/formation_neighbours.h"

#include "party/party_model.h"

#include <utility>

namespace party {
namespace {

bool isOddColumn(int x) {
    return x % 2 != 0;
}

// The cell's height in half rows, as drawn: odd columns half a row lower.
int halfRow(int x, int y) {
    // For example, column 1, row 2 gives 5, and column 0, row 2 gives 4, so cells in neighbouring
    // columns differ by one half row.
    return 2 * y + (isOddColumn(x) ? 1 : 0);
}

std::optional<int> cellAt(int x, int halfRows) {
    // Linear search over every cell, returning the first match. No match gives nullopt, which
    // callers treat as the edge.
    for (int i = 0; i < kCellCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (cellX.at(at) == x && halfRow(cellX.at(at), cellY.at(at)) == halfRows) {
            return i;
        }
    }
    return std::nullopt;
}

// Columns and half rows to move by.
std::pair<int, int> offset(Direction direction) {
    switch (direction) {
    case Direction::Up:
        return {0, -2};
    case Direction::Down:
        return {0, 2};
    case Direction::UpLeft:
        return {-1, -1};
    case Direction::UpRight:
        return {1, -1};
    case Direction::DownLeft:
        return {-1, 1};
    case Direction::DownRight:
        return {1, 1};
    case Direction::Left:
    // Left and Right fall through to {0, 0}, but neighbour handles them before it calls offset.
    case Direction::Right:
        break;
    }
    return {0, 0};
}

}  // namespace

std::optional<int> neighbour(int cell, Direction direction) {
    const auto at = static_cast<std::size_t>(cell);
    const int x = cellX.at(at);
    const int h = halfRow(x, cellY.at(at));
    if (direction == Direction::Left || direction == Direction::Right) {
        const bool left = direction == Direction::Left;
        const Direction up = left ? Direction::UpLeft : Direction::UpRight;
        const Direction down = left ? Direction::DownLeft : Direction::DownRight;
        // An even column tries the upper diagonal first and an odd column the lower one. For
        // example, Right from an even column tries UpRight (one column on, one half row up) and
        // falls back to DownRight.
        const auto [preferred, other] = isOddColumn(x) ? std::pair(down, up) : std::pair(up, down);
        if (const auto found = neighbour(cell, preferred)) {
            return found;
        }
        return neighbour(cell, other);
    }
    const auto [dx, dh] = offset(direction);
    return cellAt(x + dx, h + dh);
}

}  // namespace party

#pragma once

#include <optional>

// Moving from cell to cell of the formation, as the cells are drawn: the
// columns stand side by side and the odd columns sit half a row lower, so
// that every cell touches up to six others.
namespace party {

enum class Direction { Up, Down, UpLeft, UpRight, DownLeft, DownRight, Left, Right };

// The cell next to `cell` in `direction`, or none at the hexagon's edge.
// Up and Down stay in the column. Left and Right go to the neighbouring
// column along the row: from an even column (-2, 0, 2) to the upper of the
// two cells beside it, from an odd column to the lower one, so that Left
// undoes Right; where that cell is missing, to the other one beside it.
std::optional<int> neighbour(int cell, Direction direction);

}  // namespace party

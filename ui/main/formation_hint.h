#pragma once

#include <QString>

namespace main_window {

// The formation's hint, shown at its first cell: how cells are pressed, and
// the keys of its keyboard cursor.
inline QString formationHint() {
    return QStringLiteral(
        "Press a cell, then another: the two exchange what stands on them.\n"
        "F6: the keyboard into the formation (F6, Escape or Tab: back out)\n"
        "Arrow keys: to the next cell; Home, Page Up, End, Page Down: diagonally\n"
        "Space or Enter: press the cell");
}

}  // namespace main_window

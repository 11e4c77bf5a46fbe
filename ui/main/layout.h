#pragma once

#include "party/party_model.h"

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the main window's controls stand, in twips of its client area.
namespace main_window::layout {

inline constexpr QSize kClient{6135, 3915};

// The formation: columns 360 twips apart around the centre cell, odd columns
// half a row lower so that the cells interlock as a hexagon.
constexpr QRect coord(int cell) {
    const int x = party::cellX.at(static_cast<std::size_t>(cell));
    const int y = party::cellY.at(static_cast<std::size_t>(cell));
    const int halfRowDown = (x % 2 != 0) ? 180 : 0;
    return {2880 + 360 * x, 840 + 360 * y + halfRowDown, 255, 285};
}

// The characters stand two to a row below the formation: odd-numbered ones
// (even slots) in the left half, even-numbered ones 3000 twips to the right.
constexpr QPoint characterRow(int slot) {
    return {slot % 2 == 0 ? 0 : 3000, 2040 + 360 * (slot / 2)};
}

constexpr QRect label(int slot) {
    return QRect(120, 0, 855, 255).translated(characterRow(slot));
}
constexpr QRect charname(int slot) {
    return QRect(1080, 0, 975, 285).translated(characterRow(slot));
}
constexpr QRect class_(int slot) {
    return QRect(2160, 0, 855, 315).translated(characterRow(slot));
}

inline constexpr QRect kSave{4800, 3480, 1215, 255};

}  // namespace main_window::layout

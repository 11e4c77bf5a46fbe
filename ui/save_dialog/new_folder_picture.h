#pragma once

#include <QIcon>
#include <QSize>

namespace save_dialog {

// The size the new-folder button's picture is drawn for, in logical pixels.
inline constexpr QSize kNewFolderPictureSize{19, 18};

// The new-folder button's picture: a closed yellow folder with a black star
// at its upper right, on a blue-grey ground. Painted here rather than taken
// from an icon set, so it looks the same on every system, and painted afresh
// for each size and screen scaling asked for, so it stays sharp on a screen
// that scales.
QIcon newFolderPicture();

}  // namespace save_dialog

#pragma once

#include <QPixmap>

namespace save_dialog {

// The new-folder button's 19 x 18 picture: a closed yellow folder with a
// black star at its upper right, on a blue-grey ground. Painted here rather
// than taken from an icon set, so it looks the same on every system.
QPixmap newFolderPicture();

}  // namespace save_dialog

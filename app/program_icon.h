#pragma once

#include <QIcon>
#include <QString>

namespace program_icon {

// Where the program runs from: an install brings the program's icon into the
// desktop's icon theme, a game folder unpacked anywhere does not.
enum class Install { GameFolder, System };

// The window's icon. Installed, the one the desktop's icon theme holds under
// `themeName` (the program's id), which the user or the distribution may
// have replaced; in a game folder, or when the theme has none, the pictures
// built into the program, in the sizes a title bar, a task switcher and a
// taskbar show. Larger pictures are for launchers and docks, which read the
// installed icon files.
QIcon programIcon(const QString& themeName, Install install);

}  // namespace program_icon

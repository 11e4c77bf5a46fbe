#pragma once

#include <QIcon>
#include <QString>

namespace program_icon {

// The program's icon: the one the desktop's icon theme holds under
// `themeName` (the program's id, as an installed program brings it), or else
// the pictures built into the program, so that an unpacked game folder's
// window has its icon too.
QIcon programIcon(const QString& themeName);

}  // namespace program_icon

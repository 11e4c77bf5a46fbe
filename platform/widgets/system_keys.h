#pragma once

#include <QKeySequence>
#include <QList>

namespace platform {

// The two keys that redo, this system's own first, as menus show the first:
// Ctrl+Y on Windows, Ctrl+Shift+Z elsewhere.
QList<QKeySequence> redoKeysOwnFirst();

}  // namespace platform

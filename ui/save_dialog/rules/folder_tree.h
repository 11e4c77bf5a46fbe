#pragma once

#include <QStringList>

namespace save_dialog {

// What the folder list shows: the open path from the drive's root down to
// the current folder, and the current folder's subfolders below it.
struct FolderTree {
    // Full paths, the drive's root first and the current folder last.
    QStringList openPath;
    // Names, sorted without regard to case.
    QStringList subfolders;
    // Subfolders not shown, as their names do not survive as text.
    int subfoldersLeftOut = 0;
    // Names of links whose target does not answer (folders, perhaps),
    // sorted as `subfolders`.
    QStringList notAnswering;
};

}  // namespace save_dialog

#pragma once

#include "platform/system/failure.h"
#include "ui/save_dialog/file_dialog_holder.h"

#include <QString>

#include <expected>

namespace platform {
struct Services;
}

// Asking the user for a file name, and making folders on the way: the save
// dialog as the rest of the program uses it.
namespace modFileSys {

// Shows the save dialog on `startFolder` (empty: the program's folder) with
// the file pattern (empty: "*.*") and caption (empty: "Open File"), and
// returns the full name chosen, or an empty text when the user cancelled.
// A proposed name stands in the file name box, ready for Enter.
// Fails, without showing it, when the dialog cannot be prepared (a starting
// folder that does not exist, a drive that is not ready) or is in use by a
// call that has not returned yet.
std::expected<QString, platform::Failure> ShowSaveDialog(save_dialog::FileDialogHolder& holder,
                                                         const QString& startFolder,
                                                         const QString& pattern,
                                                         const QString& caption,
                                                         const QString& proposedName = {});

// The same dialog asking for a file to open: caption "Open File", the button
// "Open", and only a file that exists is taken. It writes nothing, not even
// its answer into the settings.
std::expected<QString, platform::Failure> ShowOpenDialog(save_dialog::FileDialogHolder& holder,
                                                         const QString& startFolder,
                                                         const QString& pattern);

// Asks for a folder name with a text prompt whose top-left corner is at
// (x, y) twips and creates that folder in `parentPath`; a failure is shown to
// the user, never passed on.
void MakeNewFolder(platform::Services& services, const QString& parentPath, int x, int y);

}  // namespace modFileSys

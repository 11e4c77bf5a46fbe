#pragma once

#include <QString>

namespace save_dialog {

enum class ListedEntries { Files, Folders };

// Tells the user why a list shows fewer entries than the folder holds: the
// names of `count` of them are not valid UTF-8 and cannot be shown or used
// (see platform::folder_reader::NameSpelling). Empty when none were left out.
QString leftOutNote(int count, ListedEntries entries);

}  // namespace save_dialog

#include "ui/save_dialog/rules/left_out_note.h"

namespace save_dialog {

QString leftOutNote(int count, ListedEntries entries) {
    if (count <= 0) {
        return {};
    }
    const bool files = entries == ListedEntries::Files;
    if (count == 1) {
        return files ? QStringLiteral("1 file is not shown: its name is not valid UTF-8.")
                     : QStringLiteral("1 folder is not shown: its name is not valid UTF-8.");
    }
    return (files ? QStringLiteral("%1 files are not shown: their names are not valid UTF-8.")
                  : QStringLiteral("%1 folders are not shown: their names are not valid UTF-8."))
        .arg(count);
}

}  // namespace save_dialog

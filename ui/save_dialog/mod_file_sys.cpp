#include "ui/save_dialog/mod_file_sys.h"

namespace modFileSys {

std::expected<QString, platform::Failure> ShowSaveDialog(save_dialog::FileDialogHolder& holder,
                                                         const QString& startFolder,
                                                         const QString& pattern,
                                                         const QString& caption,
                                                         const QString& proposedName) {
    return save_dialog::askForFile(
        holder, {save_dialog::Purpose::Save, startFolder, pattern, caption, proposedName});
}

std::expected<QString, platform::Failure> ShowOpenDialog(save_dialog::FileDialogHolder& holder,
                                                         const QString& startFolder,
                                                         const QString& pattern) {
    return save_dialog::askForFile(
        holder,
        {save_dialog::Purpose::Open, startFolder, pattern, QStringLiteral("Open File"), {}});
}

}  // namespace modFileSys

#include "ui/save_dialog/file_dialog_holder.h"

#include "platform/system/events.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "ui/save_dialog/frm_save.h"

#include <QScopedValueRollback>

#include <utility>

namespace save_dialog {
namespace {

// Moves the lists to the starting folder and sets what the caller chose.
std::expected<void, platform::Failure> prepare(frmSave& dialog, const QString& start,
                                               const FileQuestion& question) {
    dialog.setPurpose(question.purpose);
    SaveDialogState& state = dialog.state();
    if (auto set = state.setDrive(start); !set) {
        return set;
    }
    if (auto set = state.setFolder(start); !set) {
        return set;
    }
    // The file list's file name set to a folder path: the list moves there.
    if (auto set = state.setFileListFolder(start); !set) {
        return set;
    }
    state.setPattern(question.pattern.isEmpty() ? QStringLiteral("*.*") : question.pattern);
    dialog.setWindowTitle(question.caption.isEmpty() ? QStringLiteral("Open File")
                                                     : question.caption);
    // The dialog's design lists hidden and system files; asking for a file
    // name, they are left out. The design switches off a third attribute,
    // archive, as well; the file list has no such setting: Linux files do
    // not have the flag, and on Windows nearly every file carries it, so
    // leaving those out would hide the ordinary files.
    state.setFileAttributes(FileAttributes{.hidden = false, .system = false});
    // Last: moving the lists empties the file name box.
    dialog.proposeFileName(question.proposedName);
    return {};
}

}  // namespace

std::expected<QString, platform::Failure> askForFile(FileDialogHolder& holder,
                                                     const FileQuestion& question) {
    if (holder.inUse_) {
        return std::unexpected(
            platform::Failure{QStringLiteral("The save dialog is open already.")});
    }
    const QScopedValueRollback taken(holder.inUse_, true);
    platform::Services& services = holder.services_;
    const QString start = question.startFolder.isEmpty()
                              ? services.files.programFolder()
                              : platform::withTrailingSeparator(question.startFolder);
    frmSave& dialog = holder.dialog();
    if (auto loaded = holder.takeLoadOutcome(); !loaded) {
        return std::unexpected(loaded.error());
    }
    if (auto prepared = prepare(dialog, start, question); !prepared) {
        return std::unexpected(prepared.error());
    }
    platform::letPendingEventsRun();
    dialog.exec();
    // Taken from the dialog itself, not read back from the settings it also
    // wrote: every running copy of the program shares those, and another
    // copy's answer must not redirect this one's save.
    const QString chosen = dialog.state().answer();
    // Save and Cancel both close it for good; the next call loads it afresh.
    holder.unload();
    platform::letPendingEventsRunButInput();
    return chosen;
}

FileDialogHolder::FileDialogHolder(platform::Services& services) : services_(services) {}

FileDialogHolder::~FileDialogHolder() = default;

frmSave& FileDialogHolder::dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<frmSave>(services_);
        loaded_ = dialog_->state().load();
    }
    return *dialog_;
}

std::expected<void, platform::Failure> FileDialogHolder::takeLoadOutcome() {
    return std::exchange(loaded_, {});
}

void FileDialogHolder::unload() {
    dialog_.reset();
    loaded_ = {};
}

}  // namespace save_dialog

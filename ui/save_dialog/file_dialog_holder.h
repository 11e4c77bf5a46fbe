#pragma once

#include "platform/system/failure.h"
#include "ui/save_dialog/rules/save_dialog_state.h"

#include <QString>

#include <expected>
#include <memory>

namespace platform {
struct Services;
}

namespace save_dialog {

class frmSave;

// One use of the dialog: what it asks for, where it starts, the file
// pattern, its caption and the name it proposes (see ShowSaveDialog and
// ShowOpenDialog).
struct FileQuestion {
    Purpose purpose = Purpose::Save;
    QString startFolder;
    QString pattern;
    QString caption;
    QString proposedName;
};

class FileDialogHolder;

// Asks the question in the held dialog: the full name chosen, or an empty
// text when the user cancelled. Fails, without showing the dialog, when it
// cannot be prepared or is in use by a call that has not returned yet.
std::expected<QString, platform::Failure> askForFile(FileDialogHolder& holder,
                                                     const FileQuestion& question);

// Keeps the program's one dialog for saving and opening between uses: it is
// created and loaded on first use and destroyed when Save (or Open) or
// Cancel closes it; when preparing it failed, it stays loaded and the next
// use takes it as it is. Only askForFile uses it; whoever owns it merely
// hands it over.
class FileDialogHolder {
public:
    explicit FileDialogHolder(platform::Services& services);
    ~FileDialogHolder();
    FileDialogHolder(const FileDialogHolder&) = delete;
    FileDialogHolder& operator=(const FileDialogHolder&) = delete;

    // The loaded dialog, creating and loading it when there is none.
    frmSave& dialog();
    bool isLoaded() const { return dialog_ != nullptr; }

private:
    friend std::expected<QString, platform::Failure> askForFile(FileDialogHolder& holder,
                                                                const FileQuestion& question);

    // How the load steps went when dialog() has just created the dialog;
    // success otherwise. Taking it clears it.
    [[nodiscard]] std::expected<void, platform::Failure> takeLoadOutcome();
    void unload();

    platform::Services& services_;
    std::unique_ptr<frmSave> dialog_;
    std::expected<void, platform::Failure> loaded_;
    // Set while askForFile runs: pending events that it lets run may ask for
    // the dialog again, and must not get it mid-way.
    bool inUse_ = false;
};

}  // namespace save_dialog

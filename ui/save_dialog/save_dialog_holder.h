#pragma once

#include "platform/system/failure.h"
#include "ui/save_dialog/save_dialog_state.h"

#include <QString>

#include <expected>
#include <memory>

namespace platform {
struct Services;
}

namespace save_dialog {
class frmSave;
}

namespace modFileSys {

// One use of the dialog: what it asks for, where it starts, the file
// pattern, its caption and the name it proposes (see ShowSaveDialog and
// ShowOpenDialog).
struct FileQuestion {
    save_dialog::Purpose purpose = save_dialog::Purpose::Save;
    QString startFolder;
    QString pattern;
    QString caption;
    QString proposedName;
};

// Keeps the program's one save dialog between uses: it is created and loaded
// on first use and destroyed when Save or Cancel closes it; when preparing it
// failed, it stays loaded and the next use takes it as it is. Only
// ShowSaveDialog and ShowOpenDialog use it; whoever owns it merely hands it
// over.
class SaveDialogHolder {
public:
    explicit SaveDialogHolder(platform::Services& services);
    ~SaveDialogHolder();
    SaveDialogHolder(const SaveDialogHolder&) = delete;
    SaveDialogHolder& operator=(const SaveDialogHolder&) = delete;

    // The loaded dialog, creating and loading it when there is none.
    save_dialog::frmSave& dialog();
    bool isLoaded() const { return dialog_ != nullptr; }

private:
    friend std::expected<QString, platform::Failure> askForFile(SaveDialogHolder& holder,
                                                                const FileQuestion& question);

    // Marks the dialog as taken until the call that took it returns: pending
    // events that the call lets run may ask for the dialog again, and must
    // not get it mid-way.
    class InUse {
    public:
        explicit InUse(SaveDialogHolder& holder) : holder_(holder) { holder_.inUse_ = true; }
        ~InUse() { holder_.inUse_ = false; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        SaveDialogHolder& holder_;
    };

    // How the load steps went when dialog() has just created the dialog;
    // success otherwise. Taking it clears it.
    [[nodiscard]] std::expected<void, platform::Failure> takeLoadOutcome();
    void unload();

    platform::Services& services_;
    std::unique_ptr<save_dialog::frmSave> dialog_;
    std::expected<void, platform::Failure> loaded_;
    bool inUse_ = false;
};

}  // namespace modFileSys

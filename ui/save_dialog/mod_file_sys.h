#pragma once

#include "platform/failure.h"

#include <QString>

#include <expected>
#include <memory>

namespace platform {
struct Services;
}

class frmSave;

// Asking the user for a file name, and making folders on the way.
namespace modFileSys {

// Keeps the program's one save dialog between uses: it is created on first
// use and destroyed when Save or Cancel closes it; when preparing it failed,
// it stays loaded and the next use takes it as it is.
class SaveDialogHolder {
public:
    explicit SaveDialogHolder(platform::Services& services);
    ~SaveDialogHolder();
    SaveDialogHolder(const SaveDialogHolder&) = delete;
    SaveDialogHolder& operator=(const SaveDialogHolder&) = delete;

    platform::Services& services() const { return services_; }
    // The loaded dialog, creating (and loading) it when there is none.
    frmSave& dialog();
    bool isLoaded() const { return dialog_ != nullptr; }
    void unload();

    // How the load steps went when dialog() has just created the dialog:
    // why they failed, or success; success otherwise. Taking it clears it.
    [[nodiscard]] std::expected<void, platform::Failure> takeLoadOutcome();

    // Whether ShowSaveDialog is using the dialog: pending events it lets run
    // may ask for the dialog again, and must not get it mid-way.
    bool isInUse() const { return inUse_; }
    void setInUse(bool inUse) { inUse_ = inUse; }

private:
    platform::Services& services_;
    std::unique_ptr<frmSave> dialog_;
    std::expected<void, platform::Failure> loaded_;
    bool inUse_ = false;
};

// Shows the save dialog on `startFolder` (empty: the program's folder) with
// the file pattern (empty: "*.*") and caption (empty: "Open File"), and
// returns the full name chosen, or an empty text when the user cancelled.
// Fails, without showing it, when the dialog cannot be prepared (a starting
// folder that does not exist, a drive that is not ready) or is in use by a
// call that has not returned yet.
std::expected<QString, platform::Failure> ShowSaveDialog(SaveDialogHolder& holder,
                                                         const QString& startFolder,
                                                         const QString& pattern,
                                                         const QString& caption);

// Asks for a folder name with a text prompt whose top-left corner is at
// (x, y) twips and creates that folder in `parentPath`; a failure is shown to
// the user, never passed on.
void MakeNewFolder(platform::Services& services, const QString& parentPath, int x, int y);

}  // namespace modFileSys

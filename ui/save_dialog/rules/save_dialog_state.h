#pragma once

#include "platform/system/failure.h"
#include "platform/system/modal_prompts.h"
#include "platform/system/path_kinds.h"
#include "ui/save_dialog/rules/disk_questions.h"
#include "ui/save_dialog/rules/folder_files.h"
#include "ui/save_dialog/rules/folder_tree.h"
#include "ui/save_dialog/rules/listing_cache.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <expected>
#include <optional>

namespace platform {
struct Services;
}

namespace save_dialog {

// What a click on Save leads to.
enum class AfterSave { Close, StayOpen };

// What the dialog asks for: a name to save under, or a file to open. Asking
// for a file to open, the chosen file must exist, and the dialog writes
// nothing: not even its answer into the settings.
enum class Purpose { Save, Open };

// Everything the save dialog knows and does, without a window: the drive
// list, the folder list and the file list kept in step, the typed file name,
// the last folder reached without error, and the answer given on closing.
// The answer is also written to the user's settings (answer_keys.h); a
// failure to write it there is shown to the user, and the answer stands.
//
// The lists behave as linked browsing controls. A setter checks the new
// value (a drive or folder that cannot be read fails at once, nothing moves),
// moves the list, and when the value changed runs that list's change steps
// before it returns: they may set the other lists, whose change steps run
// nested in turn. A failure in the change steps is the setter's failure.
// Only the drive's change steps catch failures, asking Retry or Cancel.
//
// The user's actions are where failures stop: a failure that reaches one is
// shown to the user, and the dialog stays usable.
//
// The folders are read, and what was read is reused, by the listing cache
// (listing_cache.h); the state holds only the rules.
class SaveDialogState : public QObject {
    Q_OBJECT

public:
    explicit SaveDialogState(platform::Services& services);

    // The dialog's load steps: the lists move to the current folder of the
    // current drive.
    [[nodiscard]] std::expected<void, platform::Failure> load();

    // --- What code sets before the dialog is shown.
    // Selects the drive that holds `pathOnDrive`.
    [[nodiscard]] std::expected<void, platform::Failure> setDrive(const QString& pathOnDrive);
    [[nodiscard]] std::expected<void, platform::Failure> setFolder(const QString& path);
    [[nodiscard]] std::expected<void, platform::Failure> setFileListFolder(const QString& path);
    void setPattern(const QString& pattern);
    void setFileAttributes(const FileAttributes& attributes);
    void setFileName(const QString& text);
    void setPurpose(Purpose purpose) { purpose_ = purpose; }

    // --- What the user does.
    void chooseDrive(const QString& root);
    // A link in the folder list whose target did not answer is asked about
    // as a drive is: "Drive Not Ready." with Retry and Cancel.
    void openFolder(const QString& path);
    // Takes the name of the file list's entry at `row` as the file name.
    void clickFile(int row);
    // A name that is empty or only white space is refused with a warning.
    // Opening, a file that does not exist is refused too, the name of a
    // folder opens that folder, and one that does not answer (a link onto a
    // share that is gone) asks as a drive that is not ready. Saving, so does
    // a folder typed with the name that does not answer.
    AfterSave save();
    void cancel();
    // Re-reads the disk: the folder list, then the file list. When the shown
    // folder is gone, the lists move to the closest folder above it left.
    void refreshLists();

    // --- What the window shows.
    const QString& drive() const { return drive_; }
    const QString& folder() const { return folder_; }
    const FolderTree& folderTree() const { return folderTree_; }
    const QString& fileListFolder() const { return fileListFolder_; }
    // The file list's entries, in order.
    const QStringList& files() const { return listing_.selection().names; }
    // Matching files left out of the list, as their names do not survive as
    // text.
    int filesLeftOut() const { return listing_.selection().leftOut; }
    // Those of the file list's entries that are links whose target does not
    // answer.
    const QStringList& filesNotAnswering() const { return listing_.selection().notAnswering; }
    // Whether the folder list or the file list is still being filled.
    bool isFillingLists() const { return listing_.isReading(); }
    const QString& pattern() const { return pattern_; }
    const FileAttributes& fileAttributes() const { return attributes_; }
    const QString& fileName() const { return fileName_; }
    const QString& lastGoodPath() const { return lastGoodPath_; }
    Purpose purpose() const { return purpose_; }
    // The full name that Save closed the dialog with; empty until then.
    const QString& answer() const { return answer_; }

signals:
    void driveMoved(const QString& root);
    void folderTreeChanged();
    void filesChanged(save_dialog::FilesChange change);
    void fileNameChanged(const QString& text);
    // Both lists are complete.
    void listsFilled();

private:
    [[nodiscard]] std::expected<void, platform::Failure> driveChanged();
    [[nodiscard]] std::expected<void, platform::Failure> folderChanged();
    [[nodiscard]] std::expected<void, platform::Failure> returnToLastGoodPath();
    [[nodiscard]] std::expected<void, platform::Failure> settleOnFolder();
    void showFolderTree();
    void moveDrive(const QString& root);
    // "Drive Not Ready." with Retry and Cancel; the button chosen.
    platform::MessageButton reportDriveNotReady();
    // Asks Retry or Cancel for as long as the drive is not ready; whether it
    // is in the end.
    bool askUntilDriveReady();
    // The same for what `path` leads to; what it is in the end, if it
    // answered.
    std::optional<platform::PathKind> askUntilAnswers(const QString& path);
    bool isListedAsNotAnswering(const QString& path) const;
    AfterSave chooseFileToOpen(const QString& fullName);
    void showFailure(const platform::Failure& failure);
    void showUnstoredAnswer(const std::expected<void, platform::Failure>& stored,
                            const QString& consequence);

    platform::Services& services_;
    QString drive_;
    DiskQuestions questions_;
    QString folder_;
    FolderTree folderTree_;
    QString fileListFolder_;
    // The folder setFolder has just found readable, until the file list's
    // next move takes that answer.
    QString justChecked_;
    QString pattern_ = QStringLiteral("*.*");
    FileAttributes attributes_;
    // Built from the pattern above.
    ListingCache listing_;
    QString fileName_;
    QString lastGoodPath_;
    QString answer_;
    Purpose purpose_ = Purpose::Save;
};

}  // namespace save_dialog

#include "ui/save_dialog/save_dialog_state.h"

#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "ui/errors/mod_error.h"
#include "ui/save_dialog/answer_keys.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <chrono>
#include <functional>

namespace save_dialog {

using platform::Failure;
using platform::PathKind;

namespace {

using namespace std::chrono_literals;

// As long as a drive the user picks may take to show it is there.
constexpr auto kAnswerWait = 1s;

// The folder and every folder above it up to `root` (or the top of the tree
// when it does not lie on `root`), the highest first.
QStringList pathFromRoot(const QString& root, const QString& folder) {
    const QString top = platform::normalizedPath(root);
    QStringList path{folder};
    QString current = folder;
    while (current != top) {
        const QString parent = QFileInfo(current).path();
        if (parent == current) {
            break;
        }
        current = parent;
        path.prepend(current);
    }
    return path;
}

QString initialDrive(const platform::Drives& drives) {
    const QString ofProcessFolder = drives.driveOf(QDir::currentPath());
    return ofProcessFolder.isEmpty() ? drives.roots().value(0) : ofProcessFolder;
}

}  // namespace

SaveDialogState::SaveDialogState(platform::Services& services)
    : services_(services), drive_(initialDrive(services.drives)) {}

std::expected<void, Failure> SaveDialogState::load() {
    if (auto set = setFolder(services_.drives.currentFolderOf(drive_)); !set) {
        return set;
    }
    return settleOnFolder();
}

std::expected<void, Failure> SaveDialogState::setDrive(const QString& pathOnDrive) {
    const QString root = services_.drives.driveOf(pathOnDrive);
    if (root.isEmpty()) {
        return std::unexpected(Failure{
            QStringLiteral("No drive holds %1.").arg(QDir::toNativeSeparators(pathOnDrive))});
    }
    if (root == drive_) {
        return {};
    }
    if (auto ready = services_.drives.checkReady(root); !ready) {
        return ready;
    }
    moveDrive(root);
    return driveChanged();
}

std::expected<void, Failure> SaveDialogState::setFolder(const QString& path) {
    const QString target = platform::normalizedPath(path);
    if (target == folder_) {
        return listing_.checkCanRead(target);
    }
    // Reading a drive that does not answer would block for good; one that
    // is not the current drive is asked first, a while at most.
    if (const QString root = services_.drives.driveOf(target); !root.isEmpty() && root != drive_) {
        if (auto ready = services_.drives.checkReady(root); !ready) {
            return ready;
        }
    }
    // Through a link, a folder on this drive may lie on any volume.
    if (!listing_.pathKinds().kindOf(target, kAnswerWait)) {
        return std::unexpected(
            Failure{QStringLiteral("%1 does not answer.").arg(QDir::toNativeSeparators(target))});
    }
    auto subfolders = listing_.readSubfolders(target);
    if (!subfolders) {
        return std::unexpected(subfolders.error());
    }
    folder_ = target;
    showFolderTree(*subfolders);
    // Before the change steps: the drive list follows the folder, and a drive
    // that changes moves the folder list to its current folder, which must
    // then be this one.
    services_.drives.rememberCurrentFolder(folder_);
    return folderChanged();
}

std::expected<void, Failure> SaveDialogState::setFileListFolder(const QString& path) {
    const QString target = platform::normalizedPath(path);
    if (target == fileListFolder_) {
        return listing_.checkCanRead(target);
    }
    if (auto read = listing_.readFiles(target); !read) {
        return read;
    }
    fileListFolder_ = target;
    emit filesChanged();
    return {};
}

void SaveDialogState::setPattern(const QString& pattern) {
    if (pattern == pattern_) {
        return;
    }
    pattern_ = pattern;
    listing_.setPattern(pattern_);
    emit filesChanged();
}

void SaveDialogState::setFileAttributes(const FileAttributes& attributes) {
    attributes_ = attributes;
    listing_.setAttributes(attributes_);
    emit filesChanged();
}

void SaveDialogState::setFileName(const QString& text) {
    if (text == fileName_) {
        return;
    }
    fileName_ = text;
    emit fileNameChanged(fileName_);
}

void SaveDialogState::chooseDrive(const QString& root) {
    if (root == drive_) {
        return;
    }
    // The user's pick moves the list even to a drive that is not ready; the
    // change steps find that out and ask.
    moveDrive(root);
    if (auto changed = driveChanged(); !changed) {
        showFailure(changed.error());
    }
}

void SaveDialogState::openFolder(const QString& path) {
    if (isListedAsNotAnswering(path) && !askUntilAnswers(path)) {
        return;
    }
    if (auto set = setFolder(path); !set) {
        showFailure(set.error());
    }
}

void SaveDialogState::clickFile(int row) {
    if (row >= 0 && row < files().size()) {
        setFileName(files().at(row));
    }
}

AfterSave SaveDialogState::save() {
    // Taken once, so that the answer and the three keys agree even if the
    // user types while pending events run between the writes.
    const QString name = fileName_;
    // Only white space would make a hidden file, ".pty", that no list shows.
    if (!name.trimmed().isEmpty()) {
        // A drive pulled out leaves its mount point behind, a folder on
        // another volume: the party must not land there unnoticed.
        if (!askUntilDriveReady()) {
            return AfterSave::StayOpen;
        }
        if (purpose_ == Purpose::Open) {
            return chooseFileToOpen(answer_keys::fullName(fileListFolder_, name));
        }
        answer_ = answer_keys::fullName(fileListFolder_, name);
        showUnstoredAnswer(answer_keys::writeChosen(services_, fileListFolder_, name),
                           QStringLiteral("The name you chose is used all the same."));
        return AfterSave::Close;
    }
    services_.prompts.showMessage(QStringLiteral("A file name must be specified"),
                                  platform::MessageStyle::Ok,
                                  purpose_ == Purpose::Open ? QStringLiteral("Error Opening")
                                                            : QStringLiteral("Error Saving"));
    if (purpose_ == Purpose::Save) {
        showUnstoredAnswer(answer_keys::writeNothingChosen(services_), {});
    }
    return AfterSave::StayOpen;
}

void SaveDialogState::cancel() {
    if (purpose_ == Purpose::Save) {
        showUnstoredAnswer(answer_keys::writeNothingChosen(services_), {});
    }
}

AfterSave SaveDialogState::chooseFileToOpen(const QString& fullName) {
    const std::optional<PathKind> chosen = askUntilAnswers(fullName);
    if (!chosen) {
        return AfterSave::StayOpen;
    }
    if (*chosen == PathKind::Folder) {
        openFolder(fullName);
        return AfterSave::StayOpen;
    }
    if (*chosen == PathKind::Missing) {
        services_.prompts.showMessage(
            QStringLiteral("%1\nFile not found.\nCheck the file name and try again.")
                .arg(QDir::toNativeSeparators(fullName)),
            platform::MessageStyle::Ok, QStringLiteral("Error Opening"));
        return AfterSave::StayOpen;
    }
    answer_ = fullName;
    return AfterSave::Close;
}

void SaveDialogState::refreshLists() {
    auto subfolders = listing_.readSubfolders(folder_);
    if (!subfolders && !QFileInfo(folder_).isDir()) {
        // Deleted from outside: the lists give way to the closest folder
        // left, the one the drive now keeps as its current folder.
        openFolder(services_.drives.currentFolderOf(drive_));
        return;
    }
    if (!subfolders) {
        showFailure(subfolders.error());
        return;
    }
    showFolderTree(*subfolders);
    if (auto read = listing_.readFiles(fileListFolder_); !read) {
        showFailure(read.error());
        return;
    }
    emit filesChanged();
}

std::expected<void, Failure> SaveDialogState::driveChanged() {
    const std::array<std::function<std::expected<void, Failure>()>, 2> stepsThatCanFail{
        [this] {
            if (auto ready = services_.drives.checkReady(drive_); !ready) {
                return ready;
            }
            return setFolder(services_.drives.currentFolderOf(drive_));
        },
        [this] { return setFileListFolder(folder_); },
    };
    for (const auto& step : stepsThatCanFail) {
        // Retry runs the failed step again and goes on from there.
        while (!step()) {
            if (reportDriveNotReady() != platform::MessageButton::Retry) {
                return returnToLastGoodPath();
            }
        }
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return {};
}

std::expected<void, Failure> SaveDialogState::folderChanged() {
    if (auto set = setDrive(folder_); !set) {
        return set;
    }
    if (auto set = setFileListFolder(folder_); !set) {
        return set;
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return {};
}

// Not guarded: a failure here goes to whoever changed the drive. Setting the
// drive runs the drive's change steps on the restored drive first; the
// folder is then set to the path taken before.
std::expected<void, Failure> SaveDialogState::returnToLastGoodPath() {
    const QString lastGood = lastGoodPath_;
    if (auto set = setDrive(lastGood); !set) {
        return set;
    }
    if (auto set = setFolder(lastGood); !set) {
        return set;
    }
    return settleOnFolder();
}

// The last steps of loading and of returning: the file list follows the
// folder list, the typed name goes, and the folder counts as reached.
std::expected<void, Failure> SaveDialogState::settleOnFolder() {
    if (auto set = setFileListFolder(folder_); !set) {
        return set;
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return {};
}

void SaveDialogState::showFolderTree(const Subfolders& subfolders) {
    folderTree_ = FolderTree{pathFromRoot(services_.drives.driveOf(folder_), folder_),
                             subfolders.names, subfolders.leftOut, subfolders.notAnswering};
    emit folderTreeChanged();
}

void SaveDialogState::moveDrive(const QString& root) {
    drive_ = root;
    emit driveMoved(drive_);
}

platform::MessageButton SaveDialogState::reportDriveNotReady() {
    return modError::ReportError(services_.prompts, QStringLiteral("Drive Not Ready."),
                                 QStringLiteral("Error Accessing Drive"),
                                 platform::MessageStyle::RetryCancel);
}

bool SaveDialogState::askUntilDriveReady() {
    while (!services_.drives.checkReady(drive_)) {
        if (reportDriveNotReady() != platform::MessageButton::Retry) {
            return false;
        }
    }
    return true;
}

std::optional<PathKind> SaveDialogState::askUntilAnswers(const QString& path) {
    for (;;) {
        if (const auto kind = listing_.pathKinds().kindOf(path, kAnswerWait)) {
            return kind;
        }
        if (reportDriveNotReady() != platform::MessageButton::Retry) {
            return std::nullopt;
        }
    }
}

bool SaveDialogState::isListedAsNotAnswering(const QString& path) const {
    const QFileInfo entry(platform::normalizedPath(path));
    return entry.path() == folder_ && folderTree_.notAnswering.contains(entry.fileName());
}

void SaveDialogState::showFailure(const Failure& failure) {
    modError::ReportError(services_.prompts, failure.reason,
                          QStringLiteral("Error Accessing Folder"),
                          platform::MessageStyle::CriticalOk);
}

void SaveDialogState::showUnstoredAnswer(const std::expected<void, Failure>& stored,
                                         const QString& consequence) {
    if (stored) {
        return;
    }
    const QString& reason = stored.error().reason;
    const QString message =
        consequence.isEmpty() ? reason : reason + QStringLiteral("\n\n") + consequence;
    modError::ReportError(services_.prompts, message, QStringLiteral("Error Saving Settings"),
                          platform::MessageStyle::CriticalOk);
}

}  // namespace save_dialog

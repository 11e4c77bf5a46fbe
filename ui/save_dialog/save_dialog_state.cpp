#include "ui/save_dialog/save_dialog_state.h"

#include "platform/drives.h"
#include "platform/services.h"
#include "ui/errors/mod_error.h"
#include "ui/save_dialog/answer_keys.h"
#include "ui/save_dialog/folder_reader.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <functional>

using platform::Failure;
using platform::MaybeFailure;

namespace {

// One spelling per folder, so that "changed" means another folder: absolute,
// no "." or "..", no trailing separator except on a root.
QString normalizedFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The folder and every folder above it up to `root` (or the top of the tree
// when it does not lie on `root`), the highest first.
QStringList pathFromRoot(const QString& root, const QString& folder) {
    const QString top = normalizedFolder(root);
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

MaybeFailure SaveDialogState::load() {
    if (auto failure = setFolder(services_.drives.currentFolderOf(drive_))) {
        return failure;
    }
    return settleOnFolder();
}

MaybeFailure SaveDialogState::setDrive(const QString& pathOnDrive) {
    const QString root = services_.drives.driveOf(pathOnDrive);
    if (root.isEmpty()) {
        return Failure{
            QStringLiteral("No drive holds %1.").arg(QDir::toNativeSeparators(pathOnDrive))};
    }
    if (root == drive_) {
        return std::nullopt;
    }
    if (auto notReady = services_.drives.checkReady(root)) {
        return notReady;
    }
    moveDrive(root);
    return driveChanged();
}

MaybeFailure SaveDialogState::setFolder(const QString& path) {
    const QString target = normalizedFolder(path);
    if (target == folder_) {
        return folder_reader::checkCanRead(target);
    }
    // Reading a drive that does not answer would block for good; one that
    // is not the current drive is asked first, a while at most.
    if (const QString root = services_.drives.driveOf(target); !root.isEmpty() && root != drive_) {
        if (auto notReady = services_.drives.checkReady(root)) {
            return notReady;
        }
    }
    auto contents = FolderFiles::readWithSubfolders(target);
    if (!contents.ok()) {
        return contents.failure();
    }
    folder_ = target;
    showFolderTree(contents.value());
    // Before the change steps: the drive list follows the folder, and a drive
    // that changes moves the folder list to its current folder, which must
    // then be this one.
    services_.drives.rememberCurrentFolder(folder_);
    return folderChanged(FilesJustRead{target, contents.value().files});
}

MaybeFailure SaveDialogState::setFileListFolder(const QString& path) {
    return moveFileList(normalizedFolder(path), nullptr);
}

void SaveDialogState::setPattern(const QString& pattern) {
    if (pattern == pattern_) {
        return;
    }
    pattern_ = pattern;
    compiledPattern_ = FilePattern(pattern_);
    selectFiles();
}

void SaveDialogState::setFileAttributes(const FileAttributes& attributes) {
    attributes_ = attributes;
    selectFiles();
}

const FileSelection& SaveDialogState::fileSelection() const {
    if (filesToSelect_) {
        files_ = folderFiles_.select(compiledPattern_, attributes_);
        filesToSelect_ = false;
    }
    return files_;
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
    if (auto failure = driveChanged()) {
        showFailure(*failure);
    }
}

void SaveDialogState::openFolder(const QString& path) {
    if (auto failure = setFolder(path)) {
        showFailure(*failure);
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
        answer_ = answer_keys::fullName(fileListFolder_, name);
        showUnstoredAnswer(answer_keys::writeChosen(services_.settings, fileListFolder_, name),
                           QStringLiteral("The name you chose is used all the same."));
        return AfterSave::Close;
    }
    services_.prompts.showMessage(QStringLiteral("A file name must be specified"),
                                  platform::MessageStyle::Ok, QStringLiteral("Error Saving"));
    showUnstoredAnswer(answer_keys::writeNothingChosen(services_.settings), {});
    return AfterSave::StayOpen;
}

void SaveDialogState::cancel() {
    showUnstoredAnswer(answer_keys::writeNothingChosen(services_.settings), {});
}

void SaveDialogState::refreshLists() {
    auto contents = FolderFiles::readWithSubfolders(folder_);
    if (!contents.ok() && !QFileInfo(folder_).isDir()) {
        // Deleted from outside: the lists give way to the closest folder
        // left, the one the drive now keeps as its current folder.
        openFolder(services_.drives.currentFolderOf(drive_));
        return;
    }
    if (!contents.ok()) {
        showFailure(contents.failure());
        return;
    }
    showFolderTree(contents.value());
    if (fileListFolder_ == folder_) {
        showFiles(contents.value().files);
        return;
    }
    auto files = FolderFiles::read(fileListFolder_);
    if (!files.ok()) {
        showFailure(files.failure());
        return;
    }
    showFiles(files.value());
}

MaybeFailure SaveDialogState::driveChanged() {
    const std::array<std::function<MaybeFailure()>, 2> stepsThatCanFail{
        [this] {
            if (auto notReady = services_.drives.checkReady(drive_)) {
                return notReady;
            }
            return setFolder(services_.drives.currentFolderOf(drive_));
        },
        [this] { return setFileListFolder(folder_); },
    };
    for (const auto& step : stepsThatCanFail) {
        // Retry runs the failed step again and goes on from there.
        while (step()) {
            if (reportDriveNotReady() != platform::MessageButton::Retry) {
                return returnToLastGoodPath();
            }
        }
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return std::nullopt;
}

MaybeFailure SaveDialogState::folderChanged(const FilesJustRead& justRead) {
    if (auto failure = setDrive(folder_)) {
        return failure;
    }
    if (auto failure = moveFileList(folder_, &justRead)) {
        return failure;
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return std::nullopt;
}

// Not guarded: a failure here goes to whoever changed the drive. Setting the
// drive runs the drive's change steps on the restored drive first; the
// folder is then set to the path taken before.
MaybeFailure SaveDialogState::returnToLastGoodPath() {
    const QString lastGood = lastGoodPath_;
    if (auto failure = setDrive(lastGood)) {
        return failure;
    }
    if (auto failure = setFolder(lastGood)) {
        return failure;
    }
    return settleOnFolder();
}

// The last steps of loading and of returning: the file list follows the
// folder list, the typed name goes, and the folder counts as reached.
MaybeFailure SaveDialogState::settleOnFolder() {
    if (auto failure = setFileListFolder(folder_)) {
        return failure;
    }
    setFileName({});
    lastGoodPath_ = folder_;
    return std::nullopt;
}

MaybeFailure SaveDialogState::moveFileList(const QString& target, const FilesJustRead* justRead) {
    if (target == fileListFolder_) {
        return folder_reader::checkCanRead(target);
    }
    if (justRead != nullptr && justRead->folder == target) {
        fileListFolder_ = target;
        showFiles(justRead->files);
        return std::nullopt;
    }
    auto files = FolderFiles::read(target);
    if (!files.ok()) {
        return files.failure();
    }
    fileListFolder_ = target;
    showFiles(files.value());
    return std::nullopt;
}

void SaveDialogState::showFolderTree(const FolderContents& contents) {
    folderTree_ = FolderTree{pathFromRoot(services_.drives.driveOf(folder_), folder_),
                             contents.subfolders, contents.subfoldersLeftOut};
    emit folderTreeChanged();
}

void SaveDialogState::showFiles(const FolderFiles& files) {
    folderFiles_ = files;
    selectFiles();
}

void SaveDialogState::moveDrive(const QString& root) {
    drive_ = root;
    emit driveMoved(drive_);
}

// Selecting runs when the files are next asked for: preparing the dialog
// changes the folder, the pattern and the attributes one after the other.
void SaveDialogState::selectFiles() {
    filesToSelect_ = true;
    emit filesChanged();
}

platform::MessageButton SaveDialogState::reportDriveNotReady() {
    return modError::ReportError(services_.prompts, QStringLiteral("Drive Not Ready."),
                                 QStringLiteral("Error Accessing Drive"),
                                 platform::MessageStyle::RetryCancel);
}

bool SaveDialogState::askUntilDriveReady() {
    while (services_.drives.checkReady(drive_)) {
        if (reportDriveNotReady() != platform::MessageButton::Retry) {
            return false;
        }
    }
    return true;
}

void SaveDialogState::showFailure(const Failure& failure) {
    modError::ReportError(services_.prompts, failure.reason,
                          QStringLiteral("Error Accessing Folder"),
                          platform::MessageStyle::CriticalOk);
}

void SaveDialogState::showUnstoredAnswer(const MaybeFailure& failure, const QString& consequence) {
    if (!failure) {
        return;
    }
    const QString message =
        consequence.isEmpty() ? failure->reason : failure->reason + QStringLiteral("\n\n") + consequence;
    modError::ReportError(services_.prompts, message, QStringLiteral("Error Saving Settings"),
                          platform::MessageStyle::CriticalOk);
}

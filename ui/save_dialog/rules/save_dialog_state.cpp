#include "ui/save_dialog/rules/save_dialog_state.h"

#include "platform/system/drives.h"
#include "platform/system/file_system.h"
#include "platform/system/services.h"
#include "ui/errors/mod_error.h"
#include "ui/save_dialog/rules/answer_keys.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <chrono>
#include <functional>
#include <utility>

namespace save_dialog {

using platform::Failure;
using platform::PathKind;

namespace {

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
    : services_(services),
      drive_(initialDrive(services.drives)),
      questions_(services),
      listing_(
          [this](const QString& folder,
                 std::function<void(const platform::VolumeWorkers::LetBriefWorkRun&)> read) {
              return questions_.readFolder(folder, std::move(read));
          },
          services.workers, pattern_) {
    connect(&listing_, &ListingCache::subfoldersChanged, this, &SaveDialogState::showFolderTree);
    connect(&listing_, &ListingCache::filesChanged, this, &SaveDialogState::filesChanged);
    connect(&listing_, &ListingCache::readingFailed, this, &SaveDialogState::showFailure);
    connect(&listing_, &ListingCache::readingDone, this, &SaveDialogState::listsFilled);
}

std::expected<void, Failure> SaveDialogState::load() {
    if (auto set = setFolder(questions_.currentFolderOf(drive_)); !set) {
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
    if (auto ready = questions_.checkDriveReady(root); !ready) {
        return ready;
    }
    moveDrive(root);
    return driveChanged();
}

std::expected<void, Failure> SaveDialogState::setFolder(const QString& path) {
    const QString target = platform::normalizedPath(path);
    if (target == folder_) {
        auto readable = questions_.checkCanRead(target);
        justChecked_ = readable ? target : QString();
        return readable;
    }
    // A drive that is not the current drive is asked first, as the user's
    // pick of it is.
    if (const QString root = services_.drives.driveOf(target); !root.isEmpty() && root != drive_) {
        if (auto ready = questions_.checkDriveReady(root); !ready) {
            return ready;
        }
    }
    if (auto readable = questions_.checkCanRead(target); !readable) {
        return readable;
    }
    folder_ = target;
    justChecked_ = target;
    listing_.readSubfolders(folder_);
    // Before the change steps: the drive list follows the folder, and a drive
    // that changes moves the folder list to its current folder, which must
    // then be this one.
    services_.drives.rememberCurrentFolder(folder_);
    return folderChanged();
}

std::expected<void, Failure> SaveDialogState::setFileListFolder(const QString& path) {
    const QString target = platform::normalizedPath(path);
    // Checked by the folder list a moment ago, in the same step: asked
    // again, the question would wait behind that folder's reading.
    if (std::exchange(justChecked_, {}) != target) {
        if (auto readable = questions_.checkCanRead(target); !readable) {
            return readable;
        }
    }
    if (target == fileListFolder_) {
        return {};
    }
    fileListFolder_ = target;
    listing_.readFiles(fileListFolder_);
    return {};
}

void SaveDialogState::setPattern(const QString& pattern) {
    if (pattern == pattern_) {
        return;
    }
    pattern_ = pattern;
    listing_.setPattern(pattern_);
}

void SaveDialogState::setFileAttributes(const FileAttributes& attributes) {
    // Each opening sets them again: choosing a huge folder's files anew for
    // the same attributes would stop the window for nothing.
    if (attributes == attributes_) {
        return;
    }
    attributes_ = attributes;
    listing_.setAttributes(attributes_);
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
        const QString fullName = answer_keys::fullName(fileListFolder_, name);
        if (purpose_ == Purpose::Open) {
            return chooseFileToOpen(fullName);
        }
        // A name typed with a folder part may lead through a link onto a
        // volume that does not answer: writing there would hang. Whatever
        // else the folder is, is the writer's to find out.
        if (!askUntilAnswers(QFileInfo(fullName).path())) {
            return AfterSave::StayOpen;
        }
        answer_ = fullName;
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
    if (auto readable = questions_.checkCanRead(folder_); !readable) {
        if (questions_.kindOf(folder_) == PathKind::Missing) {
            // Deleted from outside: the lists give way to the closest folder
            // left, the one the drive now keeps as its current folder.
            openFolder(questions_.currentFolderOf(drive_));
            return;
        }
        showFailure(readable.error());
        return;
    }
    listing_.readSubfolders(folder_);
    if (auto readable = questions_.checkCanRead(fileListFolder_); !readable) {
        showFailure(readable.error());
        return;
    }
    listing_.readFiles(fileListFolder_);
}

std::expected<void, Failure> SaveDialogState::driveChanged() {
    const std::array<std::function<std::expected<void, Failure>()>, 2> stepsThatCanFail{
        [this] {
            if (auto ready = questions_.checkDriveReady(drive_); !ready) {
                return ready;
            }
            return setFolder(questions_.currentFolderOf(drive_));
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

void SaveDialogState::showFolderTree() {
    const Subfolders& subfolders = listing_.subfolders();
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
    while (!questions_.checkDriveReady(drive_)) {
        if (reportDriveNotReady() != platform::MessageButton::Retry) {
            return false;
        }
    }
    return true;
}

std::optional<PathKind> SaveDialogState::askUntilAnswers(const QString& path) {
    for (;;) {
        if (const auto kind = questions_.kindOf(path)) {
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

#pragma once

#include "platform/system/failure.h"
#include "platform/system/path_kinds.h"
#include "ui/save_dialog/file_pattern.h"
#include "ui/save_dialog/folder_files.h"

#include <QString>

#include <expected>
#include <optional>

namespace save_dialog {

// Reads the folders that the folder list and the file list show, and keeps
// what makes a folder of 100,000 files quick to show:
// - A folder is read once for both lists: the files read together with the
//   folder list's subfolders serve the file list's next read, when that is
//   of the same folder. Any other read lets them go.
// - The file list's selection (matching and sorting) waits until it is asked
//   for, and is kept until the files, the pattern or the attributes change:
//   preparing the dialog changes all three one after the other, and reads
//   folders it never shows. A huge folder read while the dialog is hidden is
//   sorted when it is shown, splitting one long pause in two.
// - The questions to links' targets that have not been answered yet: a link
//   onto a volume that never answers holds one thread, however often its
//   folder is read.
class ListingCache {
public:
    explicit ListingCache(const QString& pattern);

    // Fails, with the system's reason, when `folder` cannot be read; cheap,
    // it reads no entries.
    [[nodiscard]] std::expected<void, platform::Failure> checkCanRead(const QString& folder) const;

    // Reads `folder` for the folder list.
    [[nodiscard]] std::expected<Subfolders, platform::Failure> readSubfolders(
        const QString& folder);

    // The file list's files become those of `folder`; on a failure they stay
    // as they were.
    [[nodiscard]] std::expected<void, platform::Failure> readFiles(const QString& folder);

    void setPattern(const QString& pattern);
    void setAttributes(const FileAttributes& attributes);

    // The file list's files that match the pattern and the attributes, in
    // the order the list shows them.
    const FileSelection& selection() const;

    // What paths lead to, asked as links' targets are.
    platform::PathKinds& pathKinds() { return pathKinds_; }

private:
    struct FilesOfFolder {
        QString folder;
        FolderFiles files;
    };

    platform::PathKinds pathKinds_;
    // Read with the folder list's subfolders, for the file list's next read.
    std::optional<FilesOfFolder> readWithSubfolders_;
    FolderFiles files_;
    FilePattern pattern_;
    FileAttributes attributes_;
    mutable std::optional<FileSelection> selection_;
};

}  // namespace save_dialog

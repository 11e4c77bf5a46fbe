#pragma once

#include "platform/system/failure.h"

#include <QDir>
#include <QString>

#include <expected>

namespace platform {

// Appends the platform's separator unless the folder already ends with one,
// so that a file name can be joined to it ("/" stays "/").
QString withTrailingSeparator(const QString& folder);

// One spelling per path, so that two spellings of one folder compare equal:
// absolute, no "." or "..", no trailing separator except on a root.
QString normalizedPath(const QString& path);

// The process's files and folders, seen from the program's own folder. What
// touches the disk may wait on a volume that does not answer: the window
// asks a worker for it (asking.h).
class FileSystem {
public:
    // `programFolder` is where the executable lives, `homeFolder` the
    // user's own folder (tests pass their own).
    explicit FileSystem(QString programFolder, QString homeFolder = QDir::homePath());

    const QString& programFolder() const { return programFolder_; }
    const QString& homeFolder() const { return homeFolder_; }

    QString currentFolder() const;
    [[nodiscard]] std::expected<void, Failure> setCurrentFolder(const QString& path);

    // Makes the drive that holds `path` the current drive. Only Windows has a
    // current drive; elsewhere there is one tree and nothing to do.
    [[nodiscard]] std::expected<void, Failure> makeDriveCurrent(const QString& path);

    // Creates one folder; fails when it exists already, its parent is missing
    // or read-only, or the name is not allowed (control characters included).
    [[nodiscard]] std::expected<void, Failure> createFolder(const QString& path);

private:
    QString programFolder_;
    QString homeFolder_;
};

}  // namespace platform

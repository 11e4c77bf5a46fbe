#pragma once

#include "platform/failure.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// The drives a user can browse: the drive letters on Windows; elsewhere the
// root and the mounted volumes (disks, USB sticks, network shares), each
// named by the folder it is mounted on. Like Windows, it keeps a current
// folder per drive: the folder last shown on it.
class Drives {
public:
    // The drives of this machine, read afresh each time they are listed.
    static Drives ofThisMachine();

    // Fixed folders that stand in for drives (tests use temporary folders).
    explicit Drives(QStringList roots);

    // The drives in the order they are offered, each as its root path.
    QStringList roots() const;

    // What the drive list shows for a root: the path, and its name if it has one.
    QString displayName(const QString& root) const;

    // The drive that holds `path`: the deepest root it lies in, or an empty
    // text when no drive holds it.
    QString driveOf(const QString& path) const;

    // Fails when the drive's root cannot be read (no medium, unmounted, gone).
    [[nodiscard]] MaybeFailure checkReady(const QString& root) const;

    // The folder last shown on the drive; before that, the process's current
    // folder when it lies on that drive, otherwise the drive's root. When that
    // folder has been deleted since, the closest folder above it that exists.
    QString currentFolderOf(const QString& root) const;
    void rememberCurrentFolder(const QString& folder);

private:
    explicit Drives(std::function<QStringList()> listRoots);

    std::function<QStringList()> listRoots_;
    QHash<QString, QString> currentFolders_;
};

}  // namespace platform

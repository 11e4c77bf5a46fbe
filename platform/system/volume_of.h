#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The volume that holds `path`, named by its root: on Linux the mount point
// it lies under, on Windows its drive ("C:/") or network share
// ("//server/share/"). Decided from the path and the system's mount table
// alone: asks no volume, so it answers at once even while a volume hangs.
// A link on the way may lead onto another volume; the path's own is named.
QString volumeOf(const QString& path);

// The deepest of `mountPoints` that `path` (absolute, clean) lies in; "/"
// when none does.
QString deepestMountPoint(const QString& path, const QStringList& mountPoints);

}  // namespace platform

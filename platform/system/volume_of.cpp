#include "platform/system/volume_of.h"

#include "platform/system/file_system.h"
#include "platform/system/mount_table.h"

#include <QDir>
#include <QFile>

namespace platform {

QString deepestMountPoint(const QString& path, const QStringList& mountPoints) {
    QString deepest = QStringLiteral("/");
    for (const QString& mountPoint : mountPoints) {
        const bool holds = path == mountPoint || path.startsWith(withTrailingSeparator(mountPoint));
        if (holds && mountPoint.size() > deepest.size()) {
            deepest = mountPoint;
        }
    }
    return deepest;
}

#ifdef Q_OS_WIN

QString volumeOf(const QString& path) {
    const QString absolute = QDir::fromNativeSeparators(normalizedPath(path));
    // "//server/share/…": the share is the volume.
    if (absolute.startsWith(QStringLiteral("//"))) {
        const QStringList parts = absolute.mid(2).split(u'/');
        return QStringLiteral("//%1/%2/").arg(parts.value(0), parts.value(1)).toLower();
    }
    return absolute.left(2).toUpper() + u'/';
}

#else

QString volumeOf(const QString& path) {
    // The kernel's own table: reading it never waits on a volume.
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    QStringList mountPoints;
    if (table.open(QIODevice::ReadOnly)) {
        for (const mount_table::Mount& mount : mount_table::parse(table.readAll())) {
            mountPoints << mount.mountPoint;
        }
    }
    return deepestMountPoint(normalizedPath(path), mountPoints);
}

#endif

}  // namespace platform

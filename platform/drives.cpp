#include "platform/drives.h"

#include "platform/file_system.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <utility>

namespace platform {
namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// Volumes a user browses: the root, block devices and network shares. Qt
// already leaves out /proc, /sys and the like; this also drops the in-memory
// and container mounts that nobody saves a party to.
bool isUserVolume(const QStorageInfo& volume) {
    if (volume.isRoot()) {
        return true;
    }
    const QByteArray type = volume.fileSystemType();
    return volume.device().startsWith("/dev/") || type.startsWith("nfs") ||
           type.startsWith("cifs") || type.startsWith("smb") || type.startsWith("fuse");
}

QStringList machineRoots() {
    QStringList roots;
#ifdef Q_OS_WIN
    for (const QFileInfo& drive : QDir::drives()) {
        roots << drive.absolutePath();
    }
#else
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Containers bind single files (/etc/hosts) from a disk: not drives.
        if (volume.isValid() && isUserVolume(volume) && QFileInfo(volume.rootPath()).isDir()) {
            roots << volume.rootPath();
        }
    }
    roots.sort();
#endif
    return roots;
}

QString normalized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// Whether `path` is `root` or lies below it (both normalized).
bool liesIn(const QString& path, const QString& root) {
    if (path.compare(root, kPathCase) == 0) {
        return true;
    }
    return path.startsWith(withTrailingSeparator(root), kPathCase);
}

// The folder itself, or the closest folder above it that still exists, so
// that a drive whose current folder was deleted can still be browsed. Stops
// at the root: a root that is gone means the drive is not ready.
QString nearestExistingFolder(const QString& folder, const QString& root) {
    const QString top = normalized(root);
    QString candidate = normalized(folder);
    while (candidate != top && !QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate || !liesIn(parent, top)) {
            return root;
        }
        candidate = parent;
    }
    return candidate == top ? root : candidate;
}

}  // namespace

Drives Drives::ofThisMachine() {
    return Drives(std::function<QStringList()>(machineRoots));
}

Drives::Drives(QStringList roots)
    : Drives(std::function<QStringList()>([fixed = std::move(roots)] { return fixed; })) {}

Drives::Drives(std::function<QStringList()> listRoots) : listRoots_(std::move(listRoots)) {}

QStringList Drives::roots() const {
    return listRoots_();
}

QString Drives::displayName(const QString& root) const {
    // A folder standing in for a drive lies on some volume; that volume's
    // label would name the wrong thing.
    const QStorageInfo volume(root);
    const QString name =
        normalized(volume.rootPath()) == normalized(root) ? volume.name() : QString();
    return name.isEmpty() ? QDir::toNativeSeparators(root)
                          : QStringLiteral("%1 [%2]").arg(QDir::toNativeSeparators(root), name);
}

QString Drives::driveOf(const QString& path) const {
    const QString target = normalized(path);
    QString deepest;
    for (const QString& root : roots()) {
        if (liesIn(target, normalized(root)) && root.size() > deepest.size()) {
            deepest = root;
        }
    }
    return deepest;
}

MaybeFailure Drives::checkReady(const QString& root) const {
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable() || !QDir(root).isReadable()) {
        return Failure{QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(root))};
    }
    return std::nullopt;
}

QString Drives::currentFolderOf(const QString& root) const {
    QString folder = root;
    if (const auto remembered = currentFolders_.constFind(root); remembered != currentFolders_.cend()) {
        folder = *remembered;
    } else if (const QString processFolder = QDir::currentPath(); driveOf(processFolder) == root) {
        folder = processFolder;
    }
    return nearestExistingFolder(folder, root);
}

void Drives::rememberCurrentFolder(const QString& folder) {
    if (const QString drive = driveOf(folder); !drive.isEmpty()) {
        currentFolders_.insert(drive, folder);
    }
}

}  // namespace platform

#include "platform/system/drives.h"

#include "platform/system/asking.h"
#include "platform/system/file_system.h"
#include "platform/system/mount_table.h"
#include "platform/system/window_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <winnetwk.h>
#endif

namespace platform {
namespace {

using namespace std::chrono_literals;

// A drive list that waited longer would be felt; a volume that is this slow
// to tell its name is offered by its path.
constexpr auto kNameWait = 50ms;

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kPathCase = Qt::CaseSensitive;
#endif

// Whether `path` is `root` or lies below it (both normalized).
bool liesIn(const QString& path, const QString& root) {
    if (path.compare(root, kPathCase) == 0) {
        return true;
    }
    return path.startsWith(withTrailingSeparator(root), kPathCase);
}

// Volumes a user browses: the root, block devices and network shares; not
// the system's own folders (/proc, /sys, /dev) nor the in-memory and
// container mounts that nobody saves a party to.
bool isUserVolume(const mount_table::Mount& mount) {
    if (mount.mountPoint == u"/") {
        return true;
    }
    for (const QString& systemFolder :
         {QStringLiteral("/proc"), QStringLiteral("/sys"), QStringLiteral("/dev"),
          QStringLiteral("/var/run"), QStringLiteral("/var/lock")}) {
        if (liesIn(mount.mountPoint, systemFolder)) {
            return false;
        }
    }
    const QByteArray& type = mount.fileSystemType;
    return mount.source.startsWith("/dev/") || type.startsWith("nfs") || type.startsWith("cifs") ||
           type.startsWith("smb") || type.startsWith("fuse");
}

QStringList mountedRoots(const QString& mountInfoFile) {
    QFile table(mountInfoFile);
    if (!table.open(QIODevice::ReadOnly)) {
        return {QDir::rootPath()};
    }
    QStringList roots;
    for (const mount_table::Mount& mount : mount_table::parse(table.readAll())) {
        if (isUserVolume(mount) && !roots.contains(mount.mountPoint)) {
            roots << mount.mountPoint;
        }
    }
    roots.sort();
    return roots;
}

#ifdef Q_OS_WIN
// What Explorer calls a drive whose volume has no label, or that has no
// medium: "Local Disk", "DVD Drive", or for a network drive its share and
// server ("games (\\server)").
QString unlabelledName(const QString& root) {
    const QString native = QDir::toNativeSeparators(root);
    switch (GetDriveTypeW(reinterpret_cast<const wchar_t*>(native.utf16()))) {
    case DRIVE_FIXED:
    case DRIVE_RAMDISK:
        return QStringLiteral("Local Disk");
    case DRIVE_REMOVABLE:
        return QStringLiteral("USB Drive");
    case DRIVE_CDROM:
        return QStringLiteral("DVD Drive");
    case DRIVE_REMOTE:
        break;
    default:
        return {};
    }
    wchar_t remote[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH;
    const QString letter = native.left(2);
    if (WNetGetConnectionW(reinterpret_cast<const wchar_t*>(letter.utf16()), remote, &size) !=
        NO_ERROR) {
        return QStringLiteral("Network Drive");
    }
    const QString share = QString::fromWCharArray(remote);
    const qsizetype split = share.lastIndexOf(u'\\');
    return split > 2 ? QStringLiteral("%1 (%2)").arg(share.sliced(split + 1), share.left(split))
                     : share;
}
#endif

// Waits until every one of `replies` is in or `deadline` has passed, the
// window's events but the user's input running meanwhile, as
// platform::await does: the window paints while a volume is slow to tell its
// name. None is given up: an answer that comes late is taken the next time.
void awaitAll(const std::vector<std::shared_ptr<Reply>>& replies,
              Reply::Clock::time_point deadline) {
    const auto allIn = [&replies] {
        return std::all_of(replies.begin(), replies.end(),
                           [](const auto& reply) { return reply->isIn(); });
    };
    if (QCoreApplication::instance() == nullptr) {
        for (const auto& reply : replies) {
            (void)reply->waitUntil(deadline);
        }
        return;
    }
    if (allIn()) {
        return;
    }
    QEventLoop loop;
    for (const auto& reply : replies) {
        reply->wake(&loop, [&loop, &allIn] {
            if (allIn()) {
                loop.quit();
            }
        });
    }
    QTimer outOfTime;
    outOfTime.setSingleShot(true);
    outOfTime.setTimerType(Qt::PreciseTimer);
    QObject::connect(&outOfTime, &QTimer::timeout, &loop, &QEventLoop::quit);
    outOfTime.start(std::max(
        0ms, std::chrono::ceil<std::chrono::milliseconds>(deadline - Reply::Clock::now())));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    for (const auto& reply : replies) {
        reply->stopWaking();
    }
}

// Runs on the volume's worker: it may block for good.
Drives::VolumeLook lookAt(const QString& root) {
    if (QFileInfo(root).isFile()) {
        return {.offered = false, .name = {}};
    }
    const QStorageInfo volume(root);
#ifdef Q_OS_WIN
    // Every drive letter is offered, also one without a medium (which may
    // report no room at all): picking it says "Drive Not Ready.". Without a
    // medium there is no volume to read, but the drive still has its type,
    // which is what Explorer names it by ("DVD Drive (E:)").
    if (!volume.isValid()) {
        return {.offered = true, .name = unlabelledName(root)};
    }
#endif
    // A folder standing in for a drive lies on some volume; that volume's
    // label would name the wrong thing.
    if (!volume.isValid() || normalizedPath(volume.rootPath()) != normalizedPath(root)) {
        return {};
    }
#ifdef Q_OS_WIN
    const QString label = volume.name();
    return {.offered = true, .name = label.isEmpty() ? unlabelledName(root) : label};
#else
    return {.offered = volume.bytesTotal() != 0, .name = volume.name()};
#endif
}

// As the system shows a drive: on Windows its letter, after its volume label
// or what Explorer calls it without one ("Games (D:)", "Local Disk (C:)");
// elsewhere its path, with the volume's name after it ("/media/stick
// [STICK]").
QString shownAs(const QString& root, const QString& volumeName) {
    const QString path = QDir::toNativeSeparators(root);
#ifdef Q_OS_WIN
    if (path.size() == 3 && path.endsWith(QStringLiteral(":\\"))) {
        const QString letter = path.left(2);
        return volumeName.isEmpty() ? letter : QStringLiteral("%1 (%2)").arg(volumeName, letter);
    }
#endif
    return volumeName.isEmpty() ? path : QStringLiteral("%1 [%2]").arg(path, volumeName);
}

}  // namespace

Drives Drives::ofThisMachine() {
#ifdef Q_OS_WIN
    // An empty card reader or CD drive would otherwise stop the program on
    // the system's own box ("There is no disk in the drive") when a drive is
    // looked at; the drive list says so itself, with Retry and Cancel.
    SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS);
    return Drives(std::function<QStringList()>([] {
        QStringList roots;
        for (const QFileInfo& drive : QDir::drives()) {
            roots << drive.absolutePath();
        }
        return roots;
    }));
#else
    return fromMountTable(QStringLiteral("/proc/self/mountinfo"));
#endif
}

Drives Drives::fromMountTable(QString mountInfoFile) {
    return Drives(std::function<QStringList()>(
        [file = std::move(mountInfoFile)] { return mountedRoots(file); }));
}

Drives::Drives(QStringList roots)
    : Drives(std::function<QStringList()>([fixed = std::move(roots)] { return fixed; })) {}

Drives::Drives(std::function<QStringList()> listRoots) : listRoots_(std::move(listRoots)) {}

QStringList Drives::roots() const {
    return listRoots_();
}

QList<ListedDrive> Drives::list(VolumeWorkers& workers) const {
    const QStringList all = roots();
    QStringList askedNow;
    for (const QString& root : all) {
        auto& open = looks_[root];
        if (open == nullptr) {
            // The worker's own limit, not the list's: a volume merely slow to
            // tell its name is no volume that does not answer.
            open = detail::submit<VolumeLook>(workers, root, Reply::Clock::now() + kAnswerLimit,
                                              [root] { return lookAt(root); });
            askedNow << root;
        }
    }
    // Held here: the events that run meanwhile may list the drives again.
    std::vector<std::shared_ptr<Reply>> waitedFor;
    for (const QString& root : askedNow) {
        if (auto open = looks_.value(root)) {
            waitedFor.push_back(std::move(open));
        }
    }
    awaitAll(waitedFor, Reply::Clock::now() + kNameWait);
    QList<ListedDrive> listed;
    for (const QString& root : all) {
        auto& open = looks_[root];
        // One that has not answered since it was late is not waited for
        // again; one that does not answer at all was refused (no question).
        if (open != nullptr && open->isIn()) {
            lastLooks_.insert(root, *open->take());
            open.reset();
        }
        // Late this time: as it answered last time, when it ever did.
        const VolumeLook look = lastLooks_.value(root);
        if (!look.offered) {
            continue;
        }
        listed.append({root, shownAs(root, look.name)});
    }
    return listed;
}

QString Drives::driveOf(const QString& path) const {
    const QString target = normalizedPath(path);
    QString deepest;
    for (const QString& root : roots()) {
        if (liesIn(target, normalizedPath(root)) && root.size() > deepest.size()) {
            deepest = root;
        }
    }
    return deepest;
}

std::expected<void, Failure> Drives::checkStillThere(const QString& root) const {
    // Its mount point may still be there, a folder on another volume.
    if (!roots().contains(root)) {
        return std::unexpected(
            Failure{QStringLiteral("%1 is no longer there.").arg(QDir::toNativeSeparators(root))});
    }
    return {};
}

std::expected<void, Failure> Drives::checkReadable(const QString& root) {
    expectOffWindowThread("Asking whether a drive is ready");
    const QFileInfo info(root);
    if (!info.isDir() || !info.isReadable() || !QDir(root).isReadable()) {
        return std::unexpected(
            Failure{QStringLiteral("%1 cannot be read.").arg(QDir::toNativeSeparators(root))});
    }
    return {};
}

Failure Drives::notAnswering(const QString& root) {
    return Failure{QStringLiteral("%1 does not answer.").arg(QDir::toNativeSeparators(root))};
}

QString Drives::rememberedFolderOf(const QString& root) const {
    if (const auto remembered = currentFolders_.constFind(root);
        remembered != currentFolders_.cend()) {
        return *remembered;
    }
    if (const QString processFolder = QDir::currentPath(); driveOf(processFolder) == root) {
        return processFolder;
    }
    return root;
}

// The folder itself, or the closest folder above it that still exists, so
// that a drive whose current folder was deleted can still be browsed. Stops
// at the root: a root that is gone means the drive is not ready.
QString Drives::nearestExistingFolder(const QString& folder, const QString& root) {
    expectOffWindowThread("Looking for a drive's current folder");
    const QString top = normalizedPath(root);
    QString candidate = normalizedPath(folder);
    while (candidate != top && !QFileInfo(candidate).isDir()) {
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate || !liesIn(parent, top)) {
            return root;
        }
        candidate = parent;
    }
    return candidate == top ? root : candidate;
}

void Drives::rememberCurrentFolder(const QString& folder) {
    if (const QString drive = driveOf(folder); !drive.isEmpty()) {
        currentFolders_.insert(drive, folder);
    }
}

}  // namespace platform

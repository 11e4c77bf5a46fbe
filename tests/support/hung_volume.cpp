#include "tests/support/hung_volume.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace test_support {
namespace {

std::unexpected<platform::Failure> systemFailure(const char* what) {
    return std::unexpected(platform::Failure{QStringLiteral("%1: %2").arg(
        QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)))});
}

}  // namespace

std::expected<void, platform::Failure> isolateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        return systemFailure("a mount namespace of its own (needs root)");
    }
    // Mounts made from now on must not spread back to the machine's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return systemFailure("private mounts");
    }
    return {};
}

qsizetype threadsWaitingOnFuse() {
    const QString tasks = QStringLiteral("/proc/self/task");
    qsizetype waiting = 0;
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stack(tasks + u'/' + task + QStringLiteral("/stack"));
        if (stack.open(QIODevice::ReadOnly) && stack.readAll().contains("fuse_")) {
            ++waiting;
        }
    }
    return waiting;
}

HungVolume::HungVolume(const QString& mountPoint, std::chrono::milliseconds giveUpAfter)
    : mountPoint_(mountPoint) {
    const int device = open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        mounted_ = systemFailure("/dev/fuse");
        return;
    }
    // The kernel queues its first request (FUSE_INIT) on the device; as
    // nobody reads it, every call on the volume waits for an answer.
    const QByteArray options =
        QStringLiteral("fd=%1,rootmode=40000,user_id=0,group_id=0").arg(device).toLatin1();
    if (mount("hung", QFile::encodeName(mountPoint).constData(), "fuse", MS_NOSUID | MS_NODEV,
              options.constData()) != 0) {
        mounted_ = systemFailure("mounting a FUSE volume");
        close(device);
        return;
    }
    device_ = device;
    giveUp_ = std::thread([this, giveUpAfter] {
        std::unique_lock lock(mutex_);
        if (!destroying_.wait_for(lock, giveUpAfter, [this] { return isDestroying_; })) {
            gaveUp_ = true;
            release();
        }
    });
}

HungVolume::~HungVolume() {
    if (giveUp_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            isDestroying_ = true;
        }
        destroying_.notify_one();
        giveUp_.join();
    }
    release();
    if (mounted_) {
        umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    }
}

// Closing the device ends the connection: what waits on it fails with
// "Transport endpoint is not connected".
void HungVolume::release() {
    if (const int device = device_.exchange(-1); device >= 0) {
        close(device);
    }
}

}  // namespace test_support

#pragma once

#include "platform/system/failure.h"
#include "platform/system/reply.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>

namespace platform {

class VolumeWorkers;

// A drive as the drive list offers it.
struct ListedDrive {
    QString root;
    // As the system shows the drive: on Windows its letter, after the
    // volume's label or what Explorer calls a drive without one ("Games
    // (D:)", "Local Disk (C:)"); elsewhere the root's path, with the
    // volume's name after it when it has one.
    QString shownAs;

    bool operator==(const ListedDrive&) const = default;
};

// The drives a user can browse: the drive letters on Windows; elsewhere the
// root and the mounted volumes (disks, USB sticks, network shares), each
// named by the folder it is mounted on. Like Windows, it keeps a current
// folder per drive: the folder last shown on it.
//
// A volume may not answer at all (a network share whose server died), and
// then every call that touches it blocks, even a plain look at its root. So
// only the calls about one drive touch that drive: list() asks on each
// volume's worker and waits a short while at most; the static calls wait as
// long as it takes and belong on that drive's worker (see asking.h).
class Drives {
public:
    // The drives of this machine, read afresh each time they are needed.
    static Drives ofThisMachine();

    // The volumes mounted according to `mountInfoFile`, a mount table in the
    // format of Linux's /proc/self/mountinfo, read afresh each time.
    static Drives fromMountTable(QString mountInfoFile);

    // Fixed folders that stand in for drives (tests use temporary folders).
    explicit Drives(QStringList roots);

    // The drives in the order they are offered, each as its root path. Asks
    // no volume.
    QStringList roots() const;

    // The drives as the drive list offers them. Asks each volume for its name
    // at once, each on its own worker, and waits a moment at most, the
    // window's events but the user's input running meanwhile: a volume
    // that has not answered by then is offered as it answered the last time,
    // or by its path alone when it never has, and is not waited for again
    // until it has answered.
    QList<ListedDrive> list(VolumeWorkers& workers) const;

    // The drive that holds `path`: the deepest root it lies in, or an empty
    // text when no drive holds it. Decided from the paths alone: asks no
    // volume, so a folder's drive is known even while another drive hangs.
    QString driveOf(const QString& path) const;

    // Fails when the drive is no longer there (unmounted, pulled out).
    // Asks no volume.
    [[nodiscard]] std::expected<void, Failure> checkStillThere(const QString& root) const;

    // Fails when the drive's root cannot be read (no medium, gone). Asks the
    // volume, and waits for it as long as it takes: off the window's thread
    // only.
    [[nodiscard]] static std::expected<void, Failure> checkReadable(const QString& root);

    // What a drive that did not answer in time fails with.
    [[nodiscard]] static Failure notAnswering(const QString& root);

    // The folder last shown on the drive; before that, the process's current
    // folder when it lies on that drive, otherwise the drive's root. Asks no
    // volume.
    QString rememberedFolderOf(const QString& root) const;
    void rememberCurrentFolder(const QString& folder);

    // `folder`, or when it has been deleted since, the closest folder above
    // it that exists, up to `root`. Asks the volume, and waits for it as
    // long as it takes: off the window's thread only.
    static QString nearestExistingFolder(const QString& folder, const QString& root);

    // What a volume tells about itself for the drive list.
    struct VolumeLook {
        // Containers mount single files (/etc/hosts) from a disk, and some
        // services mount volumes with no room in them: not offered as drives.
        bool offered = true;
        QString name;
    };

private:
    explicit Drives(std::function<QStringList()> listRoots);

    std::function<QStringList()> listRoots_;
    QHash<QString, QString> currentFolders_;
    // Questions to volumes that have not answered yet: asking again waits for
    // them instead of asking once more.
    mutable QHash<QString, std::shared_ptr<ReplyWith<VolumeLook>>> looks_;
    // Each volume's latest answer, for the times it is late (a busy machine).
    mutable QHash<QString, VolumeLook> lastLooks_;
};

}  // namespace platform

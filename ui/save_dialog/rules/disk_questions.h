#pragma once

#include "platform/system/failure.h"
#include "platform/system/path_kinds.h"
#include "platform/system/volume_workers.h"

#include <QHash>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace platform {
struct Services;
}

namespace save_dialog {

// What the dialog asks the disk. Every question goes to the worker of the
// volume it concerns (see platform/system/asking.h) and is waited for a
// while at most, the window painting meanwhile: a volume that stopped
// answering (a share whose server died) costs a moment, never the window,
// and holds one worker however many dialogs ask it.
class DiskQuestions {
public:
    explicit DiskQuestions(platform::Services& services);

    // Fails when the drive is no longer there, its root cannot be read, or
    // it does not answer in time.
    [[nodiscard]] std::expected<void, platform::Failure> checkDriveReady(const QString& root);

    // The folder the drive keeps as its current one (see
    // platform::Drives); the one remembered when the drive does not answer
    // in time.
    QString currentFolderOf(const QString& root);

    // What `path` leads to, links followed; nothing when it did not answer
    // in time.
    std::optional<platform::PathKind> kindOf(const QString& path);

    // Fails with the system's reason when `folder` cannot be opened for
    // reading, or when it did not answer in time.
    [[nodiscard]] std::expected<void, platform::Failure> checkCanRead(const QString& folder);

    // Creates the folder `path` (see platform::FileSystem::createFolder);
    // fails as that does, or when it did not answer in time.
    [[nodiscard]] std::expected<void, platform::Failure> createFolder(const QString& path);

    // Runs `read`, a reading of `folder` that may take long, on the worker
    // of the volume `folder` leads onto, without waiting for it; it lets
    // the questions asked meanwhile be answered where it can pause (see
    // VolumeWorkers::runPausable). Whether it will run: a volume known not
    // to answer refuses it.
    bool readFolder(const QString& folder,
                    std::function<void(const platform::VolumeWorkers::LetBriefWorkRun&)> read);

private:
    // Where `path` leads (platform::leadsOnto), asked on its own volume's
    // worker until `deadline`; nothing when it did not answer by then.
    std::optional<QString> leadsOnto(const QString& path,
                                     platform::Reply::Clock::time_point deadline);

    platform::Services& services_;
    // The folders last asked about, and where they lead: a reading goes to
    // the worker of that volume.
    QHash<QString, QString> leadsTo_;
};

}  // namespace save_dialog

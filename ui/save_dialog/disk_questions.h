#pragma once

#include "platform/system/failure.h"
#include "platform/system/path_kinds.h"

#include <QString>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
struct Services;
}

namespace save_dialog {

// What the dialog asks the disk. Every question is asked off the window's
// thread and waited for a while at most, the window painting meanwhile: a
// volume that stopped answering (a share whose server died) costs a moment,
// never the window.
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

    // Runs `read`, a reading of `folder` that may take long, off the window's
    // thread; it is not waited for.
    void readFolder(const QString& folder, std::function<void()> read);

    // Where the lists ask what links lead to.
    const std::shared_ptr<platform::PathKinds>& linkTargets() const { return linkTargets_; }

private:
    platform::Services& services_;
    std::shared_ptr<platform::PathKinds> linkTargets_;
};

}  // namespace save_dialog

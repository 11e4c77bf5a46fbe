#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace platform {

// The threads that do the program's file and settings work, one per volume.
// A volume that stops answering (a network share whose server died) keeps
// its thread stuck in the system, maybe for good: that thread is the only
// one it ever holds. While its oldest work is past its time limit the
// volume counts as stuck, and new work for it is refused at once instead of
// queueing behind it or starting another thread; once the work comes back
// the volume is served again. Work on the other volumes goes on meanwhile.
//
// A thread ends when its volume has no more work. One stuck in the system
// must hold up neither the window nor the end of the program: destroyed,
// the workers wait for the work under way, but not past its time limit,
// and leave the threads still stuck then to the system with what they use.
//
// Owned by the program's services and used from the window's thread.
class VolumeWorkers {
public:
    using Clock = std::chrono::steady_clock;

    // Volumes named by platform::volumeOf.
    VolumeWorkers();
    // Volumes named by `volumeOf` (tests).
    explicit VolumeWorkers(std::function<QString(const QString& path)> volumeOf);
    ~VolumeWorkers();
    VolumeWorkers(const VolumeWorkers&) = delete;
    VolumeWorkers& operator=(const VolumeWorkers&) = delete;

    // Queues `work` on the worker of the volume that holds `path`, after the
    // work queued there before. `deadline` is when its asker stops waiting:
    // work still running then makes the volume stuck. Refused (false, and
    // `work` never runs) while the volume is stuck.
    [[nodiscard]] bool run(const QString& path, Clock::time_point deadline,
                           std::function<void()> work);

    // Runs the brief work queued for a volume while its long work pauses.
    using LetBriefWorkRun = std::function<void()>;

    // Queues long work that can pause (reading a huge folder), as run()
    // does. The work calls `letBriefWorkRun` now and then, where it can
    // pause: the work queued with run() for the volume meanwhile runs then,
    // in its order, so that a question the window waits for is not held up
    // behind the whole of it.
    [[nodiscard]] bool runPausable(const QString& path, Clock::time_point deadline,
                                   std::function<void(const LetBriefWorkRun&)> work);

    // Whether the volume that holds `path` is stuck.
    bool stuck(const QString& path) const;

    // The worker threads running now, stuck ones included.
    std::size_t threads() const;

    struct Shared;

private:
    [[nodiscard]] bool queue(const QString& path, Clock::time_point deadline, bool pausable,
                             std::function<void(const LetBriefWorkRun&)> work);

    std::function<QString(const QString&)> volumeOf_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace platform

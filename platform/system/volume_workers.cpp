#include "platform/system/volume_workers.h"

#include "platform/system/volume_of.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace platform {

struct VolumeWorkers::Shared {
    struct Work {
        Clock::time_point deadline;
        std::function<void()> run;
    };
    struct Volume {
        std::deque<Work> queue;
        bool hasThread = false;
        // The work running now, while there is some.
        std::optional<Clock::time_point> runningUntil;
    };

    // Whether `volume`'s oldest work, running or next, is past its limit.
    // Under the lock.
    static bool isStuck(const Volume& volume) {
        const auto oldest = volume.runningUntil    ? volume.runningUntil
                            : volume.queue.empty() ? std::nullopt
                                                   : std::optional(volume.queue.front().deadline);
        return oldest && Clock::now() > *oldest;
    }

    mutable std::mutex mutex;
    std::map<QString, Volume> volumes;
    std::size_t threads = 0;
};

namespace {

using Shared = VolumeWorkers::Shared;

// The volume's thread: runs its queue until it is empty, then ends.
void serve(const std::shared_ptr<Shared>& shared, const QString& name) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        Shared::Volume& volume = shared->volumes[name];
        if (volume.queue.empty()) {
            volume.hasThread = false;
            volume.runningUntil.reset();
            --shared->threads;
            return;
        }
        Shared::Work work = std::move(volume.queue.front());
        volume.queue.pop_front();
        volume.runningUntil = work.deadline;
        lock.unlock();
        work.run();
        lock.lock();
        shared->volumes[name].runningUntil.reset();
    }
}

}  // namespace

VolumeWorkers::VolumeWorkers() : VolumeWorkers(volumeOf) {}

VolumeWorkers::VolumeWorkers(std::function<QString(const QString&)> volumeOf)
    : volumeOf_(std::move(volumeOf)), shared_(std::make_shared<Shared>()) {}

VolumeWorkers::~VolumeWorkers() = default;

bool VolumeWorkers::run(const QString& path, Clock::time_point deadline,
                        std::function<void()> work) {
    const QString name = volumeOf_(path);
    const std::lock_guard lock(shared_->mutex);
    Shared::Volume& volume = shared_->volumes[name];
    if (Shared::isStuck(volume)) {
        return false;
    }
    volume.queue.push_back(Shared::Work{deadline, std::move(work)});
    if (!volume.hasThread) {
        volume.hasThread = true;
        ++shared_->threads;
        std::thread([shared = shared_, name] { serve(shared, name); }).detach();
    }
    return true;
}

bool VolumeWorkers::stuck(const QString& path) const {
    const QString name = volumeOf_(path);
    const std::lock_guard lock(shared_->mutex);
    const auto volume = shared_->volumes.find(name);
    return volume != shared_->volumes.end() && Shared::isStuck(volume->second);
}

std::size_t VolumeWorkers::threads() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->threads;
}

}  // namespace platform

#include "platform/system/volume_workers.h"

#include "platform/system/volume_of.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

struct VolumeWorkers::Shared {
    struct Work {
        Clock::time_point deadline;
        std::function<void(const LetBriefWorkRun&)> run;
        // Long work that lets brief work run while it pauses.
        bool pausable = false;
    };
    struct Volume {
        std::deque<Work> queue;
        // Serving the queue; a thread that has served it stays here until
        // it is waited for. A QThread, not a thread Qt would adopt: an
        // adopted thread is cleaned up by a watcher of Qt's own that may
        // still be at it while the program ends (on Windows).
        std::unique_ptr<QThread> thread;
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

    // When the oldest work of a volume that is not stuck gets stuck; none
    // when there is none.
    std::optional<Clock::time_point> nextStuck() const {
        std::optional<Clock::time_point> next;
        for (const auto& entry : volumes) {
            const Volume& volume = entry.second;
            if (!volume.hasThread || isStuck(volume)) {
                continue;
            }
            const Clock::time_point limit =
                volume.runningUntil ? *volume.runningUntil
                                    : (volume.queue.empty() ? Clock::time_point::max()
                                                            : volume.queue.front().deadline);
            next = next ? std::min(*next, limit) : limit;
        }
        return next;
    }

    mutable std::mutex mutex;
    std::condition_variable threadEnded;
    std::map<QString, Volume> volumes;
    std::size_t threads = 0;
};

namespace {

using Shared = VolumeWorkers::Shared;

// Runs the brief work queued for `name`, called from its long work, which
// runs until `longWorkUntil`.
void runBriefWork(Shared& shared, const QString& name,
                  VolumeWorkers::Clock::time_point longWorkUntil) {
    std::unique_lock lock(shared.mutex);
    for (;;) {
        std::deque<Shared::Work>& queue = shared.volumes[name].queue;
        const auto brief = std::find_if(queue.begin(), queue.end(),
                                        [](const Shared::Work& work) { return !work.pausable; });
        if (brief == queue.end()) {
            break;
        }
        Shared::Work work = std::move(*brief);
        queue.erase(brief);
        shared.volumes[name].runningUntil = work.deadline;
        lock.unlock();
        work.run([] {});
        lock.lock();
    }
    shared.volumes[name].runningUntil = longWorkUntil;
}

// The volume's thread: runs its queue until it is empty, then ends.
void serve(const std::shared_ptr<Shared>& shared, const QString& name) {
    std::unique_lock lock(shared->mutex);
    for (;;) {
        Shared::Volume& volume = shared->volumes[name];
        if (volume.queue.empty()) {
            volume.hasThread = false;
            volume.runningUntil.reset();
            --shared->threads;
            shared->threadEnded.notify_all();
            return;
        }
        Shared::Work work = std::move(volume.queue.front());
        volume.queue.pop_front();
        volume.runningUntil = work.deadline;
        lock.unlock();
        work.run([&shared, &name, until = work.deadline] { runBriefWork(*shared, name, until); });
        lock.lock();
        shared->volumes[name].runningUntil.reset();
    }
}

}  // namespace

VolumeWorkers::VolumeWorkers() : VolumeWorkers(volumeOf) {}

VolumeWorkers::VolumeWorkers(std::function<QString(const QString&)> volumeOf)
    : volumeOf_(std::move(volumeOf)), shared_(std::make_shared<Shared>()) {}

// Work under way is let finish, so that no write is cut off half-way by the
// end of the program and its threads are gone before the program's own
// objects: only work past its time limit, stuck on a volume, is left to the
// system, its thread running on.
VolumeWorkers::~VolumeWorkers() {
    std::unique_lock lock(shared_->mutex);
    while (const auto next = shared_->nextStuck()) {
        shared_->threadEnded.wait_until(lock, *next);
    }
    std::vector<std::unique_ptr<QThread>> ended;
    for (auto& entry : shared_->volumes) {
        Shared::Volume& volume = entry.second;
        if (volume.hasThread) {
            // Still stuck: it runs on with its QThread, for good maybe.
            (void)volume.thread.release();
        } else if (volume.thread) {
            ended.push_back(std::move(volume.thread));
        }
    }
    lock.unlock();
    for (const std::unique_ptr<QThread>& thread : ended) {
        thread->wait();
    }
}

bool VolumeWorkers::run(const QString& path, Clock::time_point deadline,
                        std::function<void()> work) {
    return queue(path, deadline, false,
                 [work = std::move(work)](const LetBriefWorkRun&) { work(); });
}

bool VolumeWorkers::runPausable(const QString& path, Clock::time_point deadline,
                                std::function<void(const LetBriefWorkRun&)> work) {
    return queue(path, deadline, true, std::move(work));
}

bool VolumeWorkers::queue(const QString& path, Clock::time_point deadline, bool pausable,
                          std::function<void(const LetBriefWorkRun&)> work) {
    const QString name = volumeOf_(path);
    const std::lock_guard lock(shared_->mutex);
    Shared::Volume& volume = shared_->volumes[name];
    if (Shared::isStuck(volume)) {
        return false;
    }
    volume.queue.push_back(Shared::Work{deadline, std::move(work), pausable});
    if (!volume.hasThread) {
        // The one before has served its queue and is ending.
        if (volume.thread) {
            volume.thread->wait();
        }
        volume.hasThread = true;
        ++shared_->threads;
        volume.thread.reset(QThread::create([shared = shared_, name] { serve(shared, name); }));
        volume.thread->start();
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

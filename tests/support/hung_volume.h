#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <expected>
#include <mutex>
#include <thread>

namespace test_support {

// Moves the process into a mount namespace of its own, so that what it
// mounts is seen by nobody else and goes away with it. Call it first thing
// in main(): a namespace belongs to a thread, and only threads started later
// share it. Fails when the process may not (it needs root).
[[nodiscard]] std::expected<void, platform::Failure> isolateMounts();

// How many of the process's threads wait on a FUSE volume now, as those
// asking a HungVolume do. Needs root (it reads the threads' kernel stacks).
qsizetype threadsWaitingOnFuse();

// A file system that never answers, as a network share whose server died:
// every call that reaches it (stat, statfs, opendir) waits. It is a FUSE
// mount whose requests nobody reads. Releasing it lets every waiting and
// later call fail at once; that happens on destruction, and at the latest
// after `giveUpAfter`, so that code stuck on it comes free and the test or
// benchmark ends. Linux only; needs /dev/fuse and an isolated process.
class HungVolume {
public:
    HungVolume(const QString& mountPoint, std::chrono::milliseconds giveUpAfter);
    ~HungVolume();
    HungVolume(const HungVolume&) = delete;
    HungVolume& operator=(const HungVolume&) = delete;

    // Whether it is mounted, or why mounting failed.
    const std::expected<void, platform::Failure>& mounted() const { return mounted_; }
    const QString& mountPoint() const { return mountPoint_; }

    // Whether it had to be released because `giveUpAfter` passed.
    bool gaveUp() const { return gaveUp_; }

private:
    void release();

    QString mountPoint_;
    std::expected<void, platform::Failure> mounted_;
    std::atomic<int> device_{-1};
    std::atomic<bool> gaveUp_{false};
    std::mutex mutex_;
    std::condition_variable destroying_;
    bool isDestroying_ = false;
    std::thread giveUp_;
};

}  // namespace test_support

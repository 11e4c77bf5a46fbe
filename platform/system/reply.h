#pragma once

#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace platform {

// What a request's asker and the worker that answers it share. The asker
// waits for it (see awaiting.h) or has a function called when it is in; it
// may give up first, and a request given up before its work started never
// starts. The worker may finish long after the asker has gone.
class Reply {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~Reply() = default;

    bool isIn() const {
        const std::lock_guard lock(mutex_);
        return in_;
    }

    // Blocks until the answer is in or `deadline` passes; whether it is in.
    // For threads without an event loop.
    bool waitUntil(Clock::time_point deadline) const {
        std::unique_lock lock(mutex_);
        return arrived_.wait_until(lock, deadline, [this] { return in_; });
    }

    // Calls `onArrival` on `context`'s thread once the answer is in (soon,
    // through its event queue, when it is in already), unless stopWaking()
    // was called before. `context` must outlive the call to stopWaking().
    void wake(QObject* context, std::function<void()> onArrival) {
        const std::lock_guard lock(mutex_);
        context_ = context;
        onArrival_ = std::move(onArrival);
        if (in_) {
            postArrival();
        }
    }
    void stopWaking() {
        const std::lock_guard lock(mutex_);
        context_ = nullptr;
        onArrival_ = nullptr;
    }

    // The asker no longer wants the answer: work not yet started never
    // starts.
    void giveUp() {
        const std::lock_guard lock(mutex_);
        givenUp_ = true;
        context_ = nullptr;
        onArrival_ = nullptr;
    }

    // The worker: whether to start the work (not when given up).
    bool start() {
        const std::lock_guard lock(mutex_);
        return !givenUp_;
    }

protected:
    // The worker, with the answer stored.
    void arrive() {
        {
            const std::lock_guard lock(mutex_);
            in_ = true;
            if (context_ != nullptr) {
                postArrival();
            }
        }
        arrived_.notify_all();
    }

    mutable std::mutex mutex_;

private:
    // Under the lock: the context cannot go away meanwhile, and once it
    // has, Qt drops what was posted to it.
    void postArrival() { QMetaObject::invokeMethod(context_, onArrival_, Qt::QueuedConnection); }

    mutable std::condition_variable arrived_;
    bool in_ = false;
    bool givenUp_ = false;
    QObject* context_ = nullptr;
    std::function<void()> onArrival_;
};

// A reply that carries an answer.
template <typename Answer>
class ReplyWith : public Reply {
public:
    void answer(Answer answer) {
        {
            const std::lock_guard lock(mutex_);
            answer_.emplace(std::move(answer));
        }
        arrive();
    }

    // The answer once in; taken, so a second call finds nothing.
    std::optional<Answer> take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(answer_, std::nullopt);
    }

private:
    std::optional<Answer> answer_;
};

}  // namespace platform

#pragma once

#include "platform/system/awaiting.h"
#include "platform/system/reply.h"
#include "platform/system/volume_workers.h"

#include <QString>

#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <utility>

// The one way the window asks the file system or the settings store
// anything: the work runs on the worker of the volume it concerns (see
// VolumeWorkers), and the window's thread waits for nothing but a reply
// that has a time limit.
namespace platform {

// How long a file or a setting is waited for; a share that is this slow
// counts as not answering.
inline constexpr std::chrono::milliseconds kAnswerLimit{3000};

// Why a request has no answer.
struct NoAnswer {
    enum class Why {
        // The limit passed, or the volume was known not to answer.
        NotInTime,
        // The user gave up waiting (or the program is ending).
        GivenUp,
    };
    Why why = Why::NotInTime;
    std::chrono::milliseconds limit = kAnswerLimit;

    // "it did not answer within 3 seconds"
    QString reason() const {
        return QStringLiteral("it did not answer within %1 seconds")
            .arg(std::chrono::duration<double>(limit).count());
    }
};

template <typename Answer>
using Answered = std::expected<Answer, NoAnswer>;

namespace detail {

// Queues `work` for `path`'s volume; the reply, or nothing when the volume
// is stuck.
template <typename Answer>
std::shared_ptr<ReplyWith<Answer>> submit(VolumeWorkers& workers, const QString& path,
                                          Reply::Clock::time_point deadline,
                                          std::function<Answer()> work) {
    auto reply = std::make_shared<ReplyWith<Answer>>();
    const bool queued = workers.run(path, deadline, [reply, work = std::move(work)] {
        if (reply->start()) {
            reply->answer(work());
        }
    });
    return queued ? reply : nullptr;
}

}  // namespace detail

// Does `work` on the worker of `path`'s volume and waits for its answer
// `limit` at most, as platform::await does, `look` deciding what the window
// does meanwhile and `busyNote` what it says after a moment. Work given up
// before it started never runs; work that started runs to its end on the
// worker, whether or not anyone still waits.
template <typename Answer>
Answered<Answer> ask(VolumeWorkers& workers, const QString& path, std::function<Answer()> work,
                     WaitLook& look, const QString& busyNote = {},
                     std::chrono::milliseconds limit = kAnswerLimit) {
    const auto deadline = Reply::Clock::now() + limit;
    const auto reply = detail::submit(workers, path, deadline, std::move(work));
    if (!reply) {
        return std::unexpected(NoAnswer{NoAnswer::Why::NotInTime, limit});
    }
    switch (await(*reply, deadline, look, busyNote)) {
    case WaitEnd::Answered:
        return *reply->take();
    case WaitEnd::OutOfTime:
        return std::unexpected(NoAnswer{NoAnswer::Why::NotInTime, limit});
    case WaitEnd::GivenUp:
        break;
    }
    return std::unexpected(NoAnswer{NoAnswer::Why::GivenUp, limit});
}

// The same with the window's default look: no input, nothing shown.
template <typename Answer>
Answered<Answer> ask(VolumeWorkers& workers, const QString& path, std::function<Answer()> work,
                     std::chrono::milliseconds limit = kAnswerLimit) {
    WaitLook plain;
    return ask<Answer>(workers, path, std::move(work), plain, {}, limit);
}

}  // namespace platform

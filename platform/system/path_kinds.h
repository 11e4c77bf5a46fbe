#pragma once

#include "platform/system/answers_in_time.h"

#include <QHash>
#include <QString>

#include <chrono>
#include <optional>

namespace platform {

// What a path leads to, links followed.
enum class PathKind {
    Missing,
    Folder,
    RegularFile,
    // Pipes, sockets, devices.
    Special,
};

// What `path` leads to, asked now and waited for as long as it takes: off
// the window's thread only.
PathKind kindOfNow(const QString& path);

// Asks what paths lead to on threads of their own. A path through a link
// may lead onto another volume, and one that never answers (a network share
// whose server died) would block the asking thread for good; the caller
// waits a while at most. A question still open is not asked again: it holds
// one thread however often it is asked, and an answer that came late serves
// the next time (a slow share is known the second time). Used from one
// thread.
class PathKinds {
public:
    using Clock = std::chrono::steady_clock;

    // Starts asking about `path`, unless that question is still open;
    // tells whether it started.
    bool ask(const QString& path);

    // The answer about `path` once asked, waiting for it until `deadline`;
    // nothing when it is not in by then.
    std::optional<PathKind> answer(const QString& path, Clock::time_point deadline);

    // Asks and waits `wait` at most.
    std::optional<PathKind> kindOf(const QString& path, std::chrono::milliseconds wait);

private:
    AnswersInTime<PathKind> questions_;
    QHash<QString, PathKind> lateAnswers_;
};

}  // namespace platform

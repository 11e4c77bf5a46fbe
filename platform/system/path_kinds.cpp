#include "platform/system/path_kinds.h"

#include <QFileInfo>

namespace platform {

PathKind kindOfNow(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir()) {
        return PathKind::Folder;
    }
    if (info.isFile()) {
        return PathKind::RegularFile;
    }
    return info.exists() ? PathKind::Special : PathKind::Missing;
}

bool PathKinds::ask(const QString& path) {
    if (const auto late = questions_.answer(path, Clock::time_point{})) {
        lateAnswers_.insert(path, *late);
        return false;
    }
    return !lateAnswers_.contains(path) && questions_.ask(path, [path] { return kindOfNow(path); });
}

std::optional<PathKind> PathKinds::answer(const QString& path, Clock::time_point deadline) {
    if (const auto late = lateAnswers_.constFind(path); late != lateAnswers_.cend()) {
        const PathKind kind = *late;
        lateAnswers_.erase(late);
        return kind;
    }
    return questions_.answer(path, deadline);
}

std::optional<PathKind> PathKinds::kindOf(const QString& path, std::chrono::milliseconds wait) {
    ask(path);
    return answer(path, Clock::now() + wait);
}

}  // namespace platform

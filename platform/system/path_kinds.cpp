#include "platform/system/path_kinds.h"

#include "platform/system/file_system.h"
#include "platform/system/volume_of.h"
#include "platform/system/volume_workers.h"
#include "platform/system/window_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <climits>

#include <array>
#endif

namespace platform {

PathKind kindOfNow(const QString& path) {
    expectOffWindowThread("Asking what a path leads to");
    const QFileInfo info(path);
    if (info.isDir()) {
        return PathKind::Folder;
    }
    if (info.isFile()) {
        return PathKind::RegularFile;
    }
    return info.exists() ? PathKind::Special : PathKind::Missing;
}

#ifdef Q_OS_WIN

QString leadsOnto(const QString& path) {
    return normalizedPath(path);
}

#else

namespace {

// Where the link at `path` points, as an absolute path; empty when `path` is
// no link. readlink alone: Qt's own look at a link's target also looks at
// what it leads to, which may be a volume that never answers.
QString linkTarget(const QString& path) {
    std::array<char, PATH_MAX> target{};
    const ssize_t length =
        readlink(QFile::encodeName(path).constData(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
        return {};
    }
    const QString text = QFile::decodeName(QByteArray(target.data(), length));
    return QDir::isAbsolutePath(text) ? text : QFileInfo(path).path() + u'/' + text;
}

}  // namespace

QString leadsOnto(const QString& path) {
    expectOffWindowThread("Reading links");
    const QString home = volumeOf(path);
    // As the system does: a chain of links this long is a loop.
    constexpr int kMostLinks = 40;
    int links = 0;
    QStringList left = normalizedPath(path).split(u'/', Qt::SkipEmptyParts);
    QString reached = QStringLiteral("/");
    while (!left.isEmpty()) {
        const QString next = withTrailingSeparator(reached) + left.takeFirst();
        // A mount point of another volume is not even looked at.
        if (volumeOf(next) != home) {
            return QDir::cleanPath(next + u'/' + left.join(u'/'));
        }
        const QString target = linkTarget(next);
        if (target.isEmpty() || ++links > kMostLinks) {
            reached = next;
            continue;
        }
        left = QDir::cleanPath(target).split(u'/', Qt::SkipEmptyParts) + left;
        reached = QStringLiteral("/");
    }
    return reached;
}

#endif

PathKinds::PathKinds(VolumeWorkers& workers) : workers_(workers) {}

void PathKinds::ask(const QString& path, Clock::time_point deadline) {
    const QString target = leadsOnto(path);
    if (volumeOf(target) == volumeOf(path)) {
        questions_.insert(path, Question{kindOfNow(target), nullptr, deadline});
        return;
    }
    auto reply = std::make_shared<ReplyWith<PathKind>>();
    const bool queued = workers_.run(target, deadline, [reply, target] {
        if (reply->start()) {
            reply->answer(kindOfNow(target));
        }
    });
    questions_.insert(path, Question{std::nullopt, queued ? reply : nullptr, deadline});
}

std::optional<PathKind> PathKinds::answer(const QString& path) {
    const Question question = questions_.take(path);
    if (question.known || !question.reply) {
        return question.known;
    }
    if (!question.reply->waitUntil(question.deadline)) {
        question.reply->giveUp();
        return std::nullopt;
    }
    return question.reply->take();
}

}  // namespace platform

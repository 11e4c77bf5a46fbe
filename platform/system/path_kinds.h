#pragma once

#include "platform/system/reply.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

namespace platform {

class VolumeWorkers;

// What a path leads to, links followed.
enum class PathKind {
    Missing,
    Folder,
    RegularFile,
    // Pipes, sockets, devices.
    Special,
};

// What `path` leads to, asked now and waited for as long as it takes: off
// the window's thread only, on the worker of the volume `path` leads onto
// (see leadsOnto).
PathKind kindOfNow(const QString& path);

// Where `path` leads, its links followed as long as they stay on the volume
// `path` lies on: the first step onto another volume ends the path there,
// the rest of it appended unread. Work on that path belongs to the worker
// of the volume it names, which may be one that never answers (a link onto
// a share whose server died). Reads only the links on `path`'s own volume:
// off the window's thread only, on that volume's worker. On Windows, links
// (junctions) are not followed: the path itself.
QString leadsOnto(const QString& path);

// Asks what links in a folder lead to, from the worker that reads the
// folder. A link onto the same volume is asked at once; one onto another
// volume is asked on that volume's worker and waited for a while at most,
// as that volume may never answer: it then holds that worker alone, and
// further questions to it are refused at once (see VolumeWorkers). Used
// from one thread.
class PathKinds {
public:
    using Clock = Reply::Clock;

    // `workers` must outlive the questions' answers being waited for.
    explicit PathKinds(VolumeWorkers& workers);

    // Starts asking about `path`, where `deadline` is when the answer stops
    // being waited for.
    void ask(const QString& path, Clock::time_point deadline);

    // The answer about `path` once asked, waiting for it until the deadline
    // it was asked with; nothing when it is not in by then.
    std::optional<PathKind> answer(const QString& path);

private:
    struct Question {
        std::optional<PathKind> known;
        std::shared_ptr<ReplyWith<PathKind>> reply;
        Clock::time_point deadline;
    };

    VolumeWorkers& workers_;
    QHash<QString, Question> questions_;
};

}  // namespace platform

#include "ui/save_dialog/rules/listing_cache.h"

#include "platform/system/path_kinds.h"

#include <QCoreApplication>
#include <QDir>

#include <mutex>
#include <utility>
#include <vector>

namespace save_dialog {

using platform::folder_reader::Wanted;

struct ListingCache::Inbox {
    ListingCache* cache;
};

struct ListingCache::Choice {
    struct Now {
        FilePattern pattern;
        FileAttributes attributes;
        std::uint64_t version = 0;
    };

    explicit Choice(Now first) : current(std::move(first)) {}

    Now now() const {
        const std::lock_guard lock(mutex);
        return current;
    }
    // The new choice's version.
    std::uint64_t change(const FilePattern& pattern, const FileAttributes& attributes) {
        const std::lock_guard lock(mutex);
        current = Now{pattern, attributes, current.version + 1};
        return current.version;
    }

    mutable std::mutex mutex;
    Now current;
};

namespace {

// Runs `deliver` on the window's thread, unless the cache went away first.
template <typename Inbox>
void post(const std::weak_ptr<Inbox>& inbox, std::function<void(Inbox&)> deliver) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [inbox, deliver = std::move(deliver)] {
            if (const auto alive = inbox.lock()) {
                deliver(*alive);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

ListingCache::ListingCache(RunReading runReading, platform::VolumeWorkers& workers,
                           const QString& pattern)
    : runReading_(std::move(runReading)),
      workers_(workers),
      inbox_(std::make_shared<Inbox>(Inbox{this})),
      pattern_(pattern),
      choice_(std::make_shared<Choice>(Choice::Now{pattern_, attributes_})) {}

ListingCache::~ListingCache() = default;

void ListingCache::readSubfolders(const QString& folder) {
    subfolders_ = {};
    subfoldersDone_ = false;
    subfoldersId_ = startReading(folder, Wanted::Everything);
    unclaimed_ = Unclaimed{subfoldersId_, folder, {}, false};
    dropUnwanted();
    emit subfoldersChanged();
}

void ListingCache::readFiles(const QString& folder) {
    auto kept = std::exchange(unclaimed_, std::nullopt);
    files_ = {};
    if (kept && kept->folder == folder) {
        filesId_ = kept->id;
        files_ = std::move(kept->files);
        // A failure was told as the folder list's already.
        filesDone_ = kept->done;
    } else {
        filesDone_ = false;
        filesId_ = startReading(folder, Wanted::Files);
    }
    dropUnwanted();
    reselect();
    if (!isReading()) {
        emit readingDone();
    }
}

void ListingCache::setPattern(const QString& pattern) {
    pattern_ = FilePattern(pattern);
    choiceVersion_ = choice_->change(pattern_, attributes_);
    reselect();
}

void ListingCache::setAttributes(const FileAttributes& attributes) {
    attributes_ = attributes;
    choiceVersion_ = choice_->change(pattern_, attributes_);
    reselect();
}

const FileSelection& ListingCache::selection() const {
    const std::size_t pieces = files_.pieces();
    if (selectedPieces_ < pieces) {
        // Chosen by the reading, when all of it was chosen by the present
        // choice; otherwise chosen here.
        if (chosen_ && chosen_->firstPiece == 0 && chosen_->endPiece == pieces) {
            selection_ = chosen_->selection;
        } else {
            selection_.merge(files_.select(pattern_, attributes_, selectedPieces_));
        }
        selectedPieces_ = pieces;
    }
    return selection_;
}

ListingCache::ReadingId ListingCache::startReading(const QString& folder, Wanted wanted) {
    const ReadingId id = ++lastId_;
    const std::weak_ptr<Inbox> inbox = inbox_;
    const auto dropped = std::make_shared<std::atomic<bool>>(false);
    running_.emplace(id, dropped);
    const bool runs = runReading_(
        folder, [folder, wanted, id, inbox, dropped, choice = choice_, &workers = workers_](
                    const platform::VolumeWorkers::LetBriefWorkRun& letBriefWorkRun) {
            // The dialog closed, or the user moved on, while it waited for
            // its turn.
            if (inbox.expired() || *dropped) {
                return;
            }
            platform::PathKinds linkTargets(workers);
            // What this reading chose so far, by the choice of its version.
            std::optional<Chosen> chosen;
            std::size_t withFiles = 0;
            const auto outcome = FolderFiles::readInPieces(
                folder, wanted, linkTargets,
                [&inbox, id, &choice, &chosen, &withFiles](FolderContents piece) {
                    if (piece.files.pieces() != 0) {
                        const Choice::Now now = choice->now();
                        if (!chosen || chosen->choiceVersion != now.version) {
                            chosen = Chosen{now.version, withFiles, withFiles, {}};
                        }
                        chosen->selection.merge(piece.files.select(now.pattern, now.attributes));
                        chosen->endPiece = ++withFiles;
                    }
                    auto shared = std::make_shared<std::pair<FolderContents, Chosen>>(
                        std::move(piece), chosen.value_or(Chosen{}));
                    post<Inbox>(inbox, [id, shared](Inbox& to) {
                        to.cache->takePiece(id, std::move(shared->first),
                                            std::move(shared->second));
                    });
                },
                [&inbox, &dropped, &letBriefWorkRun] {
                    letBriefWorkRun();
                    return !inbox.expired() && !*dropped;
                });
            post<Inbox>(inbox, [id, outcome](Inbox& to) { to.cache->takeEnd(id, outcome); });
        });
    if (!runs) {
        const platform::Failure refused{
            QStringLiteral("%1 does not answer.").arg(QDir::toNativeSeparators(folder))};
        post<Inbox>(inbox,
                    [id, refused](Inbox& to) { to.cache->takeEnd(id, std::unexpected(refused)); });
    }
    return id;
}

void ListingCache::takePiece(ReadingId id, FolderContents piece, Chosen chosen) {
    // Shown once complete: the folder list is rebuilt whole each time.
    if (id == subfoldersId_ && !subfoldersDone_) {
        subfolders_.append(piece.subfolders);
    }
    if (unclaimed_ && unclaimed_->id == id) {
        unclaimed_->files.append(std::move(piece.files));
    } else if (id == filesId_ && !filesDone_) {
        files_.append(std::move(piece.files));
        if (chosen.choiceVersion == choiceVersion_ && chosen.endPiece == files_.pieces()) {
            chosen_ = std::move(chosen);
        }
        emit filesChanged(FilesChange::Grew);
    }
}

void ListingCache::takeEnd(ReadingId id, const std::expected<void, platform::Failure>& outcome) {
    running_.erase(id);
    const bool wasReading = isReading();
    if (id == subfoldersId_ && !subfoldersDone_) {
        subfoldersDone_ = true;
        emit subfoldersChanged();
    }
    if (unclaimed_ && unclaimed_->id == id) {
        unclaimed_->done = true;
    } else if (id == filesId_) {
        filesDone_ = true;
    }
    if (!outcome && (id == subfoldersId_ || id == filesId_)) {
        emit readingFailed(outcome.error());
    }
    if (wasReading && !isReading()) {
        emit readingDone();
    }
}

void ListingCache::dropUnwanted() {
    for (auto reading = running_.begin(); reading != running_.end();) {
        const ReadingId id = reading->first;
        if (id == subfoldersId_ || id == filesId_ || (unclaimed_ && unclaimed_->id == id)) {
            ++reading;
            continue;
        }
        *reading->second = true;
        reading = running_.erase(reading);
    }
}

void ListingCache::reselect() {
    selection_ = {};
    selectedPieces_ = 0;
    chosen_.reset();
    emit filesChanged(FilesChange::Replaced);
}

}  // namespace save_dialog

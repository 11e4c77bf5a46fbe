#pragma once

#include "platform/system/failure.h"
#include "platform/system/volume_workers.h"
#include "ui/save_dialog/rules/file_pattern.h"
#include "ui/save_dialog/rules/folder_files.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace save_dialog {

// How the file list's selection changed.
enum class FilesChange {
    // Another folder, pattern or attributes: what was shown may be gone.
    Replaced,
    // More of the folder came: what was shown stays, and more joins it.
    Grew,
};

// Reads the folders that the folder list and the file list show, off the
// window's thread, and hands over what it read as it comes: a huge folder
// fills the lists in pieces while the window goes on. It keeps what makes a
// folder of 100,000 files quick to show:
// - A folder is read once for both lists: the reading started for the folder
//   list also serves the file list's next read, when that is of the same
//   folder. Any other read lets it go.
// - Each piece comes sorted and is kept apart as it came: taking it in costs
//   the window nothing, however much was read before. With it comes the
//   selection of everything the reading read so far, chosen by the pattern
//   and the attributes and merged by the reading, off the window's thread.
//   The file list's selection is taken from there when it is asked for;
//   made here only when the pattern or the attributes changed while the
//   folder was being read, and then only for the pieces come since it was
//   last asked for. Nobody looks at the list until it is shown: preparing
//   the dialog changes both while the folder is still being read.
// A reading started later replaces the one before for its list: what the
// earlier one still sends is dropped.
class ListingCache final : public QObject {
    Q_OBJECT

public:
    // Runs `read`, a reading of `folder`, off the window's thread; it may
    // take long and, on a volume that stopped answering, never end. It is
    // given what it calls where it can pause (see
    // VolumeWorkers::runPausable). Whether it will run: a volume known not
    // to answer refuses it.
    using Reading = std::function<void(const platform::VolumeWorkers::LetBriefWorkRun&)>;
    using RunReading = std::function<bool(const QString& folder, Reading read)>;

    // Links are asked about on `workers`, the program's: a link onto a
    // volume that never answers holds that volume's one worker, however
    // often and by whomever its folder is read. `workers` must outlive the
    // readings.
    ListingCache(RunReading runReading, platform::VolumeWorkers& workers, const QString& pattern);
    ~ListingCache() override;

    // Starts reading `folder` for the folder list: its subfolders come with
    // subfoldersChanged, all at once when they are all read (the list is
    // empty until then).
    void readSubfolders(const QString& folder);

    // Starts reading `folder` for the file list: its files come with
    // filesChanged, the list empty until the first piece.
    void readFiles(const QString& folder);

    void setPattern(const QString& pattern);
    void setAttributes(const FileAttributes& attributes);

    // The folder list's subfolders, once read.
    const Subfolders& subfolders() const { return subfolders_; }
    // The file list's files read so far that match the pattern and the
    // attributes, in the order the list shows them. Put together when asked
    // for, as told above: ask for it when the list is shown.
    const FileSelection& selection() const;
    // Whether a list is still being filled.
    bool isReading() const { return !subfoldersDone_ || !filesDone_; }

signals:
    void subfoldersChanged();
    void filesChanged(save_dialog::FilesChange change);
    // A reading could not go on (the folder went away under it, a disk
    // error): the list keeps what came before.
    void readingFailed(const platform::Failure& failure);
    // Both lists are complete.
    void readingDone();

private:
    // What a reading sends back to the window's thread. It lives as long as
    // the cache; a reading that outlives it holds it weakly.
    struct Inbox;
    // What the file list chooses by, shared with the readings, which choose
    // the files of each piece by it as they read.
    struct Choice;
    using ReadingId = std::uint64_t;

    ReadingId startReading(const QString& folder, platform::folder_reader::Wanted wanted);
    // What a reading chose of the pieces it read, by one choice.
    struct Chosen {
        std::uint64_t choiceVersion = 0;
        // The reading's pieces with files, from the first on to the end.
        std::size_t firstPiece = 0;
        std::size_t endPiece = 0;
        FileSelection selection;
    };

    void takePiece(ReadingId id, FolderContents piece, Chosen chosen);
    void takeEnd(ReadingId id, const std::expected<void, platform::Failure>& outcome);
    // Tells the readings that no list waits for any more to stop.
    void dropUnwanted();
    void reselect();

    RunReading runReading_;
    platform::VolumeWorkers& workers_;
    std::shared_ptr<Inbox> inbox_;
    ReadingId lastId_ = 0;
    ReadingId subfoldersId_ = 0;
    ReadingId filesId_ = 0;
    // The folder list's latest reading, until a read of the files claims or
    // lets go of its files.
    struct Unclaimed {
        ReadingId id;
        QString folder;
        FolderFiles files;
        bool done = false;
    };
    std::optional<Unclaimed> unclaimed_;
    // The readings not ended yet, each with what tells it to stop: one the
    // user moved on from would hold up the volume's worker for nothing.
    std::map<ReadingId, std::shared_ptr<std::atomic<bool>>> running_;
    bool subfoldersDone_ = true;
    bool filesDone_ = true;
    Subfolders subfolders_;
    FolderFiles files_;
    FilePattern pattern_;
    FileAttributes attributes_;
    std::shared_ptr<Choice> choice_;
    std::uint64_t choiceVersion_ = 0;
    // The selection of the first `selectedPieces_` pieces of `files_`.
    mutable FileSelection selection_;
    mutable std::size_t selectedPieces_ = 0;
    // What the file list's reading chose last, by the present choice.
    std::optional<Chosen> chosen_;
};

}  // namespace save_dialog

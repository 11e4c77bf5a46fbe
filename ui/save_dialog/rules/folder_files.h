#pragma once

#include "platform/system/failure.h"
#include "platform/system/folder_reader.h"
#include "ui/save_dialog/rules/file_pattern.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <expected>
#include <functional>
#include <vector>

namespace save_dialog {

// Which kinds of files the file list shows besides the ordinary ones.
struct FileAttributes {
    // Names starting with a dot; on Windows, files with the Hidden attribute.
    bool hidden = true;
    // Sockets, pipes, devices and links that lead nowhere; on Windows, files
    // with the System attribute.
    bool system = true;

    bool operator==(const FileAttributes&) const = default;
};

struct FolderContents;

// What the file list shows of a folder.
struct FileSelection {
    // The names to show, in order.
    QStringList names;
    // Files that match but are not shown: their names do not survive as text
    // (see platform::folder_reader::NameSpelling), and a name taken from the
    // list must never lead to a file other than the one the user clicked.
    int leftOut = 0;
    // Those of `names` that are links whose target does not answer.
    QStringList notAnswering;
    // `names` folded, in the same order: what the order compares.
    QStringList foldedNames;

    // Takes in the selection of files read later, each name in its place.
    void merge(const FileSelection& later);

    // The selections of pieces of one folder, read one after the other, put
    // together, each name in its place.
    static FileSelection merged(std::vector<FileSelection> pieces);
};

// The files of one folder as read from the disk. Reading is the costly part;
// each piece read is kept in the file list's order, so a selection only
// matches and merges. Pieces are kept apart: taking one in costs nothing,
// however much was read before.
class FolderFiles {
public:
    // Reads the files of `folder`, and with `Wanted::Everything` its
    // subfolders too, in one pass: the folder list and the file list usually
    // show the same folder. Hands what it read to `takePiece` in pieces as it
    // goes, one every moment or so, so that a huge folder can be shown as it
    // comes; a small one comes in one piece. Links are followed through
    // `linkTargets`; one whose target does not answer is listed all the
    // same, marked so, among both the files and the subfolders (it may be
    // either). It calls `pause` every few hundred entries, where the caller
    // may do other work; once that says the reading is no longer wanted, it
    // hands over nothing more. Fails with the system's reason when the
    // folder cannot be read.
    static std::expected<void, platform::Failure> readInPieces(
        const QString& folder, platform::folder_reader::Wanted wanted,
        platform::PathKinds& linkTargets,
        const std::function<void(FolderContents piece)>& takePiece,
        const std::function<bool()>& pause = [] { return true; });

    // Adds the files of `later`, read after these.
    void append(FolderFiles later);

    // How many pieces the files came in.
    std::size_t pieces() const { return pieces_.size(); }

    // The files that match, in the order the file list shows them: by name
    // without regard to case. Only those of the pieces from `firstPiece` on:
    // a list already showing the pieces before merges these in.
    FileSelection select(const FilePattern& pattern, const FileAttributes& attributes,
                         std::size_t firstPiece = 0) const;

private:
    struct Entry {
        QString foldedName;
        QString name;
        bool special = false;
        bool hidden = false;
        bool lossy = false;
        bool notAnswering = false;
    };

    // The file list's order: by name without regard to case; names equal
    // but for case keep a fixed order.
    static bool byName(const Entry& a, const Entry& b);

    // Once a piece is read; those handed over are always in name order.
    void sortByName();

    static FileSelection select(const std::vector<Entry>& piece, const FilePattern& pattern,
                                const FileAttributes& attributes);

    void add(QString name, platform::folder_reader::EntryKind kind,
             platform::folder_reader::Visibility visibility,
             platform::folder_reader::NameSpelling spelling);

    // Each in name order once handed over; a piece being read is one.
    std::vector<std::vector<Entry>> pieces_;
};

// The subfolders of one folder, as the folder list shows them.
struct Subfolders {
    // Sorted without regard to case.
    QStringList names;
    // Subfolders not shown, as their names do not survive as text: opening
    // one would fail.
    int leftOut = 0;
    // Links whose target does not answer, sorted as `names`.
    QStringList notAnswering;

    // Takes in the subfolders read later.
    void append(const Subfolders& later);
};

struct FolderContents {
    Subfolders subfolders;
    FolderFiles files;
};

}  // namespace save_dialog

#include "ui/save_dialog/rules/folder_files.h"

#include "platform/system/folder_reader.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace save_dialog {

namespace folder_reader = platform::folder_reader;
using folder_reader::EntryKind;
using folder_reader::NameSpelling;
using folder_reader::Visibility;

namespace {

using namespace std::chrono_literals;

// Often enough that a list filling from a huge folder moves on visibly,
// seldom enough that showing each piece costs little.
constexpr auto kPieceInterval = 40ms;
// Entries between two looks at the clock.
constexpr int kEntriesBetweenLooks = 256;

}  // namespace

std::expected<void, platform::Failure> FolderFiles::readInPieces(
    const QString& folder, folder_reader::Wanted wanted, platform::PathKinds& linkTargets,
    const std::function<void(FolderContents)>& takePiece, const std::function<bool()>& pause) {
    FolderContents piece;
    // Sorted here, on the reading thread: the window then only merges.
    const auto handOver = [&] {
        piece.files.sortByName();
        takePiece(std::exchange(piece, {}));
    };
    auto pieceStarted = std::chrono::steady_clock::now();
    int sinceLook = 0;
    bool wantedStill = true;
    const auto read = folder_reader::forEachEntry(
        folder, wanted, linkTargets,
        [&](QString name, EntryKind kind, Visibility visibility, NameSpelling spelling) {
            if (!wantedStill) {
                return;
            }
            Subfolders& subfolders = piece.subfolders;
            if (kind == EntryKind::Folder && spelling == NameSpelling::Lossy) {
                ++subfolders.leftOut;
            } else if (kind == EntryKind::Folder) {
                subfolders.names << std::move(name);
            } else {
                if (kind == EntryKind::NotAnswering && spelling == NameSpelling::Exact &&
                    wanted == folder_reader::Wanted::Everything) {
                    subfolders.notAnswering << name;
                }
                piece.files.add(std::move(name), kind, visibility, spelling);
            }
            if (++sinceLook < kEntriesBetweenLooks) {
                return;
            }
            sinceLook = 0;
            wantedStill = pause();
            if (const auto now = std::chrono::steady_clock::now();
                wantedStill && now - pieceStarted >= kPieceInterval) {
                handOver();
                pieceStarted = now;
            }
        });
    if (!read) {
        return std::unexpected(read.error());
    }
    if (wantedStill) {
        handOver();
    }
    return {};
}

namespace {

// The file list's order: by folded name; names equal but for case keep a
// fixed order.
bool comesBefore(QStringView foldedA, const QString& a, QStringView foldedB, const QString& b) {
    const int byFolded = foldedA.compare(foldedB);
    return byFolded != 0 ? byFolded < 0 : a < b;
}

}  // namespace

bool FolderFiles::byName(const Entry& a, const Entry& b) {
    return comesBefore(a.foldedName, a.name, b.foldedName, b.name);
}

void FolderFiles::append(FolderFiles later) {
    for (std::vector<Entry>& piece : later.pieces_) {
        if (!piece.empty()) {
            pieces_.push_back(std::move(piece));
        }
    }
}

void FolderFiles::sortByName() {
    for (std::vector<Entry>& piece : pieces_) {
        std::sort(piece.begin(), piece.end(), byName);
    }
}

void Subfolders::append(const Subfolders& later) {
    names << later.names;
    names.sort(Qt::CaseInsensitive);
    leftOut += later.leftOut;
    notAnswering << later.notAnswering;
    notAnswering.sort(Qt::CaseInsensitive);
}

void FileSelection::merge(const FileSelection& later) {
    leftOut += later.leftOut;
    notAnswering << later.notAnswering;
    if (names.isEmpty()) {
        names = later.names;
        foldedNames = later.foldedNames;
        return;
    }
    // From the back, into the room made at the end: each name of these is
    // moved at most once, and those before the first later one stay put.
    qsizetype here = names.size();
    qsizetype there = later.names.size();
    names.resize(here + there);
    foldedNames.resize(here + there);
    for (qsizetype to = here + there - 1; there > 0; --to) {
        const bool takeHere =
            here > 0 && comesBefore(later.foldedNames.at(there - 1), later.names.at(there - 1),
                                    foldedNames.at(here - 1), names.at(here - 1));
        if (takeHere) {
            --here;
            names[to] = std::move(names[here]);
            foldedNames[to] = std::move(foldedNames[here]);
        } else {
            --there;
            names[to] = later.names.at(there);
            foldedNames[to] = later.foldedNames.at(there);
        }
    }
}

// Merged two by two, level by level: each name is copied once a level, not
// once for every selection merged after it.
FileSelection FileSelection::merged(std::vector<FileSelection> selections) {
    while (selections.size() > 1) {
        std::vector<FileSelection> next;
        next.reserve((selections.size() + 1) / 2);
        for (std::size_t first = 0; first + 1 < selections.size(); first += 2) {
            selections[first].merge(selections[first + 1]);
            next.push_back(std::move(selections[first]));
        }
        if (selections.size() % 2 != 0) {
            next.push_back(std::move(selections.back()));
        }
        selections = std::move(next);
    }
    return selections.empty() ? FileSelection{} : std::move(selections.front());
}

FileSelection FolderFiles::select(const FilePattern& pattern, const FileAttributes& attributes,
                                  std::size_t firstPiece) const {
    std::vector<FileSelection> selections;
    for (std::size_t piece = firstPiece; piece < pieces_.size(); ++piece) {
        selections.push_back(select(pieces_[piece], pattern, attributes));
    }
    return FileSelection::merged(std::move(selections));
}

FileSelection FolderFiles::select(const std::vector<Entry>& piece, const FilePattern& pattern,
                                  const FileAttributes& attributes) {
    // The entries are in the list's order already: choosing is one pass.
    FileSelection selection;
    for (const Entry& entry : piece) {
        if ((entry.hidden && !attributes.hidden) || (entry.special && !attributes.system)) {
            continue;
        }
        if (!pattern.matches(entry.foldedName)) {
            continue;
        }
        if (entry.lossy) {
            ++selection.leftOut;
        } else {
            selection.names << entry.name;
            selection.foldedNames << entry.foldedName;
            if (entry.notAnswering) {
                selection.notAnswering << entry.name;
            }
        }
    }
    return selection;
}

void FolderFiles::add(QString name, EntryKind kind, Visibility visibility, NameSpelling spelling) {
    if (pieces_.empty()) {
        pieces_.emplace_back();
    }
    QString folded = name.toCaseFolded();
    pieces_.back().push_back(Entry{std::move(folded), std::move(name), kind == EntryKind::Special,
                                   visibility == Visibility::Hidden,
                                   spelling == NameSpelling::Lossy,
                                   kind == EntryKind::NotAnswering});
}

}  // namespace save_dialog

#include "ui/save_dialog/folder_files.h"

#include "platform/system/folder_reader.h"

#include <algorithm>
#include <utility>

namespace save_dialog {

namespace folder_reader = platform::folder_reader;
using folder_reader::EntryKind;
using folder_reader::NameSpelling;
using folder_reader::Visibility;

std::expected<FolderFiles, platform::Failure> FolderFiles::read(const QString& folder,
                                                                platform::PathKinds& linkTargets) {
    FolderFiles files;
    const auto read = folder_reader::forEachEntry(
        folder, folder_reader::Wanted::Files, linkTargets,
        [&files](QString name, EntryKind kind, Visibility visibility, NameSpelling spelling) {
            files.add(std::move(name), kind, visibility, spelling);
        });
    if (!read) {
        return std::unexpected(read.error());
    }
    return files;
}

std::expected<FolderContents, platform::Failure> FolderFiles::readWithSubfolders(
    const QString& folder, platform::PathKinds& linkTargets) {
    FolderContents contents;
    Subfolders& subfolders = contents.subfolders;
    const auto read = folder_reader::forEachEntry(
        folder, folder_reader::Wanted::Everything, linkTargets,
        [&](QString name, EntryKind kind, Visibility visibility, NameSpelling spelling) {
            if (kind == EntryKind::Folder && spelling == NameSpelling::Lossy) {
                ++subfolders.leftOut;
            } else if (kind == EntryKind::Folder) {
                subfolders.names << std::move(name);
            } else {
                if (kind == EntryKind::NotAnswering && spelling == NameSpelling::Exact) {
                    subfolders.notAnswering << name;
                }
                contents.files.add(std::move(name), kind, visibility, spelling);
            }
        });
    if (!read) {
        return std::unexpected(read.error());
    }
    subfolders.names.sort(Qt::CaseInsensitive);
    subfolders.notAnswering.sort(Qt::CaseInsensitive);
    return contents;
}

FileSelection FolderFiles::select(const FilePattern& pattern,
                                  const FileAttributes& attributes) const {
    // What the sort compares stands in the array it sorts: one indirection
    // fewer per comparison than sorting pointers to the entries.
    struct Shown {
        QStringView foldedName;
        const QString* name;
    };
    FileSelection selection;
    std::vector<Shown> shown;
    shown.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        if ((entry.hidden && !attributes.hidden) || (entry.special && !attributes.system)) {
            continue;
        }
        if (!pattern.matches(entry.foldedName)) {
            continue;
        }
        if (entry.lossy) {
            ++selection.leftOut;
        } else {
            shown.push_back(Shown{entry.foldedName, &entry.name});
            if (entry.notAnswering) {
                selection.notAnswering << entry.name;
            }
        }
    }
    // Folding once and comparing code units is several times faster than a
    // case-insensitive compare in the sort; names equal but for case keep a
    // fixed order.
    std::sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        const int byFolded = a.foldedName.compare(b.foldedName);
        return byFolded != 0 ? byFolded < 0 : *a.name < *b.name;
    });
    selection.names.reserve(static_cast<qsizetype>(shown.size()));
    for (const Shown& entry : shown) {
        selection.names << *entry.name;
    }
    return selection;
}

void FolderFiles::add(QString name, EntryKind kind, Visibility visibility, NameSpelling spelling) {
    QString folded = name.toCaseFolded();
    entries_.push_back(Entry{std::move(folded), std::move(name), kind == EntryKind::Special,
                             visibility == Visibility::Hidden, spelling == NameSpelling::Lossy,
                             kind == EntryKind::NotAnswering});
}

}  // namespace save_dialog

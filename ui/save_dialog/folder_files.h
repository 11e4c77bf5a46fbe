#pragma once

#include "platform/failure.h"
#include "ui/save_dialog/file_pattern.h"

#include <QString>
#include <QStringList>

#include <expected>
#include <memory>
#include <vector>

namespace save_dialog {

// Which kinds of files the file list shows besides the ordinary ones.
struct FileAttributes {
    // Names starting with a dot.
    bool hidden = true;
    // Sockets, pipes, devices and links that lead nowhere.
    bool system = true;
};

struct FolderContents;

// What the file list shows of a folder.
struct FileSelection {
    // The names to show, in order.
    QStringList names;
    // Files that match but are not shown: their names do not survive as text
    // (see folder_reader::NameSpelling), and a name taken from the list must
    // never lead to a file other than the one the user clicked.
    int leftOut = 0;
};

// The files of one folder as read from the disk, selected in the order the
// file list shows them: by name without regard to case. Reading and sorting
// is the costly part, so a new pattern or new attributes only select again.
class FolderFiles {
public:
    FolderFiles() = default;

    static std::expected<FolderFiles, platform::Failure> read(const QString& folder);
    // The files and the subfolders, from one pass over the folder: the
    // folder list and the file list usually show the same folder.
    static std::expected<FolderContents, platform::Failure> readWithSubfolders(const QString& folder);

    // The first selection sorts the files.
    FileSelection select(const FilePattern& pattern, const FileAttributes& attributes) const;

private:
    struct Entry {
        QString foldedName;
        QString name;
        bool special = false;
        bool lossy = false;
    };

    // Sorted on the first selection, not when read: preparing the dialog
    // reads folders it never shows, and a huge folder read while the dialog
    // is hidden is sorted when it is shown, splitting one long pause in two.
    struct Entries {
        std::vector<Entry> list;
        bool sorted = false;
    };

    void add(QString name, bool special, bool lossy);
    void sortOnce() const;

    // Copies share the entries and their sorting: the dialog's state keeps
    // the files read together with the folder list without copying 100,000
    // names.
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

struct FolderContents {
    // Sorted without regard to case.
    QStringList subfolders;
    // Subfolders not shown, as their names do not survive as text: opening
    // one would fail.
    int subfoldersLeftOut = 0;
    FolderFiles files;
};

}  // namespace save_dialog

#pragma once

#include "platform/failure.h"
#include "ui/save_dialog/file_pattern.h"

#include <QString>
#include <QStringList>

#include <vector>

// Which kinds of files the file list shows besides the ordinary ones.
struct FileAttributes {
    // Names starting with a dot.
    bool hidden = true;
    // Sockets, pipes, devices and links that lead nowhere.
    bool system = true;
    // The archive bit is a Windows flag; Linux files have nothing like it, so
    // this setting is kept for the caller but lists the same files either way.
    bool archive = true;
};

struct FolderContents;

// The files of one folder as read from the disk, sorted the way the file
// list shows them: by name without regard to case. Reading and sorting is
// the costly part, so a new pattern or new attributes only select again.
class FolderFiles {
public:
    FolderFiles() = default;

    static platform::OrFailure<FolderFiles> read(const QString& folder);
    // The files and the subfolders, from one pass over the folder: the
    // folder list and the file list usually show the same folder.
    static platform::OrFailure<FolderContents> readWithSubfolders(const QString& folder);

    // The names to show, in order.
    QStringList select(const FilePattern& pattern, const FileAttributes& attributes) const;

private:
    struct Entry {
        QString foldedName;
        QString name;
        bool special = false;
    };

    void add(QString name, bool special);
    void sort();

    std::vector<Entry> entries_;
};

struct FolderContents {
    // Sorted without regard to case.
    QStringList subfolders;
    FolderFiles files;
};

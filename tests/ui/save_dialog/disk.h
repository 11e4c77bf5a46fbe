#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Small helpers that put things on the disk for the save dialog's tests.
namespace test_support {

inline bool makeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// A named pipe: neither a folder nor an ordinary file.
inline bool makePipe(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

inline bool makeFolder(const QString& path) {
    return QDir().mkpath(path);
}

// An entry named by the bytes on disk, which need not be valid UTF-8. Qt
// cannot remove such a name (QTemporaryDir leaves it behind), so the entry
// removes itself.
class EntryNamedBytes {
public:
    enum class Kind { File, Folder };

    EntryNamedBytes(const QString& folder, const QByteArray& name, Kind kind)
        : path_(QFile::encodeName(folder) + '/' + name) {
        if (kind == Kind::Folder) {
            made_ = ::mkdir(path_.constData(), 0755) == 0;
        } else {
            const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            made_ = fd >= 0 && ::close(fd) == 0;
        }
    }
    ~EntryNamedBytes() { ::remove(path_.constData()); }
    EntryNamedBytes(const EntryNamedBytes&) = delete;
    EntryNamedBytes& operator=(const EntryNamedBytes&) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
};

// The spelling the dialog uses for a folder.
inline QString normalized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace test_support

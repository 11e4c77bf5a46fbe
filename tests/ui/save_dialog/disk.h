#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#endif

// Small helpers that put things on the disk for the save dialog's tests.
namespace test_support {

#ifdef Q_OS_WIN
// A new, empty file with the given attributes from the start.
inline bool makeFileWith(const QString& path, DWORD attributes) {
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                    GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}
#endif

// A file whose name starts with a dot is what the tests call hidden; on
// Windows, where only the Hidden attribute hides a file, it gets that too.
inline bool makeFile(const QString& path) {
#ifdef Q_OS_WIN
    const bool hidden = QFileInfo(path).fileName().startsWith(u'.');
    return makeFileWith(path, hidden ? FILE_ATTRIBUTE_HIDDEN : FILE_ATTRIBUTE_NORMAL);
#else
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
#endif
}

// What the file list calls a system file: a named pipe on Linux, neither a
// folder nor an ordinary file; a file with the System attribute on Windows.
inline bool makeSystemFile(const QString& path) {
#ifdef Q_OS_WIN
    return makeFileWith(path, FILE_ATTRIBUTE_SYSTEM);
#else
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

inline bool makeFolder(const QString& path) {
    return QDir().mkpath(path);
}

#ifdef Q_OS_UNIX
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
#endif

// The spelling the dialog uses for a folder.
inline QString normalized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace test_support

#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

// Small helpers that put things on the disk for the save dialog's tests.
namespace disk {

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

// The spelling the dialog uses for a folder.
inline QString normalized(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace disk

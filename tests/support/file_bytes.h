#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace test_support {

// All of a file's bytes; none when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes or replaces a file holding `bytes`; whether all of them were written.
inline bool writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace test_support

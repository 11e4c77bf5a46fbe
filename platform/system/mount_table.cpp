#include "platform/system/mount_table.h"

#include <QFile>

namespace platform::mount_table {
namespace {

// The table writes a space, tab, newline or backslash in a path as a
// backslash and three octal digits ("\040" for a space).
QByteArray unescaped(const QByteArray& field) {
    QByteArray plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const auto isOctal = [&field](qsizetype at) {
            return at < field.size() && field[at] >= '0' && field[at] <= '7';
        };
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            plain += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) |
                                       (field[i + 3] - '0'));
            i += 3;
        } else {
            plain += field[i];
        }
    }
    return plain;
}

}  // namespace

// A line: mount id, parent id, major:minor, root, mount point, options, any
// number of optional fields, "-", file system type, source, super options.
QList<Mount> parse(const QByteArray& mountInfo) {
    constexpr qsizetype kMountPoint = 4;
    constexpr qsizetype kFirstOptional = 6;
    QList<Mount> mounts;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-", kFirstOptional);
        if (separator < 0 || separator + 2 >= fields.size()) {
            continue;
        }
        mounts.append(Mount{QFile::decodeName(unescaped(fields[kMountPoint])),
                            fields[separator + 1], unescaped(fields[separator + 2])});
    }
    return mounts;
}

}  // namespace platform::mount_table

#pragma once

#include <QFile>
#include <QString>

#include <cstring>

namespace platform {

// Whether `name`, decoded from a file name's bytes `raw` as the system
// encodes file names, names that same file again. Bytes that are no UTF-8
// (decoded as U+FFFD) or a leading byte order mark (which decoding drops)
// make another name. Only those two can, so an ordinary name costs one scan
// of its text.
inline bool decodedExactly(const char* raw, const QString& name) {
    const bool startsWithByteOrderMark = std::strncmp(raw, "\xEF\xBB\xBF", 3) == 0;
    if (!startsWithByteOrderMark && !name.contains(QChar::ReplacementCharacter)) {
        return true;
    }
    return QFile::encodeName(name) == raw;
}

}  // namespace platform

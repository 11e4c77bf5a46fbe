#include "platform/system/folder_reader.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace platform::folder_reader {
namespace {

std::unexpected<Failure> cannotRead(const QString& folder, const QString& reason) {
    return std::unexpected(Failure{QStringLiteral("The folder %1 cannot be read: %2.")
                                                 .arg(QDir::toNativeSeparators(folder), reason)});
}

bool isWanted(EntryKind kind, Wanted wanted) {
    return wanted == Wanted::Everything || kind != EntryKind::Folder;
}

#ifdef Q_OS_UNIX

EntryKind kindFromMode(mode_t mode) {
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    return S_ISREG(mode) ? EntryKind::RegularFile : EntryKind::Special;
}

// Most file systems tell the kind in the entry itself; links, and file
// systems that do not say, need one stat (which follows the link).
EntryKind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_DIR:
            return EntryKind::Folder;
        case DT_REG:
            return EntryKind::RegularFile;
        case DT_LNK:
        case DT_UNKNOWN: {
            struct stat target {};
            if (fstatat(folderFd, entry.d_name, &target, 0) != 0) {
                return EntryKind::Special;
            }
            return kindFromMode(target.st_mode);
        }
        default:
            return EntryKind::Special;
    }
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Only a U+FFFD or a leading byte order mark can mean a changed name, so an
// ordinary name costs one scan of its text.
NameSpelling spellingOf(const char* rawName, const QString& name) {
    const bool startsWithByteOrderMark = std::strncmp(rawName, "\xEF\xBB\xBF", 3) == 0;
    if (!startsWithByteOrderMark && !name.contains(QChar::ReplacementCharacter)) {
        return NameSpelling::Exact;
    }
    return QFile::encodeName(name) == rawName ? NameSpelling::Exact : NameSpelling::Lossy;
}

#endif

}  // namespace

#ifdef Q_OS_UNIX

std::expected<void, Failure> checkCanRead(const QString& folder) {
    DIR* directory = opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr) {
        return cannotRead(folder, systemReason(errno));
    }
    closedir(directory);
    return {};
}

std::expected<void, Failure> forEachEntry(
    const QString& folder, Wanted wanted,
    const std::function<void(QString, EntryKind, NameSpelling)>& visit) {
    DIR* directory = opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr) {
        return cannotRead(folder, systemReason(errno));
    }
    const int folderFd = dirfd(directory);
    errno = 0;
    while (const dirent* entry = readdir(directory)) {
        if (isDotOrDotDot(entry->d_name)) {
            continue;
        }
        if (const EntryKind kind = kindOf(folderFd, *entry); isWanted(kind, wanted)) {
            QString name = QFile::decodeName(entry->d_name);
            const NameSpelling spelling = spellingOf(entry->d_name, name);
            visit(std::move(name), kind, spelling);
        }
        errno = 0;
    }
    const int readError = errno;
    closedir(directory);
    if (readError != 0) {
        return cannotRead(folder, systemReason(readError));
    }
    return {};
}

#else

std::expected<void, Failure> checkCanRead(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        return cannotRead(folder, info.exists() ? QStringLiteral("access is denied")
                                                : QStringLiteral("it does not exist"));
    }
    return {};
}

// Windows names are UTF-16 text already.
std::expected<void, Failure> forEachEntry(
    const QString& folder, Wanted wanted,
    const std::function<void(QString, EntryKind, NameSpelling)>& visit) {
    if (auto readable = checkCanRead(folder); !readable) {
        return readable;
    }
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const EntryKind kind = entry.isDir()    ? EntryKind::Folder
                               : entry.isFile() ? EntryKind::RegularFile
                                                : EntryKind::Special;
        if (isWanted(kind, wanted)) {
            visit(entry.fileName(), kind, NameSpelling::Exact);
        }
    }
    return {};
}

#endif

}  // namespace platform::folder_reader

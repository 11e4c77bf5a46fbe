#include "ui/save_dialog/folder_reader.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#else
#include <QDirIterator>
#include <QFileInfo>
#endif

namespace folder_reader {
namespace {

platform::Failure cannotRead(const QString& folder, const QString& reason) {
    return platform::Failure{QStringLiteral("The folder %1 cannot be read: %2.")
                                 .arg(QDir::toNativeSeparators(folder), reason)};
}

bool isWanted(EntryKind kind, Wanted wanted) {
    return wanted == Wanted::Everything || kind != EntryKind::Folder;
}

#ifdef Q_OS_UNIX

QString systemReason(int errorNumber) {
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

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

#endif

}  // namespace

#ifdef Q_OS_UNIX

platform::MaybeFailure checkCanRead(const QString& folder) {
    DIR* directory = opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr) {
        return cannotRead(folder, systemReason(errno));
    }
    closedir(directory);
    return std::nullopt;
}

platform::MaybeFailure forEachEntry(const QString& folder, Wanted wanted,
                                    const std::function<void(QString, EntryKind)>& visit) {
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
            visit(QFile::decodeName(entry->d_name), kind);
        }
        errno = 0;
    }
    const int readError = errno;
    closedir(directory);
    if (readError != 0) {
        return cannotRead(folder, systemReason(readError));
    }
    return std::nullopt;
}

#else

platform::MaybeFailure checkCanRead(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir() || !info.isReadable()) {
        return cannotRead(folder, info.exists() ? QStringLiteral("access is denied")
                                                : QStringLiteral("it does not exist"));
    }
    return std::nullopt;
}

platform::MaybeFailure forEachEntry(const QString& folder, Wanted wanted,
                                    const std::function<void(QString, EntryKind)>& visit) {
    if (auto failure = checkCanRead(folder)) {
        return failure;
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
            visit(entry.fileName(), kind);
        }
    }
    return std::nullopt;
}

#endif

}  // namespace folder_reader

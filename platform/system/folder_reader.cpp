#include "platform/system/folder_reader.h"

#include "platform/system/decoded_file_name.h"
#include "platform/system/file_system.h"
#include "platform/system/window_thread.h"

#include <QDir>
#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>
#else
#include <qt_windows.h>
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

using namespace std::chrono_literals;

// For each link onto another volume, from when it was met; a volume still
// busy with a question asked before is not asked again until it has answered
// (see VolumeWorkers).
constexpr auto kLinkWait = 100ms;

EntryKind kindFromMode(mode_t mode) {
    if (S_ISDIR(mode)) {
        return EntryKind::Folder;
    }
    return S_ISREG(mode) ? EntryKind::RegularFile : EntryKind::Special;
}

// Most file systems tell the kind in the entry itself; the others need a
// look at the entry, which stays on this folder's volume. Nothing when the
// entry is a link: what it leads to may lie on any volume.
std::optional<EntryKind> kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::RegularFile;
    case DT_LNK:
        return std::nullopt;
    case DT_UNKNOWN: {
        struct stat status{};
        if (fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            return EntryKind::Special;
        }
        if (S_ISLNK(status.st_mode)) {
            return std::nullopt;
        }
        return kindFromMode(status.st_mode);
    }
    default:
        return EntryKind::Special;
    }
}

EntryKind kindFromTarget(std::optional<PathKind> target) {
    if (!target) {
        return EntryKind::NotAnswering;
    }
    switch (*target) {
    case PathKind::Folder:
        return EntryKind::Folder;
    case PathKind::RegularFile:
        return EntryKind::RegularFile;
    case PathKind::Missing:
    case PathKind::Special:
        break;
    }
    return EntryKind::Special;
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

NameSpelling spellingOf(const char* rawName, const QString& name) {
    return decodedExactly(rawName, name) ? NameSpelling::Exact : NameSpelling::Lossy;
}

#else

// FindFirstFileEx gives each entry's attributes with its name, as readdir
// gives the kind: one call per entry, none per file.
class FolderSearch {
public:
    explicit FolderSearch(const QString& folder) {
        const QString pattern = QDir::toNativeSeparators(withTrailingSeparator(folder)) + u'*';
        handle_ =
            FindFirstFileExW(reinterpret_cast<const wchar_t*>(pattern.utf16()), FindExInfoBasic,
                             &entry_, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
        error_ = handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    }
    ~FolderSearch() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    FolderSearch(const FolderSearch&) = delete;
    FolderSearch& operator=(const FolderSearch&) = delete;

    // The system's error; ERROR_NO_MORE_FILES after the last entry.
    DWORD error() const { return error_; }
    const WIN32_FIND_DATAW& entry() const { return entry_; }
    bool next() {
        if (FindNextFileW(handle_, &entry_)) {
            return true;
        }
        error_ = GetLastError();
        return false;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW entry_{};
    DWORD error_ = ERROR_SUCCESS;
};

bool isDotOrDotDot(const wchar_t* name) {
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

#endif

}  // namespace

#ifdef Q_OS_UNIX

std::expected<void, Failure> checkCanRead(const QString& folder) {
    expectOffWindowThread("Opening a folder");
    DIR* directory = opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr) {
        return cannotRead(folder, systemReason(errno));
    }
    closedir(directory);
    return {};
}

std::expected<void, Failure> forEachEntry(
    const QString& folder, Wanted wanted, PathKinds& linkTargets,
    const std::function<void(QString, EntryKind, Visibility, NameSpelling)>& visit) {
    expectOffWindowThread("Reading a folder");
    DIR* directory = opendir(QFile::encodeName(folder).constData());
    if (directory == nullptr) {
        return cannotRead(folder, systemReason(errno));
    }
    const auto visitIfWanted = [&](const char* rawName, EntryKind kind) {
        if (isWanted(kind, wanted)) {
            QString name = QFile::decodeName(rawName);
            const NameSpelling spelling = spellingOf(rawName, name);
            const Visibility visibility =
                rawName[0] == '.' ? Visibility::Hidden : Visibility::Shown;
            visit(std::move(name), kind, visibility, spelling);
        }
    };
    const QString prefix = withTrailingSeparator(folder);
    struct Link {
        QByteArray rawName;
        QString path;
    };
    std::vector<Link> links;
    const int folderFd = dirfd(directory);
    errno = 0;
    while (const dirent* entry = readdir(directory)) {
        if (isDotOrDotDot(entry->d_name)) {
            continue;
        }
        if (const std::optional<EntryKind> kind = kindOf(folderFd, *entry)) {
            visitIfWanted(entry->d_name, *kind);
        } else {
            QString path = prefix + QFile::decodeName(entry->d_name);
            linkTargets.ask(path, std::chrono::steady_clock::now() + kLinkWait);
            links.push_back(Link{entry->d_name, std::move(path)});
        }
        errno = 0;
    }
    const int readError = errno;
    closedir(directory);
    if (readError != 0) {
        return cannotRead(folder, systemReason(readError));
    }
    for (const Link& link : links) {
        visitIfWanted(link.rawName.constData(), kindFromTarget(linkTargets.answer(link.path)));
    }
    return {};
}

#else

std::expected<void, Failure> checkCanRead(const QString& folder) {
    expectOffWindowThread("Opening a folder");
    const FolderSearch search(folder);
    // An empty drive root has no entries at all, not even "." and "..".
    if (search.error() != ERROR_SUCCESS && search.error() != ERROR_FILE_NOT_FOUND) {
        return cannotRead(folder, windowsReason(search.error()));
    }
    return {};
}

// Windows names are UTF-16 text already: every name is spelled exactly. A
// link (a reparse point) comes with its own attributes, its target untouched.
std::expected<void, Failure> forEachEntry(
    const QString& folder, Wanted wanted, [[maybe_unused]] PathKinds& linkTargets,
    const std::function<void(QString, EntryKind, Visibility, NameSpelling)>& visit) {
    expectOffWindowThread("Reading a folder");
    FolderSearch search(folder);
    if (search.error() == ERROR_FILE_NOT_FOUND) {
        return {};
    }
    if (search.error() != ERROR_SUCCESS) {
        return cannotRead(folder, windowsReason(search.error()));
    }
    do {
        const WIN32_FIND_DATAW& entry = search.entry();
        if (isDotOrDotDot(entry.cFileName)) {
            continue;
        }
        const DWORD attributes = entry.dwFileAttributes;
        const EntryKind kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder
                               : (attributes & FILE_ATTRIBUTE_SYSTEM) != 0  ? EntryKind::Special
                                                                           : EntryKind::RegularFile;
        if (isWanted(kind, wanted)) {
            const Visibility visibility =
                (attributes & FILE_ATTRIBUTE_HIDDEN) != 0 ? Visibility::Hidden : Visibility::Shown;
            visit(QString::fromWCharArray(entry.cFileName), kind, visibility, NameSpelling::Exact);
        }
    } while (search.next());
    if (search.error() != ERROR_NO_MORE_FILES) {
        return cannotRead(folder, windowsReason(search.error()));
    }
    return {};
}

#endif

}  // namespace platform::folder_reader

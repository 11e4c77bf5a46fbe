#include "platform/system/temporary_file.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <string>
#include <utility>

#ifdef Q_OS_UNIX
#include "platform/system/file_descriptor.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <qt_windows.h>
#endif

namespace platform {
namespace {

constexpr qsizetype kSuffixLength = 6;
// A name made up of random letters may be taken; so many never all are.
constexpr int kNameAttempts = 100;

// Between the target's name and the random letters: no player gives a file
// a name with it, so the clean-up can tell the program's own files apart.
const QString kMark = QStringLiteral(".party-generator-save-");

const QString kNotAnOrdinaryFile =
    QStringLiteral("This is a pipe, socket or device, not a file: nothing was written to it");
const QString kReadOnly = QStringLiteral("Nothing was written: the file is read-only");

#ifdef Q_OS_UNIX
// NAME_MAX of the common file systems, in bytes of the encoded name.
constexpr qsizetype kLongestName = 255;

qsizetype nameLength(const QString& name) {
    return QFile::encodeName(name).size();
}
#else
// In UTF-16 code units.
constexpr qsizetype kLongestName = 255;

qsizetype nameLength(const QString& name) {
    return name.size();
}
#endif

// The start of every temporary name for a file named `target`: hidden on
// Linux by its dot, and marked.
QString stemFor(QString target) {
    while (!target.isEmpty() && nameLength(u'.' + target + kMark) + kSuffixLength > kLongestName) {
        target.chop(target.size() >= 2 && target.back().isLowSurrogate() ? 2 : 1);
    }
    return u'.' + target + kMark;
}

QString randomSuffix() {
    static constexpr char kCharacters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (qsizetype i = 0; i < kSuffixLength; ++i) {
        suffix += QLatin1Char(
            kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters - 1))]);
    }
    return suffix;
}

bool isSuffix(QStringView text) {
    return text.size() == kSuffixLength && std::ranges::all_of(text, [](QChar c) {
               return c.unicode() < 128 && c.isLetterOrNumber();
           });
}

// A name stemFor and randomSuffix make, for any target.
bool isTemporaryName(QStringView name) {
    return name.size() > 1 + kMark.size() + kSuffixLength && name.startsWith(u'.') &&
           isSuffix(name.last(kSuffixLength)) && name.chopped(kSuffixLength).endsWith(kMark);
}

QString temporaryPathFor(const QString& target) {
    const QFileInfo info(target);
    return QDir(info.path()).filePath(stemFor(info.fileName()) + randomSuffix());
}

#ifdef Q_OS_UNIX

std::unexpected<Failure> failed(int errorNumber) {
    return std::unexpected(Failure{systemReason(errorNumber)});
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

// An ordinary file's permissions for the file that replaces it.
std::expected<void, Failure> takeOnPermissionsOf(const QString& target, int fd) {
    struct stat status{};
    if (::lstat(encoded(target).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return {};
    }
    if (::fchmod(fd, status.st_mode & 07777) != 0) {
        return failed(errno);
    }
    return {};
}

// A file that no copy of the program holds locked is no longer written.
void removeIfAbandoned(const QString& path) {
    const FileDescriptor file(::open(encoded(path).constData(),
                                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status{};
    if (file.isOpen() && ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
        ::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
        ::unlink(encoded(path).constData());
    }
}

#else

HANDLE handleOf(qintptr handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::unexpected<Failure> failed(DWORD error) {
    return std::unexpected(Failure{windowsReason(error)});
}

// The path as Windows takes it, also when it is longer than MAX_PATH.
std::wstring win32Path(const QString& path) {
    QString native = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (native.size() >= MAX_PATH - 1) {
        native = native.startsWith(QStringLiteral("\\\\"))
                     ? QStringLiteral("\\\\?\\UNC\\") + native.sliced(2)
                     : QStringLiteral("\\\\?\\") + native;
    }
    return native.toStdWString();
}

// A file being written is held open, and this open asks that nobody else
// have it open: it works only on a file no copy holds. Closing it deletes
// the file.
void removeIfAbandoned(const QString& path) {
    const HANDLE file =
        CreateFileW(win32Path(path).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

// Windows takes a device's name (NUL, COM1, also with an extension on
// older versions) for the device in every folder, and names its full path
// \\.\NUL.
bool namesADevice(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size, L'\0');
    return size > 0 && GetFullPathNameW(path.c_str(), size, full.data(), nullptr) > 0 &&
           full.starts_with(L"\\\\.\\");
}

#endif

}  // namespace

TemporaryFile::TemporaryFile(QString path, QString target, qintptr handle)
    : path_(std::move(path)), target_(std::move(target)), handle_(handle) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)),
      target_(std::move(other.target_)),
      handle_(std::exchange(other.handle_, -1)),
      replaced_(std::exchange(other.replaced_, true)) {}

TemporaryFile::~TemporaryFile() {
    close();
    if (!replaced_) {
#ifdef Q_OS_UNIX
        ::unlink(encoded(path_).constData());
#else
        DeleteFileW(win32Path(path_).c_str());
#endif
    }
}

#ifdef Q_OS_UNIX

std::expected<void, Failure> checkReplaceable(const QString& target) {
    struct stat status{};
    if (::lstat(encoded(target).constData(), &status) != 0 || S_ISLNK(status.st_mode) ||
        S_ISDIR(status.st_mode)) {
        return {};
    }
    if (!S_ISREG(status.st_mode)) {
        return std::unexpected(Failure{kNotAnOrdinaryFile});
    }
    // Asked of the system for this user, as opening it would: root may
    // write to any file, and access lists and immutable files count too.
    if (::faccessat(AT_FDCWD, encoded(target).constData(), W_OK,
                    AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0 &&
        (errno == EACCES || errno == EPERM)) {
        return std::unexpected(Failure{kReadOnly});
    }
    return {};
}

std::expected<TemporaryFile, Failure> TemporaryFile::createFor(const QString& target) {
    if (auto replaceable = checkReplaceable(target); !replaceable) {
        return std::unexpected(replaceable.error());
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = temporaryPathFor(target);
        FileDescriptor file(::open(encoded(path).constData(),
                                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                                   0666));
        if (!file.isOpen() && errno == EEXIST) {
            continue;
        }
        if (!file.isOpen()) {
            return failed(errno);
        }
        // The lock tells other copies that this is no leftover. One of them
        // may have taken it for one in the moment before it was locked.
        struct stat status{};
        if (::flock(file.get(), LOCK_EX) == 0 && ::fstat(file.get(), &status) == 0 &&
            status.st_nlink == 0) {
            continue;
        }
        TemporaryFile made(path, target, file.release());
        if (auto permitted = takeOnPermissionsOf(target, int(made.handle_)); !permitted) {
            return std::unexpected(permitted.error());
        }
        return made;
    }
    return failed(EEXIST);
}

void TemporaryFile::close() {
    if (handle_ >= 0) {
        ::close(int(std::exchange(handle_, -1)));
    }
}

std::expected<void, Failure> TemporaryFile::write(const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t put =
            ::write(int(handle_), bytes.constData() + written, bytes.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return failed(errno);
        }
        written += put;
    }
    if (::fsync(int(handle_)) != 0) {
        return failed(errno);
    }
    return {};
}

std::expected<void, Failure> TemporaryFile::replaceTarget() {
    // Renamed while still locked, so that no other copy removes it first.
    if (::rename(encoded(path_).constData(), encoded(target_).constData()) != 0) {
        return failed(errno);
    }
    replaced_ = true;
    close();
    return {};
}

#else

std::expected<void, Failure> checkReplaceable(const QString& target) {
    const std::wstring path = win32Path(target);
    if (namesADevice(path)) {
        return std::unexpected(Failure{kNotAnOrdinaryFile});
    }
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const DWORD linkOrFolder = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & linkOrFolder) == 0 &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return std::unexpected(Failure{kReadOnly});
    }
    return {};
}

std::expected<TemporaryFile, Failure> TemporaryFile::createFor(const QString& target) {
    if (auto replaceable = checkReplaceable(target); !replaceable) {
        return std::unexpected(replaceable.error());
    }
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = temporaryPathFor(target);
        // Held open until it has been renamed. Others may read it, and
        // rename it (MoveFileEx asks for that), but not delete it: a
        // removeIfAbandoned elsewhere fails on it.
        const HANDLE file =
            CreateFileW(win32Path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
                continue;
            }
            return failed(error);
        }
        return TemporaryFile(path, target, reinterpret_cast<qintptr>(file));
    }
    return failed(ERROR_FILE_EXISTS);
}

void TemporaryFile::close() {
    if (handle_ != -1) {
        CloseHandle(handleOf(std::exchange(handle_, -1)));
    }
}

std::expected<void, Failure> TemporaryFile::write(const QByteArray& bytes) {
    qsizetype written = 0;
    while (written < bytes.size()) {
        DWORD put = 0;
        const DWORD chunk = DWORD(std::min<qsizetype>(bytes.size() - written, 1 << 20));
        if (!WriteFile(handleOf(handle_), bytes.constData() + written, chunk, &put, nullptr)) {
            return failed(GetLastError());
        }
        written += put;
    }
    if (!FlushFileBuffers(handleOf(handle_))) {
        return failed(GetLastError());
    }
    return {};
}

std::expected<void, Failure> TemporaryFile::replaceTarget() {
    const std::wstring target = win32Path(target_);
    // A link to a folder (a junction or a folder's symbolic link) is a folder
    // entry that a file cannot be renamed over; removing it leaves the folder
    // it leads to alone.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const DWORD folderLink = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & folderLink) == folderLink &&
        !RemoveDirectoryW(target.c_str())) {
        return failed(GetLastError());
    }
    // Renamed while still held open, so that no other copy removes it first.
    if (!MoveFileExW(win32Path(path_).c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return failed(GetLastError());
    }
    replaced_ = true;
    close();
    return {};
}

#endif

void removeLeftoversFor(const QString& target) {
    QDirIterator entries(QFileInfo(target).path(),
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (isTemporaryName(entries.fileName())) {
            removeIfAbandoned(path);
        }
    }
}

}  // namespace platform

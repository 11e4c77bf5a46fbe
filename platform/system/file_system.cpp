#include "platform/system/file_system.h"

#include "platform/system/control_characters.h"
#include "platform/system/window_thread.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <utility>

#ifdef Q_OS_WIN
#include <direct.h>
#endif

namespace platform {
namespace {

std::unexpected<Failure> failureFrom(const std::error_code& error) {
    return std::unexpected(Failure{QString::fromStdString(error.message())});
}

}  // namespace

QString withTrailingSeparator(const QString& folder) {
    const bool endsWithSeparator =
        folder.endsWith(u'/') || (QDir::separator() == u'\\' && folder.endsWith(u'\\'));
    return endsWithSeparator ? folder : folder + u'/';
}

QString normalizedPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

FileSystem::FileSystem(QString programFolder, QString homeFolder)
    : programFolder_(std::move(programFolder)), homeFolder_(std::move(homeFolder)) {}

QString FileSystem::currentFolder() const {
    return QDir::currentPath();
}

std::expected<void, Failure> FileSystem::setCurrentFolder(const QString& path) {
    expectOffWindowThread("Entering a folder");
    std::error_code error;
    std::filesystem::current_path(path.toStdU16String(), error);
    if (error) {
        return failureFrom(error);
    }
    return {};
}

std::expected<void, Failure> FileSystem::makeDriveCurrent([[maybe_unused]] const QString& path) {
    expectOffWindowThread("Making a drive current");
#ifdef Q_OS_WIN
    // "C:/Games" has a drive letter; a network path ("//server/share") has
    // none, and nothing needs to change for it.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QChar letter = absolute.isEmpty() ? QChar() : absolute.front().toUpper();
    if (absolute.size() < 2 || absolute.at(1) != u':' || letter < u'A' || letter > u'Z') {
        return {};
    }
    if (_chdrive(letter.unicode() - u'A' + 1) != 0) {
        return std::unexpected(Failure{QStringLiteral("The drive %1: is not ready.").arg(letter)});
    }
#endif
    return {};
}

std::expected<void, Failure> FileSystem::createFolder(const QString& path) {
    expectOffWindowThread("Making a folder");
    // Windows refuses such names itself; Linux would make a folder nobody
    // can type or see the name of.
    if (containsControlCharacter(QFileInfo(path).fileName())) {
        return std::unexpected(Failure{QStringLiteral(
            "A folder name cannot hold tabs, line breaks or other control characters.")});
    }
    std::error_code error;
    if (std::filesystem::create_directory(path.toStdU16String(), error)) {
        return {};
    }
    if (!error) {
        error = std::make_error_code(std::errc::file_exists);
    }
    return failureFrom(error);
}

}  // namespace platform

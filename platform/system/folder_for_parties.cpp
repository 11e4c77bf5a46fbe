#include "platform/system/folder_for_parties.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

bool isInstalled(const QString& programFolder) {
    return QFileInfo(installMark(programFolder)).isFile();
}

QString userFolderForParties() {
#ifdef Q_OS_WIN
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) {
        return {};
    }
    return documents + u'/' + QCoreApplication::organizationName() + QStringLiteral("/Saves");
#else
    // Empty when the user has no home folder: then "/Saves" must not be made.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty()) {
        return {};
    }
    return data + QStringLiteral("/Saves");
#endif
}

QString folderForParties(const QString& programFolder, const QString& userFolder) {
    if (!isInstalled(programFolder)) {
        return programFolder;
    }
    if (!userFolder.isEmpty()) {
        QDir().mkpath(userFolder);
    }
    return userFolder;
}

QString existingFolderForParties(const QString& programFolder, const QString& userFolder) {
    if (!isInstalled(programFolder)) {
        return programFolder;
    }
    return QFileInfo(userFolder).isDir() ? userFolder : QString();
}

}  // namespace platform

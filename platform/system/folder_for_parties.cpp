#include "platform/system/folder_for_parties.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// The Saves folder in the user's data folder when the program's folder is
// an installed program's; empty when the program's folder is the one.
QString userSavesInstead(const QString& programFolder) {
    // A program folder that is gone (deleted or renamed while the program
    // runs) is no installed program: the caller falls back to the home folder.
    const QFileInfo program(programFolder);
    if (!program.isDir() || program.isWritable()) {
        return {};
    }
    // Empty when the user has no home folder: then "/Saves" must not be made.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dataFolder.isEmpty()) {
        return {};
    }
    return dataFolder + QStringLiteral("/Saves");
}

}  // namespace

QString folderForParties(const QString& programFolder) {
    const QString userSaves = userSavesInstead(programFolder);
    if (userSaves.isEmpty()) {
        return programFolder;
    }
    return QDir().mkpath(userSaves) ? userSaves : programFolder;
}

QString existingFolderForParties(const QString& programFolder) {
    const QString userSaves = userSavesInstead(programFolder);
    if (userSaves.isEmpty()) {
        return programFolder;
    }
    return QFileInfo(userSaves).isDir() ? userSaves : QString();
}

}  // namespace platform

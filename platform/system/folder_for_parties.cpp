#include "platform/system/folder_for_parties.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString folderForParties(const QString& programFolder) {
    // A program folder that is gone (deleted or renamed while the program
    // runs) is no installed program: the caller falls back to the home folder.
    const QFileInfo program(programFolder);
    if (!program.isDir() || program.isWritable()) {
        return programFolder;
    }
    // Empty when the user has no home folder: then "/Saves" must not be made.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (dataFolder.isEmpty()) {
        return programFolder;
    }
    const QString userSaves = dataFolder + QStringLiteral("/Saves");
    return QDir().mkpath(userSaves) ? userSaves : programFolder;
}

}  // namespace platform

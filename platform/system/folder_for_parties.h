#pragma once

#include <QString>

namespace platform {

// The folder named Saves beside the program's folder, where a game folder
// keeps its parties.
inline QString savesBeside(const QString& programFolder) {
    return programFolder + QStringLiteral("/../Saves");
}

// The mark an install leaves beside the program's folder, on every system:
// <prefix>/bin holds the program, <prefix>/share/party-generator/installed
// says that the prefix is an install and no game folder. Whether the user
// may write to the program's folder says nothing: root may write to /usr/bin,
// an administrator to Program Files.
inline QString installMark(const QString& programFolder) {
    return programFolder + QStringLiteral("/../share/party-generator/installed");
}

// Whether the program in `programFolder` is installed: its install mark is
// there.
bool isInstalled(const QString& programFolder);

// Where an installed program keeps the parties of the user who runs it: on
// Windows Documents\Keldrath\Saves, where a player looks for a game's files;
// elsewhere the Saves folder in the user's data folder for this program
// (~/.local/share/Keldrath/party-generator/Saves), beside the rest of what
// Linux games keep per user. Empty when the user has no such folder.
QString userFolderForParties();

// The folder that takes the parties when the Saves folder beside the
// program's folder is missing. For a program in a game folder, the
// program's folder itself. For an installed program (see installMark), never
// its own folder but the user's folder for parties, created when missing;
// should that fail, the folder is returned all the same, and entering it
// fails with the system's reason.
QString folderForParties(const QString& programFolder,
                         const QString& userFolder = userFolderForParties());

// The same folder as long as nothing has to be made for it; empty when the
// user's folder is the one and does not exist yet. For looking at parties,
// which must leave the disk as it is.
QString existingFolderForParties(const QString& programFolder,
                                 const QString& userFolder = userFolderForParties());

}  // namespace platform

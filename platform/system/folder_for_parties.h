#pragma once

#include <QString>

namespace platform {

// The folder named Saves beside the program's folder, where a game folder
// keeps its parties.
inline QString savesBeside(const QString& programFolder) {
    return programFolder + QStringLiteral("/../Saves");
}

// The folder that takes the parties when the Saves folder beside the
// program's folder is missing: the program's folder itself, as in a game
// folder the player unpacked, unless it stands but cannot be written to, as
// for a program installed into /usr/bin. Then it is the Saves folder in the user's
// data folder for this program, created when missing. Should that fail too,
// the program's folder is all there is.
QString folderForParties(const QString& programFolder);

// The same folder as long as nothing has to be made for it; empty when the
// user's Saves folder is the one and does not exist yet. For looking at
// parties, which must leave the disk as it is.
QString existingFolderForParties(const QString& programFolder);

}  // namespace platform

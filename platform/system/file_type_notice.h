#pragma once

#include <QtGlobal>

namespace platform {

// Whether the program tells the desktop that file types changed, for its
// installer: on Windows the installer writes the party file type as plain
// registry values, of which Explorer learns only when told. Elsewhere the
// desktop notices its own file type database change.
#ifdef Q_OS_WIN
inline constexpr bool kAnnouncesFileTypes = true;
#else
inline constexpr bool kAnnouncesFileTypes = false;
#endif

// Tells the desktop's shell that file types changed, so that it shows and
// opens files by their type as now registered. Needs no application object
// or window. Does nothing where `kAnnouncesFileTypes` is false.
void announceFileTypesChanged();

}  // namespace platform

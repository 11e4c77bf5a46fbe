#pragma once

#include <QString>

#include <optional>

namespace platform {

// How the program reaches its user when it starts, as each system has it.

// Whether the program has a terminal to answer on when it is started with a
// question (help, its version) or a wrong command line. A desktop program
// on Windows has none: it answers in a box.
#ifdef Q_OS_WIN
inline constexpr bool kAnswersOnTerminal = false;
#else
inline constexpr bool kAnswersOnTerminal = true;
#endif

// Whether every window already has the icon built into the program file: on
// Windows the .exe's icon resource (IDI_ICON1), which Qt gives each window
// it makes and the system draws at each size from the file. Elsewhere the
// program sets its windows' icon itself.
#ifdef Q_OS_WIN
inline constexpr bool kWindowsTakeTheProgramFilesIcon = true;
#else
inline constexpr bool kWindowsTakeTheProgramFilesIcon = false;
#endif

// Why no window can be shown, when none can: on Linux, no display is named
// (Qt would end the program with an abort and lines of its own). A Windows
// program always has its desktop.
std::optional<QString> missingDisplay();

}  // namespace platform

#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <expected>

namespace platform {
struct Services;
}

// The save dialog keeps its answer in the user's settings, where it
// outlives the program: three keys in section "VALUES" of application
// "COMMONDIALOGS". They are written on the worker of the settings' volume
// while the window's events run, and pending events run before and after
// (platform/system/asking.h); a volume that
// does not answer within 3 seconds fails the write in those words. All
// three keys are written even when one fails; the first failure is passed
// on.
namespace save_dialog::answer_keys {

inline const QString kApplication = QStringLiteral("COMMONDIALOGS");
inline const QString kSection = QStringLiteral("VALUES");
inline const QString kFullName = QStringLiteral("FILENAMEPATH");
inline const QString kName = QStringLiteral("FILENAME");
inline const QString kFolder = QStringLiteral("FILEPATH");

// The full name of a saved answer: the folder, one separator, the name.
QString fullName(const QString& folder, const QString& name);

// Saved: the folder with one trailing separator, the name, and both joined;
// the paths with the system's own separators ("C:\Games\" on Windows).
[[nodiscard]] std::expected<void, platform::Failure> writeChosen(platform::Services& services,
                                                                 const QString& folder,
                                                                 const QString& name);

// Cancelled, or saved without a name: all three keys empty.
[[nodiscard]] std::expected<void, platform::Failure> writeNothingChosen(
    platform::Services& services);

}  // namespace save_dialog::answer_keys

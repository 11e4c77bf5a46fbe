#pragma once

#include "platform/failure.h"

#include <QString>

namespace platform {
class SettingsStore;
}

// The save dialog keeps its answer in the user's settings, where it
// outlives the program: three keys in section "VALUES" of application
// "COMMONDIALOGS". Each write lets pending window events run before and after
// it, as the dialog always has. All three keys are written even when one
// fails; the first failure is passed on.
namespace answer_keys {

inline const QString kApplication = QStringLiteral("COMMONDIALOGS");
inline const QString kSection = QStringLiteral("VALUES");
inline const QString kFullName = QStringLiteral("FILENAMEPATH");
inline const QString kName = QStringLiteral("FILENAME");
inline const QString kFolder = QStringLiteral("FILEPATH");

// The full name of a saved answer: the folder, one separator, the name.
QString fullName(const QString& folder, const QString& name);

// Saved: the folder with one trailing separator, the name, and both joined.
[[nodiscard]] platform::MaybeFailure writeChosen(platform::SettingsStore& settings,
                                                 const QString& folder, const QString& name);

// Cancelled, or saved without a name: all three keys empty.
[[nodiscard]] platform::MaybeFailure writeNothingChosen(platform::SettingsStore& settings);

}  // namespace answer_keys

#pragma once

#include <QString>

namespace platform {
class SettingsStore;
}

// The save dialog hands its answer back through the user's settings, where
// it also outlives the program: three keys in section "VALUES" of
// application "COMMONDIALOGS". Each write lets pending window events run
// before and after it, as the dialog always has.
namespace answer_keys {

inline const QString kApplication = QStringLiteral("COMMONDIALOGS");
inline const QString kSection = QStringLiteral("VALUES");
inline const QString kFullName = QStringLiteral("FILENAMEPATH");
inline const QString kName = QStringLiteral("FILENAME");
inline const QString kFolder = QStringLiteral("FILEPATH");

// Saved: the folder with one trailing separator, the name, and both joined.
void writeChosen(platform::SettingsStore& settings, const QString& folder, const QString& name);

// Cancelled, or saved without a name: all three keys empty.
void writeNothingChosen(platform::SettingsStore& settings);

// The full name of the last answer; empty when there is none.
QString readChosenFullName(const platform::SettingsStore& settings);

}  // namespace answer_keys

#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <expected>
#include <functional>

namespace platform {
struct Services;
}
namespace party {
class PartyModel;
}

namespace main_window {

// Asks for the file name: starting folder, file pattern, caption and a name
// to propose in; the full name chosen (empty when cancelled) or why the
// question failed out.
using AskFileName = std::function<std::expected<QString, platform::Failure>(
    const QString& startFolder, const QString& pattern, const QString& caption,
    const QString& proposedName)>;

enum class SaveOutcome {
    Written,    // the party is in its file; the window may close
    Cancelled,  // the user chose no name; nothing changed
    Failed,     // the user was told why; nothing changed
};

// The save-and-exit command: asks for a name, starting in the Saves folder
// beside the program's folder (or the program's folder itself), completes it
// with ".pty" and writes `party`. A party opened from a file starts the
// question in that file's folder instead, with its name proposed. Every
// failure on the way is shown to the user; the first one then starts over
// once from the program's folder (or, when that cannot be entered, from the
// user's home folder, saying so), with no name proposed.
SaveOutcome SaveAndExit(platform::Services& services, const AskFileName& askFileName,
                        const party::PartyModel& party, const QString& openedFile = {});

}  // namespace main_window

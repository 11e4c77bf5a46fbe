#pragma once

#include "platform/system/failure.h"

#include <QString>

#include <expected>
#include <functional>

namespace platform {
struct Services;
class WaitLook;
}  // namespace platform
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
    Written,  // the party is in its file
    // The user chose no name, or gave up waiting for the disk; the party
    // counts as changed (a write already under way may still end well).
    Cancelled,
    Failed,  // the user was told why; nothing changed
};

// How a save ended, and where the party went.
struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Cancelled;
    QString file;  // the file written, absolute; empty unless written
};

// Asks for a name, starting in the Saves folder beside the program's folder
// (or the program's folder itself), completes it with ".pty" and writes
// `party`. A party that belongs to a file (opened from it, or saved there)
// starts the question in that file's folder instead, with its name proposed.
// Every failure on the way is shown to the user; the first one then starts
// over once from the program's folder (or, when that cannot be entered, from
// the user's home folder, saying so), with no name proposed.
//
// The folders are entered and the file written on the workers of their
// volumes (platform/system/asking.h) while the window waits as `look` says:
// a volume that does not answer in time fails the step with "did not answer
// within 3 seconds", and a wait the user gives up ends the command.
SaveResult AskAndSave(platform::Services& services, platform::WaitLook& look,
                      const AskFileName& askFileName, const party::PartyModel& party,
                      const QString& partyFile = {});

// Writes `party` into `file` without a question, as AskAndSave writes; a
// failure is shown to the user as AskAndSave shows it.
SaveOutcome SaveInto(platform::Services& services, platform::WaitLook& look,
                     const party::PartyModel& party, const QString& file);

}  // namespace main_window

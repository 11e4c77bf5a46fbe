#pragma once

#include "ui/main/rules/ask_and_save.h"

#include <QString>

namespace platform {
struct Services;
class WaitLook;
}  // namespace platform

namespace main_window {

class PartyDocument;

// Saving the party on screen without leaving the program. Save writes it
// straight into the file it belongs to; with none it asks, as Save As does,
// exactly as the save-and-exit command asks (AskAndSave). Either way the file
// written is the party's file from then on, the party on screen counts as
// unchanged, and the history stays, ending the name being typed: undo stops
// at the party as saved. A failure is shown and changes nothing.
//
// A file not named as a party file (".pty", one given on the command line)
// is never written over without a question: there Save asks, and the
// dialog's Enter adds ".pty" to its name.
class SaveCommand {
public:
    // The window waits for the disk as `look` says.
    SaveCommand(platform::Services& services, PartyDocument& document, platform::WaitLook& look);

    // The file Save writes without asking; empty when it asks.
    QString target() const;

    SaveOutcome save(const AskFileName& askFileName);
    SaveOutcome saveAs(const AskFileName& askFileName);

private:
    platform::Services& services_;
    PartyDocument& document_;
    platform::WaitLook& look_;
};

}  // namespace main_window

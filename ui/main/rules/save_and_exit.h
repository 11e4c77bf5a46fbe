#pragma once

#include "ui/main/rules/ask_and_save.h"

namespace platform {
struct Services;
class WaitLook;
}  // namespace platform

namespace main_window {

class PartyDocument;

// The save-and-exit command: asks and saves the document's party as
// AskAndSave does; once the party is written, the caller closes the window.
class SaveAndExit {
public:
    SaveAndExit(platform::Services& services, const PartyDocument& document,
                platform::WaitLook& look);

    SaveOutcome run(const AskFileName& askFileName);

private:
    platform::Services& services_;
    const PartyDocument& document_;
    platform::WaitLook& look_;
};

}  // namespace main_window

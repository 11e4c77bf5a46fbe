#pragma once

#include "ui/main/rules/ask_and_save.h"
#include "ui/main/rules/save_command.h"

#include <QString>

namespace platform {
struct Services;
class ModalPrompts;
class WaitLook;
}  // namespace platform

namespace main_window {

class PartyDocument;

// The question before a changed party on screen gives way to another (one
// opened, or a random one): Save, Discard or Cancel. Save saves the party as
// Save (Ctrl+S) does, asking for a name when it has no file yet, and lets it
// go once it is in its file; a save cancelled or failed keeps it on screen,
// as Cancel does.
class DiscardQuestion {
public:
    DiscardQuestion(platform::Services& services, PartyDocument& document, platform::WaitLook& look,
                    AskFileName askFileName);

    // Whether the party on screen may give way, asked in `text` under
    // `title`.
    bool mayReplace(const QString& text, const QString& title);

private:
    platform::ModalPrompts& prompts_;
    SaveCommand saver_;
    AskFileName askFileName_;
};

}  // namespace main_window

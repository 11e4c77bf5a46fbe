#include "ui/main/rules/save_and_exit.h"

#include "ui/main/rules/party_document.h"

namespace main_window {

SaveAndExit::SaveAndExit(platform::Services& services, const PartyDocument& document,
                         platform::WaitLook& look)
    : services_(services), document_(document), look_(look) {}

SaveOutcome SaveAndExit::run(const AskFileName& askFileName) {
    return AskAndSave(services_, look_, askFileName, document_.party(), document_.path()).outcome;
}

}  // namespace main_window

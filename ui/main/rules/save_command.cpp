#include "ui/main/rules/save_command.h"

#include "party/party_file.h"
#include "platform/system/services.h"
#include "ui/main/rules/party_document.h"

namespace main_window {

SaveCommand::SaveCommand(platform::Services& services, PartyDocument& document,
                         platform::WaitLook& look)
    : services_(services), document_(document), look_(look) {}

QString SaveCommand::target() const {
    return party::hasPartyFileExtension(document_.path()) ? document_.path() : QString();
}

SaveOutcome SaveCommand::save(const AskFileName& askFileName) {
    const QString file = target();
    if (file.isEmpty()) {
        return saveAs(askFileName);
    }
    document_.history().endBurst();
    // The party as written, whatever happens on screen meanwhile.
    const party::PartyModel party = document_.party();
    const SaveOutcome outcome = SaveInto(services_, look_, party, file);
    if (outcome == SaveOutcome::Written) {
        document_.markSaved(file, party);
    }
    return outcome;
}

SaveOutcome SaveCommand::saveAs(const AskFileName& askFileName) {
    document_.history().endBurst();
    const party::PartyModel party = document_.party();
    const SaveResult result = AskAndSave(services_, look_, askFileName, party, document_.path());
    if (result.outcome == SaveOutcome::Written) {
        document_.markSaved(result.file, party);
    }
    return result.outcome;
}

}  // namespace main_window

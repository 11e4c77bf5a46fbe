#include "ui/main/rules/save_command.h"

#include "party/party_file.h"
#include "platform/system/services.h"
#include "ui/main/rules/party_file.h"
#include "ui/main/rules/party_history.h"

namespace main_window {

SaveCommand::SaveCommand(platform::Services& services, PartyFile& file, platform::WaitLook& look)
    : services_(services), file_(file), look_(look) {}

QString SaveCommand::target() const {
    return party::hasPartyFileExtension(file_.path()) ? file_.path() : QString();
}

SaveOutcome SaveCommand::save(PartyHistory& history, const AskFileName& askFileName) {
    const QString file = target();
    if (file.isEmpty()) {
        return saveAs(history, askFileName);
    }
    history.endBurst();
    // The party as written, whatever happens on screen meanwhile.
    const party::PartyModel party = history.party();
    const SaveOutcome outcome = SaveInto(services_, look_, party, file);
    if (outcome == SaveOutcome::Written) {
        file_.saved(file, party);
    }
    return outcome;
}

SaveOutcome SaveCommand::saveAs(PartyHistory& history, const AskFileName& askFileName) {
    history.endBurst();
    const party::PartyModel party = history.party();
    const SaveResult result = AskAndSave(services_, look_, askFileName, party, file_.path());
    if (result.outcome == SaveOutcome::Written) {
        file_.saved(result.file, party);
    }
    return result.outcome;
}

}  // namespace main_window

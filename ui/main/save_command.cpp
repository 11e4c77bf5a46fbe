#include "ui/main/save_command.h"

#include "party/party_file.h"
#include "platform/system/services.h"
#include "ui/main/party_file.h"
#include "ui/main/party_history.h"

namespace main_window {

SaveCommand::SaveCommand(platform::Services& services, PartyFile& file)
    : services_(services), file_(file) {}

QString SaveCommand::target() const {
    return party::hasPartyFileExtension(file_.path()) ? file_.path() : QString();
}

SaveOutcome SaveCommand::save(PartyHistory& history, const AskFileName& askFileName) {
    const QString file = target();
    if (file.isEmpty()) {
        return saveAs(history, askFileName);
    }
    history.endBurst();
    const SaveOutcome outcome = SaveInto(services_.prompts, history.party(), file);
    if (outcome == SaveOutcome::Written) {
        file_.saved(file, history.party());
    }
    return outcome;
}

SaveOutcome SaveCommand::saveAs(PartyHistory& history, const AskFileName& askFileName) {
    history.endBurst();
    const SaveResult result = AskAndSave(services_, askFileName, history.party(), file_.path());
    if (result.outcome == SaveOutcome::Written) {
        file_.saved(result.file, history.party());
    }
    return result.outcome;
}

}  // namespace main_window

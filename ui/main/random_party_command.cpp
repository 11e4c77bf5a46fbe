#include "ui/main/random_party_command.h"

#include "party/random_party.h"
#include "platform/system/modal_prompts.h"
#include "ui/main/party_history.h"

#include <utility>

namespace main_window {
namespace {

bool hasNames(const party::PartyModel& party) {
    for (int k = 0; k < party::kSlotCount; ++k) {
        if (!party.slot(k).name.isEmpty()) {
            return true;
        }
    }
    return false;
}

}  // namespace

RandomPartyCommand::RandomPartyCommand(platform::ModalPrompts& prompts, SeedSource seeds)
    : prompts_(prompts), seeds_(std::move(seeds)) {}

void RandomPartyCommand::run(PartyHistory& history) {
    if (hasNames(history.party()) &&
        prompts_.showMessage(QStringLiteral("Replace the party on screen with a random one?"),
                             platform::MessageStyle::WarningOkCancel,
                             QStringLiteral("Random Party")) != platform::MessageButton::Ok) {
        return;
    }
    history.replaceParty(party::randomParty(seeds_()), QStringLiteral("random party"));
}

}  // namespace main_window

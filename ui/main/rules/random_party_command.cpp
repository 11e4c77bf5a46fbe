#include "ui/main/rules/random_party_command.h"

#include "party/random_party.h"
#include "ui/main/rules/party_document.h"

#include <algorithm>
#include <utility>

namespace main_window {
namespace {

QStringList namesOf(const party::PartyModel& party) {
    QStringList names;
    for (int k = 0; k < party::kSlotCount; ++k) {
        names << party.slot(k).name;
    }
    return names;
}

}  // namespace

RandomPartyCommand::RandomPartyCommand(platform::Services& services, PartyDocument& document,
                                       platform::WaitLook& look, AskFileName askFileName,
                                       SeedSource seeds)
    : document_(document),
      question_(services, document, look, std::move(askFileName)),
      seeds_(std::move(seeds)) {}

void RandomPartyCommand::run() {
    const QStringList names = namesOf(document_.party());
    const bool namesToLose = names != rolledNames_ && !document_.inItsFile() &&
                             std::any_of(names.begin(), names.end(),
                                         [](const QString& name) { return !name.isEmpty(); });
    if (namesToLose &&
        !question_.mayReplace(QStringLiteral("Replace the party on screen with a random one?"),
                              QStringLiteral("Random Party"))) {
        return;
    }
    const party::PartyModel rolled = party::randomParty(seeds_());
    rolledNames_ = namesOf(rolled);
    document_.history().replaceParty(rolled, QStringLiteral("random party"));
}

}  // namespace main_window

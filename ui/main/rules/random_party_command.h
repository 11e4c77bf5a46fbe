#pragma once

#include "ui/main/rules/discard_question.h"

#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform {
struct Services;
class WaitLook;
}  // namespace platform

namespace main_window {

class PartyDocument;

// Where the random parties' seeds come from: the clock in the program, a
// fixed number in a test.
using SeedSource = std::function<std::uint64_t()>;

// Puts a random party in place of the one on screen. Names the player typed
// or opened would be lost, so with such names on screen it asks first; names
// the last roll put there are no loss, and rolling on asks nothing; nor does
// a party that stands as it was opened or saved, which is safe in its file.
// The question offers to save the party first (DiscardQuestion).
class RandomPartyCommand {
public:
    RandomPartyCommand(platform::Services& services, PartyDocument& document,
                       platform::WaitLook& look, AskFileName askFileName, SeedSource seeds);

    // Puts the random party in place of the document's as one step, unless
    // the player keeps the party on screen.
    void run();

private:
    PartyDocument& document_;
    DiscardQuestion question_;
    SeedSource seeds_;
    QStringList rolledNames_;
};

}  // namespace main_window

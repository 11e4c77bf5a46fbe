#pragma once

#include <QStringList>

#include <cstdint>
#include <functional>

namespace platform {
class ModalPrompts;
}

namespace main_window {

class PartyDocument;

// Where the random parties' seeds come from: the clock in the program, a
// fixed number in a test.
using SeedSource = std::function<std::uint64_t()>;

// Puts a random party in place of the one on screen. Names the player typed
// or opened would be lost, so with such names on screen it asks first; names
// the last roll put there are no loss, and rolling on asks nothing; nor does
// a party that stands as it was opened or saved, which is safe in its file.
class RandomPartyCommand {
public:
    RandomPartyCommand(platform::ModalPrompts& prompts, PartyDocument& document, SeedSource seeds);

    // Puts the random party in place of the document's as one step, unless
    // the player keeps the party on screen.
    void run();

private:
    platform::ModalPrompts& prompts_;
    PartyDocument& document_;
    SeedSource seeds_;
    QStringList rolledNames_;
};

}  // namespace main_window

#pragma once

#include "party/party_model.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class ModalPrompts;
}

namespace main_window {

// Where the random parties' seeds come from: the clock in the program, a
// fixed number in a test.
using SeedSource = std::function<std::uint64_t()>;

// Puts a random party in place of the one on screen. Names the player typed
// would be lost, so with any name on screen it asks first.
class RandomPartyCommand {
public:
    RandomPartyCommand(platform::ModalPrompts& prompts, SeedSource seeds);

    // The party to show instead of `onScreen`, or nothing when the player
    // keeps the party on screen.
    std::optional<party::PartyModel> run(const party::PartyModel& onScreen);

private:
    platform::ModalPrompts& prompts_;
    SeedSource seeds_;
};

}  // namespace main_window

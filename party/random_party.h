#pragma once

#include "party/party_model.h"

#include <cstdint>

// A party made up at random, as a starting point the player can edit. It is
// always one the editor could have made by hand: eight different names the
// name boxes take, a class from the options for each, and the eight
// characters on eight different cells. Every class stands in it at least
// kMinOfEachClass times.
namespace party {

inline constexpr int kMinOfEachClass = 2;

// The same seed gives the same party with every compiler and standard library.
PartyModel randomParty(std::uint64_t seed);

// A seed that differs from run to run, taken from the clock.
std::uint64_t clockSeed();

}  // namespace party

#pragma once

#include <QString>

#include <optional>

namespace platform {

// A step that did not work, with the system's reason in plain words.
struct Failure {
    QString reason;
};

// What a step that returns nothing gives back: nothing, or why it failed.
using MaybeFailure = std::optional<Failure>;

}  // namespace platform

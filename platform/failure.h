#pragma once

#include <QString>

#include <expected>
#include <optional>

namespace platform {

// Why a step did not work, with the system's reason in plain words. A step
// that can fail returns std::expected<T, Failure> (std::expected<void,
// Failure> when it gives nothing back): true when it worked, so that every
// check reads the way it runs.
struct Failure {
    QString reason;
};

// Only for Drives::checkReady until it moves to std::expected.
using MaybeFailure = std::optional<Failure>;

}  // namespace platform

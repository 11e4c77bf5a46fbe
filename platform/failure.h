#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace platform {

// A step that did not work, with the system's reason in plain words.
struct Failure {
    QString reason;
};

// What a step that returns nothing gives back: nothing, or why it failed.
using MaybeFailure = std::optional<Failure>;

// What a step that returns a value gives back: the value, or why it failed.
template <typename T>
class [[nodiscard]] OrFailure {
public:
    OrFailure(T value) : content_(std::in_place_index<0>, std::move(value)) {}
    OrFailure(Failure failure) : content_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return content_.index() == 0; }
    const T& value() const { return std::get<0>(content_); }
    const Failure& failure() const { return std::get<1>(content_); }

private:
    std::variant<T, Failure> content_;
};

}  // namespace platform

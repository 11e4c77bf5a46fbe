#include "ui/main/name_validator.h"

#include "party/windows1252.h"

#include <algorithm>

namespace main_window {

QValidator::State NameValidator::validate(QString& input, int& /*position*/) const {
    const bool hasControl = std::any_of(input.cbegin(), input.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
    return !hasControl && party::windows1252::canEncode(input) ? Acceptable : Invalid;
}

}  // namespace main_window

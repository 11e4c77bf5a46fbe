#include "ui/main/name_validator.h"

#include "party/windows1252.h"
#include "platform/control_characters.h"

namespace main_window {

QValidator::State NameValidator::validate(QString& input, int& /*position*/) const {
    return !platform::containsControlCharacter(input) && party::windows1252::canEncode(input)
               ? Acceptable
               : Invalid;
}

}  // namespace main_window

#pragma once

#include "platform/system/modal_prompts.h"

#include <QString>

// The one place where the program shows an error it has caught.
namespace modError {

// Shows `message` in a modal box with the buttons and icon of `style` and
// returns the button the user pressed, so that a caller can offer Retry.
platform::MessageButton ReportError(platform::ModalPrompts& prompts, const QString& message,
                                    const QString& title, platform::MessageStyle style);

}  // namespace modError

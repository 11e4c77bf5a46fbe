#include "ui/errors/mod_error.h"

namespace modError {

platform::MessageButton ReportError(platform::ModalPrompts& prompts, const QString& message,
                                    const QString& title, platform::MessageStyle style) {
    return prompts.showMessage(message, style, title);
}

}  // namespace modError

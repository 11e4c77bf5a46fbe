#include "ui/main/rules/discard_question.h"

#include "platform/system/modal_prompts.h"
#include "platform/system/services.h"

#include <utility>

namespace main_window {

DiscardQuestion::DiscardQuestion(platform::Services& services, PartyDocument& document,
                                 platform::WaitLook& look, AskFileName askFileName)
    : prompts_(services.prompts),
      saver_(services, document, look),
      askFileName_(std::move(askFileName)) {}

bool DiscardQuestion::mayReplace(const QString& text, const QString& title) {
    switch (prompts_.showMessage(text, platform::MessageStyle::WarningSaveDiscardCancel, title)) {
    case platform::MessageButton::Discard:
        return true;
    case platform::MessageButton::Save:
        return saver_.save(askFileName_) == SaveOutcome::Written;
    default:
        return false;
    }
}

}  // namespace main_window

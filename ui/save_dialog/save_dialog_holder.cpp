#include "ui/save_dialog/save_dialog_holder.h"

#include "ui/save_dialog/frm_save.h"

#include <utility>

namespace modFileSys {

SaveDialogHolder::SaveDialogHolder(platform::Services& services) : services_(services) {}

SaveDialogHolder::~SaveDialogHolder() = default;

save_dialog::frmSave& SaveDialogHolder::dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<save_dialog::frmSave>(services_);
        loaded_ = dialog_->state().load();
    }
    return *dialog_;
}

std::expected<void, platform::Failure> SaveDialogHolder::takeLoadOutcome() {
    return std::exchange(loaded_, {});
}

void SaveDialogHolder::unload() {
    dialog_.reset();
    loaded_ = {};
}

}  // namespace modFileSys

#include "ui/save_dialog/drive_list_box.h"

namespace save_dialog {

void DriveListBox::showPopup() {
    emit opening();
    QComboBox::showPopup();
}

}  // namespace save_dialog

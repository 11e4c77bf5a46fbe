#include "ui/save_dialog/drive_list_box.h"

void DriveListBox::showPopup() {
    emit opening();
    QComboBox::showPopup();
}

#pragma once

#include <QComboBox>

namespace save_dialog {

// The drive list: a drop-down that asks for the drives afresh each time it
// opens, so that a stick pulled out or put in since shows as it is now.
// Each entry's data is the drive's root; typing a drive's letter picks it
// also where its name comes first ("Local Disk (C:)").
class DriveListBox final : public QComboBox {
    Q_OBJECT

public:
    explicit DriveListBox(QWidget* parent);

    void showPopup() override;

signals:
    // Before the list opens: the time to fill it.
    void opening();
};

}  // namespace save_dialog

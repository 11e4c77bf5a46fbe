#include "ui/save_dialog/drive_list_box.h"

#include <QStandardItemModel>

namespace save_dialog {
namespace {

// Typing searches the entries' names, then their roots.
class DriveModel final : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override {
        QModelIndexList found = QStandardItemModel::match(start, role, value, hits, flags);
        if (found.isEmpty() && role == Qt::DisplayRole) {
            found = QStandardItemModel::match(start, Qt::UserRole, value, hits, flags);
        }
        return found;
    }
};

}  // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
    setModel(new DriveModel(this));
}

void DriveListBox::showPopup() {
    emit opening();
    QComboBox::showPopup();
}

}  // namespace save_dialog

#include "ui/save_dialog/not_answering_label.h"

namespace save_dialog {

QString notAnsweringLabel(const QString& name) {
    return name + notAnsweringMark();
}

QString notAnsweringMark() {
    return QStringLiteral(" (not answering)");
}

}  // namespace save_dialog

#include "ui/save_dialog/not_answering_label.h"

namespace save_dialog {

QString notAnsweringLabel(const QString& name) {
    return QStringLiteral("%1 (not answering)").arg(name);
}

}  // namespace save_dialog

#include "ui/main/name_box.h"

#include "ui/main/name_validator.h"

#include <QApplication>
#include <QToolTip>

namespace main_window {
namespace {

// Names are stored as one byte per character, at most eight of them. Every
// character the validator lets through is a single UTF-16 unit, so the line
// edit's length limit counts characters.
constexpr int kMaxNameLength = 8;

}  // namespace

NameBox::NameBox(QWidget* parent) : QLineEdit(parent), validator_(new NameValidator(this)) {
    setMaxLength(kMaxNameLength);
    setValidator(validator_);
    connect(this, &QLineEdit::inputRejected, this, &NameBox::explainRefusal);
}

// A refusal the validator did not make comes from the length limit.
void NameBox::explainRefusal() {
    const QString why = validator_->takeRefusal().value_or(
        QStringLiteral("A name holds at most %1 characters.").arg(kMaxNameLength));
    QToolTip::showText(mapToGlobal(rect().bottomLeft()), why, this);
    QApplication::beep();
}

}  // namespace main_window

#include "ui/main/name_validator.h"

#include "party/windows1252.h"
#include "platform/system/control_characters.h"

#include <utility>

namespace main_window {
namespace {

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r';
}

std::optional<QString> refusalOf(const QString& name) {
    if (platform::containsControlCharacter(name)) {
        return QStringLiteral("A name cannot hold tabs or line breaks.");
    }
    for (const char32_t codePoint : name.toUcs4()) {
        if (!party::windows1252::encode(codePoint)) {
            return QStringLiteral(
                       "\u201C%1\u201D cannot be saved: names keep to Western "
                       "European letters.")
                .arg(QString::fromUcs4(&codePoint, 1));
        }
    }
    return std::nullopt;
}

}  // namespace

QValidator::State NameValidator::validate(QString& input, int& position) const {
    // Right after a paste the cursor stands at the end of the pasted text.
    while (position > 0 && position <= input.size() && isLineBreak(input.at(position - 1))) {
        input.remove(position - 1, 1);
        --position;
    }
    refusal_ = refusalOf(input);
    return refusal_ ? Invalid : Acceptable;
}

std::optional<QString> NameValidator::takeRefusal() {
    return std::exchange(refusal_, std::nullopt);
}

}  // namespace main_window

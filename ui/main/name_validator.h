#pragma once

#include <QString>
#include <QValidator>

#include <optional>

namespace main_window {

// Accepts only names the party file can hold as they are: characters of its
// Windows-1252 code page, and no control characters (a pasted tab or line
// break would otherwise end up inside the name). Anything else is refused
// when typed, pasted or dropped, rather than changed when the file is written.
//
// One thing it does change: a line break at the end of what was just pasted
// is dropped, as a name copied from a list or a document often brings one.
class NameValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

    // Why the text last checked was refused, in words for the user; nothing
    // when it was accepted. Taking it clears it.
    std::optional<QString> takeRefusal();

private:
    // validate() is const, and the box asks afterwards why it refused.
    mutable std::optional<QString> refusal_;
};

}  // namespace main_window

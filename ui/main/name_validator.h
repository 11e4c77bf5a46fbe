#pragma once

#include <QValidator>

namespace main_window {

// Accepts only names the party file can hold as they are: characters of its
// Windows-1252 code page, and no control characters (a pasted tab or line
// break would otherwise end up inside the name). Anything else is refused
// when typed, pasted or dropped, rather than changed when the file is written.
class NameValidator final : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

}  // namespace main_window

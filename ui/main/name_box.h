#pragma once

#include <QLineEdit>

namespace main_window {

class NameValidator;

// A character's name box: at most eight characters that the party file can
// hold (see NameValidator). When it refuses what was typed or pasted, it
// says why in a tooltip at the box, with the system's beep, instead of
// failing silently.
class NameBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit NameBox(QWidget* parent);

private:
    void explainRefusal();

    NameValidator* validator_;
};

}  // namespace main_window

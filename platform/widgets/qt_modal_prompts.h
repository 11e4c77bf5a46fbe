#pragma once

#include "platform/system/modal_prompts.h"

#include <QPoint>
#include <QString>

namespace platform {

// The real boxes, shown over the active window.
class QtModalPrompts final : public ModalPrompts {
public:
    MessageButton showMessage(const QString& text, MessageStyle style,
                              const QString& title) override;
    QString askText(const QString& prompt, const QString& title, const QString& proposed,
                    QPoint topLeftTwips) override;
};

}  // namespace platform

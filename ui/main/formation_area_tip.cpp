#include "ui/main/formation_area_tip.h"

#include "party/party_model.h"
#include "platform/widgets/plain_tool_tip.h"
#include "platform/widgets/twips.h"
#include "ui/main/layout.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace main_window {
namespace {

// The rectangle around every cell, in the window's pixels.
QRect formationArea() {
    QRect area;
    for (int i = 0; i < party::kCellCount; ++i) {
        area |= platform::twips::toPixels(layout::coord(i));
    }
    return area;
}

}  // namespace

FormationAreaTip::FormationAreaTip(QWidget& window)
    : QObject(&window), window_(window), area_(formationArea()) {
    window.installEventFilter(this);
}

void FormationAreaTip::setText(const QString& text) {
    text_ = text;
}

// A tooltip asked for on a control without one reaches the window too, at
// the place in the window's own coordinates.
bool FormationAreaTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_ || event->type() != QEvent::ToolTip || text_.isEmpty()) {
        return false;
    }
    const auto& help = static_cast<QHelpEvent&>(*event);
    if (!area_.contains(help.pos())) {
        return false;
    }
    QToolTip::showText(help.globalPos(), platform::plainToolTip(text_), &window_, area_);
    return true;
}

}  // namespace main_window

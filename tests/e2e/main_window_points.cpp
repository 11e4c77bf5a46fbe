// Prints, for tests/e2e/run-scenarios, where the main window's controls are
// to be clicked, from the window's own layout: the centre of each, in pixels
// from the top-left corner of the window's client area. With each formation
// cell comes the label it shows at start-up.
//
//   cell <i> <x> <y> [label]
//   charname <k> <x> <y>
//   save <x> <y>

#include "party/party_model.h"
#include "platform/widgets/twips.h"
#include "ui/main/layout.h"

#include <QPoint>
#include <QRect>
#include <QTextStream>

namespace {

QPoint centre(const QRect& twips) {
    return platform::twips::toPixels(twips).center();
}

}  // namespace

int main() {
    namespace layout = main_window::layout;
    QTextStream out(stdout);
    for (int i = 0; i < party::kCellCount; ++i) {
        const QPoint at = centre(layout::coord(i));
        const QStringView label = party::kStartLabels.at(static_cast<std::size_t>(i));
        out << "cell " << i << ' ' << at.x() << ' ' << at.y();
        if (!label.isEmpty()) {
            out << ' ' << label.toString();
        }
        out << '\n';
    }
    for (int k = 0; k < party::kSlotCount; ++k) {
        const QPoint at = centre(layout::charname(k));
        out << "charname " << k << ' ' << at.x() << ' ' << at.y() << '\n';
    }
    const QPoint save = centre(layout::kSave);
    out << "save " << save.x() << ' ' << save.y() << '\n';
    return 0;
}

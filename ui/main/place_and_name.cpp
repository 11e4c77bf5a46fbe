#include "ui/main/place_and_name.h"

#include "platform/widgets/twips.h"
#include "ui/main/control_name.h"

#include <QWidget>

namespace main_window {

void placeAndName(QWidget& control, const QRect& twips, QStringView name, int index) {
    control.setGeometry(platform::twips::toPixels(twips));
    control.setObjectName(controlName(name, index));
}

}  // namespace main_window

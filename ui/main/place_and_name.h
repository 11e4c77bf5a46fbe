#pragma once

#include <QRect>
#include <QStringView>

class QWidget;

namespace main_window {

// Puts a member of a control array where the layout draws it (`twips` of the
// window's client area) and gives it the array's object name (controlName).
void placeAndName(QWidget& control, const QRect& twips, QStringView name, int index);

}  // namespace main_window

#pragma once

#include "platform/widgets/fitting_font.h"

#include <vector>

class QWidget;

namespace main_window {

// The texts of `window` that must be read in full, each with the width its
// control gives it: the labels and the class lists' items. The layout was
// drawn for a small classic font, so these are narrow; the save button's
// caption has room to spare.
std::vector<platform::TextSpace> fixedTexts(const QWidget& window);

}  // namespace main_window

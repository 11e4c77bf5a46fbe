#pragma once

#include "platform/widgets/fitting_font.h"

#include <QString>

#include <vector>

class QWidget;

namespace main_window {

// The label that names character `slot` (from 0).
QString characterLabel(int slot);

// The texts of the window that must be read in full, each with the width its
// control will give it: the characters' labels and the class lists' items.
// Worked out from the layout before those controls exist, so that the window
// takes its font first and no control is set up twice. The layout was drawn
// for a small classic font, so these are narrow; the save button's caption
// has room to spare.
std::vector<platform::TextSpace> fixedTexts(QWidget& window);

}  // namespace main_window

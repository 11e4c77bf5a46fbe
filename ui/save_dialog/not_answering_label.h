#pragma once

#include <QString>

namespace save_dialog {

// How the folder and file lists show a link whose target does not answer
// (a share that is gone): by its own name, marked so.
QString notAnsweringLabel(const QString& name);

// The mark that ends such an entry: " (not answering)".
QString notAnsweringMark();

}  // namespace save_dialog

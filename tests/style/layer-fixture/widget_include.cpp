// Not built: the layer check's test reads it as a source of the window's
// rules, which link no widgets.
#include <QLineEdit>
#include <QString>
#include <QtWidgets/QWidget>

// Not built: the layer check's test reads it as a source of the window's
// rules, which link no widgets and leave the systems' differences to the
// platform layer.
#include <QLineEdit>
#include <QString>
#include <QtWidgets/QWidget>

#ifdef Q_OS_WIN
#endif

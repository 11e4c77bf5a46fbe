#include "app/program_icon.h"

#include <QDirIterator>

namespace program_icon {
namespace {

QIcon builtIn() {
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/program-icon"), {QStringLiteral("*.png")});
    while (pictures.hasNext()) {
        icon.addFile(pictures.next());
    }
    return icon;
}

}  // namespace

QIcon programIcon(const QString& themeName) {
    return QIcon::fromTheme(themeName, builtIn());
}

}  // namespace program_icon

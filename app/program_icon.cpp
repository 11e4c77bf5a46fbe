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

QIcon programIcon(const QString& themeName, Install install) {
    // Looking an icon up in the theme reads the theme's index files, more
    // work than all the rest of the start-up: a game folder, whose icon
    // cannot be in the theme, does without.
    if (install == Install::GameFolder) {
        return builtIn();
    }
    return QIcon::fromTheme(themeName, builtIn());
}

}  // namespace program_icon

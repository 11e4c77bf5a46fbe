#include "app/program_icon.h"

#include "app/icon_pictures.h"

#include <QImage>
#include <QPixmap>

namespace program_icon {
namespace {

// Plain pixels: reading a picture file would search Qt's image plugins and
// load them, at every start.
QIcon builtIn() {
    QIcon icon;
    for (const Picture& picture : builtInPictures()) {
        icon.addPixmap(QPixmap::fromImage(QImage(picture.rgba, picture.size, picture.size,
                                                 picture.size * 4, QImage::Format_RGBA8888)));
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

#include "ui/save_dialog/new_folder_picture.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace save_dialog {
namespace {

constexpr QColor kGround(120, 136, 160);
constexpr QColor kOutline(0, 0, 0);
constexpr QColor kFolder(255, 224, 64);
constexpr QColor kFolderShade(192, 150, 0);

void paintFolder(QPainter& painter) {
    // The tab on the back, then the body in front of it, each outlined.
    painter.setPen(kOutline);
    painter.setBrush(kFolder);
    painter.drawRect(QRect(1, 5, 6, 2));
    painter.drawRect(QRect(1, 7, 13, 9));
    painter.setPen(kFolderShade);
    painter.drawLine(QPoint(2, 15), QPoint(13, 15));
    painter.drawLine(QPoint(13, 8), QPoint(13, 15));
}

void paintStar(QPainter& painter) {
    // Four strokes crossing at (15, 3): the sparkle that marks "new".
    painter.setPen(kOutline);
    painter.drawLine(QPoint(13, 3), QPoint(17, 3));
    painter.drawLine(QPoint(15, 1), QPoint(15, 5));
    painter.drawLine(QPoint(13, 1), QPoint(17, 5));
    painter.drawLine(QPoint(17, 1), QPoint(13, 5));
}

}  // namespace

QPixmap newFolderPicture() {
    QImage picture(19, 18, QImage::Format_ARGB32);
    picture.fill(kGround);
    QPainter painter(&picture);
    paintFolder(painter);
    paintStar(painter);
    painter.end();
    return QPixmap::fromImage(picture);
}

}  // namespace save_dialog

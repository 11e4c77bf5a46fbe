#include "ui/save_dialog/new_folder_picture.h"

#include <QApplication>
#include <QColor>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace save_dialog {
namespace {

constexpr QColor kGround(120, 136, 160);
constexpr QColor kOutline(0, 0, 0);
constexpr QColor kFolder(255, 224, 64);
constexpr QColor kFolderShade(192, 150, 0);

// Painted in the picture's own pixels (19 x 18), scaled by the painter: the
// areas are whole pixels at any scale, so their edges stay hard.
void paintFolder(QPainter& painter) {
    // The tab on the back, then the body in front of it, each outlined.
    painter.fillRect(QRectF(1, 5, 7, 3), kOutline);
    painter.fillRect(QRectF(2, 6, 5, 1), kFolder);
    painter.fillRect(QRectF(1, 7, 14, 10), kOutline);
    painter.fillRect(QRectF(2, 8, 12, 8), kFolder);
    painter.fillRect(QRectF(2, 15, 12, 1), kFolderShade);
    painter.fillRect(QRectF(13, 8, 1, 8), kFolderShade);
}

void paintStar(QPainter& painter, qreal scale) {
    // Four strokes crossing at pixel (15, 3): the sparkle that marks "new".
    // At the picture's own size the slanted ones are steps of single pixels;
    // larger, they are drawn as smooth lines over the same pixels.
    painter.fillRect(QRectF(13, 3, 5, 1), kOutline);
    painter.fillRect(QRectF(15, 1, 1, 5), kOutline);
    if (scale > 1) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kOutline, 1, Qt::SolidLine, Qt::SquareCap));
        painter.drawLine(QPointF(13.5, 1.5), QPointF(17.5, 5.5));
        painter.drawLine(QPointF(17.5, 1.5), QPointF(13.5, 5.5));
        return;
    }
    for (int step = 0; step < 5; ++step) {
        painter.fillRect(QRectF(13 + step, 1 + step, 1, 1), kOutline);
        painter.fillRect(QRectF(17 - step, 1 + step, 1, 1), kOutline);
    }
}

QPixmap paintedAt(const QSize& size) {
    const qreal scale = std::min(qreal(size.width()) / kNewFolderPictureSize.width(),
                                 qreal(size.height()) / kNewFolderPictureSize.height());
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.fillRect(QRectF(QPointF(0, 0), kNewFolderPictureSize), kGround);
    paintFolder(painter);
    paintStar(painter, scale);
    painter.end();
    return QPixmap::fromImage(picture);
}

// Qt asks an icon for the device pixels it will show; this paints them.
class NewFolderEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    // A disabled button greys its picture the style's way.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        const QPixmap painted = paintedAt(size);
        if (mode == QIcon::Normal) {
            return painted;
        }
        const QStyleOption option;
        return QApplication::style()->generatedIconPixmap(mode, painted, &option);
    }

    QIconEngine* clone() const override { return new NewFolderEngine; }
};

}  // namespace

QIcon newFolderPicture() {
    return QIcon(new NewFolderEngine);
}

}  // namespace save_dialog

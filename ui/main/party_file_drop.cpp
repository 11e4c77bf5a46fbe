#include "ui/main/party_file_drop.h"

#include "party/party_file.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace main_window {

std::optional<QString> partyFileIn(const QMimeData& dragged) {
    const QList<QUrl> urls = dragged.urls();
    if (urls.size() != 1 || !urls.front().isLocalFile()) {
        return std::nullopt;
    }
    const QString path = urls.front().toLocalFile();
    if (!party::hasPartyFileExtension(path)) {
        return std::nullopt;
    }
    return path;
}

PartyFileDrop::PartyFileDrop(QWidget& window) : QObject(&window) {
    window.setAcceptDrops(true);
    window.installEventFilter(this);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->acceptDrops()) {
            control->installEventFilter(this);
        }
    }
}

bool PartyFileDrop::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    auto& drag = static_cast<QDropEvent&>(*event);
    // Files are never text for a name box; anything else is left to the
    // control.
    if (!drag.mimeData()->hasUrls()) {
        return false;
    }
    const std::optional<QString> file = partyFileIn(*drag.mimeData());
    if (!file) {
        drag.ignore();
        return true;
    }
    drag.setDropAction(Qt::CopyAction);
    drag.accept();
    if (type == QEvent::Drop) {
        emit dropped(*file);
    }
    return true;
}

}  // namespace main_window

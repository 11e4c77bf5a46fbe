#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QMimeData;
class QWidget;

namespace main_window {

// The one local party file (".pty", in any case) among what is dragged;
// nothing for several files, a file of another kind, or anything not a local
// file.
std::optional<QString> partyFileIn(const QMimeData& dragged);

// Lets a party file be dropped anywhere on a window. Installed on the window
// and on each of its controls that take drops of their own (the text
// boxes), it accepts a drag of one local party file and reports the file
// when it is dropped; a drag of other files is refused, so no drop cursor
// shows. Dragged text still reaches the name boxes.
class PartyFileDrop final : public QObject {
    Q_OBJECT

public:
    explicit PartyFileDrop(QWidget& window);

signals:
    void dropped(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace main_window

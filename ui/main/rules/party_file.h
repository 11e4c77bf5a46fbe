#pragma once

#include "party/party_model.h"

#include <QObject>
#include <QString>

namespace main_window {

// The file the party on screen belongs to: the one it was opened from or
// last saved to in this run. With it the party as it stood then, to tell
// whether the party on screen has changed since: a change undone by hand is
// none. Opening and saving both set it; the start-up party belongs to no
// file and counts as unchanged while it stands as it started.
class PartyFile final : public QObject {
    Q_OBJECT

public:
    explicit PartyFile(QObject* parent = nullptr);

    // Absolute; empty while the party belongs to no file.
    const QString& path() const { return path_; }

    bool changed(const party::PartyModel& onScreen) const;
    // Whether `onScreen` stands as it was opened from or last saved into
    // its file: safe there, whatever happens to it on screen.
    bool inItsFile(const party::PartyModel& onScreen) const;

    void opened(const QString& path, const party::PartyModel& party);
    void saved(const QString& path, const party::PartyModel& party);

signals:
    // The party belongs to another file now.
    void pathChanged(const QString& path);

private:
    void belongTo(const QString& path, const party::PartyModel& party);

    QString path_;
    party::PartyModel unchanged_;
};

}  // namespace main_window

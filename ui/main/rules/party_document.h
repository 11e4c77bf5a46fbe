#pragma once

#include "party/party_model.h"
#include "ui/main/rules/party_history.h"

#include <QObject>
#include <QString>

namespace main_window {

// The party the program has, as one document: the party with its undo
// history (PartyHistory), and the file it belongs to, the one it was opened
// from or last saved to in this run. With the file, the party as it stood
// then, to tell whether the party has changed since: a change undone by hand
// is none. The start-up party belongs to no file and counts as unchanged
// while it stands as it started.
//
// A window shows the party and passes the user's edits in through history();
// every command that opens, saves or replaces the party takes the document.
class PartyDocument final : public QObject {
    Q_OBJECT

public:
    explicit PartyDocument(QObject* parent = nullptr);

    const party::PartyModel& party() const { return history_.party(); }
    PartyHistory& history() { return history_; }
    const PartyHistory& history() const { return history_; }

    // Absolute; empty while the party belongs to no file.
    const QString& path() const { return path_; }
    // Whether the party has changed since it was opened, saved or started.
    bool changed() const;
    // Whether the party stands as it was opened from or last saved into its
    // file: safe there, whatever happens to it on screen.
    bool inItsFile() const;

    // `party`, read from `path`, takes the place of the one here with a
    // history of its own: nothing to undo, and unchanged.
    void open(const QString& path, const party::PartyModel& party);
    // `written` went into `path`, which the party belongs to from now on. The
    // history stays: undo goes on past the save. `written` is the party as it
    // was handed to the disk, whatever the screen did while the disk was
    // waited for.
    void markSaved(const QString& path, const party::PartyModel& written);

signals:
    // The party belongs to another file now.
    void pathChanged(const QString& path);
    // The party was written into `path`.
    void saved(const QString& path);

private:
    void belongTo(const QString& path, const party::PartyModel& party);

    PartyHistory history_;
    QString path_;
    party::PartyModel unchanged_;
};

}  // namespace main_window

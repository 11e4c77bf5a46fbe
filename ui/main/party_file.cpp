#include "ui/main/party_file.h"

namespace main_window {

PartyFile::PartyFile(QObject* parent) : QObject(parent) {}

bool PartyFile::changed(const party::PartyModel& onScreen) const {
    return !onScreen.samePartyAs(unchanged_);
}

bool PartyFile::savedHere(const party::PartyModel& onScreen) const {
    return saved_ && !changed(onScreen);
}

void PartyFile::opened(const QString& path, const party::PartyModel& party) {
    belongTo(path, party, false);
}

void PartyFile::saved(const QString& path, const party::PartyModel& party) {
    belongTo(path, party, true);
}

void PartyFile::belongTo(const QString& path, const party::PartyModel& party, bool saved) {
    unchanged_ = party;
    saved_ = saved;
    if (path != path_) {
        path_ = path;
        emit pathChanged(path_);
    }
}

}  // namespace main_window

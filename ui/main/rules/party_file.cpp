#include "ui/main/rules/party_file.h"

namespace main_window {

PartyFile::PartyFile(QObject* parent) : QObject(parent) {}

bool PartyFile::changed(const party::PartyModel& onScreen) const {
    return !onScreen.samePartyAs(unchanged_);
}

bool PartyFile::inItsFile(const party::PartyModel& onScreen) const {
    return !path_.isEmpty() && !changed(onScreen);
}

void PartyFile::opened(const QString& path, const party::PartyModel& party) {
    belongTo(path, party);
}

void PartyFile::saved(const QString& path, const party::PartyModel& party) {
    belongTo(path, party);
}

void PartyFile::belongTo(const QString& path, const party::PartyModel& party) {
    unchanged_ = party;
    if (path != path_) {
        path_ = path;
        emit pathChanged(path_);
    }
}

}  // namespace main_window

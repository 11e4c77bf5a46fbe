#include "ui/main/rules/party_document.h"

namespace main_window {

PartyDocument::PartyDocument(QObject* parent) : QObject(parent) {}

bool PartyDocument::changed() const {
    return !party().samePartyAs(unchanged_);
}

bool PartyDocument::inItsFile() const {
    return !path_.isEmpty() && !changed();
}

void PartyDocument::open(const QString& path, const party::PartyModel& party) {
    history_.open(party);
    belongTo(path, history_.party());
}

void PartyDocument::markSaved(const QString& path, const party::PartyModel& written) {
    belongTo(path, written);
    emit saved(path);
}

void PartyDocument::belongTo(const QString& path, const party::PartyModel& party) {
    unchanged_ = party;
    if (path != path_) {
        path_ = path;
        emit pathChanged(path_);
    }
}

}  // namespace main_window

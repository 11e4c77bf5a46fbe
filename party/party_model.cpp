#include "party/party_model.h"

#include <utility>

namespace party {

PartyModel::PartyModel(const std::array<QStringView, kCellCount>& labels) {
    for (auto& slot : slots_) {
        slot.class_ = kClassOptions.front().toString();
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        cells_[i] = FormationCell{cellX.at(i), cellY.at(i), labels.at(i).toString()};
    }
}

std::vector<CellUpdate> PartyModel::pressCell(int i) {
    if (selectedCell_ == kNoCell) {
        selectedCell_ = i;
        return {CellUpdate{i, CellLook::Selected}};
    }
    exchangeLabels(selectedCell_, i);
    return clearSelection();
}

std::vector<CellUpdate> PartyModel::clearSelection() {
    const int s = std::exchange(selectedCell_, kNoCell);
    if (s == kNoCell) {
        return {};
    }
    return {CellUpdate{s, CellLook::Normal}};
}

void PartyModel::exchangeLabels(int a, int b) {
    std::swap(cells_.at(static_cast<std::size_t>(a)).label,
              cells_.at(static_cast<std::size_t>(b)).label);
}

void PartyModel::takePartyOf(const PartyModel& other) {
    slots_ = other.slots_;
    cells_ = other.cells_;
    selectedCell_ = kNoCell;
}

std::vector<int> PartyModel::cellsLabelled(QStringView label) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].label == label) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

}  // namespace party

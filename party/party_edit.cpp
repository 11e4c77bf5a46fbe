/*
 * Decides, undoes and carries out party edits held in a variant. exchangeOnPress turns a cell
 * press into an exchange with the selected cell. inverse builds the edit that undoes another.
 * applyEdit performs an edit on the model and returns the cell updates that clearing the selection
 * produced. Overloaded lets each of the three std::visit calls give one lambda per alternative.
 */
#include "party/party_edit.h"

namespace party {
namespace {

// Inherits each lambda's call operator, so std::visit calls the one matching the held alternative.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

}  // namespace

std::optional<CellExchange> exchangeOnPress(const PartyModel& model, int cell) {
    const int selected = model.selectedCell();
    // Two cells that show the same (both empty) exchange nothing.
    if (selected == kNoCell || model.cell(selected).label == model.cell(cell).label) {
        return std::nullopt;
    }
    return CellExchange{selected, cell};
}

PartyEdit inverse(const PartyEdit& edit) {
    return std::visit(Overloaded{
                          [](const CellExchange& exchange) -> PartyEdit { return exchange; },
                          [](const NameChange& change) -> PartyEdit {
                              // Before and after swap places, so applying the inverse sets the old
                              // value back.
                              return NameChange{change.slot, change.after, change.before};
                          },
                          [](const ClassChange& change) -> PartyEdit {
                              return ClassChange{change.slot, change.after, change.before};
                          },
                          [](const PartyReplacement& replacement) -> PartyEdit {
                              return PartyReplacement{replacement.after, replacement.before};
                          },
                      },
                      edit);
}

std::vector<CellUpdate> applyEdit(PartyModel& model, const PartyEdit& edit) {
    return std::visit(Overloaded{
                          [&model](const CellExchange& exchange) {
                              // Only the updates from clearing the selection are returned. The
                              // exchanged labels add none, and name and class changes return an
                              // empty list.
                              std::vector<CellUpdate> updates = model.clearSelection();
                              model.exchangeLabels(exchange.first, exchange.second);
                              return updates;
                          },
                          [&model](const NameChange& change) {
                              model.setName(change.slot, change.after);
                              return std::vector<CellUpdate>{};
                          },
                          [&model](const ClassChange& change) {
                              model.setClass(change.slot, change.after);
                              return std::vector<CellUpdate>{};
                          },
                          [&model](const PartyReplacement& replacement) {
                              std::vector<CellUpdate> updates = model.clearSelection();
                              model.takePartyOf(replacement.after);
                              return updates;
                          },
                      },
                      edit);
}

}  // namespace party

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

namespace party {

inline constexpr int kSlotCount = 8;
inline constexpr int kCellCount = 19;
inline constexpr int kNoCell = -1;

// A name is stored as one byte per character, and a name box takes at most
// this many characters.
inline constexpr int kMaxNameLength = 8;

// Every slot offers the same choices, in this order; the first is the default.
inline constexpr std::array<QStringView, 2> kClassOptions{u"fighter", u"mage"};

// The formation is a hexagon of radius 2. Cells are numbered column by column
// from the left, each column from the top; the odd columns sit half a row lower
// when drawn, so their rows run from -2 to 1.
// clang-format off
inline constexpr std::array<std::int32_t, kCellCount> cellX{
    -2, -2, -2, -1, -1, -1, -1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2};
inline constexpr std::array<std::int32_t, kCellCount> cellY{
    -1, 0, 1, -2, -1, 0, 1, -2, -1, 0, 1, 2, -2, -1, 0, 1, -1, 0, 1};
// clang-format on

// The formation's middle, where the keyboard enters it.
inline constexpr int kCentreCell = 9;
static_assert(cellX.at(kCentreCell) == 0 && cellY.at(kCentreCell) == 0);

struct CharacterSlot {
    QString name;
    QString class_;

    friend bool operator==(const CharacterSlot&, const CharacterSlot&) = default;
};

struct FormationCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    QString label;  // empty, or the number of the character standing here

    friend bool operator==(const FormationCell&, const FormationCell&) = default;
};

enum class CellLook { Selected, Normal };

// A cell whose colours change after a press, in the order reported. Who
// stands on the cells a view reads from the party itself.
struct CellUpdate {
    int cell = kNoCell;
    CellLook look = CellLook::Normal;

    friend bool operator==(const CellUpdate&, const CellUpdate&) = default;
};

// Where the eight characters stand when the program starts.
// clang-format off
inline constexpr std::array<QStringView, kCellCount> kStartLabels{
    u"4", u"", u"", u"2", u"", u"", u"7", u"1", u"", u"6",
    u"", u"", u"3", u"", u"", u"8", u"5", u"", u""};
// clang-format on

class PartyModel {
public:
    // The start-up party: default names and classes, the formation's cells
    // labelled as given, nothing selected.
    explicit PartyModel(const std::array<QStringView, kCellCount>& labels = kStartLabels);

    const CharacterSlot& slot(int k) const { return slots_.at(static_cast<std::size_t>(k)); }
    void setName(int k, const QString& name) { slots_.at(static_cast<std::size_t>(k)).name = name; }
    void setClass(int k, const QString& class_) {
        slots_.at(static_cast<std::size_t>(k)).class_ = class_;
    }

    const FormationCell& cell(int i) const { return cells_.at(static_cast<std::size_t>(i)); }
    int selectedCell() const { return selectedCell_; }

    // Select-and-exchange: the first press selects a cell, the second press
    // exchanges the labels of the selected cell and the pressed one (a cell
    // exchanged with itself only loses its selection).
    std::vector<CellUpdate> pressCell(int i);

    // Takes the selection away, as a press does before an exchange: the
    // selected cell, if any, gets the normal look again.
    std::vector<CellUpdate> clearSelection();

    // Exchanges the labels of two cells, whatever is selected.
    void exchangeLabels(int a, int b);

    // Takes the other party's names, classes and formation; nothing is
    // selected afterwards.
    void takePartyOf(const PartyModel& other);

    // The cells whose label is exactly `label`, in ascending order.
    std::vector<int> cellsLabelled(QStringView label) const;

    // The same names, classes and formation; which cell is selected is no
    // part of the party.
    bool samePartyAs(const PartyModel& other) const {
        return slots_ == other.slots_ && cells_ == other.cells_;
    }

private:
    std::array<CharacterSlot, kSlotCount> slots_;
    std::array<FormationCell, kCellCount> cells_;
    int selectedCell_ = kNoCell;
};

}  // namespace party

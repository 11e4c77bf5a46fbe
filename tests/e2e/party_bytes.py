"""The party a scenario expects, and the bytes of its .pty file.

The file's layout and the formation's cells are written out here rather than
taken from the program, so that what the program writes is checked against
an account of its own.
"""

import struct
from dataclasses import dataclass, field, replace

SLOT_COUNT = 8
CLASSES = ("fighter", "mage")

# One record per character, in slot order, little-endian, no header: the
# column and row of its cell, its name, bytes the game expects as they are,
# its class. Texts are Windows-1252, padded with zeros to nine bytes.
RECORD = struct.Struct("<ii9s44s9s")
FIXED_BYTES = b"\x01" + bytes(11) + b"\x0a" + bytes(31)
FILE_SIZE = SLOT_COUNT * RECORD.size

# The game's column and row of each formation cell, in the program's order.
CELLS = ((-2, -1), (-2, 0), (-2, 1), (-1, -2), (-1, -1), (-1, 0), (-1, 1), (0, -2), (0, -1),
         (0, 0), (0, 1), (0, 2), (1, -2), (1, -1), (1, 0), (1, 1), (2, -1), (2, 0), (2, 1))
CENTRE_CELL = CELLS.index((0, 0))

# What the name box keeps of a typed text: what Windows-1252 can hold, at
# most eight characters.
NAME_LENGTH = 8


def name_bytes(text):
    return text.encode("cp1252", errors="ignore")[:NAME_LENGTH]


@dataclass(frozen=True)
class Party:
    labels: tuple  # per cell: the character standing on it, "1" to "8", or ""
    names: tuple = (b"",) * SLOT_COUNT  # per character, as written
    classes: tuple = ("fighter",) * SLOT_COUNT

    def with_name(self, slot, text):
        return replace(self, names=_replaced(self.names, slot, name_bytes(text)))

    def with_class(self, slot, class_):
        return replace(self, classes=_replaced(self.classes, slot, class_))

    def exchanged(self, first, second):
        labels = list(self.labels)
        labels[first], labels[second] = labels[second], labels[first]
        return replace(self, labels=tuple(labels))

    def file_bytes(self):
        records = []
        for slot in range(SLOT_COUNT):
            column, row = CELLS[self.labels.index(str(slot + 1))]
            records.append(RECORD.pack(column, row, self.names[slot], FIXED_BYTES,
                                       self.classes[slot].encode("cp1252")))
        return b"".join(records)

    @staticmethod
    def from_file_bytes(data):
        """The party of a file the program wrote; ValueError for any other."""
        if len(data) != FILE_SIZE:
            raise ValueError(f"{len(data)} bytes, where a party has {FILE_SIZE}")
        labels = [""] * len(CELLS)
        names, classes = [], []
        for slot, (column, row, name, fixed, class_) in enumerate(RECORD.iter_unpack(data)):
            if (column, row) not in CELLS or labels[CELLS.index((column, row))]:
                raise ValueError(f"character {slot + 1} is not on a cell of its own")
            if fixed != FIXED_BYTES:
                raise ValueError(f"character {slot + 1}'s record is no record the program writes")
            labels[CELLS.index((column, row))] = str(slot + 1)
            names.append(name.rstrip(b"\0"))
            classes.append(class_.rstrip(b"\0").decode("cp1252"))
        return Party(tuple(labels), tuple(names), tuple(classes))


def _replaced(values, index, value):
    return values[:index] + (value,) + values[index + 1:]


@dataclass
class ExpectedParty:
    """The party the window should show, with its selected cell and history:
    the parties before each step that undo gives back, and those undone that
    redo gives back."""

    party: Party
    selected: int | None = None
    undo: list = field(default_factory=list)
    redo: list = field(default_factory=list)

    def change(self, party):
        """A step of the window's history; one that changes nothing is none."""
        if party != self.party:
            self.undo.append(self.party)
            self.redo.clear()
            self.party = party

    def press(self, cell):
        """A press selects a cell, takes the selection away, or exchanges."""
        if self.selected is None:
            self.selected = cell
        elif self.selected == cell:
            self.selected = None
        else:
            self.change(self.party.exchanged(self.selected, cell))
            self.selected = None

    def take_back(self):
        self._move_between(self.undo, self.redo)

    def do_again(self):
        self._move_between(self.redo, self.undo)

    def _move_between(self, source, target):
        # Undo and redo take any selection away, with or without a step.
        self.selected = None
        if source:
            target.append(self.party)
            self.party = source.pop()


# The formation's keyboard cursor, worked out from the cells' places. A cell
# of an odd column stands half a row lower, so in half rows a cell is at
# 2 * row, plus one in an odd column. Each key gives the moves it tries, in
# half rows: Left and Right go to the next column along the row, the upper
# neighbour from an even column and the lower from an odd one, else the other.
def _half_row(cell):
    column, row = CELLS[cell]
    return 2 * row + column % 2


CURSOR_MOVES = {
    "Up": [(0, -2)], "Down": [(0, 2)],
    "Home": [(-1, -1)], "Prior": [(1, -1)], "End": [(-1, 1)], "Next": [(1, 1)],
    "Left": [(-1, -1), (-1, 1)], "Right": [(1, -1), (1, 1)],  # from an even column
}


def cursor_after(cell, key):
    """Where a key moves the cursor; at the hexagon's edge it stays."""
    column = CELLS[cell][0]
    moves = CURSOR_MOVES[key]
    for step_column, step_half_rows in reversed(moves) if column % 2 else moves:
        for other in range(len(CELLS)):
            if (CELLS[other][0] == column + step_column
                    and _half_row(other) == _half_row(cell) + step_half_rows):
                return other
    return cell

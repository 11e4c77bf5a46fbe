#pragma once

#include <QAccessible>
#include <QString>

// The parts of a one-line text that assistive technology asks for by
// boundary: a character, a word (with the spaces after it), or the whole
// line for every longer unit. Offsets outside the text count as its ends, so
// that every question has an answer.
namespace main_window::text_spans {

struct Span {
    int start = 0;
    int end = 0;

    friend bool operator==(const Span&, const Span&) = default;
};

// The part that holds `offset`; at the end of the text, the last one.
Span at(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The part just before the one at `offset`; empty at the text's start.
Span before(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The part just after the one at `offset`; empty at the text's end.
Span after(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace main_window::text_spans

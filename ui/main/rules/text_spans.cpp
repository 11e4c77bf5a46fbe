#include "ui/main/rules/text_spans.h"

#include <algorithm>

namespace main_window::text_spans {
namespace {

bool startsWord(const QString& text, int i) {
    return !text.at(i).isSpace() && (i == 0 || text.at(i - 1).isSpace());
}

// Where the word that holds `offset` starts: 0 before the first word.
int wordStart(const QString& text, int offset) {
    for (int i = std::min(offset, static_cast<int>(text.size()) - 1); i > 0; --i) {
        if (startsWord(text, i)) {
            return i;
        }
    }
    return 0;
}

// Where the next word after `offset` starts, or the text's end.
int nextWordStart(const QString& text, int offset) {
    for (int i = offset + 1; i < text.size(); ++i) {
        if (startsWord(text, i)) {
            return i;
        }
    }
    return static_cast<int>(text.size());
}

bool isWholeLine(QAccessible::TextBoundaryType boundary) {
    return boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary;
}

}  // namespace

Span at(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    offset = std::clamp(offset, 0, length);
    if (isWholeLine(boundary)) {
        return {0, length};
    }
    if (boundary == QAccessible::CharBoundary) {
        return {offset, std::min(offset + 1, length)};
    }
    if (length == 0) {
        return {};
    }
    const int start = wordStart(text, offset);
    return {start, nextWordStart(text, start)};
}

Span before(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const Span current = at(text, offset, boundary);
    if (isWholeLine(boundary) || current.start == 0) {
        return {};
    }
    return at(text, current.start - 1, boundary);
}

Span after(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
    const int length = static_cast<int>(text.size());
    const Span current = at(text, offset, boundary);
    if (isWholeLine(boundary) || current.end >= length) {
        return {length, length};
    }
    return at(text, current.end, boundary);
}

}  // namespace main_window::text_spans

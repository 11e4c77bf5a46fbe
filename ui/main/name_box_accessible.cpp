#include "ui/main/name_box_accessible.h"

#include "ui/main/accessible_factory.h"
#include "ui/main/name_box.h"
#include "ui/main/rules/text_spans.h"

#include <algorithm>

namespace main_window {
namespace {

// The text of `span`, with its ends given back where they are asked for.
QString spanned(const QString& text, text_spans::Span span, int* startOffset, int* endOffset) {
    *startOffset = span.start;
    *endOffset = span.end;
    return text.mid(span.start, span.end - span.start);
}

}  // namespace

NameBoxAccessible::NameBoxAccessible(NameBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText) {}

NameBox& NameBoxAccessible::box() const {
    return *static_cast<NameBox*>(widget());
}

QString NameBoxAccessible::text(QAccessible::Text which) const {
    if (which == QAccessible::Value) {
        return box().text();
    }
    return QAccessibleWidget::text(which);
}

void NameBoxAccessible::setText(QAccessible::Text which, const QString& text) {
    if (which == QAccessible::Value) {
        box().setText(text);
    }
}

QAccessible::State NameBoxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !box().isReadOnly();
    state.readOnly = box().isReadOnly();
    state.selectableText = true;
    return state;
}

void* NameBoxAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void NameBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
    if (selectionIndex == 0 && box().hasSelectedText()) {
        *startOffset = box().selectionStart();
        *endOffset = box().selectionEnd();
    }
}

int NameBoxAccessible::selectionCount() const {
    return box().hasSelectedText() ? 1 : 0;
}

void NameBoxAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void NameBoxAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        box().deselect();
    }
}

void NameBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    const int length = characterCount();
    const int start = std::clamp(startOffset, 0, length);
    const int end = std::clamp(endOffset, 0, length);
    if (start == end) {
        box().deselect();
        box().setCursorPosition(start);
    } else {
        box().setSelection(start, end - start);
    }
}

int NameBoxAccessible::cursorPosition() const {
    return box().cursorPosition();
}

void NameBoxAccessible::setCursorPosition(int position) {
    box().setCursorPosition(position);
}

QString NameBoxAccessible::text(int startOffset, int endOffset) const {
    const QString text = box().text();
    // Some readers ask for "to the end" with -1.
    const int length = static_cast<int>(text.size());
    const int end = endOffset < 0 ? length : std::min(endOffset, length);
    const int start = std::clamp(startOffset, 0, end);
    return text.mid(start, end - start);
}

QString NameBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    const QString text = box().text();
    return spanned(text, text_spans::before(text, offset, boundaryType), startOffset, endOffset);
}

QString NameBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    const QString text = box().text();
    return spanned(text, text_spans::after(text, offset, boundaryType), startOffset, endOffset);
}

QString NameBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const QString text = box().text();
    return spanned(text, text_spans::at(text, offset, boundaryType), startOffset, endOffset);
}

int NameBoxAccessible::characterCount() const {
    return static_cast<int>(box().text().size());
}

QRect NameBoxAccessible::characterRect(int offset) const {
    const QRect local = box().characterRect(offset);
    return QRect(box().mapToGlobal(local.topLeft()), local.size());
}

int NameBoxAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = box().mapFromGlobal(point);
    return box().rect().contains(local) ? box().cursorPositionAt(local) : -1;
}

// A name is short enough to show whole.
void NameBoxAccessible::scrollToSubstring(int /*startIndex*/, int /*endIndex*/) {}

QString NameBoxAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void NameBoxAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void NameBoxAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

// As if typed: the box's own rules for a name apply.
void NameBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    setSelection(0, startOffset, endOffset);
    box().insert(text);
}

void installNameBoxAccessible() {
    installAccessible<NameBox, NameBoxAccessible>();
}

}  // namespace main_window

/*
 * Presents the pane's text to screen readers through Qt's text and editable-text accessibility
 * interfaces. Callers speak in character offsets into the exposed text, which may be only a window
 * of a longer pane text, while the pane itself works in line positions. The methods therefore
 * fetch the current exposure, check or replace the offsets, convert them to positions and hand the
 * work to the pane's text; answers travel back the other way. Edits all pass through one replace
 * step. The factory at the end lets Qt build this interface for widgets that have an accessible
 * text attached, so both the factory and the attachment must be in place before Qt's cached
 * interface can be the right one.
 */
#include "pane/accessible_pane.h"

#include <QWidget>
#include <algorithm>

#include "pane/text_boundaries.h"

namespace pane {

// `text` must not be null here, since its widget goes to the base class; the methods below still
// allow for `text_` being null later. The role is editable text even for a read-only pane, and
// state() tells the two apart.
AccessiblePane::AccessiblePane(AccessibleText* text)
    : QAccessibleWidget(text->widget(), QAccessible::EditableText), text_(text) {}

// Null exactly when `text_` is, so a method that has a non-null result may use `text_` without a
// test of its own.
const ExposedText* AccessiblePane::exposed() const { return text_ ? &text_->exposed() : nullptr; }

// The character count is itself a valid offset, the place after the last character: a text of 5
// characters takes 0 to 5.
bool AccessiblePane::isOffset(const ExposedText& exposed, int offset) const {
    return offset >= 0 && offset <= exposed.characterCount();
}

// Any offset out of range, such as -1 or one past the count, stands for the caret instead of
// failing.
int AccessiblePane::usable(const ExposedText& exposed, int offset) const {
    return isOffset(exposed, offset) ? offset : exposed.offsetOf(text_->paneText().caretPosition());
}

QAccessible::State AccessiblePane::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    // Exactly one of the two flags is set; with no text attached the pane reports itself
    // read-only.
    if (text_ && text_->paneText().isEditable()) {
        state.editable = true;
    } else {
        state.readOnly = true;
    }
    return state;
}

QString AccessiblePane::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Value) return QAccessibleWidget::text(kind);
    const ExposedText* shown = exposed();
    return shown ? shown->text(0, shown->characterCount()) : QString();
}

void AccessiblePane::setText(QAccessible::Text kind, const QString& text) {
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // Replacing a window of a longer text would leave a seam: only a text
    // exposed whole is replaced.
    const ExposedText* shown = exposed();
    if (shown && shown->isWhole()) replace(0, shown->characterCount(), text);
}

// The result is a void pointer that Qt turns straight back into the interface asked for. The casts
// pick the matching base first, because the bases of this class lie at different addresses.
void* AccessiblePane::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int AccessiblePane::selectionCount() const {
    if (!text_) return 0;
    const PaneText& pane = text_->paneText();
    // Compared as pane positions rather than offsets, so the answer does not depend on which part
    // of the text is exposed.
    return pane.anchorPosition() != pane.caretPosition() ? 1 : 0;
}

void AccessiblePane::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const ExposedText* shown = exposed();
    if (selectionIndex != 0 || !shown || selectionCount() == 0) return;
    // A selection made backwards has its anchor after its caret, hence the ordering below: anchor
    // 9 and caret 4 are reported as 4 to 9.
    const int anchor = shown->offsetOf(text_->paneText().anchorPosition());
    const int caret = shown->offsetOf(text_->paneText().caretPosition());
    *startOffset = std::min(anchor, caret);
    *endOffset = std::max(anchor, caret);
}

void AccessiblePane::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const ExposedText* shown = exposed();
    // One bad offset refuses the whole call and leaves the old selection as it was.
    if (selectionIndex != 0 || !shown || !isOffset(*shown, startOffset) || !isOffset(*shown, endOffset)) return;
    text_->paneText().select(shown->positionOf(startOffset), shown->positionOf(endOffset));
}

// The pane has a single anchor and caret, so an added selection takes the place of the current
// one.
void AccessiblePane::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessiblePane::removeSelection(int selectionIndex) {
    if (selectionIndex != 0 || !text_) return;
    PaneText& pane = text_->paneText();
    // Collapsing onto the caret drops the selection without moving the caret.
    pane.select(pane.caretPosition(), pane.caretPosition());
}

int AccessiblePane::cursorPosition() const {
    const ExposedText* shown = exposed();
    return shown ? shown->offsetOf(text_->paneText().caretPosition()) : 0;
}

void AccessiblePane::setCursorPosition(int position) {
    const ExposedText* shown = exposed();
    if (!shown || !isOffset(*shown, position)) return;
    const Position at = shown->positionOf(position);
    // An empty range at the new place moves the caret and ends any selection.
    text_->paneText().select(at, at);
}

QString AccessiblePane::text(int startOffset, int endOffset) const {
    const ExposedText* shown = exposed();
    if (!shown) return QString();
    // As a plain-text edit's text cursor does: a start out of range keeps
    // the caret and its anchor, an end out of range keeps the start.
    const PaneText& pane = text_->paneText();
    int anchor = startOffset;
    int position = startOffset;
    // With anchor 2 and caret 5 in a text of 10, (-1, 8) gives 2 to 8 and (-1, -1) gives the
    // selection, 2 to 5. (4, 99) gives an empty text at 4, and (7, 3) is put in order as 3 to 7.
    if (!isOffset(*shown, startOffset)) {
        anchor = shown->offsetOf(pane.anchorPosition());
        position = shown->offsetOf(pane.caretPosition());
    }
    if (isOffset(*shown, endOffset)) position = endOffset;
    return shown->text(std::min(anchor, position), std::max(anchor, position));
}

QString AccessiblePane::rangeText(const ExposedText& shown, int from, int to, int* startOffset, int* endOffset) const {
    *startOffset = from;
    *endOffset = to;
    return shown.text(from, to);
}

QString AccessiblePane::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const {
    *startOffset = *endOffset = -1;
    const ExposedText* shown = exposed();
    if (!shown) return QString();
    const TextRange range = boundaryAround(*shown, usable(*shown, offset), boundaryType);
    return rangeText(*shown, range.start, range.end, startOffset, endOffset);
}

QString AccessiblePane::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
    *startOffset = *endOffset = -1;
    const ExposedText* shown = exposed();
    if (!shown) return QString();
    const int from = usable(*shown, offset);
    // If the range around the offset is 10 to 20, the second look is at 9, the last character
    // before it.
    TextRange range = boundaryAround(*shown, from, boundaryType);
    // The range that ends where this one starts; at the start of the text,
    // this one, as a plain-text edit answers.
    if (range.start > 0) range = boundaryAround(*shown, range.start - 1, boundaryType);
    return rangeText(*shown, range.start, range.end, startOffset, endOffset);
}

QString AccessiblePane::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
    *startOffset = *endOffset = -1;
    const ExposedText* shown = exposed();
    if (!shown) return QString();
    const TextRange range = boundaryAround(*shown, usable(*shown, offset), boundaryType);
    // A range's end is the first offset not in it, so it already belongs to the following one:
    // after 10 to 20 the look is at 20.
    const TextRange next = boundaryAround(*shown, range.end, boundaryType);
    return rangeText(*shown, next.start, next.end, startOffset, endOffset);
}

int AccessiblePane::characterCount() const {
    const ExposedText* shown = exposed();
    return shown ? shown->characterCount() : 0;
}

QRect AccessiblePane::characterRect(int offset) const {
    const ExposedText* shown = exposed();
    if (!shown || !isOffset(*shown, offset)) return QRect();
    const QRect inWidget = text_->paneText().characterRect(shown->positionOf(offset));
    // Returned before mapping, since an empty rectangle moved to screen coordinates would look
    // like a real place.
    if (inWidget.isEmpty()) return QRect();
    return QRect(widget()->mapToGlobal(inWidget.topLeft()), inWidget.size());
}

int AccessiblePane::offsetAtPoint(const QPoint& point) const {
    const ExposedText* shown = exposed();
    if (!shown) return -1;
    const QPoint inWidget = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(inWidget)) return -1;
    const Position at = text_->paneText().positionAt(inWidget);
    if (at.line < shown->firstLine() || at.line >= shown->firstLine() + shown->lineCount()) return -1;
    return shown->offsetOf(at);
}

void AccessiblePane::scrollToSubstring(int startIndex, int endIndex) {
    const ExposedText* shown = exposed();
    if (!shown || !isOffset(*shown, startIndex) || !isOffset(*shown, endIndex)) return;
    const Position start = shown->positionOf(startIndex);
    const Position end = shown->positionOf(endIndex);
    PaneText& pane = text_->paneText();
    // The end first, so that the start stays in view when both do not fit.
    pane.scrollToPosition(end);
    pane.scrollToPosition(start);
}

QString AccessiblePane::attributes(int offset, int* startOffset, int* endOffset) const {
    // One look throughout: no attributes, over the whole text.
    const ExposedText* shown = exposed();
    // A bad offset gets the range -1 to -1, which tells it apart from a valid one that merely has
    // no attributes.
    if (!shown || !isOffset(*shown, offset)) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = shown->characterCount();
    return QString();
}

// Setting, inserting, deleting and replacing text all end here: an insertion is an empty range, a
// deletion an empty text. Offsets may come in either order, and both become positions before the
// text changes under them.
void AccessiblePane::replace(int startOffset, int endOffset, const QString& text) {
    const ExposedText* shown = exposed();
    if (!shown || !isOffset(*shown, startOffset) || !isOffset(*shown, endOffset)) return;
    const Position from = shown->positionOf(std::min(startOffset, endOffset));
    const Position to = shown->positionOf(std::max(startOffset, endOffset));
    text_->paneText().replaceText(from, to, text);
}

void AccessiblePane::deleteText(int startOffset, int endOffset) { replace(startOffset, endOffset, QString()); }

void AccessiblePane::insertText(int offset, const QString& text) { replace(offset, offset, text); }

void AccessiblePane::replaceText(int startOffset, int endOffset, const QString& text) {
    replace(startOffset, endOffset, text);
}

namespace {

QAccessibleInterface* accessibleFactory(const QString& /*className*/, QObject* object) {
    // Null for other objects lets Qt go on to its other factories. Once Qt has registered the new
    // interface, its cache owns it.
    if (AccessibleText* text = accessibleTextOf(object)) return new AccessiblePane(text);
    return nullptr;
}

}  // namespace

void installAccessibleFactory() {
    // The initialiser of a local static runs once, so repeated calls install nothing further.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

AccessibleText* attachAccessibleText(QWidget* widget, PaneText& text, ExposureLimits limits) {
    // A second call for the same widget returns the first attachment and ignores the `text` and
    // `limits` passed with it.
    if (AccessibleText* attached = accessibleTextOf(widget)) return attached;
    // Must come before the query below, which may run the factory, and that looks for this very
    // object on the widget.
    auto* attached = new AccessibleText(widget, text, limits);
    // Qt keeps the first interface it made for a widget; one made before this
    // (a plain widget's, without text) gives way to the pane's.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    // Deleting the interface also clears it from Qt's cache, so the next query asks the factories
    // again. One that already offers text is kept.
    if (made && !made->textInterface()) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return attached;
}

}  // namespace pane

/*
 * Turns what a pane reports about its caret, selection and edits into Qt accessibility events with
 * offsets into the exposed text. Each report first checks whether anyone listens; if not, it only
 * discards the measurement, so the next use measures afresh. Otherwise the exposed text is brought
 * up to date before the event is built, because its offsets come from that measurement. Events
 * leave through one function, which picks the process-wide sink or Qt's bridge.
 */
#include "pane/accessible_text.h"

#include <QAccessible>
#include <QWidget>

namespace pane {

namespace {

AccessibleEventSink eventSink = nullptr;

}  // namespace

void setAccessibleEventSink(AccessibleEventSink sink) { eventSink = sink; }

bool accessibleEventsHeard() { return eventSink != nullptr || QAccessible::isActive(); }

void sendAccessibleEvent(QAccessibleEvent& event) {
    if (eventSink) {
        eventSink(&event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

AccessibleText::AccessibleText(QWidget* widget, PaneText& text, ExposureLimits limits)
    : QObject(widget), text_(text), exposed_(text, limits) {
    setObjectName(QStringLiteral("pane_accessible_text"));
}

// The cast holds because the constructor passes the widget as the QObject parent.
QWidget* AccessibleText::widget() const { return static_cast<QWidget*>(parent()); }

const ExposedText& AccessibleText::exposed() {
    // Without the margin rule, a mere read moves the window only when the caret lies outside it.
    exposed_.refresh(false);
    return exposed_;
}

bool AccessibleText::listening() { return accessibleEventsHeard(); }

void AccessibleText::send(QAccessibleEvent& event) const { sendAccessibleEvent(event); }

void AccessibleText::announceCaret() {
    QAccessibleTextCursorEvent event(widget(), exposed_.offsetOf(text_.caretPosition()));
    send(event);
}

// Only the old length is known here, not the old text: with `before` 3 and new text "ab", the
// event at offset 0 removes three spaces and inserts "ab".
void AccessibleText::announceReplaced(int before) {
    const int after = exposed_.characterCount();
    // As a plain-text edit announces new text: the old text's length in
    // spaces, then the new text.
    QAccessibleTextUpdateEvent event(widget(), 0, QString(before, u' '), exposed_.text(0, after));
    send(event);
}

void AccessibleText::caretMoved() {
    // Unheard, nothing is worked out: a keystroke costs nothing extra.
    if (!listening()) {
        exposed_.invalidate();
        return;
    }
    // The old length must be taken before refresh() overwrites it; with nothing measured it counts
    // as 0.
    const bool known = exposed_.isMeasured();
    const int before = known ? exposed_.characterCount() : 0;
    // A replaced text is announced before the caret, so that the caret's offset refers to text the
    // reader has already been told of.
    if (exposed_.refresh(true)) announceReplaced(before);
    announceCaret();
}

void AccessibleText::selectionChanged() {
    if (!listening()) {
        exposed_.invalidate();
        return;
    }
    exposed_.refresh(false);
    // The anchor goes first and the caret second, so the start exceeds the end in a backward
    // selection; a place outside the window clamps to its ends.
    QAccessibleTextSelectionEvent event(widget(), exposed_.offsetOf(text_.anchorPosition()),
                                        exposed_.offsetOf(text_.caretPosition()));
    send(event);
}

void AccessibleText::textEdited(pane::Position at, const QString& removed, const QString& inserted) {
    if (!listening()) {
        exposed_.invalidate();
        return;
    }
    const int before = exposed_.isMeasured() ? exposed_.characterCount() : 0;
    int offset = 0;
    const ExposedText::Change change = exposed_.followEdit(at, removed, inserted, &offset);
    if (change == ExposedText::Change::Remeasured) {
        announceReplaced(before);
        return;
    }
    // An edit outside the exposed lines sends nothing, and `offset` is meaningful only for a
    // followed one.
    if (change != ExposedText::Change::Followed) return;
    // One event, as a plain-text edit sends it: a pure insertion or removal,
    // or both at once as an update.
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(widget(), offset, inserted);
        send(event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(widget(), offset, removed);
        send(event);
    } else {
        QAccessibleTextUpdateEvent event(widget(), offset, removed, inserted);
        send(event);
    }
}

void AccessibleText::textRefilled() {
    if (!listening()) {
        exposed_.invalidate();
        return;
    }
    const int before = exposed_.isMeasured() ? exposed_.characterCount() : 0;
    // Rows appended beyond a window leave what is exposed as it was: nothing
    // to announce then.
    if (exposed_.remeasure()) announceReplaced(before);
}

AccessibleText* accessibleTextOf(QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // Searching direct children only keeps a nested widget's accessible text from being taken for
    // this one's.
    return object->findChild<AccessibleText*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace pane

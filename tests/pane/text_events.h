#pragma once
// A text event of an accessible field as a screen reader gets it: where the
// caret went, what is selected, or where an edit was made and the texts it
// removed and put there.
#include <QAccessible>
#include <QString>
#include <optional>

namespace pane_testing {

struct TextEvent {
    QAccessible::Event type;
    int position = -1;  // the caret, the change or the selection's start
    int end = -1;       // the selection's end
    QString removed;
    QString inserted;
};

// Nothing for an event that tells nothing of the text.
inline std::optional<TextEvent> readTextEvent(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    switch (type) {
        case QAccessible::TextCaretMoved:
            return TextEvent{type, static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), -1, {}, {}};
        case QAccessible::TextSelectionChanged: {
            const auto& selection = *static_cast<QAccessibleTextSelectionEvent*>(event);
            return TextEvent{type, selection.selectionStart(), selection.selectionEnd(), {}, {}};
        }
        case QAccessible::TextInserted: {
            const auto& insert = *static_cast<QAccessibleTextInsertEvent*>(event);
            return TextEvent{type, insert.changePosition(), -1, {}, insert.textInserted()};
        }
        case QAccessible::TextRemoved: {
            const auto& remove = *static_cast<QAccessibleTextRemoveEvent*>(event);
            return TextEvent{type, remove.changePosition(), -1, remove.textRemoved(), {}};
        }
        case QAccessible::TextUpdated: {
            const auto& update = *static_cast<QAccessibleTextUpdateEvent*>(event);
            return TextEvent{type, update.changePosition(), -1, update.textRemoved(), update.textInserted()};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace pane_testing

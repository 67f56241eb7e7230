// The pane's context menu: a plain-text edit's own entries, in its words (so
// Qt's translation of them applies), then what the window adds.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>

#include "pane/schedule_pane.h"

namespace pane {

namespace {

// The texts of a plain-text edit's menu, looked up where Qt's translations
// keep them.
QString standardText(const char* source) { return QCoreApplication::translate("QWidgetTextControl", source); }

QString withShortcut(const char* source, QKeySequence::StandardKey key) {
    QString text = standardText(source);
    const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
    if (!shortcut.isEmpty()) text += QLatin1Char('\t') + shortcut;
    return text;
}

}  // namespace

QMenu* SchedulePane::createContextMenu() {
    auto* menu = new QMenu(this);
    const bool editable = isEditable();
    const bool selected = hasSelection();
    const auto add = [&](const QString& text, const char* name, bool enabled, auto slot) {
        QAction* action = menu->addAction(text, this, slot);
        action->setEnabled(enabled);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    add(withShortcut("&Undo", QKeySequence::Undo), "edit-undo", editable && canUndo(), [this] { undo(); });
    add(withShortcut("&Redo", QKeySequence::Redo), "edit-redo", editable && canRedo(), [this] { redo(); });
    menu->addSeparator();
    add(withShortcut("Cu&t", QKeySequence::Cut), "edit-cut", editable && selected, [this] { cut(); });
    add(withShortcut("&Copy", QKeySequence::Copy), "edit-copy", selected, [this] { copy(); });
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    add(withShortcut("&Paste", QKeySequence::Paste), "edit-paste",
        editable && clipboard && clipboard->hasText() && !clipboard->text().isEmpty(), [this] { paste(); });
    add(standardText("Delete"), "edit-delete", editable && selected, [this] {
        editor_.removeSelection();
        ensureCaretVisible();
    });
    menu->addSeparator();
    add(withShortcut("Select All", QKeySequence::SelectAll), "select-all",
        lines_.lineCount() > 1 || !lines_.line(0).isEmpty(), [this] { selectAll(); });
    if (!menuActions_.isEmpty()) {
        // Qt keeps one accessible interface per action, tied to the menu that
        // first showed it: once that menu is gone, the entry reads as nothing.
        // Each new menu has its entries' interfaces made afresh.
        for (QAction* action : std::as_const(menuActions_)) {
            if (QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(action))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
        }
        menu->addSeparator();
        menu->addActions(menuActions_);
    }
    return menu;
}

void SchedulePane::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // From the keyboard the menu opens at the caret.
    QPoint at = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        const QRect caret = inputMethodQuery(Qt::ImCursorRectangle).toRect();
        at = mapToGlobal(caret.bottomLeft());
    }
    menu->popup(at);
    event->accept();
}

}  // namespace pane

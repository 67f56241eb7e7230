#pragma once
// The pane as a screen reader reads it: an editable multi-line text, like a
// plain-text edit, with the text, caret, selection and edits of the pane.
//
// A pane is made accessible once, in its constructor (before anything asks
// for its accessible interface, which Qt keeps for the widget's life):
//     pane::makeAccessible(this);
#include <QAccessibleWidget>
#include <QPointer>

#include "pane/accessible_text.h"

namespace pane {

class AccessiblePane : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit AccessiblePane(AccessibleText* text);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    const ExposedText* exposed() const;
    bool isOffset(const ExposedText& exposed, int offset) const;
    // An offset a plain-text edit would use for `offset`: out of range, its
    // caret's.
    int usable(const ExposedText& exposed, int offset) const;
    QString rangeText(const ExposedText& exposed, int from, int to, int* startOffset, int* endOffset) const;
    void replace(int startOffset, int endOffset, const QString& text);

    QPointer<AccessibleText> text_;
};

// Lets Qt find the accessible interface of every widget made accessible
// below. Once per process is enough; more calls do nothing.
void installAccessibleFactory();

// Makes `widget`, whose text is `text`, readable: attaches the accessible
// text that the factory finds. Call it before anything asks for the widget's
// accessible interface. The returned object takes the pane's reports.
AccessibleText* attachAccessibleText(QWidget* widget, PaneText& text, ExposureLimits limits = {});

// The whole wiring for a pane: a QWidget that is a PaneText and has the
// signals caretMoved(), selectionChanged(), textEdited(pane::Position,
// QString removed, QString inserted) and textRefilled(). Each edit is
// reported once, as soon as it is done, before the next one starts: a reader
// is told exactly what it replaced, as a plain-text edit tells it.
template <class Pane>
AccessibleText* makeAccessible(Pane* pane, ExposureLimits limits = {}) {
    installAccessibleFactory();
    AccessibleText* text = attachAccessibleText(pane, *pane, limits);
    QObject::connect(pane, &Pane::caretMoved, text, &AccessibleText::caretMoved);
    QObject::connect(pane, &Pane::selectionChanged, text, &AccessibleText::selectionChanged);
    QObject::connect(pane, &Pane::textEdited, text, &AccessibleText::textEdited);
    QObject::connect(pane, &Pane::textRefilled, text, &AccessibleText::textRefilled);
    return text;
}

}  // namespace pane

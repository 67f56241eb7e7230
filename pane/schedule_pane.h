#pragma once
// A schedule pane: an editable plain-text pane that wraps at its width. The
// calculations empty it, append a few lines and attach the schedule's rows;
// printing reads its display lines. Only the lines on screen are ever laid
// out, and a row is formatted only when it is shown, printed or copied, so a
// schedule of two billion rows shows as fast as one of twelve.
//
// The widget scrolls, paints and routes events; the editor (TextEditor)
// holds the caret, the selection, the edits and their undo.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QPoint>
#include <functional>
#include <memory>

#include "calc/schedule_rows.h"
#include "pane/display_line_index.h"
#include "pane/display_rows.h"
#include "pane/line_pieces.h"
#include "pane/line_wrapper.h"
#include "pane/pane_text.h"
#include "pane/pending_lines.h"
#include "pane/text_editor.h"
#include "print/pane_lines.h"

class QAction;
class QMenu;
class QMimeData;

namespace pane {

class SchedulePane final : public QAbstractScrollArea, public print::PaneLines, public PaneText {
    Q_OBJECT

public:
    explicit SchedulePane(QWidget* parent = nullptr);
    ~SchedulePane() override;

    // What a calculation writes waits until flushLines() shows it at once:
    // emptying, appended lines, then the attached rows.
    void emptyLines() { pending_.emptyLines(); }
    void appendLine(const QString& line) { pending_.appendLine(line); }
    void attachRows(std::shared_ptr<const calc::ScheduleRows> rows) { pending_.attachRows(std::move(rows)); }
    void flushLines();
    bool hasPendingLines() const { return pending_.hasPendingLines(); }
    // Drops the waiting lines and rows unseen; a waiting emptying still
    // takes effect with the next flushLines().
    void discardPendingLines() { pending_.discard(); }
    // The attached rows have grown: the scroll range follows, and new rows
    // on screen are painted.
    void rowsGrew();

    // While busy (its schedule still being scanned) the pane can be
    // scrolled, selected and copied, not edited; the caret is hidden then,
    // as in a read-only field.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }

    // The whole text, lines joined by line breaks. A text of more than
    // kWholeTextLines lines or kWholeTextBytes bytes is not put together:
    // the result is then a null string.
    void setPlainText(const QString& text);
    QString toPlainText() const;
    static constexpr std::int64_t kWholeTextLines = TextEditor::kWholeTextLines;
    static constexpr std::int64_t kWholeTextBytes = TextEditor::kWholeTextBytes;

    Position caret() const { return editor_.caret(); }
    void moveCaretToStart(bool select = false);
    void moveCaretToEnd(bool select = false);
    void selectAll();
    bool hasSelection() const { return editor_.hasSelection(); }
    // The selected text, or a null string when it is larger than the
    // whole-text limits.
    QString selectedText() const { return editor_.selectedText(); }
    // Puts the selection on the clipboard; a selection over the limits is
    // refused (copyRefused) instead.
    void copy();
    void cut();
    void paste();
    void undo();
    void redo();
    bool canUndo() const { return editor_.canUndo(); }
    bool canRedo() const { return editor_.canRedo(); }

    // Entries the context menu shows after the standard ones.
    void addMenuActions(const QList<QAction*>& actions);
    // Makes what copy, cut and a drag put on the clipboard; the default holds
    // text/plain only.
    using MimeDataMaker = std::function<QMimeData*(const QString& plainText)>;
    void setMimeDataMaker(MimeDataMaker maker);
    // The context menu as it would show now (the caller owns it).
    QMenu* createContextMenu();

    // The pane scrolls by text lines, as a plain-text edit scrolls by blocks:
    // the top is a text line and which of its display rows shows first. The
    // scroll bar counts text lines, so nothing that scrolls needs to know how
    // many display rows the whole text makes.
    std::int64_t topLine() const { return top_.line; }
    int topRow() const { return top_.row; }
    void scrollToLine(std::int64_t line, int row = 0);

    // Display lines, as printing reads them: every wrapped piece of a long
    // line is a line of its own; an empty last line (after the final line
    // break) does not count.
    std::int64_t lineCount() const override;
    QString lineAt(std::int64_t position) const override;

    // PaneText.
    std::int64_t textLineCount() const override { return lines_.lineCount(); }
    QString textLine(std::int64_t line) const override { return lines_.line(line); }
    std::pair<int, int> displayLineAround(Position at) const override;
    Position caretPosition() const override { return editor_.caret(); }
    Position anchorPosition() const override { return editor_.anchor(); }
    void select(Position anchor, Position caret) override;
    bool isEditable() const override { return editor_.isEditable(); }
    void replaceText(Position from, Position to, const QString& text) override;
    QRect characterRect(Position at) const override;
    Position positionAt(QPoint widgetPoint) const override;
    void scrollToPosition(Position at) override;

    // How long a press held past an edge waits before the next scroll step.
    void setAutoScrollInterval(int milliseconds) { autoScrollInterval_ = milliseconds; }

signals:
    void caretMoved();
    void selectionChanged();
    // An edit: `removed` was replaced by `inserted` at `at`.
    void textEdited(pane::Position at, const QString& removed, const QString& inserted);
    // A calculation replaced the text, rows grew, or an edit too large to
    // tell as text was made.
    void textRefilled();
    // A copy of more than the whole-text limits was asked for and refused:
    // `lines` selected; `bytes` is -1, the text not having been put
    // together to count them.
    void copyRefused(qint64 lines, qint64 bytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int lineHeight() const;
    // Display rows that fit whole in the viewport.
    int visibleLines() const;
    // Rows a Ctrl or Shift turn of the wheel pages by.
    int wheelPage() const;
    // Where the top row starts in the viewport: the text's margin shows only
    // above the first line, as in a plain-text edit.
    int topInset() const { return top_ == Spot{} ? kMargin : 0; }
    // The highest top that still fills the pane, found from the last lines.
    Spot lastTop() const;
    void scrollTo(Spot top);
    // The font or the width changed: lines wrap anew, and what was counted
    // or laid out at the old look is forgotten.
    void rewrapAtFontAndWidth();
    // The editor changed the text: the scroll range follows, the view repaints.
    void onEditorTextChanged();
    void syncScrollBar();
    void ensureCaretVisible();
    void restartBlink();
    void pageMove(bool down, bool select);
    Position viewportPositionAt(QPoint point) const;
    // The y of `spot` in the viewport, when it is within `limit` rows of the top.
    std::optional<int> rowY(Spot spot, int limit) const;
    void setPrimarySelection();
    QMimeData* makeMimeData(const QString& text) const;
    bool insideSelection(QPoint viewportPoint) const;
    void startDrag();
    void autoScrollStep();
    void afterKey();

    static constexpr int kMargin = 4;

    LinePieces lines_;
    LineWrapper wrapper_;
    DisplayLineIndex index_{lines_, wrapper_};
    DisplayRows rows_{lines_, wrapper_};
    TextEditor editor_{lines_, rows_};
    PendingLines pending_;

    Spot top_;
    // lastTop() lays out the last screen of lines; it is kept until the text,
    // the look or the height changes.
    mutable Spot lastTop_;
    mutable std::uint64_t lastTopVersion_ = ~0ull;
    mutable std::uint64_t lastTopGeneration_ = ~0ull;
    mutable int lastTopLook_ = -1;
    mutable int lastTopLines_ = -1;
    int look_ = 0;
    bool syncingBar_ = false;
    bool busy_ = false;
    bool caretShown_ = false;
    int wheelRemainder_ = 0;
    QBasicTimer blink_;

    // The mouse: a press starts a selection, a second and third press
    // within the double-click time select a word and a line; a press inside
    // the selection may start a drag instead.
    enum class Unit { Character, Word, Line };
    bool selecting_ = false;
    Unit unit_ = Unit::Character;
    Position unitAnchorStart_;
    Position unitAnchorEnd_;
    bool mayDrag_ = false;
    QPoint pressPoint_;
    QPoint lastMouse_;
    QBasicTimer tripleClick_;
    QPoint doubleClickPoint_;
    QBasicTimer autoScroll_;
    int autoScrollInterval_ = 50;
    // Page moves in a row keep the caret's height in the viewport.
    std::optional<int> pageY_;
    bool paging_ = false;
    Position dropCaret_;
    bool dropCaretShown_ = false;

    QList<QAction*> menuActions_;
    MimeDataMaker mimeDataMaker_;
};

}  // namespace pane

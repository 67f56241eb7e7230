#pragma once
// A schedule pane: an editable plain-text pane that wraps at its width. The
// calculations empty it, append a few lines and attach the schedule's rows;
// printing reads its display lines. Only the lines on screen are ever laid
// out, and a row is formatted only when it is shown, printed or copied, so a
// schedule of two billion rows shows as fast as one of twelve.
#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/display_line_index.h"
#include "app/line_pieces.h"
#include "app/line_wrapper.h"
#include "calc/schedule_rows.h"
#include "print/pane_lines.h"

namespace app {

class SchedulePane final : public QAbstractScrollArea, public print::PaneLines {
    Q_OBJECT

public:
    explicit SchedulePane(QWidget* parent = nullptr);

    // What a calculation writes waits here until flushLines() shows it at
    // once: emptying, appended lines, then the attached rows.
    void emptyLines();
    void appendLine(const QString& line);
    void attachRows(std::shared_ptr<const calc::ScheduleRows> rows);
    void flushLines();
    bool hasPendingLines() const { return emptied_ || !pending_.isEmpty() || pendingRows_; }
    // Drops the waiting lines and rows unseen; a waiting emptying still
    // takes effect with the next flushLines().
    void discardPendingLines();
    // The attached rows have grown: the scroll range follows, and new rows
    // on screen are painted.
    void rowsGrew();

    // While busy the pane can be scrolled, selected and copied, not edited.
    void setBusy(bool busy);
    bool isBusy() const { return busy_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }

    // The whole text, lines joined by line breaks. A text of more than
    // kWholeTextLines lines or kWholeTextBytes bytes is not put together:
    // the result is then a null string.
    void setPlainText(const QString& text);
    QString toPlainText() const;
    static constexpr std::int64_t kWholeTextLines = 1'000'000;
    static constexpr std::int64_t kWholeTextBytes = 64ll << 20;

    // Caret and selection, in text lines and characters.
    struct Position {
        std::int64_t line = 0;
        int column = 0;
        friend auto operator<=>(const Position&, const Position&) = default;
    };
    Position caret() const { return caret_; }
    void moveCaretToStart(bool select = false);
    void moveCaretToEnd(bool select = false);
    void selectAll();
    bool hasSelection() const { return anchor_ != caret_; }
    // The selected text, or a null string when it is larger than the
    // whole-text limits.
    QString selectedText() const;
    // Puts the selection on the clipboard; a selection over the limits is
    // refused with a message box instead.
    void copy();
    void paste();
    // The pane scrolls by text lines, as a plain text edit scrolls by blocks:
    // the top is a text line and which of its display lines shows first. The
    // scroll bar counts text lines, so nothing that scrolls needs to know how
    // many display lines the whole text makes.
    std::int64_t topLine() const { return top_.line; }
    int topRow() const { return top_.row; }
    void scrollToLine(std::int64_t line, int row = 0);

    // Display lines: every wrapped piece of a long line is a line of its own;
    // an empty last line (after the final line break) does not count.
    std::int64_t lineCount() const override;
    QString lineAt(std::int64_t position) const override;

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
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // A display line named by its text line and its place among that line's
    // display lines.
    struct Spot {
        std::int64_t line = 0;
        int row = 0;
        friend auto operator<=>(const Spot&, const Spot&) = default;
    };

    bool editable() const { return !readOnly_ && !busy_; }
    int lineHeight() const;
    int visibleLines() const;
    // The highest top that still fills the pane, found from the last lines.
    Spot lastTop() const;
    // Display lines of one text line.
    int rowsOf(std::int64_t line) const;
    // `from` moved by `rows` display lines, stopping at the first and the last.
    Spot stepRows(Spot from, std::int64_t rows) const;
    // Display lines from the top down to `at`, when fewer than `limit`.
    std::optional<int> rowsBelowTop(Spot at, int limit) const;
    void scrollTo(Spot top);
    void takeLook();
    void textChanged();
    void syncScrollBar();
    void ensureCaretVisible();
    void restartBlink();

    // Editing and caret moves.
    void replaceSelection(const QString& text);
    void deleteSideways(bool forward);
    void moveCaretTo(Position to, bool select);
    Position clamped(Position at) const;
    Position nextCharacter(Position at) const;
    Position previousCharacter(Position at) const;
    Position verticalMove(std::int64_t displayLines) const;
    Position displayLineEdge(bool end) const;
    Position endOfText() const;
    Spot spotOf(Position at) const;
    qreal caretX() const;
    Position positionAt(QPoint viewportPoint) const;
    QString textBetween(Position from, Position to) const;

    LinePieces lines_;
    LineWrapper wrapper_;
    DisplayLineIndex index_{lines_, wrapper_};

    QStringList pending_;
    std::shared_ptr<const calc::ScheduleRows> pendingRows_;
    bool emptied_ = false;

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
    Position caret_;
    Position anchor_;
    qreal wantedX_ = -1;  // kept across up and down moves
    bool busy_ = false;
    bool readOnly_ = false;
    bool caretShown_ = false;
    bool selecting_ = false;
    int wheelRemainder_ = 0;
    QBasicTimer blink_;
};

}  // namespace app

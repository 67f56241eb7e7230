/*
 * Draws and edits a schedule's text in a scroll area, working by display rows so that the cost
 * follows the view and not the length of the text. lines_ holds the text, rows_ and index_ turn
 * its lines into wrapped rows, and editor_ owns the caret, the selection and the edits; event
 * handlers turn keys, mouse, wheel and drops into calls on these. All of them share top_, the
 * first row on screen, which may point past the end after an edit until syncScrollBar pulls it
 * back and sets the bar to match. Signals from editor_ bring the bar, the caret's blinking and the
 * repaint up to date.
 */
#include "pane/schedule_pane.h"

#include "pane/accessible_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "pane/scroll_mapping.h"

namespace pane {

namespace {

// The default maker. The object has no parent: the clipboard or the drag it is handed to takes
// ownership, so a caller must pass each result on exactly once.
QMimeData* plainTextOnly(const QString& text) {
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

}  // namespace

SchedulePane::SchedulePane(QWidget* parent) : QAbstractScrollArea(parent), mimeDataMaker_(plainTextOnly) {
    // Before anything asks for the accessible interface, which Qt keeps.
    makeAccessible(this);
    // The bar stays even for a short text: one that came and went would change the viewport's
    // width, and with it the wrap of every line.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    connect(&editor_, &TextEditor::caretMoved, this, &SchedulePane::caretMoved);
    connect(&editor_, &TextEditor::selectionChanged, this, &SchedulePane::selectionChanged);
    connect(&editor_, &TextEditor::textEdited, this, &SchedulePane::textEdited);
    connect(&editor_, &TextEditor::textRefilled, this, &SchedulePane::textRefilled);
    connect(&editor_, &TextEditor::textChanged, this, &SchedulePane::onEditorTextChanged);
    connect(&editor_, &TextEditor::caretMoved, this, &SchedulePane::restartBlink);
    // Any caret move but a page move ends a run of pages.
    connect(&editor_, &TextEditor::caretMoved, this, [this] {
        // Paging moves the caret too, so pageMove raises paging_ around its own move to keep the
        // height it remembered.
        if (!paging_) pageY_.reset();
    });
    connect(&editor_, &TextEditor::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    rewrapAtFontAndWidth();
}

SchedulePane::~SchedulePane() = default;

// Content.

void SchedulePane::flushLines() {
    // A flush is not harmless when nothing waits: flushInto would still put a line break after a
    // last line that lacks one.
    if (!hasPendingLines()) return;
    const bool emptied = pending_.flushInto(lines_);
    // After an emptying the old top row means nothing. Lines that are only appended leave the view
    // where it was.
    if (emptied) top_ = {};
    editor_.textReplaced(emptied);
}

void SchedulePane::rowsGrew() {
    // Taken before refreshRows changes it: the old end decides below whether a repaint is needed.
    const std::int64_t before = lines_.lineCount();
    if (!lines_.refreshRows()) return;
    syncScrollBar();
    // Every text line takes a display row at least: new rows can only be on
    // screen when the old end was.
    if (before <= top_.line + visibleLines()) viewport()->update();
    emit textRefilled();
}

// While busy the pane takes no edits and no input method text, shows an arrow and, in paintEvent,
// hides the caret. Scrolling, selecting and copying still work.
void SchedulePane::setBusy(bool busy) {
    busy_ = busy;
    editor_.setEditable(!busy);
    setAttribute(Qt::WA_InputMethodEnabled, !busy);
    viewport()->setCursor(busy ? Qt::ArrowCursor : Qt::IBeamCursor);
    viewport()->update();
}

void SchedulePane::setPlainText(const QString& text) {
    lines_.assign(splitLines(text));
    top_ = {};
    editor_.textReplaced(true);
}

QString SchedulePane::toPlainText() const { return editor_.textBetween({}, editor_.endOfText()); }

void SchedulePane::onEditorTextChanged() {
    // First the bar, since this may pull top_ back into a shortened text; the repaint then starts
    // from a row that exists.
    syncScrollBar();
    viewport()->update();
}

// Display lines.

std::int64_t SchedulePane::lineCount() const {
    // The empty line after a closing line break is not counted: "a", "b" and an empty last line
    // are three text lines but two display lines, and an empty text has none.
    const std::int64_t count = index_.count();
    return lines_.line(lines_.lineCount() - 1).isEmpty() ? count - 1 : count;
}

QString SchedulePane::lineAt(std::int64_t position) const {
    // Positions outside the text, the uncounted empty last line included, give a null string.
    if (position < 0 || position >= lineCount()) return {};
    const DisplayLineIndex::Place place = index_.locate(position);
    const QString text = lines_.line(place.line);
    // The usual case: a line that takes a single row is returned without being wrapped.
    if (place.wholeLine) return text;
    const std::vector<LineWrapper::Span> spans = wrapper_.wrap(text);
    // Keeps the index below in bounds should the index name a row that the wrap does not have.
    if (place.row >= static_cast<int>(spans.size())) return {};
    const LineWrapper::Span span = spans[static_cast<std::size_t>(place.row)];
    return text.mid(span.start, span.length);
}

std::pair<int, int> SchedulePane::displayLineAround(Position at) const {
    // The caller's position may come from an older text, so it is brought into the present one
    // before its row is looked up.
    at = editor_.clamped(at);
    return {rows_.rowEdge(at, false).column, rows_.rowEdge(at, true).column};
}

// Geometry and scrolling.

int SchedulePane::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

int SchedulePane::wheelPage() const {
    // A plain-text edit's page step: the rows that fit between its margins,
    // less one pixel, each as high as its layout makes a line (the font's
    // line spacing rounded up to whole pixels).
    const int layoutLine = std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())));
    // With a margin of 4, a viewport 400 high and lines of 16.4, a row counts as 17 pixels: (400 -
    // 8 - 1) / 17 gives 23 rows.
    return std::max(1, (viewport()->height() - 2 * kMargin - 1) / layoutLine);
}

// Rows that fit whole below one margin; a last row cut off by the edge is not counted. Never 0, so
// that a page moves in a pane of any height and the steps back by one row less than this never
// turn forward.
int SchedulePane::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

Spot SchedulePane::lastTop() const {
    if (lastTopVersion_ != lines_.version() || lastTopGeneration_ != lines_.generation() || lastTopLook_ != look_ ||
        lastTopLines_ != visibleLines()) {
        lastTop_ = rows_.stepRows(rows_.lastRow(), -(visibleLines() - 1));
        lastTopVersion_ = lines_.version();
        lastTopGeneration_ = lines_.generation();
        lastTopLook_ = look_;
        lastTopLines_ = visibleLines();
    }
    return lastTop_;
}

// The y of a row in the viewport: three rows below the top at 17 pixels each is the inset plus 51.
// No value comes back when rowsBetween finds no count within `limit`, which spares counting the
// rows to a far place.
std::optional<int> SchedulePane::rowY(Spot spot, int limit) const {
    const std::optional<int> rows = rows_.rowsBetween(top_, spot, limit);
    if (!rows) return std::nullopt;
    return topInset() + *rows * lineHeight();
}

// Must run whenever the font or the viewport's width changes, as the row counts in index_ rest on
// both. Raising look_ makes lastTop work its answer out again. The bar is left alone: resizeEvent
// and changeEvent sync it afterwards.
void SchedulePane::rewrapAtFontAndWidth() {
    wrapper_.setFont(font());
    wrapper_.setLineHeight(lineHeight());
    wrapper_.setWidth(viewport()->width() - 2 * kMargin);
    index_.forgetCounts();
    ++look_;
}

void SchedulePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A change of height alone keeps the wrap and its counts. The bar is synced either way, since
    // the number of visible rows may differ.
    if (wrapper_.width() != viewport()->width() - 2 * kMargin) rewrapAtFontAndWidth();
    syncScrollBar();
}

void SchedulePane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        rewrapAtFontAndWidth();
        syncScrollBar();
        viewport()->update();
    }
}

// Brings top_ into the text and the bar into line with top_. The order matters: the line is
// clamped first so that rowsOf is asked about a line that exists, then the row within it, then
// both against the last screen. Anything that changes the text, the wrap, the height or top_ has
// to end here.
void SchedulePane::syncScrollBar() {
    const Spot last = lastTop();
    // An edit may have shortened the top line, or taken it away.
    top_.line = std::clamp<std::int64_t>(top_.line, 0, lines_.lineCount() - 1);
    if (top_.row > 0) top_.row = std::min(top_.row, rows_.rowsOf(top_.line) - 1);
    top_ = std::min(top_, last);
    const std::int64_t most = last.line;
    QScrollBar* bar = verticalScrollBar();
    // Setting the range or value makes the bar call scrollContentsBy, which would overwrite top_
    // with the first row of the line that the bar's value stands for. The flag holds that off.
    syncingBar_ = true;
    const int maximum = scrollBarValue(most, most);
    bar->setRange(0, maximum);
    // As long as the last top line fits an int, a page is the number of visible rows. Beyond that
    // it is scaled as the bar's values are, and kept at 1 or more so that a page click still
    // moves.
    bar->setPageStep(most <= INT_MAX ? visibleLines() : std::max(1, scrollBarValue(visibleLines(), most)));
    bar->setSingleStep(1);
    bar->setValue(top_ == last ? maximum : scrollBarValue(top_.line, most));
    syncingBar_ = false;
}

// Runs when the user moves the bar. The distances are ignored in favour of the bar's value, as one
// step may stand for many lines. A value names a text line, so the view starts at that line's
// first row, even if it had stood partway down a wrapped line.
void SchedulePane::scrollContentsBy(int, int) {
    if (syncingBar_) return;
    const Spot last = lastTop();
    const int value = verticalScrollBar()->value();
    // The bar's end is the last screen, down to the last display row.
    top_ = value >= verticalScrollBar()->maximum() ? last : std::min(Spot{topFromScrollBar(value, last.line), 0}, last);
    viewport()->update();
}

// `top` may lie past the last screen, as syncScrollBar limits it. Callers that need the row
// actually reached must read top_ afterwards.
void SchedulePane::scrollTo(Spot top) {
    top_ = top;
    syncScrollBar();
    viewport()->update();
}

void SchedulePane::scrollToLine(std::int64_t line, int row) { scrollTo({line, row}); }

void SchedulePane::wheelEvent(QWheelEvent* event) {
    // Rows, not scroll bar steps: a step may stand for many lines. With Ctrl
    // or Shift a turn of the wheel, however far, turns one page, as the
    // scroll bar of a plain-text edit does.
    wheelRemainder_ += event->angleDelta().y();
    // 120 is one notch of a common wheel; finer devices send less, and the rest is kept. Three
    // events of 50 make 150: one notch, with 30 left over. Division rounds toward zero, so turning
    // down adds up in the same way.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0) {
        event->accept();
        return;
    }
    // Either key is enough. The number of notches then no longer counts, only their direction.
    const bool paging = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const std::int64_t rows =
        paging ? (notches > 0 ? 1 : -1) * wheelPage() : std::int64_t{notches} * QApplication::wheelScrollLines();
    // A turn away from the user is positive and moves up, hence the minus: two notches at three
    // lines each put the top six rows higher.
    scrollTo(rows_.stepRows(top_, -rows));
    event->accept();
}

// Scrolls no further than needed: a caret above the view gets the top row, one below it the last
// whole row. With 20 visible rows the new top is 19 rows above the caret. A caret already in view
// moves nothing.
void SchedulePane::ensureCaretVisible() {
    const Spot at = rows_.spotOf(editor_.caret());
    if (at < top_) {
        scrollTo(at);
    } else if (!rows_.rowsBetween(top_, at, visibleLines())) {
        scrollTo(rows_.stepRows(at, -(visibleLines() - 1)));
    }
}

void SchedulePane::scrollToPosition(Position at) {
    // Works like ensureCaretVisible but for any place, leaving caret and selection as they are.
    const Spot spot = rows_.spotOf(editor_.clamped(at));
    if (spot < top_) {
        scrollTo(spot);
    } else if (!rows_.rowsBetween(top_, spot, visibleLines())) {
        scrollTo(rows_.stepRows(spot, -(visibleLines() - 1)));
    }
}

void SchedulePane::pageMove(bool down, bool select) {
    // As a plain-text edit pages: the view moves by the rows that fit whole,
    // and the caret keeps its height in the view through pages in a row.
    ensureCaretVisible();
    const int height = lineHeight();
    // Taken only on the first page of a run. Later pages aim for this same height, even if a short
    // scroll at the end of the text left the caret elsewhere.
    if (!pageY_) pageY_ = rowY(rows_.spotOf(editor_.caret()), visibleLines() + 1).value_or(topInset());
    const Spot oldTop = top_;
    scrollTo(std::min(rows_.stepRows(top_, down ? visibleLines() : -visibleLines()), lastTop()));
    // Compared after scrollTo, which may have moved less than a page or not at all.
    const bool scrolled = top_ != oldTop;
    const Position caret = editor_.caret();
    Spot spot = rows_.spotOf(caret);
    // The caret may now lie outside the view. Above it, rows are stepped and counted, giving a y
    // less than the inset; below, the count stops after about four screens and a y greater than
    // any on screen stands for the rest.
    const auto yOf = [&](Spot s) -> std::int64_t {
        if (s < top_) {
            std::int64_t rows = 0;
            for (Spot at = s; at < top_ && rows < 1'000'000; at = rows_.stepRows(at, 1)) ++rows;
            return topInset() - rows * height;
        }
        const std::optional<int> rows = rows_.rowsBetween(top_, s, visibleLines() * 4 + 4);
        return rows ? topInset() + std::int64_t{*rows} * height : std::int64_t{1} << 40;
    };
    // The caret's y is found once, then followed a row at a time.
    std::int64_t y = yOf(spot);
    if (!scrolled) {
        // Already at the last or the first screen: to the last or first row.
        spot = down ? rows_.lastRow() : Spot{};
    } else {
        // With 20 visible rows and the caret five below the top, a full page down leaves it 15
        // rows above the new top, and 20 steps bring it back to its height. If only seven rows
        // were left to scroll, seven steps do.
        while (down ? y < *pageY_ : y > *pageY_) {
            const Spot next = rows_.stepRows(spot, down ? 1 : -1);
            // stepRows stays put at either end of the text, so without this the loop would not end
            // there.
            if (next == spot) break;
            spot = next;
            y += down ? height : -height;
        }
    }
    // The caret keeps its x, as up and down moves do.
    const Position wanted = editor_.verticalMove(0);
    // Keeps the caretMoved connection from clearing pageY_ during this move.
    paging_ = true;
    editor_.moveCaret(rows_.positionIn(spot, rows_.xOf(wanted)), select);
    paging_ = false;
}

// Painting.

void SchedulePane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const Spot top = top_;
    const Position from = editor_.selectionStart();
    const Position to = editor_.selectionEnd();
    const Position caret = editor_.caret();
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));

    const Spot caretSpot = rows_.spotOf(caret);
    // Where the top line's first row would be. With top.row 3 and rows of 17 pixels that is 51
    // above the inset, so row 3 lands right on it.
    int y = topInset() - top.row * height;
    // Ends at the bottom of the viewport or of the text, so the lines below the view cost nothing.
    for (std::int64_t line = top.line; y < viewport()->height() && line < lines_.lineCount(); ++line) {
        const int lineTop = y;
        const int size = static_cast<int>(lines_.line(line).size());
        const int rowCount = rows_.rowsOf(line);
        // A long line is painted a row at a time, from the top row on.
        const int firstRow = line == top.line ? top.row : 0;
        // A layout may hold one row or several: `row` is its first and `rows` their number.
        // Columns given to it must count from `startColumn`, not from the start of the line.
        rows_.forEachRow(line, firstRow, [&](QTextLayout& layout, int startColumn, int row, int rows) {
            const QPointF origin(kMargin, lineTop + row * height);
            const int length = static_cast<int>(layout.text().size());
            const bool lastRow = row + rows >= rowCount;
            QList<QTextLayout::FormatRange> selections;
            if (from < to && from.line <= line && line <= to.line) {
                // For a layout that starts at column 80, a selection from column 100 starts at 20,
                // and one from column 30 at 0.
                const int start = std::max(0, (line == from.line ? from.column : 0) - startColumn);
                // A selected line break shows as one selected character's width.
                int end = (line == to.line ? to.column : size + 1) - startColumn;
                // Past the layout's end, only the line's last row may show the extra cell of the
                // line break. With 10 characters and a selection that goes on to the next line,
                // `end` is 11; an earlier row stops at its own length.
                if (end > length) end = lastRow ? std::min(end, length + 1) : length;
                // Rows wholly before or after the selection come out with an empty or reversed
                // range and are skipped.
                if (end > start) selections.append({start, end - start, selected});
            }
            layout.draw(&painter, origin, selections, event->rect());
            // The caret hides while the pane takes no edits, as in a read-only field.
            const bool caretHere = line == caret.line && (rows > 1 || caretSpot.row == row);
            // A layout of several rows places the caret by its column. A single row draws it only
            // if it is the caret's own row, since the column at a wrap is the end of one row and
            // the start of the next.
            if (caretShown_ && hasFocus() && !busy_ && caretHere)
                layout.drawCursor(&painter, origin, caret.column - startColumn, 1);
            if (dropCaretShown_ && line == dropCaret_.line && dropCaret_.column >= startColumn &&
                dropCaret_.column <= startColumn + length)
                layout.drawCursor(&painter, origin, dropCaret_.column - startColumn, 1);
            // False stops the row walk below the viewport, so a very long line is laid out only as
            // far as it shows.
            return origin.y() + rows * height < viewport()->height();
        });
        y = lineTop + rowCount * height;
    }
}

void SchedulePane::restartBlink() {
    caretShown_ = true;
    // The flash time covers one showing and one hiding, so 1000 ms toggles the caret every 500. At
    // 0 or less the caret is steady and no timer runs.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0 && hasFocus()) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    viewport()->update();
}

void SchedulePane::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else if (event->timerId() == autoScroll_.timerId()) {
        autoScrollStep();
    } else if (event->timerId() == tripleClick_.timerId()) {
        // The timer would repeat; its first tick ends the time in which another press counts as
        // the third.
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

void SchedulePane::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
}

void SchedulePane::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    caretShown_ = false;
    viewport()->update();
}

// Positions.

Position SchedulePane::viewportPositionAt(QPoint point) const {
    const int inset = topInset();
    // Above the inset the row is -1, the one before the top. Division alone would round a small
    // negative distance to row 0. At 40 pixels below the inset and 17 a row, the row is 2.
    const int row = point.y() < inset ? -1 : (point.y() - inset) / lineHeight();
    return rows_.positionIn(rows_.stepRows(top_, row), point.x() - kMargin);
}

Position SchedulePane::positionAt(QPoint widgetPoint) const {
    // Callers of the text interface count from the widget's corner, while mouse events count from
    // the viewport's.
    return viewportPositionAt(viewport()->mapFrom(this, widgetPoint));
}

QRect SchedulePane::characterRect(Position at) const {
    at = editor_.clamped(at);
    // One row more than fits whole, so that a row cut off by the bottom edge is still found.
    const std::optional<int> y = rowY(rows_.spotOf(at), visibleLines() + 1);
    if (!y) return {};
    const QString text = lines_.line(at.line);
    const qreal x = rows_.xOf(at);
    // At the end of a line there is no character to measure, so the rectangle is a caret's width.
    const int width = at.column < text.size() ? fontMetrics().horizontalAdvance(text.at(at.column)) : 1;
    const QRect inViewport(kMargin + static_cast<int>(x), *y, std::max(1, width), lineHeight());
    return inViewport.translated(viewport()->pos());
}

// Caret moves and selection.

void SchedulePane::moveCaretToStart(bool select) {
    editor_.moveCaret({}, select);
    ensureCaretVisible();
}

void SchedulePane::moveCaretToEnd(bool select) {
    editor_.moveCaret(editor_.endOfText(), select);
    ensureCaretVisible();
}

void SchedulePane::selectAll() {
    // The view stays where it is, as in a plain-text edit.
    editor_.selectAll();
}

void SchedulePane::select(Position anchor, Position caret) {
    editor_.select(anchor, caret);
    ensureCaretVisible();
}

void SchedulePane::replaceText(Position from, Position to, const QString& text) {
    if (!isEditable()) return;
    editor_.replace(from, to, text);
    ensureCaretVisible();
}

// The clipboard.

QMimeData* SchedulePane::makeMimeData(const QString& text) const { return mimeDataMaker_(text); }

// An empty maker brings the plain text one back, so that makeMimeData has something to call.
void SchedulePane::setMimeDataMaker(MimeDataMaker maker) { mimeDataMaker_ = maker ? std::move(maker) : plainTextOnly; }

void SchedulePane::copy() {
    if (!hasSelection()) return;
    const QString text = selectedText();
    if (text.isNull()) {
        const Position from = editor_.selectionStart();
        const Position to = editor_.selectionEnd();
        // The size asked for, as far as it is known without putting it together.
        const qint64 lines = to.line - from.line + 1;
        emit copyRefused(lines, -1);
        return;
    }
    QApplication::clipboard()->setMimeData(makeMimeData(text));
}

void SchedulePane::cut() {
    if (!isEditable() || !hasSelection()) return;
    // copy() tells of a refusal only by its signal, so the text is checked here as well before
    // anything is removed.
    const QString text = selectedText();
    copy();
    if (text.isNull()) return;  // refused: the text stays
    editor_.removeSelection();
    ensureCaretVisible();
}

void SchedulePane::paste() {
    if (!isEditable()) return;
    const QString text = QApplication::clipboard()->text();
    // With nothing to paste the selection stays too.
    if (text.isEmpty()) return;
    editor_.type(text);
    ensureCaretVisible();
}

void SchedulePane::undo() {
    editor_.undo();
    ensureCaretVisible();
}

void SchedulePane::redo() {
    editor_.redo();
    ensureCaretVisible();
}

// Does nothing on platforms without a selection clipboard. A refused text leaves the old one in
// place and, unlike in copy(), is not announced, since this runs on mere selecting.
void SchedulePane::setPrimarySelection() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection() || !hasSelection()) return;
    const QString text = selectedText();
    if (!text.isNull()) clipboard->setMimeData(makeMimeData(text), QClipboard::Selection);
}

// Keys.

void SchedulePane::keyPressEvent(QKeyEvent* event) {
    const std::optional<KeyAction> action = keyActionFor(*event);
    if (action) {
        // A run of up and down moves or pages aims for one x, even across short lines. Other keys
        // end the run.
        if (!keepsCaretX(*action)) editor_.forgetWantedX();
        switch (*action) {
            case KeyAction::Copy:
                copy();
                break;
            case KeyAction::Cut:
                cut();
                break;
            case KeyAction::Paste:
                paste();
                break;
            case KeyAction::SelectAll:
                // From the keyboard, not from the menu, it sets the primary selection.
                selectAll();
                setPrimarySelection();
                break;
            case KeyAction::MoveNextPage:
            case KeyAction::SelectNextPage:
                pageMove(true, *action == KeyAction::SelectNextPage);
                break;
            case KeyAction::MovePreviousPage:
            case KeyAction::SelectPreviousPage:
                pageMove(false, *action == KeyAction::SelectPreviousPage);
                break;
            default:
                editor_.perform(*action);
                ensureCaretVisible();
                break;
        }
        // Selecting by keyboard fills the primary selection as selecting by mouse does.
        if (extendsSelection(*action)) setPrimarySelection();
        restartBlink();
        event->accept();
        return;
    }
    // Text is typed if its first character is printable and neither Ctrl nor Meta is held. Alt
    // does not prevent it, as some layouts need it for characters.
    if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        editor_.forgetWantedX();
        editor_.type(event->text());
        ensureCaretVisible();
        event->accept();
        return;
    }
    // Left to the parent widget, so that keys the pane has no use for still work there.
    event->ignore();
}

void SchedulePane::inputMethodEvent(QInputMethodEvent* event) {
    // Committed text goes in as if typed. An event that brings only a composition in progress
    // changes nothing.
    if (isEditable() && !event->commitString().isEmpty()) {
        editor_.type(event->commitString());
        ensureCaretVisible();
    }
    event->accept();
}

QVariant SchedulePane::inputMethodQuery(Qt::InputMethodQuery query) const {
    const Position caret = editor_.caret();
    switch (query) {
        case Qt::ImEnabled:
            return isEditable();
        case Qt::ImCursorRectangle: {
            // A caret off screen is reported just above or below it.
            const int lines = visibleLines();
            const Spot at = rows_.spotOf(caret);
            const std::optional<int> below = rows_.rowsBetween(top_, at, lines + 1);
            const int row = below ? *below : at < top_ ? -1 : lines;
            const QRect inViewport(kMargin + static_cast<int>(rows_.xOf(caret)),
                                   topInset() + static_cast<int>(row) * lineHeight(), 1, lineHeight());
            return inViewport.translated(viewport()->pos());
        }
        // The position is a column within the caret's text line, and the surrounding text is that
        // same line, so the two must change together.
        case Qt::ImCursorPosition:
            return caret.column;
        case Qt::ImSurroundingText:
            return lines_.line(caret.line);
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Mouse.

bool SchedulePane::insideSelection(QPoint point) const {
    if (!hasSelection()) return false;
    const Position at = viewportPositionAt(point);
    // The end is outside: with columns 3 to 7 selected, a press at 7 sets the caret and does not
    // start a drag.
    return editor_.selectionStart() <= at && at < editor_.selectionEnd();
}

void SchedulePane::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    editor_.forgetWantedX();
    // Only taken here; the paste happens on release.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    const Position at = viewportPositionAt(point);
    // Kept because autoScrollStep runs from a timer and has no event to ask.
    lastMouse_ = point;
    if (tripleClick_.isActive() && (point - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // A third press: the whole line and its line break.
        tripleClick_.stop();
        unit_ = Unit::Line;
        const Position start{at.line, 0};
        // The last line has no break to include, so its selection ends with the text.
        const Position end = at.line + 1 < lines_.lineCount() ? Position{at.line + 1, 0} : editor_.endOfText();
        unitAnchorStart_ = start;
        unitAnchorEnd_ = end;
        editor_.select(start, end);
        selecting_ = true;
        setPrimarySelection();
        restartBlink();
        return;
    }
    // Such a press may begin a drag, so the selection must survive it. Whether it was a click is
    // settled in mouseReleaseEvent.
    if (!(event->modifiers() & Qt::ShiftModifier) && insideSelection(point)) {
        mayDrag_ = true;
        pressPoint_ = point;
        return;
    }
    unit_ = Unit::Character;
    selecting_ = true;
    editor_.moveCaret(at, event->modifiers() & Qt::ShiftModifier);
    restartBlink();
}

// Qt sends this in place of the second press. It selects a word, keeps its ends as the anchor for
// dragging on by words, and starts the time in which the next press takes the whole line.
void SchedulePane::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseDoubleClickEvent(event);
    const QPoint point = event->position().toPoint();
    mayDrag_ = false;
    const auto [start, end] = editor_.wordAt(viewportPositionAt(point));
    unit_ = Unit::Word;
    unitAnchorStart_ = start;
    unitAnchorEnd_ = end;
    editor_.select(start, end);
    selecting_ = true;
    doubleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    setPrimarySelection();
    restartBlink();
}

void SchedulePane::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // While a drag may begin, moves do not select. Small ones are ignored until the pointer has
    // gone the platform's drag distance.
    if (mayDrag_ && (event->buttons() & Qt::LeftButton)) {
        if ((at - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
            mayDrag_ = false;
            startDrag();
        }
        return;
    }
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    lastMouse_ = at;
    // Held past the top or bottom edge, the pane goes on scrolling.
    const bool outside = at.y() < 0 || at.y() >= viewport()->height();
    // The first step comes at once, then one at each tick, even if the mouse is held still.
    if (outside && !autoScroll_.isActive()) {
        autoScroll_.start(autoScrollInterval_, this);
        autoScrollStep();
        return;
    }
    if (!outside) autoScroll_.stop();
    const Position to = viewportPositionAt(at);
    switch (unit_) {
        case Unit::Character:
            editor_.moveCaret(to, true);
            break;
        // The word first clicked stays selected whichever way the mouse goes. If it spans columns
        // 10 to 15, moving back to a word at 2 to 6 selects from 15 to 2, and moving on to one at
        // 20 to 24 selects from 10 to 24.
        case Unit::Word: {
            const auto [start, end] = editor_.wordAt(to);
            if (to < unitAnchorStart_) {
                editor_.select(unitAnchorEnd_, start);
            } else {
                editor_.select(unitAnchorStart_, std::max(end, unitAnchorEnd_));
            }
            break;
        }
        case Unit::Line: {
            const Position lineEnd = to.line + 1 < lines_.lineCount() ? Position{to.line + 1, 0} : editor_.endOfText();
            if (to < unitAnchorStart_) {
                editor_.select(unitAnchorEnd_, {to.line, 0});
            } else {
                editor_.select(unitAnchorStart_, lineEnd);
            }
            break;
        }
    }
    restartBlink();
}

void SchedulePane::autoScrollStep() {
    if (lastMouse_.y() < 0) scrollTo(rows_.stepRows(top_, -1));
    if (lastMouse_.y() >= viewport()->height()) scrollTo(rows_.stepRows(top_, 1));
    // Below the view the caret goes to the row at the bottom edge. Above it, a y of -1 is passed
    // on, which viewportPositionAt reads as the row before the top.
    const QPoint inside(lastMouse_.x(), std::clamp(lastMouse_.y(), 0, viewport()->height() - 1));
    editor_.moveCaret(viewportPositionAt(lastMouse_.y() < 0 ? QPoint(inside.x(), -1) : inside), true);
}

void SchedulePane::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    autoScroll_.stop();
    if (event->button() == Qt::MiddleButton) {
        // The X11 way: middle-click pastes the primary selection at the click.
        QClipboard* clipboard = QApplication::clipboard();
        if (isEditable() && clipboard->supportsSelection()) {
            const QString text = clipboard->text(QClipboard::Selection);
            // Moving the caret first lets the selection go, so the pasted text is inserted at the
            // click and does not replace what was selected.
            editor_.moveCaret(viewportPositionAt(point), false);
            if (!text.isEmpty()) editor_.type(text);
            ensureCaretVisible();
        }
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    if (mayDrag_) {
        // Pressed in the selection and let go without dragging: a click.
        mayDrag_ = false;
        editor_.moveCaret(viewportPositionAt(point), false);
    }
    selecting_ = false;
    // Set once the button is up, so that a long drag does not put its text together at every move.
    setPrimarySelection();
    event->accept();
}

// Drag and drop.

void SchedulePane::startDrag() {
    const QString text = selectedText();
    if (text.isNull()) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(makeMimeData(text));
    // A pane that takes no edits offers only a copy, as it could not take the moved text away.
    const Qt::DropActions actions = isEditable() ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
    // Returns only after the drop or a cancel. The pane may have become busy in between, so
    // whether it is editable is asked again before the text is removed.
    const Qt::DropAction done = drag->exec(actions, Qt::MoveAction);
    // A move into another widget takes the text away here; a move within
    // the pane was made by the drop.
    if (done == Qt::MoveAction && drag->target() != viewport() && drag->target() != this && isEditable())
        editor_.removeSelection();
}

void SchedulePane::dragEnterEvent(QDragEnterEvent* event) {
    if (!isEditable() || !event->mimeData()->hasText()) return event->ignore();
    event->acceptProposedAction();
}

void SchedulePane::dragMoveEvent(QDragMoveEvent* event) {
    if (!isEditable() || !event->mimeData()->hasText()) return event->ignore();
    // Shows where the text would land; the real caret and the selection stay as they are, since a
    // move still needs them.
    dropCaret_ = viewportPositionAt(event->position().toPoint());
    dropCaretShown_ = true;
    viewport()->update();
    const bool own = event->source() == this;
    // Text dropped into itself has nowhere to go, so the selection refuses its own drag.
    if (own && insideSelection(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void SchedulePane::dropEvent(QDropEvent* event) {
    // Hidden before any of the returns below, so that no refused drop leaves the mark behind.
    dropCaretShown_ = false;
    viewport()->update();
    if (!isEditable() || !event->mimeData()->hasText()) return event->ignore();
    const QPoint point = event->position().toPoint();
    const Position at = viewportPositionAt(point);
    const QString text = event->mimeData()->text();
    const bool own = event->source() == this;
    if (own && insideSelection(point)) return event->ignore();
    // The editor is asked to move the selection itself. If it does not, the text is inserted below
    // like any other drop.
    if (own && event->dropAction() == Qt::MoveAction && editor_.moveSelectionTo(at)) {
        event->acceptProposedAction();
        ensureCaretVisible();
        return;
    }
    // Lets the selection go first, so that a copy dropped in the same pane adds to the text and
    // does not replace its source.
    editor_.moveCaret(at, false);
    editor_.type(text);
    event->acceptProposedAction();
    ensureCaretVisible();
}

// The context menu.

void SchedulePane::addMenuActions(const QList<QAction*>& actions) { menuActions_ += actions; }

}  // namespace pane

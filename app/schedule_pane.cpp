/*
 * Shows and edits text of very many lines, laying out only the lines on screen when it paints.
 * Places in the text are a line and a column (caret_, anchor_); places on the display are a text
 * line and a wrapped row within it (top_), and stepRows moves between those. Callers' lines wait
 * in pending_ and pendingRows_ until flushLines puts them into lines_. Changes of the whole text
 * or by typing end in textChanged, and changes of font or width in takeLook, so the scroll bar and
 * the cached last screen follow.
 */
#include "app/schedule_pane.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <algorithm>

#include "app/message_boxes.h"
#include "app/scroll_mapping.h"

namespace app {

namespace {

// Space between the viewport's edges and the text, as a plain text edit leaves.
constexpr int kMargin = 4;

// The pair \r\n is replaced before the single \r, or it would count as two breaks: "a\r\nb\rc"
// gives three lines. An empty text gives one empty line, so the result has a first and a last
// entry, which replaceSelection relies on.
QStringList splitLines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

const QString& selectionTooLargeText() {
    static const QString text =
        QStringLiteral("选中的内容太多，无法复制：一次最多复制一百万行、64 MB 文字。请缩小选择范围后再复制。");
    return text;
}

}  // namespace

SchedulePane::SchedulePane(QWidget* parent) : QAbstractScrollArea(parent) {
    // A bar that came and went would change the viewport's width and with it the wrapping of the
    // text.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Gives the wrapper its font and width before any text is measured.
    takeLook();
}

// Content.

void SchedulePane::emptyLines() {
    pending_.clear();
    pendingRows_.reset();
    // Only noted here: the old text stays on screen until flushLines replaces it in one step.
    emptied_ = true;
}

void SchedulePane::appendLine(const QString& line) { pending_.append(line); }

void SchedulePane::attachRows(std::shared_ptr<const calc::ScheduleRows> rows) { pendingRows_ = std::move(rows); }

void SchedulePane::discardPendingLines() {
    pending_.clear();
    pendingRows_.reset();
}

void SchedulePane::flushLines() {
    if (!hasPendingLines()) return;
    if (emptied_) {
        // One empty line and not none, because the code here takes lineCount() - 1 as a valid line
        // throughout.
        lines_.assign({QString()});
        caret_ = anchor_ = {};
        top_ = {};
    }
    // Every appended line ends with a line break, as in a pane filled line
    // by line: an empty last line takes the first new line, a last line the
    // user left without a break gets one.
    const std::int64_t last = lines_.lineCount() - 1;
    // With lines "a" and "" the empty last one (index 1) is replaced by the first new line. With
    // "a" alone, nothing is replaced and the new lines go in at index 1.
    const std::int64_t at = lines_.line(last).isEmpty() ? last : last + 1;
    lines_.replace(at, lines_.lineCount() - at, pending_);
    if (pendingRows_) lines_.insertRows(lines_.lineCount(), std::move(pendingRows_));
    // The closing empty line stands for the break after the last appended line, and the next flush
    // starts from it.
    lines_.replace(lines_.lineCount(), 0, {QString()});
    pending_.clear();
    pendingRows_.reset();
    emptied_ = false;
    caret_ = clamped(caret_);
    anchor_ = clamped(anchor_);
    textChanged();
}

void SchedulePane::rowsGrew() {
    const std::int64_t before = lines_.lineCount();
    if (!lines_.refreshRows()) return;
    syncScrollBar();
    // Every text line takes a display line at least: new rows can only be on
    // screen when the old end was.
    if (before <= top_.line + visibleLines()) viewport()->update();
}

void SchedulePane::setBusy(bool busy) { busy_ = busy; }

void SchedulePane::setPlainText(const QString& text) {
    lines_.assign(splitLines(text));
    caret_ = anchor_ = {};
    top_ = {};
    textChanged();
}

QString SchedulePane::toPlainText() const { return textBetween({}, endOfText()); }

QString SchedulePane::textBetween(Position from, Position to) const {
    // An empty range gives an empty string, a refused one a null string; copy and cut depend on
    // the difference.
    if (to <= from) return QString(0, QChar());
    // Refuses by line count before anything is built. The size check in the loop then stops a text
    // of few but long lines as soon as it passes the limit.
    if (to.line - from.line >= kWholeTextLines) return {};
    QString text = QString(0, QChar());  // empty, not null: null stands for refused
    for (std::int64_t line = from.line; line <= to.line; ++line) {
        const QString whole = lines_.line(line);
        const int start = line == from.line ? from.column : 0;
        const int end = line == to.line ? to.column : static_cast<int>(whole.size());
        text += QStringView(whole).mid(start, end - start);
        if (line != to.line) text += QLatin1Char('\n');
        if (text.size() * qsizetype(sizeof(QChar)) > kWholeTextBytes) return {};
    }
    return text;
}

void SchedulePane::textChanged() {
    syncScrollBar();
    viewport()->update();
}

// Display lines.

std::int64_t SchedulePane::lineCount() const {
    const std::int64_t count = index_.count();
    // An empty last line only marks that the line before it ended with a break, so it is not
    // counted.
    return lines_.line(lines_.lineCount() - 1).isEmpty() ? count - 1 : count;
}

QString SchedulePane::lineAt(std::int64_t position) const {
    if (position < 0 || position >= lineCount()) return {};
    // The index finds which text line holds the display line and which wrapped row of it is meant.
    // Only a line that wraps has to be cut into pieces again.
    const DisplayLineIndex::Place place = index_.locate(position);
    const QString text = lines_.line(place.line);
    if (place.wholeLine) return text;
    const std::vector<LineWrapper::Span> spans = wrapper_.wrap(text);
    if (place.row >= static_cast<int>(spans.size())) return {};
    const LineWrapper::Span span = spans[static_cast<std::size_t>(place.row)];
    return text.mid(span.start, span.length);
}

// Geometry and scrolling.

int SchedulePane::lineHeight() const { return std::max(1, fontMetrics().lineSpacing()); }

// At least one, so that paging moves on even in a viewport lower than a line.
int SchedulePane::visibleLines() const { return std::max(1, (viewport()->height() - kMargin) / lineHeight()); }

int SchedulePane::rowsOf(std::int64_t line) const { return wrapper_.count(lines_.line(line)); }

SchedulePane::Spot SchedulePane::stepRows(Spot from, std::int64_t rows) const {
    const std::int64_t lastLine = lines_.lineCount() - 1;
    // Steps by display rows and stops at the first or last row of the text. From row 1 of a
    // three-row line, four rows down use up the one row below and the step to the next line, which
    // leaves two; a one-row line there takes one more, and the last leads to row 1 of the line
    // after, if that has two rows.
    from.line = std::clamp<std::int64_t>(from.line, 0, lastLine);
    // Rows of the lines passed over are counted one line at a time, so a
    // move costs the lines it crosses and no more.
    while (rows > 0) {
        const int below = rowsOf(from.line) - 1 - from.row;
        if (rows <= below) return {from.line, from.row + static_cast<int>(rows)};
        if (from.line == lastLine) return {from.line, from.row + std::max(0, below)};
        rows -= below + 1;
        from = {from.line + 1, 0};
    }
    while (rows < 0) {
        if (-rows <= from.row) return {from.line, from.row + static_cast<int>(rows)};
        if (from.line == 0) return {};
        // Leaving a line upwards costs the rows above the current one plus the step itself, and
        // arrives on the last row of the line before.
        rows += from.row + 1;
        from = {from.line - 1, rowsOf(from.line - 1) - 1};
    }
    return from;
}

std::optional<int> SchedulePane::rowsBelowTop(Spot at, int limit) const {
    if (at < top_) return std::nullopt;
    // Starts below zero because the rows of the top line that are scrolled off do not count. With
    // top_ at row 1 of a three-row line, the next line's first row is -1 + 3 = 2 rows down.
    // Counting stops at the limit, so a distant place costs no more than a screenful.
    int rows = -top_.row;
    for (std::int64_t line = top_.line; line < at.line; ++line) {
        rows += rowsOf(line);
        if (rows >= limit) return std::nullopt;
    }
    rows += at.row;
    return rows < limit ? std::optional<int>(rows) : std::nullopt;
}

SchedulePane::Spot SchedulePane::lastTop() const {
    // Finding the last screen measures lines from the end backwards, so the result is kept until
    // the text, the look or the number of visible lines changes.
    if (lastTopVersion_ != lines_.version() || lastTopGeneration_ != lines_.generation() || lastTopLook_ != look_ ||
        lastTopLines_ != visibleLines()) {
        const std::int64_t lastLine = lines_.lineCount() - 1;
        // With 20 visible lines this goes 19 rows up from the last row, which puts that row at the
        // bottom of the viewport.
        lastTop_ = stepRows({lastLine, rowsOf(lastLine) - 1}, -(visibleLines() - 1));
        lastTopVersion_ = lines_.version();
        lastTopGeneration_ = lines_.generation();
        lastTopLook_ = look_;
        lastTopLines_ = visibleLines();
    }
    return lastTop_;
}

void SchedulePane::takeLook() {
    wrapper_.setFont(font());
    wrapper_.setLineHeight(lineHeight());
    wrapper_.setWidth(viewport()->width() - 2 * kMargin);
    // Row counts depend on font and width, so the old ones are worthless now; raising look_
    // likewise outdates the cached last screen.
    index_.forgetCounts();
    ++look_;
}

void SchedulePane::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // A change of height alone leaves the wrapping as it is, but the number of visible lines may
    // differ, so the scroll bar is synced either way.
    if (wrapper_.width() != viewport()->width() - 2 * kMargin) takeLook();
    syncScrollBar();
}

void SchedulePane::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        takeLook();
        syncScrollBar();
        viewport()->update();
    }
}

void SchedulePane::syncScrollBar() {
    const Spot last = lastTop();
    // An edit may have shortened the top line, or taken it away.
    top_.line = std::clamp<std::int64_t>(top_.line, 0, lines_.lineCount() - 1);
    // A line that wraps into fewer rows than before may no longer have the row that was on top.
    if (top_.row > 0) top_.row = std::min(top_.row, rowsOf(top_.line) - 1);
    top_ = std::min(top_, last);
    const std::int64_t most = last.line;
    QScrollBar* bar = verticalScrollBar();
    // Setting the bar calls scrollContentsBy. Without the flag it would compute top_ back from the
    // bar's value, which knows no wrapped rows and may stand for several lines, and the view would
    // jump.
    syncingBar_ = true;
    const int maximum = scrollBarValue(most, most);
    bar->setRange(0, maximum);
    // When the line numbers exceed an int the bar runs on a reduced scale, so the page step is
    // scaled the same way and kept at one or more.
    bar->setPageStep(most <= INT_MAX ? visibleLines() : std::max(1, scrollBarValue(visibleLines(), most)));
    bar->setSingleStep(1);
    bar->setValue(top_ == last ? maximum : scrollBarValue(top_.line, most));
    syncingBar_ = false;
}

void SchedulePane::scrollContentsBy(int, int) {
    if (syncingBar_) return;
    const Spot last = lastTop();
    const int value = verticalScrollBar()->value();
    // The bar's end is the last screen, down to the last display line.
    top_ = value >= verticalScrollBar()->maximum() ? last : std::min(Spot{topFromScrollBar(value, last.line), 0}, last);
    viewport()->update();
}

void SchedulePane::scrollTo(Spot top) {
    // May lie past the last screen; syncScrollBar pulls it back into range.
    top_ = top;
    syncScrollBar();
    viewport()->update();
}

void SchedulePane::scrollToLine(std::int64_t line, int row) { scrollTo({line, row}); }

void SchedulePane::wheelEvent(QWheelEvent* event) {
    // Lines, not scroll bar steps: a step may stand for many lines.
    wheelRemainder_ += event->angleDelta().y();
    // A notch is 120 units in Qt, and finer devices send less at a time. Two events of -90 give
    // nothing at first, then one notch from -180, and -60 is carried over to the next event.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches != 0) scrollTo(stepRows(top_, -std::int64_t{notches} * QApplication::wheelScrollLines()));
    event->accept();
}

void SchedulePane::ensureCaretVisible() {
    // Scrolls no further than needed: a caret above the view comes to the top row, one below it to
    // the bottom row, and one already visible moves nothing.
    const Spot at = spotOf(caret_);
    if (at < top_) {
        scrollTo(at);
    } else if (!rowsBelowTop(at, visibleLines())) {
        scrollTo(stepRows(at, -(visibleLines() - 1)));
    }
}

// Painting.

void SchedulePane::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const int height = lineHeight();
    const Spot top = top_;
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    QTextCharFormat selected;
    selected.setBackground(palette().brush(QPalette::Highlight));
    selected.setForeground(palette().brush(QPalette::HighlightedText));

    // Rows of the top line that are scrolled off are drawn above the viewport: with row 2 on top
    // and a height of 18, drawing starts at 4 - 36 = -32.
    int y = kMargin - top.row * height;
    for (std::int64_t line = top.line; y < viewport()->height() && line < lines_.lineCount(); ++line) {
        const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(lines_.line(line));
        QList<QTextLayout::FormatRange> selections;
        if (from < to && from.line <= line && line <= to.line) {
            const int start = line == from.line ? from.column : 0;
            // A selected line break shows as one selected character's width.
            const int end = line == to.line ? to.column : static_cast<int>(layout->text().size()) + 1;
            selections.append({start, end - start, selected});
        }
        const QPointF origin(kMargin, y);
        layout->draw(&painter, origin, selections, event->rect());
        if (caretShown_ && hasFocus() && line == caret_.line) layout->drawCursor(&painter, origin, caret_.column, 1);
        // Each row takes exactly lineHeight(), the height given to the wrapper; positionAt divides
        // by the same value to find the row under the mouse.
        y += layout->lineCount() * height;
    }
}

void SchedulePane::restartBlink() {
    // The caret is shown at once after a move or an edit, so it does not vanish while it is
    // moving.
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    // The flash time covers on and off together, so the timer runs at half of it. A time of zero
    // means no blinking, and the caret then stays visible.
    if (flash > 0 && hasFocus()) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
    viewport()->update();
}

void SchedulePane::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(event);
    caretShown_ = !caretShown_;
    viewport()->update();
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

SchedulePane::Position SchedulePane::clamped(Position at) const {
    // The line goes first, because the column's range is the length of that line.
    at.line = std::clamp<std::int64_t>(at.line, 0, lines_.lineCount() - 1);
    at.column = std::clamp(at.column, 0, static_cast<int>(lines_.line(at.line).size()));
    return at;
}

SchedulePane::Position SchedulePane::endOfText() const {
    const std::int64_t last = lines_.lineCount() - 1;
    return {last, static_cast<int>(lines_.line(last).size())};
}

SchedulePane::Position SchedulePane::nextCharacter(Position at) const {
    const QString text = lines_.line(at.line);
    if (at.column < text.size()) {
        // A character outside the basic plane takes two code units; stepping over just one would
        // leave the caret inside the pair.
        const bool pair = text.at(at.column).isHighSurrogate() && at.column + 1 < text.size();
        return {at.line, at.column + (pair ? 2 : 1)};
    }
    // At the end of the text the position comes back unchanged, which deleteSideways takes as
    // nothing to delete.
    return at.line + 1 < lines_.lineCount() ? Position{at.line + 1, 0} : at;
}

SchedulePane::Position SchedulePane::previousCharacter(Position at) const {
    if (at.column > 0) {
        const QString text = lines_.line(at.line);
        const bool pair = at.column >= 2 && text.at(at.column - 1).isLowSurrogate();
        return {at.line, at.column - (pair ? 2 : 1)};
    }
    return at.line > 0 ? Position{at.line - 1, static_cast<int>(lines_.line(at.line - 1).size())} : at;
}

SchedulePane::Spot SchedulePane::spotOf(Position at) const {
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(lines_.line(at.line));
    const QTextLine line = layout->lineForTextPosition(at.column);
    return {at.line, line.isValid() ? line.lineNumber() : 0};
}

qreal SchedulePane::caretX() const {
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(lines_.line(caret_.line));
    const QTextLine line = layout->lineForTextPosition(caret_.column);
    return line.isValid() ? line.cursorToX(caret_.column) : 0;
}

SchedulePane::Position SchedulePane::verticalMove(std::int64_t displayLines) const {
    const Spot place = stepRows(spotOf(caret_), displayLines);
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(lines_.line(place.line));
    // While the caret moves up or down it aims for the x it started from, so it returns to its
    // column after crossing a short line. A negative wantedX_ means that none is held.
    const qreal x = wantedX_ >= 0 ? wantedX_ : caretX();
    return {place.line, layout->lineAt(place.row).xToCursor(x)};
}

SchedulePane::Position SchedulePane::displayLineEdge(bool end) const {
    const QString text = lines_.line(caret_.line);
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(text);
    const QTextLine line = layout->lineForTextPosition(caret_.column);
    if (!line.isValid()) return caret_;
    if (!end) return {caret_.line, line.textStart()};
    // For a wrapped row that starts at column 10 and has 10 characters, the last a blank, End
    // gives column 19. Column 20 would already be the start of the next row.
    int column = line.textStart() + line.textLength();
    // A wrapped piece ends before the blank it was broken at.
    if (line.lineNumber() + 1 < layout->lineCount() && column > line.textStart() && text.at(column - 1).isSpace())
        --column;
    return {caret_.line, column};
}

SchedulePane::Position SchedulePane::positionAt(QPoint point) const {
    // A point above the text counts as one row up, so dragging there reaches the row before the
    // top. Otherwise, with a height of 18, y = 40 gives (40 - 4) / 18 = 2, the third row.
    const int row = point.y() < kMargin ? -1 : (point.y() - kMargin) / lineHeight();
    const Spot place = stepRows(top_, row);
    const std::unique_ptr<QTextLayout> layout = wrapper_.layOut(lines_.line(place.line));
    return {place.line, layout->lineAt(place.row).xToCursor(point.x() - kMargin)};
}

// Caret moves and selection.

void SchedulePane::moveCaretTo(Position to, bool select) {
    caret_ = clamped(to);
    // The selection is what lies between anchor and caret, so moving both together drops it.
    if (!select) anchor_ = caret_;
    ensureCaretVisible();
    restartBlink();
}

void SchedulePane::moveCaretToStart(bool select) { moveCaretTo({}, select); }

void SchedulePane::moveCaretToEnd(bool select) { moveCaretTo(endOfText(), select); }

void SchedulePane::selectAll() {
    anchor_ = {};
    caret_ = endOfText();
    ensureCaretVisible();
    restartBlink();
}

QString SchedulePane::selectedText() const { return textBetween(std::min(anchor_, caret_), std::max(anchor_, caret_)); }

void SchedulePane::copy() {
    if (!hasSelection()) return;
    const QString text = selectedText();
    if (text.isNull()) {
        showNotice(window(), selectionTooLargeText());
        return;
    }
    QApplication::clipboard()->setText(text);
}

void SchedulePane::paste() {
    if (!editable()) return;
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty()) replaceSelection(text);
}

// Editing.

void SchedulePane::replaceSelection(const QString& text) {
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);
    // Both remainders are read before the replacement, which would overwrite the lines they come
    // from.
    const QString before = lines_.line(from.line).left(from.column);
    const QString after = lines_.line(to.line).mid(to.column);
    QStringList replacement = splitLines(text);
    // Taken before the remainder is appended, so the caret ends up behind the inserted text and
    // not behind the whole line.
    const auto lastColumn = static_cast<int>(replacement.last().size());
    replacement.first().prepend(before);
    replacement.last().append(after);
    const auto added = static_cast<std::int64_t>(replacement.size());
    lines_.replace(from.line, to.line - from.line + 1, replacement);
    // Replacing "bc" in "abcd" by "XY" gives "aXYd" with the caret at column 1 + 2 = 3. Replacing
    // it by "X\nY" gives "aX" and "Yd" with the caret on the second line at column 1, where the
    // text before the selection no longer counts.
    caret_ = {from.line + added - 1, (added == 1 ? static_cast<int>(before.size()) : 0) + lastColumn};
    anchor_ = caret_;
    wantedX_ = -1;
    textChanged();
    ensureCaretVisible();
    restartBlink();
}

void SchedulePane::deleteSideways(bool forward) {
    if (!hasSelection()) {
        // Moving only the caret makes a selection of one character or line break, which is then
        // removed like any other.
        caret_ = forward ? nextCharacter(caret_) : previousCharacter(caret_);
        if (!hasSelection()) return;  // at the very start or end
    }
    replaceSelection(QString());
}

void SchedulePane::keyPressEvent(QKeyEvent* event) {
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    const bool keepX = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                       event->key() == Qt::Key_PageDown;
    // Taken at the first vertical key of a series and kept until another key, a click or an edit
    // clears it.
    if (keepX && wantedX_ < 0) wantedX_ = caretX();
    const Position from = std::min(anchor_, caret_);
    const Position to = std::max(anchor_, caret_);

    if (is(QKeySequence::SelectAll)) {
        selectAll();
    } else if (is(QKeySequence::Copy)) {
        copy();
    } else if (is(QKeySequence::Cut)) {
        copy();
        // A selection too large to copy gives a null text and is left in place, since cutting it
        // would lose what the clipboard did not get.
        if (editable() && hasSelection() && !selectedText().isNull()) replaceSelection(QString());
    } else if (is(QKeySequence::Paste)) {
        paste();
    } else if (is(QKeySequence::MoveToStartOfDocument) || is(QKeySequence::SelectStartOfDocument)) {
        moveCaretTo({}, is(QKeySequence::SelectStartOfDocument));
    } else if (is(QKeySequence::MoveToEndOfDocument) || is(QKeySequence::SelectEndOfDocument)) {
        moveCaretTo(endOfText(), is(QKeySequence::SelectEndOfDocument));
    } else if (is(QKeySequence::MoveToNextChar)) {
        // With a selection the arrow key only drops it and goes to its end; the previous-character
        // key goes to its start.
        moveCaretTo(hasSelection() ? to : nextCharacter(caret_), false);
    } else if (is(QKeySequence::MoveToPreviousChar)) {
        moveCaretTo(hasSelection() ? from : previousCharacter(caret_), false);
    } else if (is(QKeySequence::SelectNextChar)) {
        moveCaretTo(nextCharacter(caret_), true);
    } else if (is(QKeySequence::SelectPreviousChar)) {
        moveCaretTo(previousCharacter(caret_), true);
    } else if (is(QKeySequence::MoveToNextLine) || is(QKeySequence::SelectNextLine)) {
        moveCaretTo(verticalMove(1), is(QKeySequence::SelectNextLine));
    } else if (is(QKeySequence::MoveToPreviousLine) || is(QKeySequence::SelectPreviousLine)) {
        moveCaretTo(verticalMove(-1), is(QKeySequence::SelectPreviousLine));
    } else if (is(QKeySequence::MoveToNextPage) || is(QKeySequence::SelectNextPage)) {
        const std::int64_t page = visibleLines();
        const Position target = verticalMove(page);
        // View and caret move by the same number of rows, so the caret keeps its height on screen
        // unless an end of the text is reached.
        top_ = stepRows(top_, page);
        syncScrollBar();
        moveCaretTo(target, is(QKeySequence::SelectNextPage));
    } else if (is(QKeySequence::MoveToPreviousPage) || is(QKeySequence::SelectPreviousPage)) {
        const std::int64_t page = visibleLines();
        const Position target = verticalMove(-page);
        top_ = stepRows(top_, -page);
        syncScrollBar();
        moveCaretTo(target, is(QKeySequence::SelectPreviousPage));
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::SelectStartOfLine)) {
        moveCaretTo(displayLineEdge(false), is(QKeySequence::SelectStartOfLine));
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::SelectEndOfLine)) {
        moveCaretTo(displayLineEdge(true), is(QKeySequence::SelectEndOfLine));
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        if (editable()) deleteSideways(false);
    } else if (is(QKeySequence::Delete)) {
        if (editable()) deleteSideways(true);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (editable()) replaceSelection(QStringLiteral("\n"));
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
               !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        // Ctrl and Meta combinations are kept out, so a shortcut not handled above does not type
        // its letter.
        if (editable()) replaceSelection(event->text());
    } else {
        // Keys without a meaning here are passed on to the parent widget.
        event->ignore();
        return;
    }
    if (!keepX) wantedX_ = -1;
    event->accept();
}

void SchedulePane::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text goes in; text still being composed does not change the lines.
    if (editable() && !event->commitString().isEmpty()) replaceSelection(event->commitString());
    event->accept();
}

QVariant SchedulePane::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
        case Qt::ImEnabled:
            return editable();
        case Qt::ImCursorRectangle: {
            // A caret off screen is reported just above or below it.
            const int lines = visibleLines();
            const Spot at = spotOf(caret_);
            // One row more than fits is allowed for, so a row cut off at the bottom edge still
            // gets its true place.
            const std::optional<int> below = rowsBelowTop(at, lines + 1);
            const int row = below ? *below : at < top_ ? -1 : lines;
            const QRect inViewport(kMargin + static_cast<int>(caretX()), kMargin + static_cast<int>(row) * lineHeight(),
                                   1, lineHeight());
            // The rectangle is computed in viewport coordinates, while the query is answered in
            // those of the whole widget.
            return inViewport.translated(viewport()->pos());
        }
        case Qt::ImCursorPosition:
            return caret_.column;
        case Qt::ImSurroundingText:
            return lines_.line(caret_.line);
        default:
            return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// Mouse.

void SchedulePane::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    wantedX_ = -1;
    selecting_ = true;
    moveCaretTo(positionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void SchedulePane::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) return;
    // Dragging past the top or bottom edge scrolls a line at a time.
    const QPoint at = event->position().toPoint();
    if (at.y() < 0) scrollTo(stepRows(top_, -1));
    if (at.y() >= viewport()->height()) scrollTo(stepRows(top_, 1));
    // The anchor stays where the button went down, so the drag selects. The position is read after
    // any scrolling above, so it matches the rows now under the pointer.
    caret_ = clamped(positionAt(at));
    restartBlink();
}

void SchedulePane::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(event);
    selecting_ = false;
    event->accept();
}

// The second press of a double click arrives as this event instead of a press, so it is handled as
// one.
void SchedulePane::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace app

#include "app/schedule_pane.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

namespace app {

SchedulePane::SchedulePane(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control; Enter still breaks the line.
    setTabChangesFocus(true);
}

void SchedulePane::attachRows(std::shared_ptr<const calc::ScheduleRows> rows) {
    rows_ = std::move(rows);
    rowsShown_ = 0;
}

void SchedulePane::rowsGrew() {
    if (!rows_) return;
    for (const std::int64_t count = rows_->rowCount(); rowsShown_ < count; ++rowsShown_)
        pending_.append(QString::fromStdString(rows_->rowLine(rowsShown_)));
    flushLines();
}

void SchedulePane::emptyLines() {
    rows_.reset();
    pending_.clear();
    emptied_ = true;
}

void SchedulePane::appendLine(const QString& line) { pending_.append(line); }

void SchedulePane::flushLines() {
    if (rows_)
        for (const std::int64_t count = rows_->rowCount(); rowsShown_ < count; ++rowsShown_)
            pending_.append(QString::fromStdString(rows_->rowLine(rowsShown_)));
    if (!hasPendingLines()) return;
    if (emptied_) {
        // Every appended line ends with a line break, as in a pane filled line
        // by line, so the caret can rest on the empty line after the last.
        QString text;
        for (const QString& line : pending_) text += line + QLatin1Char('\n');
        setPlainText(text);
    } else {
        // Appending to text the user may have edited: a last line without a
        // line break gets one before the new lines.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        const bool endsWithBreak = document()->lastBlock().length() <= 1;
        QString text = endsWithBreak ? QString() : QStringLiteral("\n");
        for (const QString& line : pending_) text += line + QLatin1Char('\n');
        end.insertText(text);
    }
    pending_.clear();
    emptied_ = false;
}

void SchedulePane::layOutAllBlocks() const {
    // Blocks outside the visible part are laid out only when painted; the
    // display lines need every block wrapped at the pane's width.
    auto* layout = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        layout->ensureBlockLayout(block);
}

int SchedulePane::lineCount() const {
    layOutAllBlocks();
    int count = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        count += block.layout()->lineCount();
    if (document()->lastBlock().length() <= 1) --count;  // the empty last line
    return count;
}

QString SchedulePane::lineAt(int position) const {
    if (position < 0) return {};
    layOutAllBlocks();
    int first = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (position < first + layout->lineCount()) {
            const QTextLine line = layout->lineAt(position - first);
            return block.text().mid(line.textStart(), line.textLength());
        }
        first += layout->lineCount();
    }
    return {};
}

}  // namespace app

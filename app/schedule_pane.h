#pragma once
// A schedule pane: an editable text pane that wraps at its width. The
// calculations empty it and append lines; printing reads its display lines.
#include <QPlainTextEdit>
#include <QStringList>

#include "print/pane_lines.h"

namespace app {

class SchedulePane final : public QPlainTextEdit, public print::PaneLines {
    Q_OBJECT

public:
    explicit SchedulePane(QWidget* parent = nullptr);

    // A calculation writes a few hundred lines per keystroke; putting them in
    // the pane one by one costs a relayout each, so they wait here until
    // flushLines() puts them in at once.
    void emptyLines();
    void appendLine(const QString& line);
    void flushLines();
    bool hasPendingLines() const { return emptied_ || !pending_.isEmpty(); }
    // Drops the lines still waiting and frees their memory; an emptying still
    // waiting happens at the next flushLines(), so the pane shows no stale run.
    void discardPendingLines() noexcept { pending_ = QStringList(); }

    // Display lines: every wrapped piece of a long line is a line of its own;
    // an empty last line (after the final line break) does not count.
    int lineCount() const override;
    QString lineAt(int position) const override;

private:
    void layOutAllBlocks() const;

    QStringList pending_;
    bool emptied_ = false;
};

}  // namespace app

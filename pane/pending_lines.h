#pragma once
// What a calculation writes to a pane waits here until it is shown at once:
// an emptying, appended lines, then the attached rows.
//
// The window keeps a second queue of the same writes, app::PaneSchedules
// (what exports and views read). The two move in lockstep: every write,
// flush and discard goes to both, in the same order (app/widget_fields.cpp
// writes, TForm1::flushPanes and reportOutOfMemory flush and discard).
#include <QString>
#include <QStringList>
#include <memory>

#include "calc/schedule_rows.h"
#include "pane/line_pieces.h"

namespace pane {

class PendingLines {
public:
    void emptyLines();
    void appendLine(const QString& line) { lines_.append(line); }
    void attachRows(std::shared_ptr<const calc::ScheduleRows> rows) { rows_ = std::move(rows); }
    bool hasPendingLines() const { return emptied_ || !lines_.isEmpty() || rows_; }
    // Drops the waiting lines and rows unseen; a waiting emptying stays.
    void discard();
    // Writes what waits into `text`, then waits for nothing; true when the
    // text was emptied first.
    bool flushInto(LinePieces& text);

private:
    QStringList lines_;
    std::shared_ptr<const calc::ScheduleRows> rows_;
    bool emptied_ = false;
};

}  // namespace pane

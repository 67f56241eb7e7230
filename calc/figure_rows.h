#pragma once
// A schedule as a chart reads it: its rows' figures as numbers, stepped from
// checkpoints without formatting, and the drawn extremes of its blocks of
// rows. A panel's scan is one; anything else a chart draws beside the panels
// (a plan over a panel's loan) is another. Nothing here knows the window's
// fields, so a chart can read schedules without them.
#include <cstdint>
#include <functional>

#include "schedule_figures.h"
#include "schedule_rows.h"

namespace calc {

class FigureRows : public ScheduleRows {
public:
    // Rows the schedule has once every one is decided (0 when it has none);
    // rowCount() grows towards it while a scan goes on.
    virtual std::int64_t monthCount() const = 0;
    // Every row is decided, or a row met a fault: rowCount() grows no more.
    virtual bool finished() const = 0;

    // The figures of rows first .. end - 1 (from 0, below rowCount()) as
    // numbers, in order, stepped from the checkpoint before `first` without
    // formatting; `take` returns false to stop early.
    using FigureReader = std::function<bool(std::int64_t index, const RowNumbers& row)>;
    virtual void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const = 0;
    // The drawn extremes of each block of BlockExtremes::kBlockRows rows and
    // of each group of BlockExtremes::kGroupBlocks blocks; only for those
    // wholly below rowCount(): block b when (b + 1) * kBlockRows <= rowCount().
    virtual const BlockExtremes& drawnExtremes() const = 0;
};

}  // namespace calc

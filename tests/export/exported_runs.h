#pragma once
// Runs of both panels as the window makes them, for export tests: the lines a
// run appended and its scanned rows, under a chosen decimal separator.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/fields.h"
#include "calc/plan.h"
#include "calc/schedule_scan.h"

namespace export_testing {

struct Run {
    std::vector<std::string> lines;
    std::shared_ptr<calc::ScheduleScan> rows;
};

// A run's rows, except that reading row `failAt` calls `fail`, which
// throws: a formatter that runs out of memory or meets any other fault.
class FailingRows final : public calc::ScheduleRows {
public:
    FailingRows(const calc::ScheduleRows& rows, std::int64_t failAt, std::function<void()> fail)
        : rows_(rows), failAt_(failAt), fail_(std::move(fail)) {}
    std::int64_t rowCount() const override { return rows_.rowCount(); }
    std::string rowLine(std::int64_t index) const override { return rows_.rowLine(index); }
    void readLines(std::int64_t first, std::int64_t end,
                   const std::function<void(std::string_view)>& take) const override;
    std::int64_t maxRowLength() const override { return rows_.maxRowLength(); }
    std::string rowCharacters() const override { return rows_.rowCharacters(); }

private:
    const calc::ScheduleRows& rows_;
    const std::int64_t failAt_;
    const std::function<void()> fail_;
};

// `rate` is written with "." and given to the run with `separator`.
Run runOf(calc::Pane pane, const std::string& separator, const std::string& loan, const std::string& years,
          const std::string& rate, const std::string& oneOff = "0", const std::string& monthly = "0");

// Runs whose figures are all from 10^18 up, in every column of the summary
// and the rows, negative ones too, under each kind of decimal separator:
// a figure cut at its E would add cells.
struct ExponentRun {
    std::string name;  // its loan and separator
    calc::Pane pane;
    Run run;
};
std::vector<ExponentRun> exponentRuns();
// The cells of summary lines 1 to 4 of such a run, each figure whole.
std::vector<std::size_t> summaryShape(calc::Pane pane);

// The plan of the loan such a run reads, with `events` as typed into the
// events table (each must be usable; figures written with "." as `rate` is),
// scanned to its end.
std::shared_ptr<calc::PlanScan> planOf(calc::Pane pane, const std::string& separator, const std::string& loan,
                                       const std::string& years, const std::string& rate,
                                       const std::vector<calc::PlanEventTexts>& events);

// The blank-separated words of a line, by the standard library's reading.
std::vector<std::string> words(const std::string& line);

// The records of a CSV file as Python's csv module reads it.
std::vector<std::vector<std::string>> readWithPython(const std::string& path);

// A file's bytes.
std::string contents(const std::string& path);

}  // namespace export_testing

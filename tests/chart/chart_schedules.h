#pragma once
// Both panels' runs for the chart's tests and benchmarks: a loan over a term
// of `months`, the scans begun and scanned as far as asked; and the panels as
// the window's chart shows them, each a series with its legend.
#include <cstdint>
#include <memory>
#include <string>

#include "calc/panels.h"
#include "chart/chart_model.h"
#include "chart/chart_style.h"
#include "recording_fields.h"

namespace chart_testing {

struct Schedules {
    std::shared_ptr<calc::ScheduleScan> left, right;  // Memo1, Memo2
    testing_support::RecordingFields fields;
};

// `years` as the term field's text; a monthly rate of `annualPercent` / 12
// (at long terms a small one keeps the growth factor in range). Scans each
// run until it has at least `rows` rows (all by default).
// `asTheWorker`: the scans keep their drawn extremes as they go, as the
// window's worker does for a schedule too long for a keystroke.
inline Schedules beginSchedules(const std::string& years, const std::string& annualPercent,
                                std::int64_t rows = INT64_MAX, bool asTheWorker = false) {
    Schedules s;
    s.fields = testing_support::withInputs("270000", years, annualPercent, "30000", "600");
    const calc::NumberText numbers;
    s.left = calc::beginEqualInstallment(s.fields, numbers);
    s.right = calc::beginEqualPrincipal(s.fields, numbers);
    for (const auto& scan : {s.left, s.right}) {
        if (asTheWorker) scan->keepDrawnExtremes();
        scan->scan([&] { return scan->rowCount() < rows; });
    }
    return s;
}

// The panels' series as the window adds them: the left panel's first.
inline chart::SeriesId seriesOf(calc::Pane pane) { return pane == calc::Pane::Memo1 ? 0 : 1; }
template <class Chart>
void addPanelSeries(Chart& chart) {
    chart.addSeries({QStringLiteral("等额本息"), QStringLiteral("等额本息（左）"), chart::style::blue()});
    chart.addSeries({QStringLiteral("等额本金"), QStringLiteral("等额本金（右）"), chart::style::orange()});
}

// A panel's legend: its total interest and total rate fields.
inline chart::ChartLegend legendOf(const Schedules& s, calc::Pane pane) {
    const bool left = pane == calc::Pane::Memo1;
    return {QString::fromStdString(s.fields.text(left ? calc::Field::Edit5 : calc::Field::Edit23)),
            QString::fromStdString(s.fields.text(left ? calc::Field::Edit14 : calc::Field::Edit29))};
}

}  // namespace chart_testing

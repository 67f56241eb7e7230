#pragma once
// What the chart says in words: a series' legend entry, the description of
// the whole chart, and the read-out of the pointed month (each series' row as
// its pane shows it). Includes Qt Core's strings and the chart's model.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "chart/chart_model.h"

namespace chart {

// A series' legend entry: its label, total interest and total rate, and how
// far its scan has come while it has not all its rows.
QString legendText(const ChartModel& model, SeriesId id);
// The accessible description: the series, their terms and total interest.
QString summaryText(const ChartModel& model);

// A month's row of each series as the panes show it: the six figures of the
// row's line (period, payment, interest, cumulative interest, remaining
// principal, fund); empty for a series without that row.
struct ReadOut {
    std::int64_t row = -1;  // from 0; -1: not pointing at a month
    std::vector<QStringList> figures;
    friend bool operator==(const ReadOut&, const ReadOut&) = default;
};
// The read-out of the model's pointed month.
ReadOut readOutOf(const ChartModel& model);
// The read-out as text: a heading line, then one line per series.
QString readOutText(const ChartModel& model, const ReadOut& readOut);

}  // namespace chart

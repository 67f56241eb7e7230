// The plan window at the largest term (offscreen): from the moment it is
// given a loan of 2^31 - 1 months, with 100 events a user could enter, how
// long the edit's handler takes and how long until the plan's pane is first
// painted. Its rows are then the worker's, scanned for minutes; the window
// stops it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <map>
#include <string>

#include "app/field_snapshot.h"
#include "app/panel_facts.h"
#include "app/plan_window.h"
#include "app/scan_worker.h"
#include "paint_watch.h"
#include "pane/schedule_pane.h"

namespace {

// A completed run's texts, as the plan reads them.
class RunTexts final : public calc::FieldAccess {
public:
    explicit RunTexts(std::map<calc::Field, std::string> texts) : texts_(std::move(texts)) {}
    std::string text(calc::Field field) const override {
        const auto found = texts_.find(field);
        return found == texts_.end() ? std::string() : found->second;
    }
    void setText(calc::Field, std::string_view) override {}
    void clearPane(calc::Pane) override {}
    void appendLine(calc::Pane, std::string_view) override {}
    void setBanner(std::string_view) override {}

private:
    std::map<calc::Field, std::string> texts_;
};

// The texts a run of 2^31 - 1 months reads, in the order of the panel's run
// texts (loan, years, rate, months, monthly rate, funds); a monthly rate of
// 0.0001 % keeps the growth factor in range.
app::FieldSnapshot longestTermLoan(calc::Pane pane) {
    const std::span<const calc::Field> fields = app::panelFacts(pane).runTexts;
    const char* const texts[] = {"270000", "178956970.5833333", "0.0012", "2147483647", "0.0001", "30000", "600"};
    std::map<calc::Field, std::string> read;
    for (std::size_t i = 0; i < fields.size(); ++i) read[fields[i]] = texts[i];
    return app::FieldSnapshot(RunTexts(std::move(read)), fields);
}

// 100 events over months 1 to 359: small prepayments of both options, and
// every twelfth a rate change near the loan's own.
std::vector<app::PlanEventsModel::Row> eventRows() {
    std::vector<app::PlanEventsModel::Row> rows;
    for (int i = 0; i < 100; ++i) {
        const QString month = QString::number(1 + (i * 7919) % 359);
        if (i % 12 == 11)
            rows.push_back({month, QStringLiteral("利率调整"), QString::number(0.0012 * (1 + i % 4)), QString()});
        else
            rows.push_back({month, QStringLiteral("提前还款"), QString::number(1 + i % 5),
                            i % 2 ? QStringLiteral("缩短期限") : QStringLiteral("减少月供")});
    }
    return rows;
}

void PlanFirstScreenLargestTerm(benchmark::State& state) {
    const calc::Pane pane = state.range(0) == 0 ? calc::Pane::Memo1 : calc::Pane::Memo2;
    double handler = 0, firstPaint = 0;
    for (auto _ : state) {
        app::PlanWindow window(
            pane, [](const std::function<void()>& run) { run(); }, [] { return std::string("."); }, QFont(), nullptr);
        window.show();
        window.events().insertEventRows(0, eventRows());  // without a loan yet: nothing is scanned
        QCoreApplication::processEvents();
        bench::PaintWatch paint(window.schedulePane().viewport());
        QElapsedTimer clock;
        clock.start();
        window.setLoan(longestTermLoan(pane));
        handler = std::max(handler, clock.nsecsElapsed() / 1e6);
        while (!paint.painted && clock.elapsed() < 10000) QCoreApplication::processEvents();
        firstPaint = std::max(firstPaint, clock.nsecsElapsed() / 1e6);
        if (window.shownPlan() || !window.runner().scanning()) state.SkipWithError("the plan did not go to the worker");
        window.runner().stop();
    }
    state.counters["edit_ms"] = handler;
    state.counters["first_paint_ms"] = firstPaint;
}
BENCHMARK(PlanFirstScreenLargestTerm)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("principal")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// The real plan window, offscreen, for plans the window accepts:
//  - one edit of the events table at 360 months with 1, 100 and 10,000
//    events (rate changes and prepayments that lower the payment, spread over
//    the term, none after the loan is paid off): the cell written as an
//    editor commits it, the plan recomputed (every row read, the plan
//    scanned, the pane and the summary refilled), the layout settled and the
//    window painted;
//  - the same edit until the comparison of both options shows every figure;
//  - the same edit with a provident-fund part beside the panel's loan;
//  - its first screen at the largest term: from the moment the window is
//    given a loan of 2^31 - 1 months with 100 events, how long the edit's
//    handler takes and how long until the plan's pane is first painted. Its
//    rows are then the worker's, scanned for minutes; the window stops it;
//  - the first and the last again with one row that prepays every month to
//    the end, and the last with a second part too.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QFontDatabase>
#include <memory>
#include <string>
#include <vector>

#include "app/field_snapshot.h"
#include "app/panel_facts.h"
#include "app/plan_comparison_run.h"
#include "app/plan_events_model.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_window.h"
#include "app/scan_worker.h"
#include "paint_watch.h"
#include "pane/schedule_pane.h"

namespace {

using Row = app::PlanEventsModel::Row;

// The texts a panel's run reads, in the order of its run texts (loan, years,
// rate, months, monthly rate, one-off and monthly fund).
app::FieldSnapshot loanTexts(calc::Pane pane, const std::vector<std::string>& texts) {
    const std::span<const calc::Field> fields = app::panelFacts(pane).runTexts;
    app::FieldSnapshot read;
    for (std::size_t i = 0; i < fields.size(); ++i) read.keep(fields[i], texts[i]);
    return read;
}
// 270,000 over 30 years at 3.87 %.
app::FieldSnapshot thirtyYears(calc::Pane pane) {
    return loanTexts(pane, {"270000", "30", "3.87", "360", "0.3225", "30000", "600"});
}
// A monthly rate of 0.0001 % keeps the growth factor of 2^31 - 1 months in range.
app::FieldSnapshot longestTerm(calc::Pane pane) {
    return loanTexts(pane, {"270000", "178956970.5833333", "0.0012", "2147483647", "0.0001", "30000", "600"});
}

app::PlanWindow* newWindow(calc::Pane pane) {
    return new app::PlanWindow(
        pane, [](const std::function<void()>& handler) { handler(); }, [] { return std::string("."); },
        QFontDatabase::systemFont(QFontDatabase::FixedFont), nullptr);
}

// A shown window on the thirty-year loan of the left panel with `rows` in its
// table; the caller lets the first plan come in.
std::unique_ptr<app::PlanWindow> thirtyYearWindow(const std::vector<Row>& rows) {
    std::unique_ptr<app::PlanWindow> window(newWindow(calc::Pane::Memo1));
    window->show();
    window->setLoan(thirtyYears(calc::Pane::Memo1));
    window->events().insertEventRows(0, rows);
    return window;
}

// Types `first` and `second` in turn into the figure of row `row`, each edit
// timed until the window is painted. `shown` tells which result the window
// shows: a new one must come with every edit, computed within it, since one
// left to the worker would time less than the edit costs.
template <class Shown>
void typeFiguresInTurn(benchmark::State& state, app::PlanWindow& plan, int row, const QString& first,
                       const QString& second, const Shown& shown) {
    const QModelIndex cell = plan.events().index(row, app::PlanEventsModel::Figure);
    const QString figures[2] = {first, second};
    int turn = 0;
    for (auto _ : state) {
        const auto before = shown();
        plan.events().setData(cell, figures[turn ^= 1]);
        QCoreApplication::sendPostedEvents();
        plan.repaint();
        if (shown() == before) return state.SkipWithError("the plan was not computed within the edit");
    }
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());
}

std::vector<Row> events(int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        const QString month = QString::number(1 + static_cast<qint64>(i) * 359 / count);
        if (i % 4 == 3)
            rows.push_back({month, QStringLiteral("利率调整"), QString::number(3 + (i % 5) * 0.25), QString()});
        else
            rows.push_back({month, QStringLiteral("提前还款"), QString::number(1 + i % 5), QStringLiteral("减少月供")});
    }
    return rows;
}

// 100 events over months 1 to 359: small prepayments of both options, and
// every twelfth a rate change near the loan's own.
std::vector<Row> longestTermEvents() {
    std::vector<Row> rows;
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

void OneEditOfTheTable360Months(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto window = thirtyYearWindow(events(count));
    app::PlanWindow& plan = *window;
    QApplication::processEvents();
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());

    // A figure in the middle of the table, typed again and again; a plan of
    // 360 months is computed within the edit.
    typeFiguresInTurn(state, plan, count / 2, QStringLiteral("7"), QStringLiteral("8"),
                      [&] { return plan.shownPlan(); });
}
BENCHMARK(OneEditOfTheTable360Months)->Arg(1)->Arg(100)->Arg(10000)->ArgName("events")->Unit(benchmark::kMillisecond);

// One row repeating a prepayment every month: 360 occurrences, 720 lines.
void OneEditOfTheTable360MonthsMonthlyRepeat(benchmark::State& state) {
    const auto window = thirtyYearWindow({Row{QStringLiteral("1"),
                                              QStringLiteral("提前还款"),
                                              QStringLiteral("100"),
                                              QStringLiteral("减少月供"),
                                              {},
                                              QStringLiteral("1"),
                                              {}}});
    app::PlanWindow& plan = *window;
    QApplication::processEvents();
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());
    typeFiguresInTurn(state, plan, 0, QStringLiteral("70"), QStringLiteral("80"), [&] { return plan.shownPlan(); });
}
BENCHMARK(OneEditOfTheTable360MonthsMonthlyRepeat)->Unit(benchmark::kMillisecond);

// The same edit until the comparison below the summary shows all its
// figures: computed in what the plan left of the edit's budget, and in its
// worker when more is left to do (10,000 events). edit_ms is the edit alone.
void OneEditOfTheTable360MonthsComparisonShown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto window = thirtyYearWindow(events(count));
    app::PlanWindow& plan = *window;
    QApplication::processEvents();
    while (plan.comparison().computing()) QCoreApplication::processEvents();
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());
    if (plan.comparison().entries().size() != 24) state.SkipWithError("no comparison shown");

    const QModelIndex cell = plan.events().index(count / 2, app::PlanEventsModel::Figure);
    const QString figures[2] = {QStringLiteral("7"), QStringLiteral("8")};
    int turn = 0;
    double edit = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        plan.events().setData(cell, figures[turn ^= 1]);
        edit += clock.nsecsElapsed() / 1e6;
        while (plan.comparison().computing()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
        plan.repaint();
    }
    state.counters["edit_ms"] = edit / static_cast<double>(state.iterations());
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());
}
BENCHMARK(OneEditOfTheTable360MonthsComparisonShown)
    ->Arg(1)
    ->Arg(100)
    ->Arg(10000)
    ->ArgName("events")
    ->Unit(benchmark::kMillisecond);

// The same edit with a provident-fund part beside the panel's loan: both
// parts and the whole loan recomputed, the 合计 pane and the 27 entries shown.
void OneEditOfTheTable360MonthsWithASecondPart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const auto window = thirtyYearWindow(events(count));
    app::PlanWindow& plan = *window;
    plan.secondPart().setTexts(QStringLiteral("200000"), QStringLiteral("3.1"));
    QApplication::processEvents();
    if (plan.showsStalePlan() || !plan.shownWholeLoan()->hasSecondPart())
        return state.SkipWithError(plan.statusText().toStdString().c_str());
    typeFiguresInTurn(state, plan, count / 2, QStringLiteral("7"), QStringLiteral("8"),
                      [&] { return plan.shownWholeLoan(); });
}
BENCHMARK(OneEditOfTheTable360MonthsWithASecondPart)
    ->Arg(1)
    ->Arg(100)
    ->Arg(10000)
    ->ArgName("events")
    ->Unit(benchmark::kMillisecond);

void PlanFirstScreenLargestTerm(benchmark::State& state) {
    const calc::Pane pane = state.range(0) == 0 ? calc::Pane::Memo1 : calc::Pane::Memo2;
    const bool secondPart = state.range(2) == 1;
    double handler = 0, firstPaint = 0;
    for (auto _ : state) {
        const std::unique_ptr<app::PlanWindow> window(newWindow(pane));
        window->show();
        std::vector<Row> rows = longestTermEvents();
        if (state.range(1) == 1)
            rows.push_back({QStringLiteral("1"),
                            QStringLiteral("提前还款"),
                            QStringLiteral("0.01"),
                            QStringLiteral("减少月供"),
                            {},
                            QStringLiteral("1"),
                            {}});
        window->events().insertEventRows(0, rows);  // without a loan yet: nothing is scanned
        if (secondPart) window->secondPart().setTexts(QStringLiteral("200000"), QStringLiteral("0.0012"));
        QCoreApplication::processEvents();
        bench::PaintWatch paint(window->schedulePane().viewport());
        QElapsedTimer clock;
        clock.start();
        window->setLoan(longestTerm(pane));
        handler = std::max(handler, clock.nsecsElapsed() / 1e6);
        while (!paint.painted && clock.elapsed() < 10000) QCoreApplication::processEvents();
        firstPaint = std::max(firstPaint, clock.nsecsElapsed() / 1e6);
        if (window->shownPlan() || !window->runner().scanning())
            state.SkipWithError("the plan did not go to the worker");
        window->runner().stop();
    }
    state.counters["edit_ms"] = handler;
    state.counters["first_paint_ms"] = firstPaint;
}
BENCHMARK(PlanFirstScreenLargestTerm)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->ArgNames({"principal", "monthly_repeat", "second_part"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// What one edit of the events table costs in the real plan window, offscreen:
// the cell written as an editor commits it, the plan recomputed (every row
// read, the plan scanned, the pane and the summary refilled), the layout
// settled and the window painted. At 360 months with 1, 100 and 10,000
// events, each a plan the window accepts: rate changes and prepayments that
// lower the payment, spread over the term, none after the loan is paid off.
#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <map>
#include <string>
#include <vector>

#include "app/field_snapshot.h"
#include "app/plan_events_model.h"
#include "app/plan_window.h"

namespace {

using Row = app::PlanEventsModel::Row;

// The texts a left panel's run of 270,000 over 30 years at 3.87 % reads.
class LoanTexts final : public calc::FieldAccess {
public:
    std::string text(calc::Field field) const override {
        static const std::map<calc::Field, std::string> texts = {
            {calc::Field::Edit1, "270000"}, {calc::Field::Edit2, "30"},      {calc::Field::Edit3, "3.87"},
            {calc::Field::Edit12, "360"},   {calc::Field::Edit13, "0.3225"}, {calc::Field::Edit7, "30000"},
            {calc::Field::Edit8, "600"}};
        const auto found = texts.find(field);
        return found == texts.end() ? std::string() : found->second;
    }
    void setText(calc::Field, std::string_view) override {}
    void clearPane(calc::Pane) override {}
    void appendLine(calc::Pane, std::string_view) override {}
    void setBanner(std::string_view) override {}
};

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

void OneEditOfTheTable360Months(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    app::PlanWindow plan(
        calc::Pane::Memo1, [](const std::function<void()>& handler) { handler(); }, [] { return std::string("."); },
        QFontDatabase::systemFont(QFontDatabase::FixedFont), nullptr);
    plan.show();
    plan.setLoan(app::FieldSnapshot(LoanTexts(),
                                    {calc::Field::Edit1, calc::Field::Edit2, calc::Field::Edit3, calc::Field::Edit12,
                                     calc::Field::Edit13, calc::Field::Edit7, calc::Field::Edit8}));
    plan.events().insertEventRows(0, events(count));
    QApplication::processEvents();
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());

    // A figure in the middle of the table, typed again and again.
    const QModelIndex cell = plan.events().index(count / 2, app::PlanEventsModel::Figure);
    const QString figures[2] = {QStringLiteral("7"), QStringLiteral("8")};
    int turn = 0;
    for (auto _ : state) {
        const auto before = plan.shownPlan();
        plan.events().setData(cell, figures[turn ^= 1]);
        QCoreApplication::sendPostedEvents();
        plan.repaint();
        // A plan of 360 months is computed within the edit; one left to the
        // worker would time less than the edit costs.
        if (plan.shownPlan() == before) return state.SkipWithError("the plan was not computed within the edit");
    }
    if (plan.showsStalePlan()) state.SkipWithError(plan.statusText().toStdString().c_str());
}
BENCHMARK(OneEditOfTheTable360Months)->Arg(1)->Arg(100)->Arg(10000)->ArgName("events")->Unit(benchmark::kMillisecond);

}  // namespace

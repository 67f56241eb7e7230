// What keeping a plan costs in the real window (offscreen), at 360 months:
// opening a file (read, checked, the table filled and the plan recomputed),
// saving one (written and synced through QSaveFile), and the unsaved check
// every edit of the table makes, at 100 and 10,000 events and at the largest
// file read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/message_boxes.h"
#include "app/plan_event_rows.h"
#include "app/plan_file_actions.h"
#include "app/plan_link.h"
#include "app/plan_window.h"
#include "calc/plan_file.h"
#include "pane/schedule_pane.h"

namespace {

// `count` events over 360 months, as the plan's benchmark spreads them;
// `salt` makes two sets differ in every figure.
std::vector<calc::PlanEventTexts> eventRows(std::size_t count, int salt) {
    std::vector<calc::PlanEventTexts> rows;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string month = std::to_string(1 + (i * 7919) % 359);
        if (i % 12 == 11)
            rows.push_back({month, "利率调整", std::to_string(3 + static_cast<double>(i % 5) * 0.25 + salt), ""});
        else
            rows.push_back({month, "提前还款", std::to_string(5 + i % 50 + salt), i % 2 ? "缩短期限" : "减少月供"});
    }
    return rows;
}

// Nearly as many events as the largest file read holds.
std::size_t largestFileEvents() {
    const std::size_t sample = 1200;
    const std::size_t bytes = calc::planEventRowsText(eventRows(sample, 1)).size();
    return calc::kMaxPlanFileBytes / 100 * 95 / bytes * sample;
}

std::string writeFile(const QTemporaryDir& dir, const char* name, std::size_t events, int salt) {
    const calc::PlanFile file{
        {calc::PlanMethod::EqualInstallment, "270000", "360", "0.3225"}, {}, eventRows(events, salt)};
    const std::string path = dir.filePath(QString::fromUtf8(name)).toStdString();
    std::ofstream(path, std::ios::binary) << calc::writePlanFile(file);
    return path;
}

// The main window with a 30-year loan in the left panel, and its plan window.
struct PlanInWindow {
    TForm1 window;
    app::PlanWindow* plan = nullptr;

    PlanInWindow() {
        window.show();
        window.Edit2->setText(QStringLiteral("30"));
        QCoreApplication::processEvents();
        std::unique_ptr<QMenu> menu(window.Memo1->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
        plan = window.planLink().planWindow(calc::Pane::Memo1);
        QCoreApplication::processEvents();
    }
};

std::size_t eventsOf(const benchmark::State& state) {
    return state.range(0) == 0 ? largestFileEvents() : static_cast<std::size_t>(state.range(0));
}

void OpenPlanFile(benchmark::State& state) {
    QTemporaryDir dir;
    const std::size_t events = eventsOf(state);
    // Two files that differ, so that every open changes the whole table.
    const QString files[] = {QString::fromStdString(writeFile(dir, "a.pelplan", events, 0)),
                             QString::fromStdString(writeFile(dir, "b.pelplan", events, 1))};
    PlanInWindow shown;
    int i = 0;
    for (auto _ : state) {
        if (!shown.plan->file().openFrom(files[i++ & 1])) state.SkipWithError("the file was not opened");
        QCoreApplication::processEvents();
    }
    state.counters["events"] = static_cast<double>(shown.plan->events().rowCount());
}
BENCHMARK(OpenPlanFile)->Arg(100)->Arg(10000)->Arg(0)->ArgName("events")->Unit(benchmark::kMillisecond);

void SavePlanFile(benchmark::State& state) {
    QTemporaryDir dir;
    PlanInWindow shown;
    shown.plan->events().insertEventRows(0, app::eventRowsOf(eventRows(eventsOf(state), 0)));
    const QString target = dir.filePath(QStringLiteral("计划.pelplan"));
    for (auto _ : state)
        if (!shown.plan->file().saveTo(target)) state.SkipWithError("the file was not saved");
    state.counters["events"] = static_cast<double>(shown.plan->events().rowCount());
}
BENCHMARK(SavePlanFile)->Arg(100)->Arg(10000)->Arg(0)->ArgName("events")->Unit(benchmark::kMillisecond);

// What each edit adds for the title's unsaved mark: the table compared with
// the events as saved, all equal (the longest comparison).
void UnsavedCheck(benchmark::State& state) {
    const std::vector<app::PlanEventsModel::Row> saved = app::eventRowsOf(eventRows(eventsOf(state), 0));
    const std::vector<app::PlanEventsModel::Row> table = app::eventRowsOf(eventRows(eventsOf(state), 0));
    for (auto _ : state) benchmark::DoNotOptimize(table != saved);
}
BENCHMARK(UnsavedCheck)->Arg(100)->Arg(10000)->Arg(0)->ArgName("events")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    app::replaceModalBoxRunner([](QMessageBox&) {});  // a reminder or a message would wait for a click
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

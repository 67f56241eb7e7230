// A panel's runs around the worker: the early-payoff fields as soon as the
// scan passes their row, a newer keystroke that ends before it replaces the
// pane leaving the running scan alone, and a worker that cannot start or
// fails on its way ending nothing else, for a panel's run as for the plan
// window, which hands its long plans to the same worker. A zero keystroke
// budget sends any schedule beyond one slice of rows to the worker.
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <new>
#include <optional>
#include <system_error>

#include <QAction>
#include <QMenu>

#include "app/plan_link.h"
#include "app/plan_window.h"
#include "app/schedule_runner.h"
#include "appending_runs.h"
#include "pane/schedule_pane.h"
#include "recording_fields.h"
#include "window_fixture.h"

namespace {

using calc::Field;
using testing_support::RecordingFields;
using Step = app::ScheduleRunner::WorkerStep;

// One panel of the window, as a test reaches it.
struct Panel {
    const char* name;
    QLineEdit* TForm1::*loan;
    QLineEdit* TForm1::*years;
    QLineEdit* TForm1::*rate;
    QLineEdit* TForm1::*oneOffFund;
    QLineEdit* TForm1::*monthlyFund;
    std::pair<Field, QLineEdit * TForm1::*> payoff[3];
    pane::SchedulePane* TForm1::*pane;
    QProgressBar* TForm1::*progress;
    app::ScheduleRunner& (TForm1::*runs)() const;
    calc::Pane calcPane;
    void (*appendingRun)(calc::FieldAccess&, const calc::NumberText&, calc::SupportReminder&);
    std::vector<std::pair<Field, QLineEdit * TForm1::*>> inputs;
};

const Panel kLeft{"left",
                  &TForm1::Edit1,
                  &TForm1::Edit2,
                  &TForm1::Edit3,
                  &TForm1::Edit7,
                  &TForm1::Edit8,
                  {{Field::Edit9, &TForm1::Edit9}, {Field::Edit10, &TForm1::Edit10}, {Field::Edit11, &TForm1::Edit11}},
                  &TForm1::Memo1,
                  &TForm1::Progress1,
                  &TForm1::leftRuns,
                  calc::Pane::Memo1,
                  testing_support::appendingEqualInstallment,
                  {{Field::Edit1, &TForm1::Edit1},
                   {Field::Edit2, &TForm1::Edit2},
                   {Field::Edit3, &TForm1::Edit3},
                   {Field::Edit7, &TForm1::Edit7},
                   {Field::Edit8, &TForm1::Edit8}}};

const Panel kRight{
    "right",
    &TForm1::Edit16,
    &TForm1::Edit17,
    &TForm1::Edit18,
    &TForm1::Edit24,
    &TForm1::Edit25,
    {{Field::Edit26, &TForm1::Edit26}, {Field::Edit27, &TForm1::Edit27}, {Field::Edit28, &TForm1::Edit28}},
    &TForm1::Memo2,
    &TForm1::Progress2,
    &TForm1::rightRuns,
    calc::Pane::Memo2,
    testing_support::appendingEqualPrincipal,
    {{Field::Edit16, &TForm1::Edit16},
     {Field::Edit17, &TForm1::Edit17},
     {Field::Edit18, &TForm1::Edit18},
     {Field::Edit24, &TForm1::Edit24},
     {Field::Edit25, &TForm1::Edit25}}};

// The run as one row-appending loop, stopped once it has written its
// early-payoff fields: what a synchronous run shows there, without appending
// the billions of rows that follow.
class StopAtPayoff final : public RecordingFields {
public:
    explicit StopAtPayoff(Field last) : last_(last) {}
    struct Reached {};
    void setText(Field field, std::string_view text) override {
        RecordingFields::setText(field, text);
        if (field == last_) throw Reached{};
    }

private:
    Field last_;
};

class ScheduleRunnerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form().leftRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
        form().rightRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
    }
    void TearDown() override {
        form().leftRuns().stop();
        form().rightRuns().stop();
        WindowTest::TearDown();
    }

    QLineEdit* edit(QLineEdit* TForm1::*field) { return form().*field; }
    pane::SchedulePane& pane(const Panel& p) { return *(form().*(p.pane)); }
    app::ScheduleRunner& runs(const Panel& p) { return (form().*(p.runs))(); }

    // The panel's input texts as the calculation reads them.
    void readInputs(const Panel& p, RecordingFields& fields) {
        for (const auto& [field, control] : p.inputs) fields.texts[field] = edit(control)->text().toStdString();
    }

    // The panel's whole run over its present texts, appending every row.
    RecordingFields appendedRun(const Panel& p) {
        RecordingFields fields;
        readInputs(p, fields);
        calc::SupportReminder reminder([](const std::string&) {});
        p.appendingRun(fields, calc::NumberText(), reminder);
        return fields;
    }

    // Sets the term but for its last digit, its run stopped; the keystroke
    // that types that digit then runs alone.
    void termButItsLastDigit(const Panel& p, const QString& years) {
        edit(p.years)->setText(years.chopped(1));
        runs(p).stop();
        caretToEnd(edit(p.years));
    }

    // Figures small enough that no row wraps, and 1000 years: the keystroke
    // "0" then makes a schedule of 120,000 rows, beyond one keystroke's
    // slice, done in milliseconds by the worker.
    void beforeTenThousandYears(const Panel& p) {
        edit(p.loan)->setText(QStringLiteral("100"));
        edit(p.oneOffFund)->setText(QStringLiteral("0"));
        edit(p.monthlyFund)->setText(QStringLiteral("1"));
        termButItsLastDigit(p, QStringLiteral("10000"));
    }

    // The error boxes shown, the support reminder's left out.
    QStringList errorBoxes() const {
        QStringList texts;
        for (const RecordedBox& box : recorder_.boxes)
            if (box.icon == QMessageBox::Critical) texts << box.text;
        return texts;
    }

    static bool waitForSettled(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(60000); }

    // The left panel's plan window over a completed run of 120,000 months,
    // its own plans beyond one slice sent to the worker, none running.
    app::PlanWindow& longPlan() {
        beforeTenThousandYears(kLeft);
        type(form().Edit2, QStringLiteral("0"));
        EXPECT_TRUE(form().leftRuns().waitForScan());
        std::unique_ptr<QMenu> menu(form().Memo1->createContextMenu());
        for (QAction* action : menu->actions())
            if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
        app::PlanWindow& plan = *form().planLink().planWindow(calc::Pane::Memo1);
        plan.runner().setKeystrokeBudget(std::chrono::milliseconds(0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return plan.shownPlan() && !plan.runner().scanning(); },
                                    testing_support::kGenerousWaitMs));
        return plan;
    }
    // An edit of the plan's table: a prepayment in month `month`, recomputed at once.
    static void prepayIn(app::PlanWindow& plan, int month) {
        plan.events().insertEventRows(0, {app::PlanEventsModel::Row{QString::number(month), QStringLiteral("提前还款"),
                                                                    QStringLiteral("10"), QStringLiteral("减少月供")}});
    }
};

// At a term of billions of months the scan runs for minutes; the fields are
// there as soon as it passes their row, whether within the keystroke's own
// slice or in the worker, and read as a synchronous run writes them.
TEST_F(ScheduleRunnerTest, TheEarlyPayoffFieldsAppearAsSoonAsTheScanPassesTheirRow) {
    struct Case {
        const Panel& panel;
        const char* loan;
        const char* rate;
        const char* years;
    };
    const Case cases[] = {
        {kRight, "1000", "3.87", "120000000"},    // payoff near row 1,000: in the keystroke's slice
        {kRight, "100000", "3.87", "120000000"},  // near row 100,000: found by the worker
        // A rate this low keeps the growth factor finite over 60 million months.
        {kLeft, "100000", "0.01", "5000000"},
    };
    for (const Case& c : cases) {
        const Panel& p = c.panel;
        SCOPED_TRACE(std::string(p.name) + " " + c.loan);
        edit(p.loan)->setText(QString::fromLatin1(c.loan));
        edit(p.rate)->setText(QString::fromLatin1(c.rate));
        edit(p.oneOffFund)->setText(QStringLiteral("0"));
        edit(p.monthlyFund)->setText(QStringLiteral("1"));
        const QString years = QString::fromLatin1(c.years);

        StopAtPayoff expected(p.payoff[2].first);
        readInputs(p, expected);
        expected.texts[p.inputs[1].first] = years.toStdString();
        calc::SupportReminder reminder([](const std::string&) {});
        EXPECT_THROW(p.appendingRun(expected, calc::NumberText(), reminder), StopAtPayoff::Reached);

        termButItsLastDigit(p, years);
        for (const auto& [field, control] : p.payoff) edit(control)->clear();
        // Whether the run had completed when the field was written, not when
        // the test got round to looking: on a busy machine that can be after
        // the scan completed.
        bool settled = false;
        std::optional<bool> completedWhenWritten;
        const QMetaObject::Connection watchRun =
            QObject::connect(&runs(p), &app::ScheduleRunner::settled, [&] { settled = true; });
        const QMetaObject::Connection watchField =
            QObject::connect(edit(p.payoff[2].second), &QLineEdit::textChanged, [&] {
                if (!completedWhenWritten) completedWhenWritten = settled;
            });
        type(edit(p.years), years.right(1));
        ASSERT_TRUE(runs(p).scanning());
        const bool written =
            QTest::qWaitFor([&] { return completedWhenWritten.has_value(); }, testing_support::kGenerousWaitMs);
        QObject::disconnect(watchRun);
        QObject::disconnect(watchField);
        ASSERT_TRUE(written);
        EXPECT_FALSE(*completedWhenWritten) << "the fields came with the completion, not before";
        for (const auto& [field, control] : p.payoff)
            EXPECT_EQ(edit(control)->text().toStdString(), expected.texts.at(field));
        runs(p).stop();
    }
}

// A keystroke that empties a guarded field, or makes the loan unreadable,
// ends its run before it empties the pane: the running scan ends its own run
// as it would have, with all its rows, its early-payoff fields and its tick.
TEST_F(ScheduleRunnerTest, AKeystrokeThatEndsBeforeThePaneLeavesTheRunningScanToEnd) {
    for (const Panel* p : {&kLeft, &kRight}) {
        for (const bool unreadable : {false, true}) {
            SCOPED_TRACE(std::string(p->name) + (unreadable ? " unreadable loan" : " emptied loan"));
            beforeTenThousandYears(*p);
            QSignalSpy settled(&runs(*p), &app::ScheduleRunner::settled);
            const int ticksBefore = form().reminderCount();
            type(edit(p->years), QStringLiteral("0"));
            const RecordingFields expected = appendedRun(*p);
            ASSERT_TRUE(runs(*p).scanning());
            EXPECT_TRUE(pane(*p).isBusy());
            recorder_.boxes.clear();

            caretToEnd(edit(p->loan));
            if (unreadable) {
                type(edit(p->loan), QStringLiteral("a"));
                EXPECT_EQ(errorBoxes(), QStringList{QStringLiteral("'100a' is not a valid floating point value.")});
            } else {
                edit(p->loan)->selectAll();
                press(Qt::Key_Delete);
                ASSERT_TRUE(edit(p->loan)->text().isEmpty());
            }
            EXPECT_TRUE(runs(*p).scanning());

            ASSERT_TRUE(waitForSettled(settled));
            EXPECT_EQ(settled.first().at(0).toBool(), true);
            EXPECT_FALSE(pane(*p).isBusy());
            EXPECT_EQ(form().reminderCount(), (ticksBefore + 1) % 6);
            const std::vector<std::string>& lines = expected.pane(p->calcPane);
            ASSERT_EQ(pane(*p).lineCount(), static_cast<std::int64_t>(lines.size()));
            EXPECT_EQ(pane(*p).lineAt(pane(*p).lineCount() - 1).toStdString(), lines.back());
            for (const auto& [field, control] : p->payoff)
                EXPECT_EQ(edit(control)->text().toStdString(), expected.texts.at(field));
            EXPECT_EQ(errorBoxes().size(), unreadable ? 1 : 0);
        }
    }
}

// Out of memory or threads as the worker starts: the scan finishes on the
// window's thread instead, and nothing is left running for the next
// keystroke to trip over.
TEST_F(ScheduleRunnerTest, AWorkerThatCannotStartLeavesTheRunToEndAtOnce) {
    const std::pair<Step, std::function<void()>> failures[] = {
        {Step::Prepare, [] { throw std::bad_alloc(); }},
        {Step::StartThread,
         [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
    };
    for (const auto& [failing, fail] : failures) {
        SCOPED_TRACE(static_cast<int>(failing));
        int reached = 0;
        form().leftRuns().setWorkerHook([&, failing = failing, fail = fail](Step step) {
            if (step == failing && ++reached == 1) fail();
        });
        beforeTenThousandYears(kLeft);
        const int ticksBefore = form().reminderCount();
        type(form().Edit2, QStringLiteral("0"));
        ASSERT_EQ(reached, 1);
        EXPECT_FALSE(form().leftRuns().scanning());
        EXPECT_FALSE(form().Memo1->isBusy());
        EXPECT_FALSE(form().Progress1->isVisible());
        EXPECT_EQ(form().reminderCount(), (ticksBefore + 1) % 6);
        EXPECT_EQ(form().Memo1->lineCount(), 7 + 120000);
        EXPECT_TRUE(form().leftRuns().waitForScan());

        // The next long run goes to the worker as usual.
        form().leftRuns().setWorkerHook(nullptr);
        press(Qt::Key_Backspace);
        type(form().Edit2, QStringLiteral("0"));
        EXPECT_TRUE(form().leftRuns().scanning());
        EXPECT_TRUE(form().Memo1->isBusy());
        EXPECT_TRUE(form().leftRuns().waitForScan());
        EXPECT_EQ(form().Memo1->lineCount(), 7 + 120000);
        EXPECT_TRUE(errorBoxes().isEmpty());
    }
}

// The same for a plan: it is finished in the edit instead, and shown.
TEST_F(ScheduleRunnerTest, AWorkerThatCannotStartLeavesThePlanToEndAtOnce) {
    app::PlanWindow& plan = longPlan();
    const std::pair<Step, std::function<void()>> failures[] = {
        {Step::Prepare, [] { throw std::bad_alloc(); }},
        {Step::StartThread,
         [] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); }},
    };
    int month = 0;
    for (const auto& [failing, fail] : failures) {
        SCOPED_TRACE(static_cast<int>(failing));
        int reached = 0;
        plan.runner().setWorkerHook([&, failing = failing, fail = fail](Step step) {
            if (step == failing && ++reached == 1) fail();
        });
        prepayIn(plan, ++month);
        ASSERT_EQ(reached, 1);
        EXPECT_FALSE(plan.runner().scanning());
        EXPECT_FALSE(plan.schedulePane().isBusy());
        EXPECT_FALSE(plan.findChild<QProgressBar*>(QStringLiteral("PlanProgress"))->isVisible());
        EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        EXPECT_EQ(plan.shownPlan()->summary().lastMonthAfter, 120000);
        EXPECT_EQ(plan.schedulePane().lineCount(), 7 + 120000 + month);

        // The next long plan goes to the worker as usual.
        plan.runner().setWorkerHook(nullptr);
        prepayIn(plan, ++month);
        EXPECT_TRUE(plan.runner().scanning());
        EXPECT_TRUE(plan.schedulePane().isBusy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !plan.runner().scanning(); }, testing_support::kGenerousWaitMs));
        EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        EXPECT_EQ(plan.schedulePane().lineCount(), 7 + 120000 + month);
    }
    EXPECT_TRUE(errorBoxes().isEmpty());
}

// Out of memory on the worker's way to the window: the run ends with the
// out-of-memory box instead of ending the process, and the panel carries on.
TEST_F(ScheduleRunnerTest, AWorkerThatRunsOutOfMemoryEndsItsRunWithTheBox) {
    for (const Panel* p : {&kLeft, &kRight}) {
        SCOPED_TRACE(p->name);
        beforeTenThousandYears(*p);
        recorder_.boxes.clear();
        runs(*p).setWorkerHook([](Step step) {
            if (step == Step::Report) throw std::bad_alloc();
        });
        QSignalSpy settled(&runs(*p), &app::ScheduleRunner::settled);
        const int ticksBefore = form().reminderCount();
        type(edit(p->years), QStringLiteral("0"));
        runs(*p).setWorkerHook(nullptr);
        ASSERT_TRUE(waitForSettled(settled));
        EXPECT_EQ(settled.first().at(0).toBool(), false);
        EXPECT_EQ(errorBoxes(), QStringList{QString::fromStdString(app::withClosingPeriod(app::kOutOfMemoryMessage))});
        EXPECT_FALSE(runs(*p).scanning());
        EXPECT_FALSE(pane(*p).isBusy());
        EXPECT_FALSE((form().*(p->progress))->isVisible());
        EXPECT_EQ(form().reminderCount(), ticksBefore);

        press(Qt::Key_Backspace);
        type(edit(p->years), QStringLiteral("0"));
        EXPECT_TRUE(runs(*p).waitForScan());
        EXPECT_EQ(form().reminderCount(), (ticksBefore + 2) % 6);
        EXPECT_EQ(errorBoxes().size(), 1);
    }
}

// The same for a plan: the window says so in its status line, opens no box,
// keeps the plan it showed, and the next edit recomputes it.
TEST_F(ScheduleRunnerTest, AWorkerThatRunsOutOfMemoryKeepsTheLastPlan) {
    app::PlanWindow& plan = longPlan();
    const auto last = plan.shownPlan();
    recorder_.boxes.clear();
    plan.runner().setWorkerHook([](Step step) {
        if (step == Step::Report) throw std::bad_alloc();
    });
    QSignalSpy failed(&plan.runner(), &app::ScanWorker::failed);
    prepayIn(plan, 1);
    plan.runner().setWorkerHook(nullptr);
    ASSERT_TRUE(!failed.isEmpty() || failed.wait(testing_support::kGenerousWaitMs));
    EXPECT_TRUE(plan.statusText().startsWith(QString::fromUtf8(app::kOutOfMemoryMessage)))
        << plan.statusText().toStdString();
    EXPECT_TRUE(plan.showsStalePlan());
    EXPECT_EQ(plan.shownPlan(), last);
    EXPECT_FALSE(plan.runner().scanning());
    EXPECT_FALSE(plan.schedulePane().isBusy());
    EXPECT_FALSE(plan.findChild<QProgressBar*>(QStringLiteral("PlanProgress"))->isVisible());
    EXPECT_EQ(plan.schedulePane().lineCount(), 7 + 120000);

    prepayIn(plan, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan.runner().scanning(); }, testing_support::kGenerousWaitMs));
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_EQ(plan.schedulePane().lineCount(), 7 + 120000 + 2);
    EXPECT_TRUE(recorder_.boxes.empty());
}

}  // namespace

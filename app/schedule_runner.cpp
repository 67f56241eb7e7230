#include "app/schedule_runner.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <new>

#include "pane/schedule_pane.h"

namespace app {

namespace {

// Passes every write through to the window's fields, and calls
// `beforeEmptying` just before a pane is emptied: the moment a run starts to
// replace what the pane shows. Notes the last text the run read of each
// field: the loan the run computed, whatever the fields hold by the time its
// scan completes (a derived field is written, then read back, by the run).
class EmptyingWatch final : public calc::FieldAccess {
public:
    EmptyingWatch(calc::FieldAccess& fields, FieldSnapshot& read, std::function<void()> beforeEmptying)
        : fields_(fields), read_(read), beforeEmptying_(std::move(beforeEmptying)) {}

    std::string text(calc::Field field) const override {
        std::string text = fields_.text(field);
        read_.keep(field, text);
        return text;
    }
    void setText(calc::Field field, std::string_view text) override { fields_.setText(field, text); }
    void clearPane(calc::Pane pane) override {
        beforeEmptying_();
        fields_.clearPane(pane);
    }
    void appendLine(calc::Pane pane, std::string_view line) override { fields_.appendLine(pane, line); }
    void setBanner(std::string_view text) override { fields_.setBanner(text); }
    void showRows(calc::Pane pane, std::shared_ptr<const calc::ScheduleRows> rows) override {
        fields_.showRows(pane, std::move(rows));
    }

private:
    calc::FieldAccess& fields_;
    FieldSnapshot& read_;
    std::function<void()> beforeEmptying_;
};

}  // namespace

ScheduleRunner::ScheduleRunner(calc::FieldAccess& fields, calc::SupportReminder& reminder, ::pane::SchedulePane& pane,
                               QProgressBar& progress, Boundary boundary, QObject* parent)
    : QObject(parent),
      fields_(fields),
      reminder_(reminder),
      pane_(pane),
      boundary_(boundary),
      worker_(std::move(boundary), &progress) {
    connect(&worker_, &ScanWorker::grew, this, [this] { onGrew(); });
    connect(&worker_, &ScanWorker::noticed, this, [this] { onPayoff(); });
    connect(&worker_, &ScanWorker::completed, this, [this] { onScanned(); });
    connect(&worker_, &ScanWorker::failed, this, [this] { onFailed(); });
}

ScheduleRunner::~ScheduleRunner() { stop(); }

void ScheduleRunner::run(const Begin& begin) {
    // The running scan goes only when this run replaces the pane: a run that
    // ends before (an empty field, an unreadable number) leaves it to end as
    // it would have.
    auto read = std::make_shared<FieldSnapshot>();
    EmptyingWatch fields(fields_, *read, [this] { stop(); });
    const std::shared_ptr<calc::ScheduleScan> scan = begin(fields);
    if (!scan) return;
    stop();
    fields_.showRows(scan->pane(), scan);

    // The rows wait in the pane with its header lines until the keystroke's
    // flush shows them, at whatever count the scan has reached by then; the
    // pane has no rows of this run to refresh before that.
    if (worker_.scanInKeystroke(*scan)) {
        complete(scan, *read);
        return;
    }
    scan->writePayoff(fields_);
    // A payoff found within the keystroke is written already.
    auto payoffNews = [scan, told = scan->payoffFound()]() mutable {
        if (told || !scan->payoffFound()) return false;
        told = true;
        return true;
    };
    if (!worker_.handOff(scan, std::move(payoffNews))) {
        complete(scan, *read);  // scanned here, still in the keystroke: its flush shows every row
        return;
    }
    read_ = read;
    pane_.setBusy(true);
}

void ScheduleRunner::complete(const std::shared_ptr<calc::ScheduleScan>& scan, const FieldSnapshot& read) {
    // A run that ends in the error box, even from one of its rows, is no
    // completed run: what follows completed runs keeps the last one.
    if (!scan->faulted()) emit scanCompleted(scan, read);
    scan->finish(fields_, reminder_);
}

std::shared_ptr<calc::ScheduleScan> ScheduleRunner::running() const {
    // The runner hands its worker nothing but its panel's scans.
    return std::static_pointer_cast<calc::ScheduleScan>(worker_.scan());
}

void ScheduleRunner::stop() {
    if (!worker_.scanning()) return;
    worker_.stop();
    settle(false);
}

void ScheduleRunner::settle(bool completed) {
    release();
    emit settled(completed);
}

void ScheduleRunner::release() {
    worker_.release();
    read_.reset();
    pane_.setBusy(false);
}

void ScheduleRunner::onGrew() {
    pane_.rowsGrew();
    emit rowsGrew();
}

void ScheduleRunner::onPayoff() {
    if (const auto scan = running()) scan->writePayoff(fields_);
}

void ScheduleRunner::onScanned() {
    const std::shared_ptr<calc::ScheduleScan> scan = running();
    if (!scan) return;
    // A box that is open waits for its answer; the run ends after it, as it
    // would have had the box come a moment later.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(50, this, [this, scan] {
            boundary_([&] {
                if (running() == scan) onScanned();
            });
        });
        return;
    }
    // Released before the run ends: a keystroke behind its reminder box
    // starts a run of its own, with nothing left to supersede.
    const std::shared_ptr<const FieldSnapshot> read = read_;
    release();
    boundary_([&] {
        pane_.rowsGrew();
        complete(scan, *read);
    });
    emit settled(true);
}

void ScheduleRunner::onFailed() {
    settle(false);
    throw std::bad_alloc();  // what the worker ran out of
}

bool ScheduleRunner::waitForScan() {
    if (!scanning()) return true;
    QEventLoop loop;
    bool completed = false;
    const auto connection = connect(this, &ScheduleRunner::settled, &loop, [&](bool done) {
        completed = done;
        loop.quit();
    });
    worker_.showProgress();
    loop.exec();
    disconnect(connection);
    return completed;
}

}  // namespace app

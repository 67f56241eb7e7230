// Typing a term into the real window (offscreen), from 30 years up to the
// largest month count a field can hold. For each term and panel: the longest
// time the event loop went without handling an event, the time until the pane
// was first painted after the keystroke, the time until the early-payoff
// fields were written (-1: no row passed), the time until the run completed,
// and the peak resident memory while it ran.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <string>

#include "app/form1.h"
#include "app/message_boxes.h"
#include "app/schedule_runner.h"
#include "paint_watch.h"
#include "pane/schedule_pane.h"
#include "resident_memory.h"

namespace {

using bench::PaintWatch;
using bench::peakResidentMegabytes;
using bench::resetPeakResident;

constexpr qint64 kGiveUpAfterNs = 300'000'000'000;

// The text of the last error box, which closes at once.
QString lastErrorBox;

struct Panel {
    QLineEdit* TForm1::*years;
    pane::SchedulePane* TForm1::*pane;
    app::ScheduleRunner& (TForm1::*runs)() const;
    QLineEdit* TForm1::*payoff[3];  // the early-payoff fields
};

const Panel kLeft{
    &TForm1::Edit2, &TForm1::Memo1, &TForm1::leftRuns, {&TForm1::Edit9, &TForm1::Edit10, &TForm1::Edit11}};
const Panel kRight{
    &TForm1::Edit17, &TForm1::Memo2, &TForm1::rightRuns, {&TForm1::Edit26, &TForm1::Edit27, &TForm1::Edit28}};

void TypeTerm(benchmark::State& state, Panel panel, const char* years) {
    TForm1 window;
    window.show();
    QLineEdit* field = window.*(panel.years);
    const QString text = QString::fromLatin1(years);
    for (auto _ : state) {
        // Everything but the last digit is in the field already, its run
        // stopped: the keystroke's run is measured alone.
        field->setText(text.chopped(1));
        (window.*(panel.runs))().stop();
        QCoreApplication::processEvents();
        field->setFocus();
        field->setCursorPosition(text.size() - 1);
        resetPeakResident();
        lastErrorBox.clear();
        // Emptied, so that the run's own writing of them shows.
        for (QLineEdit* TForm1::*payoff : panel.payoff) (window.*payoff)->clear();
        QLineEdit* lastPayoffField = window.*(panel.payoff[2]);

        PaintWatch paint((window.*(panel.pane))->viewport());
        QElapsedTimer clock;
        double longestStall = 0, firstPaint = -1, payoffWritten = -1, completed = -1;
        qint64 lastAwake = 0;
        QEventLoop loop;
        // Every pass of the loop: how long since the last one.
        QTimer heartbeat;
        heartbeat.setInterval(0);
        QObject::connect(&heartbeat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestStall = std::max(longestStall, (now - lastAwake) / 1e6);
            lastAwake = now;
            if (firstPaint < 0 && paint.painted) firstPaint = now / 1e6;
            if (payoffWritten < 0 && !lastPayoffField->text().isEmpty()) payoffWritten = now / 1e6;
            if (completed < 0 && !(window.*(panel.runs))().scanning() && field->text() == text) completed = now / 1e6;
            // A run that never completes, or a pane never painted, is a
            // failure to report, not a reason to wait for ever.
            // A run that ends in an error box before it reaches the pane
            // leaves nothing to paint there.
            if ((completed >= 0 && (firstPaint >= 0 || !lastErrorBox.isEmpty())) || now > kGiveUpAfterNs) loop.quit();
        });
        clock.start();
        heartbeat.start();
        QCoreApplication::postEvent(field, new QKeyEvent(QEvent::KeyPress, Qt::Key_0 + (text.back().unicode() - '0'),
                                                         Qt::NoModifier, text.right(1)));
        loop.exec();
        if (!lastErrorBox.isEmpty()) state.SetLabel(lastErrorBox.toStdString());
        state.counters["stall_ms"] = longestStall;
        state.counters["first_paint_ms"] = firstPaint;
        state.counters["payoff_ms"] = payoffWritten;
        state.counters["complete_ms"] = completed;
        state.counters["peak_rss_MB"] = peakResidentMegabytes();
    }
}

#define TERM(years)                                                                                         \
    BENCHMARK_CAPTURE(TypeTerm, left_##years, kLeft, #years)->Iterations(1)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(TypeTerm, right_##years, kRight, #years)->Iterations(1)->Unit(benchmark::kMillisecond);

TERM(30)
TERM(3000)
TERM(300000)
TERM(30000000)
TERM(178956970)

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Reminders and error boxes close at once; an error box is reported.
    app::replaceModalBoxRunner([](QMessageBox& box) {
        if (box.icon() == QMessageBox::Critical) lastErrorBox = box.text();
    });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

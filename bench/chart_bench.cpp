// The chart of both schedules (offscreen): opening its window and painting it,
// resizing it and zooming it one wheel notch at a time from the whole term
// down to a few months and back, at 360 and 3.6 million months and at
// 2^31 - 1 months; and one idle step that sharpens the columns after a zoom.
// The longest term comes two ways: a real scan stopped after its first 16.8
// million rows (scanning all its rows takes minutes), and a stand-in whose
// every row is "scanned" at once, with a block of drawn extremes for each of
// its million blocks, for the cost of a complete schedule of that length.
// The long scans keep their drawn extremes as they go, as the window's
// worker does.
// Peak resident memory is reported with each.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>
#include <chrono>
#include <cmath>

#include "chart/chart_window.h"
#include "chart_schedules.h"
#include "resident_memory.h"

namespace {

using calc::Pane;
constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

// A schedule of `months` rows, all published at once, whose figures follow
// smooth curves: what the chart reads of a completed scan, without the scan.
class StandInScan final : public calc::FigureRows {
public:
    explicit StandInScan(Pane pane, std::int32_t months) : pane_(pane), months_(months), extremes_(months) {
        // The curves are monotonic: a block's first and last rows hold its extremes.
        for (std::int64_t first = 0; first < months; first += K) {
            extremes_.take(first, rowFigures(first));
            extremes_.take(first + K - 1, rowFigures(std::min<std::int64_t>(first + K, months) - 1));
        }
    }
    std::int64_t rowCount() const override { return months_; }
    std::string rowLine(std::int64_t index) const override { return std::to_string(index + 1) + " 1 1 1 1 1"; }
    std::int64_t maxRowLength() const override { return 20; }
    std::string rowCharacters() const override { return "0123456789 "; }
    std::int64_t monthCount() const override { return months_; }
    bool finished() const override { return true; }
    void readFigures(std::int64_t first, std::int64_t end, const FigureReader& take) const override {
        for (std::int64_t row = first; row < std::min(end, rowCount()); ++row)
            if (!take(row, calc::RowNumbers::of(rowFigures(row)))) return;
    }
    const calc::BlockExtremes& drawnExtremes() const override { return extremes_; }

private:
    calc::RowFigures rowFigures(std::int64_t row) const {
        const long double share = static_cast<long double>(row) / months_;
        const long double remaining = 270000 * (1 - share);
        const long double payment = pane_ == Pane::Memo1 ? 1500 : 1500 * (1 - share) + 300;
        return {calc::Ext(payment), calc::Ext(remaining * 0.004L), calc::Ext(0), calc::Ext(remaining), calc::Ext(0)};
    }
    const Pane pane_;
    const std::int64_t months_;
    calc::BlockExtremes extremes_;
};

struct Shown {
    std::shared_ptr<const calc::FigureRows> left, right;
};

Shown schedules(int term) {
    switch (term) {
        case 0: {
            const auto s = chart_testing::beginSchedules("30", "4.9");
            return {s.left, s.right};
        }
        case 1: {
            const auto s = chart_testing::beginSchedules("300000", "0.0012", INT64_MAX, true);  // 3.6 million months
            return {s.left, s.right};
        }
        case 2: {
            const auto s = chart_testing::beginSchedules("178956970.5833333", "0.0012", 256 * 65536, true);
            return {s.left, s.right};
        }
        default:
            return {std::make_shared<StandInScan>(Pane::Memo1, 2147483647),
                    std::make_shared<StandInScan>(Pane::Memo2, 2147483647)};
    }
}

const char* const kTermNames[] = {"360", "3600000", "2147483647_scanned_16.8M", "2147483647_standin_complete"};

void show(chart::ChartWindow& window, const Shown& s) {
    chart_testing::addPanelSeries(window);
    window.setRows(0, s.left, {QStringLiteral("245842.74"), QStringLiteral("91.05 %")});
    window.setRows(1, s.right, {QStringLiteral("198985.00"), QStringLiteral("73.70 %")});
}

// What a paint event of the chart does, into an image of its size: the
// offscreen platform may skip painting a window it does not expose.
void paint(chart::ChartView& view) {
    QImage picture(view.size(), QImage::Format_RGB32);
    QPainter painter(&picture);
    view.render(painter, view.size());
    benchmark::DoNotOptimize(picture.bits());
}

// Keeps the longest iteration, in milliseconds.
struct Longest {
    double ms = 0;
    std::chrono::steady_clock::time_point began;
    void start() { began = std::chrono::steady_clock::now(); }
    void stop() {
        ms = std::max(ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
    }
};

void report(benchmark::State& state, const Longest& longest) {
    state.counters["longest_ms"] = longest.ms;
    state.counters["peak_MB"] = bench::peakResidentMegabytes();
    state.SetLabel(kTermNames[state.range(0)]);
}

void OpenAndPaint(benchmark::State& state) {
    const Shown s = schedules(static_cast<int>(state.range(0)));
    Longest longest;
    for (auto _ : state) {
        longest.start();
        chart::ChartWindow window;
        show(window, s);
        window.resize(820, 620);
        window.view().resize(800, 540);
        paint(window.view());
        longest.stop();
    }
    report(state, longest);
}
BENCHMARK(OpenAndPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void ResizeAndPaint(benchmark::State& state) {
    const Shown s = schedules(static_cast<int>(state.range(0)));
    chart::ChartWindow window;
    show(window, s);
    window.view().resize(800, 540);
    int i = 0;
    Longest longest;
    for (auto _ : state) {
        longest.start();
        window.view().resize(760 + (i % 7) * 40, 520 + (i % 3) * 30);
        ++i;
        paint(window.view());
        longest.stop();
    }
    report(state, longest);
}
BENCHMARK(ResizeAndPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One notch per iteration, all the way in and back out, so every zoom level
// between the whole term and a few months is timed.
void ZoomAndPaint(benchmark::State& state) {
    const Shown s = schedules(static_cast<int>(state.range(0)));
    chart::ChartWindow window;
    show(window, s);
    window.view().resize(800, 540);
    chart::ChartView& view = window.view();
    const QPointF at(view.width() * 0.37, view.height() * 0.4);
    int direction = 1;
    Longest longest;
    for (auto _ : state) {
        if (view.model().viewSpan() <= chart::ChartModel::kLeastSpan) direction = -1;
        if (view.model().viewSpan() >= view.model().totalMonths()) direction = 1;
        longest.start();
        QWheelEvent wheel(at, view.mapToGlobal(at), {}, QPoint(0, 120 * direction), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        paint(view);
        longest.stop();
    }
    report(state, longest);
}
BENCHMARK(ZoomAndPaint)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// An idle step after a zoom to columns narrower than a block: both panels'
// columns sharpened by one slice of rows, and the chart painted again.
void SharpenStepAndPaint(benchmark::State& state) {
    const Shown s = schedules(static_cast<int>(state.range(0)));
    chart::ChartWindow window;
    show(window, s);
    window.view().resize(800, 540);
    chart::ChartView& view = window.view();
    Longest longest;
    for (auto _ : state) {
        state.PauseTiming();
        view.setView(4096.5, 1.5e6);  // a third of a block per column
        paint(view);
        state.ResumeTiming();
        longest.start();
        QApplication::processEvents();  // the sharpening timer's step
        paint(view);
        longest.stop();
    }
    report(state, longest);
}
BENCHMARK(SharpenStepAndPaint)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace

// What a screen reader's listening costs the pane: a calculation's refill, a
// keystroke, a window move at two billion rows, a keystroke in a line of a
// million characters. Each includes building the event a reader receives.
#include <benchmark/benchmark.h>
#include <QAccessible>
#include <QApplication>

#include "fake_pane.h"
#include "pane/accessible_pane.h"

namespace {

// A reader listens; what it receives is not timed.
void discard(QAccessibleEvent*) {}

QString schedule(int rows) {
    QStringList lines{QStringLiteral("等额本息还款方式"),
                      QStringLiteral("期数  月还款额（元）  本金（元）  利息（元）")};
    for (int row = 1; row <= rows; ++row)
        lines << FakePane::generatedLine(row) + QStringLiteral("  998,798.45  4,166.67");
    return lines.join(u'\n');
}

struct Listening {
    explicit Listening(bool listening = true) { pane::setAccessibleEventSink(listening ? discard : nullptr); }
    ~Listening() { pane::setAccessibleEventSink(nullptr); }
};

// A calculation replaces the text; the whole text is measured and announced.
void RefillWholeText(benchmark::State& state) {
    Listening listening;
    const QString text = schedule(static_cast<int>(state.range(0)));
    FakePane pane(text);
    pane::makeAccessible(&pane);
    for (auto _ : state) pane.refill(text);
    state.counters["characters"] = static_cast<double>(text.size());
}
BENCHMARK(RefillWholeText)->Arg(360)->Arg(3600)->Unit(benchmark::kMicrosecond);

// A character typed and deleted at the end of a schedule's first row, with a
// reader listening (1) or not (0, what the stand-in's own editing costs).
void KeystrokeInWholeText(benchmark::State& state) {
    Listening listening(state.range(1) != 0);
    FakePane pane(schedule(static_cast<int>(state.range(0))));
    pane::makeAccessible(&pane);
    const pane::Position at{2, static_cast<int>(pane.textLine(2).size())};
    for (auto _ : state) {
        pane.replaceText(at, at, QStringLiteral("1"));
        pane.replaceText(at, {at.line, at.column + 1}, QString());
    }
}
BENCHMARK(KeystrokeInWholeText)->ArgsProduct({{360, 3600}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The caret jumps 400 lines and back at two billion rows: the window moves
// each time, measured and announced.
void WindowMoveAtTwoBillionLines(benchmark::State& state) {
    Listening listening;
    const std::int64_t lines = (std::int64_t{1} << 31) + 7;
    FakePane pane(lines);
    pane::makeAccessible(&pane);
    const pane::Position near{lines / 2, 0};
    const pane::Position far{lines / 2 + 400, 0};
    for (auto _ : state) {
        pane.select(far, far);
        pane.select(near, near);
    }
}
BENCHMARK(WindowMoveAtTwoBillionLines)->Unit(benchmark::kMicrosecond);

// A character typed and deleted in the middle of a 1,000,000-character line,
// with a reader listening (1) or not (0).
void KeystrokeInAMillionCharacterLine(benchmark::State& state) {
    Listening listening(state.range(0) != 0);
    FakePane pane(schedule(360) + u'\n' + QString(1'000'000, u'7'));
    pane::makeAccessible(&pane);
    const pane::Position at{pane.textLineCount() - 1, 500'000};
    pane.select(at, at);
    for (auto _ : state) {
        pane.replaceText(at, at, QStringLiteral("1"));
        pane.replaceText(at, {at.line, at.column + 1}, QString());
    }
}
BENCHMARK(KeystrokeInAMillionCharacterLine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

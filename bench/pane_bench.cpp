// The schedule pane over two billion rows made on demand (offscreen): showing
// a run, counting and reading display lines as printing does, paging down;
// the same over rows wider than the pane, where every row wraps; and pasting
// beside a stock plain-text edit.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include "app/window_look.h"
#include "counting_rows.h"
#include "pane/accessible_text.h"
#include "pane/schedule_pane.h"

namespace {

// A pane the size of the left one in the window, showing the header lines and
// `rows` rows.
class ShownPane {
public:
    explicit ShownPane(std::int64_t rows, std::string tail = {})
        : rows_(std::make_shared<CountingRows>(rows, std::move(tail))) {
        pane_.setFont(app::windowFont());
        pane_.resize(340, 182);
        pane_.show();
        fill();
    }
    void fill() {
        pane_.emptyLines();
        for (int i = 0; i < 7; ++i) pane_.appendLine(QStringLiteral("header line %1").arg(i));
        pane_.attachRows(rows_);
        pane_.flushLines();
    }
    pane::SchedulePane& pane() { return pane_; }
    CountingRows& rows() { return *rows_; }

private:
    std::shared_ptr<CountingRows> rows_;
    pane::SchedulePane pane_;
};

void AttachFlushAndFirstPaint(benchmark::State& state) {
    ShownPane shown(kMostRows);
    for (auto _ : state) {
        shown.fill();
        shown.pane().viewport()->repaint();
    }
}
BENCHMARK(AttachFlushAndFirstPaint)->Unit(benchmark::kMicrosecond);

void LineCountAfterAnEdit(benchmark::State& state) {
    ShownPane shown(kMostRows);
    shown.pane().scrollToLine(1'000'000'000);
    QTest::mouseClick(shown.pane().viewport(), Qt::LeftButton, {}, QPoint(5, 6));
    for (auto _ : state) {
        QTest::keyClick(&shown.pane(), Qt::Key_X);  // the count is taken again after each edit
        benchmark::DoNotOptimize(shown.pane().lineCount());
    }
}
BENCHMARK(LineCountAfterAnEdit)->Unit(benchmark::kMicrosecond);

void LineCount(benchmark::State& state) {
    ShownPane shown(kMostRows);
    for (auto _ : state) benchmark::DoNotOptimize(shown.pane().lineCount());
}
BENCHMARK(LineCount);

void LineAtNearTheEnd(benchmark::State& state) {
    ShownPane shown(kMostRows);
    const std::int64_t count = shown.pane().lineCount();
    std::int64_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(shown.pane().lineAt(count - 1 - (i++ % 100'000)));
}
BENCHMARK(LineAtNearTheEnd);

// From a click on the billionth line: a page down and the paint after it.
void pageDownAndPaint(benchmark::State& state, ShownPane& shown) {
    shown.pane().setFocus();
    shown.pane().scrollToLine(1'000'000'000);
    QTest::mouseClick(shown.pane().viewport(), Qt::LeftButton, {}, QPoint(5, 6));
    for (auto _ : state) {
        QTest::keyClick(&shown.pane(), Qt::Key_PageDown);
        shown.pane().viewport()->repaint();
    }
}

void PageDownAndPaint(benchmark::State& state) {
    ShownPane shown(kMostRows);
    pageDownAndPaint(state, shown);
}
BENCHMARK(PageDownAndPaint)->Unit(benchmark::kMicrosecond);

// Every row wider than the left pane: a fund column in the tens of millions
// does this at ordinary terms.
const std::string kWideTail = " " + std::string(120, 'x');

void WrappingAttachFlushAndFirstPaint(benchmark::State& state) {
    ShownPane shown(kMostRows, kWideTail);
    for (auto _ : state) {
        shown.fill();
        shown.pane().viewport()->repaint();
    }
}
BENCHMARK(WrappingAttachFlushAndFirstPaint)->Unit(benchmark::kMicrosecond);

void WrappingPageDownAndPaint(benchmark::State& state) {
    ShownPane shown(kMostRows, kWideTail);
    pageDownAndPaint(state, shown);
}
BENCHMARK(WrappingPageDownAndPaint)->Unit(benchmark::kMicrosecond);

void WrappingToTheEndAndBack(benchmark::State& state) {
    ShownPane shown(kMostRows, kWideTail);
    shown.pane().setFocus();
    for (auto _ : state) {
        QTest::keyClick(&shown.pane(), Qt::Key_End, Qt::ControlModifier);
        shown.pane().viewport()->repaint();
        QTest::keyClick(&shown.pane(), Qt::Key_Home, Qt::ControlModifier);
        shown.pane().viewport()->repaint();
    }
}
BENCHMARK(WrappingToTheEndAndBack)->Unit(benchmark::kMicrosecond);

// As a running scan reports every 40 ms: more rows, the range follows, and
// the pane repaints what it shows.
void WrappingRowsGrew(benchmark::State& state) {
    ShownPane shown(1000, kWideTail);
    std::int64_t count = 1000;
    for (auto _ : state) {
        if (count > kMostRows - 100'000) {
            state.PauseTiming();
            count = 1000;
            shown.rows().grow(count);
            shown.fill();
            state.ResumeTiming();
        }
        count += 100'000;
        shown.rows().grow(count);
        shown.pane().rowsGrew();
        shown.pane().viewport()->repaint();
    }
}
BENCHMARK(WrappingRowsGrew)->Unit(benchmark::kMicrosecond);

// A pasted line of a million characters: every keystroke in it must stay
// within a frame, the line wrapped again only around the edit.
void TypingIntoAMillionCharacterLine(benchmark::State& state) {
    pane::SchedulePane pane;
    pane.setFont(app::windowFont());
    pane.resize(340, 182);
    pane.show();
    QString line;
    for (int i = 1; line.size() < 1'000'000; ++i)
        line += QStringLiteral("%1  1,234.56  78.90  %2.54  ").arg(i).arg(i * 37);
    line.truncate(1'000'000);
    pane.setPlainText(QStringLiteral("header\n") + line + QStringLiteral("\n"));
    pane.setFocus();
    pane.select({1, 500'000}, {1, 500'000});
    pane.viewport()->repaint();
    for (auto _ : state) {
        QTest::keyClick(&pane, Qt::Key_X);
        pane.viewport()->repaint();
    }
    state.counters["line"] = static_cast<double>(pane.textLine(1).size());
}
BENCHMARK(TypingIntoAMillionCharacterLine)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Pasting schedule rows (`bytes` characters, lines of a row's length) into
// a pane and into a stock plain-text edit of the same size and font, each
// holding a short schedule; the time is the paste and the repaint after it.
QString pastedRows(std::int64_t bytes) {
    QString text;
    for (int row = 1; text.size() < bytes; ++row)
        text += QStringLiteral("%1  5,368.22  1,201.55  4,166.67  998,798.45\n").arg(row, 4);
    text.truncate(bytes);
    return text;
}

template <typename Field>
void PasteInto(benchmark::State& state) {
    const QString pasted = pastedRows(state.range(0));
    const QString schedule = pastedRows(2000);
    Field field;
    field.setFont(app::windowFont());
    field.resize(340, 182);
    field.show();
    for (auto _ : state) {
        state.PauseTiming();
        field.setPlainText(schedule);
        QApplication::clipboard()->setText(pasted);
        field.viewport()->repaint();
        state.ResumeTiming();
        field.paste();
        field.viewport()->repaint();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void PasteIntoPane(benchmark::State& state) { PasteInto<pane::SchedulePane>(state); }
// The same with a screen reader listening: each paste is told to it (the
// events are made and dropped here).
void PasteIntoPaneHeardByAReader(benchmark::State& state) {
    pane::setAccessibleEventSink([](QAccessibleEvent* event) { benchmark::DoNotOptimize(event); });
    PasteInto<pane::SchedulePane>(state);
    pane::setAccessibleEventSink(nullptr);
}
BENCHMARK(PasteIntoPaneHeardByAReader)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
void PasteIntoPlainTextEdit(benchmark::State& state) { PasteInto<QPlainTextEdit>(state); }
BENCHMARK(PasteIntoPane)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(PasteIntoPlainTextEdit)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

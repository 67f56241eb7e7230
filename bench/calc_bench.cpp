// How long one keystroke's calculation takes without any window, and what the
// exact fixed-point formatter costs next to the C++ library's.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "calc/panels.h"
#include "calc/schedule_lines.h"

namespace {

using calc::Field;

// Field texts in an array and each pane as one text that keeps its capacity:
// about the least a window could cost. Every row line is formatted and copied
// into it, as a pane that holds all its lines would need.
class ArrayFields : public calc::FieldAccess {
public:
    // Both panels start from the same loan, so their two benchmarks compare like with like. The
    // related texts agree: 30 years make 360 months, and 3.87 / 12 = 0.3225. Fields not set here
    // start empty.
    ArrayFields() {
        set(Field::Edit1, "270000"), set(Field::Edit2, "30"), set(Field::Edit3, "3.87"), set(Field::Edit12, "360");
        set(Field::Edit13, "0.3225"), set(Field::Edit7, "30000"), set(Field::Edit8, "600");
        set(Field::Edit16, "270000"), set(Field::Edit17, "30"), set(Field::Edit18, "3.87");
        set(Field::Edit19, "360"), set(Field::Edit20, "0.3225"), set(Field::Edit24, "30000");
        set(Field::Edit25, "600");
    }
    void set(Field f, const char* text) { texts_[static_cast<int>(f)] = text; }
    std::string text(Field f) const override { return texts_[static_cast<int>(f)]; }
    void setText(Field f, std::string_view text) override { texts_[static_cast<int>(f)] = text; }
    // Text and count are reset together, so lines() tells the length of the latest schedule and
    // not the sum over the iterations.
    void clearPane(calc::Pane p) override {
        panes_[static_cast<int>(p)].clear();
        lineCounts_[static_cast<int>(p)] = 0;
    }
    void appendLine(calc::Pane p, std::string_view line) override {
        panes_[static_cast<int>(p)].append(line).push_back('\n');
        ++lineCounts_[static_cast<int>(p)];
    }
    void setBanner(std::string_view text) override { banner_ = text; }
    size_t lines(calc::Pane p) const { return lineCounts_[static_cast<int>(p)]; }

private:
    // Indexed by the field's enumerator value with no range check, so the array must grow if a
    // field numbered 30 or higher is added.
    std::array<std::string, 30> texts_;
    std::string panes_[2];
    size_t lineCounts_[2] = {};
    std::string banner_;
};

// A panel's whole run, as a keystroke in it starts it: its handler, writing
// its fields and every line of its pane.
using PanelRun = void (*)(calc::FieldAccess&, const calc::NumberText&, calc::SupportReminder&);

// The same fields, number formatter and reminder serve every iteration: what one run writes into
// the fields is there for the next, and a pane's text has already grown to size after the first
// run.
void panel360Rows(benchmark::State& state, PanelRun run, calc::Pane pane) {
    ArrayFields fields;
    calc::NumberText numbers;
    calc::SupportReminder reminder;
    for (auto _ : state) {
        run(fields, numbers, reminder);
        benchmark::DoNotOptimize(fields.lines(pane));
    }
    // Checks the last run only: one line for each of 360 months and 7 more, 367 in all. A handler
    // that stops early would otherwise pass for a fast one.
    if (fields.lines(pane) != 7 + 360) state.SkipWithError("unexpected schedule length");
}

// The pane given here must be the one the handler fills, since the length check reads that pane.
void EqualInstallment360Rows(benchmark::State& state) { panel360Rows(state, calc::Edit1Change, calc::Pane::Memo1); }
BENCHMARK(EqualInstallment360Rows)->Unit(benchmark::kMicrosecond);

void EqualPrincipal360Rows(benchmark::State& state) { panel360Rows(state, calc::Button1Click, calc::Pane::Memo2); }
BENCHMARK(EqualPrincipal360Rows)->Unit(benchmark::kMicrosecond);

// The fixed seed gives each formatter benchmark the same numbers. The count must stay a power of
// two that matches the callers' mask: with 1024 values, index 1024 & 1023 is 0 again.
std::vector<double> scheduleLikeValues() {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> money(0.0, 300000.0);
    std::vector<double> values(1024);
    for (double& v : values) v = money(rng);
    return values;
}

// Times the formatter with the std::string it returns; the next benchmark leaves that string out.
void FixedFormat8_2(benchmark::State& state) {
    const calc::NumberText numbers;
    const std::vector<double> values = scheduleLikeValues();
    size_t i = 0;
    for (auto _ : state) {
        std::string text = numbers.fixed(calc::Ext(static_cast<long double>(values[i++ & 1023])), 8, 2);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(FixedFormat8_2);

void FixedFormat8_2IntoBuffer(benchmark::State& state) {
    const calc::NumberText numbers;
    const std::vector<double> values = scheduleLikeValues();
    size_t i = 0;
    // No size is passed with the buffer, so its length comes from the formatter's own limit.
    char buf[calc::NumberText::kMaxFixedLength];
    for (auto _ : state) {
        const size_t length = numbers.fixedTo(buf, calc::Ext(static_cast<long double>(values[i++ & 1023])), 8, 2);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(FixedFormat8_2IntoBuffer);

// Takes the double as it is, with no long double conversion and no padding to a width, so it does
// slightly less than the snprintf benchmark.
void StdToCharsFixed2(benchmark::State& state) {
    const std::vector<double> values = scheduleLikeValues();
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        auto result = std::to_chars(buf, buf + sizeof buf, values[i++ & 1023], std::chars_format::fixed, 2);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(StdToCharsFixed2);

void SnprintfLongDouble2(benchmark::State& state) {
    const std::vector<double> values = scheduleLikeValues();
    size_t i = 0;
    char buf[64];
    for (auto _ : state) {
        // The L in the format demands a long double, hence the cast. Width 8 pads short numbers:
        // 91.05 gets three spaces in front.
        const int length = std::snprintf(buf, sizeof buf, "%8.2Lf", static_cast<long double>(values[i++ & 1023]));
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buf);
    }
}
BENCHMARK(SnprintfLongDouble2);

// What people type into the fields, and what the calculations write and read back.
std::vector<std::string> typedTexts() {
    std::vector<std::string> texts = {"270000", "30", "3.87", "360", "0.3225", "30000", "600", "4.9", "0.4083"};
    std::mt19937_64 rng(43);
    std::uniform_real_distribution<double> money(0.0, 300000.0);
    char buf[64];
    // Fills up to 1024 texts so that the readers' & 1023 stays in range.
    while (texts.size() < 1024) {
        // The precision is drawn too, from 0 to 4 decimals, so the texts differ in length and some
        // have no decimal point.
        std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(rng() % 5), money(rng));
        texts.emplace_back(buf);
    }
    return texts;
}

void RowLineIntoBuffer(benchmark::State& state) {
    const calc::NumberText numbers;
    const std::vector<double> values = scheduleLikeValues();
    size_t i = 0;
    char line[calc::lines::kMaxRowLength];
    for (auto _ : state) {
        // Each call takes the next value, so one line uses five and i grows by 5 per iteration.
        // The periods therefore run 0, 5, 10 up to 355 and then start again at 0.
        const auto v = [&] { return calc::Ext(static_cast<long double>(values[i++ & 1023])); };
        const auto period = static_cast<std::int32_t>(i % 360);
        const size_t length = calc::lines::rowTo(line, numbers, period, v(), v(), v(), v(), v());
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(line);
    }
}
BENCHMARK(RowLineIntoBuffer);

// The texts are made before the loop, so only the reading is timed.
void DecimalTextRead(benchmark::State& state) {
    const calc::NumberText numbers;
    const std::vector<std::string> texts = typedTexts();
    size_t i = 0;
    for (auto _ : state) {
        const calc::Ext value = numbers.toExtended(texts[i++ & 1023]);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(DecimalTextRead);

void StdFromCharsDouble(benchmark::State& state) {
    const std::vector<std::string> texts = typedTexts();
    size_t i = 0;
    for (auto _ : state) {
        const std::string& text = texts[i++ & 1023];
        // Left unset because from_chars writes it on success, and every text in the list is a
        // plain decimal number.
        double value;
        auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(StdFromCharsDouble);

}  // namespace

// Defines main(), so this file has to be built as a program of its own.
BENCHMARK_MAIN();

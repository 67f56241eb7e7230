// Scanned runs against runs that append every row as they go: every field,
// every pane line, the message and the reminder, and single rows read back
// from checkpoints in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "appending_runs.h"
#include "calc/panels.h"
#include "recording_fields.h"

namespace {

using calc::Field;
using calc::Pane;
using testing_support::RecordingFields;
using testing_support::withInputs;
// Each scanned calculation is checked against a reference run that appends its rows one by one
// from the same input fields. Two tests compare everything a complete run leaves behind, on chosen
// and on random inputs. The others hold the scan object itself: they begin it, scan it in one go
// or in two parts, and read single rows back by zero-based index. Calling finish after the scan is
// what fills the result fields and counts towards the reminder. K marks the checkpoint spacing, so
// that rows on both sides of a boundary can be picked.
constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

using Calculation = void (*)(calc::FieldAccess&, const calc::NumberText&, calc::SupportReminder&);

// What one run leaves behind. The message stays empty when the run throws nothing.
struct Outcome {
    RecordingFields fields;
    std::string message;
    int ticks = 0;
};

// The run works on a copy of the start fields, so several runs can begin from the same state. Each
// gets a new reminder, so ticks tells whether this run alone was counted.
Outcome outcomeOf(Calculation run, const RecordingFields& start, const calc::NumberText& numbers) {
    Outcome outcome{start, {}, 0};
    calc::SupportReminder reminder([](const std::string&) {});
    try {
        run(outcome.fields, numbers, reminder);
    } catch (const calc::Exception& e) {
        // The fields are kept as they stood at the throw, so a failed run is also compared in what
        // it had already written. Only calc::Exception is caught; other exceptions fail the test.
        outcome.message = e.message();
    }
    outcome.ticks = reminder.reminderCount();
    return outcome;
}

// Compares each panel with its own reference, left and then right. The banner is compared for the
// right panel only.
void expectSameOutcome(const RecordingFields& start, const calc::NumberText& numbers) {
    const Outcome left = outcomeOf(&calc::Edit1Change, start, numbers);
    const Outcome leftAppending = outcomeOf(&testing_support::appendingEqualInstallment, start, numbers);
    EXPECT_EQ(left.fields.texts, leftAppending.fields.texts);
    EXPECT_EQ(left.fields.pane(Pane::Memo1), leftAppending.fields.pane(Pane::Memo1));
    EXPECT_EQ(left.message, leftAppending.message);
    EXPECT_EQ(left.ticks, leftAppending.ticks);

    const Outcome right = outcomeOf(&calc::Button1Click, start, numbers);
    const Outcome rightAppending = outcomeOf(&testing_support::appendingEqualPrincipal, start, numbers);
    EXPECT_EQ(right.fields.texts, rightAppending.fields.texts);
    EXPECT_EQ(right.fields.pane(Pane::Memo2), rightAppending.fields.pane(Pane::Memo2));
    EXPECT_EQ(right.fields.banner, rightAppending.fields.banner);
    EXPECT_EQ(right.message, rightAppending.message);
    EXPECT_EQ(right.ticks, rightAppending.ticks);
}

TEST(ScannedRuns, EqualAppendingRunsOnFaultsInsideTheSchedule) {
    struct Case {
        const char* name;
        const char *loan, *years, *rate, *oneOff, *monthly;
    };
    // The term in years becomes twelve rows per year: 400 years make 4800 rows, and 0.04 years
    // make 0.48 of a month, hence none. A yearly rate of -3600 percent is -300 a month, a growth
    // factor of 1 - 3 = -2, which doubles the principal and flips its sign.
    const Case cases[] = {
        {"worked figures", "270000", "30", "3.87", "30000", "600"},
        {"past two checkpoints", "100", "400", "6", "0", "0"},
        {"fund beyond the double range in row 3", "120", "1", "12", "1.5e308", "1e307"},
        {"fund text empty", "120", "1", "12", "", "6"},
        {"monthly fund not a number", "120", "1", "12", "30", "6元"},
        {"principal doubling with alternating sign", "100", "100", "-3600", "0", "0"},
        {"interest beyond the double range", "7e307", "10", "3000", "0", "0"},
        {"huge loan at a high rate", "1e300", "200", "2400", "1", "1"},
        {"negative term", "100", "-1", "12", "50", "5"},
        {"no rows", "100", "0.04", "12", "50", "5"},
    };
    const calc::NumberText numbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameOutcome(withInputs(c.loan, c.years, c.rate, c.oneOff, c.monthly), numbers);
    }
}

TEST(ScannedRuns, EqualAppendingRunsOnRandomInputs) {
    std::mt19937 random(20261216);
    auto pick = [&](std::initializer_list<const char*> texts) {
        return std::string(texts.begin()[random() % texts.size()]);
    };
    const calc::NumberText comma(",");
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE(i);
        // Terms run from 0 to 199.5 years, so at most 2394 rows.
        const std::string years = std::to_string(random() % 200) + (random() % 2 ? ".5" : "");
        RecordingFields start = withInputs(pick({"270000", "1", "0", "-5000", "1e300", "7e307", "123456789.12"}), years,
                                           pick({"3.87", "0.01", "-12", "2400", "-3600", "0"}),
                                           pick({"30000", "0", "", "1e308", "-1"}), pick({"600", "0", "1e307", "x"}));
        expectSameOutcome(start, calc::NumberText());
        if (i % 10 == 0) {
            // All inputs must use the separator the comma formatter reads, so the points are
            // replaced in every field text before the same case is repeated.
            for (auto& [field, text] : start.texts) std::replace(text.begin(), text.end(), '.', ',');
            expectSameOutcome(start, comma);
        }
    }
}

// The reference lines of a run appended row by row.
std::vector<std::string> appendedRows(Calculation appending, const RecordingFields& start, Pane pane) {
    const Outcome outcome = outcomeOf(appending, start, calc::NumberText());
    const auto& lines = outcome.fields.pane(pane);
    // Seven lines come before the schedule in the pane. Dropping them puts row 1 at index 0,
    // matching the index rowLine takes.
    return {lines.begin() + 7, lines.end()};
}

TEST(ScannedRuns, AnyRowIsFormattedAgainFromItsCheckpoint) {
    const RecordingFields start = withInputs("270000", "400.5", "3.87", "30000", "600");  // 4806 rows
    struct Panel {
        std::shared_ptr<calc::ScheduleScan> (*begin)(calc::FieldAccess&, const calc::NumberText&);
        Calculation appending;
        Pane pane;
    };
    for (const Panel& panel :
         {Panel{&calc::beginEqualInstallment, &testing_support::appendingEqualInstallment, Pane::Memo1},
          Panel{&calc::beginEqualPrincipal, &testing_support::appendingEqualPrincipal, Pane::Memo2}}) {
        const std::vector<std::string> expected = appendedRows(panel.appending, start, panel.pane);
        ASSERT_EQ(expected.size(), 4806u);
        RecordingFields fields = start;
        const std::shared_ptr<calc::ScheduleScan> scan = panel.begin(fields, calc::NumberText());
        ASSERT_TRUE(scan->scan());
        ASSERT_EQ(scan->rowCount(), 4806);

        // Rows at the start, at the end and on both sides of checkpoints, with jumps backwards and
        // repeats, so a read that depended on the one before it would show. 4805 is the last
        // index, as 400.5 years make 4806 rows.
        std::vector<std::int64_t> rows = {0, K - 2, K - 1, K, 2 * K - 1, 4805, 1, K - 1, 4805, 4804, 0};
        std::mt19937 random(7);
        for (int i = 0; i < 40; ++i) rows.push_back(random() % 4806);
        for (std::int64_t row : rows) EXPECT_EQ(scan->rowLine(row), expected[row]) << "row " << row + 1;
        // An index outside the scanned rows, past the end or negative, gives an empty line.
        EXPECT_EQ(scan->rowLine(4806), "");
        EXPECT_EQ(scan->rowLine(-1), "");

        // Widths as a proportional face might give them: blanks and points
        // narrow, the sign and the exponent letter odd.
        const auto advance = [](std::string_view c) {
            return c == " " ? 3.0 : c == "." ? 2.5 : c == "-" ? 6.5 : c == "E" ? 7.0 : 6.0;
        };
        std::int64_t longest = 0;
        double widest = 0;
        for (const std::string& line : expected) {
            longest = std::max<std::int64_t>(longest, line.size());
            double width = 0;
            // Measuring byte by byte works because these rows hold only single-byte characters
            // with the point as separator.
            for (char c : line) width += advance(std::string_view(&c, 1));
            widest = std::max(widest, width);
        }
        // Both maxima may be estimates but must never fall below the true value, or a row could be
        // wider than the space reserved for it.
        EXPECT_GE(scan->maxRowLength(), longest);
        EXPECT_GE(scan->maxRowWidth(advance), widest);
        // The overestimate must stay under 4 * 6.5 = 26 units, the width of four minus signs.
        EXPECT_LT(scan->maxRowWidth(advance), widest + 4 * 6.5);  // close enough to tell rows that fit
    }
}

TEST(ScannedRuns, AScanGoesOnWhereItWasStopped) {
    const RecordingFields start = withInputs("270000", "6000", "3.87", "30000", "600");  // 72000 rows, two slices
    const std::vector<std::string> expected =
        appendedRows(&testing_support::appendingEqualInstallment, start, Pane::Memo1);
    RecordingFields fields = start;
    const auto scan = calc::beginEqualInstallment(fields, calc::NumberText());
    int asked = 0;
    // The callback returns false the first time it is asked, since 1 < 1 fails. The scan then
    // stops and returns false because rows remain, yet the slice already done stays readable.
    EXPECT_FALSE(scan->scan([&] { return ++asked < 1; }));
    const std::int64_t firstSlice = scan->rowCount();
    EXPECT_GT(firstSlice, 0);
    EXPECT_LT(firstSlice, 72000);
    EXPECT_EQ(scan->rowLine(firstSlice - 1), expected[firstSlice - 1]);
    EXPECT_EQ(scan->rowLine(firstSlice), "");  // not yet scanned
    EXPECT_TRUE(scan->scan());
    EXPECT_EQ(scan->rowCount(), 72000);
    // The rows on both sides of the stop show that no row is lost or repeated there, and the last
    // one shows that the running figures were carried over correctly.
    for (std::int64_t row : {firstSlice - 1, firstSlice, std::int64_t{71999}})
        EXPECT_EQ(scan->rowLine(row), expected[row]);

    calc::SupportReminder reminder([](const std::string&) {});
    // Scanning alone has not counted the run; finish does, once, and leaves the same field texts
    // as the appending run.
    scan->finish(fields, reminder);
    EXPECT_EQ(reminder.reminderCount(), 1);
    const Outcome appended = outcomeOf(&testing_support::appendingEqualInstallment, start, calc::NumberText());
    EXPECT_EQ(fields.texts, appended.fields.texts);
}

}  // namespace

// The contract of the row engine, over every stepper it scans: both panels'
// methods and the plan of either method with events (at checkpoint edges,
// several in a month, one that ends the loan early). Scanned in slices it is
// the same schedule as scanned at once; any row and line is made again from
// its checkpoint as a reading in order makes it; every line lies within the
// published bounds of length, characters and width; and the drawn extremes a
// worker's scan keeps are those stepped from the rows when a chart asks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/panels.h"
#include "calc/plan.h"
#include "calc/text_scanning.h"
#include "recording_fields.h"

namespace {

using calc::PlanMethod;
using testing_support::RecordingFields;
using testing_support::withInputs;
constexpr std::int64_t K = calc::RowScanBase::kCheckpointEvery;

// A scan as the contract sees it: what is scanned, its lines (a pane's) and
// its rows (a chart's).
struct Scanned {
    std::shared_ptr<calc::ScanJob> job;
    const calc::ScheduleRows* lines = nullptr;
    std::shared_ptr<const calc::FigureRows> rows;
};

struct Subject {
    const char* name;
    std::function<Scanned()> begin;
};

// 3,400 years: 40,800 rows, three slices.
RecordingFields longRun() { return withInputs("270000", "3400", "3.87", "30000", "600"); }

Scanned panel(bool left) {
    RecordingFields fields = longRun();
    const calc::NumberText numbers;
    const std::shared_ptr<calc::ScheduleScan> scan =
        left ? calc::beginEqualInstallment(fields, numbers) : calc::beginEqualPrincipal(fields, numbers);
    return {scan, scan.get(), scan};
}

Scanned plan(PlanMethod method, const std::vector<calc::PlanEventTexts>& rows) {
    RecordingFields fields = longRun();
    const calc::NumberText numbers;
    method == PlanMethod::EqualInstallment ? calc::beginEqualInstallment(fields, numbers)
                                           : calc::beginEqualPrincipal(fields, numbers);
    const calc::PlanLoan loan = calc::readPlanLoan(method, fields, numbers);
    std::vector<calc::PlanEvent> events;
    for (const auto& row : rows) events.push_back(std::get<calc::PlanEvent>(calc::readPlanEvent(row, numbers, loan.n)));
    const std::shared_ptr<calc::PlanScan> scan = calc::beginPlan(loan, std::move(events), numbers);
    return {scan, scan.get(), scan->figures()};
}

// Events at checkpoint edges, several in one month and a rate of 0; for
// equal principal, terms shortened; for equal installments, whose payment
// over 3,400 years is nearly all interest, everything paid at month 35,000.
std::vector<calc::PlanEventTexts> eventsOf(PlanMethod method) {
    const bool principal = method == PlanMethod::EqualPrincipal;
    const std::string option = principal ? "缩短期限" : "减少月供";
    std::vector<calc::PlanEventTexts> rows = {{"1", "利率调整", "3.5", ""},
                                              {"2048", "提前还款", "1000", "减少月供"},
                                              {"2049", "利率调整", "4.5", ""},
                                              {"2049", "提前还款", "500", option},
                                              {"2049", "提前还款", "250", "减少月供"},
                                              {"4097", "提前还款", "100", option},
                                              {"20000", "利率调整", "0", ""}};
    rows.push_back(principal ? calc::PlanEventTexts{"30000", "提前还款", "1000", "减少月供"}
                             : calc::PlanEventTexts{"35000", "提前还款", "1e12", "缩短期限"});
    return rows;
}

const Subject kSubjects[] = {
    {"equal installments", [] { return panel(true); }},
    {"equal principal", [] { return panel(false); }},
    {"plan of equal installments, ending early",
     [] { return plan(PlanMethod::EqualInstallment, eventsOf(PlanMethod::EqualInstallment)); }},
    {"plan of equal principal", [] { return plan(PlanMethod::EqualPrincipal, eventsOf(PlanMethod::EqualPrincipal)); }},
    // A repeat across checkpoint edges beside one-off events of its months.
    {"plan with repeats",
     [] {
         std::vector<calc::PlanEventTexts> rows = eventsOf(PlanMethod::EqualPrincipal);
         rows.push_back({"1", "提前还款", "2", "减少月供", "", "1"});
         rows.push_back({"2047", "提前还款", "3", "缩短期限", "", "2", "6000"});
         return plan(PlanMethod::EqualPrincipal, rows);
     }},
};

// Each subject scanned to its end, its drawn extremes kept as it goes or not.
struct ScannedSubject {
    const char* name;
    Scanned scan;
};
std::vector<ScannedSubject> scannedSubjects(bool keepDrawnExtremes = false) {
    std::vector<ScannedSubject> scanned;
    for (const Subject& subject : kSubjects) {
        Scanned s = subject.begin();
        if (keepDrawnExtremes) s.job->keepDrawnExtremes();
        EXPECT_TRUE(s.job->scan({})) << subject.name;
        scanned.push_back({subject.name, std::move(s)});
    }
    return scanned;
}

std::vector<std::string> allLines(const calc::ScheduleRows& rows) {
    std::vector<std::string> lines;
    rows.readLines(0, rows.rowCount(), [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

// Widths as a proportional face might give them: blanks and points narrow,
// the sign and the exponent letter odd, the letters of an event line wide.
double advance(std::string_view c) {
    if (c.size() > 1) return 12.0;
    return c == " " ? 3.0 : c == "." ? 2.5 : c == "-" ? 6.5 : c == "E" ? 7.0 : 6.0;
}

std::vector<std::string> charactersOf(const std::string& line) {
    std::vector<std::string> characters;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = 1;
        while (at + length < line.size() && (line[at + length] & 0xC0) == 0x80) ++length;
        characters.push_back(line.substr(at, length));
        at += length;
    }
    return characters;
}

TEST(RowScanContract, SlicesEqualOneScan) {
    for (const Subject& subject : kSubjects) {
        SCOPED_TRACE(subject.name);
        const Scanned whole = subject.begin();
        ASSERT_TRUE(whole.job->scan({}));
        const Scanned sliced = subject.begin();
        int slices = 0;
        while (!sliced.job->scan([] { return false; })) {
            ++slices;
            EXPECT_EQ(sliced.rows->rowCount(), sliced.job->rowsScanned());
            // Rows still to come, or all there (a plan may still step its original).
            if (!sliced.rows->finished()) {
                EXPECT_LT(sliced.rows->rowCount(), sliced.rows->monthCount());
            }
        }
        EXPECT_GE(slices, 2);
        EXPECT_EQ(sliced.job->rowsScanned(), whole.job->rowsScanned());
        EXPECT_EQ(sliced.rows->monthCount(), whole.rows->monthCount());
        EXPECT_EQ(sliced.rows->monthCount(), sliced.rows->rowCount());
        EXPECT_TRUE(sliced.rows->finished());
        EXPECT_EQ(allLines(*sliced.lines), allLines(*whole.lines));
    }
}

TEST(RowScanContract, AnyRowAndLineIsMadeAgainFromItsCheckpoint) {
    for (const auto& [name, s] : scannedSubjects()) {
        SCOPED_TRACE(name);
        for (const calc::ScheduleRows* view : {s.lines, static_cast<const calc::ScheduleRows*>(s.rows.get())}) {
            const std::vector<std::string> lines = allLines(*view);
            const auto count = static_cast<std::int64_t>(lines.size());
            ASSERT_EQ(count, view->rowCount());
            ASSERT_GT(count, 2 * calc::RowScanBase::kSliceRows);
            std::vector<std::int64_t> picks = {0, K - 2, K - 1, K, 2 * K - 1, 2 * K, count - 1, 1, K, count - 2, 0};
            std::mt19937 random(11);
            for (int i = 0; i < 60; ++i) picks.push_back(static_cast<std::int64_t>(random() % lines.size()));
            for (std::int64_t pick : picks)
                ASSERT_EQ(view->rowLine(pick), lines[static_cast<std::size_t>(pick)]) << pick;
            EXPECT_EQ(view->rowLine(count), "");
            EXPECT_EQ(view->rowLine(-1), "");
            for (std::int64_t first : {K - 5, 3 * K + 7, count - 9}) {
                std::vector<std::string> stretch;
                view->readLines(first, first + 20, [&](std::string_view line) { stretch.emplace_back(line); });
                const auto to = static_cast<std::size_t>(std::min(first + 20, count));
                EXPECT_EQ(stretch, std::vector<std::string>(lines.begin() + first, lines.begin() + to)) << first;
            }
        }
        // A row's figures read alone are those of a reading in order.
        std::vector<calc::RowNumbers> inOrder;
        s.rows->readFigures(0, s.rows->rowCount(), [&](std::int64_t, const calc::RowNumbers& row) {
            inOrder.push_back(row);
            return true;
        });
        ASSERT_EQ(static_cast<std::int64_t>(inOrder.size()), s.rows->rowCount());
        for (std::int64_t pick : {std::int64_t{0}, K - 1, K, 5 * K + 3, s.rows->rowCount() - 1})
            s.rows->readFigures(pick, pick + 1, [&](std::int64_t index, const calc::RowNumbers& row) {
                EXPECT_EQ(index, pick);
                const calc::RowNumbers& want = inOrder[static_cast<std::size_t>(pick)];
                EXPECT_EQ(row.payment, want.payment);
                EXPECT_EQ(row.remaining, want.remaining);
                EXPECT_EQ(row.cumulativeInterest, want.cumulativeInterest);
                return true;
            });
    }
}

TEST(RowScanContract, EveryLineIsWithinTheBoundsAndWidth) {
    for (const auto& [name, s] : scannedSubjects()) {
        SCOPED_TRACE(name);
        for (const calc::ScheduleRows* view : {s.lines, static_cast<const calc::ScheduleRows*>(s.rows.get())}) {
            const std::string characters = view->rowCharacters();
            const std::int64_t longest = view->maxRowLength();
            const double widest = view->maxRowWidth(&advance);
            view->readLines(0, view->rowCount(), [&](std::string_view line) {
                double width = 0;
                std::int64_t length = 0;
                for (const std::string& c : charactersOf(std::string(line))) {
                    ASSERT_NE(characters.find(c), std::string::npos) << line;
                    width += advance(c);
                    ++length;
                }
                ASSERT_LE(length, longest) << line;
                ASSERT_LE(width, widest) << line;
            });
        }
    }
}

TEST(RowScanContract, KeptDrawnExtremesAreTheSteppedOnes) {
    const std::vector<ScannedSubject> kept = scannedSubjects(true), stepped = scannedSubjects();
    for (std::size_t subject = 0; subject < kept.size(); ++subject) {
        SCOPED_TRACE(kept[subject].name);
        const calc::FigureRows& rows = *kept[subject].scan.rows;
        const std::int64_t blocks = rows.rowCount() / K;
        ASSERT_GE(blocks, 10);
        const calc::BlockExtremes& a = rows.drawnExtremes();
        const calc::BlockExtremes& b = stepped[subject].scan.rows->drawnExtremes();
        for (std::int64_t block = 0; block < blocks; ++block)
            for (int figure = 0; figure < calc::kDrawnCount; ++figure) {
                ASSERT_EQ(a.block(block).low[figure], b.block(block).low[figure]) << block;
                ASSERT_EQ(a.block(block).high[figure], b.block(block).high[figure]) << block;
            }
    }
}

}  // namespace

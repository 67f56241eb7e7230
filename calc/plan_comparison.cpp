// The comparison's columns: each a plan of its own, computed in turn and let
// go once its six figures are taken, so that it costs no more memory than one
// more plan however long the loan.
#include "plan_comparison.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "errors.h"

namespace calc {

// Indexed by the ComparedPlan value cast to an integer, so the order here must match that enum.
const char* const kComparedPlanNames[kComparedPlans] = {"原贷款", "按输入", "全部缩短期限", "全部减少月供"};
const char* const kComparisonRowNames[kComparisonRows] = {"利息总额", "节省利息",       "还清期数",
                                                          "提前还清", "末次调整后月供", "还款总额"};
const char* const kPendingFigure = "…";
const char* const kFaultedFigure = "—";
const char* const kBestMark = "（最省）";

namespace {

// The summary's label of each row's figure.
const char* const kSummaryLabels[kComparisonRows] = {"现利息总额", "节省利息",       "现还清期数",
                                                     "还清时间",   "末次调整后月供", "还款总额"};
// Index of "节省利息" in the row tables above; texts() picks the best plan from this row, so it must
// move with that label.
constexpr std::size_t kSavedRow = 1;

// The option a column forces on every prepayment. Original and AsEntered force none and give
// nullopt.
std::optional<PrepaymentOption> replacedOption(ComparedPlan column) {
    if (column == ComparedPlan::AllShortenTerm) return PrepaymentOption::ShortenTerm;
    if (column == ComparedPlan::AllLowerPayment) return PrepaymentOption::LowerPayment;
    return std::nullopt;
}

// The number a "1234.56 元" figure writes; none for any other text.
std::optional<Ext> yuanValue(const std::string& figure, const NumberText& numbers) {
    // The unit starts with a blank, so "1234.56 元" leaves "1234.56" for toExtended(). The pending
    // and faulted marks lack the unit and yield no number.
    constexpr std::string_view unit = " 元";
    if (!figure.ends_with(unit)) return std::nullopt;
    try {
        return numbers.toExtended(std::string_view(figure).substr(0, figure.size() - unit.size()));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

// The figures are plain strings shared between threads: the release store to done publishes them,
// and a reader must see done with acquire before touching them. They must not change afterwards.
struct PlanComparison::Column {
    std::array<std::string, kComparisonRows> figures;  // written once, before done
    std::atomic<bool> done{false};
};

// Rate changes carry no meaningful option, so a table holding only those, or an empty one, gives
// nothing to compare.
bool comparesOptions(std::span<const PlanEvent> events) {
    return std::any_of(events.begin(), events.end(),
                       [](const PlanEvent& event) { return event.kind == PlanEventKind::Prepayment; });
}

// Works on its own copy of the table. Rate changes pass through untouched, and for AsEntered so
// does every prepayment.
std::vector<PlanEvent> comparedEvents(ComparedPlan column, std::vector<PlanEvent> entered) {
    if (column == ComparedPlan::Original) return {};
    if (const auto option = replacedOption(column))
        for (PlanEvent& event : entered)
            if (event.kind == PlanEventKind::Prepayment) event.option = *option;
    return entered;
}

namespace {

// The six figures from a summary's entries (a whole loan's come first, by the labels alone).
template <class Plan>
std::array<std::string, kComparisonRows> figuresOf(const Plan& plan) {
    // The plan must be finished, since its fault and summary can be read only then.
    std::array<std::string, kComparisonRows> figures;
    if (plan.faultMessage()) {
        figures.fill(kFaultedFigure);
        return figures;
    }
    const std::vector<std::pair<std::string, std::string>> summary = plan.summaryTexts();
    for (std::size_t row = 0; row < kComparisonRows; ++row) {
        // Matching is by exact label and the first hit wins, so a label changed in summaryTexts()
        // without changing kSummaryLabels would show as the faulted mark.
        const auto entry = std::find_if(summary.begin(), summary.end(),
                                        [&](const auto& pair) { return pair.first == kSummaryLabels[row]; });
        figures[row] = entry == summary.end() ? kFaultedFigure : entry->second;
    }
    return figures;
}

}  // namespace

std::array<std::string, kComparisonRows> comparedFigures(const PlanScan& plan) { return figuresOf(plan); }
std::array<std::string, kComparisonRows> comparedFigures(const WholeLoanScan& plan) { return figuresOf(plan); }

// The entered plan must already be finished: its figures are taken here and the plan is not kept.
// second_ stays empty, which makes this a loan of one part.
PlanComparison::PlanComparison(std::shared_ptr<const PlanScan> asEntered, const PlanLoan& loan,
                               std::vector<PlanEvent> events, const NumberText& numbers,
                               std::shared_ptr<const FigureRows> original)
    : loan_(loan),
      events_(std::move(events)),
      numbers_(numbers),
      original_(std::move(original)),
      columns_(std::make_unique<Column[]>(kComparedPlans)) {
    takeAsEntered(comparedFigures(*asEntered));
}

PlanComparison::PlanComparison(std::shared_ptr<const WholeLoanScan> asEntered, const PlanLoan& loan,
                               std::optional<SecondPart> second, std::vector<PlanEvent> events,
                               const NumberText& numbers, std::shared_ptr<const FigureRows> original)
    : loan_(loan),
      second_(std::move(second)),
      events_(std::move(events)),
      numbers_(numbers),
      original_(std::move(original)),
      columns_(std::make_unique<Column[]>(kComparedPlans)) {
    takeAsEntered(comparedFigures(*asEntered));
}

void PlanComparison::takeAsEntered(const std::array<std::string, kComparisonRows>& entered) {
    // Figures first, then done, then the count: a reader that sees done also sees complete
    // figures.
    const auto take = [&](ComparedPlan column, const std::array<std::string, kComparisonRows>& figures) {
        Column& taken = columns_[static_cast<std::size_t>(column)];
        taken.figures = figures;
        taken.done.store(true, std::memory_order_release);
        columnsDone_.fetch_add(1, std::memory_order_acq_rel);
    };
    take(ComparedPlan::AsEntered, entered);
    // A table whose every prepayment already has an option is its own
    // column for that option: the same events make the same plan.
    for (const ComparedPlan column : {ComparedPlan::AllShortenTerm, ComparedPlan::AllLowerPayment}) {
        const PrepaymentOption option = *replacedOption(column);
        // True as well for a table without prepayments, so both option columns are then filled at
        // once and only the original remains to scan.
        if (std::all_of(events_.begin(), events_.end(), [&](const PlanEvent& event) {
                return event.kind != PlanEventKind::Prepayment || event.option == option;
            }))
            take(column, entered);
    }
    // A combined loan's column scans the months thrice: the whole loan's and each part's.
    const std::int64_t months = std::max<std::int64_t>(loan_.n, 0) * (second_ ? 3 : 1);
    // Counts only the columns still to scan, so it must follow the takes above. With 360 months,
    // one part and every prepayment shortening the term, two of four columns are done and 2 * 360
    // = 720 months remain.
    monthCount_ = static_cast<std::int64_t>(kComparedPlans - columnsDone_.load()) * months;
}

PlanComparison::~PlanComparison() = default;

bool PlanComparison::done(ComparedPlan column) const {
    return columns_[static_cast<std::size_t>(column)].done.load(std::memory_order_acquire);
}

bool PlanComparison::scan(const std::function<bool()>& keepGoing) {
    for (std::size_t at = 0; at < kComparedPlans && !finished(); ++at) {
        // Relaxed is enough because only the flag matters here; no figures are read.
        if (columns_[at].done.load(std::memory_order_relaxed)) continue;
        // A pause inside a column leaves its plan in scanning_, and the next call comes back to
        // the same column because it is still the first one not done.
        if (!scanColumn(at, keepGoing)) return false;
        if (!finished() && keepGoing && !keepGoing()) return false;
    }
    return finished();
}

bool PlanComparison::scanColumn(std::size_t at, const std::function<bool()>& keepGoing) {
    // Begins a plan only when none is held over from a paused call; otherwise the half-scanned one
    // goes on.
    if (!scanning_)
        scanning_ =
            beginWholeLoan(loan_, second_, comparedEvents(static_cast<ComparedPlan>(at), events_), numbers_, original_);
    // The callback is passed even without a keepGoing, because it also publishes the progress
    // after each slice.
    const bool whole = scanning_->scan([&] {
        monthsScanned_.store(monthsBefore_ + scanning_->rowsScanned(), std::memory_order_release);
        return !keepGoing || keepGoing();
    });
    if (!whole) return false;
    Column& column = columns_[at];
    column.figures = comparedFigures(*scanning_);
    // Released before the next column begins, so two compared plans are never held at once.
    scanning_.reset();
    // Adds the column's full months even if its plan ended sooner, keeping the progress in step
    // with monthCount_: a 360-month loan paid off at 277 still counts 360.
    monthsBefore_ += std::max<std::int64_t>(loan_.n, 0) * (second_ ? 3 : 1);
    monthsScanned_.store(monthsBefore_, std::memory_order_release);
    column.done.store(true, std::memory_order_release);
    columnsDone_.fetch_add(1, std::memory_order_acq_rel);
    return true;
}

PlanComparison::Texts PlanComparison::texts() const {
    Texts shown;
    bool allDone = true;
    for (std::size_t c = 0; c < kComparedPlans; ++c) {
        // Read once per column, so all its rows and allDone agree even if the column finishes
        // meanwhile.
        const bool done = columns_[c].done.load(std::memory_order_acquire);
        allDone = allDone && done;
        for (std::size_t row = 0; row < kComparisonRows; ++row)
            shown[row][c] = done ? columns_[c].figures[row] : kPendingFigure;
    }
    // A best among some columns is not yet the best: marked once all are in.
    if (!allDone) return shown;
    std::array<std::optional<Ext>, kComparedPlans> saved;
    std::optional<Ext> best;
    // Starts after the original loan, whose saved[] entry stays empty and so is never marked.
    for (std::size_t c = static_cast<std::size_t>(ComparedPlan::AsEntered); c < kComparedPlans; ++c) {
        saved[c] = yuanValue(shown[kSavedRow][c], numbers_);
        // Compares the figures as written, so plans that look equal on screen tie.
        if (saved[c] && (!best || *best < *saved[c])) best = saved[c];
    }
    // Every tie is marked: savings of 1000.00, 1500.00 and 1500.00 mark the last two. The mark is
    // appended only now because a figure carrying it no longer ends in the unit and could not be
    // read back.
    for (std::size_t c = 0; c < kComparedPlans; ++c)
        if (saved[c] && *saved[c] == *best) shown[kSavedRow][c] += kBestMark;
    return shown;
}

std::vector<std::pair<std::string, std::string>> PlanComparison::entries() const { return comparisonEntries(texts()); }

// Goes row by row, so one figure's values for all plans stand together, labelled like "利息总额（原贷款）".
std::vector<std::pair<std::string, std::string>> comparisonEntries(const PlanComparison::Texts& texts) {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(kComparisonRows * kComparedPlans);
    for (std::size_t row = 0; row < kComparisonRows; ++row)
        for (std::size_t c = 0; c < kComparedPlans; ++c)
            out.emplace_back(std::string(kComparisonRowNames[row]) + "（" + kComparedPlanNames[c] + "）",
                             texts[row][c]);
    return out;
}

}  // namespace calc

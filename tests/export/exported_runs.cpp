/*
 * Drives the calc library through in-memory fields to give export tests real schedules and plans,
 * and reads exported files back for comparison. One shared helper types the inputs into a panel's
 * fields, starts the run and scans its rows; plain runs, exponent-form runs and plans are all
 * built on it. Inputs that cannot produce a finished run or plan throw, so a test never compares
 * against a partial one. The remaining helpers split lines into words, parse a CSV through a
 * Python process and load raw bytes.
 */
#include "exported_runs.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <variant>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include "calc/panels.h"
#include "recording_fields.h"

namespace export_testing {

namespace {

// The fields after a run of `pane`, and its rows.
std::shared_ptr<calc::ScheduleScan> runInto(testing_support::RecordingFields& fields, calc::Pane pane,
                                            const std::string& separator, const std::string& loan,
                                            const std::string& years, const std::string& rate,
                                            const std::string& oneOff, const std::string& monthly) {
    using calc::Field;
    const bool left = pane == calc::Pane::Memo1;
    std::string localRate = rate;
    // Only the rate is converted: "3.87" becomes "3,87" under a comma. The separator may be longer
    // than one byte, as the Arabic one is, so this replaces a substring rather than a character.
    if (const auto point = localRate.find('.'); point != std::string::npos) localRate.replace(point, 1, separator);
    fields.texts[left ? Field::Edit1 : Field::Edit16] = loan;
    fields.texts[left ? Field::Edit2 : Field::Edit17] = years;
    fields.texts[left ? Field::Edit3 : Field::Edit18] = localRate;
    fields.texts[left ? Field::Edit7 : Field::Edit24] = oneOff;
    fields.texts[left ? Field::Edit8 : Field::Edit25] = monthly;
    const calc::NumberText numbers(separator);
    auto rows = left ? calc::beginEqualInstallment(fields, numbers) : calc::beginEqualPrincipal(fields, numbers);
    if (!rows) throw std::runtime_error("the run stopped at an empty field");
    rows->scan();
    return rows;
}

}  // namespace

Run runOf(calc::Pane pane, const std::string& separator, const std::string& loan, const std::string& years,
          const std::string& rate, const std::string& oneOff, const std::string& monthly) {
    testing_support::RecordingFields fields;
    Run run;
    run.rows = runInto(fields, pane, separator, loan, years, rate, oneOff, monthly);
    // Read after the run, because the run is what appends these lines to the pane.
    run.lines = fields.pane(pane);
    return run;
}

std::vector<ExponentRun> exponentRuns() {
    struct Inputs {
        calc::Pane pane;
        const char* loan;
        const char* oneOff;
        const char* monthly;
    };
    const Inputs inputs[] = {
        {calc::Pane::Memo1, "1e21", "1e20", "1e19"},
        {calc::Pane::Memo2, "-1e21", "-1e20", "-1e19"},
    };
    std::vector<ExponentRun> runs;
    for (const Inputs& c : inputs) {
        // Two inputs under three separators give six runs. The smallest amount typed is 1e19,
        // still above the 10^18 where exponent form starts.
        for (const std::string separator : {".", ",", "\xD9\xAB"}) {
            runs.push_back({std::string(c.loan) + " under " + separator, c.pane,
                            runOf(c.pane, separator, c.loan, "2", "3.87", c.oneOff, c.monthly)});
        }
    }
    return runs;
}

// Loan and interest lines hold two label, figure, unit triples, the rate line one. The third line
// differs: Memo1 has a single monthly payment (3), Memo2 a first month and a monthly decrease (6).
std::vector<std::size_t> summaryShape(calc::Pane pane) { return {6, 3, pane == calc::Pane::Memo1 ? 3u : 6u, 6}; }

std::shared_ptr<calc::PlanScan> planOf(calc::Pane pane, const std::string& separator, const std::string& loan,
                                       const std::string& years, const std::string& rate,
                                       const std::vector<calc::PlanEventTexts>& events) {
    testing_support::RecordingFields fields;
    // This run fills the fields that readPlanLoan reads below.
    const auto original = runInto(fields, pane, separator, loan, years, rate, "0", "0");
    const calc::NumberText numbers(separator);
    const calc::PlanMethod method =
        pane == calc::Pane::Memo1 ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal;
    const calc::PlanLoan planLoan = calc::readPlanLoan(method, fields, numbers);
    std::vector<calc::PlanEvent> planned;
    // Copied, so that changing the separator leaves the caller's events as they were.
    for (calc::PlanEventTexts texts : events) {
        if (const auto point = texts.figure.find('.'); point != std::string::npos)
            texts.figure.replace(point, 1, separator);
        const auto read = calc::readPlanEvent(texts, numbers, planLoan.n);
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) throw std::runtime_error(error->message);
        planned.push_back(std::get<calc::PlanEvent>(read));
    }
    auto plan = calc::beginPlan(planLoan, std::move(planned), numbers);
    // The scan comes first, since the fault and event error are checked for what it met.
    if (!plan->scan() || plan->faultMessage() || plan->eventError()) throw std::runtime_error("the plan did not end");
    return plan;
}

void FailingRows::readLines(std::int64_t first, std::int64_t end,
                            const std::function<void(std::string_view)>& take) const {
    std::int64_t index = first;
    rows_.readLines(first, end, [&](std::string_view line) {
        // Counting starts at `first`, so failAt_ is an absolute row index: reading from 10 with
        // failAt_ 12 delivers rows 10 and 11, then fails before 12 is taken. A range without that
        // row reads normally.
        if (index++ == failAt_) fail_();
        take(line);
    });
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

std::vector<std::vector<std::string>> readWithPython(const std::string& path) {
    const std::string command = "'" PELMORA_PYTHON "' '" PELMORA_READ_CSV_SCRIPT "' '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot start " + command);
    QByteArray json;
    char buffer[65536];
    // Drains the pipe to its end before pclose, so the script can finish writing and its exit
    // status reflects the whole read.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        json.append(buffer, static_cast<qsizetype>(got));
    if (pclose(pipe) != 0) throw std::runtime_error("the csv module refused " + path);
    std::vector<std::vector<std::string>> records;
    for (const QJsonValue record : QJsonDocument::fromJson(json).array()) {
        records.emplace_back();
        for (const QJsonValue field : record.toArray()) records.back().push_back(field.toString().toStdString());
    }
    return records;
}

std::string contents(const std::string& path) {
    // Binary mode keeps line endings and any byte order mark exactly as written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace export_testing

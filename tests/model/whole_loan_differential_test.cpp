// The whole loan in calc against the model of its rules: the events rows
// with their part, interval and last month read as the model reads them.
#include <gtest/gtest.h>

#include <random>
#include <variant>

#include "calc/panels.h"
#include "calc/plan.h"
#include "model_whole_loan.h"
#include "recording_fields.h"

namespace {

using refmodel::WholeLoanEventCells;

using CellError = std::optional<std::pair<std::size_t, std::pair<int, std::string>>>;

// A completed run of one panel, as the plan reads it and as the model does.
struct CompletedRun {
    calc::PlanLoan loan;
    std::map<int, std::string> texts;
};

CompletedRun completedRun(bool left, const std::string& loan, const std::string& years, const std::string& rate) {
    testing_support::RecordingFields fields = testing_support::withInputs(loan, years, rate, "0", "0");
    const calc::NumberText numbers;
    calc::SupportReminder reminder([](const std::string&) {});
    if (left)
        calc::Edit1Change(fields, numbers, reminder);
    else
        calc::Button1Click(fields, numbers, reminder);
    CompletedRun run;
    run.loan = calc::readPlanLoan(left ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal, fields,
                                  numbers);
    for (const auto& [field, text] : fields.texts) run.texts[static_cast<int>(field)] = text;
    return run;
}

// The first row calc cannot use, in the model's terms.
CellError calcCellError(const calc::PlanLoan& loan, bool second, const std::vector<WholeLoanEventCells>& cells) {
    const calc::NumberText numbers;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const WholeLoanEventCells& c = cells[i];
        const auto read = calc::readPlanEvent({c.month, c.kind, c.figure, c.option, c.part, c.every, c.last}, numbers,
                                              calc::PlanRowContext{loan.n, second});
        if (const auto* error = std::get_if<calc::PlanCellError>(&read))
            return std::pair{i, std::pair{error->column, error->message}};
    }
    return std::nullopt;
}

TEST(WholeLoanAgainstModel, RowsAreReadAsTheModelReadsThem) {
    const std::vector<WholeLoanEventCells> rows = {
        {"3", "提前还款", "1", "缩短期限", "", "", ""},
        {"3", "提前还款", "1", "缩短期限", " 商业贷款 ", "", ""},
        {"3", "提前还款", "1", "缩短期限", "公积金贷款", "", ""},
        {"3", "利率调整", "4", "", "公积金贷款", "x", "y"},
        {"3", "提前还款", "1", "缩短期限", "公积金", "", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1", ""},
        {"3", "提前还款", "1", "缩短期限", "", " 2 ", " 12 "},
        {"3", "提前还款", "1", "缩短期限", "", "+2", "3"},
        {"3", "提前还款", "1", "缩短期限", "", "2147483647", ""},
        {"3", "提前还款", "1", "缩短期限", "", "0", ""},
        {"3", "提前还款", "1", "缩短期限", "", "-1", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1.0", ""},
        {"3", "提前还款", "1", "缩短期限", "", "1e1", ""},
        {"3", "提前还款", "1", "缩短期限", "", "99999999999", ""},
        {"3", "提前还款", "1", "缩短期限", "", "", "x"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "2"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "13"},
        {"3", "提前还款", "1", "缩短期限", "", "2", "x"},
        {"12", "提前还款", "1", "缩短期限", "", "2", "12"},
        {"3", "提前还款", "1", "随便", "公积金", "0", "x"},
        {"3", "提前还款", "1", "缩短期限", "x", "0", "x"},
        {"3", "提前还款", "1", "缩短期限", "", "0", "x"},
        {"13", "提前还款", "1", "缩短期限", "公积金贷款", "", ""},
    };
    for (bool left : {true, false}) {
        const CompletedRun run = completedRun(left, "120", "1", "12");
        for (bool second : {false, true}) {
            const refmodel::SecondPartTexts part =
                second ? refmodel::SecondPartTexts{"60", "7.2"} : refmodel::SecondPartTexts{" ", "7.2"};
            for (const WholeLoanEventCells& row : rows) {
                SCOPED_TRACE(std::string(left ? "left" : "right") + (second ? ", two parts: " : ", one part: ") +
                             row.month + "|" + row.kind + "|" + row.option + "|" + row.part + "|" + row.every + "|" +
                             row.last);
                // After a usable row, so that a refused one is named by its row.
                const std::vector<WholeLoanEventCells> cells = {{"2", "利率调整", "5", "", "", "", ""}, row};
                const auto want = refmodel::runWholeLoanModel(left, run.texts, part, cells, ".", 24, 24).cellError;
                EXPECT_EQ(calcCellError(run.loan, second, cells), want);
            }
        }
    }
}

}  // namespace

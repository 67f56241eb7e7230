#pragma once
// A repayment plan kept in a file: the loan it was made for, the second part
// of a combined loan when it has one, and its events as the table's copy
// writes them. The format (README, "A plan in a file") is a small UTF-8 text
// a person can read and mend: one header line naming the format and its
// version, then one line each, cells separated by tabs.
//
// Reading checks the file's structure only: an event's cells are texts the
// table takes as if pasted, so a cell the plan cannot use is marked there as a
// typed one is. A file whose structure is wrong is refused whole, with the
// line and the reason. No Qt here. Texts are UTF-8.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "number_text.h"
#include "plan.h"

namespace calc {

// The header's first cell, and the versions this program writes and reads
// (alike): 1 while every event line has the table's first four cells, 2 when
// one has all seven.
extern const char* const kPlanFileName;  // "Pelmora 还款计划"
inline constexpr std::int32_t kPlanFileVersion = 1;
inline constexpr std::int32_t kPlanFileSevenCellVersion = 2;
// Larger files are refused unread: a plan of tens of thousands of events is
// a fraction of this.
inline constexpr std::size_t kMaxPlanFileBytes = std::size_t{4} << 20;

// The first cells of the loan's line and of the second part's line.
extern const char* const kPlanLoanLineName;        // "贷款"
extern const char* const kPlanSecondPartLineName;  // "公积金贷款"

// The loan a plan was made for, as the panel's fields held it: the method
// and the texts the plan reads (amount, months, monthly rate in %); the
// texts are empty when the plan had no loan yet.
struct PlanFileLoan {
    PlanMethod method = PlanMethod::EqualInstallment;
    std::string amount, months, monthlyRate;
    friend bool operator==(const PlanFileLoan&, const PlanFileLoan&) = default;
};

// The provident-fund part of a combined loan: its amount and annual rate in
// % as typed, kept as texts.
struct PlanSecondPart {
    std::string amount, annualRate;
    friend bool operator==(const PlanSecondPart&, const PlanSecondPart&) = default;
};

struct PlanFile {
    PlanFileLoan loan;
    std::optional<PlanSecondPart> secondPart;
    std::vector<PlanEventTexts> events;
    friend bool operator==(const PlanFile&, const PlanFile&) = default;
};

// Why a file was refused: the line (from 1; 0 for the file as a whole) and
// the reason, in Simplified Chinese, for the window's message.
struct PlanFileError {
    std::int64_t line = 0;
    std::string message;
    friend bool operator==(const PlanFileError&, const PlanFileError&) = default;
};

// The file's bytes, each event line as the table's copy writes it
// (planEventRowsText), under the version those lines need. A tab, line break
// or NUL inside a cell is written as a space, and an event's month that is
// exactly a line's name ("贷款", "公积金贷款") after a space, so the file
// reads back with the same lines and cells. A plan of far more events than
// anyone types may be larger than kMaxPlanFileBytes, which no reader takes:
// check before writing.
std::string writePlanFile(const PlanFile& plan);

// Reads a file's bytes: a byte-order mark at the start and "\r\n" line ends
// are taken; blank lines after the header are skipped.
std::variant<PlanFile, PlanFileError> readPlanFile(std::string_view bytes);

// Whether two records name the same loan: the same method, and texts that
// read as the same amount, months and rate by the numeric text rules (the
// same texts when either cannot be read).
bool samePlanLoan(const PlanFileLoan& a, const PlanFileLoan& b, const NumberText& numbers);

// The method's name as the file writes it: "等额本息" or "等额本金".
const char* planMethodName(PlanMethod method);

}  // namespace calc

// A repayment plan as a file: writing it, reading it back with its structure
// checked line by line, and comparing the loans two plans were made for.
#include "plan_file.h"

#include <algorithm>

#include "errors.h"

namespace calc {

const char* const kPlanFileName = "Pelmora 还款计划";
const char* const kPlanLoanLineName = "贷款";
const char* const kPlanSecondPartLineName = "公积金贷款";

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kLoanCells = 5;        // 贷款, method, amount, months, monthly rate
constexpr std::size_t kSecondPartCells = 3;  // 公积金贷款, amount, annual rate
constexpr std::size_t kEventCells = 7;       // month, kind, figure, option, part, interval, last month

// One line of cells. A tab, line break or NUL in a cell is written as a
// space (a reader takes a NUL for a file that is not text). A line whose last
// cell ends with a carriage return is ended by "\r\n", so that the return a
// reader takes for part of the line end is not the cell's.
void appendLine(std::string& bytes, std::initializer_list<std::string_view> cells) {
    bool first = true;
    for (std::string_view cell : cells) {
        if (!first) bytes += '\t';
        first = false;
        for (char c : cell) bytes += c == '\t' || c == '\n' || c == '\0' ? ' ' : c;
    }
    if (bytes.ends_with('\r')) bytes += '\r';
    bytes += '\n';
}

// An event's month cell that reads as the name of another line is written
// after a space: the month rule skips it, and the line stays an event.
std::string_view eventMonth(std::string_view month, std::string& spaced) {
    if (month != kPlanLoanLineName && month != kPlanSecondPartLineName) return month;
    spaced.assign(1, ' ');
    spaced.append(month);
    return spaced;
}

std::string cellText(std::string_view text) {
    std::string trimmed(text);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    trimmed.erase(0, std::min(trimmed.find_first_not_of(' '), trimmed.size()));
    return trimmed;
}

std::vector<std::string_view> cellsOf(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return cells;
        line.remove_prefix(tab + 1);
    }
}

// The length of the well-formed UTF-8 sequence at `at`, or 0: no overlong
// form, no surrogate, nothing above U+10FFFF.
std::size_t utf8SequenceAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    return length;
}

// The first byte that keeps the file from being UTF-8 text (a NUL counts),
// and what it is; nullopt when there is none.
std::optional<std::pair<std::size_t, std::string>> firstNonText(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\0') return std::pair{at, std::string("含有空字符（NUL），不是文本文件")};
        const std::size_t length = utf8SequenceAt(bytes, at);
        if (length == 0) return std::pair{at, std::string("不是 UTF-8 编码的文字")};
        at += length;
    }
    return std::nullopt;
}

// A version cell: decimal digits only.
std::optional<std::int64_t> versionOf(std::string_view cell) {
    if (cell.empty() || cell.size() > 9) return std::nullopt;
    std::int64_t version = 0;
    for (char c : cell) {
        if (c < '0' || c > '9') return std::nullopt;
        version = version * 10 + (c - '0');
    }
    return version;
}

std::optional<PlanMethod> methodNamed(std::string_view name) {
    if (name == planMethodName(PlanMethod::EqualInstallment)) return PlanMethod::EqualInstallment;
    if (name == planMethodName(PlanMethod::EqualPrincipal)) return PlanMethod::EqualPrincipal;
    return std::nullopt;
}

std::string cellCount(std::size_t cells) { return NumberText::integer(static_cast<std::int32_t>(cells)); }

std::string tooManyCells(const char* what, std::size_t most, std::size_t cells) {
    return std::string(what) + "一行最多 " + cellCount(most) + " 格，这一行有 " + cellCount(cells) + " 格";
}

// Reads the lines after the header, in the order the format gives them.
class LineReader {
public:
    explicit LineReader(PlanFile& plan) : plan_(plan) {}

    // `line` without its line end; `asInFile` with the return of a "\r\n".
    std::optional<std::string> take(std::string_view line, std::string_view asInFile) {
        const std::vector<std::string_view> cells = cellsOf(line);
        if (cells[0] == kPlanLoanLineName) return takeLoan(cells);
        if (cells[0] == kPlanSecondPartLineName) return takeSecondPart(cells);
        if (!loanRead_) return missingLoan();
        if (cells.size() > kEventCells) return tooManyCells("事件", kEventCells, cells.size());
        // Read exactly as the same line pasted is.
        const std::vector<PlanEventTexts> rows = parsePlanEventRows(asInFile);
        plan_.events.insert(plan_.events.end(), rows.begin(), rows.end());
        eventsBegun_ = true;
        return std::nullopt;
    }

    static std::string missingLoan() {
        return std::string("缺少贷款一行：第一行之后应是“") + kPlanLoanLineName + "”、还款方式、贷款总数、期数和月利率";
    }
    bool loanRead() const { return loanRead_; }

private:
    std::optional<std::string> takeLoan(const std::vector<std::string_view>& cells) {
        if (loanRead_) return std::string("贷款一行只能有一行，写在第一行之后");
        if (cells.size() > kLoanCells) return tooManyCells("贷款", kLoanCells, cells.size());
        const std::optional<PlanMethod> method = methodNamed(cells.size() > 1 ? cellText(cells[1]) : std::string());
        if (!method)
            return std::string("还款方式须为“") + planMethodName(PlanMethod::EqualInstallment) + "”或“" +
                   planMethodName(PlanMethod::EqualPrincipal) + "”";
        plan_.loan.method = *method;
        std::string* texts[] = {&plan_.loan.amount, &plan_.loan.months, &plan_.loan.monthlyRate};
        for (std::size_t at = 2; at < cells.size(); ++at) *texts[at - 2] = std::string(cells[at]);
        loanRead_ = true;
        return std::nullopt;
    }

    std::optional<std::string> takeSecondPart(const std::vector<std::string_view>& cells) {
        if (!loanRead_) return missingLoan();
        if (plan_.secondPart || eventsBegun_) return std::string("公积金贷款只能有一行，写在贷款一行之后、事件之前");
        if (cells.size() > kSecondPartCells) return tooManyCells("公积金贷款", kSecondPartCells, cells.size());
        PlanSecondPart part;
        if (cells.size() > 1) part.amount = std::string(cells[1]);
        if (cells.size() > 2) part.annualRate = std::string(cells[2]);
        plan_.secondPart = std::move(part);
        return std::nullopt;
    }

    PlanFile& plan_;
    bool loanRead_ = false;
    bool eventsBegun_ = false;
};

bool isBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// The first line names the format and its version; a version this program
// does not know is refused before anything else of the file is read.
std::optional<std::string> headerRefusal(std::string_view line) {
    const std::vector<std::string_view> cells = cellsOf(line);
    if (cellText(cells[0]) != kPlanFileName)
        return std::string("不是还款计划文件：第一行应是“") + kPlanFileName + "”和版本号";
    if (cells.size() < 2) return std::string("第一行缺少版本号");
    const auto version = versionOf(cellText(cells[1]));
    if (!version) return "版本号“" + std::string(cells[1]) + "”不是整数";
    if (*version != kPlanFileVersion && *version != kPlanFileSevenCellVersion)
        return "这是第 " + std::to_string(*version) + " 版的还款计划，本程序只能读第 " +
               NumberText::integer(kPlanFileVersion) + " 版和第 " + NumberText::integer(kPlanFileSevenCellVersion) +
               " 版";
    if (cells.size() > 2) return std::string("第一行只应有名称和版本号");
    return std::nullopt;
}

}  // namespace

const char* planMethodName(PlanMethod method) {
    return method == PlanMethod::EqualInstallment ? "等额本息" : "等额本金";
}

std::string writePlanFile(const PlanFile& plan) {
    // A file of four-cell events is the file as it was before the table had
    // more cells, byte for byte, for a program that reads only those.
    const bool sevenCells = std::any_of(plan.events.begin(), plan.events.end(), writesSevenCells);
    std::string bytes;
    appendLine(bytes, {kPlanFileName, NumberText::integer(sevenCells ? kPlanFileSevenCellVersion : kPlanFileVersion)});
    appendLine(bytes, {kPlanLoanLineName, planMethodName(plan.loan.method), plan.loan.amount, plan.loan.months,
                       plan.loan.monthlyRate});
    if (plan.secondPart)
        appendLine(bytes, {kPlanSecondPartLineName, plan.secondPart->amount, plan.secondPart->annualRate});
    // As the table's copy writes each row (planEventRowsText).
    std::string spaced;
    for (const PlanEventTexts& event : plan.events) {
        if (writesSevenCells(event))
            appendLine(bytes, {eventMonth(event.month, spaced), event.kind, event.figure, event.option, event.part,
                               event.interval, event.lastMonth});
        else
            appendLine(bytes, {eventMonth(event.month, spaced), event.kind, event.figure, event.option});
    }
    return bytes;
}

std::variant<PlanFile, PlanFileError> readPlanFile(std::string_view bytes) {
    if (bytes.size() > kMaxPlanFileBytes) return PlanFileError{0, "文件太大，不是还款计划"};
    if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return PlanFileError{0, "文件是空的"};
    if (const auto bad = firstNonText(bytes)) {
        const auto newlines = std::count(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bad->first), '\n');
        return PlanFileError{newlines + 1, bad->second};
    }

    PlanFile plan;
    LineReader reader(plan);
    std::int64_t number = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view asInFile = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        std::string_view line = asInFile;
        if (line.ends_with('\r')) line.remove_suffix(1);
        ++number;
        if (number == 1) {
            if (auto refused = headerRefusal(line)) return PlanFileError{1, std::move(*refused)};
            continue;
        }
        if (isBlank(line)) continue;
        if (auto refused = reader.take(line, asInFile)) return PlanFileError{number, std::move(*refused)};
    }
    if (!reader.loanRead()) return PlanFileError{number + 1, LineReader::missingLoan()};
    return plan;
}

namespace {

struct ReadLoan {
    Dbl P;
    std::int32_t n = 0;
    Dbl r;
    bool operator==(const ReadLoan& other) const {
        return P.value() == other.P.value() && n == other.n && r.value() == other.r.value();
    }
};

// The loan as the plan reads it (plan_loan.cpp), or nullopt.
std::optional<ReadLoan> readLoan(const PlanFileLoan& loan, const NumberText& numbers) {
    try {
        ReadLoan read;
        read.P = store(numbers.toExtended(loan.amount));
        read.n = NumberText::toInteger(loan.months);
        read.r = store(numbers.toExtended(loan.monthlyRate) / 100);
        return read;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool samePlanLoan(const PlanFileLoan& a, const PlanFileLoan& b, const NumberText& numbers) {
    if (a.method != b.method) return false;
    const auto readA = readLoan(a, numbers);
    const auto readB = readLoan(b, numbers);
    if (readA && readB) return *readA == *readB;
    return a.amount == b.amount && a.months == b.months && a.monthlyRate == b.monthlyRate;
}

}  // namespace calc

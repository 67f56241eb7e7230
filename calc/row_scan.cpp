#include "row_scan.h"

#include "text_scanning.h"

namespace calc {

namespace {

// Characters of a figure printed by "%8.2f": at least the width, and no more
// than the text of the largest magnitude (with a sign if any was negative).
// From 10^17 up the exponent form may be longer for smaller values, so the
// longest such text bounds it: sign, 18 digits, separator, "E", 4 exponent digits.
constexpr std::int64_t kLongestFigure = 25;
std::int64_t figureLength(const NumberText& numbers, long double magnitude, bool negative) {
    if (magnitude >= 1e17L) return kLongestFigure;
    const auto characters = static_cast<std::int64_t>(detail::utf8Length(numbers.fixed(Ext(magnitude), 8, 2)));
    return characters + (negative ? 1 : 0);
}

std::int64_t digitsOf(std::int64_t value) { return static_cast<std::int64_t>(std::to_string(value).size()); }

}  // namespace

RowScanBase::RowScanBase(const NumberText& numbers, std::int64_t months, AnnouncedLines announced)
    : numbers_(numbers), months_(std::max<std::int64_t>(months, 0)), announced_(std::move(announced)), lines_(*this) {
    if (months_ == 0) finished_.store(true, std::memory_order_release);
}

bool RowScanBase::scan(const std::function<bool()>& keepGoing) {
    while (!finished()) {
        const std::int64_t first = rowsScanned() + 1;
        const std::int64_t last = std::min(months_, first + kSliceRows - 1);
        std::int64_t shown = first - 1;
        bool faulted = false, ended = false;
        try {
            ended = scanRows(first, last, shown, widest_);
        } catch (...) {
            fault_ = std::current_exception();
            faulted = true;
        }
        if (ended) endedEarly_.store(true, std::memory_order_release);
        sliceScanned();
        publish(shown);
        if (faulted || ended || shown == months_) finished_.store(true, std::memory_order_release);
        if (!finished() && keepGoing && !keepGoing()) break;
    }
    return finished();
}

std::int64_t RowScanBase::monthCount() const {
    return endedEarly_.load(std::memory_order_acquire) ? rowsScanned() : months_;
}

void RowScanBase::publish(std::int64_t rows) {
    std::int64_t length = std::max<std::int64_t>(3, digitsOf(rows)) + 3 + 4 * 2;
    for (int column = 0; column < kFigureColumns; ++column) {
        const std::int64_t figure = figureLength(numbers_, widest_.magnitude(column), widest_.negative[column]);
        figureLengths_[column].store(figure, std::memory_order_relaxed);
        figureNegative_[column].store(widest_.negative[column], std::memory_order_relaxed);
        length += figure;
    }
    // The bound first: a reader that sees the new count sees a bound that covers it.
    maxRowLength_.store(length, std::memory_order_release);
    published_.store(rows, std::memory_order_release);
}

std::string RowScanBase::rowLine(std::int64_t index) const {
    if (index < 0 || index >= rowCount()) return {};
    return formatRow(index + 1);
}

double RowScanBase::maxRowWidth(const Advance& advance) const {
    const std::int64_t rows = rowCount();  // acquires the lengths published with it
    const double blank = advance(" ");
    const double separator = advance(numbers_.decimalSeparator());
    double digit = 0;
    for (char c = '0'; c <= '9'; ++c) digit = std::max(digit, advance(std::string_view(&c, 1)));
    const double sign = advance("-");
    const double widest = std::max({digit, sign, separator, blank, advance("E")});

    // The period by "%3d": blanks, then its digits.
    const auto periodDigits = digitsOf(std::max<std::int64_t>(rows, 1));
    double width = 0;
    for (std::int64_t digits = 1; digits <= periodDigits; ++digits)
        width = std::max(width, static_cast<double>(std::max<std::int64_t>(0, 3 - digits)) * blank + digits * digit);
    width += 11 * blank;  // three after the period, two between each pair of figures

    // Each figure by "%8.2f": blanks up to 8 characters, one separator, a
    // sign where the figure was ever negative, digits; the exponent form may
    // hold anything.
    for (int column = 0; column < kFigureColumns; ++column) {
        const std::int64_t longest = figureLengths_[column].load(std::memory_order_relaxed);
        if (longest >= kLongestFigure) {
            width += static_cast<double>(longest) * widest;
            continue;
        }
        const double signOverDigit =
            figureNegative_[column].load(std::memory_order_relaxed) ? std::max(0.0, sign - digit) : 0.0;
        double figure = 0;
        for (std::int64_t characters = 4; characters <= std::max<std::int64_t>(longest, 4); ++characters)
            figure = std::max(figure, separator + static_cast<double>(characters - 1) * digit + signOverDigit +
                                          static_cast<double>(std::max<std::int64_t>(0, 8 - characters)) * blank);
        width += figure;
    }
    return width;
}

std::string RowScanBase::Lines::rowLine(std::int64_t index) const {
    if (index < 0 || index >= rowCount()) return {};
    return scan_.formatLine(index);
}

void RowScanBase::Lines::readLines(std::int64_t first, std::int64_t end,
                                   const std::function<void(std::string_view line)>& take) const {
    end = std::min(end, rowCount());
    if (first < 0 || first >= end) return;
    scan_.readScheduleLines(first, end, take);
}

std::int64_t RowScanBase::Lines::maxRowLength() const {
    const std::int64_t rows = scan_.rowCount();  // acquires the bound published with it
    return std::max(scan_.maxRowLength(), scan_.announced_.longest(digitsOf(rows)));
}

double RowScanBase::Lines::maxRowWidth(const Advance& advance) const {
    // The rows by their columns; an announcement as if each of its characters were the widest.
    const std::int64_t rows = scan_.rowCount();
    double widest = 0;
    const std::string characters = rowCharacters();
    for (std::size_t at = 0; at < characters.size();) {
        std::size_t length = 1;  // a lead byte and its continuation bytes
        while (at + length < characters.size() && (characters[at + length] & 0xC0) == 0x80) ++length;
        widest = std::max(widest, advance(std::string_view(characters).substr(at, length)));
        at += length;
    }
    return std::max(scan_.maxRowWidth(advance), widest * static_cast<double>(scan_.announced_.longest(digitsOf(rows))));
}

}  // namespace calc

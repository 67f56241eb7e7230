#pragma once
// Inputs for the differential tests: hostile texts written out by hand and
// random ones from fixed seeds, so that every failure reproduces.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "subjects.h"
#include "xreal.h"

namespace refmodel::corpus {

// Texts for the decimal-text conversion under the given separator: the
// hostile list (with the separator in place of "." and as written), then
// `randomCount` random texts.
std::vector<std::string> decimalTexts(const std::string& separator, int randomCount, std::uint64_t seed);

std::vector<std::string> integerTexts(int randomCount, std::uint64_t seed);

// Values for fixed-point formatting: exact ties at every directive and their
// neighbours, values about 10^18 and about every power of ten, extremes,
// signed zeros, then `randomCount` random extended values.
std::vector<XReal> formatValues(int randomCount, std::uint64_t seed);

// Pairs (x, e) for the power-of-ten scaling.
struct Scaling {
    XReal x;
    int e;
};
std::vector<Scaling> scalings(int randomCount, std::uint64_t seed);

// Operands for the checked arithmetic, the integer power and storing as double.
std::vector<XReal> operands(int randomCount, std::uint64_t seed);
struct PowerCase {
    XReal base;
    std::int32_t n;
};
std::vector<PowerCase> powers(int randomCount, std::uint64_t seed);

// The directives in use, as (width, decimals).
struct Directive {
    int width, decimals;
};
extern const std::vector<Directive> kDirectives;

// One change of one panel's inputs. The texts are for that panel's loan,
// years, rate, one-off fund and monthly fund fields; `derived` replaces the
// texts of the two derived fields (which only the guard looks at).
struct RunInput {
    Panel panel;
    std::string loan, years, rate, fund, monthly;
    std::string months, monthlyRate;  // texts left in the derived fields
};

class RunInputs {
public:
    RunInputs(const std::string& separator, std::uint64_t seed) : sep_(separator), rng_(seed) {}
    // Everyday figures: loans up to 1e7, terms of -2 to 40 years, rates up to 30 %.
    RunInput realistic(Panel panel);
    // Everyday figures with one to three fields replaced by hostile texts.
    RunInput hostile(Panel panel);
    // Loans of 16 to 19 digits over short terms: every figure is printed to
    // its 18 significant digits, so a last-bit difference tends to show.
    RunInput large(Panel panel);

private:
    std::string amount(double low, double high, int maxDecimals);
    std::string hostileText();
    std::string sep_;
    std::mt19937_64 rng_;
};

// Runs whose printed figures hinge on the grouping of one expression (the
// monthly payment, the right panel's total interest, the left panel's
// remaining principal): found by searching the model against regrouped
// copies of itself. Written with the given separator.
std::vector<RunInput> groupingSensitive(const std::string& separator);

// Writes a run's inputs into the panel's fields.
void apply(const RunInput& in, PanelTexts& texts);
// The start-up texts of both panels (with the given separator), with
// distinct texts in every result field so that each write shows.
PanelTexts startTexts(const std::string& separator);
// The month count that a run of these inputs would reach, when it gets that
// far: lets a test keep away from runs of millions of rows.
std::int64_t monthCountOf(const RunInput& in, const std::string& separator);

std::string describe(const RunInput& in);

}  // namespace refmodel::corpus

// The differential corpora must be able to tell a faithful implementation from
// one with the faults that matter here. Each test breaks one thing in a copy
// of the model and expects the same corpora that judge calc to notice.
#include <gtest/gtest.h>

#include "corpora.h"
#include "differential.h"
#include "subjects.h"

namespace refmodel {
namespace {

struct Broken {
    const char* what;
    Variant variant;
};

Variant with(void (*set)(Variant&)) {
    Variant v;
    set(v);
    return v;
}

// Short runs on loans of 16 to 19 digits, where the last bits of the figures
// reach the printed digits.
Differences runsAgainst(const Variant& broken, int sequences) {
    RunPlan plan;
    plan.seed = 41;
    plan.sequences = sequences;
    plan.runsPerSequence = 10;
    plan.largeShare = 1.0;
    return diffRuns([] { return makeModelSubject(); }, [broken] { return makeModelSubject(broken); }, plan);
}

// Faults of the arithmetic and of the grouping show in whole runs.
TEST(CorporaCatch, ArithmeticFaultsInWholeRuns) {
    struct Case {
        const char* what;
        Variant variant;
        int sequences;
    };
    const Case cases[] = {
        {"excess precision (80-bit significand)", with([](Variant& v) { v.arithmeticBits = 80; }), 20},
        {"arithmetic in double, one rounding where extended then double gives two",
         with([](Variant& v) { v.arithmeticBits = 53; }), 20},
        // A last-bit difference of an extended figure reaches the 18 printed
        // digits about once in a hundred figures, so this needs more runs.
        {"total interest grouped as (P x (r x (n + 1))) / 2", with([](Variant& v) { v.totalGroupedRight = true; }),
         300},
        {"remaining principal grouped as (R - M) + I", with([](Variant& v) { v.principalGroupedLeft = true; }), 300},
    };
    for (const auto& c : cases) {
        const Differences d = runsAgainst(c.variant, c.sequences);
        EXPECT_GT(d.count, 0u) << c.what << " went unnoticed in " << d.checked << " runs";
    }
}

// The payment is stored as double right after it is formed, and that rounding
// hides a regrouping in all but about one run in five thousand; the runs kept
// for exactly that show every regrouping tried.
TEST(CorporaCatch, GroupingFaultsInTheChosenRuns) {
    const Broken cases[] = {
        {"payment grouped as P x (r x g)", with([](Variant& v) { v.paymentGroupedRight = true; })},
        {"total interest grouped as (P x (r x (n + 1))) / 2", with([](Variant& v) { v.totalGroupedRight = true; })},
        {"remaining principal grouped as (R - M) + I", with([](Variant& v) { v.principalGroupedLeft = true; })},
    };
    for (const auto& c : cases) {
        const Variant broken = c.variant;
        const Differences d =
            diffRunList([] { return makeModelSubject(); }, [broken] { return makeModelSubject(broken); },
                        corpus::groupingSensitive(","), ",");
        EXPECT_GT(d.count, 0u) << c.what << " went unnoticed";
    }
}

// Faults of the figures' rounding show in the formatting corpus.
TEST(CorporaCatch, RoundingFaultsInFormatting) {
    const Broken cases[] = {
        {"ties to even in the decimal rounding", with([](Variant& v) { v.decimalTiesToEven = true; })},
        {"rounding from the exact binary value", with([](Variant& v) { v.digitsFromExactBinary = true; })},
        {"18 significant digits rounding halves away", with([](Variant& v) { v.eighteenDigitTiesAway = true; })},
        {"excess precision in the digits", with([](Variant& v) { v.arithmeticBits = 80; })},
        {"figures rounded to double before formatting (double rounding)",
         with([](Variant& v) { v.formatViaDouble = true; })},
    };
    const std::vector<XReal> values = corpus::formatValues(1000, 13);
    auto model = makeModelSubject();
    for (const auto& c : cases) {
        auto broken = makeModelSubject(c.variant);
        const Differences d = diffFixed(*model, *broken, values, ".");
        EXPECT_GT(d.count, 0u) << c.what << " went unnoticed in " << d.checked << " cases";
    }
}

// A reading that rounds once, as a C library does, in place of the stepwise
// accumulation and scaling.
TEST(CorporaCatch, CorrectlyRoundedReading) {
    Variant v;
    v.correctlyRoundedReading = true;
    auto model = makeModelSubject();
    auto broken = makeModelSubject(v);
    const Differences d = diffDecimalTexts(*model, *broken, corpus::decimalTexts(".", 2000, 11), ".");
    EXPECT_GT(d.count, 0u) << "went unnoticed in " << d.checked << " texts";
}

}  // namespace
}  // namespace refmodel

/*
 * Asks two subjects the same questions in the same order and compares their answers as text,
 * keeping a tally and a description of the first few that differ. The checks of single
 * calculations turn each case into one string from each subject and hand both to
 * Differences::compare. Whole runs instead work on two copies of the panel texts, and the record
 * of the run is compared first, then every text. Listed runs each start afresh, whereas the runs
 * of a sequence build on one another, so a sequence ends at its first difference.
 */
#include "differential.h"

#include <random>
#include <sstream>

namespace refmodel {

namespace {

// How many differences are described in full; later ones are still counted.
constexpr std::size_t kShown = 8;

// Makes a text readable in a message: bytes below 0x20 are written as hex, a tab as \x09, and all
// others pass unchanged, so UTF-8 text stays legible. Quotes and backslashes are not escaped, so
// the result is for reading, not for parsing back.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    // Unsigned matters here: where char is signed, the bytes of UTF-8 characters would be negative
    // and pass the test for control bytes.
    for (unsigned char c : s) {
        if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    // The limit applies to the escaped text with its opening quote, while the size given is that
    // of the original. 119 plain characters are shown whole; 120 are cut to the first 99 and
    // "...(120 bytes)".
    if (out.size() > 120) out = out.substr(0, 100) + "...(" + std::to_string(s.size()) + " bytes)";
    return out + "\"";
}

// The first place where two panels' texts differ, or "".
std::string firstTextDifference(const PanelTexts& a, const PanelTexts& b, const std::string& an,
                                const std::string& bn) {
    std::ostringstream out;
    // This pass finds fields whose texts differ and fields that b lacks. The next one has only to
    // look for fields that a lacks.
    for (const auto& [field, text] : a.fields) {
        auto it = b.fields.find(field);
        const std::string other = it == b.fields.end() ? "<absent>" : it->second;
        if (other != text) {
            out << "Edit" << field << ": " << an << " " << quoted(text) << ", " << bn << " " << quoted(other);
            return out.str();
        }
    }
    for (const auto& [field, text] : b.fields) {
        if (!a.fields.count(field)) return "Edit" + std::to_string(field) + " written only by " + bn;
    }
    auto pane = [&](const char* name, const std::vector<std::string>& x, const std::vector<std::string>& y) {
        for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
            const std::string xi = i < x.size() ? quoted(x[i]) : "<none>";
            const std::string yi = i < y.size() ? quoted(y[i]) : "<none>";
            if (xi != yi) {
                out << name << " line " << i + 1 << ": " << an << " " << xi << ", " << bn << " " << yi << " ("
                    << x.size() << " against " << y.size() << " lines)";
                return true;
            }
        }
        return false;
    };
    // The second pane is looked at only if the first agrees, so the stream holds one message at
    // most.
    if (pane("Memo1", a.memo1, b.memo1) || pane("Memo2", a.memo2, b.memo2)) return out.str();
    if (a.banner != b.banner) return "banner: " + an + " " + quoted(a.banner) + ", " + bn + " " + quoted(b.banner);
    return "";
}

// How two runs' records and texts differ, or "".
std::string runDifference(const RunRecord& ra, const RunRecord& rb, const PanelTexts& ta, const PanelTexts& tb,
                          const std::string& an, const std::string& bn) {
    // The checks go from the outcome to the reminders to the texts, and the first that fails gives
    // the message. A run that ended differently is thus reported as such and not by one of the
    // many texts that follow from it.
    if (ra.outcome != rb.outcome) return "outcome: " + an + " " + ra.outcome + ", " + bn + " " + rb.outcome;
    if (ra.reminderCount != rb.reminderCount || ra.remindersShown != rb.remindersShown) {
        return "reminder: " + an + " count " + std::to_string(ra.reminderCount) + " shown " +
               std::to_string(ra.remindersShown) + ", " + bn + " count " + std::to_string(rb.reminderCount) +
               " shown " + std::to_string(rb.remindersShown);
    }
    if (ra.reminderText != rb.reminderText) {
        return "reminder text: " + an + " " + quoted(ra.reminderText) + ", " + bn + " " + quoted(rb.reminderText);
    }
    return firstTextDifference(ta, tb, an, bn);
}

// Each case put to both subjects by `ask`; where their answers part, the
// case is noted as `what` describes it.
template <typename Cases, typename Ask, typename What>
Differences diffEach(Subject& a, Subject& b, const Cases& cases, const Ask& ask, const What& what) {
    Differences d;
    for (const auto& c : cases) {
        // Both subjects get each case before the next is begun, so one that keeps state from call
        // to call has seen the same history as the other.
        const std::string x = ask(a, c), y = ask(b, c);
        // The description is passed as a function, so it is built only for a case that differs.
        d.compare([&] { return what(c); }, a, x, b, y);
    }
    return d;
}

}  // namespace

void Differences::note(std::string what) {
    // Counted even when the list is full, so the report gives the true total. The number of cases
    // checked is the caller's to raise, as the run loops do; compare does it by itself.
    ++count;
    if (first.size() < kShown) first.push_back(std::move(what));
}

// Quoting suits formatted output, where padding and control bytes are what is being compared;
// other answers are put in as they stand.
void Differences::noteParting(const std::string& what, const Subject& a, const std::string& x, const Subject& b,
                              const std::string& y, bool quote) {
    note(what + ": " + a.name() + " " + (quote ? quoted(x) : x) + ", " + b.name() + " " + (quote ? quoted(y) : y));
}

std::string Differences::report() const {
    std::ostringstream out;
    // For example "12 of 500 cases differ", followed by the eight differences kept, each on its
    // own line.
    out << count << " of " << checked << " cases differ";
    for (const auto& line : first) out << "\n  " << line;
    return out.str();
}

Differences diffDecimalTexts(Subject& a, Subject& b, const std::vector<std::string>& texts,
                             const std::string& separator) {
    return diffEach(
        a, b, texts, [&](Subject& s, const std::string& t) { return s.readDecimal(t, separator); },
        [&](const std::string& t) { return "read " + quoted(t) + " with separator " + quoted(separator); });
}

Differences diffIntegerTexts(Subject& a, Subject& b, const std::vector<std::string>& texts) {
    return diffEach(
        a, b, texts, [](Subject& s, const std::string& t) { return s.readInteger(t); },
        [](const std::string& t) { return "integer " + quoted(t); });
}

Differences diffFixed(Subject& a, Subject& b, const std::vector<XReal>& values, const std::string& separator) {
    Differences d;
    for (const auto& v : values) {
        // Every value goes through every directive, so the number checked is the product of the
        // two.
        for (const auto& dir : corpus::kDirectives) {
            const std::string x = a.fixed(v, dir.width, dir.decimals, separator);
            const std::string y = b.fixed(v, dir.width, dir.decimals, separator);
            const auto what = [&] {
                return v.describe() + " by %" + std::to_string(dir.width) + "." + std::to_string(dir.decimals) +
                       "f with " + quoted(separator);
            };
            d.compare(what, a, x, b, y, true);
        }
    }
    return d;
}

Differences diffIntegerFormat(Subject& a, Subject& b, std::uint64_t seed, int count) {
    std::mt19937_64 rng(seed);
    // Among these are the values on either side of width 3: 99 needs padding, 100 and -99 just
    // fill it, 1000 and -100 run over.
    std::vector<std::int32_t> values = {0, 1, -1, 9, 10, 99, 100, 999, 1000, -99, -100, INT32_MAX, INT32_MIN};
    // The shift is at most 32, so at least 32 random bits remain and the cast keeps the lowest 32
    // of them. The values therefore cover the whole 32-bit range, in both signs.
    for (int i = 0; i < count; ++i) values.push_back(static_cast<std::int32_t>(rng() >> (rng() % 33)));
    Differences d;
    for (std::int32_t v : values) {
        for (int width : {0, 1, 3}) {
            const std::string x = a.integer(v, width), y = b.integer(v, width);
            d.compare([&] { return std::to_string(v) + " by %" + std::to_string(width) + "d"; }, a, x, b, y, true);
        }
    }
    return d;
}

Differences diffScaling(Subject& a, Subject& b, const std::vector<corpus::Scaling>& cases) {
    return diffEach(
        a, b, cases, [](Subject& s, const corpus::Scaling& c) { return s.scale(c.x, c.e); },
        [](const corpus::Scaling& c) { return c.x.describe() + " scaled by 10^" + std::to_string(c.e); });
}

Differences diffArithmetic(Subject& a, Subject& b, const std::vector<XReal>& operands, std::uint64_t seed, int pairs) {
    std::mt19937_64 rng(seed);
    // There must be at least one operand: for an empty list size() - 1 wraps round to the largest
    // index and the picks would fall outside it.
    std::uniform_int_distribution<std::size_t> pick(0, operands.size() - 1);
    Differences d;
    for (int i = 0; i < pairs; ++i) {
        // The two picks are independent, so an operand can meet itself, as in x - x or x / x.
        const XReal& x = operands[pick(rng)];
        const XReal& y = operands[pick(rng)];
        // Each pair is tried with all four operators, so 1000 pairs make 4000 cases.
        for (char op : {'+', '-', '*', '/'}) {
            const std::string p = a.arithmetic(x, op, y), q = b.arithmetic(x, op, y);
            d.compare([&] { return x.describe() + " " + op + " " + y.describe(); }, a, p, b, q);
        }
    }
    return d;
}

Differences diffPowers(Subject& a, Subject& b, const std::vector<corpus::PowerCase>& cases) {
    return diffEach(
        a, b, cases, [](Subject& s, const corpus::PowerCase& c) { return s.power(c.base, c.n); },
        [](const corpus::PowerCase& c) { return c.base.describe() + " to the power " + std::to_string(c.n); });
}

// The stored values are compared by their text and not as numbers: two NaNs written alike agree,
// and a zero that differs only in its written sign does not.
Differences diffStore(Subject& a, Subject& b, const std::vector<XReal>& values) {
    return diffEach(
        a, b, values, [](Subject& s, const XReal& v) { return s.store(v); },
        [](const XReal& v) { return "store " + v.describe(); });
}

// Nothing carries over from one run to the next, so a difference does not end the list. No limit
// on rows applies here, so the caller's list must keep to terms that finish in reasonable time.
Differences diffRunList(const SubjectFactory& makeA, const SubjectFactory& makeB,
                        const std::vector<corpus::RunInput>& runs, const std::string& separator) {
    Differences d;
    for (const auto& in : runs) {
        auto a = makeA();
        auto b = makeB();
        // Both copies are made from one set of texts before the inputs go in. After the runs they
        // can differ only by what the subjects did to them.
        PanelTexts ta = corpus::startTexts(separator), tb = ta;
        corpus::apply(in, ta);
        corpus::apply(in, tb);
        ++d.checked;
        const RunRecord ra = a->run(in.panel, ta, separator);
        const RunRecord rb = b->run(in.panel, tb, separator);
        // Tallies a's outcome by the part before its first colon, so "x: 1" and "x: 2" fall under
        // "x". Without a colon find gives npos and the whole outcome is the key.
        ++d.outcomes[ra.outcome.substr(0, ra.outcome.find(':'))];
        const std::string what = runDifference(ra, rb, ta, tb, a->name(), b->name());
        if (!what.empty()) d.note(corpus::describe(in) + " (outcome " + ra.outcome + "): " + what);
    }
    return d;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunPlan.
void PrintTo(const RunPlan& plan, std::ostream* out) {
    *out << "separator " << quoted(plan.separator) << ", seed " << plan.seed << ", " << plan.sequences
         << " sequences of " << plan.runsPerSequence << " runs, hostile " << plan.hostileShare << ", large "
         << plan.largeShare << (plan.typing ? ", typed" : "");
}

Differences diffRuns(const SubjectFactory& makeA, const SubjectFactory& makeB, const RunPlan& plan) {
    Differences d;
    corpus::RunInputs inputs(plan.separator, plan.seed);
    // Seeded differently from the inputs' generator, so the choice of panel and kind does not
    // follow the same stream as the figures themselves.
    std::mt19937_64 rng(plan.seed ^ 0x9E3779B97F4A7C15ull);
    for (int s = 0; s < plan.sequences; ++s) {
        auto a = makeA();
        auto b = makeB();
        PanelTexts ta = corpus::startTexts(plan.separator), tb = ta;
        // All steps are drawn before any is run. A sequence that skips runs or stops early
        // therefore uses up the same random numbers, and the inputs of later sequences do not
        // depend on how this one went.
        std::vector<corpus::RunInput> steps;
        for (int r = 0; r < plan.runsPerSequence; ++r) {
            const Panel panel = (rng() & 1) ? Panel::EqualInstallment : Panel::EqualPrincipal;
            const double pick = std::uniform_real_distribution<double>(0.0, 1.0)(rng);
            // One draw picks the kind. With shares of 0.2 hostile and 0.3 large, a pick below 0.2
            // is hostile, one from there to below 0.5 is large and the rest are realistic.
            corpus::RunInput in = pick < plan.hostileShare                     ? inputs.hostile(panel)
                                  : pick < plan.hostileShare + plan.largeShare ? inputs.large(panel)
                                                                               : inputs.realistic(panel);
            if (plan.typing && r == 0) {
                // Empty the loan field, then type its text one key at a time.
                for (std::size_t len = 0; len <= in.loan.size(); ++len) {
                    corpus::RunInput key = in;
                    key.loan = in.loan.substr(0, len);
                    steps.push_back(key);
                }
            } else {
                steps.push_back(in);
            }
        }
        for (const auto& in : steps) {
            // Skipped before anything is applied, so both sets of texts stay as the last run left
            // them and the case is not counted as checked. A run of exactly maxRows is still made.
            if (corpus::monthCountOf(in, plan.separator) > plan.maxRows) continue;
            // Only the inputs are replaced. The results of the run before stay in the texts, so a
            // field that one subject fails to rewrite or clear shows as a difference.
            corpus::apply(in, ta);
            corpus::apply(in, tb);
            ++d.checked;
            const RunRecord ra = a->run(in.panel, ta, plan.separator);
            const RunRecord rb = b->run(in.panel, tb, plan.separator);
            ++d.outcomes[ra.outcome.substr(0, ra.outcome.find(':'))];
            const std::string what = runDifference(ra, rb, ta, tb, a->name(), b->name());
            if (!what.empty()) {
                // The sequence number, with the plan's seed and other settings, is enough to find
                // the same steps again.
                d.note("sequence " + std::to_string(s) + ", separator " + quoted(plan.separator) + ", " +
                       corpus::describe(in) + " (outcome " + ra.outcome + "): " + what);
                break;  // the two have parted; the rest of this sequence says nothing new
            }
        }
    }
    return d;
}

}  // namespace refmodel

/*
 * Puts calc and the model behind the Subject interface and turns each answer into text, so that
 * comparing the two is comparing strings. Numbers cross between long double and XReal in the two
 * helpers below, and exceptions are caught and worded alike on both sides. A run reads and writes
 * the caller's PanelTexts in place, so two subjects need a copy each if their results are to be
 * compared. Each subject also keeps a reminder that carries over from run to run, which makes the
 * order of runs part of the result.
 */
#include "subjects.h"

#include <typeinfo>

#include "calc/errors.h"
#include "calc/extended.h"
#include "calc/fields.h"
#include "calc/maker_settings.h"
#include "calc/number_text.h"
#include "calc/panels.h"
#include "calc/reminder.h"
#include "model_number_text.h"

namespace refmodel {

std::string valueAnswer(const XReal& v) { return "= " + v.describe(); }

namespace {

// The only places where a long double meets the model: both directions are
// exact for a 64-bit significand within the extended range.
long double toLongDouble(const XReal& v) {
    useExtendedRange();
    return mpfr_get_ld(v.get(), MPFR_RNDN);
}

XReal fromLongDouble(long double v) {
    // The exponent range has to be set before the conversion, or a value could be rounded or
    // overflow by whatever range was in force.
    useExtendedRange();
    XReal r;
    // The result has the precision of the variant in force at this moment, because XReal's
    // constructor reads it.
    mpfr_set_ld(r.raw(), v, MPFR_RNDN);
    return r;
}

// Only the message goes into the answer; the kind of error is reported by run and summary.
std::string errorAnswer(const calc::Exception& e) { return "! " + e.message(); }

// Maps calc's exception types to the model's names so that outcomes compare as text. Any other
// type yields "unexpected" and its type name, which matches none of the model's names and so shows
// up as a difference.
std::string calcKind(const calc::Exception& e) {
    if (dynamic_cast<const calc::EConvertError*>(&e)) return kindName(ErrorKind::Convert);
    if (dynamic_cast<const calc::EZeroDivide*>(&e)) return kindName(ErrorKind::ZeroDivide);
    if (dynamic_cast<const calc::EInvalidOp*>(&e)) return kindName(ErrorKind::InvalidOp);
    if (dynamic_cast<const calc::EOverflow*>(&e)) return kindName(ErrorKind::Overflow);
    return std::string("unexpected ") + typeid(e).name();
}

// calc's view of the panel: reads and writes go straight to the record.
class RecordedPanel : public calc::FieldAccess {
public:
    explicit RecordedPanel(PanelTexts& texts) : texts_(texts) {}
    std::string text(calc::Field field) const override {
        // The lookup uses find because indexing would add an empty entry to the record, and a mere
        // read would then look like a write.
        auto it = texts_.fields.find(static_cast<int>(field));
        return it == texts_.fields.end() ? std::string() : it->second;
    }
    void setText(calc::Field field, std::string_view text) override {
        texts_.fields[static_cast<int>(field)] = std::string(text);
    }
    void clearPane(calc::Pane pane) override { lines(pane).clear(); }
    void appendLine(calc::Pane pane, std::string_view line) override { lines(pane).emplace_back(line); }
    void setBanner(std::string_view text) override { texts_.banner = std::string(text); }

private:
    // Any pane other than Memo1 goes to memo2.
    std::vector<std::string>& lines(calc::Pane pane) { return pane == calc::Pane::Memo1 ? texts_.memo1 : texts_.memo2; }
    PanelTexts& texts_;
};

class CalcSubject : public Subject {
public:
    CalcSubject()
        : reminder_([this](const std::string& message) {
              ++shown_;
              message_ = message;
          }) {
        // Done in the constructor so that the mode is set before any calculation made through this
        // subject.
        calc::setArithmeticMode();
    }
    std::string name() const override { return "calc"; }

    std::string readDecimal(const std::string& text, const std::string& separator) override {
        try {
            return valueAnswer(fromLongDouble(calc::NumberText(separator).toExtended(text).value()));
        } catch (const calc::Exception& e) {
            return errorAnswer(e);
        }
    }
    std::string readInteger(const std::string& text) override {
        try {
            return "= " + std::to_string(calc::NumberText::toInteger(text));
        } catch (const calc::Exception& e) {
            return errorAnswer(e);
        }
    }
    std::string fixed(const XReal& v, int width, int decimals, const std::string& separator) override {
        return calc::NumberText(separator).fixed(calc::Ext(toLongDouble(v)), width, decimals);
    }
    std::string integer(std::int32_t v, int width) override { return calc::NumberText::integer(v, width); }
    std::string scale(const XReal& x, int e) override {
        // Scaling is unchecked, so infinity is a valid answer here and the text carries no "= " in
        // front.
        return fromLongDouble(calc::scaleByPowerOfTen(toLongDouble(x), e)).describe();
    }
    std::string arithmetic(const XReal& a, char op, const XReal& b) override {
        const calc::Ext x(toLongDouble(a)), y(toLongDouble(b));
        try {
            switch (op) {
                case '+':
                    return valueAnswer(fromLongDouble((x + y).value()));
                case '-':
                    return valueAnswer(fromLongDouble((x - y).value()));
                case '*':
                    return valueAnswer(fromLongDouble((x * y).value()));
                // Division is the default, so any operator other than +, - and * divides.
                default:
                    return valueAnswer(fromLongDouble((x / y).value()));
            }
        } catch (const calc::Exception& e) {
            return errorAnswer(e);
        }
    }
    std::string power(const XReal& base, std::int32_t n) override {
        try {
            return valueAnswer(fromLongDouble(calc::intPower(calc::Ext(toLongDouble(base)), n).value()));
        } catch (const calc::Exception& e) {
            return errorAnswer(e);
        }
    }
    std::string store(const XReal& x) override {
        try {
            // The value is narrowed and then widened again, so the answer shows the rounding that
            // storing causes.
            const long double widened = calc::store(calc::Ext(toLongDouble(x))).value();
            return valueAnswer(fromLongDouble(widened));
        } catch (const calc::Exception& e) {
            return errorAnswer(e);
        }
    }

    RunRecord run(Panel panel, PanelTexts& texts, const std::string& separator) override {
        calc::NumberText numbers(separator);
        RecordedPanel fields(texts);
        // A run that stops at the guard returns normally, like a completed one. What tells them
        // apart is whether the reminder moved, so its state is noted beforehand.
        const std::int32_t countBefore = reminder_.reminderCount();
        const int shownBefore = shown_;
        RunRecord record;
        try {
            if (panel == Panel::EqualInstallment) {
                calc::Edit1Change(fields, numbers, reminder_);
            } else {
                calc::Button1Click(fields, numbers, reminder_);
            }
            // Either sign is enough: a run that shows a message still counts as completed if the
            // count ends up where it began.
            const bool ticked = reminder_.reminderCount() != countBefore || shown_ != shownBefore;
            record.outcome = ticked ? "completed" : "stopped at the guard";
        } catch (const calc::Exception& e) {
            record.outcome = calcKind(e) + ": " + e.message();
        }
        // These are totals over the subject's life, not figures for this run, and they are
        // recorded after an error too.
        record.reminderCount = reminder_.reminderCount();
        record.remindersShown = shown_;
        record.reminderText = message_;
        return record;
    }

    std::string summary(Panel panel, PanelTexts& texts, const std::string& separator) override {
        calc::NumberText numbers(separator);
        RecordedPanel fields(texts);
        try {
            if (panel == Panel::EqualInstallment) {
                // The returned value is dropped: only what beginning a run writes into the texts
                // is wanted, and reminder_ is not passed in.
                calc::beginEqualInstallment(fields, numbers);
            } else {
                calc::beginEqualPrincipal(fields, numbers);
            }
        } catch (const calc::Exception& e) {
            return calcKind(e) + ": " + e.message();
        }
        return {};
    }

private:
    calc::SupportReminder reminder_;
    int shown_ = 0;
    std::string message_;
};

// Runs the model with its variant in force for the length of each call.
class ModelSubject : public Subject {
public:
    explicit ModelSubject(const Variant& v) : variant_(v) {}
    std::string name() const override { return "model"; }

    std::string readDecimal(const std::string& text, const std::string& separator) override {
        // The variant must be in force before any XReal is made, since each value takes its
        // precision on construction. The answer is turned into text while the scope still holds.
        Scope s(variant_);
        try {
            return valueAnswer(decimalOrThrow(text, separator));
        } catch (const RunError& e) {
            return "! " + e.message;
        }
    }
    // No Scope is opened here, so this subject's variant has no effect on reading integers.
    std::string readInteger(const std::string& text) override {
        try {
            return "= " + std::to_string(integerOrThrow(text));
        } catch (const RunError& e) {
            return "! " + e.message;
        }
    }
    std::string fixed(const XReal& v, int width, int decimals, const std::string& separator) override {
        Scope s(variant_);
        return formatFixed(v, width, decimals, separator);
    }
    std::string integer(std::int32_t v, int width) override { return formatInteger(v, width); }
    std::string scale(const XReal& x, int e) override {
        Scope s(variant_);
        return scaleByTen(x, e).describe();
    }
    std::string arithmetic(const XReal& a, char op, const XReal& b) override {
        Scope s(variant_);
        try {
            switch (op) {
                case '+':
                    return valueAnswer(a + b);
                case '-':
                    return valueAnswer(a - b);
                case '*':
                    return valueAnswer(a * b);
                default:
                    return valueAnswer(a / b);
            }
        } catch (const RunError& e) {
            return "! " + e.message;
        }
    }
    std::string power(const XReal& base, std::int32_t n) override {
        Scope s(variant_);
        try {
            return valueAnswer(integerPower(base, n));
        } catch (const RunError& e) {
            return "! " + e.message;
        }
    }
    std::string store(const XReal& x) override {
        try {
            return valueAnswer(storeDouble(x));
        } catch (const RunError& e) {
            return "! " + e.message;
        }
    }

    RunRecord run(Panel panel, PanelTexts& texts, const std::string& separator) override {
        Scope s(variant_);
        // The model returns its errors in the outcome instead of throwing them, and says itself
        // whether the reminder was ticked.
        const RunOutcome out = panel == Panel::EqualInstallment ? runEqualInstallment(texts, separator, reminder_)
                                                                : runEqualPrincipal(texts, separator, reminder_);
        RunRecord record;
        if (out.kind != ErrorKind::None) {
            record.outcome = std::string(kindName(out.kind)) + ": " + out.message;
        } else {
            record.outcome = out.ticked ? "completed" : "stopped at the guard";
        }
        record.reminderCount = reminder_.count;
        record.remindersShown = reminder_.shown;
        // Before the first reminder the text stays empty, as calc's message_ does. Afterwards it
        // is rebuilt from the same settings on each run, so it stands for the last message shown.
        if (reminder_.shown > 0) {
            record.reminderText = reminderMessage({calc::maker::DonationAccountHolder, calc::maker::DonationBankBranch,
                                                   calc::maker::DonationAccountNumber, calc::maker::ContactEmail});
        }
        return record;
    }

    std::string summary(Panel panel, PanelTexts& texts, const std::string& separator) override {
        Scope s(variant_);
        // A fresh reminder takes any tick, so reminder_ keeps its count. The 0 passed below leaves
        // the rows out.
        Reminder untouched;
        const RunOutcome out = panel == Panel::EqualInstallment ? runEqualInstallment(texts, separator, untouched, 0)
                                                                : runEqualPrincipal(texts, separator, untouched, 0);
        return out.kind == ErrorKind::None ? std::string() : std::string(kindName(out.kind)) + ": " + out.message;
    }

private:
    // Swaps the global variant for the length of a block. The destructor restores the old one even
    // when the call throws, so a broken variant cannot leak into the other subject. saved must be
    // initialised before variant is overwritten.
    struct Scope {
        Variant saved;
        explicit Scope(const Variant& v) : saved(variant) { variant = v; }
        ~Scope() { variant = saved; }
    };
    Variant variant_;
    Reminder reminder_;
};

}  // namespace

std::unique_ptr<Subject> makeCalcSubject() { return std::make_unique<CalcSubject>(); }
// The subject keeps its own copy of the variant, so the caller's may go away.
std::unique_ptr<Subject> makeModelSubject(const Variant& v) { return std::make_unique<ModelSubject>(v); }

}  // namespace refmodel

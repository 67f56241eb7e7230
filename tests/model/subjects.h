#pragma once
// Two implementations of the same rules behind one face, so that one set of
// corpora and comparisons serves calc against the model, and the model
// against a deliberately broken copy of itself. Every answer is a text, so a
// difference prints as something a person can read.
#include <cstdint>
#include <memory>
#include <string>

#include "model_panels.h"
#include "xreal.h"

namespace refmodel {

enum class Panel { EqualInstallment, EqualPrincipal };

struct RunRecord {
    std::string outcome;  // "completed", "stopped at the guard", or "<kind>: <message>"
    std::int32_t reminderCount = 0;
    int remindersShown = 0;
    std::string reminderText;  // what the last reminder shown said
};

class Subject {
public:
    virtual ~Subject() = default;
    virtual std::string name() const = 0;

    // "= <value>" or "! <message>".
    virtual std::string readDecimal(const std::string& text, const std::string& separator) = 0;
    virtual std::string readInteger(const std::string& text) = 0;
    virtual std::string fixed(const XReal& v, int width, int decimals, const std::string& separator) = 0;
    virtual std::string integer(std::int32_t v, int width) = 0;
    // x scaled by 10^e as both conversions do ("inf", "nan", "+0" and so on).
    virtual std::string scale(const XReal& x, int e) = 0;
    // Checked arithmetic: "= <value>" or "! <message>". op is one of + - * /.
    virtual std::string arithmetic(const XReal& a, char op, const XReal& b) = 0;
    virtual std::string power(const XReal& base, std::int32_t n) = 0;
    virtual std::string store(const XReal& x) = 0;

    // One run on the panel's texts; the subject keeps its own reminder count
    // from run to run.
    virtual RunRecord run(Panel panel, PanelTexts& texts, const std::string& separator) = 0;
    // What a run writes before its rows (fields, banner, header lines), its
    // rows left out, so that a term of any length answers at once: "" or
    // "<kind>: <message>". The reminder is not ticked.
    virtual std::string summary(Panel panel, PanelTexts& texts, const std::string& separator) = 0;
};

std::unique_ptr<Subject> makeCalcSubject();
std::unique_ptr<Subject> makeModelSubject(const Variant& variant = Variant{});

// "= <value>" in the common notation, from a model value.
std::string valueAnswer(const XReal& v);

}  // namespace refmodel

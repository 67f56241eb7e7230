// Whole runs of both panels over a map of field texts.
//
// Input, line by line: the first line picks the panels ("L", "R" or "B" for
// both, left first) and, by its second byte, the decimal separator; the next
// lines are the panels' input texts in the order of kLeftInputs, then
// kRightInputs. Missing lines keep the window's start-up texts. Terms of more
// than kMaxRows months are skipped so that a run stays short.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/panels.h"
#include "calc/schedule_lines.h"
#include "fuzz_check.h"
#include "recording_fields.h"

namespace {

using calc::Field;
using calc::NumberText;
using calc::Pane;
using fuzzing::check;

constexpr long double kMaxRows = 120;
// What an output field holds until a run writes it; no number reads it.
constexpr std::string_view kUntouched = "untouched";

struct Panel {
    Pane pane;
    const char* title;
    std::vector<Field> inputs;  // in the order the input lines fill them; the first five are guarded
    Field years, months, monthlyRate;
    // Conversions in the order the run makes them: decimal texts, the month count
    // as an integer, then the fund texts read in every row.
    std::vector<Field> decimalsBeforeCount, decimalsAfterCount, fund;
    std::vector<Field> outputs;  // written by a run, read back by nobody but the user
    std::vector<Field> percentOutputs;
    Field earlyPeriod;
    bool resetsBanner;
};

const Panel kLeft{Pane::Memo1,
                  calc::lines::kEqualInstallmentTitle,
                  {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit12, Field::Edit13, Field::Edit7, Field::Edit8},
                  Field::Edit2,
                  Field::Edit12,
                  Field::Edit13,
                  {Field::Edit2, Field::Edit3, Field::Edit1},
                  {Field::Edit13},
                  {Field::Edit7, Field::Edit8},
                  {Field::Edit4, Field::Edit5, Field::Edit10},
                  {Field::Edit14, Field::Edit11},
                  Field::Edit9,
                  false};

const Panel kRight{
    Pane::Memo2,
    calc::lines::kEqualPrincipalTitle,
    {Field::Edit16, Field::Edit17, Field::Edit18, Field::Edit19, Field::Edit20, Field::Edit24, Field::Edit25},
    Field::Edit17,
    Field::Edit19,
    Field::Edit20,
    {Field::Edit17, Field::Edit18, Field::Edit16},
    {Field::Edit20},
    {Field::Edit24, Field::Edit25},
    {Field::Edit21, Field::Edit22, Field::Edit23, Field::Edit27},
    {Field::Edit29, Field::Edit28},
    Field::Edit26,
    true};

std::vector<std::string> splitLines(std::string_view data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = data.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(data.substr(start, end - start));
    lines.emplace_back(data.substr(start));
    return lines;
}

bool converts(const NumberText& numbers, const std::string& text) {
    try {
        numbers.toExtended(text);
        return true;
    } catch (const calc::EConvertError&) {
        return false;
    }
}

long double yearsOf(const NumberText& numbers, const std::string& text) {
    try {
        return numbers.toExtended(text).value();
    } catch (const calc::EConvertError&) {
        return 0;
    }
}

void checkReadsBack(const NumberText& numbers, const testing_support::RecordingFields& fields, Field field,
                    std::string_view suffix) {
    std::string text = fields.text(field);
    if (text == kUntouched) return;
    check(text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0,
          "a written figure carries its suffix", text);
    text.resize(text.size() - suffix.size());
    check(converts(numbers, text), "a written figure reads back", text);
}

// The message of the first conversion the run would refuse, given the texts it
// ended with; empty when it refuses none.
std::string firstRefusal(const Panel& panel, const NumberText& numbers,
                         const testing_support::RecordingFields& fields) {
    for (Field f : panel.decimalsBeforeCount)
        if (!converts(numbers, fields.text(f))) return fuzzing::floatingMessage(fields.text(f));
    const std::string countText = fields.text(panel.months);
    std::int32_t n = 0;
    try {
        n = NumberText::toInteger(countText);
    } catch (const calc::EConvertError&) {
        return fuzzing::integerMessage(countText);
    }
    for (Field f : panel.decimalsAfterCount)
        if (!converts(numbers, fields.text(f))) return fuzzing::floatingMessage(fields.text(f));
    if (n >= 1)
        for (Field f : panel.fund)
            if (!converts(numbers, fields.text(f))) return fuzzing::floatingMessage(fields.text(f));
    return {};
}

bool isOwnField(const Panel& panel, Field field) {
    auto in = [field](const std::vector<Field>& fs) {
        for (Field f : fs)
            if (f == field) return true;
        return false;
    };
    return in(panel.inputs) || in(panel.outputs) || in(panel.percentOutputs) || field == panel.earlyPeriod;
}

// A run that fails keeps what it wrote before the fault: either it failed
// before it emptied the pane (the old pane stands), or the pane holds the
// lines it appended up to the fault, in their order: the title, four figure
// lines, the section line, the column header, then rows. A fault between two
// header lines (the left panel stores its first interest after the section
// line) leaves fewer than the seven.
void checkFailedPane(const Panel& panel, const std::vector<std::string>& old, const std::vector<std::string>& now) {
    if (now == old) return;
    check(!now.empty() && now.front() == panel.title, "a failed run that emptied the pane wrote its title first");
    if (now.size() > 5) check(now[5] == calc::lines::kSection, "the sixth line written is the section line", now[5]);
    if (now.size() > 6)
        check(now[6] == calc::lines::kColumnHeader, "the seventh line written is the column header", now[6]);
}

void run(const Panel& panel, const NumberText& numbers, testing_support::RecordingFields& fields) {
    for (Field f : panel.outputs) fields.setText(f, kUntouched);
    for (Field f : panel.percentOutputs) fields.setText(f, kUntouched);
    fields.setText(panel.earlyPeriod, kUntouched);
    const testing_support::RecordingFields before = fields;
    bool guarded = false;
    for (std::size_t i = 0; i < 5; ++i) guarded = guarded || fields.text(panel.inputs[i]).empty();

    int shown = 0;
    calc::SupportReminder reminder([&shown](const std::string&) { ++shown; });
    bool completed = false;
    try {
        if (panel.pane == Pane::Memo1)
            calc::Edit1Change(fields, numbers, reminder);
        else
            calc::Button1Click(fields, numbers, reminder);
        completed = true;
    } catch (const calc::EConvertError& e) {
        check(e.message() == firstRefusal(panel, numbers, fields), "a rejection is the first refused conversion",
              e.message());
    } catch (const calc::EMathError&) {
        // Where arithmetic fails is the calculation tests' business.
    }
    check(shown == 0, "no reminder after one run");

    // A run touches only its own panel.
    const Pane other = panel.pane == Pane::Memo1 ? Pane::Memo2 : Pane::Memo1;
    check(fields.pane(other) == before.pane(other), "the other pane is untouched");
    for (const auto& [field, text] : fields.texts)
        if (!isOwnField(panel, field)) check(before.text(field) == text, "another panel's field is untouched", text);
    check(fields.banner == (panel.resetsBanner ? std::string(calc::kGeneralHint) : before.banner),
          "the banner is the right panel's alone");

    for (Field f : panel.outputs) checkReadsBack(numbers, fields, f, "");
    for (Field f : panel.percentOutputs) checkReadsBack(numbers, fields, f, " %");
    const std::string period = fields.text(panel.earlyPeriod);
    if (period != kUntouched) NumberText::toInteger(period);

    if (guarded) {
        // An empty guarded text ends the run before it writes anything.
        check(completed && reminder.reminderCount() == 0, "a guarded run ends quietly without a tick");
        check(fields.texts == before.texts && fields.pane(panel.pane) == before.pane(panel.pane),
              "a guarded run writes nothing");
        return;
    }
    const std::size_t lines = fields.pane(panel.pane).size();
    if (!completed) {
        check(reminder.reminderCount() == 0, "a run that fails does not tick");
        checkFailedPane(panel, before.pane(panel.pane), fields.pane(panel.pane));
        return;
    }
    check(reminder.reminderCount() == 1, "a completed run ticks once");
    check(firstRefusal(panel, numbers, fields).empty(), "a completed run refused nothing");
    check(converts(numbers, fields.text(panel.months)), "the month count reads back", fields.text(panel.months));
    check(converts(numbers, fields.text(panel.monthlyRate)), "the monthly rate reads back");
    const std::int32_t n = NumberText::toInteger(fields.text(panel.months));
    check(lines == 7 + static_cast<std::size_t>(n > 0 ? n : 0), "a completed run leaves 7 + n lines");
    check(fields.pane(panel.pane).front() == panel.title, "the pane starts with the panel's title");
    check(fields.pane(panel.pane)[6] == calc::lines::kColumnHeader, "the seventh line is the column header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = splitLines({reinterpret_cast<const char*>(data), size});
    const std::string& mode = lines[0];
    const char which = mode.empty() ? 'B' : mode[0];
    const NumberText numbers(fuzzing::separatorFor(mode.size() > 1 ? mode[1] : 0));

    testing_support::RecordingFields fields;
    std::size_t line = 1;
    for (const Panel* panel : {&kLeft, &kRight})
        for (Field f : panel->inputs)
            if (line < lines.size()) fields.setText(f, lines[line++]);

    std::vector<const Panel*> panels;
    if (which != 'R') panels.push_back(&kLeft);
    if (which != 'L') panels.push_back(&kRight);
    for (const Panel* panel : panels)
        if (yearsOf(numbers, fields.text(panel->years)) * 12 > kMaxRows) return -1;  // too long to be worth it

    for (const Panel* panel : panels) run(*panel, numbers, fields);
    return 0;
}

#pragma once
// The two calculations. Each reads its panel's field texts, writes the derived
// and result texts and its schedule pane, and ends by ticking the reminder.
// An error ends the run where it arises; what was written before it stays.
#include <memory>

#include "fields.h"
#include "number_text.h"
#include "reminder.h"
#include "schedule_scan.h"

namespace calc {

// Equal installments (left panel, schedule in Memo1).
void Edit1Change(FieldAccess& fields, const NumberText& numbers, SupportReminder& reminder);

// Equal principal (right panel, schedule in Memo2; also resets the banner).
void Button1Click(FieldAccess& fields, const NumberText& numbers, SupportReminder& reminder);

// A run in two parts, for a window that must not wait for a long schedule:
// begin... writes the fields and the header lines and returns the scan of the
// rows (nullptr when an empty field stops the run before anything is written);
// then the scan decides the rows, the pane is shown them, and the scan's
// finish() writes the early-payoff fields and raises a fault or ticks.
std::shared_ptr<ScheduleScan> beginEqualInstallment(FieldAccess& fields, const NumberText& numbers);
std::shared_ptr<ScheduleScan> beginEqualPrincipal(FieldAccess& fields, const NumberText& numbers);

// Both parts at once: the whole run, as one keystroke's handler does it.
inline void runWhole(const std::shared_ptr<ScheduleScan>& run, FieldAccess& fields, SupportReminder& reminder) {
    if (!run) return;
    run->scan();
    fields.showRows(run->pane(), run);
    run->finish(fields, reminder);
}

// The banner's general hint; the right panel's runs start by showing it.
extern const char* const kGeneralHint;

}  // namespace calc

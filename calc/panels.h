#pragma once
// The two calculations. Each reads its panel's field texts, writes the derived
// and result texts and its schedule pane, and ends by ticking the reminder.
// An error ends the run where it arises; what was written before it stays.
#include "fields.h"
#include "number_text.h"
#include "reminder.h"

namespace calc {

// Equal installments (left panel, schedule in Memo1).
void Edit1Change(FieldAccess& fields, const NumberText& numbers, SupportReminder& reminder);

// Equal principal (right panel, schedule in Memo2; also resets the banner).
void Button1Click(FieldAccess& fields, const NumberText& numbers, SupportReminder& reminder);

// The banner's general hint; the right panel's runs start by showing it.
extern const char* const kGeneralHint;

}  // namespace calc

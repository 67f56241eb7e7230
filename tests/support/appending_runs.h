#pragma once
// Both calculations as one loop that appends every row line as it goes, the
// way the panels worked before their rows were scanned and formatted on
// demand: the reference the scanned runs must equal line for line.
#include "calc/fields.h"
#include "calc/number_text.h"
#include "calc/reminder.h"

namespace testing_support {

void appendingEqualInstallment(calc::FieldAccess& fields, const calc::NumberText& nt, calc::SupportReminder& reminder);
void appendingEqualPrincipal(calc::FieldAccess& fields, const calc::NumberText& nt, calc::SupportReminder& reminder);

}  // namespace testing_support

/*
 * Reads a panel's fund texts before its rows are stepped, then carries the early-payoff result
 * from the scan to the panel's fields. The scanning side raises an atomic flag once a payoff row
 * exists, and the field writers do nothing until they see it.
 */
#include "schedule_scan.h"

namespace calc {

PanelFund PanelFund::read(const FieldAccess& fields, const NumberText& numbers, std::int32_t months, Field once,
                          Field monthly) {
    PanelFund fund;
    if (months < 1) return fund;
    try {
        fund.once = numbers.toExtended(fields.text(once));
        fund.monthly = numbers.toExtended(fields.text(monthly));
    } catch (...) {
        // Kept rather than thrown, so that at(1) raises it as the first row's fault.
        fund.error = std::current_exception();
    }
    return fund;
}

ScheduleScan::ScheduleScan(Pane pane, const NumberText& numbers, std::int32_t months, Dbl loan,
                           const Field (&payoffFields)[3])
    : RowScanBase(numbers, months),
      pane_(pane),
      loan_(loan),
      payoffFields_{payoffFields[0], payoffFields[1], payoffFields[2]} {}

void ScheduleScan::sliceScanned() {
    // The release pairs with the acquire in payoffFound(): a thread that sees true also sees the
    // complete payoff.
    if (payoff().period != 0) payoffFound_.store(true, std::memory_order_release);
}

void ScheduleScan::writePayoff(FieldAccess& fields) const {
    if (!payoffFound()) return;
    const Payoff& found = payoff();
    fields.setText(payoffFields_[0], NumberText::integer(found.period));
    fields.setText(payoffFields_[1], numbers_.fixed(found.interest, 8, 2));
    fields.setText(payoffFields_[2], numbers_.fixed(found.interest / loan_ * 100, 8, 2) + " %");
}

void ScheduleScan::finish(FieldAccess& fields, SupportReminder& reminder) const {
    // Written before the rethrow, so a payoff found ahead of the faulting row still reaches its
    // fields.
    writePayoff(fields);
    if (fault()) std::rethrow_exception(fault());
    reminder.TickReminder();
}

}  // namespace calc

// The loan a plan starts from: the panel's last completed run, read back from
// its field texts as the panel read them.
#include "plan.h"

namespace calc {

PlanLoan readPlanLoan(PlanMethod method, const FieldAccess& completedRun, const NumberText& numbers) {
    using F = Field;
    const bool left = method == PlanMethod::EqualInstallment;
    PlanLoan loan;
    loan.method = method;
    // In the order the panel reads them, so the first unreadable text is the one it would name.
    loan.P = store(numbers.toExtended(completedRun.text(left ? F::Edit1 : F::Edit16)));
    loan.n = NumberText::toInteger(completedRun.text(left ? F::Edit12 : F::Edit19));
    loan.r = store(numbers.toExtended(completedRun.text(left ? F::Edit13 : F::Edit20)) / 100);
    if (loan.n >= 1) {
        loan.fundOnce = numbers.toExtended(completedRun.text(left ? F::Edit7 : F::Edit24));
        loan.fundMonthly = numbers.toExtended(completedRun.text(left ? F::Edit8 : F::Edit25));
    }
    return loan;
}

}  // namespace calc

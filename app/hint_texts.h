#pragma once
// The banner's fixed texts.
#include <QString>

namespace app::hints {

// What the banner shows at start: two lines and an empty third one.
QString initial();

QString earlyRepayment();    // the "提前还贷" groups
QString feedback();          // the "总结果" groups; names the contact address
QString oneOffFund();        // the one-off provident fund fields
QString equalInstallment();  // the left panel's title
QString equalPrincipal();    // the right panel's title
QString monthlyFund();       // the monthly provident fund fields
QString general();           // the loan parameters and the schedule panes

}  // namespace app::hints

/*
 * Returns each hint by value, built from literals except where a text from calc is decoded from
 * UTF-8 on the call. The functions keep no state and don't depend on one another, so they can be
 * called in any order.
 */
#include "app/hint_texts.h"

#include "calc/maker_settings.h"
#include "calc/panels.h"

namespace app::hints {

QString initial() {
    // The first line break falls inside the word 利息, so both lines read on as one sentence.
    return QStringLiteral(
        "提示：输入任意贷款总数、还贷时间、贷款利率，立刻获得每月还款额、利\n"
        "息总额总利率等数据，并列出每月详细还款明细。\n");
}

QString earlyRepayment() {
    return QStringLiteral(
        "提前还贷：在你按月归还贷款的过程中，还有一些盈余，如每月缴存的公积金，"
        "当这些盈余累积到超过剩余本金数量时，可以一次性将剩余本金还清。");
}

QString feedback() {
    return QStringLiteral("通过") + QString::fromUtf8(calc::maker::ContactEmail) +
           QStringLiteral("提出意见、建议，你的建议可能会在新版的软件中获得体现。支持免费，支持中国草根原创软件！");
}

QString oneOffFund() {
    return QStringLiteral(
        "一次性可提取公积金：使用公积金贷款时，你的公积金账户上可能会被要求保留一定的数额，"
        "直到进行一次性提前还贷时才能提取使用。");
}

QString equalInstallment() {
    return QStringLiteral("等额本息：每期还款金额总数相同，利息负担相对较多。通常办按揭时银行大多采用此法。");
}

QString equalPrincipal() {
    return QStringLiteral(
        "等额本金：每期还款金额逐月递减，每月偿还本金相同但利息不同，利息总负担相对较少。"
        "如果未来利息会升高，等额本金还会更合算。");
}

QString monthlyFund() {
    return QStringLiteral(
        "每月新增公积金：还贷期间，每月仍需缴入公积金账户的数额。"
        "也可以加上你的每月薪水用于还贷、消费后固定的盈余，加速你的提前还贷进程。");
}

// The right panel's calculation shows the same text on every run.
QString general() { return QString::fromUtf8(calc::kGeneralHint); }

}  // namespace app::hints

/*
 * Counts finished calculations and, on every sixth, hands a fixed support text to the callback the
 * owner supplied.
 */
#include "reminder.h"

#include "calc/maker_settings.h"

namespace calc {

void SupportReminder::TickReminder() {
    ++ReminderCount;
    if (ReminderCount > 5) {
        // The reset comes before the callback, so one that throws still leaves a fresh cycle;
        // without a callback the count starts over too.
        ReminderCount = 0;
        if (show_) show_(message());
    }
}

std::string SupportReminder::message() {
    using namespace maker;
    return std::string("定时提醒：\n") +
           "支持免费，支持中国草根原创软件！\n"
           "免费使用和传播，可以使软件使用价值充分发挥，支持Kelvane系列！\n"
           "1. 通过银行捐款到以下账户：\n"
           "     户名：" +
           DonationAccountHolder + " \n" + "     开户行：" + DonationBankBranch + " \n" + "     帐号：" +
           DonationAccountNumber + " \n" +
           "捐款行为将帮助软件开发人更快地推出新版本软件，使大家能用上更多、更好、实用的免费软件。\n"
           "2. 通过" +
           ContactEmail +
           "提出意见、建议，你的建议可能会在新版的软件中获得体现。留下你的Email，将会获得新版本信息或软件！\n"
           "支持免费，支持中国草根原创软件！";
}

}  // namespace calc

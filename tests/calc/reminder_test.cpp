// The reminder comes on every sixth completed calculation of either panel.
#include <gtest/gtest.h>

#include "calc/maker_settings.h"
#include "calc/panels.h"
#include "recording_fields.h"

namespace {

using calc::Field;

// Calculations of both panels run here against one shared SupportReminder whose callback notes
// when it fires. The first two tests count completed runs, alternating panels or typing an amount
// digit by digit, and the last splits the message text into lines. The callback runs inside the
// calculation that triggers it, so whatever it reads must be set before that call.
TEST(SupportReminder, EverySixthCompletedRunOfEitherPanel) {
    testing_support::RecordingFields fields;
    calc::NumberText numbers;
    std::vector<int> shownAt;
    int completed = 0;
    calc::SupportReminder reminder([&](const std::string&) {
        shownAt.push_back(completed);
        EXPECT_EQ(reminder.reminderCount(), 0);  // reset before it is shown
    });
    auto left = [&] { calc::Edit1Change(fields, numbers, reminder); };
    auto right = [&] { calc::Button1Click(fields, numbers, reminder); };

    // Completed runs of both panels alternate; failed and guarded runs do not count.
    for (int i = 0; i < 12; ++i) {
        // Set before the run, because the callback reads it while the run is still going on.
        completed = i + 1;
        if (i % 2)
            left();
        else
            right();
        fields.texts[Field::Edit1] = "";
        left();  // stops at the guard
        fields.texts[Field::Edit1] = "12a";
        // If this call and the guarded one counted, each round would add three and the first
        // reminder would come in round 2.
        EXPECT_THROW(left(), calc::EConvertError);
        fields.texts[Field::Edit1] = "270000";
    }
    // One shared count gives 6 and 12. Separate counts per panel would give 11 and 12, since the
    // right panel runs on even i and has its sixth run at i = 10.
    EXPECT_EQ(shownAt, (std::vector<int>{6, 12}));
}

TEST(SupportReminder, TypingTheLoanAmountBringsItAtTheSixthDigit) {
    testing_support::RecordingFields fields;
    calc::NumberText numbers;
    std::vector<std::string> paneWhenShown;
    calc::SupportReminder reminder([&](const std::string&) { paneWhenShown = fields.pane(calc::Pane::Memo1); });
    fields.texts[Field::Edit1] = "";
    calc::Edit1Change(fields, numbers, reminder);
    std::string typed;
    for (char digit : std::string("270000")) {
        typed += digit;
        fields.texts[Field::Edit1] = typed;
        calc::Edit1Change(fields, numbers, reminder);
        EXPECT_EQ(paneWhenShown.empty(), typed != "270000");
    }
    ASSERT_EQ(paneWhenShown.size(), 7u + 120u);
    // The limit is in bytes: five UTF-8 characters of three bytes each, then the nine of
    // 270000.00, make 24.
    EXPECT_EQ(paneWhenShown[1].substr(0, 24), "贷款总额：270000.00");
}

TEST(SupportReminder, MessageHasTenLinesWithTheMakerSettings) {
    const std::string message = calc::SupportReminder::message();
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t nl; (nl = message.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(message.substr(start, nl - start));
    // The text after the last newline is a line too, so ten lines mean nine newlines, and a
    // trailing newline would add an empty eleventh.
    lines.push_back(message.substr(start));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "定时提醒：");
    EXPECT_EQ(lines[4], std::string("     户名：") + calc::maker::DonationAccountHolder + " ");
    EXPECT_EQ(lines[5], std::string("     开户行：") + calc::maker::DonationBankBranch + " ");
    EXPECT_EQ(lines[6], std::string("     帐号：") + calc::maker::DonationAccountNumber + " ");
    EXPECT_EQ(lines[8].substr(0, 9), "2. 通过");
    EXPECT_NE(lines[8].find(calc::maker::ContactEmail), std::string::npos);
    EXPECT_EQ(lines[9], "支持免费，支持中国草根原创软件！");
}

}  // namespace

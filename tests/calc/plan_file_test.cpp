// A plan in a file: what is written reads back the same, the events read as
// pasted rows do, and a file whose structure is wrong is refused with its
// line and reason.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calc/plan.h"
#include "calc/plan_file.h"

namespace {

using calc::PlanEventTexts;
using calc::PlanFile;
using calc::PlanFileError;
using calc::PlanMethod;

// A plan whose texts survive a file unchanged: none holds a tab, a line feed or a NUL, and no
// month is a word that opens a loan or second-part line. Several events could not be used as such,
// since the file keeps texts and does not judge them.
calc::PlanFile samplePlan() {
    PlanFile plan;
    plan.loan = {PlanMethod::EqualPrincipal, "270000", "120", "0.3225"};
    plan.secondPart = calc::PlanSecondPart{"500000", "3.1"};
    // The row of four empty texts must come back as a row. Its line consists of tabs, which is not
    // the same as a line with nothing or only blanks on it, which is skipped.
    plan.events = {{"12", "提前还款", "50000", "缩短期限"},
                   {"24", "利率调整", "4.5", ""},
                   {"36", " 提前还款 ", "1,5", "减少月供"},  // kept as typed, unusable or not
                   {"", "", "", ""},
                   {"48", "还款😀", "x", "随便"}};
    return plan;
}

// Reads bytes that are expected to be a plan. An ASSERT cannot be used in a function that returns
// a value, so a refusal is recorded as a failure with its line and reason, and an empty plan is
// returned for the caller to go on with.
PlanFile readBack(const std::string& bytes) {
    auto read = calc::readPlanFile(bytes);
    if (const auto* error = std::get_if<PlanFileError>(&read)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<PlanFile>(read);
}

TEST(PlanFileTest, WhatIsWrittenReadsBackTheSame) {
    PlanFile plan = samplePlan();
    EXPECT_EQ(readBack(calc::writePlanFile(plan)), plan);

    // Without a second part there is no line for it.
    plan.secondPart.reset();
    const std::string bytes = calc::writePlanFile(plan);
    // This works because no event of samplePlan holds the word; an event with the fund part added
    // there would make the search find it.
    EXPECT_EQ(bytes.find("公积金贷款"), std::string::npos);
    EXPECT_EQ(readBack(bytes), plan);

    // A plan made before its panel had a loan, and one with no events.
    const PlanFile bare{{PlanMethod::EqualInstallment, "", "", ""}, std::nullopt, {}};
    EXPECT_EQ(readBack(calc::writePlanFile(bare)), bare);
}

TEST(PlanFileTest, TheFileIsTheDocumentedText) {
    PlanFile plan;
    plan.loan = {PlanMethod::EqualInstallment, "300000", "120", "0.3225"};
    plan.secondPart = calc::PlanSecondPart{"200000", "3.1"};
    plan.events = {{"12", "提前还款", "50000", "缩短期限"}, {"24", "利率调整", "4.5", ""}};
    EXPECT_EQ(calc::writePlanFile(plan),
              "Pelmora 还款计划\t1\n"
              "贷款\t等额本息\t300000\t120\t0.3225\n"
              "公积金贷款\t200000\t3.1\n"
              "12\t提前还款\t50000\t缩短期限\n"
              "24\t利率调整\t4.5\t\n");
    // The events are the table's copy, line for line.
    const std::string events =
        calc::writePlanFile(plan).substr(calc::writePlanFile({plan.loan, plan.secondPart, {}}).size());
    // The events' text is what remains after cutting off as many bytes as the same plan takes
    // without events. That relies on the header, loan and second-part lines having the same length
    // in both.
    EXPECT_EQ(events, calc::planEventRowsText(plan.events));
}

TEST(PlanFileTest, ACellCannotBreakItsLine) {
    PlanFile plan;
    // Tab and line feed would split a cell or a line, so each is written as a blank: "30\t0000"
    // comes back as "30 0000". A lone return splits nothing and stays, as in "0.3\r225".
    plan.loan = {PlanMethod::EqualInstallment, "30\t0000", "12\n0", "0.3\r225"};
    // The literal is in two pieces because digits right after \0 would be taken into the octal
    // escape. The length 4 is given so that the string does not end at the NUL.
    plan.secondPart = calc::PlanSecondPart{std::string("2\0"
                                                       "00",
                                                       4),
                                           "3.1\r"};
    // The length 13 counts bytes: two characters of three bytes, the NUL, and two more characters
    // of three bytes. In the third cell, "50\r\n000" loses only the line feed and becomes "50\r
    // 000".
    plan.events = {{"1\t2", "提前\n还款", "50\r\n000", std::string("缩短\0期限", 13)},
                   {"贷款", "", "", ""},
                   {"公积金贷款", "提前还款", "5", "减少月供\r"},
                   {"Pelmora 还款计划", "1", "", ""}};
    const PlanFile read = readBack(calc::writePlanFile(plan));
    EXPECT_EQ(read.loan, (calc::PlanFileLoan{PlanMethod::EqualInstallment, "30 0000", "12 0", "0.3\r225"}));
    // A return at a line's end stays the cell's.
    EXPECT_EQ(read.secondPart, (calc::PlanSecondPart{"2 00", "3.1\r"}));
    // A month that reads "贷款" or "公积金贷款" gets a blank in front, so that its line is taken for an
    // event. The header's name needs none, as it means something only on the first line.
    const std::vector<PlanEventTexts> expected = {{"1 2", "提前 还款", "50\r 000", "缩短 期限"},
                                                  {" 贷款", "", "", ""},
                                                  {" 公积金贷款", "提前还款", "5", "减少月供\r"},
                                                  {"Pelmora 还款计划", "1", "", ""}};
    EXPECT_EQ(read.events, expected);
    // What was read writes the same bytes again.
    EXPECT_EQ(calc::writePlanFile(read), calc::writePlanFile(readBack(calc::writePlanFile(read))));
}

TEST(PlanFileTest, ReadsWhatEditorsMakeOfIt) {
    // A byte-order mark, CRLF line ends, blank lines, blanks around the
    // header's cells, and cells an editor dropped from the ends of lines.
    const PlanFile read = readBack(
        "\xEF\xBB\xBF"
        "Pelmora 还款计划 \t 1\r\n"
        "\r\n"
        "贷款\t等额本金\r\n"
        "   \n"
        "60\t利率调整\t3.1\r\n"
        "12\n"
        "24\t提前还款\t30000\t减少月供");
    EXPECT_EQ(read.loan, (calc::PlanFileLoan{PlanMethod::EqualPrincipal, "", "", ""}));
    EXPECT_FALSE(read.secondPart.has_value());
    // The empty line and the line of blanks give no event, the line "12" gives a row with three
    // empty texts, and the last line counts although no line feed ends it.
    const std::vector<PlanEventTexts> expected = {
        {"60", "利率调整", "3.1", ""}, {"12", "", "", ""}, {"24", "提前还款", "30000", "减少月供"}};
    EXPECT_EQ(read.events, expected);
}

TEST(PlanFileTest, EventsReadAsTheSameLinesPastedDo) {
    // A mix of line ends, tab-only lines, blanks around cells, a comma number and a short row.
    // What they read as is not stated here; the two readers only have to agree on it. No line may
    // start with a loan or second-part word, since the file reader would treat it differently.
    const std::string lines = "24\t提前还款\t30000\t减少月供\r\n\t\t\n 60 \t 利率调整\t3,1\n\t\t\t\n36\t提前还款\n";
    const PlanFile read = readBack(std::string("Pelmora 还款计划\t1\n贷款\t等额本息\t1\t2\t3\n") + lines);
    EXPECT_EQ(read.events, calc::parsePlanEventRows(lines));
}

TEST(PlanFileTest, AFileWhoseStructureIsWrongIsRefusedWithItsLineAndReason) {
    const std::string header = "Pelmora 还款计划\t1\n";
    const std::string loan = "贷款\t等额本息\t300000\t120\t0.3225\n";
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t line;
        const char* says;
    } cases[] = {
        {"empty", "", 0, "文件是空的"},
        {"only blanks and line ends", " \r\n\t\n", 0, "文件是空的"},
        {"another file", "month,kind\n12,x\n", 1, "不是还款计划文件"},
        {"a blank first line", "\n" + header + loan, 1, "不是还款计划文件"},
        {"no version", "Pelmora 还款计划\n" + loan, 1, "缺少版本号"},
        {"a version that is no number", "Pelmora 还款计划\tv1\n" + loan, 1, "版本号“v1”不是整数"},
        {"a newer version", "Pelmora 还款计划\t3\textra\n" + loan, 1,
         "这是第 3 版的还款计划，本程序只能读第 1 版和第 2 版"},
        {"version 0", "Pelmora 还款计划\t0\n" + loan, 1, "第 0 版"},
        {"more in the header", "Pelmora 还款计划\t1\tx\n" + loan, 1, "第一行只应有名称和版本号"},
        {"a lone continuation byte", header + loan + "12\t提前还款\t5\x80\t缩短期限\n", 3, "不是 UTF-8"},
        {"an overlong form", header + "\xC0\x80", 2, "不是 UTF-8"},
        {"a surrogate", header + loan + "\n\xED\xA0\x80", 4, "不是 UTF-8"},
        {"beyond U+10FFFF", header + "\xF4\x90\x80\x80", 2, "不是 UTF-8"},
        {"a sequence cut off at the end", header + loan + "\xE4\xB8", 3, "不是 UTF-8"},
        {"Latin-1 in the header", "Pelmora \xBB\t1\n", 1, "不是 UTF-8"},
        {"a NUL", header + loan + std::string("12\t\0\n", 5), 3, "空字符"},
        {"no loan line", header, 2, "缺少贷款一行"},
        {"an event before the loan", header + "12\t提前还款\t5\t缩短期限\n" + loan, 2, "缺少贷款一行"},
        {"a second part before the loan", header + "公积金贷款\t1\t2\n" + loan, 2, "缺少贷款一行"},
        {"two loan lines", header + loan + loan, 3, "贷款一行只能有一行"},
        {"an unknown method", header + "贷款\t等额还款\t1\t2\t3\n", 2, "还款方式须为“等额本息”或“等额本金”"},
        {"no method", header + "贷款\n", 2, "还款方式须为"},
        {"a loan line too long", header + "贷款\t等额本息\t1\t2\t3\t4\n", 2, "贷款一行最多 5 格，这一行有 6 格"},
        {"two second parts", header + loan + "公积金贷款\t1\t2\n公积金贷款\t1\t2\n", 4, "公积金贷款只能有一行"},
        {"a second part after events", header + loan + "12\t提前还款\t5\t缩短期限\n公积金贷款\t1\t2\n", 4,
         "写在贷款一行之后、事件之前"},
        {"a second part too long", header + loan + "公积金贷款\t1\t2\t3\n", 3, "公积金贷款一行最多 3 格"},
        {"an event line too long", header + loan + "\n12\t提前还款\t5\t缩短期限\t商业贷款\t12\t60\t备注\n", 4,
         "事件一行最多 7 格，这一行有 8 格"},
        {"too large", header + loan + std::string(calc::kMaxPlanFileBytes, ' '), 0, "文件太大"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = calc::readPlanFile(c.bytes);
        // Stops this test if the bytes were accepted, because there would be no error to take out
        // of the variant.
        ASSERT_TRUE(std::holds_alternative<PlanFileError>(read));
        const PlanFileError& error = std::get<PlanFileError>(read);
        EXPECT_EQ(error.line, c.line) << error.message;
        // The line must match exactly, but the message only has to contain the given words, so
        // some cases quote just a part of it.
        EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
}

TEST(PlanFileTest, TextInEveryWidthOfUtf8Reads) {
    // One character of each length, and the largest of each range.
    const std::string cells = "a\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    const PlanFile read = readBack("Pelmora 还款计划\t1\n贷款\t等额本息\t" + cells + "\n");
    EXPECT_EQ(read.loan.amount, cells);
    // The largest file that is read.
    const std::string prefix = "Pelmora 还款计划\t1\n贷款\t等额本息\n";
    // Filled up with line feeds to exactly the limit. They are blank lines, so the plan stays
    // valid and only the size is tested: the limit itself is still read, and more than it is
    // refused.
    const std::string largest = prefix + std::string(calc::kMaxPlanFileBytes - prefix.size(), '\n');
    EXPECT_TRUE(std::holds_alternative<PlanFile>(calc::readPlanFile(largest)));
}

TEST(PlanFileTest, LoansAreTheSameWhenThePlanWouldReadThemTheSame) {
    const calc::NumberText numbers;
    const calc::PlanFileLoan loan{PlanMethod::EqualInstallment, "300000", "120", "0.3225"};
    // Texts are compared by the value they read as: "3E5" and "300000.00" are both 300000, and "
    // 120" is 120. A different method, or a difference in one number, makes another loan. A
    // readable loan is never the same as one with empty texts here.
    const struct {
        calc::PlanFileLoan other;
        bool same;
    } cases[] = {
        {loan, true},
        {{PlanMethod::EqualInstallment, "300000.00", " 120", "0.32250"}, true},
        {{PlanMethod::EqualInstallment, "3E5", "120", ".3225"}, true},
        {{PlanMethod::EqualPrincipal, "300000", "120", "0.3225"}, false},
        {{PlanMethod::EqualInstallment, "300001", "120", "0.3225"}, false},
        {{PlanMethod::EqualInstallment, "300000", "240", "0.3225"}, false},
        {{PlanMethod::EqualInstallment, "300000", "120", "0.3226"}, false},
        {{PlanMethod::EqualInstallment, "", "", ""}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.other.amount + "/" + c.other.months + "/" + c.other.monthlyRate);
        EXPECT_EQ(calc::samePlanLoan(loan, c.other, numbers), c.same);
        // The answer must not depend on which loan comes first.
        EXPECT_EQ(calc::samePlanLoan(c.other, loan, numbers), c.same);
    }
    // Texts the plan cannot read are the same loan only as the same texts.
    const calc::PlanFileLoan unread{PlanMethod::EqualInstallment, "", "", ""};
    EXPECT_TRUE(calc::samePlanLoan(unread, unread, numbers));
    // Neither loan can be read, and "x" is not the empty text, so they differ even though both
    // fail.
    EXPECT_FALSE(calc::samePlanLoan(unread, {PlanMethod::EqualInstallment, "", "", "x"}, numbers));
    // By the separator the window reads with.
    const calc::PlanFileLoan commaLoan{PlanMethod::EqualInstallment, "300000", "120", "0,3225"};
    const calc::PlanFileLoan commaLonger{PlanMethod::EqualInstallment, "300000", "120", "0,32250"};
    // With the comma as separator both rates are 0.3225, so the loans are the same. With the
    // default format neither rate can be read, the texts are compared instead, and the extra zero
    // makes them differ.
    EXPECT_TRUE(calc::samePlanLoan(commaLoan, commaLonger, calc::NumberText(",")));
    EXPECT_FALSE(calc::samePlanLoan(commaLoan, commaLonger, numbers));
}

}  // namespace

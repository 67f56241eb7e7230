// Exported CSV files read back by Python's csv module, cell for cell against
// the runs' own lines and rows; and the failures that must leave no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <atomic>
#include <cerrno>
#include <fstream>
#include <memory>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "calc/plan_records.h"
#include "calc/schedule_lines.h"
#include "export/csv_file.h"
#include "export/csv_records.h"
#include "exported_runs.h"

namespace {

using export_testing::contents;
using export_testing::readWithPython;
using export_testing::runOf;
using export_testing::words;
using Outcome = exporting::CsvWriteResult::Outcome;
using Records = std::vector<std::vector<std::string>>;

// Spelled out here instead of being split from the program's own header, so a change to that
// header shows up as a failure.
const std::vector<std::string> kHeaderCells = {"期数", "还款额", "利息", "累计利息", "剩余本金", "累积公积金"};

// Replaces every "." of the expected texts by the run's separator.
Records withSeparator(Records records, const std::string& separator) {
    // The search goes on behind the text just put in. Under "." the replacement is itself a match,
    // and starting again at the same place would loop forever. Under "," the cell "270000.00"
    // becomes "270000,00".
    for (auto& record : records)
        for (std::string& cell : record)
            for (std::size_t at = cell.find('.'); at != std::string::npos; at = cell.find('.', at + separator.size()))
                cell.replace(at, 1, separator);
    return records;
}

void expectCsvFraming(const std::string& bytes) {
    // Checks the raw bytes, since a CSV reader may accept a file without the byte order mark or
    // with bare line feeds. This assertion also keeps the `at - 1` below in range: past the three
    // bytes of the mark, no line feed can be at index 0.
    ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        ASSERT_EQ(bytes[at - 1], '\r') << "a line ends without CR at byte " << at;
}

// The table part of the records matches the run: the header's names, then
// every row's figures in order.
void expectRows(const Records& records, std::size_t headerAt, const calc::ScheduleRows& rows) {
    // The exact count means nothing may follow the last row: with the header at 7 and 360 rows,
    // the file has 368 records. It also makes the indexes below valid.
    ASSERT_EQ(records.size(), headerAt + 1 + static_cast<std::size_t>(rows.rowCount()));
    EXPECT_EQ(records[headerAt], kHeaderCells);
    for (std::int64_t i = 0; i < rows.rowCount(); ++i) {
        const std::vector<std::string> expected = words(rows.rowLine(i));
        // Guards the expected side: a row whose own line did not split into six figures would make
        // the comparison below meaningless.
        ASSERT_EQ(expected.size(), 6u);
        ASSERT_EQ(records[headerAt + 1 + static_cast<std::size_t>(i)], expected) << "row " << i + 1;
    }
}

// Gives each test its own temporary folder, removed with the fixture. The failure tests put a
// known old file there first, then look at its contents and at the folder's list to see that the
// export neither replaced it nor left anything beside it.
class CsvFileTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }
    // Hidden and system files are listed too, so a temporary file with a dotted name cannot go
    // unnoticed. Folders are not listed.
    QStringList entries() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
    // The stream is a temporary, so the file is flushed and closed before the export starts.
    void writeOld(const std::string& at) { std::ofstream(at, std::ios::binary) << kOld; }

    static constexpr const char* kOld = "the old file\r\n";
    QTemporaryDir dir_;
};

TEST_F(CsvFileTest, BothPanelsUnderBothSeparatorsReadBackCellForCell) {
    // Written with "." and converted per separator. The figures come from unrounded payments: 360
    // times 1268.87 less 270000 would be 186793.20, not the 186792.50 expected here.
    const Records left = {{"等额本息还款法"},
                          {"贷款总额：", "270000.00", "元", "还贷时间：", "30.0", "年"},
                          {"贷款利率：", "3.87", "%/年"},
                          {"每月还款：", "1268.87", "元"},
                          {"利息总额：", "186792.50", "元", "总利率：", "69.18", "%"},
                          {"逐月还贷明细"}};
    // Can be checked by hand: 270000 over 360 months is 750 a month, the first interest is 270000
    // × 0.0387 / 12 = 870.75, together 1620.75. Each month saves the interest on 750, about 2.42.
    const Records right = {{"等额本金还款法"},
                           {"贷款总额：", "270000.00", "元", "还贷时间：", "30.0", "年"},
                           {"贷款利率：", "3.87", "%/年"},
                           {"首月还款：", "1620.75", "元", "逐月递减：", "2.42", "元"},
                           {"利息总额：", "157170.38", "元", "总利率：", "58.21", "%"},
                           {"逐月还贷明细"}};
    // Four files in all, each written over the one before, so the later passes also cover
    // replacing an existing file.
    for (const calc::Pane pane : {calc::Pane::Memo1, calc::Pane::Memo2}) {
        for (const std::string separator : {".", ","}) {
            SCOPED_TRACE("pane " + std::to_string(static_cast<int>(pane)) + ", separator " + separator);
            const auto run = runOf(pane, separator, "270000", "30", "3.87", "30000", "600");
            const std::string file = path("明细.csv");
            const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get());
            ASSERT_EQ(result.outcome, Outcome::Written) << result.message.toStdString();

            const std::string bytes = contents(file);
            EXPECT_EQ(result.bytes, static_cast<std::int64_t>(bytes.size()));
            // A schedule of 360 rows is short enough for the estimate to be exact, not merely
            // close.
            EXPECT_EQ(exporting::estimateCsvBytes(run.lines, run.rows.get()), result.bytes);
            expectCsvFraming(bytes);
            // A "," separator puts every figure in quotes, as RFC 4180 asks.
            EXPECT_EQ(bytes.find("\"1268,87\"") != std::string::npos, separator == "," && pane == calc::Pane::Memo1);

            const Records records = readWithPython(file);
            const Records summary = withSeparator(pane == calc::Pane::Memo1 ? left : right, separator);
            // Makes sure that the summary, the empty line and the header are there before they are
            // sliced and indexed.
            ASSERT_GT(records.size(), summary.size() + 1);
            EXPECT_EQ(Records(records.begin(), records.begin() + std::ssize(summary)), summary);
            EXPECT_TRUE(records[summary.size()].empty()) << "an empty line between the summary and the table";
            // The summary fills records 0 to 5 and the empty line is 6, so the header is at 7.
            expectRows(records, summary.size() + 1, *run.rows);
            EXPECT_EQ(run.rows->rowCount(), 360);
        }
    }
}

TEST_F(CsvFileTest, LongSchedulesStreamAcrossChunksAndCheckpointsWithNegativeAndWideFigures) {
    // 33,000 rows: two whole chunks and a part; a negative rate gives
    // negative interest, and a large loan figures wider than their columns.
    const auto run = runOf(calc::Pane::Memo1, ".", "1e9", "2750", "-0.5", "1", "2");
    // 2750 years are 33,000 rows, while two chunks of 16,384 end at 32,768. The third chunk thus
    // holds the last 232 rows.
    ASSERT_GT(run.rows->rowCount(), 2 * exporting::kRowsPerChunk);
    const std::string file = path("long.csv");
    std::vector<std::int64_t> reported;
    // The callback notes how many rows were written and returns true to go on; false would cancel
    // the export.
    const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get(),
                                                [&](std::int64_t written, std::int64_t total) {
                                                    EXPECT_EQ(total, run.rows->rowCount());
                                                    reported.push_back(written);
                                                    return true;
                                                });
    ASSERT_EQ(result.outcome, Outcome::Written);
    // One report for each chunk, counted from the start, with the last one equal to the total.
    EXPECT_EQ(reported, (std::vector<std::int64_t>{16384, 32768, 33000}));
    const Records records = readWithPython(file);
    expectRows(records, 7, *run.rows);
    // Record 8 is the first row, as the header is at 7. Its interest is 10^9 × -0.005 / 12, about
    // -416,666.67, and its remaining principal, just under 10^9, takes 12 characters with its
    // decimals.
    EXPECT_EQ(records[8][2].front(), '-') << "negative interest";
    EXPECT_GT(records[8][4].size(), 8u) << "a figure wider than its column";
}

TEST_F(CsvFileTest, APlansSummaryLeadsTheFileAndEachEventLineIsOneCellUnderBothSeparators) {
    for (const std::string separator : {".", ","}) {
        SCOPED_TRACE("separator " + separator);
        // Two events fall in month 13 and one in month 40, so the table must hold two event lines
        // in a row as well as a single one.
        const auto plan = export_testing::planOf(calc::Pane::Memo1, separator, "270000", "30", "3.87",
                                                 {{"13", "提前还款", "100000", "缩短期限"},
                                                  {"13", "利率调整", "4.5", ""},
                                                  {"40", "提前还款", "5000", "减少月供"}});
        // This block goes above the loan's own summary, as a title and then pairs of label and
        // value.
        const exporting::LeadingSummary leading{"提前还款与利率调整", plan->summaryTexts()};
        const std::string file = path("计划.csv");
        const auto result =
            exporting::writeCsvFile(QString::fromStdString(file), plan->headLines(), leading, plan.get());
        ASSERT_EQ(result.outcome, Outcome::Written) << result.message.toStdString();
        const std::string bytes = contents(file);
        expectCsvFraming(bytes);
        // The estimate has to count the leading block as well, and quotes where the separator
        // calls for them.
        EXPECT_EQ(exporting::estimateCsvBytes(plan->headLines(), leading, plan.get()), result.bytes);
        // Under "," the event lines' figures hold the separator: one quoted field each.
        EXPECT_EQ(bytes.find("\"—— 第 13 期 提前还款 100000,00 元（缩短期限）\"") != std::string::npos,
                  separator == ",");

        const Records records = readWithPython(file);
        // The title is record 0, the nine entries are 1 to 9, the empty line is 10, and the loan's
        // own part starts at 11.
        ASSERT_GT(records.size(), 11u);
        EXPECT_EQ(records[0], std::vector<std::string>{"提前还款与利率调整"});
        const auto entries = plan->summaryTexts();
        ASSERT_EQ(entries.size(), 9u);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The ending cut off below is four bytes long: one for the blank and three for 元 in
            // UTF-8.
            const auto& [label, value] = entries[i];
            // A figure in 元 is a cell beside its unit; an end or a month is one cell.
            const std::vector<std::string> expected =
                value.ends_with(" 元") ? std::vector<std::string>{label, value.substr(0, value.size() - 4), "元"}
                                       : std::vector<std::string>{label, value};
            EXPECT_EQ(records[1 + i], expected);
        }
        EXPECT_TRUE(records[10].empty()) << "an empty line between the plan's summary and the loan's";

        // Below it, the file a schedule of those lines makes without one.
        const std::string alone = path("原样.csv");
        // The same plan is written again without the leading block, to compare everything from
        // record 11 on.
        ASSERT_EQ(exporting::writeCsvFile(QString::fromStdString(alone), plan->headLines(), plan.get()).outcome,
                  Outcome::Written);
        const Records without = readWithPython(alone);
        EXPECT_EQ(Records(records.begin() + 11, records.end()), without);
        // Six lines of summary, the empty line, the header, then one record for each line of the
        // plan, event lines included.
        ASSERT_EQ(without.size(), 6 + 1 + 1 + static_cast<std::size_t>(plan->rowCount()));
        int events = 0;
        for (std::int64_t i = 0; i < plan->rowCount(); ++i) {
            const std::string line = plan->rowLine(i);
            // An event line must stay whole although it has blanks in it, while a month's row is
            // split at its blanks. The plan itself says which kind line i is.
            const bool event = plan->lineAt(i).event.has_value();
            events += event;
            EXPECT_EQ(without[8 + static_cast<std::size_t>(i)], event ? std::vector<std::string>{line} : words(line))
                << line;
        }
        // Without this count the loop above would also pass on a plan that lost its events.
        EXPECT_EQ(events, 3);
    }
}

TEST_F(CsvFileTest, APlanWithARepeatGivesEachEventRecordItsRowsPartAndRepeat) {
    for (const std::string separator : {".", ","}) {
        SCOPED_TRACE("separator " + separator);
        // The first event starts in month 12 and comes back every 12 months up to month 60, so it
        // falls in 12, 24, 36, 48 and 60. The part of the loan is left empty there and for the
        // rate change, yet is expected to be filled in in their records.
        const auto plan = export_testing::planOf(calc::Pane::Memo2, separator, "270000", "30", "3.87",
                                                 {{"12", "提前还款", "20000", "减少月供", "", "12", "60"},
                                                  {"13", "利率调整", "4.5", ""},
                                                  {"24", "提前还款", "1000.5", "缩短期限", "商业贷款"}});
        const auto lines = calc::planRecordLines(plan);
        // A plan with a repeat gets an object of its own for its record lines. At the end of this
        // test, a plan without one gets itself back.
        ASSERT_NE(lines.get(), plan.get());
        const std::string file = path("每年.csv");
        const auto result = exporting::writeCsvFile(QString::fromStdString(file), plan->headLines(), lines.get());
        ASSERT_EQ(result.outcome, Outcome::Written) << result.message.toStdString();
        EXPECT_EQ(exporting::estimateCsvBytes(plan->headLines(), lines.get()), result.bytes);
        const Records records = readWithPython(file);
        // The added cells widen the event records but add none, so the count is still that of the
        // plan's own lines.
        ASSERT_EQ(records.size(), 6 + 1 + 1 + static_cast<std::size_t>(plan->rowCount()));
        std::vector<std::vector<std::string>> events;
        for (std::int64_t i = 0; i < plan->rowCount(); ++i) {
            const std::string line = plan->rowLine(i);
            const auto& record = records[8 + static_cast<std::size_t>(i)];
            // A month's row has no added cells. It is compared here and left out of the event
            // list.
            if (!plan->lineAt(i).event) {
                EXPECT_EQ(record, words(line));
                continue;
            }
            // The sentence as the pane shows it, then its row's part, interval and last month.
            ASSERT_EQ(record.size(), 4u) << line;
            EXPECT_EQ(record[0], line);
            // Keeps just the start of the sentence, up to the month: "—— 第 12 期 …" becomes "—— 第
            // 12". The full text was compared on the line before.
            events.push_back({record[0].substr(0, record[0].find(" 期")), record[1], record[2], record[3]});
        }
        // Seven records: five from the repeat and two single events. In month 24 the repeat comes
        // before the single event, as in the plan's own list. Single events leave the interval and
        // the last month empty.
        const std::vector<std::vector<std::string>> expected = {
            {"—— 第 12", "商业贷款", "12", "60"}, {"—— 第 13", "商业贷款", "", ""},
            {"—— 第 24", "商业贷款", "12", "60"}, {"—— 第 24", "商业贷款", "", ""},
            {"—— 第 36", "商业贷款", "12", "60"}, {"—— 第 48", "商业贷款", "12", "60"},
            {"—— 第 60", "商业贷款", "12", "60"}};
        EXPECT_EQ(events, expected);
        // Each line read on its own is the one read in order.
        for (std::int64_t i = 0; i < plan->rowCount(); ++i) {
            std::string inOrder;
            // Each pass overwrites the string, so it ends up holding line i, the last one read.
            // Reading from the start every time is quadratic, which is fine for a plan of a few
            // hundred lines.
            lines->readLines(0, i + 1, [&](std::string_view line) { inOrder = line; });
            ASSERT_EQ(lines->rowLine(i), inOrder) << i;
            // The size counts bytes, and a Chinese character takes three of them in UTF-8, hence
            // the factor.
            ASSERT_LE(static_cast<std::int64_t>(inOrder.size()), lines->maxRowLength() * 3) << inOrder;
        }
    }
    // Without a repeat the lines are the plan's own, and so the file is.
    const auto once = export_testing::planOf(calc::Pane::Memo1, ".", "270000", "30", "3.87",
                                             {{"12", "提前还款", "20000", "减少月供", "商业贷款"}});
    EXPECT_EQ(calc::planRecordLines(once).get(), once.get());
}

TEST_F(CsvFileTest, TheEstimateOfAScheduleTooLongToMeasureIsCloseToTheFile) {
    const auto run = runOf(calc::Pane::Memo1, ".", "300000", "20000", "4.9");  // 240,000 rows, sampled
    const std::string file = path("estimate.csv");
    const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get());
    ASSERT_EQ(result.outcome, Outcome::Written);
    const std::int64_t estimate = exporting::estimateCsvBytes(run.lines, run.rows.get());
    // The estimate may be off by 2 percent of the real size in either direction, as it comes from
    // a sample of the rows.
    EXPECT_NEAR(static_cast<double>(estimate), static_cast<double>(result.bytes), 0.02 * result.bytes);
}

TEST_F(CsvFileTest, AFailedOrCancelledWriteLeavesNoPartialFileAndTheOldOneIntact) {
    // 108,000 rows over 16,384 make 6.6, so seven chunks. Each case stops well before the last
    // one, with part of the file already written.
    const auto run = runOf(calc::Pane::Memo2, ".", "270000", "9000", "3.87");  // 108,000 rows: 7 chunks
    const std::string file = path("等额本金还款明细.csv");
    struct Case {
        const char* name;
        exporting::CsvProgress progress;
        exporting::CsvWrite write;
        Outcome outcome;
    };
    // Shared by reference with the one case that counts its writes. It is not set back between
    // cases, so a second case using it would start from the wrong number.
    int writes = 0;
    // Cancelling takes effect at the second report: 16,384 is below 2 × 16,384, so the export goes
    // on, while 32,768 is not, so it stops. An empty progress or write function leaves that step
    // at its default.
    const Case cases[] = {
        {"cancel after two chunks",
         [](std::int64_t written, std::int64_t) { return written < 2 * 16384; },
         {},
         Outcome::Cancelled},
        {"write error in the third chunk",
         {},
         [&writes](QIODevice& device, const char* data, qint64 size) -> qint64 {
             // The first three writes go through whole and the fourth fails.
             if (++writes < 4) return device.write(data, size);
             device.write(data, size / 2);  // part of it reached the disk
             return -1;
         },
         Outcome::Failed},
        {"disk full: the device writes part of the chunk",
         {},
         [](QIODevice& device, const char* data, qint64 size) { return device.write(data, size / 3); },
         Outcome::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, so that damage done by one case cannot show up in the
        // next.
        writeOld(file);
        const auto result =
            exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get(), c.progress, c.write);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(contents(file), kOld);
        // The old file must be the only entry: data goes somewhere else until the export has
        // succeeded.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("等额本金还款明细.csv")}) << "no temporary file is left";
        // Only failures are held to a message; for a cancelled export the outcome is all that is
        // checked.
        if (c.outcome == Outcome::Failed) {
            EXPECT_TRUE(result.message.startsWith(QStringLiteral("写入文件"))) << result.message.toStdString();
            EXPECT_TRUE(result.message.contains(QString::fromStdString(file)));
        }
    }
}

TEST_F(CsvFileTest, AShortWriteSaysTheDiskIsFullWithTheSystemsCauseAndTheSizeNeeded) {
    const auto run = runOf(calc::Pane::Memo1, ".", "270000", "3000", "3.87");  // 36,000 rows: 3 chunks
    const std::string file = path("满.csv");
    // Worked out by the same functions the message is expected to use, so the two texts match to
    // the character.
    const QString needed = exporting::sizeText(exporting::estimateCsvBytes(run.lines, run.rows.get()));
    // Takes the system's wording from the standard library, since it differs between platforms and
    // must not be spelled out here.
    auto text = [](std::errc cause) { return QString::fromStdString(std::make_error_code(cause).message()); };
    struct Case {
        const char* name;
        int cause;  // errno as the short write leaves it
        QString reason;
        // Whether the message should speak of a full disk and give the size needed; both go
        // together.
        bool full;
    };
    // An errno of 0 or one unrelated to disk space is read as a full disk, the usual reason for a
    // short write. A used up quota counts as full but keeps its own wording. A file size limit
    // does not count as full, because freeing space would not help. EDQUOT has no std::errc name,
    // so its text comes from the category.
    const Case cases[] = {
        {"no cause given: a full disk", 0, text(std::errc::no_space_on_device), true},
        {"a stale cause is not the write's", EAGAIN, text(std::errc::no_space_on_device), true},
        {"the quota used up", EDQUOT, QString::fromStdString(std::generic_category().message(EDQUOT)), true},
        {"the file system's largest file", EFBIG, text(std::errc::file_too_large), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeOld(file);
        // Declared inside the loop so that each case counts from zero.
        int writes = 0;
        const exporting::CsvWrite shortOnTheThird = [&](QIODevice& device, const char* data, qint64 size) {
            // Two writes go through whole and the third takes half of its bytes. The result is a
            // count, not -1, so the export has to notice the shortfall by comparing sizes.
            const qint64 taken = device.write(data, ++writes < 3 ? size : size / 2);
            // Set after the device's own write, which could otherwise change errno again. It is
            // set on the whole writes as well, where it must be ignored.
            errno = c.cause;
            return taken;
        };
        const auto result =
            exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get(), {}, shortOnTheThird);
        ASSERT_EQ(result.outcome, Outcome::Failed);
        const std::string message = result.message.toStdString();
        EXPECT_TRUE(result.message.startsWith(QStringLiteral("写入文件“%1”").arg(QString::fromStdString(file))))
            << message;
        EXPECT_TRUE(result.message.contains(c.reason)) << message;
        EXPECT_EQ(result.message.contains(QStringLiteral("磁盘已满")), c.full) << message;
        EXPECT_EQ(result.message.contains(needed), c.full) << message;
        // This is QIODevice's default text when no error was set, as happens when a write is short
        // without failing.
        EXPECT_FALSE(result.message.contains(QStringLiteral("Unknown error"))) << message;
        EXPECT_EQ(contents(file), kOld);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("满.csv")}) << "no temporary file is left";
    }
}

TEST_F(CsvFileTest, AFailureOnAnyThreadOfTheExportEndsInItsMessageWithTheOldFileKept) {
    const auto run = runOf(calc::Pane::Memo2, ".", "270000", "9000", "3.87");  // 108,000 rows: 7 chunks
    const std::string file = path("等额本金还款明细.csv");
    const QString unavailable =
        QString::fromStdString(std::make_error_code(std::errc::resource_unavailable_try_again).message());
    // Makes a thread starter whose call number `failing` throws, as std::thread does when the
    // system has no thread to give. The count sits behind a shared pointer because std::function
    // copies what it holds, and the copies must go on counting together. It is atomic in case
    // threads are started from more than one thread.
    auto failingStart = [](int failing) -> exporting::StartThread {
        return [failing, starts = std::make_shared<std::atomic<int>>(0)](std::function<void()> body) {
            if (++*starts == failing)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        };
    };
    struct Case {
        const char* name;
        exporting::StartThread start;
        std::function<void()> fail;  // thrown by a formatter at row 50,000
        QString says;
    };
    // Each case breaks one thing: either the start of a thread or the formatting of a row. An
    // exception leaving a thread's function would end the whole program, so a fault in a formatter
    // has to be carried over to the caller and become its message.
    const Case cases[] = {
        {"no formatting thread starts", failingStart(1), {}, unavailable},
        {"a formatter runs out of memory", {}, [] { throw std::bad_alloc(); }, QStringLiteral("内存不足")},
        {"a formatter meets any other fault",
         {},
         [] { throw std::runtime_error("checkpoint lost"); },
         QStringLiteral("checkpoint lost")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeOld(file);
        // Row 50,000 lies in the fourth chunk, which covers rows 49,152 to 65,535, so the fault
        // comes in the middle of the work. Where a case has no fault, an empty lambda stands in,
        // because calling an empty std::function would throw by itself.
        const export_testing::FailingRows rows(
            *run.rows, 50'000, c.fail ? c.fail : [] {});
        const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, &rows, {}, {}, c.start);
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_TRUE(result.message.contains(c.says)) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromStdString(file))) << result.message.toStdString();
        // A fault in a thread must leave the folder just as a failed write does.
        EXPECT_EQ(contents(file), kOld);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("等额本金还款明细.csv")}) << "no temporary file is left";
    }
}

TEST_F(CsvFileTest, FiguresInExponentFormStayWholeInOneCellInEveryColumn) {
    // Figures from 10^18 up in every column of the summary and the rows,
    // negative ones too, under each kind of separator.
    struct Case {
        calc::Pane pane;
        const char* loan;
        const char* oneOff;
        const char* monthly;
    };
    // The second case turns every amount negative, so a minus sign comes before the digits and the
    // exponent alike.
    const Case cases[] = {
        {calc::Pane::Memo1, "1e21", "1e20", "1e19"},
        {calc::Pane::Memo2, "-1e21", "-1e20", "-1e19"},
    };
    for (const Case& c : cases) {
        // The third separator is two bytes long in UTF-8, so code that treats a separator as a
        // single char would split figures here.
        for (const std::string separator : {".", ",", "\xD9\xAB"}) {
            SCOPED_TRACE(std::string(c.loan) + " under " + separator);
            const auto run = runOf(c.pane, separator, c.loan, "2", "3.87", c.oneOff, c.monthly);
            const std::string file = path("exponent.csv");
            const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get());
            ASSERT_EQ(result.outcome, Outcome::Written) << result.message.toStdString();
            const Records records = readWithPython(file);
            // Two years give 24 rows, so the file has 7 + 1 + 24 = 32 records.
            ASSERT_EQ(records.size(), 7 + 1 + static_cast<std::size_t>(run.rows->rowCount()));
            // Each summary line keeps its shape (labels, figures, units: a
            // figure cut at its E would add cells), and its cells are the
            // line's text, blanks aside.
            const std::size_t shape[] = {6, 3, c.pane == calc::Pane::Memo1 ? 3u : 6u, 6};
            // Counted over all four summary lines together, as not each of them needs a figure
            // this large.
            std::size_t exponents = 0;
            for (std::size_t i = 1; i < 5; ++i) {
                // With blanks taken out on both sides, joining the cells must give the line back:
                // no text may be lost, added or moved between cells.
                std::string text = run.lines[i], joined;
                std::erase(text, ' ');
                for (const std::string& cell : records[i]) {
                    joined += cell;
                    exponents += cell.find('E') != std::string::npos;
                }
                EXPECT_EQ(records[i].size(), shape[i - 1]) << run.lines[i];
                EXPECT_EQ(joined, text);
            }
            EXPECT_GE(exponents, 3u) << "the summary has figures in exponent form";
            // Compares the cells with the rows' own text; the loop after it makes sure that this
            // text really has exponents in columns 1 to 5.
            expectRows(records, 7, *run.rows);
            for (std::size_t column = 1; column < 6; ++column)
                EXPECT_NE(records[8][column].find('E'), std::string::npos)
                    << "column " << column << " of the first row";
        }
    }
}

TEST_F(CsvFileTest, ATargetThatCannotBeCreatedIsAFailureNamingIt) {
    const auto run = runOf(calc::Pane::Memo1, ".", "1000", "1", "12");
    // The folder does not exist and the export is not expected to make it, so the failure comes
    // before any row is written.
    const std::string file = path("no such folder/明细.csv");
    const auto result = exporting::writeCsvFile(QString::fromStdString(file), run.lines, run.rows.get());
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("无法创建文件“"))) << result.message.toStdString();
    // Nothing may be left behind in the parent folder either.
    EXPECT_TRUE(entries().isEmpty());
}

TEST(CsvSizes, MessagesNameBothSizesAndTheLargeFileQuestionItsSize) {
    // The units are powers of 1000, with one decimal above bytes. 999,960 would round to 1000.0
    // KB, so it moves up to 1.0 MB: the unit has to be chosen with the rounding in mind.
    EXPECT_EQ(exporting::sizeText(532), QStringLiteral("532 字节"));
    EXPECT_EQ(exporting::sizeText(48'249), QStringLiteral("48.2 KB"));
    EXPECT_EQ(exporting::sizeText(999'960), QStringLiteral("1.0 MB"));
    EXPECT_EQ(exporting::sizeText(118'111'600'000), QStringLiteral("118.1 GB"));

    // A file that fits exactly is not refused.
    EXPECT_TRUE(exporting::spaceRefusal(1000, 1000).isEmpty());
    EXPECT_TRUE(exporting::spaceRefusal(1000, -1).isEmpty()) << "unknown free space does not refuse";
    // Takes the size needed first and the free space second; the message must give both.
    const QString refusal = exporting::spaceRefusal(118'111'600'000, 2'500'000'000);
    EXPECT_TRUE(refusal.contains(QStringLiteral("118.1 GB")) && refusal.contains(QStringLiteral("2.5 GB")))
        << refusal.toStdString();
    EXPECT_TRUE(exporting::largeFileQuestion(150'000'000).contains(QStringLiteral("150.0 MB")));
}

TEST(CsvRecords, FieldsAreQuotedOnlyWhenRfc4180AsksAndQuotesAreDoubledOnBothPaths) {
    struct Case {
        std::vector<std::string_view> fields;
        std::string record;
    };
    // A comma, a quote, a line feed or a carriage return puts a field in quotes, and a quote
    // inside is doubled, so a field of one quote becomes four. The two-byte separator needs no
    // quotes, and no fields at all give a bare line end.
    const Case cases[] = {
        {{"1", "2.50"}, "1,2.50\r\n"},
        {{"1", "2,50"}, "1,\"2,50\"\r\n"},
        {{"a\"b", "c\nd", "e\rf"}, "\"a\"\"b\",\"c\nd\",\"e\rf\"\r\n"},
        {{"-1,5E20",
          "1\xD9\xAB"
          "5E20",
          "\""},
         "\"-1,5E20\",1\xD9\xAB"
         "5E20,\"\"\"\"\r\n"},
        {{}, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        // The head's records, from their fields.
        std::string out = "x";
        exporting::appendRecord(out, c.fields.data(), c.fields.size());
        // The "x" put in beforehand shows that the record is appended and that earlier contents
        // stay.
        EXPECT_EQ(out, "x" + c.record);
        // A row's record, from the fields laid out as a line with blanks.
        std::string line = "  ";
        // Blanks before, between and after the fields must not create cells. The line feed and
        // carriage return in one case belong to their fields, so the row is to be split at blanks
        // only.
        for (std::string_view field : c.fields) line.append(field).append("   ");
        std::string row = "x";
        exporting::appendRowRecord(row, line);
        EXPECT_EQ(row, "x" + c.record) << "the rows' path";
    }
    // One empty field is an empty line, as RFC 4180 reads one (its record is
    // one field, which may be empty) and as a spreadsheet shows it: an empty
    // row. Two are told apart by their comma.
    const std::string_view one[] = {""}, two[] = {"", ""};
    std::string out;
    exporting::appendRecord(out, one, 1);
    EXPECT_EQ(out, "\r\n");
    // Goes on in the same string, so the result below holds both records.
    exporting::appendRecord(out, two, 2);
    EXPECT_EQ(out, "\r\n,\r\n");
    // Only a header: no summary, so no empty line before it.
    EXPECT_EQ(exporting::csvHead({calc::lines::kColumnHeader}),
              "\xEF\xBB\xBF期数,还款额,利息,累计利息,剩余本金,累积公积金\r\n");
}

}  // namespace

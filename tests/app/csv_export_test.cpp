// Exporting from the window: the record of what the last runs wrote, the
// menu entry with its dialogs, waits, refusals, failures and cancels.
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <new>
#include <system_error>
#include <thread>

#include "app/csv_export.h"
#include "app/pane_schedules.h"
#include "app/schedule_runner.h"
#include "app/widget_fields.h"
#include "calc/schedule_lines.h"
#include "export/csv_file.h"
#include "exported_runs.h"
#include "pane/schedule_pane.h"
#include "window_fixture.h"

namespace {

using calc::Pane;
using export_testing::contents;
using export_testing::readWithPython;
using export_testing::words;
using Records = std::vector<std::vector<std::string>>;

// The lines a record stands for, as the pane's text has them.
QStringList recordedLines(const app::PaneSchedules::Schedule& schedule) {
    QStringList lines;
    for (const std::string& line : schedule.lines) lines << QString::fromStdString(line);
    // The rows are held apart from the leading lines and turned into text on request. A record
    // without rows, such as one emptied by a failed run, contributes only its lines.
    if (schedule.rows)
        schedule.rows->readLines(0, schedule.rows->rowCount(),
                                 [&](std::string_view line) { lines << QString::fromUtf8(line.data(), line.size()); });
    return lines;
}

QStringList paneLines(const pane::SchedulePane& pane) {
    QStringList lines = pane.toPlainText().split(QLatin1Char('\n'));
    // A text that ends in a line feed splits into one empty piece too many: "a\nb\n" must count as
    // two lines to compare with the record.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

std::string joined(const QStringList& lines) { return lines.join(QLatin1Char('\n')).toStdString(); }

class CsvExportTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        app::CsvExportSeams seams;
        seams.chooseTarget = [this](QWidget*, const QString& suggested) {
            suggested_ << suggested;
            // Runs at the moment the export asks for a file, letting a test see what the record
            // holds just then.
            if (onChoose) onChoose();
            return target_;
        };
        seams.confirm = [this](QWidget*, const QString& question) {
            questions_ << question;
            return answer_;
        };
        seams.tell = [this](QWidget*, const QString& message) { told_ << message; };
        seams.availableBytes = [this](const QString&) { return available_; };
        // -1 is how a QIODevice reports a failed write, so the export meets the failure in its
        // usual form.
        seams.write = [this](QIODevice& file, const char* data, qint64 size) -> qint64 {
            return failWrites_ ? -1 : file.write(data, size);
        };
        seams.startThread = [this](std::function<void()> body) {
            // Starts are counted from 1, so a failStart_ of 0 never matches and every thread
            // starts. The error thrown is the one std::thread itself raises when the system has no
            // thread to give.
            if (++starts_ == failStart_)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(body));
        };
        seams.progressShown = [this](std::int64_t written, std::int64_t) {
            // Waits until something has been written, so that the cancel interrupts a write under
            // way. It clicks the dialog's real button, taking the same path as a user.
            if (written > 0 && cancelOnProgress_)
                if (auto* dialog = form().findChild<QProgressDialog*>())
                    if (auto* cancel = dialog->findChild<QPushButton*>()) cancel->click();
        };
        previous_ = app::replaceCsvExportSeams(std::move(seams));
        target_ = dir_.filePath(QStringLiteral("明细.csv"));
    }
    void TearDown() override {
        app::replaceCsvExportSeams(std::move(previous_));
        WindowTest::TearDown();
    }

    // Takes the menu's own path. Triggering returns once the export is over, waiting included, so
    // callers can check files and messages straight away. A failed ASSERT here leaves only this
    // helper, not the calling test.
    void exportPane(Pane pane) {
        const QList<QAction*> actions = app::makeExportActions(form(), pane);
        ASSERT_EQ(actions.size(), 1);
        EXPECT_EQ(actions[0]->text(), QStringLiteral("导出为 CSV 文件…"));
        actions[0]->trigger();
        delete actions[0];
    }
    const app::PaneSchedules::Schedule& recorded(Pane pane) { return form().paneSchedules().schedule(pane); }
    void writeOld() { std::ofstream(target_.toStdString(), std::ios::binary) << kOld; }
    // Hidden files are listed too, so a temporary file left behind by an export would show up.
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    // Written in binary with its own line ending, so that a later comparison detects any change to
    // the bytes.
    static constexpr const char* kOld = "old\r\n";
    QTemporaryDir dir_;
    QString target_;
    QStringList suggested_, questions_, told_;
    std::function<void()> onChoose;
    bool answer_ = true;
    bool failWrites_ = false;
    int starts_ = 0, failStart_ = 0;  // the thread start that fails (from 1), counted over an export
    bool cancelOnProgress_ = false;
    // At -1 the exports in these tests are not refused for lack of space; a small figure such as
    // 1000 makes one refuse.
    std::int64_t available_ = -1;
    app::CsvExportSeams previous_;
};

TEST_F(CsvExportTest, TheRecordIsWhatTheLastRunShowedWhateverTheUserTypedOrARunLeftUnshown) {
    QSignalSpy changes(&form().paneSchedules(), &app::PaneSchedules::changed);
    caretToEnd(form().Edit1);
    type(form().Edit1, QStringLiteral("0"));
    // Seven lines come before the monthly rows, and ten years give 120 rows.
    ASSERT_EQ(recorded(Pane::Memo1).lines.size(), 7u);
    ASSERT_EQ(recorded(Pane::Memo1).rows->rowCount(), 120);
    EXPECT_EQ(joined(recordedLines(recorded(Pane::Memo1))), joined(paneLines(*form().Memo1)));
    // One keystroke means one run and one signal, which names the pane whose record changed.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<Pane>(), Pane::Memo1);

    // The user's edits are the pane's, not the record's.
    const QStringList shown = recordedLines(recorded(Pane::Memo1));
    form().Memo1->setPlainText(QStringLiteral("edited"));
    EXPECT_EQ(joined(recordedLines(recorded(Pane::Memo1))), joined(shown));

    // A run that ends with an error box shows its lines and the rows before
    // the faulty one.
    form().Edit7->setText(QStringLiteral("1.5e308"));
    form().Edit8->setText(QStringLiteral("1e307"));
    ASSERT_FALSE(recorder_.boxes.empty());
    const QStringList failed = recordedLines(recorded(Pane::Memo1));
    EXPECT_EQ(joined(failed), joined(paneLines(*form().Memo1)));
    EXPECT_GT(recorded(Pane::Memo1).rows->rowCount(), 0);
    EXPECT_LT(recorded(Pane::Memo1).rows->rowCount(), 120);

    // A run that runs out of memory as its rows reach the pane leaves the
    // pane empty; so is the record, and the other pane keeps its own.
    const QStringList right = recordedLines(recorded(Pane::Memo2));
    {
        const app::WriteHook previous = app::replaceWriteHook([](app::WindowWrite write) {
            static int seen = 0;
            // The first seven pane writes are the lines above the rows, so the eighth falls where
            // the rows begin. Testing for equality makes the failure happen once only.
            if (write == app::WindowWrite::PaneLine && ++seen == 8) throw std::bad_alloc();
        });
        form().Edit16->setText(QStringLiteral("2700"));
        // Put back before the checks, so that nothing after this block can meet the failing hook.
        app::replaceWriteHook(previous);
    }
    EXPECT_TRUE(recorded(Pane::Memo2).lines.empty());
    EXPECT_FALSE(recorded(Pane::Memo2).rows);
    EXPECT_EQ(form().Memo2->lineCount(), 0);
    // The right pane's record did hold something earlier, so its emptiness is the failed run's
    // doing.
    EXPECT_FALSE(right.isEmpty());
    EXPECT_EQ(joined(recordedLines(recorded(Pane::Memo1))), joined(failed));
}

TEST_F(CsvExportTest, EachPaneExportsItsLastRunUnderEitherSeparatorCellForCell) {
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma" : "full stop");
        if (comma) {
            form().setLocale(QLocale(QLocale::German, QLocale::Germany));
            // The stored rates are written with a full stop and do not parse under a comma, so
            // both must be retyped. The amounts stay at 270001 from the first pass, which lets
            // both passes expect the same figure.
            form().Edit3->setText(QStringLiteral("3,87"));
            form().Edit18->setText(QStringLiteral("3,87"));
        } else {
            form().Edit1->setText(QStringLiteral("270001"));
            form().Edit16->setText(QStringLiteral("270001"));
        }
        for (const Pane pane : {Pane::Memo1, Pane::Memo2}) {
            pane::SchedulePane& shown = pane == Pane::Memo1 ? *form().Memo1 : *form().Memo2;
            // With the pane's text replaced, correct figures in the file can only have come from
            // the record.
            shown.setPlainText(QStringLiteral("edited by the user"));
            suggested_.clear();
            exportPane(pane);
            ASSERT_EQ(suggested_.size(), 1);
            EXPECT_TRUE(suggested_[0].endsWith(pane == Pane::Memo1 ? QStringLiteral("/等额本息还款明细.csv")
                                                                   : QStringLiteral("/等额本金还款明细.csv")));
            EXPECT_TRUE(told_.isEmpty()) << told_.join(QLatin1Char('\n')).toStdString();

            const std::string bytes = contents(target_.toStdString());
            // The file opens with the UTF-8 byte order mark, by which spreadsheet programs
            // recognise the encoding of the Chinese text.
            EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF"));
            // The decimal comma is also the CSV separator, so an unquoted 270001,00 would be read
            // as two cells. With a full stop this text cannot occur at all.
            EXPECT_EQ(bytes.find("\"270001,00\"") != std::string::npos, comma) << "figures with a comma are quoted";
            const Records records = readWithPython(target_.toStdString());
            const auto& schedule = recorded(pane);
            // Six records, an empty one and the column header come before the rows, so row i is
            // record 8 + i. The empty record is one more than the pane shows.
            ASSERT_EQ(records.size(), 6 + 1 + 1 + static_cast<std::size_t>(schedule.rows->rowCount()));
            EXPECT_EQ(records[1][1], comma ? "270001,00" : "270001.00");
            EXPECT_TRUE(records[6].empty());
            EXPECT_EQ(records[7], words(calc::lines::kColumnHeader));
            for (std::int64_t i = 0; i < schedule.rows->rowCount(); ++i)
                ASSERT_EQ(records[8 + static_cast<std::size_t>(i)], words(schedule.rows->rowLine(i))) << i;
        }
    }
}

TEST_F(CsvExportTest, RefusalsFailuresAndCancelsLeaveTheOldFileAndNoOther) {
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("0"));  // 100 years
    // Taken before the exports because the refusal has to quote this very size beside the space
    // available.
    const std::int64_t estimate =
        exporting::estimateCsvBytes(recorded(Pane::Memo1).lines, recorded(Pane::Memo1).rows.get());
    writeOld();

    available_ = 1000;
    exportPane(Pane::Memo1);
    ASSERT_EQ(told_.size(), 1);
    EXPECT_TRUE(told_[0].contains(exporting::sizeText(estimate))) << told_[0].toStdString();
    EXPECT_TRUE(told_[0].contains(QStringLiteral("1.0 KB"))) << told_[0].toStdString();
    available_ = -1;

    failWrites_ = true;
    exportPane(Pane::Memo1);
    ASSERT_EQ(told_.size(), 2);
    EXPECT_TRUE(told_[1].startsWith(QStringLiteral("写入文件“"))) << told_[1].toStdString();
    failWrites_ = false;

    // An empty path is how the chooser reports a cancel. It is the user's choice, so the number of
    // messages stays at two.
    target_.clear();  // the save dialog cancelled
    exportPane(Pane::Memo1);
    EXPECT_EQ(told_.size(), 2);
    target_ = dir_.filePath(QStringLiteral("明细.csv"));

    // Checked once for all three endings: a refusal, a failed write and a cancel must each leave
    // the old bytes and no second file.
    EXPECT_EQ(contents(target_.toStdString()), kOld);
    EXPECT_EQ(files(), QStringList{QStringLiteral("明细.csv")});
    EXPECT_TRUE(questions_.isEmpty()) << "a small file is written without asking";
}

TEST_F(CsvExportTest, AThreadThatCannotStartEndsTheExportWithItsMessageAndTheWindowGoesOn) {
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));  // 10,000 years: chunks for every formatter
    // The rows are completed in the background, so the test waits for all 120,000 before
    // exporting; otherwise the export would have to wait by itself.
    ASSERT_TRUE(form().leftRuns().waitForScan());
    const QString unavailable =
        QString::fromStdString(std::make_error_code(std::errc::resource_unavailable_try_again).message());
    writeOld();
    for (const int failing : {1, 2}) {  // the worker that writes, then a formatter
        SCOPED_TRACE(failing);
        // The count must begin again for each export, or the second round would fail a different
        // thread from the one meant.
        starts_ = 0;
        failStart_ = failing;
        told_.clear();
        exportPane(Pane::Memo1);
        ASSERT_EQ(told_.size(), 1);
        EXPECT_TRUE(told_[0].contains(unavailable)) << told_[0].toStdString();
        EXPECT_TRUE(told_[0].contains(QDir::toNativeSeparators(target_))) << told_[0].toStdString();
        EXPECT_EQ(contents(target_.toStdString()), kOld);
        EXPECT_EQ(files(), QStringList{QStringLiteral("明细.csv")});
    }
    // Threads to be had again, the same export is written.
    failStart_ = 0;
    told_.clear();
    exportPane(Pane::Memo1);
    EXPECT_TRUE(told_.isEmpty()) << told_.join(QLatin1Char('\n')).toStdString();
    const std::string bytes = contents(target_.toStdString());
    // Eight line ends precede the rows: six for the leading records, one for the empty record and
    // one for the column header.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8 + 120'000);
}

TEST_F(CsvExportTest, AFileOverAHundredMegabytesIsAskedForAndItsWriteCanBeCancelled) {
    form().Edit2->setText(QStringLiteral("200000"));  // 2.4 million rows
    ASSERT_TRUE(form().leftRuns().waitForScan());
    const std::int64_t estimate =
        exporting::estimateCsvBytes(recorded(Pane::Memo1).lines, recorded(Pane::Memo1).rows.get());
    // A precondition of the test: below this limit no question would be asked and the answers set
    // here would never be used.
    ASSERT_GT(estimate, exporting::kConfirmAboveBytes);
    writeOld();

    answer_ = false;
    exportPane(Pane::Memo1);
    ASSERT_EQ(questions_.size(), 1);
    EXPECT_TRUE(questions_[0].contains(exporting::sizeText(estimate))) << questions_[0].toStdString();

    answer_ = true;
    cancelOnProgress_ = true;
    exportPane(Pane::Memo1);
    EXPECT_EQ(questions_.size(), 2);
    EXPECT_TRUE(told_.isEmpty()) << "a cancel is no failure";
    // Compared inside EXPECT_TRUE so that a failure does not print a file of over a hundred
    // megabytes.
    EXPECT_TRUE(contents(target_.toStdString()) == kOld) << "the old file was replaced";
    EXPECT_EQ(files(), QStringList{QStringLiteral("明细.csv")});
}

TEST_F(CsvExportTest, AnExportDuringAScanWaitsForItAndIsDroppedWhenSuperseded) {
    // With no time allowed per keystroke the run cannot finish its rows at once, so the scan is
    // still going when the export begins.
    form().leftRuns().setKeystrokeBudget(std::chrono::milliseconds(0));
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));  // 10,000 years
    ASSERT_TRUE(form().leftRuns().scanning());
    std::int64_t rowsWhenChosen = -1;
    onChoose = [&] { rowsWhenChosen = recorded(Pane::Memo1).rows->rowCount(); };
    exportPane(Pane::Memo1);
    // All rows were there when the file was asked for, so the wait comes before the save dialog. A
    // value of -1 would mean that it never asked.
    EXPECT_EQ(rowsWhenChosen, 120'000);
    const std::string bytes = contents(target_.toStdString());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 8 + 120'000);

    type(form().Edit2, QStringLiteral("0"));
    ASSERT_TRUE(form().leftRuns().scanning());
    // The timer can fire only when events are next handled, which happens while the export waits
    // for the scan. The new term then starts another run and supersedes the one being waited for.
    QTimer::singleShot(0, [&] { form().Edit2->setText(QStringLiteral("10")); });
    suggested_.clear();
    exportPane(Pane::Memo1);
    EXPECT_TRUE(suggested_.isEmpty()) << "the superseded export asks for no file";
}

}  // namespace

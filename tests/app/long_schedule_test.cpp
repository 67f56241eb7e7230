// Schedules too long for one keystroke: the scan goes on in a worker while the
// window stays live, the run ends when it completes, and a newer keystroke
// supersedes it. A zero keystroke budget sends any schedule beyond one slice
// of rows to the worker, so the cases stay small.
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "app/schedule_runner.h"
#include "appending_runs.h"
#include "calc/schedule_scan.h"
#include "pane/schedule_pane.h"
#include "recording_fields.h"
#include "window_fixture.h"

namespace {

using calc::Field;
using testing_support::RecordingFields;
constexpr std::int64_t K = calc::ScheduleScan::kCheckpointEvery;

class LongScheduleTest : public WorkerWindowTest {
protected:
    // The left panel's texts as the calculation reads them.
    RecordingFields leftTexts() {
        RecordingFields fields;
        for (auto [field, edit] : {std::pair{Field::Edit1, form().Edit1},
                                   {Field::Edit2, form().Edit2},
                                   {Field::Edit3, form().Edit3},
                                   {Field::Edit12, form().Edit12},
                                   {Field::Edit13, form().Edit13},
                                   {Field::Edit7, form().Edit7},
                                   {Field::Edit8, form().Edit8},
                                   {Field::Edit9, form().Edit9},
                                   {Field::Edit10, form().Edit10},
                                   {Field::Edit11, form().Edit11}})
            fields.texts[field] = edit->text().toStdString();
        return fields;
    }

    // The left panel's run over `start`, appending every row.
    static RecordingFields appendedLeftRun(RecordingFields start, std::string* message = nullptr) {
        calc::SupportReminder reminder([](const std::string&) {});
        try {
            testing_support::appendingEqualInstallment(start, calc::NumberText(), reminder);
        } catch (const calc::Exception& e) {
            if (message) *message = e.message();
        }
        return start;
    }

    static bool waitForSettled(QSignalSpy& spy) { return !spy.isEmpty() || spy.wait(60000); }

    // A loan small enough that no row line is wider than the pane, so that
    // display lines are rows.
    void smallFigures() {
        form().Edit1->setText(QStringLiteral("100"));
        form().Edit7->setText(QStringLiteral("0"));
        form().Edit8->setText(QStringLiteral("1"));
    }
};

TEST_F(LongScheduleTest, AScanBeyondTheKeystrokeEndsTheRunWhenItCompletes) {
    smallFigures();
    const int ticksBefore = form().reminderCount();
    QSignalSpy settled(&form().leftRuns(), &app::ScheduleRunner::settled);
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));  // 10000 years: 120000 rows
    const RecordingFields expected = appendedLeftRun(leftTexts());

    // Right after the keystroke: the summary and the first rows, and no tick
    // for this run yet.
    ASSERT_TRUE(form().leftRuns().scanning());
    EXPECT_EQ(form().Edit4->text().toStdString(), expected.texts.at(Field::Edit4));
    EXPECT_EQ(form().reminderCount(),
              (ticksBefore + 2) % 6);  // "100" and "1000" years completed within their keystrokes
    EXPECT_GE(form().Memo1->lineCount(), 7);

    ASSERT_TRUE(waitForSettled(settled));
    EXPECT_EQ(settled.first().at(0).toBool(), true);
    EXPECT_FALSE(form().leftRuns().scanning());
    EXPECT_EQ(form().reminderCount(), (ticksBefore + 3) % 6);
    for (Field f : {Field::Edit9, Field::Edit10, Field::Edit11, Field::Edit12, Field::Edit13})
        EXPECT_EQ(form().findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(static_cast<int>(f)))->text().toStdString(),
                  expected.texts.at(f));

    const std::vector<std::string>& lines = expected.pane(calc::Pane::Memo1);
    ASSERT_EQ(lines.size(), 7u + 120000u);
    ASSERT_EQ(form().Memo1->lineCount(), 7 + 120000);
    for (std::int64_t row : {std::int64_t{1}, K - 1, K, K + 1, 60001 + K, std::int64_t{120000}})
        EXPECT_EQ(form().Memo1->lineAt(6 + row).toStdString(), lines[6 + row]) << "row " << row;
    EXPECT_EQ(form().Memo1->lineAt(0).toStdString(), lines[0]);
}

TEST_F(LongScheduleTest, ANewerKeystrokeSupersedesTheScanWhichThenNeitherEndsNorCounts) {
    smallFigures();
    const int ticksBefore = form().reminderCount();
    QSignalSpy settled(&form().leftRuns(), &app::ScheduleRunner::settled);
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));
    ASSERT_TRUE(form().leftRuns().scanning());
    press(Qt::Key_Backspace);  // 1000 years: one slice, done within the keystroke
    EXPECT_FALSE(form().leftRuns().scanning());
    ASSERT_EQ(settled.size(), 1);
    EXPECT_EQ(settled.first().at(0).toBool(), false);
    EXPECT_EQ(form().reminderCount(), (ticksBefore + 3) % 6);  // "100", "1000", then "1000" again; not "10000"

    const RecordingFields expected = appendedLeftRun(leftTexts());
    EXPECT_EQ(form().Memo1->lineCount(), 7 + 12000);
    EXPECT_EQ(form().Memo1->lineAt(7 + 11999).toStdString(), expected.pane(calc::Pane::Memo1).back());
    // The superseded worker was joined: all it ever sent is queued by now,
    // and none of it counts.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form().reminderCount(), (ticksBefore + 3) % 6);
    for (const RecordedBox& box : recorder_.boxes) EXPECT_NE(box.icon, QMessageBox::Critical) << box.text.toStdString();
}

TEST_F(LongScheduleTest, AFaultFoundLateShowsItsBoxWhenTheScanCompletes) {
    QSignalSpy settled(&form().leftRuns(), &app::ScheduleRunner::settled);
    form().Edit8->setText(QStringLiteral("1e302"));  // the fund overflows near row 97,700
    form().Edit7->setText(QStringLiteral("1.7e308"));
    recorder_.boxes.clear();
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));
    std::string message;
    const RecordingFields expected = appendedLeftRun(leftTexts(), &message);
    ASSERT_EQ(message, "Floating point overflow");
    ASSERT_TRUE(form().leftRuns().scanning());
    EXPECT_TRUE(recorder_.boxes.empty());

    ASSERT_TRUE(waitForSettled(settled));
    ASSERT_EQ(recorder_.boxes.size(), 1u);
    EXPECT_EQ(recorder_.boxes[0].text, QStringLiteral("Floating point overflow."));
    // Figures this large make rows wrap: the pane ends with the pieces of the
    // last row before the faulty one.
    const auto& lines = expected.pane(calc::Pane::Memo1);
    const std::int64_t count = form().Memo1->lineCount();
    ASSERT_GE(count, static_cast<std::int64_t>(lines.size()));
    QString tail;
    for (std::int64_t line = count - 1; line >= 0 && tail.size() < static_cast<qsizetype>(lines.back().size()); --line)
        tail.prepend(form().Memo1->lineAt(line));
    EXPECT_EQ(tail.toStdString(), lines.back());
}

TEST_F(LongScheduleTest, APrintRequestWaitsForTheScanOrIsDroppedWithIt) {
    const int ticksBefore = form().reminderCount();
    caretToEnd(form().Edit2);
    type(form().Edit2, QStringLiteral("000"));
    ASSERT_TRUE(form().leftRuns().scanning());
    EXPECT_TRUE(form().leftRuns().waitForScan());
    EXPECT_FALSE(form().leftRuns().scanning());
    EXPECT_EQ(form().reminderCount(), (ticksBefore + 3) % 6);

    type(form().Edit2, QStringLiteral("0"));  // 100000 years
    ASSERT_TRUE(form().leftRuns().scanning());
    QTimer::singleShot(0, [&] { form().Edit2->setText(QStringLiteral("1000")); });
    EXPECT_FALSE(form().leftRuns().waitForScan());
    EXPECT_FALSE(form().leftRuns().scanning());
}

TEST_F(LongScheduleTest, ClosingTheWindowStopsTheScan) {
    caretToEnd(form().Edit17);
    type(form().Edit17, QStringLiteral("0000000"));  // 120 million years: the largest month count there is
    ASSERT_TRUE(form().rightRuns().scanning());
    form().close();
    EXPECT_FALSE(form().rightRuns().scanning());
    form_.reset();
    QCoreApplication::sendPostedEvents();  // the stopped worker was joined: whatever it sent is queued
    EXPECT_TRUE(recorder_.boxes.empty());
}

}  // namespace

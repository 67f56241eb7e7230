// The print buttons of the main window and of a plan window, after real
// calculations, printing through CUPS into the test queues
// (scripts/cups-test-server.sh).
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/form1.h"
#include "app/message_boxes.h"
#include "app/plan_comparison_run.h"
#include "app/plan_link.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_view_choice.h"
#include "app/plan_window.h"
#include "cups_capture.h"
#include "generous_wait.h"
#include "pages_by_the_rules.h"
#include "pane/schedule_pane.h"
#include "print/schedule_printer.h"

namespace {

using namespace cups_capture;

// Reads the pane as it stands at the call, so the tests that compare it with a print rely on the
// pane not changing between the click and this read.
QStringList displayLines(const pane::SchedulePane& pane) {
    QStringList lines;
    for (int i = 0; i < pane.lineCount(); ++i) lines << pane.lineAt(i);
    return lines;
}

// Each test gets its own main window, and the text of every message box goes into a list. Prints
// are found by comparing the scheduler's job numbers before and after a click.
class PrintButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Replaced before the window is built, so boxes raised during construction are recorded
        // too. The runner captures this fixture, so it has to be taken out again in TearDown.
        previousBoxRunner_ = app::replaceModalBoxRunner([this](QMessageBox& box) { boxes << box.text(); });
        form_ = std::make_unique<TForm1>();
        form_->show();
        // A field gets keyboard focus only in an active window. If this fails, the test body is
        // skipped but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    void TearDown() override {
        // The window goes first, while the recording runner is still in place for any box raised
        // as it closes.
        form_.reset();
        app::replaceModalBoxRunner(std::move(previousBoxRunner_));
    }

    // One keystroke at the end of an input field: its panel recalculates.
    void typeAtEnd(QLineEdit* edit, char key) {
        edit->setFocus(Qt::OtherFocusReason);
        // Moves the cursor to the end without selecting, so the key is appended instead of
        // replacing a selection: "30" and '0' would give "300".
        edit->end(false);
        QTest::keyClick(edit, key);
    }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Clicks `button` and returns the one document it sent to `queue`.
    CapturedJob clickAndCapture(QPushButton* button, const QString& queue) {
        // With jobs {4, 5} before the click and {4, 5, 6} after, the new one is 6. Any other job
        // submitted in between would be counted as well, so nothing else may print meanwhile.
        const std::set<int> before = jobIds();
        click(button);
        const std::vector<int> jobs = newJobs(before, jobIds());
        EXPECT_EQ(jobs.size(), 1u) << "one click, one job";
        // The count check above is not fatal, so an empty list must be caught here before front()
        // is called on it.
        if (jobs.empty()) return {};
        const std::optional<CapturedJob> job = waitForJob(queue, jobs.front());
        if (!job) ADD_FAILURE() << "job " << jobs.front() << " never reached " << queue.toStdString();
        return job.value_or(CapturedJob{});
    }

    void expectPrinted(const CapturedJob& job, const pane::SchedulePane& pane, const QString& queue) {
        // The expected pages come from the pane's present lines and the page height of `queue`, so
        // `queue` must be the one the job was printed on.
        const std::vector<QStringList> expected = pagesByTheRules(displayLines(pane), queue);
        EXPECT_EQ(pdfPageCount(job.pdfPath), static_cast<int>(expected.size()));
        EXPECT_EQ(pdfPageLines(job.pdfPath), expected);
        EXPECT_EQ(pdfTitle(job.pdfPath), QString());
    }

    // Owned here and destroyed in TearDown, not with the fixture.
    std::unique_ptr<TForm1> form_;
    QStringList boxes;

private:
    app::ModalBoxRunner previousBoxRunner_;
};

TEST_F(PrintButtons, EachButtonPrintsItsOwnPaneAndTheNextDialogOpensWithThePrinterChosenLast) {
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), defaultQueue()) << "is the CUPS fixture running?";
    typeAtEnd(form_->Edit1, '0');   // the left panel computes
    typeAtEnd(form_->Edit16, '0');  // and the right one
    // More than 80 lines make each job cross the form feed after the 80th line, so page breaks are
    // tested too.
    ASSERT_GT(form_->Memo1->lineCount(), 80);
    ASSERT_GT(form_->Memo2->lineCount(), 80);
    // If both panes held the same lines, a button that printed the wrong one would go unnoticed.
    ASSERT_NE(displayLines(*form_->Memo1), displayLines(*form_->Memo2));

    QStringList dialogPrinters;
    int dialogs = 0;
    // Stands in for the dialog: the printer name on entry is what the dialog would open with, and
    // returning false cancels. Both buttons go through this one object, so the queue chosen in the
    // second call is what the third starts with.
    form_->PrintDialog1->setDialogRunner([&](QPrinter& selection) {
        ++dialogs;
        dialogPrinters << selection.printerName();
        if (dialogs == 2) selection.setPrinterName(otherQueue());  // the right pane goes elsewhere
        return dialogs < 3;                                        // the third is cancelled
    });

    expectPrinted(clickAndCapture(form_->Button2, defaultQueue()), *form_->Memo1, defaultQueue());
    expectPrinted(clickAndCapture(form_->Button3, otherQueue()), *form_->Memo2, otherQueue());

    const std::set<int> before = jobIds();
    click(form_->Button2);
    EXPECT_EQ(jobIds(), before) << "a cancelled dialog prints nothing";

    EXPECT_EQ(dialogPrinters, (QStringList{defaultQueue(), defaultQueue(), otherQueue()}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(PrintButtons, RealPrintDialogCancelledPrintsNothingAndConfirmedPrints) {
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), defaultQueue()) << "is the CUPS fixture running?";
    typeAtEnd(form_->Edit16, '0');
    QStringList dialogNames;
    auto answer = [&](bool accept) {
        // The click does not return while the dialog is open, so the answer is queued beforehand
        // and runs in the dialog's own event loop. `accept` is copied because the parameter is
        // gone by then; `dialogNames` outlives both calls.
        QTimer::singleShot(0, [&, accept] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialogNames << dialog->objectName();
            accept ? dialog->accept() : dialog->reject();
        });
    };

    const std::set<int> before = jobIds();
    answer(false);
    click(form_->Button3);
    EXPECT_EQ(jobIds(), before);

    answer(true);
    expectPrinted(clickAndCapture(form_->Button3, defaultQueue()), *form_->Memo2, defaultQueue());
    EXPECT_EQ(dialogNames, (QStringList{"PrintDialog1", "PrintDialog1"}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(PrintButtons, APrintedPlanSaysWhatThePlanCostsAboveItsSchedule) {
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), defaultQueue()) << "is the CUPS fixture running?";
    typeAtEnd(form_->Edit1, '0');
    std::unique_ptr<QMenu> menu(form_->Memo1->createContextMenu());
    // The entry is triggered directly, without showing the menu, and is found by its text.
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
    app::PlanWindow* plan = form_->planLink().planWindow(calc::Pane::Memo1);
    ASSERT_NE(plan, nullptr);
    // A prepayment of 50000 in period 12 that shortens the term, and a rate change to 4.5 in
    // period 30, which leaves the last column empty.
    plan->events().insertEventRows(0, {{"12", "提前还款", "50000", "缩短期限"}, {"30", "利率调整", "4.5", ""}});
    ASSERT_FALSE(plan->showsStalePlan()) << plan->statusText().toStdString();
    int dialogs = 0;
    plan->printer().setDialogRunner([&](QPrinter&) {
        ++dialogs;
        return true;
    });

    // The window's name for the plan (its title bar adds the plan's file name
    // and unsaved mark around it), each figure of its summary with its label
    // as the window shows them, the comparison's entries after them (the
    // table has a prepayment; a print waits for them), and then the pane as
    // it is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan->comparison().computing(); }, testing_support::kGenerousWaitMs));
    QStringList lines{app::PlanWindow::titleFor(calc::Pane::Memo1)};
    for (const auto& [label, value] : plan->summaryTexts()) lines << label + QStringLiteral("：") + value;
    // The title and nine summary figures.
    ASSERT_EQ(lines.size(), 10);
    for (const auto& [label, value] : plan->comparison().entries())
        lines << QString::fromUtf8(label) + QStringLiteral("：") + QString::fromUtf8(value);
    ASSERT_EQ(lines.size(), 10 + 24);
    // One empty line separates the entries from the schedule. That makes 10 + 24 + 1 = 35 lines
    // above it, and they count towards the 80, so at most 45 schedule lines fit on the first page.
    lines << QString() << displayLines(plan->schedulePane());
    // Makes sure the schedule shows the prepayment, so the print is checked against the plan with
    // its events applied.
    ASSERT_TRUE(displayLines(plan->schedulePane()).join('\n').contains(QStringLiteral("—— 第 12 期 提前还款")));

    const CapturedJob job = clickAndCapture(plan->findChild<QPushButton*>(QStringLiteral("PrintPlan")), defaultQueue());
    const std::vector<QStringList> expected = pagesByTheRules(lines, defaultQueue());
    EXPECT_EQ(pdfPageLines(job.pdfPath), expected);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(PrintButtons, APrintedCombinedLoanHasAllItsEntriesAboveTheViewShown) {
    ASSERT_EQ(QPrinterInfo::defaultPrinterName(), defaultQueue()) << "is the CUPS fixture running?";
    typeAtEnd(form_->Edit16, '0');
    std::unique_ptr<QMenu> menu(form_->Memo2->createContextMenu());
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(app::PlanLink::kMenuText)) action->trigger();
    app::PlanWindow* plan = form_->planLink().planWindow(calc::Pane::Memo2);
    ASSERT_NE(plan, nullptr);
    plan->events().insertEventRows(0, {{"12", "提前还款", "50000", "缩短期限"}});
    // Gives the plan a second loan part, which raises the summary from nine figures to 27.
    plan->secondPart().setTexts(QStringLiteral("200000"), QStringLiteral("3.1"));
    ASSERT_FALSE(plan->showsStalePlan()) << plan->statusText().toStdString();
    plan->printer().setDialogRunner([](QPrinter&) { return true; });

    // In each view: the 27 entries as the window shows them, the comparison's
    // 24 of the whole loans after them, then the pane as it is.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !plan->comparison().computing(); }, testing_support::kGenerousWaitMs));
    // Only the schedule below the entries may differ between the two views; the counts of 28 and
    // 24 are checked again in each.
    for (int view : {0, 2}) {
        plan->viewChoice().box()->setCurrentIndex(view);
        QStringList lines{app::PlanWindow::titleFor(calc::Pane::Memo2)};
        for (const auto& [label, value] : plan->summaryTexts()) lines << label + QStringLiteral("：") + value;
        ASSERT_EQ(lines.size(), 28);
        for (const auto& [label, value] : plan->comparison().entries())
            lines << QString::fromUtf8(label) + QStringLiteral("：") + QString::fromUtf8(value);
        ASSERT_EQ(lines.size(), 28 + 24);
        lines << QString() << displayLines(plan->schedulePane());
        // The housing fund loan's label appears in view 0 and not in view 2, which proves that the
        // choice really changed the pane before it is printed.
        ASSERT_EQ(displayLines(plan->schedulePane()).join('\n').contains(QStringLiteral("公积金贷款：")), view == 0);
        const CapturedJob job =
            clickAndCapture(plan->findChild<QPushButton*>(QStringLiteral("PrintPlan")), defaultQueue());
        EXPECT_EQ(pdfPageLines(job.pdfPath), pagesByTheRules(lines, defaultQueue())) << view;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Needs CUPS_SERVER pointed at a scheduler without any printer; ctest runs it
// so, elsewhere it skips.
TEST_F(PrintButtons, WithoutAnyPrinterTheErrorBoxSaysSoAndNoDialogOpens) {
    // The first condition matters when neither variable is set: two empty strings would compare
    // equal and the test would run against the ordinary scheduler.
    if (emptyServer().isEmpty() || qEnvironmentVariable("CUPS_SERVER") != emptyServer())
        GTEST_SKIP() << "needs CUPS_SERVER set to the scheduler without queues";
    int dialogs = 0;
    form_->PrintDialog1->setDialogRunner([&](QPrinter&) {
        ++dialogs;
        return true;
    });

    click(form_->Button2);
    click(form_->Button3);
    // One box for each click. The box text ends in a full stop, which the printer error's own
    // message does not have.
    EXPECT_EQ(boxes, (QStringList{"There is no default printer currently selected.",
                                  "There is no default printer currently selected."}));
    EXPECT_EQ(dialogs, 0);

    // The window carries on.
    typeAtEnd(form_->Edit1, '0');
    // One keystroke gives a count of one, so the two failed prints added nothing to it.
    EXPECT_EQ(form_->reminderCount(), 1);
}

}  // namespace

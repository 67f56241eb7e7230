// Printing panes through a real CUPS scheduler into queues that keep what
// they receive (scripts/cups-test-server.sh, started by ctest).
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "cups_capture.h"
#include "fake_pane.h"
#include "pages_by_the_rules.h"
#include "print/errors.h"
#include "print/schedule_printer.h"
#include "qt_warnings.h"

namespace {

using namespace cups_capture;

// The panes' font: 11 pixels at 96 dpi, 8 points.
QFont paneFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

// Row 1 reads "001 等额本息 269000.00". Number and amount differ in each row, so a lost, doubled or
// misplaced line shows up in the comparison.
FakePane schedulePane(int count) {
    FakePane pane;
    for (int i = 1; i <= count; ++i)
        pane.lines << QStringLiteral("%1 等额本息 %2.00").arg(i, 3, 10, QChar(u'0')).arg(270000 - 1000 * i);
    return pane;
}

class CupsPrint : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so nothing is printed when the
    // default printer is not the test queue.
    void SetUp() override {
        ASSERT_FALSE(defaultQueue().isEmpty()) << "run through ctest: the CUPS fixture names the queues";
        ASSERT_EQ(QPrinterInfo::defaultPrinterName(), defaultQueue())
            << "the test queue is not the system default; is the CUPS fixture running?";
    }

    // Prints through a dialog that is confirmed as it opens, and returns the
    // document the queue kept.
    CapturedJob printAndCapture(print::SchedulePrinter& printer, const print::PaneLines& pane, const QString& queue) {
        // The job is recognised only by being new since this point, so nothing else may print to
        // the scheduler in the meantime. The second reading follows at once, which requires that
        // the scheduler knows the job by the time printPane returns.
        const std::set<int> before = jobIds();
        printer.printPane(pane, paneFont());
        const std::vector<int> jobs = newJobs(before, jobIds());
        EXPECT_EQ(jobs.size(), 1u) << "one print command, one job";
        // EXPECT_EQ records a failure but goes on, so an empty list has to be caught before
        // front(). The caller then gets a CapturedJob with an empty path and 0 copies.
        if (jobs.empty()) return {};
        const int job = jobs.front();
        // The scheduler lists a job before the queue has finished with it, hence the wait for the
        // captured files.
        const std::optional<CapturedJob> captured = waitForJob(queue, job);
        if (!captured) ADD_FAILURE() << "job " << job << " never reached " << queue.toStdString();
        return captured.value_or(CapturedJob{});
    }

    std::vector<QString> dialogPrinters;  // the printer each dialog opened with
    // Takes the place of the print dialog: it notes the printer offered, changes nothing and
    // confirms. It refers to the fixture, which outlives the printers made in the tests.
    print::SchedulePrinter::DialogRunner confirm = [this](QPrinter& printer) {
        dialogPrinters.push_back(printer.printerName());
        return true;
    };
};

TEST_F(CupsPrint, PaneLinesArriveInOrderWithTheirPageBreaksAndNoTitle) {
    const FakePane pane = schedulePane(85);
    print::SchedulePrinter printer(nullptr, confirm);
    const CapturedJob job = printAndCapture(printer, pane, defaultQueue());
    ASSERT_FALSE(job.pdfPath.isEmpty());

    EXPECT_EQ(dialogPrinters, std::vector<QString>{defaultQueue()});
    EXPECT_EQ(job.title, QString());
    // pdfTitle returns a marker text when there is no title entry, so this asks for an entry that
    // is present and empty. The line above checks the title that went with the job.
    EXPECT_EQ(pdfTitle(job.pdfPath), QString());
    EXPECT_EQ(job.copies, 1);

    // The expected pages are worked out for the same queue rather than written down here, so the
    // page breaks are compared along with the lines.
    const std::vector<QStringList> expected = pagesByTheRules(pane.lines, defaultQueue());
    EXPECT_EQ(pdfPageCount(job.pdfPath), static_cast<int>(expected.size()));
    EXPECT_EQ(pdfPageLines(job.pdfPath), expected);
}

TEST_F(CupsPrint, EmptyPanePrintsOnePageWithoutText) {
    print::SchedulePrinter printer(nullptr, confirm);
    const CapturedJob job = printAndCapture(printer, FakePane(), defaultQueue());
    EXPECT_EQ(pdfPageCount(job.pdfPath), 1);
    // One page with an empty list of lines, which is not the same as an empty list of pages.
    EXPECT_EQ(pdfPageLines(job.pdfPath), std::vector<QStringList>{QStringList()});
}

TEST_F(CupsPrint, CancelledDialogStartsNoJob) {
    int dialogs = 0;
    print::SchedulePrinter printer(nullptr, [&](QPrinter&) {
        ++dialogs;
        return false;
    });
    const std::set<int> before = jobIds();
    // Cancelling is a normal way out, not an error. The dialog count below shows that the question
    // was really asked.
    EXPECT_NO_THROW(printer.printPane(schedulePane(3), paneFont()));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(jobIds(), before);
}

TEST_F(CupsPrint, DialogOpensWithThePrinterChosenLastAndCopiesAreLeftToThePrinter) {
    print::SchedulePrinter printer(nullptr, [this](QPrinter& selection) {
        dialogPrinters.push_back(selection.printerName());
        // Only the first dialog changes the selection. The second leaves it alone, so the name
        // noted there is the one the printer object remembered.
        if (dialogPrinters.size() == 1) {
            selection.setPrinterName(otherQueue());
            selection.setCopyCount(3);
        }
        return true;
    });
    // The first print, say from the left pane, picks the other queue …
    const CapturedJob first = printAndCapture(printer, schedulePane(2), otherQueue());
    EXPECT_EQ(pdfPageCount(first.pdfPath), 1);  // sent once, the printer copies
    EXPECT_EQ(first.copies, 3);
    // … and the next, from either pane, opens with it.
    const CapturedJob second = printAndCapture(printer, schedulePane(1), otherQueue());
    EXPECT_EQ(pdfPageLines(second.pdfPath), std::vector<QStringList>{schedulePane(1).lines});
    // Each name is noted before the selection is changed, so the first is still the system
    // default.
    EXPECT_EQ(dialogPrinters, (std::vector<QString>{defaultQueue(), otherQueue()}));
}

TEST_F(CupsPrint, PrintWhileAJobIsGoingOutMeetsPrintingInProgress) {
    int dialogs = 0;
    bool confirmNested = true;
    print::SchedulePrinter printer(nullptr, [&](QPrinter&) {
        ++dialogs;
        // The first dialog belongs to the outer print and must be confirmed for a job to run at
        // all. Only the answer to the nested one varies.
        return dialogs == 1 || confirmNested;
    });
    // The window handles events while pages go out; a click on the other
    // print button arrives then.
    std::vector<std::string> nestedErrors;
    auto clickDuringTheJob = [&] {
        QTimer::singleShot(0, [&] {
            // The error has to be caught here, because Qt does not support exceptions passing
            // through its event loop. An empty string records a nested print that ended without
            // one.
            try {
                printer.printPane(schedulePane(1), paneFont());
                nestedErrors.push_back("");
            } catch (const print::EPrinter& e) {
                nestedErrors.push_back(e.message());
            }
        });
    };

    clickDuringTheJob();
    // printAndCapture also expects exactly one new job, so the refused nested print must not have
    // left one behind.
    const CapturedJob job = printAndCapture(printer, schedulePane(90), defaultQueue());
    EXPECT_EQ(nestedErrors, std::vector<std::string>{"Printing in progress"});
    // The second dialog did open: the nested print is refused after its confirmation, not before
    // the question.
    EXPECT_EQ(dialogs, 2);
    // The running job went on undisturbed.
    const int pages = pdfPageCount(job.pdfPath);
    // With a single page there would be no later page left to prove that the job went on after the
    // interruption.
    EXPECT_GE(pages, 2);
    const std::vector<QStringList> lines = pdfPageLines(job.pdfPath);
    QStringList all;
    for (const QStringList& page : lines) all << page;
    EXPECT_EQ(all, schedulePane(90).lines);

    // Cancelling that dialog is no error.
    confirmNested = false;
    // The count starts again because the runner recognises the outer print by its being dialog 1.
    dialogs = 0;
    clickDuringTheJob();
    printAndCapture(printer, schedulePane(90), defaultQueue());
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(nestedErrors.back(), "");
}

TEST_F(CupsPrint, ConfirmedPrinterWithoutDeviceSettingsIsNotSupported) {
    print::SchedulePrinter printer(nullptr, [](QPrinter& selection) {
        // What a print-to-file choice would leave: no printer device at all.
        selection.setOutputFormat(QPrinter::PdfFormat);
        return true;
    });
    const std::set<int> before = jobIds();
    try {
        printer.printPane(schedulePane(3), paneFont());
        ADD_FAILURE() << "no error";
    } catch (const print::EPrinter& e) {
        EXPECT_EQ(e.message(), "Operation not supported on selected printer");
    }
    // The error must come before anything reaches the scheduler, although the dialog was
    // confirmed.
    EXPECT_EQ(jobIds(), before);
}

TEST_F(CupsPrint, PrinterThatCannotBeOpenedForDrawingIsNotValid) {
    print::SchedulePrinter printer(nullptr, confirm);
    const std::set<int> before = jobIds();
    // Qt spools the job in the temporary directory before CUPS gets it.
    const QByteArray temp = qgetenv("TMPDIR");
    // With a directory that does not exist, the spool file cannot be created and drawing cannot
    // begin.
    qputenv("TMPDIR", "/nonexistent/pelmora-print-test");
    // Qt says why it cannot draw: that is the fault this test makes.
    const testing_support::ExpectQtWarning noSpoolFile(QStringLiteral("^QPdfPrinter: Could not open temporary file"));
    const testing_support::ExpectQtWarning noPainter(QStringLiteral("^QPainter::begin\\(\\): Returned false$"));
    try {
        printer.printPane(schedulePane(3), paneFont());
        ADD_FAILURE() << "no error";
    } catch (const print::EPrinter& e) {
        EXPECT_EQ(e.message(), "Printer selected is not valid");
    }
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing. Keeping the two apart restores the environment exactly for the tests that follow.
    if (temp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", temp);
    EXPECT_EQ(jobIds(), before);
    // A failed start must not leave the device marked as printing.
    EXPECT_FALSE(printer.device().printing());
}

// The real PrintDialog1, answered as it opens.
class RealPrintDialog : public CupsPrint {
protected:
    // Has to be called before the print command, which does not return until the dialog is closed.
    // The timer fires inside the dialog's own event loop, when it is the active modal widget.
    void answerDialog(bool accept) {
        QTimer::singleShot(0, [this, accept] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // Without a print dialog, seen keeps its defaults, so the checks on the object name
            // and the modality fail.
            if (!dialog) return;
            seen.objectName = dialog->objectName();
            seen.options = dialog->options();
            seen.modality = dialog->windowModality();
            seen.frame = dialog->frameGeometry();
            seen.area = dialog->screen()->availableGeometry();
            if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"))) {
                seen.printerChoice = printers->currentText();
                for (int i = 0; i < printers->count(); ++i) seen.printerList << printers->itemText(i);
            }
            // The answer comes last, after everything has been copied into seen, because the tests
            // look at these values when the dialog is already closed.
            accept ? dialog->accept() : dialog->reject();
        });
    }

    struct Seen {
        QString objectName;
        QAbstractPrintDialog::PrintDialogOptions options;
        Qt::WindowModality modality = Qt::NonModal;
        QRect frame;
        QRect area;
        QString printerChoice;
        QStringList printerList;
    } seen;
};

TEST_F(RealPrintDialog, OffersPrinterCopiesAndCollationOnlyAndPrintsWhenAccepted) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    // No runner is passed here, so printPane opens the real dialog instead of calling confirm.
    print::SchedulePrinter printer(&window);

    answerDialog(true);
    const CapturedJob job = printAndCapture(printer, schedulePane(2), defaultQueue());
    EXPECT_EQ(pdfPageLines(job.pdfPath), std::vector<QStringList>{schedulePane(2).lines});

    EXPECT_EQ(seen.objectName, "PrintDialog1");
    EXPECT_TRUE(seen.options.testFlag(QAbstractPrintDialog::PrintCollateCopies));
    EXPECT_TRUE(seen.options.testFlag(QAbstractPrintDialog::PrintShowPageSize));
    EXPECT_FALSE(seen.options.testFlag(QAbstractPrintDialog::PrintToFile));
    EXPECT_FALSE(seen.options.testFlag(QAbstractPrintDialog::PrintPageRange));
    EXPECT_FALSE(seen.options.testFlag(QAbstractPrintDialog::PrintSelection));
    EXPECT_FALSE(seen.options.testFlag(QAbstractPrintDialog::PrintCurrentPage));
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.printerChoice, defaultQueue());
    // The whole list is compared, so an additional entry, a missing one or a different order
    // fails.
    EXPECT_EQ(seen.printerList, QPrinterInfo::availablePrinterNames()) << "no print-to-file entry";
    // Centred across the screen, a third of the free height above.
    EXPECT_EQ(seen.frame.left() - seen.area.left(), (seen.area.width() - seen.frame.width()) / 2);
    // In an area 1000 high, a frame of 400 leaves 600 free, so 200 go above it and 400 below. The
    // division drops any remainder, and the position must match to the pixel.
    EXPECT_EQ(seen.frame.top() - seen.area.top(), (seen.area.height() - seen.frame.height()) / 3);
}

TEST_F(RealPrintDialog, RejectedStartsNoJob) {
    print::SchedulePrinter printer;
    answerDialog(false);
    const std::set<int> before = jobIds();
    printer.printPane(schedulePane(2), paneFont());
    // Shows that the dialog was open and was rejected. Otherwise an unchanged job list could also
    // mean that nothing had been asked.
    EXPECT_EQ(seen.objectName, "PrintDialog1");
    EXPECT_EQ(jobIds(), before);
}

}  // namespace

// The print commands when the system cannot offer a printer. Each suite needs
// the client pointed at a particular scheduler (CUPS_SERVER), which ctest sets
// per suite; elsewhere they skip.
#include <gtest/gtest.h>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include "cups_capture.h"
#include "fake_pane.h"
#include "print/errors.h"
#include "print/schedule_printer.h"

namespace {

QFont paneFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    return font;
}

bool clientUses(const QString& server) { return !server.isEmpty() && qEnvironmentVariable("CUPS_SERVER") == server; }

TEST(NoDefaultPrinter, IsReportedBeforeAnyDialogEveryTime) {
    if (!clientUses(cups_capture::emptyServer()))
        GTEST_SKIP() << "needs CUPS_SERVER set to the scheduler without queues";
    ASSERT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());

    int dialogs = 0;
    print::SchedulePrinter printer(nullptr, [&](QPrinter&) {
        ++dialogs;
        return true;
    });
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            printer.printPane(FakePane(), paneFont());
            ADD_FAILURE() << "no error";
        } catch (const print::EPrinter& e) {
            EXPECT_EQ(e.message(), "There is no default printer currently selected");
        }
    }
    EXPECT_EQ(dialogs, 0);
}

TEST(UnreadablePrinterList, IsASystemErrorBeforeAnyDialog) {
    if (!clientUses(qEnvironmentVariable("PELMORA_MISSING_CUPS_SERVER")) &&
        !clientUses(qEnvironmentVariable("PELMORA_STOPPED_CUPS_SERVER")))
        GTEST_SKIP() << "needs CUPS_SERVER set to a scheduler that is not there";

    int dialogs = 0;
    print::SchedulePrinter printer(nullptr, [&](QPrinter&) {
        ++dialogs;
        return true;
    });
    try {
        printer.printPane(FakePane(), paneFont());
        ADD_FAILURE() << "no error";
    } catch (const print::EOSError& e) {
        static const QRegularExpression form(QStringLiteral("^System Error\\.  Code: [1-9]\\d*\\.\\n.+$"));
        EXPECT_TRUE(form.match(QString::fromStdString(e.message())).hasMatch()) << e.message();
        // The print system's own explanation of its code, not the text of
        // whatever system call failed last.
        EXPECT_EQ(e.message(), "System Error.  Code: 1282.\nserver-error-service-unavailable");
    }
    EXPECT_EQ(dialogs, 0);
}

}  // namespace

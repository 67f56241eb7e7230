#pragma once
// What reached the test queues of the CUPS set-up (scripts/cups-test-server.sh):
// job numbers from the scheduler, documents from the capture backend, and
// their pages and text through poppler-utils.
#include <QString>
#include <QStringList>
#include <optional>
#include <set>
#include <vector>

namespace cups_capture {

// Names the test set-up passes in the environment.
QString defaultQueue();  // the system default during the tests
QString otherQueue();    // a second queue, not the default
QString emptyServer();   // socket of a scheduler without any queue

// The numbers of the jobs the system scheduler knows, finished ones included.
std::set<int> jobIds();
// Those of `now` that `before` did not have.
std::vector<int> newJobs(const std::set<int>& before, const std::set<int>& now);

struct CapturedJob {
    QString pdfPath;
    QString title;
    int copies = 0;
};

// Waits until `queue` has kept job `jobId`; nothing when it does not come.
std::optional<CapturedJob> waitForJob(const QString& queue, int jobId);

int pdfPageCount(const QString& pdfPath);
QString pdfTitle(const QString& pdfPath);
// The text of each page, each line with runs of blanks made single.
std::vector<QStringList> pdfPageLines(const QString& pdfPath);

}  // namespace cups_capture

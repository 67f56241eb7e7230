/*
 * Finds out what a print command sent to CUPS and reads it back for comparison. A caller takes the
 * job numbers before and after printing, gets the new ones from their difference, and waits until
 * the capture directory holds that job's files. The PDF is then examined by running pdfinfo and
 * pdftotext and picking their output apart. Queue names and the directory come from environment
 * variables.
 */
#include "cups_capture.h"

#include <cups/cups.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace cups_capture {

namespace {

QString fromEnvironment(const char* name) { return qEnvironmentVariable(name); }

// A program that cannot start, takes over 60 seconds or exits with an error gives an empty string,
// which the PDF functions below turn into -1, a marker text or no pages.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString readText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

QString defaultQueue() { return fromEnvironment("PELMORA_TEST_PRINTER"); }
QString otherQueue() { return fromEnvironment("PELMORA_TEST_PRINTER_2"); }
QString emptyServer() { return fromEnvironment("PELMORA_EMPTY_CUPS_SERVER"); }

// Asks for the jobs of all queues and all users. The numbers are copied out before CUPS frees its
// array.
std::set<int> jobIds() {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::set<int> ids;
    for (int i = 0; i < count; ++i) ids.insert(jobs[i].id);
    cupsFreeJobs(count, jobs);
    return ids;
}

// set_difference needs sorted input, which std::set provides. The result is ascending: {4, 5}
// before and {4, 5, 6} now give {6}.
std::vector<int> newJobs(const std::set<int>& before, const std::set<int>& now) {
    std::vector<int> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

std::optional<CapturedJob> waitForJob(const QString& queue, int jobId) {
    const QDir dir(fromEnvironment("PELMORA_CAPTURE_DIR") + u'/' + queue);
    const QString base = QStringLiteral("job-%1").arg(jobId);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The PDF is the signal that the job has arrived, so the title and copies files must be in
    // place before it appears. If they are missing, they read as an empty title and 0 copies.
    while (!dir.exists(base + ".pdf")) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return CapturedJob{dir.filePath(base + ".pdf"), readText(dir.filePath(base + ".title")),
                       readText(dir.filePath(base + ".copies")).toInt()};
}

int pdfPageCount(const QString& pdfPath) {
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(run("pdfinfo", {pdfPath}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfTitle(const QString& pdfPath) {
    // Only blanks and tabs are skipped after the colon. With \s an empty title would run on into
    // the next line and return that instead.
    static const QRegularExpression title(QStringLiteral("^Title:[ \\t]*(.*)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = title.match(run("pdfinfo", {pdfPath}));
    return match.hasMatch() ? match.captured(1) : QStringLiteral("<no title entry>");
}

std::vector<QStringList> pdfPageLines(const QString& pdfPath) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    std::vector<QStringList> pages;
    // A single page without text comes as "\f", which splits into two empty parts; dropping the
    // last leaves one page with no lines. No output at all leaves no pages.
    QStringList pageTexts = run("pdftotext", {"-layout", pdfPath, "-"}).split(u'\f');
    // pdftotext ends every page with a form feed.
    if (!pageTexts.isEmpty() && pageTexts.back().trimmed().isEmpty()) pageTexts.removeLast();
    for (const QString& text : pageTexts) {
        QStringList lines;
        for (const QString& line : text.split(u'\n')) {
            const QString simple = line.simplified();
            if (!simple.isEmpty()) lines << simple;
        }
        pages.push_back(lines);
    }
    return pages;
}

}  // namespace cups_capture

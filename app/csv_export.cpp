/*
 * Takes a schedule to a CSV file in fixed steps: refuse an empty one, ask for the target, check
 * the free space, confirm a large size, then write. The write runs in a worker thread while a
 * local event loop keeps the window live; the two share atomics for the row count, the cancelling
 * and the finish, and the result is read after the join. Questions to the user or the system go
 * first to the replaceable functions in currentSeams().
 */
#include "app/csv_export.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>
#include <atomic>
#include <thread>

#include "app/application_title.h"
#include "app/form1.h"
#include "app/panel_facts.h"
#include "app/schedule_runner.h"
#include "calc/schedule_lines.h"

namespace app {

const char* const kExportCsvText = "导出为 CSV 文件…";

namespace {

constexpr int kProgressSteps = 1000;
// The tick both moves the bar and looks for the end of the write, so it also sets roughly how late
// the window notices that end when the worker's queued quit could not be posted.
constexpr int kProgressEveryMs = 40;

CsvExportSeams& currentSeams() {
    static CsvExportSeams seams;
    return seams;
}

// Drops the single "…" character that ends the menu entry: "导出为 CSV 文件…" becomes "导出为 CSV 文件".
QString dialogTitle() { return QString::fromUtf8(kExportCsvText).chopped(1); }

QString chooseTarget(QWidget* parent, const QString& suggested) {
    if (const auto& seam = currentSeams().chooseTarget) return seam(parent, suggested);
    QFileDialog dialog(parent, dialogTitle(), suggested, QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

bool confirm(QWidget* parent, const QString& question) {
    if (const auto& seam = currentSeams().confirm) return seam(parent, question);
    QMessageBox box(QMessageBox::Question, applicationTitle(), question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("继续导出"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Enter, Esc and closing the box all
    // decline the large file.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void tell(QWidget* parent, const QString& message) {
    if (const auto& seam = currentSeams().tell) return seam(parent, message);
    QMessageBox box(QMessageBox::Warning, applicationTitle(), message, QMessageBox::NoButton, parent);
    // Keeps a message with markup characters in it, from a path for instance, from being shown as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

std::int64_t availableBytes(const QString& target) {
    if (const auto& seam = currentSeams().availableBytes) return seam(target);
    const QStorageInfo storage(QFileInfo(target).absolutePath());
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

// The folder of the last export, for the next one in the same session.
QString& lastDirectory() {
    static QString directory;
    return directory;
}

QString suggestedPath(const QString& name) {
    QString directory = lastDirectory();
    if (directory.isEmpty()) directory = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (directory.isEmpty()) directory = QDir::homePath();
    return QDir(directory).filePath(name);
}

// Lines that are nothing but column headers count as no schedule, and so do rows with a count of
// zero.
bool hasSchedule(const PaneSchedules::Schedule& schedule) {
    if (schedule.rows && schedule.rows->rowCount() > 0) return true;
    for (const std::string& line : schedule.lines)
        if (line != calc::lines::kColumnHeader) return true;
    return false;
}

// Writes in a worker thread while the window handles its events; the
// progress dialog shows once the write has taken a moment, and its cancel
// stops the worker after the chunk it is on.
exporting::CsvWriteResult writeWithProgress(QWidget* parent, const QString& target,
                                            const PaneSchedules::Schedule& schedule,
                                            const exporting::LeadingSummary& leading) {
    std::atomic<std::int64_t> written{0};
    std::atomic<bool> cancelled{false};
    // Zero when the schedule has no row data; the bar then stays at 0 and the tick skips its
    // division.
    const std::int64_t total = schedule.rows ? schedule.rows->rowCount() : 0;

    QProgressDialog dialog(QStringLiteral("正在导出 CSV 文件…"), QStringLiteral("取消"), 0, kProgressSteps, parent);
    dialog.setWindowTitle(applicationTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(ScheduleRunner::kQuietMs);
    // With these on, the dialog would reset and hide itself on reaching its maximum, while the
    // worker may still be finishing the file.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });

    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (dialog.wasCanceled()) cancelled = true;
        const std::int64_t rows = written.load();
        // Multiplying first keeps the fraction in integer arithmetic: 90 of 360 rows give 90 *
        // 1000 / 360 = 250 steps, where 90 / 360 alone would give 0.
        if (total > 0) dialog.setValue(static_cast<int>(rows * kProgressSteps / total));
        if (const auto& seam = currentSeams().progressShown) seam(rows, total);
    });
    tick.start(kProgressEveryMs);

    exporting::CsvWriteResult result;
    std::atomic<bool> finished{false};
    // Copied in the window's thread before the worker starts, so the worker does not read the
    // shared seams.
    const exporting::CsvWrite write = currentSeams().write;
    const exporting::StartThread start = currentSeams().startThread;
    // Stands in for the worker's queued quit when that could not be posted. It is connected after
    // the progress slot, so the bar is brought up to date before the loop ends here.
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (finished.load()) loop.quit();
    });
    std::thread worker;
    try {
        worker = exporting::startThread(start, [&] {
            // Threads own no widgets: the worker writes the file, and the
            // window learns that it is done at its next tick (sooner by a
            // queued call, when there is memory to queue one). writeCsvFile
            // lets nothing escape.
            result = exporting::writeCsvFile(
                target, schedule.lines, leading, schedule.rows.get(),
                [&](std::int64_t rows, std::int64_t) {
                    // Runs in the worker thread: publishes the count for the next tick, and
                    // answers false once cancelled to stop the write.
                    written = rows;
                    return !cancelled.load();
                },
                write, start);
            // Set after result is filled, because the window may leave its loop as soon as it sees
            // this.
            finished = true;
            try {
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            } catch (...) {
            }
        });
    } catch (const exporting::ThreadNotStarted& error) {
        // No worker is running here, so there is nothing to join and the loop is not entered.
        result.outcome = exporting::CsvWriteResult::Outcome::Failed;
        result.message = exporting::threadRefusal(target, error);
        return result;
    }
    loop.exec();
    // The loop also ends when the application quits: the write is then
    // cancelled, and no half file stays.
    cancelled = true;
    // The worker refers to locals of this function, result and loop among them, so it must end
    // before they go out of scope. After the join, result can be read without a lock.
    worker.join();
    return result;
}

}  // namespace

CsvExportSeams replaceCsvExportSeams(CsvExportSeams seams) {
    CsvExportSeams previous = std::move(currentSeams());
    currentSeams() = std::move(seams);
    return previous;
}

QString defaultCsvName(calc::Pane pane) { return panelFacts(pane).csvName(); }

QString exportScheduleCsv(QWidget* parent, const PaneSchedules::Schedule& shown, calc::Pane pane) {
    return exportScheduleCsv(parent, shown, defaultCsvName(pane));
}

QString exportScheduleCsv(QWidget* parent, const PaneSchedules::Schedule& shown, const QString& suggestedName,
                          const exporting::LeadingSummary& leading) {
    if (!hasSchedule(shown)) {
        tell(parent, QStringLiteral("这一栏还没有还款明细，没有可导出的内容。"));
        return {};
    }
    // A copy: a run that starts while the dialogs are open does not change
    // what this export writes.
    const PaneSchedules::Schedule schedule = shown;
    const QString target = chooseTarget(parent, suggestedPath(suggestedName));
    if (target.isEmpty()) return {};
    // Remembered once a target is chosen, even if the export is then refused, declined or fails.
    lastDirectory() = QFileInfo(target).absolutePath();

    const std::int64_t estimate = exporting::estimateCsvBytes(schedule.lines, leading, schedule.rows.get());
    // Checked before the size question, so the user is not asked to confirm a file that would then
    // be refused for lack of space.
    const QString refusal = exporting::spaceRefusal(estimate, availableBytes(target));
    if (!refusal.isEmpty()) {
        tell(parent, refusal);
        return {};
    }
    if (estimate > exporting::kConfirmAboveBytes && !confirm(parent, exporting::largeFileQuestion(estimate))) return {};

    const exporting::CsvWriteResult result = writeWithProgress(parent, target, schedule, leading);
    // Only a finished write returns the path. A cancelled one ends silently, a failed one is told
    // to the user.
    switch (result.outcome) {
        case exporting::CsvWriteResult::Outcome::Written:
            return target;
        case exporting::CsvWriteResult::Outcome::Cancelled:
            return {};
        case exporting::CsvWriteResult::Outcome::Failed:
            tell(parent, result.message);
            return {};
    }
    return {};
}

QList<QAction*> makeExportActions(TForm1& window, calc::Pane pane) {
    auto* action = new QAction(QString::fromUtf8(kExportCsvText), &window);
    action->setObjectName(panelFacts(pane).objectName("ExportCsv"));
    QObject::connect(action, &QAction::triggered, &window, [&window, pane] {
        window.dispatch([&window, pane] {
            ScheduleRunner& runs = window.runs(pane);
            // The schedule is looked up after this wait, so the export gets what the finished run
            // wrote and not what stood there at the click.
            if (!runs.waitForScan()) return;
            exportScheduleCsv(&window, window.paneSchedules().schedule(pane), pane);
        });
    });
    return {action};
}

}  // namespace app

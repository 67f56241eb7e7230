#pragma once
// Exporting a pane's schedule to a CSV file from the window: the menu entry,
// the save dialog, the size checks, the progress of a long write and the
// messages. The schedule is the last run's (PaneSchedules), not the pane's
// edited text. The writing itself (export/csv_file.h) runs in a worker thread
// while the window stays live.
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "app/pane_schedules.h"
#include "calc/fields.h"
#include "export/csv_file.h"

class QAction;
class QWidget;
class TForm1;

namespace app {

// Everything the export asks of the user and of the system. An empty member
// is the real thing; tests put in their own.
struct CsvExportSeams {
    // The save dialog: the chosen path, or an empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> chooseTarget;
    // The question before a large file: true to go on.
    std::function<bool(QWidget* parent, const QString& question)> confirm;
    // A failure or a refusal, told to the user.
    std::function<void(QWidget* parent, const QString& message)> tell;
    // Bytes free where `target` will be written; negative when unknown.
    std::function<std::int64_t(const QString& target)> availableBytes;
    exporting::CsvWrite write;
    // Starts each thread of an export: the worker that writes, and the
    // formatters it starts.
    exporting::StartThread startThread;
    // Called on the window's side between chunks, after the progress dialog
    // has been updated.
    std::function<void(std::int64_t rowsWritten, std::int64_t rowsTotal)> progressShown;
};
// Installs `seams` and returns the previous ones.
CsvExportSeams replaceCsvExportSeams(CsvExportSeams seams);

// The name the save dialog suggests: it says which method the schedule is of.
QString defaultCsvName(calc::Pane pane);

extern const char* const kExportCsvText;  // the menu entry

// Asks for a file and writes `schedule` to it, with the checks, the progress
// and the messages. Returns the file's path when it was written.
QString exportScheduleCsv(QWidget* parent, const PaneSchedules::Schedule& schedule, calc::Pane pane);
// The same for any schedule, the save dialog suggesting `suggestedName`;
// `leading`, a summary written above the schedule's head (a plan's).
QString exportScheduleCsv(QWidget* parent, const PaneSchedules::Schedule& schedule, const QString& suggestedName,
                          const exporting::LeadingSummary& leading = {});

// The export entries of a pane's context menu, owned by `window`. Triggered,
// the entry waits for the panel's running scan as printing does, is dropped
// when a newer keystroke supersedes it, and runs at the window's handler
// boundary.
QList<QAction*> makeExportActions(TForm1& window, calc::Pane pane);

}  // namespace app

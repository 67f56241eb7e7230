#pragma once
// What keeping a plan asks of the user: the save and open dialogs, the
// question before unsaved events are closed (保存 / 不保存 / 取消), and the
// message when a file cannot be written or read. The boxes run through the
// program's box runner (message_boxes.h) and the dialogs through seams, so
// tests answer them without a modal exec(). Qt's own texts (the dialogs, the
// standard buttons) come from Qt's translations.
#include <QString>
#include <functional>

#include "app/plan_file_io.h"

class QWidget;

namespace app {

extern const char* const kSavePlanText;  // "保存计划…"
extern const char* const kOpenPlanText;  // "打开计划…"
// The ending of a plan's file name.
extern const char* const kPlanFileSuffix;  // "pelplan"

// An empty member is the real thing; tests put in their own.
struct PlanFileSeams {
    // The save dialog: the chosen path, or an empty text when cancelled.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> chooseSaveTarget;
    // The open dialog, starting in `folder`: the chosen path, or empty.
    std::function<QString(QWidget* parent, const QString& folder)> chooseOpenSource;
    // The write into the temporary file.
    PlanFileWrite write;
};
// Installs `seams` and returns the previous ones.
PlanFileSeams replacePlanFileSeams(PlanFileSeams seams);
const PlanFileSeams& planFileSeams();

// The dialogs. The folder of the last file chosen is where the next starts;
// `suggestedName` is used in it when there is no file yet.
QString chooseSaveTarget(QWidget* parent, const QString& currentPath, const QString& suggestedName);
QString chooseOpenSource(QWidget* parent, const QString& currentPath);

// Unsaved events: asked over `window`, which `what` names (the file's name, or
// the plan's when it has none). Nothing chosen (the box closed some other way)
// is 取消.
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer askToSavePlan(QWidget* window, const QString& what);

// A file that could not be written or read: a warning over `window`.
void tellPlanFileFailure(QWidget* window, const QString& text);

}  // namespace app

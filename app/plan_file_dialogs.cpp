/*
 * Asks the user for plan files and for the decision about unsaved changes. Both choosers first
 * look for a seam and otherwise run a QFileDialog, and either result passes through remembered(),
 * which notes its folder for the next dialog. An empty path means that nothing was chosen. The
 * boxes show plain text, so a file name that looks like markup is shown as it is.
 */
#include "app/plan_file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "app/application_title.h"
#include "app/message_boxes.h"

namespace app {

const char* const kSavePlanText = "保存计划…";
const char* const kOpenPlanText = "打开计划…";
const char* const kPlanFileSuffix = "pelplan";

namespace {

// One set for the whole program, made at first use.
PlanFileSeams& currentSeams() {
    static PlanFileSeams seams;
    return seams;
}

// The folder of the last plan saved or opened, for the next in the session.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// Tries the current file's folder, then the last one used in this session, then the documents
// folder, and the home folder when the system names none.
QString startFolder(const QString& currentPath) {
    if (!currentPath.isEmpty()) return QFileInfo(currentPath).absolutePath();
    if (!lastFolder().isEmpty()) return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString nameFilters() {
    return QStringLiteral("还款计划 (*.%1);;所有文件 (*)").arg(QString::fromUtf8(kPlanFileSuffix));
}

// The command's text without its ellipsis.
QString titleOf(const char* command) { return QString::fromUtf8(command).chopped(1); }

// A cancelled choice is passed on without changing the folder.
QString remembered(const QString& chosen) {
    if (!chosen.isEmpty()) lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString runDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

}  // namespace

// The returned set lets a test put back what was there before it.
PlanFileSeams replacePlanFileSeams(PlanFileSeams seams) {
    PlanFileSeams previous = std::move(currentSeams());
    currentSeams() = std::move(seams);
    return previous;
}

const PlanFileSeams& planFileSeams() { return currentSeams(); }

QString chooseSaveTarget(QWidget* parent, const QString& currentPath, const QString& suggestedName) {
    // A plan with a file suggests that file's full path. A new one gets the suggested name inside
    // the start folder.
    const QString suggested = currentPath.isEmpty() ? QDir(startFolder(currentPath)).filePath(suggestedName)
                                                    : QFileInfo(currentPath).absoluteFilePath();
    if (const auto& seam = currentSeams().chooseSaveTarget) return remembered(seam(parent, suggested));
    QFileDialog dialog(parent, titleOf(kSavePlanText), suggested, nameFilters());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by Qt when the name typed has no suffix, so "loan" is saved as "loan.pelplan".
    dialog.setDefaultSuffix(QString::fromUtf8(kPlanFileSuffix));
    return remembered(runDialog(dialog));
}

QString chooseOpenSource(QWidget* parent, const QString& currentPath) {
    const QString folder = startFolder(currentPath);
    if (const auto& seam = currentSeams().chooseOpenSource) return remembered(seam(parent, folder));
    QFileDialog dialog(parent, titleOf(kOpenPlanText), folder, nameFilters());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only one file that exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    return remembered(runDialog(dialog));
}

SaveAnswer askToSavePlan(QWidget* window, const QString& what) {
    QMessageBox box(QMessageBox::Warning, applicationTitle(), QStringLiteral("要保存对%1的修改吗？").arg(what),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(QStringLiteral("如果不保存，这些提前还款与利率调整的修改就会丢失。"));
    // Save and Cancel read as Qt's translation has them; its Discard reads
    // "throw away", and the question is answered "do not save".
    box.button(QMessageBox::Discard)->setText(QStringLiteral("不保存"));
    box.setDefaultButton(QMessageBox::Save);
    // Escape, or closing the box by its frame, counts as Cancel, so no events are lost by
    // dismissing the question.
    box.setEscapeButton(QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
    // May be null when the box ended without a click. Only a definite Save or Discard is reported
    // as such; the rest falls through to Cancel.
    QAbstractButton* chosen = box.clickedButton();
    if (chosen && chosen == box.button(QMessageBox::Save)) return SaveAnswer::Save;
    if (chosen && chosen == box.button(QMessageBox::Discard)) return SaveAnswer::Discard;
    return SaveAnswer::Cancel;
}

// Returns once the box has been run; the caller then reports the failure by its own result.
void tellPlanFileFailure(QWidget* window, const QString& text) {
    QMessageBox box(QMessageBox::Warning, applicationTitle(), text, QMessageBox::Ok, window);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    runModalBox(box);
}

}  // namespace app

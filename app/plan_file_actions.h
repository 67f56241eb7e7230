#pragma once
// Keeping a plan window's plan in a file: 打开计划… and 保存计划… (Ctrl+O,
// Ctrl+S) in a row of the window, the file's name and an unsaved mark in the
// window's title, the question before unsaved events are closed, and a note
// when a file was made for another loan (its events are then computed
// against the panel's loan). The second part's texts are kept with the events.
//
// The events are unsaved when the table's events or the second part's texts
// differ from what was last saved or opened (for a new plan: no events, no
// part), so editing a row back, or undoing to it, is no change.
// Closing the window with unsaved events asks; 不保存 puts the table back as
// it was saved, so the window opened again shows the plan as kept.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/plan_events_model.h"
#include "calc/plan_file.h"

class QLabel;
class QWidget;

namespace app {

class PlanWindow;

class PlanFileActions final : public QObject {
    Q_OBJECT

public:
    using Boundary = std::function<void(const std::function<void()>& handler)>;
    using Separator = std::function<std::string()>;

    PlanFileActions(PlanWindow& window, PlanEventsModel& events, Boundary boundary, Separator decimalSeparator);

    // The row of the window that holds the commands and the note.
    QWidget* bar() const { return bar_; }

    // The file the plan was last saved to or opened from; empty for a new plan.
    QString filePath() const { return path_; }
    bool hasUnsavedEvents() const { return unsaved_; }
    // The provident-fund part of a combined loan as last saved or opened
    // (none: the file had none, or the plan has no file).
    const std::optional<calc::PlanSecondPart>& savedSecondPart() const { return savedSecondPart_; }
    QString note() const;

    // The commands: each asks for a file. True when the plan was saved or opened.
    bool save();
    bool open();
    bool saveTo(const QString& path);
    bool openFrom(const QString& path);

    // Closing the window: asks when events are unsaved; false to keep it open.
    bool mayCloseWindow();
    // Closing the program: asks when events are unsaved (the window shown and
    // raised first); false to keep the program open. Once every plan may
    // close, closeForProgram() closes the window without asking again.
    bool mayCloseProgram();
    void closeForProgram();

private:
    // A cell being typed into counts as typed: its editor gives the table its
    // text first, as leaving the cell would.
    void takeTypedCell();
    bool saveKnownFile();
    // Asks about unsaved events: true to go on (saved, or not to be saved;
    // `putBack` then puts the table back as it was kept).
    bool mayLeaveEvents(bool putBack);
    // The rows that are events: a row added and still waiting for its figure
    // is not one yet, so it is neither saved nor a change to save.
    std::vector<PlanEventsModel::Row> keptRows() const;
    bool differsFromSaved() const;
    // The second part's texts as typed; none while both are empty.
    std::optional<calc::PlanSecondPart> typedSecondPart() const;
    calc::PlanFile currentFile() const;
    calc::PlanFileLoan panelLoan() const;
    void takeFile(const QString& path, const calc::PlanFile& file);
    void replaceEvents(const std::vector<PlanEventsModel::Row>& rows);
    void markSaved(const QString& path, const calc::PlanFileLoan& loan);
    void refreshUnsaved();
    void refreshTitle();
    void refreshNote();
    QString planName() const;

    PlanWindow& window_;
    PlanEventsModel& events_;
    Boundary boundary_;
    Separator separator_;
    QWidget* bar_ = nullptr;
    QLabel* note_ = nullptr;

    QString path_;
    std::vector<PlanEventsModel::Row> savedRows_;  // the events as last saved or opened
    std::optional<calc::PlanFileLoan> fileLoan_;   // the loan the file was made for
    std::optional<calc::PlanSecondPart> savedSecondPart_;
    bool unsaved_ = false;
    bool closeAgreed_ = false;  // the program's close was agreed to: the window's own asks nothing
};

}  // namespace app

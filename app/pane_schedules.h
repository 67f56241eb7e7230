#pragma once
// What the last run wrote to each schedule pane: its lines and its rows, as
// the pane shows them once written, whatever the user has typed over them
// since. Exports and views of a schedule read it here, not from the pane's
// text. Writes wait, as the pane's do, until flushLines() shows them; those
// a failed run leaves are dropped with discardPendingLines().
//
// Its queue moves in lockstep with the pane's own (pane::PendingLines):
// every write, flush and discard is made to both, in the same order.
#include <QObject>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "calc/fields.h"

namespace app {

class PaneSchedules final : public QObject {
    Q_OBJECT

public:
    struct Schedule {
        std::vector<std::string> lines;                  // UTF-8, in order: title, summary, column header
        std::shared_ptr<const calc::ScheduleRows> rows;  // after the lines; may be null
    };

    explicit PaneSchedules(QObject* parent = nullptr);

    // The rows may still grow while the panel's scan runs in the worker
    // (ScheduleRunner::scanning()); changed() is not told of that.
    const Schedule& schedule(calc::Pane pane) const { return shown_[index(pane)]; }

    // The writes of a run, in the pane's order and with the pane's meaning.
    void emptyLines(calc::Pane pane);
    void appendLine(calc::Pane pane, std::string_view line);
    void attachRows(calc::Pane pane, std::shared_ptr<const calc::ScheduleRows> rows);
    // Both panes: what waits is shown, and changed() tells of each pane it alters.
    void flushLines();
    // Both panes: the waiting lines and rows go unseen; a waiting emptying
    // still takes effect with the next flushLines().
    void discardPendingLines();

signals:
    void changed(calc::Pane pane);

private:
    struct Pending {
        bool emptied = false;
        std::vector<std::string> lines;
        std::shared_ptr<const calc::ScheduleRows> rows;
    };
    static std::size_t index(calc::Pane pane);

    Schedule shown_[2];
    Pending pending_[2];
};

}  // namespace app

/*
 * Keeps a shown and a waiting schedule for each pane, in arrays indexed by the panel's slot. The
 * write methods touch the waiting side alone; flushLines() moves it over pane by pane and signals,
 * so what schedule() returns keeps its lines and its rows pointer between flushes.
 */
#include "app/pane_schedules.h"

#include "app/panel_facts.h"

namespace app {

std::size_t PaneSchedules::index(calc::Pane pane) { return panelFacts(pane).index; }

PaneSchedules::PaneSchedules(QObject* parent) : QObject(parent) {}

void PaneSchedules::emptyLines(calc::Pane pane) {
    Pending& waiting = pending_[index(pane)];
    waiting.lines.clear();
    waiting.rows.reset();
    waiting.emptied = true;
}

void PaneSchedules::appendLine(calc::Pane pane, std::string_view line) {
    pending_[index(pane)].lines.emplace_back(line);
}

void PaneSchedules::attachRows(calc::Pane pane, std::shared_ptr<const calc::ScheduleRows> rows) {
    pending_[index(pane)].rows = std::move(rows);
}

void PaneSchedules::flushLines() {
    for (calc::Pane pane : kPanes) {
        Pending& waiting = pending_[index(pane)];
        // A waiting emptying counts by itself: a pane emptied and given nothing new is still
        // cleared and told of.
        if (!waiting.emptied && waiting.lines.empty() && !waiting.rows) continue;
        Schedule& shown = shown_[index(pane)];
        if (waiting.emptied) {
            shown.lines.clear();
            shown.rows.reset();
        }
        // Lines come before the rows; a run empties the pane first, so lines
        // never follow rows, and rows replace any before them.
        shown.lines.insert(shown.lines.end(), std::make_move_iterator(waiting.lines.begin()),
                           std::make_move_iterator(waiting.lines.end()));
        if (waiting.rows) shown.rows = std::move(waiting.rows);
        // Reset before the signal, so that a slot that writes or flushes again finds an empty
        // queue, not moved-from strings.
        waiting = Pending{};
        emit changed(pane);
    }
}

void PaneSchedules::discardPendingLines() {
    for (Pending& waiting : pending_) {
        waiting.lines.clear();
        waiting.rows.reset();
    }
}

}  // namespace app

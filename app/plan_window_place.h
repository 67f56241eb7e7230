#pragma once
// Where and how large a panel's plan window first opens: within the screen's
// free area (a desktop's panels left out) together with its frame, the left
// panel's at the area's left and the right panel's at its right, as the
// panels sit in the main window, so the two never open on top of each other.
#include <QPoint>
#include <QRect>
#include <QSize>

#include "calc/fields.h"

class QTableView;
class QWidget;

namespace pane {
class SchedulePane;
}  // namespace pane

namespace app {

struct PlanWindowPlace {
    QPoint framePosition;  // where the frame's top left goes (QWidget::move)
    QSize size;            // the window's own size, without its frame
};

// `frame` is what the window manager adds around a window (a title bar and
// borders); `wanted` the size the window would like, `least` its minimum.
PlanWindowPlace planWindowPlace(calc::Pane panel, const QRect& available, const QSize& frame, const QSize& wanted,
                                const QSize& least);

// The frame a window of the program gets: the main window's once it has one,
// else a title bar's worth, so a first window is not placed under the
// screen's edge.
QSize expectedFrame(const QSize& seenFrame);

// Sizes `window` to show six events of `table` and a `pane` as tall where the
// screen of `mainWindow` has room, lets it be made as small as three events
// and four lines, and places it for `panel`.
void fitPlanWindow(QWidget& window, calc::Pane panel, QTableView& table, pane::SchedulePane& pane, QWidget* mainWindow);

}  // namespace app

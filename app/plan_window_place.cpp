#include "app/plan_window_place.h"

#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <algorithm>

#include "pane/schedule_pane.h"

namespace app {

namespace {

// A desktop's title bar and borders, before any window has been framed.
constexpr QSize kTitleBarFrame{8, 40};

// Where the screen has room, the window first opens as tall as six events
// need, the plan's pane as tall as the table, and this wide.
constexpr int kWantedEvents = 6;
constexpr int kWantedWidth = 880;
// However small the window is made, the table shows this many events and the
// pane this many lines.
constexpr int kLeastEvents = 3;
constexpr int kLeastPaneLines = 4;

}  // namespace

QSize expectedFrame(const QSize& seenFrame) { return seenFrame.height() > 0 ? seenFrame : kTitleBarFrame; }

PlanWindowPlace planWindowPlace(calc::Pane panel, const QRect& available, const QSize& frame, const QSize& wanted,
                                const QSize& least) {
    const QSize room = available.size() - frame;
    const QSize size(std::max(least.width(), std::min(wanted.width(), room.width())),
                     std::max(least.height(), std::min(wanted.height(), room.height())));
    const int outerWidth = size.width() + frame.width();
    const int x = panel == calc::Pane::Memo1 ? available.left() : available.left() + available.width() - outerWidth;
    return {QPoint(std::max(available.left(), x), available.top()), size};
}

void fitPlanWindow(QWidget& window, calc::Pane panel, QTableView& table, pane::SchedulePane& pane,
                   QWidget* mainWindow) {
    const int row = table.verticalHeader()->defaultSectionSize();
    const auto tableHeight = [&](int events) {
        return table.horizontalHeader()->sizeHint().height() + events * row + 2 * table.frameWidth();
    };
    // The height that shows six events and a pane as tall, the rest as it
    // must be; then what the window may be made as small as.
    table.setMinimumHeight(tableHeight(kWantedEvents));
    pane.setMinimumHeight(tableHeight(kWantedEvents));
    const QSize wanted(std::max(kWantedWidth, window.minimumSizeHint().width()), window.minimumSizeHint().height());
    table.setMinimumHeight(tableHeight(kLeastEvents));
    pane.setMinimumHeight(kLeastPaneLines * pane.fontMetrics().lineSpacing() + 2 * pane.frameWidth());

    const QScreen* screen = mainWindow ? mainWindow->screen() : window.screen();
    if (!screen) {
        window.resize(wanted);
        return;
    }
    const QSize seenFrame = mainWindow ? mainWindow->frameGeometry().size() - mainWindow->size() : QSize();
    const PlanWindowPlace place =
        planWindowPlace(panel, screen->availableGeometry(), expectedFrame(seenFrame), wanted, window.minimumSizeHint());
    window.resize(place.size);
    window.move(place.framePosition);
}

}  // namespace app

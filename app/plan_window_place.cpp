#include "app/plan_window_place.h"

#include <algorithm>

namespace app {

namespace {

// A desktop's title bar and borders, before any window has been framed.
constexpr QSize kTitleBarFrame{8, 40};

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

}  // namespace app

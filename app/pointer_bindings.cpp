/*
 * Watches widgets through an event filter and turns their raw mouse events into handler calls.
 * Both bind methods fill one table keyed by the watched widget, so a control can have a move and a
 * click handler together, while binding the same kind again replaces the earlier one. The filter
 * returns false throughout, so the widgets still get their events.
 */
#include "app/pointer_bindings.h"

#include <QMouseEvent>
#include <QWidget>

namespace app {

void PointerBindings::bindMouseMove(QWidget* control, MoveHandler handler, std::initializer_list<QWidget*> parts) {
    for (QWidget* watched : parts) {
        // Without tracking, Qt reports moves only while a button is held.
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
        // The handler is given the control as sender, even when the pointer is over a part.
        bindings_[watched].control = control;
        bindings_[watched].move = handler;
    }
    control->setMouseTracking(true);
    control->installEventFilter(this);
    bindings_[control].control = control;
    bindings_[control].move = std::move(handler);
}

void PointerBindings::bindClick(QWidget* control, ClickHandler handler) {
    control->installEventFilter(this);
    bindings_[control].control = control;
    bindings_[control].click = std::move(handler);
}

bool PointerBindings::eventFilter(QObject* watched, QEvent* event) {
    const auto found = bindings_.constFind(watched);
    if (found == bindings_.constEnd()) return false;
    const Binding& binding = *found;
    switch (event->type()) {
        case QEvent::MouseMove:
            // The parts accept the moves they get, so none reaches the control twice.
            if (binding.move) binding.move(binding.control, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
            if (binding.click && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) pressed_ = watched;
            break;
        case QEvent::MouseButtonRelease: {
            if (!binding.click) break;
            auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton) break;
            const bool clicked =
                pressed_ == watched && static_cast<QWidget*>(watched)->rect().contains(release->position().toPoint());
            pressed_ = nullptr;
            if (clicked) binding.click(binding.control);
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace app

/*
 * Gives the chart and its window their accessible roles and routes their events. A factory,
 * installed once with Qt, wraps a ChartView in an interface that takes its name from the view's
 * spokenName() and leaves other texts to QAccessibleWidget. Events go to the sink while one is
 * set, otherwise to Qt.
 */
#include "chart/accessible_chart.h"

#include <QAccessibleWidget>

#include "chart/chart_view.h"
#include "chart/chart_window.h"

namespace chart {

namespace {

AccessibleEventSink eventSink = nullptr;

// The chart: its name is the pointed month's read-out while there is one.
class AccessibleChart final : public QAccessibleWidget {
public:
    explicit AccessibleChart(ChartView* view) : QAccessibleWidget(view, QAccessible::Chart) {}
    QString text(QAccessible::Text text) const override {
        if (text == QAccessible::Name) return static_cast<const ChartView*>(widget())->spokenName();
        return QAccessibleWidget::text(text);
    }
};

QAccessibleInterface* chartRoles(const QString& /*className*/, QObject* object) {
    if (auto* view = qobject_cast<ChartView*>(object)) return new AccessibleChart(view);
    if (auto* window = qobject_cast<ChartWindow*>(object)) return new QAccessibleWidget(window, QAccessible::Window);
    // Null tells Qt this factory has no interface for the object, so other factories are asked and
    // other widgets keep their usual roles.
    return nullptr;
}

}  // namespace

void installAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(chartRoles);
        return true;
    }();
    (void)installed;
}

void setAccessibleEventSink(AccessibleEventSink sink) { eventSink = sink; }

void sendAccessibleEvent(QAccessibleEvent& event) {
    if (eventSink) {
        eventSink(&event);
    } else {
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace chart

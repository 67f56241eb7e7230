#pragma once
// The chart as a screen reader meets it: the chart reports itself as a chart
// whose name carries the pointed month's figures, and its window as a
// window, rather than as fillers. Includes Qt Gui's accessibility.
#include <QAccessible>

namespace chart {

// Installs the chart's accessible roles once; later calls do nothing.
void installAccessibleRoles();

// Where the chart's accessibility events go: by default to the accessibility
// bridge, and only while one is active (a screen reader listens). Qt drops
// events when no bridge is active, as on the offscreen platform, so a test
// that reads them sets its own sink; null restores the default.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
void setAccessibleEventSink(AccessibleEventSink sink);
void sendAccessibleEvent(QAccessibleEvent& event);

}  // namespace chart

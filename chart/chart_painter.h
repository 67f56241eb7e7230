#pragma once
// Paints the chart of a model at a geometry, part by named part: the legend,
// the value axes, the month ticks, the plots' frames, the areas and the
// curves, and the guide at the pointed month. Reads the model; changes
// nothing. Includes Qt Gui and the chart's model, geometry and style.
#include <QFont>
#include <QSize>

#include "chart/chart_geometry.h"
#include "chart/chart_model.h"

class QPainter;

namespace chart {

class ChartPainter {
public:
    ChartPainter(QPainter& painter, const QFont& font, const ChartModel& model, const Geometry& geometry);

    // The picture at `size` without the pointer's guide: what is saved and copied.
    void paintChart(QSize size);
    // The dashed line at the pointed month, when it is in view.
    void paintPointerGuide();

private:
    void paintLegend();
    void paintValueAxis(const QRect& plot, const QString& title, double low, double high);
    void paintMonthTicks();
    void paintFrames();
    void paintAreas();
    void paintCurves();

    QPainter& p_;
    const QFont& font_;
    const int line_;
    const ChartModel& model_;
    const Geometry& g_;
    const MonthScale scale_;
};

}  // namespace chart

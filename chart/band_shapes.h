#pragma once
// The shapes a series' column bands make on a plot: a curve through the
// columns and the area under it. Includes Qt Gui and chart/column_bands.h.
#include <QColor>
#include <QRect>
#include <functional>

#include "chart/column_bands.h"

class QPainter;

namespace chart {

// The value -> y mapping of the plot drawn on.
using YOf = std::function<int(double)>;

// A curve of `thickness` pixels through the columns' bands of one figure,
// each column joined to the one before so that a steep stretch stays one line.
void drawBandCurve(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int thickness,
                   const QColor& colour, const YOf& yOf);
// The area between the zero line and the highest value of a figure in each
// column, one polygon per run of columns with rows.
void drawBandArea(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int zeroY,
                  const QColor& colour, const YOf& yOf);

}  // namespace chart

/*
 * Turns column bands into filled shapes: one-pixel-wide rectangles for a curve, stepped polygons
 * for an area. Both walk the columns from left to right, map values through yOf and break at an
 * empty column, so a gap in the rows stays a gap on the plot.
 */
#include "chart/band_shapes.h"

#include <QPainter>
#include <QPolygon>
#include <vector>

namespace chart {

void drawBandCurve(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int thickness,
                   const QColor& colour, const YOf& yOf) {
    std::vector<QRect> columns;
    columns.reserve(static_cast<std::size_t>(bands.width()));
    int previousTop = -1, previousBottom = -1;
    for (int c = 0; c < bands.width(); ++c) {
        const calc::DrawnExtremes& band = bands.band(c);
        if (band.isEmpty()) {
            previousTop = -1;
            continue;
        }
        int top = yOf(band.high[figureIndex]);
        int bottom = yOf(band.low[figureIndex]);
        const int ownTop = top, ownBottom = bottom;
        // y grows downwards. A column that misses its neighbour is stretched to meet it: after
        // 40..50, a band at 60..70 is drawn as 50..70.
        if (previousTop >= 0) {
            if (previousBottom < top) top = previousBottom;
            if (previousTop > bottom) bottom = previousTop;
        }
        columns.emplace_back(plot.left() + c, top - (thickness - 1), 1, bottom - top + thickness);
        // The unstretched ends are kept, or one join would lengthen the next.
        previousTop = ownTop;
        previousBottom = ownBottom;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRects(columns.data(), static_cast<int>(columns.size()));
}

void drawBandArea(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int zeroY,
                  const QColor& colour, const YOf& yOf) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPolygon outline;
    const auto close = [&](int endX) {
        if (outline.isEmpty()) return;
        outline << QPoint(endX, zeroY) << QPoint(outline.front().x(), zeroY);
        p.drawPolygon(outline);
        outline.clear();
    };
    for (int c = 0; c < bands.width(); ++c) {
        const calc::DrawnExtremes& band = bands.band(c);
        const int x = plot.left() + c;
        if (band.isEmpty()) {
            close(x);
            continue;
        }
        const int y = yOf(band.high[figureIndex]);
        // Two points per column make a flat step one pixel wide, so even a single column has an
        // area.
        outline << QPoint(x, y) << QPoint(x + 1, y);
    }
    close(plot.left() + bands.width());
}

}  // namespace chart

#pragma once
// The chart as a widget, kept thin: the user's events go to its model, paint
// events to the painter, and the read-out of the pointed month out by a
// signal. It saves and copies its picture; where to save, and what to say
// when saving or drawing fails, is its owner's (saveAsked, failed).
// Includes Qt Widgets and the chart's model, geometry and texts.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

#include "chart/chart_geometry.h"
#include "chart/chart_model.h"
#include "chart/chart_texts.h"

namespace chart {

class ChartView final : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    ChartModel& model() { return model_; }
    const ChartModel& model() const { return model_; }
    SeriesId addSeries(SeriesLook look);
    // A series' schedule (nullptr: none) and legend; shows the whole term.
    void setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend);
    // The schedules have more rows, or have completed: drawn again.
    void rowsGrew();
    // Shows months [start, start + span), clamped to the term.
    void setView(double start, double span);

    // Where things are drawn at a size.
    Geometry geometry(QSize size) const;
    // Lays out the columns for `size` and sharpens them completely.
    void layOutSharp(QSize size);

    // The picture at `size`, without the pointer's guide: what is saved and copied.
    void render(QPainter& painter, QSize size);
    QImage image(QSize size);
    bool savePng(const QString& path);
    bool saveSvg(const QString& path);
    void copyImage();

    const ReadOut& readOut() const { return readOut_; }
    QString legendText(SeriesId id) const { return chart::legendText(model_, id); }
    // The accessible description: the series, their terms and total interest.
    QString summary() const { return summaryText(model_); }

signals:
    void readOutChanged(const chart::ReadOut& readOut);
    // The context menu's "save as": `suffix` is "png" or "svg".
    void saveAsked(const QString& suffix);
    // An event's work failed; the message says why.
    void failed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int plotWidth() const { return geometry(size()).payment.width(); }
    // Points at the month under x (-1: none) and tells of a new read-out.
    void pointAt(int x);
    void viewChanged();
    // Runs an event's work; an error that escapes it is told by failed().
    void guarded(const std::function<void()>& work);

    ChartModel model_;
    QTimer sharpening_;
    ReadOut readOut_;
    int pointerX_ = -1;
    bool dragging_ = false;
    int dragX_ = 0;
};

}  // namespace chart

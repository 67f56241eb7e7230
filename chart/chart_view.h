#pragma once
// The chart of both panels' schedules, drawn with QPainter from each pixel
// column's extremes: the monthly payment split into principal and interest
// above, the remaining principal below, months along the bottom. The wheel
// zooms around the pointer down to a few months, dragging pans, Home, Escape,
// "0" or a double-click return to the whole term; pointing at a month reads
// out both panels' rows as the panes show them.
#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>

#include "calc/fields.h"
#include "calc/schedule_scan.h"
#include "chart/column_bands.h"

namespace chart {

// The summary fields' texts a panel's legend entry shows.
struct ChartLegend {
    QString totalInterest;  // as the total-interest field shows it
    QString totalRate;      // as the total-rate field shows it, " %" included
};

// A month's row of each panel as the panes show it: the six figures of the
// row's line (period, payment, interest, cumulative interest, remaining
// principal, fund); empty for a panel without that row.
struct ReadOut {
    std::int64_t row = -1;  // from 0; -1: not pointing at a month
    std::array<QStringList, 2> figures;
};

class ChartView final : public QWidget {
    Q_OBJECT

public:
    explicit ChartView(QWidget* parent = nullptr);

    // A panel's schedule (nullptr: none) and its legend; shows the whole term.
    void setSchedule(calc::Pane pane, std::shared_ptr<const calc::ScheduleScan> scan, ChartLegend legend);
    // The schedules have more rows, or have completed: drawn again.
    void rowsGrew();

    // The months shown: [start, start + span), from 0.
    double viewStart() const { return start_; }
    double viewSpan() const { return span_; }
    void setView(double start, double span);
    void showWholeTerm();
    double totalMonths() const;
    static constexpr double kLeastSpan = 3;  // months in the closest view

    // Where things are drawn at a size.
    struct Geometry {
        QRect legend, payment, remaining, monthAxis;
        double paymentLow = 0, paymentHigh = 1, remainingLow = 0, remainingHigh = 1;
        int yOfPayment(double value) const { return yOf(payment, paymentLow, paymentHigh, value); }
        int yOfRemaining(double value) const { return yOf(remaining, remainingLow, remainingHigh, value); }
        static int yOf(const QRect& plot, double low, double high, double value);
    };
    Geometry geometry(QSize size) const;
    // The columns of a panel as last laid out (over the plots' width).
    const ColumnBands& bands(calc::Pane pane) const { return panels_[index(pane)].bands; }
    // Lays out the columns for `size` and sharpens them completely.
    void layoutSharp(QSize size);

    // The picture at `size`, without the pointer's guide: what is saved and copied.
    void render(QPainter& painter, QSize size);
    QImage image(QSize size);
    bool savePng(const QString& path);
    bool saveSvg(const QString& path);
    void copyImage();

    // Both panels' rows at a horizontal position of the widget.
    ReadOut readOutAt(int x) const;
    const ReadOut& readOut() const { return readOut_; }

    static QColor panelColour(calc::Pane pane);
    static QColor interestColour(calc::Pane pane);
    static QString methodName(calc::Pane pane);
    // A panel's legend entry: its method, total interest and total rate, and
    // how far its scan has come while it has not completed.
    QString legendText(calc::Pane pane) const;
    // The accessible description: the methods, their terms and total interest.
    QString summary() const;

signals:
    void readOutChanged(const chart::ReadOut& readOut);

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
    struct Panel {
        std::shared_ptr<const calc::ScheduleScan> scan;
        ChartLegend legend;
        ColumnBands bands;
        mutable BlockSummary summary;  // the axes reach every scanned row
    };
    static int index(calc::Pane pane) { return pane == calc::Pane::Memo1 ? 0 : 1; }
    void ensureLayout(QSize size);
    void sharpenSome();
    void zoomAround(double month, double factor);
    void pointAt(int x);
    // Runs an event's work; an error that escapes it is shown in a box.
    void guarded(const std::function<void()>& work);

    std::array<Panel, 2> panels_;
    double start_ = 0, span_ = 1;
    bool wholeTerm_ = true;
    // What the columns were laid out for.
    QSize laidOutSize_;
    double laidOutStart_ = -1, laidOutSpan_ = -1;
    std::array<std::int64_t, 2> laidOutRows_{-1, -1};
    bool dirty_ = true;
    QTimer sharpening_;
    ReadOut readOut_;
    int pointerX_ = -1;
    bool dragging_ = false;
    int dragX_ = 0;
    double dragStart_ = 0;
};

}  // namespace chart

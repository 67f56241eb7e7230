#include "chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "chart/axis_ticks.h"

namespace chart {

namespace {

using calc::Drawn;
using calc::Pane;

constexpr Pane kPanes[2] = {Pane::Memo1, Pane::Memo2};
constexpr int kTickGap = 90;                   // least pixels between month ticks
constexpr std::int64_t kSharpenSlice = 32768;  // rows per panel per idle step

int figure(Drawn d) { return static_cast<int>(d); }

}  // namespace

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(360, 280);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("还款图表"));
    setAccessibleDescription(summary());
    sharpening_.setSingleShot(true);
    sharpening_.setInterval(0);
    connect(&sharpening_, &QTimer::timeout, this, [this] { guarded([this] { sharpenSome(); }); });
}

QColor ChartView::panelColour(Pane pane) { return pane == Pane::Memo1 ? QColor(31, 95, 191) : QColor(214, 96, 30); }
QColor ChartView::interestColour(Pane pane) { return QColor(panelColour(pane).darker(170).rgb()); }
QString ChartView::methodName(Pane pane) {
    return pane == Pane::Memo1 ? QStringLiteral("等额本息") : QStringLiteral("等额本金");
}

void ChartView::setSchedule(Pane pane, std::shared_ptr<const calc::ScheduleScan> scan, ChartLegend legend) {
    Panel& panel = panels_[index(pane)];
    panel.scan = std::move(scan);
    panel.legend = std::move(legend);
    panel.summary = BlockSummary();
    panel.bands = ColumnBands();
    dirty_ = true;
    showWholeTerm();
    setAccessibleDescription(summary());
    pointAt(pointerX_);
}

void ChartView::rowsGrew() {
    if (wholeTerm_) showWholeTerm();
    setAccessibleDescription(summary());
    update();
}

double ChartView::totalMonths() const {
    double months = 0;
    for (const Panel& panel : panels_)
        if (panel.scan) months = std::max(months, static_cast<double>(panel.scan->monthCount()));
    return std::max(months, 1.0);
}

void ChartView::setView(double start, double span) {
    const double total = totalMonths();
    span_ = std::clamp(span, std::min(kLeastSpan, total), total);
    start_ = std::clamp(start, 0.0, total - span_);
    wholeTerm_ = span_ >= total;
    update();
}

void ChartView::showWholeTerm() { setView(0, totalMonths()); }

int ChartView::Geometry::yOf(const QRect& plot, double low, double high, double value) {
    const double share = std::clamp((value - low) / (high - low), 0.0, 1.0);
    return plot.bottom() - static_cast<int>(std::lround(share * (plot.height() - 1)));
}

ChartView::Geometry ChartView::geometry(QSize size) const {
    const int line = fontMetrics().height();
    Geometry g;
    const int left = fontMetrics().horizontalAdvance(QStringLiteral("-888.88万")) + 12;
    const int right = 16;
    const int width = std::max(size.width() - left - right, 1);
    g.legend = QRect(8, 6, size.width() - 16, 3 * line);
    const int top = g.legend.bottom() + 8 + line;
    const int bottom = size.height() - 2 * line - 12;
    const int gap = line + 12;
    const int plots = std::max(bottom - top - gap, 20);
    const int paymentHeight = plots * 58 / 100;
    g.payment = QRect(left, top, width, paymentHeight);
    g.remaining = QRect(left, top + paymentHeight + gap, width, plots - paymentHeight);
    g.monthAxis = QRect(left, g.remaining.bottom() + 4, width, 2 * line + 4);

    double low[calc::kDrawnCount] = {0, 0, 0}, high[calc::kDrawnCount] = {0, 0, 0};
    for (const Panel& panel : panels_) {
        if (!panel.scan) continue;
        panel.summary.update(*panel.scan);
        const calc::DrawnExtremes& e = panel.summary.whole();
        if (e.isEmpty()) continue;
        for (int i = 0; i < calc::kDrawnCount; ++i) {
            low[i] = std::min<double>(low[i], e.low[i]);
            high[i] = std::max<double>(high[i], e.high[i]);
        }
    }
    const auto top_ = [](double v) { return roundTop(std::min(v, 1e300)); };
    // A figure a rounding below zero (the last remaining principal) is zero on the axis.
    for (int i = 0; i < calc::kDrawnCount; ++i)
        if (low[i] < 0 && -low[i] < high[i] * 1e-6) low[i] = 0;
    g.paymentHigh = top_(std::max(high[figure(Drawn::Payment)], high[figure(Drawn::Interest)]));
    const double paymentLow = std::min(low[figure(Drawn::Payment)], low[figure(Drawn::Interest)]);
    g.paymentLow = paymentLow < 0 ? -top_(-paymentLow) : 0;
    g.remainingHigh = top_(high[figure(Drawn::Remaining)]);
    g.remainingLow = low[figure(Drawn::Remaining)] < 0 ? -top_(-low[figure(Drawn::Remaining)]) : 0;
    return g;
}

void ChartView::ensureLayout(QSize size) {
    const Geometry g = geometry(size);
    // Rows scanned since the last layout change nothing while they lie past
    // the view: a zoomed view stays sharp while the scan goes on.
    std::array<std::int64_t, 2> rows{};
    bool newRowsInView = false;
    for (int i = 0; i < 2; ++i) {
        rows[i] = panels_[i].scan ? panels_[i].summary.rows() : 0;
        newRowsInView = newRowsInView || (rows[i] != laidOutRows_[i] && laidOutRows_[i] < start_ + span_);
    }
    if (!dirty_ && !newRowsInView && laidOutSize_ == size && laidOutStart_ == start_ && laidOutSpan_ == span_) return;
    bool sharp = true;
    for (Panel& panel : panels_) {
        panel.bands.layout(panel.scan, panel.summary, start_, span_, g.payment.width());
        sharp = sharp && panel.bands.sharp();
    }
    laidOutSize_ = size;
    laidOutStart_ = start_;
    laidOutSpan_ = span_;
    laidOutRows_ = rows;
    dirty_ = false;
    if (!sharp) sharpening_.start();
}

void ChartView::sharpenSome() {
    bool sharp = true;
    for (Panel& panel : panels_) sharp = panel.bands.sharpen(kSharpenSlice) && sharp;
    update();
    if (!sharp) sharpening_.start();
}

void ChartView::layoutSharp(QSize size) {
    ensureLayout(size);
    for (Panel& panel : panels_)
        while (!panel.bands.sharpen(1 << 20)) {
        }
}

namespace {

// A curve through the columns: each column's band, joined to the one before
// so that a steep stretch stays one line; drawn as one batch of rectangles.
void drawBandCurve(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int thickness,
                   const QColor& colour, const std::function<int(double)>& yOf) {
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
        if (previousTop >= 0) {
            if (previousBottom < top) top = previousBottom;
            if (previousTop > bottom) bottom = previousTop;
        }
        columns.emplace_back(plot.left() + c, top - (thickness - 1), 1, bottom - top + thickness);
        previousTop = ownTop;
        previousBottom = ownBottom;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRects(columns.data(), static_cast<int>(columns.size()));
}

// The area between the zero line and the highest value of a figure in each
// column, as one polygon per run of columns with rows.
void drawBandArea(QPainter& p, const ColumnBands& bands, const QRect& plot, int figureIndex, int zeroY,
                  const QColor& colour, const std::function<int(double)>& yOf) {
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
        outline << QPoint(x, y) << QPoint(x + 1, y);
    }
    close(plot.left() + bands.width());
}

}  // namespace

void ChartView::render(QPainter& p, QSize size) {
    ensureLayout(size);
    const Geometry g = geometry(size);
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(QPoint(0, 0), size), Qt::white);

    // Legend: one line per panel in its colour, then how far the scans are.
    for (int i = 0; i < 2; ++i) {
        const QRect row(g.legend.left(), g.legend.top() + i * line, g.legend.width(), line);
        p.fillRect(QRect(row.left(), row.top() + 2, 14, line - 4), panelColour(kPanes[i]));
        const QString text = legendText(kPanes[i]);
        p.setPen(Qt::black);
        p.drawText(row.adjusted(20, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p.setPen(QColor(90, 90, 90));
    p.drawText(QRect(g.legend.left(), g.legend.top() + 2 * line, g.legend.width(), line),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("上图浅色为本金、深色为利息；下图为剩余本金"));

    // Plot frames, titles and amount ticks.
    const auto drawPlot = [&](const QRect& plot, const QString& title, double low, double high) {
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRect(plot.left(), plot.top() - line - 2, plot.width(), line), Qt::AlignLeft | Qt::AlignBottom,
                   title);
        for (const Tick& tick : amountTicks(low, high, 4)) {
            const int y = Geometry::yOf(plot, low, high, tick.at);
            p.setPen(QColor(228, 228, 228));
            p.drawLine(plot.left(), y, plot.right(), y);
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRect(0, y - line / 2, plot.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter, tick.label);
        }
    };
    drawPlot(g.payment, QStringLiteral("每月还款（元）"), g.paymentLow, g.paymentHigh);
    drawPlot(g.remaining, QStringLiteral("剩余本金（元）"), g.remainingLow, g.remainingHigh);

    // Month ticks under both plots.
    const auto xOf = [&](double month) {
        return g.payment.left() + static_cast<int>(std::lround((month - start_) * g.payment.width() / span_));
    };
    for (const Tick& tick : monthTicks(start_, span_, g.payment.width(), kTickGap)) {
        const int x = xOf(tick.at);
        p.setPen(QColor(236, 236, 236));
        p.drawLine(x, g.payment.top(), x, g.payment.bottom());
        p.drawLine(x, g.remaining.top(), x, g.remaining.bottom());
        p.setPen(QColor(60, 60, 60));
        p.drawLine(x, g.remaining.bottom(), x, g.remaining.bottom() + 3);
        p.drawText(QRect(x - kTickGap / 2, g.monthAxis.top() + 2, kTickGap, line), Qt::AlignCenter, tick.label);
    }
    p.drawText(QRect(g.monthAxis.left(), g.monthAxis.top() + line + 4, g.monthAxis.width(), line), Qt::AlignCenter,
               monthAxisTitle(span_, g.payment.width(), kTickGap));

    // The frames under the figures: a curve along an edge stays in sight.
    p.setPen(QColor(120, 120, 120));
    p.setBrush(Qt::NoBrush);
    p.drawRect(g.payment.adjusted(0, 0, -1, -1));
    p.drawRect(g.remaining.adjusted(0, 0, -1, -1));

    // Areas first, both panels, translucent; then each panel's curves on top.
    const auto payY = [&](double v) { return g.yOfPayment(v); };
    const auto remainingY = [&](double v) { return g.yOfRemaining(v); };
    const int zeroY = g.yOfPayment(0);
    for (int i = 0; i < 2; ++i) {
        const ColumnBands& bands = panels_[i].bands;
        QColor principal = panelColour(kPanes[i]), interest = interestColour(kPanes[i]);
        principal.setAlpha(60);
        interest.setAlpha(90);
        drawBandArea(p, bands, g.payment, figure(Drawn::Payment), zeroY, principal, payY);
        drawBandArea(p, bands, g.payment, figure(Drawn::Interest), zeroY, interest, payY);
    }
    for (int i = 0; i < 2; ++i) {
        const ColumnBands& bands = panels_[i].bands;
        drawBandCurve(p, bands, g.payment, figure(Drawn::Payment), 1, panelColour(kPanes[i]), payY);
        drawBandCurve(p, bands, g.remaining, figure(Drawn::Remaining), 2, panelColour(kPanes[i]), remainingY);
        drawBandCurve(p, bands, g.payment, figure(Drawn::Interest), 1, interestColour(kPanes[i]), payY);
    }
}

void ChartView::paintEvent(QPaintEvent*) {
    guarded([this] {
        QPainter p(this);
        render(p, size());
        if (readOut_.row < 0) return;
        const Geometry g = geometry(size());
        const int column = panels_[0].bands.columnOfRow(readOut_.row) >= 0 ? panels_[0].bands.columnOfRow(readOut_.row)
                                                                           : panels_[1].bands.columnOfRow(readOut_.row);
        if (column < 0) return;
        p.setPen(QPen(QColor(0, 0, 0, 110), 1, Qt::DashLine));
        p.drawLine(g.payment.left() + column, g.payment.top(), g.payment.left() + column, g.remaining.bottom());
    });
}

QImage ChartView::image(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    layoutSharp(size);
    QPainter p(&picture);
    render(p, size);
    return picture;
}

bool ChartView::savePng(const QString& path) { return image(size()).save(path, "PNG"); }

bool ChartView::saveSvg(const QString& path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(size());
    svg.setViewBox(QRect(QPoint(0, 0), size()));
    svg.setTitle(QStringLiteral("还款图表"));
    svg.setDescription(summary());
    layoutSharp(size());
    QPainter p;
    if (!p.begin(&svg)) return false;
    render(p, size());
    return p.end();
}

void ChartView::copyImage() { QApplication::clipboard()->setImage(image(size())); }

QString ChartView::legendText(Pane pane) const {
    const Panel& panel = panels_[index(pane)];
    QString text = methodName(pane) + (pane == Pane::Memo1 ? QStringLiteral("（左）") : QStringLiteral("（右）"));
    if (!panel.scan) return text + QStringLiteral("：无还款明细");
    text += QStringLiteral("  利息总额：%1 元  总利率：%2")
                .arg(panel.legend.totalInterest.trimmed(), panel.legend.totalRate.trimmed());
    const std::int64_t rows = panel.scan->rowCount(), months = panel.scan->monthCount();
    if (rows < months)
        text += (panel.scan->finished() ? QStringLiteral("  （只有前 %1 期）")
                                        : QStringLiteral("  （计算中：已算出 %1 / %2 期）"))
                    .arg(rows)
                    .arg(months);
    return text;
}

ReadOut ChartView::readOutAt(int x) const {
    ReadOut out;
    const Geometry g = geometry(size());
    const int column = x - g.payment.left();
    if (column < 0 || column >= g.payment.width()) return out;
    const std::int64_t row =
        static_cast<std::int64_t>(std::floor(start_ + span_ * (column + 0.5) / std::max(g.payment.width(), 1)));
    for (int i = 0; i < 2; ++i) {
        const auto& scan = panels_[i].scan;
        if (!scan || row >= scan->rowCount()) continue;
        const QString line = QString::fromStdString(scan->rowLine(row));
        out.figures[i] = line.split(u' ', Qt::SkipEmptyParts);
        out.row = row;
    }
    return out;
}

void ChartView::pointAt(int x) {
    pointerX_ = x;
    ReadOut next = x >= 0 ? readOutAt(x) : ReadOut();
    if (next.row == readOut_.row && next.figures == readOut_.figures) return;
    readOut_ = std::move(next);
    update();
    emit readOutChanged(readOut_);
}

QString ChartView::summary() const {
    QStringList parts{
        QStringLiteral("等额本息（左）与等额本金（右）两种还款方式的每月还款构成（本金与利息）和剩余本金")};
    for (int i = 0; i < 2; ++i) {
        const Panel& panel = panels_[i];
        if (!panel.scan) {
            parts << methodName(kPanes[i]) + QStringLiteral("：无还款明细");
            continue;
        }
        const std::int64_t months = panel.scan->monthCount();
        parts << QStringLiteral("%1：期限 %2 个月（%3 年），利息总额 %4 元，总利率 %5")
                     .arg(methodName(kPanes[i]))
                     .arg(months)
                     .arg(QString::number(months / 12.0, 'g', 12))
                     .arg(panel.legend.totalInterest.trimmed(), panel.legend.totalRate.trimmed());
    }
    return parts.join(QStringLiteral("。")) + QStringLiteral("。");
}

void ChartView::zoomAround(double month, double factor) {
    const double span = std::clamp(span_ * factor, std::min(kLeastSpan, totalMonths()), totalMonths());
    setView(month - (month - start_) * span / span_, span);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    guarded([&] {
        const Geometry g = geometry(size());
        const double column = std::clamp<double>(event->position().x() - g.payment.left(), 0, g.payment.width());
        const double month = start_ + column * span_ / std::max(g.payment.width(), 1);
        zoomAround(month, std::pow(0.8, event->angleDelta().y() / 120.0));
        pointAt(static_cast<int>(event->position().x()));
        event->accept();
    });
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragX_ = static_cast<int>(event->position().x());
    dragStart_ = start_;
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    guarded([&] {
        const int x = static_cast<int>(event->position().x());
        if (dragging_ && (event->buttons() & Qt::LeftButton)) {
            const int width = std::max(geometry(size()).payment.width(), 1);
            setView(dragStart_ - (x - dragX_) * span_ / width, span_);
        }
        pointAt(x);
    });
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

void ChartView::mouseDoubleClickEvent(QMouseEvent*) {
    guarded([this] {
        showWholeTerm();
        pointAt(pointerX_);
    });
}

void ChartView::leaveEvent(QEvent*) {
    guarded([this] { pointAt(-1); });
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        const double middle = start_ + span_ / 2;
        switch (event->key()) {
            case Qt::Key_Home:
            case Qt::Key_Escape:
            case Qt::Key_0:
                showWholeTerm();
                break;
            case Qt::Key_Plus:
            case Qt::Key_Equal:
                zoomAround(middle, 0.8);
                break;
            case Qt::Key_Minus:
                zoomAround(middle, 1.25);
                break;
            case Qt::Key_Left:
                setView(start_ - span_ / 10, span_);
                break;
            case Qt::Key_Right:
                setView(start_ + span_ / 10, span_);
                break;
            default:
                QWidget::keyPressEvent(event);
                return;
        }
        pointAt(pointerX_);
    });
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const auto saveAs = [this](const QString& suffix, const QString& filter, bool (ChartView::*save)(const QString&)) {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("保存图表"),
                                                          QStringLiteral("还款图表.") + suffix, filter);
        if (path.isEmpty()) return;
        if (!(this->*save)(path))
            QMessageBox::warning(this, QStringLiteral("还款图表"), QStringLiteral("无法保存图表：%1").arg(path));
    };
    menu.addAction(QStringLiteral("另存为 PNG 图片…"), this, [this, saveAs] {
        guarded([&] { saveAs(QStringLiteral("png"), QStringLiteral("PNG 图片 (*.png)"), &ChartView::savePng); });
    });
    menu.addAction(QStringLiteral("另存为 SVG 图片…"), this, [this, saveAs] {
        guarded([&] { saveAs(QStringLiteral("svg"), QStringLiteral("SVG 图片 (*.svg)"), &ChartView::saveSvg); });
    });
    menu.addAction(QStringLiteral("复制图片"), this, [this] { guarded([this] { copyImage(); }); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("显示整个还款期"), this, [this] { guarded([this] { showWholeTerm(); }); });
    menu.exec(event->globalPos());
}

void ChartView::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        QMessageBox::critical(this, QStringLiteral("还款图表"), QStringLiteral("内存不足，无法画出图表。"));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("还款图表"), QString::fromUtf8(e.what()));
    }
}

}  // namespace chart

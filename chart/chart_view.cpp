/*
 * Turns mouse, wheel and key events into changes of the model's view, and paints the result. A
 * change by the user runs inside guarded, alters the model, calls update() and then pointAt, which
 * renews the read-out under the pointer. A paint shows what the model can lay out at once; a timer
 * then sharpens it slice by slice, repainting after each. Saved and copied pictures do not wait
 * for that: layOutSharp finishes the columns before render draws them.
 */
#include "chart/chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgGenerator>
#include <QWheelEvent>
#include <new>

#include "chart/chart_painter.h"

namespace chart {

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(360, 280);
    // Qt no longer clears the widget before a paint event, so each paint has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("还款图表"));
    setAccessibleDescription(summary());
    // A single shot of zero interval fires once the event loop has dealt with its waiting events,
    // so input gets its turn between two slices.
    sharpening_.setSingleShot(true);
    sharpening_.setInterval(0);
    connect(&sharpening_, &QTimer::timeout, this, [this] {
        guarded([this] {
            const bool sharp = model_.sharpenStep();
            update();
            if (!sharp) sharpening_.start();
        });
    });
}

SeriesId ChartView::addSeries(SeriesLook look) {
    const SeriesId id = model_.addSeries(std::move(look));
    setAccessibleDescription(summary());
    update();
    return id;
}

void ChartView::setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend) {
    model_.setRows(id, std::move(rows), std::move(legend));
    setAccessibleDescription(summary());
    update();
    pointAt(pointerX_);
}

void ChartView::rowsGrew() {
    model_.rowsGrew();
    setAccessibleDescription(summary());
    update();
}

void ChartView::setView(double start, double span) {
    model_.setView(start, span);
    update();
}

Geometry ChartView::geometry(QSize size) const {
    return geometryOf(size, fontMetrics(), model_.seriesCount() + 1, model_.extremes());
}

void ChartView::layOutSharp(QSize size) { model_.layOutSharp(geometry(size).payment.width()); }

void ChartView::render(QPainter& painter, QSize size) {
    const Geometry g = geometry(size);
    if (model_.layOut(g.payment.width())) sharpening_.start();
    ChartPainter(painter, font(), model_, g).paintChart(size);
}

void ChartView::paintEvent(QPaintEvent*) {
    guarded([this] {
        QPainter p(this);
        render(p, size());
        ChartPainter(p, font(), model_, geometry(size())).paintPointerGuide();
    });
}

QImage ChartView::image(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    // Must come before render and for the same size, or the picture could hold bands still widened
    // to whole blocks.
    layOutSharp(size);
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
    layOutSharp(size());
    QPainter p;
    if (!p.begin(&svg)) return false;
    render(p, size());
    return p.end();
}

void ChartView::copyImage() { QApplication::clipboard()->setImage(image(size())); }

// x is in widget pixels and is kept, so the same spot can be looked up again after the view moves.
// With the plot's left edge at 60, x = 200 asks for column 140; a negative x asks for -1, no
// month.
void ChartView::pointAt(int x) {
    pointerX_ = x;
    const Geometry g = geometry(size());
    model_.pointAtColumn(x >= 0 ? x - g.payment.left() : -1, g.payment.width());
    ReadOut next = readOutOf(model_);
    // Moving within one month ends here, with no repaint and no signal.
    if (next == readOut_) return;
    readOut_ = std::move(next);
    update();
    emit readOutChanged(readOut_);
}

void ChartView::viewChanged() {
    // Needed besides pointAt, which repaints nothing when the read-out is unchanged though the
    // curves have moved.
    update();
    pointAt(pointerX_);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    guarded([&] {
        const int x = static_cast<int>(event->position().x());
        // Qt reports 120 for one notch of a common wheel, so a finer wheel's 60 counts as half a
        // notch.
        model_.wheelAt(event->position().x() - geometry(size()).payment.left(), plotWidth(),
                       event->angleDelta().y() / 120.0);
        update();
        pointAt(x);
        event->accept();
    });
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragX_ = static_cast<int>(event->position().x());
    model_.beginDrag();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    guarded([&] {
        const int x = static_cast<int>(event->position().x());
        // The held button is checked as well, so a release that never arrived does not leave the
        // chart following the pointer.
        if (dragging_ && (event->buttons() & Qt::LeftButton)) {
            // The offset runs from the press, not from the last move: pressed at 300, moves to 310
            // and 325 pass 10 and 25.
            model_.dragBy(x - dragX_, plotWidth());
            update();
        }
        pointAt(x);
    });
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) dragging_ = false;
}

// The base class would treat this as another press; it is not called, so no drag starts.
void ChartView::mouseDoubleClickEvent(QMouseEvent*) {
    guarded([this] {
        model_.showWholeTerm();
        viewChanged();
    });
}

void ChartView::leaveEvent(QEvent*) {
    guarded([this] { pointAt(-1); });
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    guarded([&] {
        if (!model_.key(event->key())) return QWidget::keyPressEvent(event);
        viewChanged();
    });
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("另存为 PNG 图片…"), this, [this] { emit saveAsked(QStringLiteral("png")); });
    menu.addAction(QStringLiteral("另存为 SVG 图片…"), this, [this] { emit saveAsked(QStringLiteral("svg")); });
    menu.addAction(QStringLiteral("复制图片"), this, [this] { guarded([this] { copyImage(); }); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("显示整个还款期"), this, [this] {
        guarded([this] {
            model_.showWholeTerm();
            viewChanged();
        });
    });
    menu.exec(event->globalPos());
}

void ChartView::guarded(const std::function<void()>& work) {
    // Exceptions must not pass into Qt's event loop. bad_alloc is caught first because it is
    // itself a std::exception and would otherwise be told by its what() text.
    try {
        work();
    } catch (const std::bad_alloc&) {
        emit failed(QStringLiteral("内存不足，无法画出图表。"));
    } catch (const std::exception& e) {
        emit failed(QString::fromUtf8(e.what()));
    }
}

}  // namespace chart

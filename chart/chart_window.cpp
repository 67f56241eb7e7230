/*
 * Joins a ChartView to a label that shows its read-out, and finds or makes this window for a main
 * window. Calls pass through to the view, which holds the model, and readOutChanged comes back to
 * showReadOut. The window has an accessible description of its own, renewed when a series is
 * added, its rows are set or a run completes.
 */
#include "chart/chart_window.h"

#include <QVBoxLayout>

namespace chart {

namespace {
// The constructor and chartOf must use the same name; if they differed, showChart would make
// another window at each call.
const char* const kObjectName = "pelmoraChartWindow";
}

ChartWindow::ChartWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), view_(new ChartView(this)), readOut_(new QLabel(this)) {
    setObjectName(QString::fromLatin1(kObjectName));
    setWindowTitle(QStringLiteral("还款图表"));
    setAccessibleName(QStringLiteral("还款图表"));
    setAccessibleDescription(view_->summary());
    readOut_->setAccessibleName(QStringLiteral("所指月份的还款明细"));
    readOut_->setTextFormat(Qt::PlainText);
    readOut_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the heading and two series' lines, so the chart above keeps its height when the
    // one-line hint gives way to figures.
    readOut_->setMinimumHeight(3 * readOut_->fontMetrics().height() + 4);
    readOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(readOut_);
    resize(820, 620);
    connect(view_, &ChartView::readOutChanged, this, &ChartWindow::showReadOut);
    // The signal tells of changes only, so the first text is put in here.
    showReadOut(ReadOut());
}

SeriesId ChartWindow::addSeries(SeriesLook look) {
    const SeriesId id = view_->addSeries(std::move(look));
    setAccessibleDescription(view_->summary());
    return id;
}

void ChartWindow::setRows(SeriesId id, std::shared_ptr<const calc::FigureRows> rows, ChartLegend legend) {
    view_->setRows(id, std::move(rows), std::move(legend));
    setAccessibleDescription(view_->summary());
}

void ChartWindow::rowsGrew() { view_->rowsGrew(); }

void ChartWindow::runCompleted() {
    view_->rowsGrew();
    setAccessibleDescription(view_->summary());
}

void ChartWindow::showReadOut(const ReadOut& readOut) { readOut_->setText(readOutText(model(), readOut)); }

ChartWindow* chartOf(QWidget* mainWindow) {
    return mainWindow
               ? mainWindow->findChild<ChartWindow*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly)
               : nullptr;
}

ChartWindow* showChart(QWidget* mainWindow) {
    ChartWindow* window = chartOf(mainWindow);
    if (!window) window = new ChartWindow(mainWindow);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

}  // namespace chart

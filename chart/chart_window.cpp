#include "chart_window.h"

#include <QVBoxLayout>

namespace chart {

namespace {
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
    readOut_->setMinimumHeight(3 * readOut_->fontMetrics().height() + 4);
    readOut_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view_, 1);
    layout->addWidget(readOut_);
    resize(820, 620);
    connect(view_, &ChartView::readOutChanged, this, &ChartWindow::showReadOut);
    showReadOut(ReadOut());
}

void ChartWindow::setSchedule(calc::Pane pane, std::shared_ptr<const calc::ScheduleScan> scan, ChartLegend legend) {
    view_->setSchedule(pane, std::move(scan), std::move(legend));
    setAccessibleDescription(view_->summary());
}

void ChartWindow::rowsGrew() { view_->rowsGrew(); }

void ChartWindow::runCompleted() {
    view_->rowsGrew();
    setAccessibleDescription(view_->summary());
}

QString ChartWindow::readOutText(const ReadOut& readOut) {
    if (readOut.row < 0) return QStringLiteral("指向图表中的月份，查看两种还款方式当月的明细。");
    QStringList lines{QStringLiteral("期数  还款额  利息  累计利息  剩余本金  累积公积金")};
    for (int i = 0; i < 2; ++i) {
        const calc::Pane pane = i == 0 ? calc::Pane::Memo1 : calc::Pane::Memo2;
        lines << ChartView::methodName(pane) + QStringLiteral("：") +
                     (readOut.figures[i].isEmpty() ? QStringLiteral("无此期") : readOut.figures[i].join(u"  "));
    }
    return lines.join(u'\n');
}

void ChartWindow::showReadOut(const ReadOut& readOut) { readOut_->setText(readOutText(readOut)); }

ChartLegend legendOf(const calc::FieldAccess& fields, calc::Pane pane) {
    using calc::Field;
    const bool left = pane == calc::Pane::Memo1;
    return {QString::fromStdString(fields.text(left ? Field::Edit5 : Field::Edit23)),
            QString::fromStdString(fields.text(left ? Field::Edit14 : Field::Edit29))};
}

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

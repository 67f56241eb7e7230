/*
 * Builds a fixed grid of cells once and afterwards only rewrites their text. showFigures()
 * compares each figure with the one in its cell, updates the text and what a screen reader hears
 * where they differ, and refits the table if anything changed. clearFigures() only hides the
 * table, so the cells keep their last figures.
 */
#include "app/plan_comparison_view.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace app {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kDescription = QStringLiteral(
    "原贷款、按输入、全部缩短期限、全部减少月供四种计划的利息总额、节省利息、还清期数、提前还清、末次调整后月供和还款总"
    "额；"
    "方向键逐格查看，Ctrl+C 复制当前数字。");

}  // namespace

PlanComparisonView::PlanComparisonView(QWidget* parent) : QTableView(parent) {
    setObjectName(QStringLiteral("PlanComparison"));
    setAccessibleName(QStringLiteral("两种方式比较"));
    setAccessibleDescription(kDescription);

    model_ =
        new QStandardItemModel(static_cast<int>(calc::kComparisonRows), static_cast<int>(calc::kComparedPlans), this);
    for (std::size_t c = 0; c < calc::kComparedPlans; ++c)
        model_->setHorizontalHeaderItem(static_cast<int>(c), new QStandardItem(fromUtf8(calc::kComparedPlanNames[c])));
    for (std::size_t row = 0; row < calc::kComparisonRows; ++row) {
        model_->setVerticalHeaderItem(static_cast<int>(row),
                                      new QStandardItem(fromUtf8(calc::kComparisonRowNames[row])));
        for (std::size_t c = 0; c < calc::kComparedPlans; ++c) {
            // Every cell gets its item here, because QStandardItemModel::item() gives null for one
            // never set, and showFigures() and figure() use the result unchecked.
            auto* item = new QStandardItem;
            item->setEditable(false);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            model_->setItem(static_cast<int>(row), static_cast<int>(c), item);
        }
    }
    setModel(model_);

    // A table to read, not to edit: Tab leaves it as it leaves a label.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // fitContents() adds up headers, cells and frame only; a scroll bar would take its room from
    // the cells.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized once per new set of figures (fitContents), not on every cell's change.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);
    // Rows as close as the summary's lines: the window's height is the events' and the pane's.
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 2);
    // With a font 16 pixels high a row is 20 pixels, above the minimum of 18 set before it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setSectionsClickable(false);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hide();
}

void PlanComparisonView::showFigures(const Texts& texts) {
    bool changed = false;
    for (std::size_t row = 0; row < calc::kComparisonRows; ++row) {
        for (std::size_t c = 0; c < calc::kComparedPlans; ++c) {
            QStandardItem* item = model_->item(static_cast<int>(row), static_cast<int>(c));
            const QString figure = fromUtf8(texts[row][c]);
            // Figures that stay the same are skipped, so repeated reports during a computation
            // send no needless cell changes and cause no refit.
            if (item->text() == figure) continue;
            changed = true;
            item->setText(figure);
            item->setData(fromUtf8(calc::kComparisonRowNames[row]) + QLatin1Char(' ') +
                              fromUtf8(calc::kComparedPlanNames[c]) + QLatin1Char(' ') + figure,
                          Qt::AccessibleTextRole);
        }
    }
    // Shown even when no figure changed, since clearFigures() may have hidden the table in
    // between.
    show();
    if (changed) fitContents();
}

void PlanComparisonView::clearFigures() { hide(); }

// The row and column must lie inside the grid.
QString PlanComparisonView::figure(int row, int column) const { return model_->item(row, column)->text(); }

QString PlanComparisonView::spokenFigure(int row, int column) const {
    return model_->item(row, column)->data(Qt::AccessibleTextRole).toString();
}

void PlanComparisonView::fitContents() {
    resizeColumnsToContents();
    // length() sums the section sizes, so the columns are resized first. A header 70 wide, four
    // columns of 90 and a frame of 1 give 70 + 360 + 2 = 432.
    const int width = verticalHeader()->sizeHint().width() + horizontalHeader()->length() + 2 * frameWidth();
    const int height = horizontalHeader()->sizeHint().height() + verticalHeader()->length() + 2 * frameWidth();
    setFixedSize(width, height);
}

}  // namespace app

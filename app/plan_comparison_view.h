#pragma once
// Both options compared, below the plan's summary: a small read-only table,
// the six figures down and the four plans across, as tall as its rows and no
// taller. It is a stock table view (one Tab stop, arrows from cell to cell,
// Ctrl+C copies the current figure), and a screen reader hears each figure
// with its row and column ("节省利息 全部缩短期限 1234.56 元（最省）"): a
// table cell does not say its own row and column over AT-SPI.
#include <QString>
#include <QTableView>
#include <array>
#include <string>

#include "calc/plan_comparison.h"

class QStandardItemModel;

namespace app {

class PlanComparisonView final : public QTableView {
    Q_OBJECT

public:
    using Texts = calc::PlanComparison::Texts;

    explicit PlanComparisonView(QWidget* parent = nullptr);

    // Shows the figures (texts[row][column], as the comparison gives them).
    void showFigures(const Texts& texts);
    // Hidden: the plan shown has no comparison.
    void clearFigures();

    // The figure shown at a row and column, and what a reader hears of it.
    QString figure(int row, int column) const;
    QString spokenFigure(int row, int column) const;

private:
    // As tall and as wide as the headers and figures, so that nothing
    // scrolls and the height the window gains goes to the table and pane.
    void fitContents();

    QStandardItemModel* model_ = nullptr;
};

}  // namespace app

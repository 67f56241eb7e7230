#pragma once
// The plan's summary beside the original loan, in a few lines: each of the
// original's figures beside the plan's, every figure right after its label
// however wide the window is, and each figure heard by a screen reader with
// its label ("节省利息 12,345.67 元"), reachable by Tab. A label on its own
// is no name for a figure: over AT-SPI a label is heard by its name only.
#include <QGroupBox>
#include <QString>
#include <utility>
#include <vector>

class QLabel;

namespace app {

class PlanSummaryView final : public QGroupBox {
    Q_OBJECT

public:
    explicit PlanSummaryView(QWidget* parent = nullptr);

    // The labels in the order the plan gives them.
    static const std::vector<QString>& labels();

    // (label, figure) pairs as the plan gives them; a figure not given shows
    // as "—".
    void showFigures(const std::vector<std::pair<QString, QString>>& figures);
    // Every figure "—": there is no plan to show, or its computation failed.
    void clearFigures();

    // Each label beside its figure, in the order of labels().
    std::vector<std::pair<QString, QString>> texts() const;
    // The figure shown for `label` (null for a label not in labels()).
    QLabel* figureLabel(const QString& label) const;

private:
    void setFigure(std::size_t at, const QString& figure);

    std::vector<QLabel*> figures_;  // in the order of labels()
};

}  // namespace app

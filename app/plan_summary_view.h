#pragma once
// The plan's summary beside the original loan, in a few lines: each of the
// original's figures beside the plan's, every figure right after its label
// however wide the window is, and each figure heard by a screen reader with
// its label ("节省利息 12,345.67 元"), reachable by Tab. A label on its own
// is no name for a figure: over AT-SPI a label is heard by its name only.
//
// A combined loan's summary has 27 entries: the whole loan's nine, then each
// part's nine, labelled "原利息总额（商业贷款）" and so on. They are set as a
// table, the nine labels down and 合计 / 商业贷款 / 公积金贷款 across, each
// figure named with its entry's label and reached by Tab along its line.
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
    // The columns of a combined loan's table, and the parts' names.
    static const std::vector<QString>& partColumns();  // 合计, 商业贷款, 公积金贷款
    // A part's entry label: "原利息总额（公积金贷款）" (column 1 or 2; 0 is the label itself).
    static QString entryLabel(const QString& label, int column);

    // Shows the nine entries of one loan, or the 27 of a combined one.
    void setCombined(bool combined);
    bool showsCombined() const { return combined_; }

    // (label, figure) pairs as the plan gives them; a figure not given shows
    // as "—".
    void showFigures(const std::vector<std::pair<QString, QString>>& figures);
    // Every figure "—": there is no plan to show, or its computation failed.
    void clearFigures();

    // Each entry's label beside its figure, in the order the plan gives them
    // (9 entries, or 27 for a combined loan).
    std::vector<std::pair<QString, QString>> texts() const;
    // The figure shown for an entry's `label` (null for a label not shown).
    QLabel* figureLabel(const QString& label) const;

private:
    struct Figure {
        QString label;  // the entry's label
        QLabel* shown = nullptr;
    };
    const std::vector<Figure>& figures() const { return combined_ ? combinedFigures_ : figures_; }
    static void setFigure(const Figure& figure, const QString& text);

    QWidget* single_ = nullptr;
    QWidget* table_ = nullptr;
    std::vector<Figure> figures_;          // in the order of labels()
    std::vector<Figure> combinedFigures_;  // in the entries' order
    bool combined_ = false;
};

}  // namespace app

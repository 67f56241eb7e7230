#include "app/plan_summary_view.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

namespace app {

namespace {

const QString kNoFigure = QStringLiteral("—");

// Three figures a line: the original's, the plan's, and what changed.
constexpr int kPerLine = 3;
// Between one figure and the next label: more than between a label and its
// figure, so each pair reads as one.
constexpr int kPairGap = 28;

QString spokenName(const QString& label, const QString& figure) { return label + QLatin1Char(' ') + figure; }

}  // namespace

const std::vector<QString>& PlanSummaryView::labels() {
    static const std::vector<QString> names = {
        QStringLiteral("原利息总额"),     QStringLiteral("现利息总额"), QStringLiteral("节省利息"),
        QStringLiteral("原还清期数"),     QStringLiteral("现还清期数"), QStringLiteral("还清时间"),
        QStringLiteral("末次调整后月供"), QStringLiteral("还款总额"),   QStringLiteral("提前还款总额"),
    };
    return names;
}

PlanSummaryView::PlanSummaryView(QWidget* parent) : QGroupBox(QStringLiteral("与原贷款相比"), parent) {
    setObjectName(QStringLiteral("PlanSummary"));
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    const std::vector<QString>& names = labels();
    for (std::size_t at = 0; at < names.size(); ++at) {
        const int line = static_cast<int>(at) / kPerLine;
        const int column = (static_cast<int>(at) % kPerLine) * 3;
        auto* label = new QLabel(names[at] + QStringLiteral("："), this);
        auto* figure = new QLabel(kNoFigure, this);
        figure->setObjectName(QStringLiteral("PlanSummaryFigure%1").arg(at + 1));
        figure->setTextFormat(Qt::PlainText);
        // Reachable by keyboard and copied as a figure would be.
        figure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        figure->setFocusPolicy(Qt::TabFocus);
        figure->setAccessibleName(spokenName(names[at], kNoFigure));
        grid->addWidget(label, line, column);
        grid->addWidget(figure, line, column + 1);
        figures_.push_back(figure);
    }
    for (int gap = 2; gap < kPerLine * 3 - 1; gap += 3) grid->setColumnMinimumWidth(gap, kPairGap);
    // Width the window gains goes past the last figure, not between a label
    // and its figure.
    grid->setColumnStretch(kPerLine * 3 - 1, 1);
}

void PlanSummaryView::setFigure(std::size_t at, const QString& figure) {
    if (figures_[at]->text() == figure) return;
    figures_[at]->setText(figure);
    figures_[at]->setAccessibleName(spokenName(labels()[at], figure));
}

void PlanSummaryView::showFigures(const std::vector<std::pair<QString, QString>>& figures) {
    const std::vector<QString>& names = labels();
    for (std::size_t at = 0; at < names.size(); ++at) {
        const auto given = std::find_if(figures.begin(), figures.end(), [&](const std::pair<QString, QString>& pair) {
            return pair.first == names[at];
        });
        setFigure(at, given == figures.end() ? kNoFigure : given->second);
    }
}

void PlanSummaryView::clearFigures() {
    for (std::size_t at = 0; at < figures_.size(); ++at) setFigure(at, kNoFigure);
}

std::vector<std::pair<QString, QString>> PlanSummaryView::texts() const {
    std::vector<std::pair<QString, QString>> shown;
    for (std::size_t at = 0; at < figures_.size(); ++at) shown.emplace_back(labels()[at], figures_[at]->text());
    return shown;
}

QLabel* PlanSummaryView::figureLabel(const QString& label) const {
    const std::vector<QString>& names = labels();
    const auto at = std::find(names.begin(), names.end(), label);
    return at == names.end() ? nullptr : figures_[static_cast<std::size_t>(at - names.begin())];
}

}  // namespace app

/*
 * Shows the plan's figures in one of two layouts built up front: a grid of nine for one loan, or a
 * table of nine labels by three columns for a combined one. combined_ decides which is visible and
 * which list figures() returns, so filling, clearing and lookup touch the visible set only. Call
 * setCombined() before showFigures(): the figures are matched by entry label, and the two sets'
 * labels differ beyond the first nine.
 */
#include "app/plan_summary_view.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

namespace {

const QString kNoFigure = QStringLiteral("—");

// Three figures a line: the original's, the plan's, and what changed.
constexpr int kPerLine = 3;
// Between one figure and the next label: more than between a label and its
// figure, so each pair reads as one.
constexpr int kPairGap = 28;

// A figure's accessible name holds its label and its text, so it has to be rebuilt whenever the
// text changes.
QString spokenName(const QString& label, const QString& figure) { return label + QLatin1Char(' ') + figure; }

QLabel* newFigure(QWidget* parent, const QString& objectName, const QString& label) {
    auto* figure = new QLabel(kNoFigure, parent);
    figure->setObjectName(objectName);
    figure->setTextFormat(Qt::PlainText);
    // Reachable by keyboard and copied as a figure would be.
    figure->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because selecting text by keyboard makes QLabel set its own
    // focus policy to click focus, which would take the figure out of the Tab order.
    figure->setFocusPolicy(Qt::TabFocus);
    figure->setAccessibleName(spokenName(label, kNoFigure));
    return figure;
}

}  // namespace

// These texts are also the keys showFigures() looks up, so they must equal the plan's own labels
// exactly; one that differs leaves its figure at "—".
const std::vector<QString>& PlanSummaryView::labels() {
    static const std::vector<QString> names = {
        QStringLiteral("原利息总额"),     QStringLiteral("现利息总额"), QStringLiteral("节省利息"),
        QStringLiteral("原还清期数"),     QStringLiteral("现还清期数"), QStringLiteral("还清时间"),
        QStringLiteral("末次调整后月供"), QStringLiteral("还款总额"),   QStringLiteral("提前还款总额"),
    };
    return names;
}

const std::vector<QString>& PlanSummaryView::partColumns() {
    static const std::vector<QString> names = {QStringLiteral("合计"), QStringLiteral("商业贷款"),
                                               QStringLiteral("公积金贷款")};
    return names;
}

// `column` indexes partColumns() directly, so it must be 0 to 2.
QString PlanSummaryView::entryLabel(const QString& label, int column) {
    if (column == 0) return label;
    return label + QStringLiteral("（") + partColumns()[static_cast<std::size_t>(column)] + QStringLiteral("）");
}

PlanSummaryView::PlanSummaryView(QWidget* parent) : QGroupBox(QStringLiteral("与原贷款相比"), parent) {
    setObjectName(QStringLiteral("PlanSummary"));
    auto* both = new QVBoxLayout(this);
    both->setContentsMargins(0, 0, 0, 0);
    const std::vector<QString>& names = labels();

    // One loan: three pairs a line.
    single_ = new QWidget(this);
    auto* grid = new QGridLayout(single_);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (std::size_t at = 0; at < names.size(); ++at) {
        const int line = static_cast<int>(at) / kPerLine;
        const int column = (static_cast<int>(at) % kPerLine) * 3;
        auto* label = new QLabel(names[at] + QStringLiteral("："), single_);
        QLabel* figure = newFigure(single_, QStringLiteral("PlanSummaryFigure%1").arg(at + 1), names[at]);
        grid->addWidget(label, line, column);
        grid->addWidget(figure, line, column + 1);
        figures_.push_back({names[at], figure});
    }
    // The gaps are columns 2 and 5; column 8, after the last figure, takes the stretch instead.
    for (int gap = 2; gap < kPerLine * 3 - 1; gap += 3) grid->setColumnMinimumWidth(gap, kPairGap);
    // Width the window gains goes past the last figure, not between a label
    // and its figure.
    grid->setColumnStretch(kPerLine * 3 - 1, 1);
    both->addWidget(single_);

    // A combined loan: the labels down, the whole loan and its parts across.
    table_ = new QWidget(this);
    auto* parts = new QGridLayout(table_);
    parts->setHorizontalSpacing(kPairGap);
    parts->setVerticalSpacing(0);  // ten lines: as close as lines of text
    const std::vector<QString>& columns = partColumns();
    for (std::size_t c = 0; c < columns.size(); ++c)
        parts->addWidget(new QLabel(columns[c], table_), 0, static_cast<int>(c) + 1);
    // Sized beforehand because the loop below goes line by line while the list is ordered part by
    // part.
    combinedFigures_.resize(names.size() * columns.size());
    for (std::size_t at = 0; at < names.size(); ++at) {
        parts->addWidget(new QLabel(names[at], table_), static_cast<int>(at) + 1, 0);
        // Created along the line, so Tab goes from the whole loan to its parts.
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const QString entry = entryLabel(names[at], static_cast<int>(c));
            QLabel* figure = newFigure(table_, QStringLiteral("PlanPartsFigure%1_%2").arg(at + 1).arg(c), entry);
            parts->addWidget(figure, static_cast<int>(at) + 1, static_cast<int>(c) + 1);
            // The nine of the whole loan come first, then nine for each part: 节省利息 (at 2) of 商业贷款
            // (c 1) goes to 1 * 9 + 2 = 11.
            combinedFigures_[c * names.size() + at] = {entry, figure};
        }
    }
    parts->setColumnStretch(static_cast<int>(columns.size()) + 1, 1);
    // Hidden to agree with combined_ starting false; setCombined(false) returns early and would
    // not hide it.
    table_->hide();
    both->addWidget(table_);
}

void PlanSummaryView::setCombined(bool combined) {
    if (combined == combined_) return;
    combined_ = combined;
    table_->setVisible(combined);
    single_->setVisible(!combined);
}

void PlanSummaryView::setFigure(const Figure& figure, const QString& text) {
    // An unchanged figure is left alone, so neither its text nor its accessible name is set again.
    if (figure.shown->text() == text) return;
    figure.shown->setText(text);
    figure.shown->setAccessibleName(spokenName(figure.label, text));
}

// Goes through the visible entries, not the given pairs: a pair whose label is not shown is
// ignored, and the first of two with the same label counts.
void PlanSummaryView::showFigures(const std::vector<std::pair<QString, QString>>& given) {
    for (const Figure& figure : figures()) {
        const auto found = std::find_if(given.begin(), given.end(), [&](const std::pair<QString, QString>& pair) {
            return pair.first == figure.label;
        });
        setFigure(figure, found == given.end() ? kNoFigure : found->second);
    }
}

void PlanSummaryView::clearFigures() {
    for (const Figure& figure : figures()) setFigure(figure, kNoFigure);
}

std::vector<std::pair<QString, QString>> PlanSummaryView::texts() const {
    std::vector<std::pair<QString, QString>> shown;
    for (const Figure& figure : figures()) shown.emplace_back(figure.label, figure.shown->text());
    return shown;
}

// Searches the visible set only, so a part's label such as "节省利息（商业贷款）" gives null while one loan
// is shown.
QLabel* PlanSummaryView::figureLabel(const QString& label) const {
    const std::vector<Figure>& shown = figures();
    const auto at =
        std::find_if(shown.begin(), shown.end(), [&](const Figure& figure) { return figure.label == label; });
    return at == shown.end() ? nullptr : at->shown;
}

}  // namespace app

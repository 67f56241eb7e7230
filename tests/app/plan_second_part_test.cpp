// A combined loan in the plan window: the provident-fund part's two fields
// (typed as line edits are, one recompute per edit, a bad text marked and
// said as a bad cell is, the last plan staying), the choice of view above the
// pane (shown only with a second part), the summary's 27 entries as a table,
// the view shown exported with them, the chart following the view, and the
// part kept in the plan's file.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "app/chart_link.h"
#include "app/csv_export.h"
#include "app/plan_comparison_run.h"
#include "app/plan_file_actions.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_summary_view.h"
#include "app/plan_view_choice.h"
#include "app/scan_worker.h"
#include "app/spoken_notice.h"
#include "calc/whole_loan.h"
#include "chart/chart_window.h"
#include "export/schedule_cells.h"
#include "exported_runs.h"
#include "pane/schedule_pane.h"
#include "plan_fixture.h"

namespace {

using calc::Pane;
using calc::PlanView;

// Lines one a line, as a failure shows them best.
std::string paneLines(const pane::SchedulePane& pane) {
    QStringList lines;
    for (std::int64_t line = 0; line < pane.textLineCount(); ++line) lines << pane.textLine(line);
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The first line two texts differ in, or nothing.
std::string firstDifference(const std::string& got, const std::string& want) {
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    if (at == got.size() && at == want.size()) return {};
    if (at == got.size() || at == want.size())
        return "one goes on: '" + (at == got.size() ? want : got).substr(at, 80) + "'";
    const auto lineOf = [at](const std::string& text) {
        const std::size_t start = text.rfind('\n', at == 0 ? 0 : at - 1);
        const std::size_t from = start == std::string::npos ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    std::string said(1, '\'');
    said.append(lineOf(got)).append("' against '").append(lineOf(want)).append("'");
    return said;
}

// A view's lines as calc gives them, as the pane holds them.
std::string viewLines(const calc::WholeLoanScan& plan, PlanView view) {
    std::vector<std::string> lines = plan.headLines(view);
    const auto rows = plan.lines(view);
    rows->readLines(0, rows->rowCount(), [&](std::string_view line) { lines.emplace_back(line); });
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;  // the pane's text, as a plain-text edit's, ends with an empty line
}

// While it lives, an export writes to `target` as it reads when the export
// asks, and any message the export tells fails the test.
class ExportTo {
public:
    explicit ExportTo(const QString& target) {
        app::CsvExportSeams seams;
        seams.chooseTarget = [&target](QWidget*, const QString&) { return target; };
        seams.tell = [](QWidget*, const QString& message) { ADD_FAILURE() << message.toStdString(); };
        previous_ = app::replaceCsvExportSeams(std::move(seams));
    }
    ~ExportTo() { app::replaceCsvExportSeams(std::move(previous_)); }
    ExportTo(const ExportTo&) = delete;
    ExportTo& operator=(const ExportTo&) = delete;

private:
    app::CsvExportSeams previous_;
};

class PlanSecondPartTest : public PlanTest {
protected:
    static QLineEdit* field(app::PlanWindow& plan, app::PlanSecondPartFields::Text text) {
        return plan.secondPart().edit(text);
    }
    // Types a part into the window as a user does, the rate first.
    void typePart(app::PlanWindow& plan, const QString& amount, const QString& rate) {
        retype(field(plan, app::PlanSecondPartFields::AnnualRate), rate);
        retype(field(plan, app::PlanSecondPartFields::Amount), amount);
        ASSERT_TRUE(waitFor([&] { return !plan.showsStalePlan(); })) << plan.statusText().toStdString();
    }
    static std::vector<std::pair<QString, QString>> entriesOf(const calc::WholeLoanScan& plan) {
        std::vector<std::pair<QString, QString>> entries;
        for (const auto& [label, value] : plan.summaryTexts())
            entries.emplace_back(QString::fromStdString(label), QString::fromStdString(value));
        return entries;
    }
};

TEST_F(PlanSecondPartTest, TypingASecondPartMakesTheWholeLoanAndEachPartIsOneChoiceAway) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "50000", "缩短期限"}});
    ASSERT_FALSE(plan.showsStalePlan());
    const std::string panelsPlan = paneLines(plan.schedulePane());
    const auto panelsSummary = plan.summaryTexts();
    EXPECT_FALSE(plan.viewChoice().isVisible());

    // One recompute for each keystroke, the rate's while there is no amount included.
    QSignalSpy shown(&plan, &app::PlanWindow::planShown);
    retype(field(plan, app::PlanSecondPartFields::AnnualRate), QStringLiteral("3.1"));
    EXPECT_EQ(shown.count(), 3);
    EXPECT_EQ(paneLines(plan.schedulePane()), panelsPlan);  // no amount: no second part
    retype(field(plan, app::PlanSecondPartFields::Amount), QStringLiteral("200000"));
    EXPECT_EQ(shown.count(), 9);
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();

    // The whole loan month by month, its eight head lines first.
    const auto whole = plan.shownWholeLoan();
    ASSERT_TRUE(whole->hasSecondPart());
    EXPECT_TRUE(plan.viewChoice().isVisible());
    EXPECT_EQ(plan.shownView(), PlanView::WholeLoan);
    EXPECT_EQ(firstDifference(paneLines(plan.schedulePane()), viewLines(*whole, PlanView::WholeLoan)), "");
    ASSERT_GT(plan.schedulePane().textLineCount(), 8);
    EXPECT_TRUE(plan.schedulePane().textLine(2).startsWith(QStringLiteral("商业贷款：")));
    EXPECT_EQ(plan.schedulePane().textLine(3).toStdString(), "公积金贷款：200000.00元   贷款利率：3.10%/年");
    EXPECT_NE(paneLines(plan.schedulePane()).find("\n—— 第 12 期 商业贷款 提前还款 50000.00 元（缩短期限）\n"),
              std::string::npos);

    // The summary: 27 entries as calc gives them, the table shown in place of the nine.
    EXPECT_EQ(plan.summaryTexts(), entriesOf(*whole));
    ASSERT_EQ(plan.summaryTexts().size(), 27u);
    EXPECT_TRUE(plan.summary().showsCombined());
    for (const auto& [label, figure] : plan.summaryTexts()) {
        QLabel* shownFigure = plan.summary().figureLabel(label);
        ASSERT_NE(shownFigure, nullptr) << label.toStdString();
        EXPECT_TRUE(shownFigure->isVisible()) << label.toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(shownFigure)->text(QAccessible::Name),
                  label + QLatin1Char(' ') + figure);
    }
    // The panel's loan alone is the commercial part's entries.
    for (std::size_t i = 0; i < panelsSummary.size(); ++i)
        EXPECT_EQ(plan.summaryTexts()[9 + i].second, panelsSummary[i].second) << panelsSummary[i].first.toStdString();

    // The choice by keyboard, as a stock combo box takes it: each part's own plan.
    QComboBox* box = plan.viewChoice().box();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(plan.shownView(), PlanView::Commercial);
    EXPECT_EQ(paneLines(plan.schedulePane()), panelsPlan);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(plan.shownView(), PlanView::Fund);
    EXPECT_EQ(firstDifference(paneLines(plan.schedulePane()), viewLines(*whole, PlanView::Fund)), "");
    EXPECT_EQ(plan.schedulePane().textLine(0).toStdString(), whole->fund()->headLines()[0]);
    EXPECT_EQ(plan.summaryTexts(), entriesOf(*whole));  // the same in every view
    // An edit keeps the view chosen.
    plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("60000"));
    ASSERT_FALSE(plan.showsStalePlan());
    EXPECT_EQ(firstDifference(paneLines(plan.schedulePane()), viewLines(*plan.shownWholeLoan(), PlanView::Fund)), "");

    // Without an amount there is one loan again, the panel's plan line for line.
    plan.events().setData(plan.events().index(0, app::PlanEventsModel::Figure), QStringLiteral("50000"));
    retype(field(plan, app::PlanSecondPartFields::Amount), QStringLiteral(" "));
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    EXPECT_FALSE(plan.shownWholeLoan()->hasSecondPart());
    EXPECT_FALSE(plan.viewChoice().isVisible());
    EXPECT_FALSE(plan.summary().showsCombined());
    EXPECT_EQ(paneLines(plan.schedulePane()), panelsPlan);
    EXPECT_EQ(plan.summaryTexts(), panelsSummary);
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanSecondPartTest, ABadTextIsMarkedAndSaidAsABadCellIsAndTheLastPlanStays) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo2);
    typePart(plan, QStringLiteral("100000"), QStringLiteral("2.75"));
    QLineEdit* amount = field(plan, app::PlanSecondPartFields::Amount);
    QLineEdit* rate = field(plan, app::PlanSecondPartFields::AnnualRate);

    struct Case {
        QLineEdit* edit;
        QString text;
        app::PlanSecondPartFields::Text marked;
        QString reason;
    };
    const Case cases[] = {
        {amount, QStringLiteral("10w"), app::PlanSecondPartFields::Amount,
         QStringLiteral("公积金贷款金额“10w”不是有效的数字")},
        {amount, QStringLiteral("-5"), app::PlanSecondPartFields::Amount, QStringLiteral("公积金贷款金额须大于 0")},
        {rate, QStringLiteral("-1"), app::PlanSecondPartFields::AnnualRate, QStringLiteral("公积金贷款年利率不能为负")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString before = c.edit->text();
        // Up to the last keystroke; the plan then shown is the one that stays.
        retype(c.edit, c.text.chopped(1));
        const std::string last = paneLines(plan.schedulePane());
        type(c.edit, c.text.right(1));
        EXPECT_TRUE(plan.showsStalePlan());
        EXPECT_EQ(plan.statusText(), c.reason + QStringLiteral("（下面仍是上一次的计划）"));
        ASSERT_TRUE(plan.secondPart().markedText().has_value());
        EXPECT_EQ(*plan.secondPart().markedText(), c.marked);
        EXPECT_EQ(c.edit->accessibleDescription(), c.reason);
        EXPECT_EQ(c.edit->palette().color(QPalette::Base), QColor(255, 214, 214));
        // Said wherever the focus is, as a cell's mark is.
        EXPECT_TRUE(waitFor([&] { return plan.notice().lastSaid() == plan.statusText(); }))
            << plan.notice().lastSaid().toStdString();
        EXPECT_EQ(paneLines(plan.schedulePane()), last);

        // Put right, the mark goes and the plan follows the texts again.
        retype(c.edit, before);
        EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
        EXPECT_FALSE(plan.secondPart().markedText().has_value());
        EXPECT_NE(c.edit->accessibleDescription(), c.reason);
        EXPECT_EQ(
            firstDifference(paneLines(plan.schedulePane()), viewLines(*plan.shownWholeLoan(), PlanView::WholeLoan)),
            "");
    }
    // The part's texts are read before any row: a bad row waits its turn.
    plan.events().insertEventRows(0, {Row{"x", "提前还款", "1000", "缩短期限"}});
    retype(amount, QStringLiteral("abc"));
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("公积金贷款金额“abc”"))) << plan.statusText().toStdString();
    EXPECT_FALSE(plan.events().markedCell().has_value());
    EXPECT_TRUE(recorder_.boxes.empty());
}

TEST_F(PlanSecondPartTest, ALongWholeLoanScansInTheWorkerAndEndsAsOneScanWould) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo2);
    plan.events().insertEventRows(0, {Row{"30", "提前还款", "20000", "减少月供"}});
    typePart(plan, QStringLiteral("150000"), QStringLiteral("2.6"));
    plan.runner().setKeystrokeBudget(std::chrono::milliseconds(0));
    QSignalSpy fromWorker(&plan.runner(), &app::ScanWorker::completed);
    caretToEnd(form().Edit17);
    type(form().Edit17, QStringLiteral("000"));  // a term of more months than one slice
    const int months = form().Edit17->text().toInt() * 12;
    ASSERT_GT(months, 100000);
    ASSERT_TRUE(waitFor([&] {
        return plan.shownWholeLoan() && plan.shownWholeLoan()->summary().lastMonthBefore == months &&
               !plan.runner().scanning();
    })) << plan.statusText().toStdString();
    EXPECT_GE(fromWorker.count(), 1);
    EXPECT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();

    // The same loan scanned at once, in one go.
    const calc::NumberText numbers;
    const calc::PlanLoan loan = calc::readPlanLoan(calc::PlanMethod::EqualPrincipal, *plan.loan(), numbers);
    const auto part = std::get<std::optional<calc::SecondPart>>(calc::readSecondPart("150000", "2.6", numbers));
    const auto event =
        std::get<calc::PlanEvent>(calc::readPlanEvent({"30", "提前还款", "20000", "减少月供"}, numbers, loan.n));
    const auto once = calc::beginWholeLoan(loan, part, {event}, numbers);
    ASSERT_TRUE(once->scan());
    EXPECT_EQ(plan.shownWholeLoan()->summaryTexts(), once->summaryTexts());
    const auto lines = once->lines(PlanView::WholeLoan);
    ASSERT_EQ(plan.schedulePane().textLineCount(), 8 + lines->rowCount() + 1);
    for (std::int64_t line = 0; line < lines->rowCount(); line += line < 100 ? 1 : 997)
        ASSERT_EQ(plan.schedulePane().textLine(8 + line).toStdString(), lines->rowLine(line)) << line;
}

TEST_F(PlanSecondPartTest, ARowNamesItsPartAndThePartItEndsBeforeIsNamed) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    // Without a second part a row cannot name one.
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "5000", "减少月供", "公积金贷款", "12", ""}});
    ASSERT_TRUE(plan.events().markedCell().has_value());
    EXPECT_EQ(plan.events().markedCell()->column(), app::PlanEventsModel::Part);
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 1 行：没有公积金贷款")))
        << plan.statusText().toStdString();

    // With one, the row and its repeats are that part's, and say so in the whole loan's lines.
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    const auto whole = plan.shownWholeLoan();
    const std::string combined = paneLines(plan.schedulePane());
    EXPECT_NE(combined.find("\n—— 第 24 期 公积金贷款 提前还款 5000.00 元（减少月供）\n"), std::string::npos);
    EXPECT_EQ(combined.find("商业贷款 提前还款"), std::string::npos);
    EXPECT_EQ(whole->commercial()->events().size(), 0u);
    plan.viewChoice().box()->setCurrentIndex(static_cast<int>(PlanView::Fund));
    EXPECT_NE(paneLines(plan.schedulePane()).find("\n—— 第 24 期 提前还款 5000.00 元（减少月供）\n"),
              std::string::npos);

    // A row after its part's end is reported with the part named.
    plan.events().insertEventRows(1, {Row{"6", "提前还款", "1e9", "缩短期限", "公积金贷款", "", ""}});
    ASSERT_TRUE(plan.events().markedCell().has_value());
    EXPECT_EQ(plan.events().markedCell()->row(), 0);
    EXPECT_TRUE(plan.statusText().startsWith(QStringLiteral("第 1 行：公积金贷款已于第 6 期还清，第 12 期已无贷款")))
        << plan.statusText().toStdString();
}

TEST_F(PlanSecondPartTest, TheComparisonIsOfWholeLoans) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.events().insertEventRows(0, {Row{"24", "提前还款", "30000", "减少月供"}});
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    ASSERT_TRUE(waitFor([&] { return !plan.comparison().computing(); }));
    const auto entries = plan.comparison().entries();
    ASSERT_EQ(entries.size(), 24u);
    // 按输入 is the whole loan as entered: its own figures, not the panel's loan's.
    const auto summary = plan.shownWholeLoan()->summaryTexts();
    const std::map<std::string, std::string> comparison(entries.begin(), entries.end());
    EXPECT_EQ(comparison.at("利息总额（按输入）"), summary[1].second);
    EXPECT_EQ(comparison.at("还清期数（按输入）"), summary[4].second);
    EXPECT_EQ(comparison.at("还款总额（按输入）"), summary[7].second);
    EXPECT_NE(comparison.at("利息总额（按输入）"), summary[9 + 1].second);
    // 原贷款 saves nothing; 全部减少月供 is the plan as entered.
    EXPECT_EQ(comparison.at("节省利息（原贷款）"), "0.00 元");
    EXPECT_EQ(comparison.at("利息总额（全部减少月供）"), comparison.at("利息总额（按输入）"));
}

TEST_F(PlanSecondPartTest, TheExportIsTheViewShownAfterThe27Entries) {
    QTemporaryDir dir;
    QString target;
    const ExportTo exportTo(target);

    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    plan.events().insertEventRows(0, {Row{"24", "利率调整", "4.5", ""}});
    typePart(plan, QStringLiteral("300000"), QStringLiteral("3.25"));
    for (PlanView view : {PlanView::WholeLoan, PlanView::Fund}) {
        SCOPED_TRACE(static_cast<int>(view));
        plan.viewChoice().box()->setCurrentIndex(static_cast<int>(view));
        ASSERT_EQ(plan.shownView(), view);
        target = dir.filePath(QStringLiteral("%1.csv").arg(static_cast<int>(view)));
        plan.findChild<QPushButton*>(QStringLiteral("ExportPlan"))->click();
        const auto records = export_testing::readWithPython(target.toStdString());
        const auto summary = plan.summaryTexts();
        ASSERT_EQ(summary.size(), 27u);
        ASSERT_GT(records.size(), 29u);
        EXPECT_EQ(records[0], std::vector<std::string>{app::PlanWindow::titleFor(Pane::Memo1).toStdString()});
        for (std::size_t i = 0; i < summary.size(); ++i) EXPECT_EQ(records[1 + i][0], summary[i].first.toStdString());
        EXPECT_TRUE(records[28].empty());
        // Then the view's head and its lines, one record each.
        const auto whole = plan.shownWholeLoan();
        const std::vector<std::string> head = whole->headLines(view);
        const auto lines = whole->lines(view);
        EXPECT_EQ(records.size(), 29 + head.size() + 1 + static_cast<std::size_t>(lines->rowCount()));
        // The part lines among them as the summary lines are: label, figure, unit.
        for (std::size_t i = 1; i + 2 < head.size(); ++i) {
            std::vector<std::string> cells;
            for (std::string_view cell : exporting::summaryCells(head[i])) cells.emplace_back(cell);
            EXPECT_EQ(records[29 + i], cells) << head[i];
        }
        std::size_t eventRecords = 0;
        for (std::int64_t i = 0; i < lines->rowCount(); ++i) {
            const std::string line = lines->rowLine(i);
            const bool event = lines->lineAt(i).event.has_value();
            ASSERT_EQ(records[29 + head.size() + 1 + static_cast<std::size_t>(i)],
                      event ? std::vector<std::string>{line} : export_testing::words(line))
                << i;
            eventRecords += event;
        }
        EXPECT_EQ(eventRecords, view == PlanView::WholeLoan ? 1u : 0u);
    }
}

TEST_F(PlanSecondPartTest, TheWholeLoansEventRecordsCarryTheirRowsPartAndRepeat) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("合计.csv"));
    const ExportTo exportTo(target);

    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    plan.events().insertEventRows(0, {Row{"12", "提前还款", "5000", "缩短期限", "公积金贷款", "12", "36"},
                                      Row{"24", "利率调整", "4.5", "", "", "", ""}});
    ASSERT_FALSE(plan.showsStalePlan()) << plan.statusText().toStdString();
    ASSERT_TRUE(waitFor([&] { return !plan.comparison().computing(); }));
    plan.findChild<QPushButton*>(QStringLiteral("ExportPlan"))->click();
    std::vector<std::vector<std::string>> events;
    for (const auto& record : export_testing::readWithPython(target.toStdString()))
        if (!record.empty() && record[0].starts_with("—— 第 ")) events.push_back(record);
    const std::vector<std::vector<std::string>> expected = {
        {"—— 第 12 期 公积金贷款 提前还款 5000.00 元（缩短期限）", "公积金贷款", "12", "36"},
        {"—— 第 24 期 商业贷款 利率调整：年利率 4.50%，月利率 0.3750%", "商业贷款", "", ""},
        {"—— 第 24 期 公积金贷款 提前还款 5000.00 元（缩短期限）", "公积金贷款", "12", "36"},
        {"—— 第 36 期 公积金贷款 提前还款 5000.00 元（缩短期限）", "公积金贷款", "12", "36"}};
    EXPECT_EQ(events, expected);
}

TEST_F(PlanSecondPartTest, TheChartDrawsTheViewShown) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    std::unique_ptr<QMenu> menu(form().Memo1->createContextMenu());
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("还款图表…")) action->trigger();
    chart::ChartWindow* chart = chart::chartOf(&form());
    ASSERT_NE(chart, nullptr);
    const chart::SeriesId id = form().chartLink().planSeriesOf(Pane::Memo1);
    ASSERT_GE(id, 0);
    for (PlanView view : {PlanView::WholeLoan, PlanView::Commercial, PlanView::Fund, PlanView::WholeLoan}) {
        plan.viewChoice().box()->setCurrentIndex(static_cast<int>(view));
        EXPECT_EQ(chart->model().series(id).rows.get(), plan.shownWholeLoan()->figures(view).get());
        const auto [interest, rate] = plan.shownWholeLoan()->totalTexts(view);
        EXPECT_EQ(plan.totalTexts().first.toStdString(), interest);
        EXPECT_TRUE(chart->view().legendText(id).contains(QString::fromStdString(interest).trimmed()));
    }
    // The whole loan's interest is the two parts' together.
    EXPECT_NE(plan.shownWholeLoan()->totalTexts(PlanView::WholeLoan).first,
              plan.shownWholeLoan()->totalTexts(PlanView::Commercial).first);
}

TEST_F(PlanSecondPartTest, ThePartIsKeptInThePlansFileAndCountsAsUnsaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("组合.pelplan"));
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    EXPECT_TRUE(plan.file().hasUnsavedEvents());  // a new plan with a part has something to keep
    ASSERT_TRUE(plan.file().saveTo(path));
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\n公积金贷款\t200000\t3.1\n"));

    // Typed over: a change; typed back: none.
    retype(field(plan, app::PlanSecondPartFields::AnnualRate), QStringLiteral("3.5"));
    EXPECT_TRUE(plan.file().hasUnsavedEvents());
    retype(field(plan, app::PlanSecondPartFields::AnnualRate), QStringLiteral("3.1"));
    EXPECT_FALSE(plan.file().hasUnsavedEvents());

    // Opened again, the part comes back into its fields with one recompute.
    field(plan, app::PlanSecondPartFields::Amount)->selectAll();
    QTest::keyClick(field(plan, app::PlanSecondPartFields::Amount), Qt::Key_Delete);
    ASSERT_FALSE(plan.shownWholeLoan()->hasSecondPart());
    QSignalSpy shown(&plan, &app::PlanWindow::planShown);
    ASSERT_TRUE(plan.file().openFrom(path));
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(plan.secondPart().amountText(), QStringLiteral("200000"));
    EXPECT_TRUE(plan.shownWholeLoan()->hasSecondPart());
    EXPECT_FALSE(plan.file().hasUnsavedEvents());
    EXPECT_TRUE(plan.file().note().isEmpty());
}

TEST_F(PlanSecondPartTest, TheNewControlsAreNamedAndReachedByKeyboard) {
    app::PlanWindow& plan = openPlanOverARun(Pane::Memo1);
    typePart(plan, QStringLiteral("200000"), QStringLiteral("3.1"));
    const auto nameOf = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(nameOf(field(plan, app::PlanSecondPartFields::Amount)), QStringLiteral("公积金贷款金额（元）"));
    EXPECT_EQ(nameOf(field(plan, app::PlanSecondPartFields::AnnualRate)), QStringLiteral("公积金贷款年利率（%/年）"));
    // A combo box is named by its choice over AT-SPI, its label related to it.
    const auto labels = QAccessible::queryAccessibleInterface(plan.viewChoice().box())->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), QStringLiteral("显示（V）："));
    // Each by its label's mnemonic, as a labelled stock field is.
    for (auto [key, target] :
         {std::pair{Qt::Key_G, static_cast<QWidget*>(field(plan, app::PlanSecondPartFields::Amount))},
          std::pair{Qt::Key_L, static_cast<QWidget*>(field(plan, app::PlanSecondPartFields::AnnualRate))},
          std::pair{Qt::Key_V, static_cast<QWidget*>(plan.viewChoice().box())}}) {
        plan.table().setFocus();
        QTest::keyClick(&plan, key, Qt::AltModifier);
        EXPECT_TRUE(waitFor([&] { return target->hasFocus(); })) << target->objectName().toStdString();
    }
    // Every control a reader may reach has a name.
    for (QWidget* control : plan.findChildren<QWidget*>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
        EXPECT_FALSE(nameOf(control).trimmed().isEmpty()) << control->objectName().toStdString();
    }
}

}  // namespace

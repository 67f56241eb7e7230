#include "app/plan_window.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <new>
#include <variant>

#include "app/csv_export.h"
#include "app/message_boxes.h"
#include "app/panel_facts.h"
#include "app/plan_comparison_run.h"
#include "app/plan_comparison_view.h"
#include "app/plan_event_rows.h"
#include "app/plan_events_table.h"
#include "app/plan_file_actions.h"
#include "app/plan_pane_place.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_summary_view.h"
#include "app/plan_view_choice.h"
#include "app/plan_window_place.h"
#include "app/scan_worker.h"
#include "app/shortened_quote.h"
#include "app/spoken_notice.h"
#include "app/window_role.h"
#include "calc/plan_records.h"
#include "export/clipboard_cells.h"
#include "pane/schedule_pane.h"
#include "print/lines_above_pane.h"
#include "print/schedule_printer.h"

namespace app {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string toUtf8(const QString& text) { return text.toStdString(); }

QString methodName(calc::Pane panel) { return panelFacts(panel).methodName(); }

// The events table and the plan's pane share the height the window gains.
constexpr int kTableStretch = 1;
constexpr int kPaneStretch = 1;

const QString kTableDescription = QStringLiteral(
    "每行一项：月份、类型、金额或新年利率、方式、所属贷款、每隔（月）、末次期数。Insert 添加，Delete "
    "清除单元格或删除选中的行，"
    "Ctrl+C 复制，Ctrl+V 粘贴，Ctrl+Z 撤销，Ctrl+Shift+Z 重做。");

QString paneCaption(bool stale) {
    return stale ? QStringLiteral("调整后的还款明细（上一次的结果，与事件表不符）：")
                 : QStringLiteral("调整后的还款明细：");
}

// Said of a row added and not yet given its figure, which the plan leaves out.
QString waitingFor(const QString& kind) {
    return kind == PlanEventsModel::kRateChange ? QStringLiteral("请填写新年利率（%/年）")
                                                : QStringLiteral("请填写金额（元）");
}

}  // namespace

QString PlanWindow::titleFor(calc::Pane panel) { return QStringLiteral("提前还款与利率调整 — ") + methodName(panel); }

PlanWindow::PlanWindow(calc::Pane panel, Boundary boundary, Separator decimalSeparator, const QFont& paneFont,
                       QWidget* parent)
    : QWidget(parent, Qt::Window),
      panel_(panel),
      boundary_(std::move(boundary)),
      separator_(std::move(decimalSeparator)),
      events_(this) {
    setObjectName(panelFacts(panel).objectName("PlanWindow"));
    setWindowTitle(titleFor(panel));
    setAttribute(Qt::WA_DeleteOnClose, false);
    installWindowRole();
    auto* layout = new QVBoxLayout(this);

    summary_ = new PlanSummaryView(this);
    layout->addWidget(summary_);
    auto* comparison = new PlanComparisonView(this);
    layout->addWidget(comparison, 0, Qt::AlignLeft);
    comparison_ = new PlanComparisonRun(*comparison, this);
    // The provident-fund part of a combined loan: its edits recompute as the table's do.
    secondPart_ = new PlanSecondPartFields(this);
    layout->addWidget(secondPart_);
    connect(secondPart_, &PlanSecondPartFields::textsChanged, this, [this] { recompute(); });

    // The events: their caption and buttons on one line, the table below.
    auto* eventButtons = new QHBoxLayout;
    auto* eventsCaption = new QLabel(QStringLiteral("提前还款与利率调整（&E）："), this);
    auto* add = new QPushButton(QStringLiteral("添加（&A）"), this);
    add->setObjectName(QStringLiteral("AddEvent"));
    add->setToolTip(QStringLiteral("Insert"));
    auto* remove = new QPushButton(QStringLiteral("删除（&D）"), this);
    remove->setObjectName(QStringLiteral("RemoveEvent"));
    remove->setToolTip(QStringLiteral("Delete"));
    auto* sort = new QPushButton(QStringLiteral("按月份排序（&S）"), this);
    sort->setObjectName(QStringLiteral("SortEvents"));
    eventButtons->addWidget(eventsCaption);
    eventButtons->addStretch(1);
    eventButtons->addWidget(add);
    eventButtons->addWidget(remove);
    eventButtons->addWidget(sort);
    layout->addLayout(eventButtons);

    table_ = new PlanEventsTable(events_, &eventRowsText, &eventRowsFromText, boundary_, this);
    table_->setObjectName(QStringLiteral("PlanEvents"));
    table_->setAccessibleName(QStringLiteral("提前还款与利率调整"));
    table_->setAccessibleDescription(kTableDescription);
    eventsCaption->setBuddy(table_);
    layout->addWidget(table_, kTableStretch);
    connect(add, &QPushButton::clicked, this, [this] { boundary_([this] { table_->addEvent(); }); });
    connect(remove, &QPushButton::clicked, this, [this] { boundary_([this] { table_->removeSelectedEvents(); }); });
    connect(sort, &QPushButton::clicked, this, [this] { boundary_([this] { table_->sortEvents(); }); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PlanStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setAccessibleDescription(QStringLiteral("状态"));
    layout->addWidget(status_);
    notice_ = new SpokenNotice(this);

    auto* paneRow = new QHBoxLayout;
    paneCaption_ = new QLabel(paneCaption(true), this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PlanProgress"));
    progress_->setAccessibleName(QStringLiteral("计算进度"));
    progress_->setRange(0, 1000);
    progress_->hide();
    viewChoice_ = new PlanViewChoice(this);
    viewChoice_->hide();
    connect(viewChoice_, &PlanViewChoice::viewChosen, this, [this] { boundary_([this] { showChosenView(); }); });
    paneRow->addWidget(paneCaption_);
    paneRow->addWidget(viewChoice_);
    paneRow->addWidget(progress_, 1);
    layout->addLayout(paneRow);

    pane_ = new ::pane::SchedulePane(this);
    pane_->setObjectName(QStringLiteral("PlanPane"));
    pane_->setFont(paneFont);
    pane_->setAccessibleName(QStringLiteral("调整后的还款明细"));
    pane_->setMimeDataMaker(&exporting::makeScheduleMimeData);
    paneCaption_->setBuddy(pane_);
    layout->addWidget(pane_, kPaneStretch);

    auto* exportAction = new QAction(QString::fromUtf8(kExportCsvText), this);
    exportAction->setObjectName(QStringLiteral("ExportPlanCsv"));
    connect(exportAction, &QAction::triggered, this, [this] { exportPlan(); });
    pane_->addMenuActions({exportAction});

    // The plan's commands: those on the plan as a whole first, those on its
    // schedule (print, export) at the right.
    commands_ = new QHBoxLayout;
    commands_->setObjectName(QStringLiteral("PlanCommands"));
    file_ = new PlanFileActions(*this, events_, boundary_, separator_);
    commands_->addWidget(file_->bar());
    printButton_ = new QPushButton(QStringLiteral("打印…"), this);
    printButton_->setObjectName(QStringLiteral("PrintPlan"));
    exportButton_ = new QPushButton(QString::fromUtf8(kExportCsvText), this);
    exportButton_->setObjectName(QStringLiteral("ExportPlan"));
    commands_->addStretch(1);
    commands_->addWidget(printButton_);
    commands_->addWidget(exportButton_);
    layout->addLayout(commands_);
    connect(printButton_, &QPushButton::clicked, this, [this] { printPlan(); });
    connect(exportButton_, &QPushButton::clicked, this, [this] { exportPlan(); });

    printer_ = std::make_unique<print::SchedulePrinter>(this);
    // Nothing the worker's reports meet opens a box: showing the growth that
    // fails leaves the finished plan to be shown whole, a status line that
    // cannot be written is tried again by the next edit.
    const auto quietly = [](const std::function<void()>& handler) {
        try {
            handler();
        } catch (...) {
        }
    };
    runner_ = new ScanWorker(quietly, progress_, this);
    connect(runner_, &ScanWorker::grew, this, [this] { onRowsGrew(); });
    connect(runner_, &ScanWorker::completed, this, [this] { finishScanned({}); });
    connect(runner_, &ScanWorker::failed, this, [this] { finishScanned(QString::fromUtf8(kOutOfMemoryMessage)); });

    // Every change of the table, undone and redone ones included, recomputes
    // once; marking a cell is no change.
    connect(&events_, &PlanEventsModel::eventsChanged, this, [this] { recompute(); });

    fitPlanWindow(*this, panel_, *table_, *pane_, parent);
    recompute();
}

// Joins the worker while the members still exist. The runner is a child object, so the base class
// would delete it only after this window's own members are gone.
PlanWindow::~PlanWindow() { runner_->stop(); }

void PlanWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    boundary_([&] { mayClose = file_->mayCloseWindow(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString PlanWindow::statusText() const { return status_->text(); }

std::vector<std::pair<QString, QString>> PlanWindow::summaryTexts() const { return summary_->texts(); }

void PlanWindow::setLoan(std::optional<FieldSnapshot> loan, std::shared_ptr<const calc::FigureRows> original) {
    // Both are replaced before recomputing, so a plan is not begun from the new loan and the old
    // original rows.
    loan_ = std::move(loan);
    original_ = std::move(original);
    recompute();
}

void PlanWindow::recompute() noexcept {
    try {
        recomputeNow();
    } catch (const std::bad_alloc&) {
        try {
            keepLastPlan(QString::fromUtf8(kOutOfMemoryMessage));
        } catch (...) {
        }
    } catch (...) {
        try {
            // Whole, as the error box shows it: a NUL inside does not end it.
            keepLastPlan(fromUtf8(messageOf(std::current_exception())));
        } catch (...) {
        }
    }
}

void PlanWindow::recomputeNow() {
    runner_->stop();
    pane_->setBusy(false);
    progress_->hide();
    events_.clearMark();
    secondPart_->clearMark();
    if (!loan_) {
        keepLastPlan(QStringLiteral("还没有可用的贷款：请先在主窗口的%1一栏输入贷款总数、还贷时间和贷款利率，"
                                    "算出还款明细后，这里就按那笔贷款计算。")
                         .arg(methodName(panel_)));
        return;
    }
    const calc::NumberText numbers(separator_());
    const calc::PlanLoan loan = calc::readPlanLoan(panelFacts(panel_).planMethod, *loan_, numbers);
    std::optional<calc::SecondPart> second;
    if (const QString error = secondPart_->read(numbers, second); !error.isEmpty()) {
        keepLastPlan(error);
        return;
    }

    // Each row's texts are kept by the table as they change; a row still
    // waiting for its figure is not yet an event.
    std::vector<calc::PlanEvent> planned;
    std::vector<int> plannedRows;
    const calc::PlanRowContext context{loan.n, second.has_value()};
    const std::vector<calc::PlanEventTexts>& texts = events_.eventTexts();
    for (std::size_t row = 0; row < texts.size(); ++row) {
        if (events_.isWaiting(static_cast<int>(row))) continue;
        auto read = calc::readPlanEvent(texts[row], numbers, context);
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) {
            markCell(static_cast<int>(row), error->column, fromUtf8(error->message));
            return;
        }
        planned.push_back(std::get<calc::PlanEvent>(read));
        plannedRows.push_back(static_cast<int>(row));
    }

    plannedRows_ = std::move(plannedRows);
    comparison_->prepare(loan, second, planned, numbers, original_);
    const std::shared_ptr<calc::WholeLoanScan> plan =
        calc::beginWholeLoan(loan, second, std::move(planned), numbers, original_);
    if (runner_->scanInKeystroke(*plan) || !runner_->handOff(plan)) {
        finishPlan(plan, {});
        return;
    }
    // A long plan: its rows show as they are scanned, as a panel's do.
    showPlanRows(plan);
    pane_->setBusy(true);
    setStatus(QStringLiteral("正在计算…"));
}

void PlanWindow::onRowsGrew() {
    if (!runner_->scanning() || !inPaneLines_) return;
    pane_->rowsGrew();
    if (keptPlace_ && restorePlanPanePlace(*pane_, *inPaneLines_, inPaneHead_, *keptPlace_)) keptPlace_.reset();
}

void PlanWindow::finishScanned(const QString& failure) {
    // The window hands its worker nothing but its plans.
    const auto plan = std::static_pointer_cast<calc::WholeLoanScan>(runner_->scan());
    runner_->release();
    finishPlan(plan, failure);
}

void PlanWindow::finishPlan(const std::shared_ptr<calc::WholeLoanScan>& plan, const QString& failure) {
    pane_->setBusy(false);
    progress_->hide();
    if (!failure.isEmpty()) {
        keepLastPlan(failure);
        return;
    }
    if (const auto error = plan->eventError()) {
        markCell(plannedRows_.at(error->first), error->second.column, fromUtf8(error->second.message));
        return;
    }
    showPlanRows(plan);
    shown_ = plan;
    setStale(false);
    // After a fault the figures it leaves out are "—".
    showSummary(*plan);
    takeTotals();
    if (const auto fault = plan->faultMessage()) {
        // The plan's computation ends there, as a panel's does; what came
        // before the fault is shown.
        setStatus(fromUtf8(*fault));
    } else {
        const std::size_t count = plannedRows_.size();
        setStatus(count == 0 ? QStringLiteral("没有提前还款或利率调整：与原贷款相同。")
                             : QStringLiteral("已按 %1 项提前还款与利率调整重新计算。").arg(count));
        showWaitingRow();
    }
    emit planShown();
    // Once the plan is shown, whole: its comparison follows.
    comparison_->start(plan);
}

void PlanWindow::markCell(int row, int column, const QString& message) {
    const QString reason = withShortenedQuote(message);
    events_.markCell(row, column, reason);
    keepLastPlan(QStringLiteral("第 %1 行：%2").arg(row + 1).arg(reason));
}

void PlanWindow::showWaitingRow() {
    // The plan shown leaves out a row still waiting for its figure: said,
    // not marked as wrong.
    for (int row = 0; row < events_.rowCount(); ++row) {
        if (!events_.isWaiting(row)) continue;
        const QString prompt = waitingFor(events_.rows()[static_cast<std::size_t>(row)][PlanEventsModel::Kind]);
        events_.markCell(row, PlanEventsModel::Figure, prompt, PlanEventsModel::Mark::Waiting);
        setStatus(QStringLiteral("第 %1 行：%2；填好之前，这一行不计入计划。").arg(row + 1).arg(prompt));
        setStale(true);
        paneCaption_->setText(QStringLiteral("调整后的还款明细（未计入第 %1 行）：").arg(row + 1));
        return;
    }
}

void PlanWindow::takeTotals() {
    const auto [interest, rate] = shown_->totalTexts(shownView());
    totals_ = {fromUtf8(interest), fromUtf8(rate)};
}

void PlanWindow::showPlanRows(const std::shared_ptr<const calc::WholeLoanScan>& plan) {
    // The pane stays at the months it showed (and the caret at its month),
    // wherever the new plan's lines put them; a place beyond the rows of a
    // plan still being scanned is reached as they come. The view chosen is
    // the schedule shown; a plan of one part has no choice.
    viewChoice_->setVisible(plan->hasSecondPart());
    const calc::PlanView view = viewOf(*plan);
    const std::vector<std::string> head = plan->headLines(view);
    std::optional<PlanPanePlace> place = keptPlace_;
    if (!place && inPaneLines_) place = notePlanPanePlace(*pane_, inPaneLines_.get(), inPaneHead_);
    pane_->emptyLines();
    for (const std::string& line : head) pane_->appendLine(fromUtf8(line));
    inPane_ = plan;
    inPaneLines_ = plan->lines(view);
    inPaneHead_ = static_cast<std::int64_t>(head.size());
    pane_->attachRows(inPaneLines_);
    pane_->flushLines();
    keptPlace_.reset();
    if (place && inPaneLines_ && !restorePlanPanePlace(*pane_, *inPaneLines_, inPaneHead_, *place)) keptPlace_ = place;
}

calc::PlanView PlanWindow::viewOf(const calc::WholeLoanScan& plan) const {
    return plan.hasSecondPart() ? static_cast<calc::PlanView>(viewChoice_->view()) : calc::PlanView::WholeLoan;
}

calc::PlanView PlanWindow::shownView() const { return shown_ ? viewOf(*shown_) : calc::PlanView::WholeLoan; }

void PlanWindow::showChosenView() {
    // The pane, print, export and chart follow the view; the summary is the same in every view.
    if (!inPane_) return;
    showPlanRows(inPane_);
    if (inPane_ != shown_ || runner_->scanning()) return;
    takeTotals();
    emit planShown();
}

void PlanWindow::showSummary(const calc::WholeLoanScan& plan) {
    std::vector<std::pair<QString, QString>> figures;
    for (const auto& [label, figure] : plan.summaryTexts()) figures.emplace_back(fromUtf8(label), fromUtf8(figure));
    summary_->setCombined(plan.hasSecondPart());
    summary_->showFigures(figures);
}

void PlanWindow::keepLastPlan(const QString& why) {
    // What the pane showed last stays; a long plan that had started to show
    // gives way to it again.
    if (runner_->scanning()) runner_->stop();
    pane_->setBusy(false);
    progress_->hide();
    if (inPane_ != shown_) {
        if (shown_) {
            showPlanRows(shown_);
        } else {
            pane_->emptyLines();
            pane_->flushLines();
            inPane_.reset();
            inPaneLines_.reset();
        }
    }
    setStale(true);
    comparison_->resume();
    const QString said = withShortenedQuote(why);
    setStatus(shown_ ? said + QStringLiteral("（下面仍是上一次的计划）") : said);
}

void PlanWindow::setStatus(const QString& text) {
    tellMarkChange(text);
    if (status_->text() == text) return;
    // The label tells a reader of its new name; a reader working at the focus
    // does not speak it, hence the notice.
    status_->setText(text);
}

void PlanWindow::tellMarkChange(const QString& status) {
    // A reader hears why a cell is marked, and the news once the mark goes.
    std::optional<SaidMark> mark;
    if (const std::optional<QModelIndex> cell = events_.markedCell())
        mark = SaidMark{cell->row(), cell->column(), status};
    else if (const auto text = secondPart_->markedText())
        mark = SaidMark{-1, static_cast<int>(*text), status};
    if (mark == saidMark_) return;
    saidMark_ = mark;
    notice_->say(status);
}

void PlanWindow::setStale(bool stale) {
    stale_ = stale;
    paneCaption_->setText(paneCaption(stale));
    // The buttons follow shown_ and not the stale flag: an outdated plan can still be printed or
    // exported, and the caption says that it is outdated.
    printButton_->setEnabled(static_cast<bool>(shown_));
    exportButton_->setEnabled(static_cast<bool>(shown_));
}

// The summary of the plan shown as the window shows it, and its comparison's entries after it.
std::vector<std::pair<std::string, std::string>> PlanWindow::shownSummary() const {
    std::vector<std::pair<std::string, std::string>> entries = shown_->summaryTexts();
    for (auto& entry : comparison_->entries()) entries.push_back(std::move(entry));
    return entries;
}

void PlanWindow::printPlan() {
    boundary_([this] {
        if (!shown_ || runner_->scanning() || comparison_->computing()) return;
        // What the plan costs heads the pages; the pane below keeps the
        // original loan's head lines.
        const print::LinesAbovePane pages(print::summaryLines(titleFor(panel_), shownSummary()), *pane_);
        printer_->printPane(pages, pane_->font());
    });
}

void PlanWindow::exportPlan() {
    boundary_([this] {
        if (!shown_ || runner_->scanning() || comparison_->computing()) return;
        PaneSchedules::Schedule schedule;
        schedule.lines = shown_->headLines(shownView());
        schedule.rows = shown_->recordLines(shownView());
        exportScheduleCsv(this, schedule, panelFacts(panel_).planCsvName(), {toUtf8(titleFor(panel_)), shownSummary()});
    });
}

}  // namespace app

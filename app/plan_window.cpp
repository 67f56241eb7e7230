#include "app/plan_window.h"

#include <QAccessible>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <new>
#include <variant>

#include "app/csv_export.h"
#include "app/message_boxes.h"
#include "app/panel_facts.h"
#include "app/plan_events_table.h"
#include "app/scan_worker.h"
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

QString paneCaption(bool stale) {
    return stale ? QStringLiteral("调整后的还款明细（上一次的结果，与事件表不符）：")
                 : QStringLiteral("调整后的还款明细：");
}

std::vector<PlanEventsModel::Row> rowsFromText(const QString& text) {
    std::vector<PlanEventsModel::Row> rows;
    for (const calc::PlanEventTexts& read : calc::parsePlanEventRows(toUtf8(text)))
        rows.push_back({fromUtf8(read.month), fromUtf8(read.kind).trimmed(), fromUtf8(read.figure),
                        fromUtf8(read.option).trimmed()});
    return rows;
}

calc::PlanEventTexts textsOf(const PlanEventsModel::Row& row) {
    return {toUtf8(row[PlanEventsModel::Month]), toUtf8(row[PlanEventsModel::Kind]),
            toUtf8(row[PlanEventsModel::Figure]), toUtf8(row[PlanEventsModel::Option])};
}

QString textFromRows(const std::vector<PlanEventsModel::Row>& rows) {
    std::vector<calc::PlanEventTexts> texts;
    for (const PlanEventsModel::Row& row : rows) texts.push_back(textsOf(row));
    return fromUtf8(calc::planEventRowsText(texts));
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
    auto* layout = new QVBoxLayout(this);

    auto* summaryBox = new QGroupBox(QStringLiteral("与原贷款相比"), this);
    summaryBox->setObjectName(QStringLiteral("PlanSummary"));
    summaryGrid_ = new QGridLayout(summaryBox);
    layout->addWidget(summaryBox);

    auto* eventsCaption = new QLabel(QStringLiteral("提前还款与利率调整（&E）："), this);
    layout->addWidget(eventsCaption);
    table_ = new PlanEventsTable(events_, &textFromRows, &rowsFromText, this);
    table_->setObjectName(QStringLiteral("PlanEvents"));
    table_->setAccessibleName(QStringLiteral("提前还款与利率调整"));
    table_->setAccessibleDescription(QStringLiteral(
        "每行一项：月份、类型、金额或新年利率、方式。Insert 添加，Delete 删除，Ctrl+C 复制，Ctrl+V 粘贴。"));
    eventsCaption->setBuddy(table_);
    layout->addWidget(table_, 1);

    auto* eventButtons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("添加（&A）"), this);
    add->setObjectName(QStringLiteral("AddEvent"));
    add->setToolTip(QStringLiteral("Insert"));
    auto* remove = new QPushButton(QStringLiteral("删除（&D）"), this);
    remove->setObjectName(QStringLiteral("RemoveEvent"));
    remove->setToolTip(QStringLiteral("Delete"));
    auto* sort = new QPushButton(QStringLiteral("按月份排序（&S）"), this);
    sort->setObjectName(QStringLiteral("SortEvents"));
    eventButtons->addWidget(add);
    eventButtons->addWidget(remove);
    eventButtons->addWidget(sort);
    eventButtons->addStretch(1);
    layout->addLayout(eventButtons);
    connect(add, &QPushButton::clicked, this, [this] { table_->addEvent(); });
    connect(remove, &QPushButton::clicked, this, [this] { table_->removeSelectedEvents(); });
    connect(sort, &QPushButton::clicked, this, [this] { events_.sortByMonth(); });

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("PlanStatus"));
    status_->setWordWrap(true);
    status_->setTextFormat(Qt::PlainText);
    status_->setAccessibleDescription(QStringLiteral("状态"));
    layout->addWidget(status_);

    auto* paneRow = new QHBoxLayout;
    paneCaption_ = new QLabel(paneCaption(true), this);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PlanProgress"));
    progress_->setAccessibleName(QStringLiteral("计算进度"));
    progress_->setRange(0, 1000);
    progress_->hide();
    paneRow->addWidget(paneCaption_);
    paneRow->addWidget(progress_, 1);
    layout->addLayout(paneRow);

    pane_ = new ::pane::SchedulePane(this);
    pane_->setObjectName(QStringLiteral("PlanPane"));
    pane_->setFont(paneFont);
    pane_->setAccessibleName(QStringLiteral("调整后的还款明细"));
    pane_->setMimeDataMaker(&exporting::makeScheduleMimeData);
    paneCaption_->setBuddy(pane_);
    layout->addWidget(pane_, 2);

    auto* exportAction = new QAction(QString::fromUtf8(kExportCsvText), this);
    exportAction->setObjectName(QStringLiteral("ExportPlanCsv"));
    connect(exportAction, &QAction::triggered, this, [this] { exportPlan(); });
    pane_->addMenuActions({exportAction});

    auto* commands = new QHBoxLayout;
    printButton_ = new QPushButton(QStringLiteral("打印…"), this);
    printButton_->setObjectName(QStringLiteral("PrintPlan"));
    exportButton_ = new QPushButton(QString::fromUtf8(kExportCsvText), this);
    exportButton_->setObjectName(QStringLiteral("ExportPlan"));
    commands->addStretch(1);
    commands->addWidget(printButton_);
    commands->addWidget(exportButton_);
    layout->addLayout(commands);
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

    // Every edit of the table recomputes; marking a cell is no edit.
    connect(&events_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                if (roles.isEmpty() || roles.contains(Qt::EditRole) || roles.contains(Qt::DisplayRole)) recompute();
            });
    connect(&events_, &QAbstractItemModel::rowsInserted, this, [this] { recompute(); });
    connect(&events_, &QAbstractItemModel::rowsRemoved, this, [this] { recompute(); });
    connect(&events_, &QAbstractItemModel::modelReset, this, [this] { recompute(); });

    resize(760, 720);
    recompute();
}

PlanWindow::~PlanWindow() { runner_->stop(); }

QString PlanWindow::statusText() const { return status_->text(); }

std::vector<std::pair<QString, QString>> PlanWindow::summaryTexts() const {
    std::vector<std::pair<QString, QString>> texts;
    for (const auto& [label, value] : summaryLabels_) texts.emplace_back(label->text(), value->text());
    return texts;
}

void PlanWindow::setLoan(std::optional<FieldSnapshot> loan, std::shared_ptr<const calc::FigureRows> original) {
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
    } catch (const std::exception& failure) {
        try {
            keepLastPlan(QString::fromUtf8(failure.what()));
        } catch (...) {
        }
    }
}

std::vector<calc::PlanEventTexts> PlanWindow::eventTexts() const {
    std::vector<calc::PlanEventTexts> texts;
    for (const PlanEventsModel::Row& row : events_.rows()) texts.push_back(textsOf(row));
    return texts;
}

void PlanWindow::recomputeNow() {
    runner_->stop();
    pane_->setBusy(false);
    progress_->hide();
    events_.clearMark();
    if (!loan_) {
        keepLastPlan(QStringLiteral("还没有可用的贷款：请先在主窗口的%1一栏输入贷款总数、还贷时间和贷款利率，"
                                    "算出还款明细后，这里就按那笔贷款计算。")
                         .arg(methodName(panel_)));
        return;
    }
    const calc::NumberText numbers(separator_());
    const calc::PlanLoan loan = calc::readPlanLoan(panelFacts(panel_).planMethod, *loan_, numbers);

    std::vector<calc::PlanEvent> planned;
    const std::vector<calc::PlanEventTexts> texts = eventTexts();
    for (std::size_t row = 0; row < texts.size(); ++row) {
        auto read = calc::readPlanEvent(texts[row], numbers, loan.n);
        if (const auto* error = std::get_if<calc::PlanCellError>(&read)) {
            const QString reason = fromUtf8(error->message);
            events_.markCell(static_cast<int>(row), error->column, reason);
            keepLastPlan(QStringLiteral("第 %1 行：%2").arg(row + 1).arg(reason));
            return;
        }
        planned.push_back(std::get<calc::PlanEvent>(read));
    }

    startedLoan_ = loan;
    const std::shared_ptr<calc::PlanScan> plan = calc::beginPlan(loan, std::move(planned), numbers, original_);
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
    if (runner_->scanning()) pane_->rowsGrew();
}

void PlanWindow::finishScanned(const QString& failure) {
    // The window hands its worker nothing but its plans.
    const auto plan = std::static_pointer_cast<calc::PlanScan>(runner_->scan());
    runner_->release();
    finishPlan(plan, failure);
}

void PlanWindow::finishPlan(const std::shared_ptr<calc::PlanScan>& plan, const QString& failure) {
    pane_->setBusy(false);
    progress_->hide();
    if (!failure.isEmpty()) {
        keepLastPlan(failure);
        return;
    }
    if (const auto error = plan->eventError()) {
        const QString reason = fromUtf8(error->second.message);
        events_.markCell(static_cast<int>(error->first), error->second.column, reason);
        keepLastPlan(QStringLiteral("第 %1 行：%2").arg(error->first + 1).arg(reason));
        return;
    }
    showPlanRows(plan);
    shown_ = plan;
    setStale(false);
    if (const auto fault = plan->faultMessage()) {
        // The plan's computation ends there, as a panel's does; what came
        // before the fault is shown.
        showSummary(nullptr);
        totals_ = {QStringLiteral("—"), QStringLiteral("—")};
        setStatus(fromUtf8(*fault));
    } else {
        showSummary(plan.get());
        takeTotals(*plan);
        const std::size_t count = events_.rows().size();
        setStatus(count == 0 ? QStringLiteral("没有提前还款或利率调整：与原贷款相同。")
                             : QStringLiteral("已按 %1 项提前还款与利率调整重新计算。").arg(count));
    }
    emit planShown();
}

void PlanWindow::takeTotals(const calc::PlanScan& plan) {
    const calc::NumberText numbers(separator_());
    const calc::Ext interest = plan.summary().interestAfter;
    totals_.first = fromUtf8(numbers.fixed(interest, 8, 2));
    try {
        totals_.second = fromUtf8(numbers.fixed(interest / startedLoan_.P * 100, 8, 2) + " %");
    } catch (const std::exception&) {
        totals_.second = QStringLiteral("—");  // a loan of nothing has no rate to show
    }
}

void PlanWindow::showPlanRows(const std::shared_ptr<const calc::PlanScan>& plan) {
    pane_->emptyLines();
    for (const std::string& line : plan->headLines()) pane_->appendLine(fromUtf8(line));
    pane_->attachRows(plan);
    pane_->flushLines();
    inPane_ = plan;
}

void PlanWindow::showSummary(const calc::PlanScan* plan) {
    std::vector<std::pair<std::string, std::string>> texts;
    if (plan) texts = plan->summaryTexts();
    if (texts.size() != summaryLabels_.size() && plan) {
        for (auto& [label, value] : summaryLabels_) {
            delete label;
            delete value;
        }
        summaryLabels_.clear();
        for (std::size_t at = 0; at < texts.size(); ++at) {
            auto* label = new QLabel(summaryGrid_->parentWidget());
            auto* value = new QLabel(summaryGrid_->parentWidget());
            // Reachable by keyboard, so a screen reader reads each figure with its label.
            value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            value->setFocusPolicy(Qt::TabFocus);
            label->setBuddy(value);
            const int row = static_cast<int>(at);
            summaryGrid_->addWidget(label, row, 0);
            summaryGrid_->addWidget(value, row, 1);
            summaryLabels_.emplace_back(label, value);
        }
    }
    for (std::size_t at = 0; at < summaryLabels_.size(); ++at) {
        auto& [label, value] = summaryLabels_[at];
        if (at < texts.size()) {
            label->setText(fromUtf8(texts[at].first));
            value->setText(fromUtf8(texts[at].second));
        } else {
            value->setText(QStringLiteral("—"));
        }
        value->setAccessibleName(label->text());
    }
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
        }
    }
    setStale(true);
    setStatus(shown_ ? why + QStringLiteral("（下面仍是上一次的计划）") : why);
}

void PlanWindow::setStatus(const QString& text) {
    if (status_->text() == text) return;
    status_->setText(text);
    // Said as it changes, wherever the focus is.
    QAccessibleEvent changed(status_, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void PlanWindow::setStale(bool stale) {
    stale_ = stale;
    paneCaption_->setText(paneCaption(stale));
    printButton_->setEnabled(static_cast<bool>(shown_));
    exportButton_->setEnabled(static_cast<bool>(shown_));
}

// The summary of the plan shown, as the window shows it: a plan that ended
// in a fault has no figures.
std::vector<std::pair<std::string, std::string>> PlanWindow::shownSummary() const {
    std::vector<std::pair<std::string, std::string>> entries = shown_->summaryTexts();
    if (shown_->faultMessage())
        for (auto& entry : entries) entry.second = "—";
    return entries;
}

void PlanWindow::printPlan() {
    boundary_([this] {
        if (!shown_ || runner_->scanning()) return;
        // What the plan costs heads the pages; the pane below keeps the
        // original loan's head lines.
        const print::LinesAbovePane pages(print::summaryLines(titleFor(panel_), shownSummary()), *pane_);
        printer_->printPane(pages, pane_->font());
    });
}

void PlanWindow::exportPlan() {
    boundary_([this] {
        if (!shown_ || runner_->scanning()) return;
        PaneSchedules::Schedule schedule;
        schedule.lines = shown_->headLines();
        schedule.rows = shown_;
        exportScheduleCsv(this, schedule, panelFacts(panel_).planCsvName(), {toUtf8(titleFor(panel_)), shownSummary()});
    });
}

}  // namespace app

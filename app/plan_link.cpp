#include "app/plan_link.h"

#include <QAction>
#include <QFont>
#include <QTimer>

#include "app/chart_link.h"
#include "app/panel_facts.h"
#include "app/plan_window.h"
#include "app/schedule_runner.h"

namespace app {

const char* const PlanLink::kMenuText = "提前还款与利率调整…";

namespace {

// The texts a panel's run reads: what the plan's loan is read from.
FieldSnapshot runTexts(const calc::FieldAccess& fields, calc::Pane panel) {
    return FieldSnapshot(fields, panelFacts(panel).runTexts);
}

}  // namespace

PlanLink::PlanLink(QWidget& window, const calc::FieldAccess& fields, ScheduleRunner& leftRuns,
                   ScheduleRunner& rightRuns, ChartLink& chart, Boundary boundary,
                   std::function<std::string()> decimalSeparator, std::function<QFont()> paneFont)
    : QObject(&window),
      window_(window),
      fields_(fields),
      chart_(chart),
      boundary_(std::move(boundary)),
      separator_(std::move(decimalSeparator)),
      paneFont_(std::move(paneFont)) {
    connect(&leftRuns, &ScheduleRunner::scanCompleted, this,
            [this](const std::shared_ptr<const calc::FigureRows>& scan) { takeLoan(calc::Pane::Memo1, scan); });
    connect(&rightRuns, &ScheduleRunner::scanCompleted, this,
            [this](const std::shared_ptr<const calc::FigureRows>& scan) { takeLoan(calc::Pane::Memo2, scan); });
}

QAction* PlanLink::makeAction(calc::Pane panel) {
    auto* action = new QAction(QString::fromUtf8(kMenuText), &window_);
    action->setObjectName(panelFacts(panel).objectName("OpenPlan"));
    connect(action, &QAction::triggered, this, [this, panel] { boundary_([this, panel] { open(panel); }); });
    return action;
}

std::size_t PlanLink::index(calc::Pane panel) { return panelFacts(panel).index; }

PlanWindow* PlanLink::planWindow(calc::Pane panel) const { return windows_[index(panel)]; }

void PlanLink::open(calc::Pane panel) {
    QPointer<PlanWindow>& plan = windows_[index(panel)];
    if (!plan) {
        plan = new PlanWindow(panel, boundary_, separator_, paneFont_(), &window_);
        PlanWindow* shown = plan;
        connect(shown, &PlanWindow::planShown, this, [this, shown] {
            boundary_([&] {
                const auto [interest, rate] = shown->totalTexts();
                chart_.setPlan(shown->panel(), shown->shownPlan()->figures(), {interest, rate});
            });
        });
        plan->setLoan(loans_[index(panel)], originals_[index(panel)]);
    }
    plan->show();
    plan->raise();
    plan->activateWindow();
}

void PlanLink::takeLoan(calc::Pane panel, const std::shared_ptr<const calc::FigureRows>& scan) {
    // The texts are noted in the keystroke; an open plan is recomputed once
    // the keystroke is over, and once for a burst of them.
    loans_[index(panel)] = runTexts(fields_, panel);
    originals_[index(panel)] = scan;
    if (!windows_[index(panel)] || loanWaiting_[index(panel)]) return;
    loanWaiting_[index(panel)] = true;
    QTimer::singleShot(0, this, [this, panel] { giveLoan(panel); });
}

void PlanLink::giveLoan(calc::Pane panel) {
    loanWaiting_[index(panel)] = false;
    if (PlanWindow* plan = windows_[index(panel)]) plan->setLoan(loans_[index(panel)], originals_[index(panel)]);
}

}  // namespace app

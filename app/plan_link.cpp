/*
 * Connects the main window's two panels with their plan windows and the chart. Each completed scan
 * stores the panel's texts and figures here, and an open plan receives them a little later from
 * the event loop. A plan window is made when its command is first used, and is then given the loan
 * stored last. When a plan is shown, its figures and totals go on to the chart.
 */
#include "app/plan_link.h"

#include <QAction>
#include <QFont>
#include <QTimer>

#include "app/chart_link.h"
#include "app/panel_facts.h"
#include "app/plan_file_actions.h"
#include "app/plan_window.h"
#include "app/schedule_runner.h"

namespace app {

const char* const PlanLink::kMenuText = "提前还款与利率调整…";

PlanLink::PlanLink(QWidget& window, ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, ChartLink& chart,
                   Boundary boundary, std::function<std::string()> decimalSeparator, std::function<QFont()> paneFont)
    : QObject(&window),
      window_(window),
      chart_(chart),
      boundary_(std::move(boundary)),
      separator_(std::move(decimalSeparator)),
      paneFont_(std::move(paneFont)) {
    connect(&leftRuns, &ScheduleRunner::scanCompleted, this,
            [this](const std::shared_ptr<const calc::FigureRows>& scan, const FieldSnapshot& read) {
                takeLoan(calc::Pane::Memo1, scan, read);
            });
    connect(&rightRuns, &ScheduleRunner::scanCompleted, this,
            [this](const std::shared_ptr<const calc::FigureRows>& scan, const FieldSnapshot& read) {
                takeLoan(calc::Pane::Memo2, scan, read);
            });
}

QAction* PlanLink::makeAction(calc::Pane panel) {
    auto* action = new QAction(QString::fromUtf8(kMenuText), &window_);
    action->setObjectName(panelFacts(panel).objectName("OpenPlan"));
    // The panel is captured by value, since the action outlives this call.
    connect(action, &QAction::triggered, this, [this, panel] { boundary_([this, panel] { open(panel); }); });
    return action;
}

std::size_t PlanLink::index(calc::Pane panel) { return panelFacts(panel).index; }

PlanWindow* PlanLink::planWindow(calc::Pane panel) const { return windows_[index(panel)]; }

// Two passes, so that no plan is closed until all have agreed; one refusal leaves every window
// open. Hidden plans are asked too, as they may hold unsaved events, but only visible ones need
// closing.
bool PlanLink::closePlans() {
    for (PlanWindow* plan : windows_)
        if (plan && !plan->file().mayCloseProgram()) return false;
    // Closed here, they are not asked again as the program's windows close.
    for (PlanWindow* plan : windows_)
        if (plan && plan->isVisible()) plan->file().closeForProgram();
    return true;
}

void PlanLink::open(calc::Pane panel) {
    // A reference to the stored QPointer, which turns null if the window is deleted; the next open
    // then makes a new one.
    QPointer<PlanWindow>& plan = windows_[index(panel)];
    if (!plan) {
        plan = new PlanWindow(panel, boundary_, separator_, paneFont_(), &window_);
        PlanWindow* shown = plan;
        connect(shown, &PlanWindow::planShown, this, [this, shown] {
            boundary_([&] {
                const auto [interest, rate] = shown->totalTexts();
                // The view shown: the whole loan's months, or a part's.
                chart_.setPlan(shown->panel(), shown->shownWholeLoan()->figures(shown->shownView()), {interest, rate});
            });
        });
        // Comes after the connection, so a planShown that this first loan brings reaches the
        // chart.
        plan->setLoan(loans_[index(panel)], originals_[index(panel)]);
    }
    plan->show();
    plan->raise();
    plan->activateWindow();
}

void PlanLink::takeLoan(calc::Pane panel, const std::shared_ptr<const calc::FigureRows>& scan,
                        const FieldSnapshot& read) {
    // The texts the run read are noted as it completes; an open plan is
    // recomputed once the keystroke is over, and once for a burst of them.
    loans_[index(panel)] = read;
    originals_[index(panel)] = scan;
    // Without a window the stored loan is enough, as open() hands it over. With a call already
    // waiting, a second is not needed: three scans in a row start one timer, and giveLoan() reads
    // the last of them.
    if (!windows_[index(panel)] || loanWaiting_[index(panel)]) return;
    loanWaiting_[index(panel)] = true;
    QTimer::singleShot(0, this, [this, panel] { giveLoan(panel); });
}

void PlanLink::giveLoan(calc::Pane panel) {
    // Cleared before setLoan(), so a scan completing during it can queue another call. The window
    // is looked up again because it may have gone since the timer started.
    loanWaiting_[index(panel)] = false;
    if (PlanWindow* plan = windows_[index(panel)]) plan->setLoan(loans_[index(panel)], originals_[index(panel)]);
}

}  // namespace app

#pragma once
// The plan windows' link to the main window: each pane's menu entry
// "提前还款与利率调整…" opens its panel's plan window (or raises it), and
// every completed run of a panel hands the plan the loan that run read, so an
// open plan follows its panel. Each plan computed is drawn in the chart over
// its panel's schedule. Nothing is recomputed for a plan that is not
// open; the loan is only noted.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/field_snapshot.h"
#include "app/handler_boundary.h"
#include "calc/fields.h"
#include "calc/figure_rows.h"

class QAction;
class QFont;
class QWidget;

namespace app {

class ChartLink;
class PlanWindow;
class ScheduleRunner;

class PlanLink final : public QObject {
    Q_OBJECT

public:
    PlanLink(QWidget& window, ScheduleRunner& leftRuns, ScheduleRunner& rightRuns, ChartLink& chart, Boundary boundary,
             std::function<std::string()> decimalSeparator, std::function<QFont()> paneFont);

    static const char* const kMenuText;

    // A new menu entry that opens `panel`'s plan, owned by the window.
    QAction* makeAction(calc::Pane panel);

    // The panel's plan window, when it has been opened.
    PlanWindow* planWindow(calc::Pane panel) const;

    // Closing the program: each plan window with unsaved events asks whether
    // to save them. False when one is answered 取消 (or its save did not
    // happen): the program stays open. Otherwise the plan windows are closed.
    bool closePlans();

private:
    static std::size_t index(calc::Pane panel);
    void open(calc::Pane panel);
    void takeLoan(calc::Pane panel, const std::shared_ptr<const calc::FigureRows>& scan, const FieldSnapshot& read);
    void giveLoan(calc::Pane panel);

    QWidget& window_;
    ChartLink& chart_;
    Boundary boundary_;
    std::function<std::string()> separator_;
    std::function<QFont()> paneFont_;
    std::optional<FieldSnapshot> loans_[2];
    std::shared_ptr<const calc::FigureRows> originals_[2];  // the runs the loans were read from
    bool loanWaiting_[2] = {false, false};
    QPointer<PlanWindow> windows_[2];
};

}  // namespace app

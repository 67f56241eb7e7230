#pragma once
// The calculations' view of the window: field texts, the two schedule panes
// and the banner, reached through the controls themselves.
#include <array>
#include <functional>

#include "app/pane_schedules.h"
#include "calc/fields.h"

class QLineEdit;
class QWidget;

namespace pane {
class SchedulePane;
}  // namespace pane

namespace app {

class HintBanner;

// A write a calculation makes through the window.
enum class WindowWrite { FieldText, PaneLine };
// Runs before every write; tests put in one that makes a chosen write fail as
// it would when memory runs out. Installs `hook` (an empty one: none) and
// returns the previous.
using WriteHook = std::function<void(WindowWrite)>;
WriteHook replaceWriteHook(WriteHook hook);

class WidgetFields final : public calc::FieldAccess {
public:
    // Finds the fields Edit1 ... Edit29 among the children of `window`.
    WidgetFields(QWidget& window, pane::SchedulePane& memo1, pane::SchedulePane& memo2, HintBanner& banner);

    std::string text(calc::Field field) const override;
    void setText(calc::Field field, std::string_view text) override;
    void clearPane(calc::Pane pane) override;
    void appendLine(calc::Pane pane, std::string_view line) override;
    void setBanner(std::string_view text) override;
    void showRows(calc::Pane pane, std::shared_ptr<const calc::ScheduleRows> rows) override;

    // A record of each pane's writes, kept beside the pane's own.
    PaneSchedules& schedules() { return schedules_; }

private:
    QLineEdit& edit(calc::Field field) const;
    // The pane widget that shows calculation pane `which`.
    pane::SchedulePane& memoOf(calc::Pane which) const;

    std::array<QLineEdit*, 30> edits_{};  // indexed by the field's number
    pane::SchedulePane* const memos_[2];  // by the panel's index
    HintBanner& banner_;
    PaneSchedules schedules_;
};

}  // namespace app

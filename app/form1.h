#pragma once
// Pelmora's main window: both calculators side by side, the hint banner and
// the print buttons. Its controls are public members named as in the layout
// table (form1_layout.cpp), its handlers are named after the first control
// and event they were made for.
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "calc/fields.h"
#include "calc/number_text.h"
#include "calc/reminder.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace print {
class SchedulePrinter;
}

namespace pane {
class SchedulePane;
}  // namespace pane

namespace app {
class ChartLink;
class HintBanner;
class PlanLink;
class WidgetFields;
class PointerBindings;
class ScheduleRunner;
class PaneSchedules;
}  // namespace app

// The shift keys and mouse buttons held during a mouse move.
struct TShiftState {
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
};

class TForm1 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Controls, in the order of the layout table.
    QLabel* Label8 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label14 = nullptr, *Label15 = nullptr,
           *Label16 = nullptr, *Label17 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit12 = nullptr, *Edit13 = nullptr;
    QLabel* Label18 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QLineEdit *Edit4 = nullptr, *Edit5 = nullptr, *Edit14 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr, *Label13 = nullptr;
    QLineEdit *Edit7 = nullptr, *Edit8 = nullptr, *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr;
    QLabel* Label20 = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QLabel *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
           *Label26 = nullptr, *Label27 = nullptr, *Label28 = nullptr;
    QLineEdit *Edit16 = nullptr, *Edit17 = nullptr, *Edit18 = nullptr, *Edit19 = nullptr, *Edit20 = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QLabel *Label29 = nullptr, *Label30 = nullptr, *Label31 = nullptr;
    QLineEdit *Edit21 = nullptr, *Edit22 = nullptr, *Edit23 = nullptr;
    QGroupBox* GroupBox6 = nullptr;
    QLabel *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr;
    QLineEdit *Edit24 = nullptr, *Edit25 = nullptr, *Edit26 = nullptr, *Edit27 = nullptr, *Edit28 = nullptr;
    QLabel* Label37 = nullptr;
    QLineEdit* Edit29 = nullptr;
    QLabel *Label38 = nullptr, *Label39 = nullptr;
    QPushButton* Button1 = nullptr;
    pane::SchedulePane *Memo1 = nullptr, *Memo2 = nullptr;
    app::HintBanner* Memo3 = nullptr;
    QPushButton* Button2 = nullptr;
    std::unique_ptr<print::SchedulePrinter> PrintDialog1;
    QPushButton *Button3 = nullptr, *Button4 = nullptr;
    // How far a long schedule's scan has come, over each pane's caption row.
    QProgressBar *Progress1 = nullptr, *Progress2 = nullptr;

    // Handlers. None looks at its arguments.
    void Edit1Change(QObject* Sender);
    void Button1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void GroupBox6MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void GroupBox5MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void Edit7Click(QObject* Sender);
    void Label38MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void Label39MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);
    void Edit8Click(QObject* Sender);
    void Edit1Click(QObject* Sender);
    void GroupBox1MouseMove(QObject* Sender, TShiftState Shift, int X, int Y);

    // Completed calculations since start or since the last support reminder.
    int reminderCount() const;
    // The decimal separator the calculations read and write with.
    const std::string& decimalSeparator() const;

    // Runs a handler as the event loop does: the lines it appended reach
    // their panes, and an error that escapes it is shown in the error box
    // instead of leaving the handler. Nothing escapes, not even running out
    // of memory: the window stays usable for the next event.
    template <typename Handler>
    void dispatch(Handler&& handler) noexcept;

    // The panels' runs: whether a long schedule is still being scanned.
    app::ScheduleRunner& leftRuns() const { return *leftRuns_; }
    app::ScheduleRunner& rightRuns() const { return *rightRuns_; }
    app::ScheduleRunner& runs(calc::Pane pane) const;
    // What the last runs wrote to the panes, not what the user has typed since.
    const app::PaneSchedules& paneSchedules() const;
    // Each panel's plan of prepayments and rate changes, opened from its pane's menu.
    app::PlanLink& planLink() const { return *planLink_; }
    // The chart of both schedules and the plans, opened from the panes' menus.
    app::ChartLink& chartLink() const { return *chartLink_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildControls();
    void setTabOrder();
    void bindEvents();
    void bindPaneMenus();
    void takeDecimalSeparator();
    void flushPanes();
    void reportFailure(const std::exception_ptr& failure) noexcept;
    void reportOutOfMemory() noexcept;
    void fitOuterSize();

    QScrollArea* scroller_ = nullptr;
    QWidget* clientArea_ = nullptr;
    std::unique_ptr<app::WidgetFields> fields_;
    std::unique_ptr<app::PointerBindings> pointerBindings_;
    calc::NumberText numbers_;
    calc::SupportReminder reminder_;
    // After the fields and the reminder they use, so they stop first.
    std::unique_ptr<app::ScheduleRunner> leftRuns_, rightRuns_;
    app::ChartLink* chartLink_ = nullptr;  // a child of the window
    app::PlanLink* planLink_ = nullptr;    // a child of the window
    bool outerSizeFitted_ = false;
};

// The one main window; set when it is created.
extern TForm1* Form1;

template <typename Handler>
void TForm1::dispatch(Handler&& handler) noexcept {
    // The failure is held, not handled inside the catch: holding it allocates
    // nothing, and the box opens once the handler's stack has been unwound.
    std::exception_ptr failure;
    try {
        handler();
        flushPanes();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) reportFailure(failure);
}

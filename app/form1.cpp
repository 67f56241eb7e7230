#include "app/form1.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>
#include <new>

#include "app/chart_link.h"
#include "app/hint_banner.h"
#include "app/hint_texts.h"
#include "app/message_boxes.h"
#include "app/panel_facts.h"
#include "app/plan_link.h"
#include "app/pointer_bindings.h"
#include "app/schedule_runner.h"
#include "app/widget_fields.h"
#include "app/window_look.h"
#include "app/window_role.h"
#include "calc/maker_settings.h"
#include "calc/panels.h"
#include "calc/schedule_lines.h"
#include "pane/schedule_pane.h"
#include "print/schedule_printer.h"

TForm1* Form1 = nullptr;

namespace {

constexpr QPoint kScreenPosition{23, 6};
constexpr QSize kOuterSize{750, 559};

QString caption() {
    return QStringLiteral("PelmoraV1.02————制作：") + QString::fromUtf8(calc::maker::MakerName) +
           QString(19, QLatin1Char(' ')) + QString::fromUtf8(calc::maker::ContactEmail);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    app::installWindowRole();
    if (!Form1) Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(caption());
    setWindowIcon(app::pelmoraIcon());
    setFont(app::windowFont());
    QPalette colours = palette();
    colours.setColor(QPalette::Window, app::cl3DDkShadow);
    colours.setColor(QPalette::WindowText, app::clBlack);
    setPalette(colours);
    setAutoFillBackground(true);

    // The controls keep their places whatever the window's size; scroll bars
    // appear when it is smaller than their extent.
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("ClientScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(false);
    scroller_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    clientArea_ = new QWidget;
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    scroller_->setWidget(clientArea_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(scroller_);

    move(kScreenPosition);
    resize(kOuterSize);  // corrected by the frame's size once the window has one

    buildControls();
    setTabOrder();
    PrintDialog1 = std::make_unique<print::SchedulePrinter>(this);
    fields_ = std::make_unique<app::WidgetFields>(*this, *Memo1, *Memo2, *Memo3);
    reminder_.setShow([this](const std::string& message) {
        // What the calculation wrote is on screen behind the box.
        flushPanes();
        app::showSupportReminder(this, message);
    });
    const auto boundary = [this](const std::function<void()>& handler) { dispatch(handler); };
    leftRuns_ = std::make_unique<app::ScheduleRunner>(*fields_, reminder_, *Memo1, *Progress1, boundary);
    rightRuns_ = std::make_unique<app::ScheduleRunner>(*fields_, reminder_, *Memo2, *Progress2, boundary);
    chartLink_ = new app::ChartLink(*this, *fields_, fields_->schedules(), *leftRuns_, *rightRuns_, boundary);
    planLink_ = new app::PlanLink(
        *this, *leftRuns_, *rightRuns_, *chartLink_, boundary, [this] { return numbers_.decimalSeparator(); },
        [this] { return Memo1->font(); });
    takeDecimalSeparator();
    bindEvents();
    dispatch([this] { FormCreate(this); });

    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

TForm1::~TForm1() {
    leftRuns_.reset();
    rightRuns_.reset();
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A plan with unsaved events may keep the program open.
    bool mayClose = false;
    dispatch([&] { mayClose = planLink_->closePlans(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Leaving the window stops the scans; nothing of theirs is kept.
    leftRuns_->stop();
    rightRuns_->stop();
    QWidget::closeEvent(event);
}

int TForm1::reminderCount() const { return reminder_.reminderCount(); }

app::ScheduleRunner& TForm1::runs(calc::Pane pane) const {
    return app::panelFacts(pane).index == 0 ? *leftRuns_ : *rightRuns_;
}

const std::string& TForm1::decimalSeparator() const { return numbers_.decimalSeparator(); }

const app::PaneSchedules& TForm1::paneSchedules() const { return fields_->schedules(); }

void TForm1::takeDecimalSeparator() {
    // A locale set on the window itself stands for the user's settings; the
    // system's otherwise.
    const QLocale regional = testAttribute(Qt::WA_SetLocale) ? locale() : QLocale::system();
    const QString separator = regional.decimalPoint();
    numbers_.setDecimalSeparator(separator.isEmpty() ? std::string(".") : separator.toStdString());
}

// The panes' queues and the schedules' move in lockstep: flushed together.
void TForm1::flushPanes() {
    Memo1->flushLines();
    Memo2->flushLines();
    fields_->schedules().flushLines();
}

void TForm1::reportFailure(const std::exception_ptr& failure) noexcept {
    try {
        if (!app::isOutOfMemory(failure)) {
            const std::string message = app::messageOf(failure);
            // What the run wrote is on screen behind the box.
            flushPanes();
            app::showErrorBox(message);
            return;
        }
    } catch (const std::bad_alloc&) {
        // Reporting the error took memory that is not there: that is the error.
    } catch (...) {
        return;  // The box itself failed; nothing is left to show an error with.
    }
    reportOutOfMemory();
}

void TForm1::reportOutOfMemory() noexcept {
    // The lines the run put aside for its pane are what fills memory; they go
    // first, and the pane the run emptied shows empty rather than half a run.
    Memo1->discardPendingLines();
    Memo2->discardPendingLines();
    fields_->schedules().discardPendingLines();
    try {
        flushPanes();
    } catch (...) {
        // The panes keep what reached them.
    }
    try {
        app::showOutOfMemoryBox();
    } catch (...) {
        // Not even the box fits; the window carries on without it.
    }
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) dispatch([this] { takeDecimalSeparator(); });
    QWidget::changeEvent(event);
}

bool TForm1::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate && !outerSizeFitted_) fitOuterSize();
    return handled;
}

void TForm1::fitOuterSize() {
    // The frame's size is known only once the window manager has framed the
    // window; then the outer size can be made what it should be.
    outerSizeFitted_ = true;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isNull() && frameGeometry().size() != kOuterSize) resize(kOuterSize - frame);
}

// Handlers.

void TForm1::FormCreate(QObject*) {
    fields_->clearPane(calc::Pane::Memo1);
    fields_->clearPane(calc::Pane::Memo2);
    fields_->appendLine(calc::Pane::Memo1, calc::lines::kColumnHeader);
    fields_->appendLine(calc::Pane::Memo2, calc::lines::kColumnHeader);
}

void TForm1::Edit1Change(QObject*) {
    leftRuns_->run([this](calc::FieldAccess& fields) { return calc::beginEqualInstallment(fields, numbers_); });
}

void TForm1::Button1Click(QObject*) {
    rightRuns_->run([this](calc::FieldAccess& fields) { return calc::beginEqualPrincipal(fields, numbers_); });
}

// A print request during a scan waits for the run to end, and is dropped with
// it when a newer keystroke supersedes it.
void TForm1::Button2Click(QObject*) {
    if (leftRuns_->waitForScan()) PrintDialog1->printPane(*Memo1, Memo1->font());
}

void TForm1::Button3Click(QObject*) {
    if (rightRuns_->waitForScan()) PrintDialog1->printPane(*Memo2, Memo2->font());
}

void TForm1::GroupBox6MouseMove(QObject*, TShiftState, int, int) { Memo3->showText(app::hints::earlyRepayment()); }

void TForm1::GroupBox5MouseMove(QObject*, TShiftState, int, int) { Memo3->showText(app::hints::feedback()); }

void TForm1::Edit7Click(QObject*) { Memo3->showText(app::hints::oneOffFund()); }

void TForm1::Label38MouseMove(QObject*, TShiftState, int, int) { Memo3->showText(app::hints::equalInstallment()); }

void TForm1::Label39MouseMove(QObject*, TShiftState, int, int) { Memo3->showText(app::hints::equalPrincipal()); }

void TForm1::Edit8Click(QObject*) { Memo3->showText(app::hints::monthlyFund()); }

void TForm1::Edit1Click(QObject*) { Memo3->showText(app::hints::general()); }

void TForm1::GroupBox1MouseMove(QObject*, TShiftState, int, int) { Memo3->showText(app::hints::general()); }

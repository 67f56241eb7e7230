// Which control event runs which handler. Bound after every control has its
// stored text, so building the window runs nothing; the fields that the
// calculations write have no change binding, so a run never starts another.
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "app/chart_link.h"
#include "app/csv_export.h"
#include "app/form1.h"
#include "app/message_boxes.h"
#include "app/plan_link.h"
#include "app/pointer_bindings.h"
#include "export/clipboard_cells.h"
#include "pane/schedule_pane.h"

namespace {

using NotifyHandler = void (TForm1::*)(QObject*);
using MouseMoveHandler = void (TForm1::*)(QObject*, TShiftState, int, int);

// Change fires on every new text, whether typed or set by code. Click has two routes: a button's
// own signal, or pointerBindings_ for a control that is not a button.
enum class Event { Change, Click };

struct NotifyBinding {
    Event event;
    // Must equal the object name that buildControls() takes from the layout table, because
    // bindEvents() finds the control by it at run time.
    const char* control;
    NotifyHandler handler;
};

struct MouseMoveBinding {
    const char* control;
    MouseMoveHandler handler;
};

// A control may have one row per event: Edit1 runs Edit1Change when its text changes and
// Edit1Click when it is clicked. Edit12, Edit13, Edit19 and Edit20 have only Click rows, so new
// text in them runs nothing from here.
const NotifyBinding kNotifyBindings[] = {
    {Event::Change, "Edit1", &TForm1::Edit1Change},   {Event::Change, "Edit2", &TForm1::Edit1Change},
    {Event::Change, "Edit3", &TForm1::Edit1Change},   {Event::Change, "Edit7", &TForm1::Edit1Change},
    {Event::Change, "Edit8", &TForm1::Edit1Change},   {Event::Click, "Button4", &TForm1::Edit1Change},

    {Event::Change, "Edit16", &TForm1::Button1Click}, {Event::Change, "Edit17", &TForm1::Button1Click},
    {Event::Change, "Edit18", &TForm1::Button1Click}, {Event::Change, "Edit24", &TForm1::Button1Click},
    {Event::Change, "Edit25", &TForm1::Button1Click}, {Event::Click, "Button1", &TForm1::Button1Click},

    {Event::Click, "Button2", &TForm1::Button2Click}, {Event::Click, "Button3", &TForm1::Button3Click},

    {Event::Click, "Edit1", &TForm1::Edit1Click},     {Event::Click, "Edit2", &TForm1::Edit1Click},
    {Event::Click, "Edit3", &TForm1::Edit1Click},     {Event::Click, "Edit12", &TForm1::Edit1Click},
    {Event::Click, "Edit13", &TForm1::Edit1Click},    {Event::Click, "Edit16", &TForm1::Edit1Click},
    {Event::Click, "Edit17", &TForm1::Edit1Click},    {Event::Click, "Edit18", &TForm1::Edit1Click},
    {Event::Click, "Edit19", &TForm1::Edit1Click},    {Event::Click, "Edit20", &TForm1::Edit1Click},

    {Event::Click, "Edit7", &TForm1::Edit7Click},     {Event::Click, "Edit24", &TForm1::Edit7Click},
    {Event::Click, "Edit8", &TForm1::Edit8Click},     {Event::Click, "Edit25", &TForm1::Edit8Click},
};

// Matching controls of the left and right panels share a handler; only the two titles have their
// own. The sender argument tells the handler which control the mouse is over.
const MouseMoveBinding kMouseMoveBindings[] = {
    {"GroupBox1", &TForm1::GroupBox1MouseMove}, {"GroupBox4", &TForm1::GroupBox1MouseMove},
    {"Memo1", &TForm1::GroupBox1MouseMove},     {"Memo2", &TForm1::GroupBox1MouseMove},
    {"GroupBox2", &TForm1::GroupBox5MouseMove}, {"GroupBox5", &TForm1::GroupBox5MouseMove},
    {"GroupBox3", &TForm1::GroupBox6MouseMove}, {"GroupBox6", &TForm1::GroupBox6MouseMove},
    {"Label38", &TForm1::Label38MouseMove},     {"Label39", &TForm1::Label39MouseMove},
};

}  // namespace

// Needs the controls built and named, and chartLink_ and planLink_ set. Call it once: a second
// call would connect every signal again, and each change would then run its handler twice.
void TForm1::bindEvents() {
    // FormCreate, the window's create event, is run by the constructor.
    bindPaneMenus();
    // Created before the loops, which register clicks and moves in it.
    pointerBindings_ = std::make_unique<app::PointerBindings>();

    // A pane refuses a copy over its limits; the window says so.
    for (pane::SchedulePane* memo : {Memo1, Memo2})
        connect(memo, &pane::SchedulePane::copyRefused, this,
                [this] { dispatch([&] { app::showSelectionTooLarge(this); }); });

    for (const NotifyBinding& binding : kNotifyBindings) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(binding.control));
        const NotifyHandler handler = binding.handler;
        // The outer lambda is stored with the connection, so it holds the handler by value. The
        // inner one borrows sender by reference and is valid only during the dispatch() call.
        auto run = [this, handler](QObject* sender) { dispatch([&] { (this->*handler)(sender); }); };
        if (binding.event == Event::Change) {
            auto* edit = qobject_cast<QLineEdit*>(control);
            connect(edit, &QLineEdit::textChanged, this, [run, edit] { run(edit); });
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            connect(button, &QPushButton::clicked, this, [run, button] { run(button); });
        } else {
            // A QLineEdit has no clicked signal, so its Click rows end here.
            pointerBindings_->bindClick(control, run);
        }
    }

    for (const MouseMoveBinding& binding : kMouseMoveBindings) {
        QWidget* control = findChild<QWidget*>(QString::fromLatin1(binding.control));
        const MouseMoveHandler handler = binding.handler;
        auto run = [this, handler](QWidget* sender, QMouseEvent* move) {
            // The move may arrive at a child of the sender, whose own coordinates start elsewhere.
            // Going through the global position gives the handler sender coordinates: with a
            // viewport at (1, 1) in its pane, a move at (10, 5) there becomes (11, 6).
            const QPoint at = sender->mapFromGlobal(move->globalPosition().toPoint());
            const TShiftState shift{move->modifiers(), move->buttons()};
            dispatch([&] { (this->*handler)(sender, shift, at.x(), at.y()); });
        };
        if (auto* memo = qobject_cast<pane::SchedulePane*>(control)) {
            // In a scroll area the mouse moves go to the viewport and the scroll bar, so both are
            // named as sources while the pane stays the sender.
            pointerBindings_->bindMouseMove(memo, run, {memo->viewport(), memo->verticalScrollBar()});
        } else {
            pointerBindings_->bindMouseMove(control, run);
        }
    }
}

void TForm1::bindPaneMenus() {
    // Below each pane's own entries: its schedule to a spreadsheet, the chart
    // of both and the panel's plan of prepayments and rate changes. Copies of
    // whole rows carry a table for spreadsheets too.
    const std::pair<pane::SchedulePane*, calc::Pane> panes[] = {{Memo1, calc::Pane::Memo1}, {Memo2, calc::Pane::Memo2}};
    // Exports and the plan entry are made for one pane, so they take which; the chart entry takes
    // no pane because it covers both.
    for (const auto& [memo, which] : panes) {
        QList<QAction*> entries = app::makeExportActions(*this, which);
        entries << chartLink_->makeAction();
        entries << planLink_->makeAction(which);
        memo->addMenuActions(entries);
        memo->setMimeDataMaker(&exporting::makeScheduleMimeData);
    }
}

/*
 * Keeps a plan window's events, second-part texts and loan in step with a file on disk. Saving
 * gathers the three into one record, turns it into bytes and hands them to the writer; opening
 * goes the other way and touches the table once the bytes have been parsed. Either way a copy of
 * what the file holds stays here, and changes of the table or the second part are compared with
 * that copy to set the unsaved mark. open() and the closing questions go through mayLeaveEvents(),
 * which takes in the cell being typed before it looks at the mark.
 */
#include "app/plan_file_actions.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <utility>
#include <variant>

#include "app/panel_facts.h"
#include "app/plan_event_rows.h"
#include "app/plan_events_table.h"
#include "app/plan_file_dialogs.h"
#include "app/plan_file_io.h"
#include "app/plan_second_part_fields.h"
#include "app/plan_window.h"
#include "app/spoken_notice.h"

namespace app {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

calc::PlanMethod methodOf(calc::Pane panel) { return panelFacts(panel).planMethod; }

QString methodName(calc::Pane panel) { return fromUtf8(calc::planMethodName(methodOf(panel))); }

// One text is enough. A file saved while the panel had no loan has all three empty, and
// refreshNote() then has nothing to compare.
bool hasTexts(const calc::PlanFileLoan& loan) {
    return !loan.amount.empty() || !loan.months.empty() || !loan.monthlyRate.empty();
}

// A command of the window: its button in the row, and its key anywhere in the window.
QPushButton* addCommand(QWidget& window, QHBoxLayout& row, const char* text, const QString& name,
                        QKeySequence::StandardKey key) {
    auto* button = new QPushButton(QString::fromUtf8(text), row.parentWidget());
    button->setObjectName(name);
    const QKeySequence shortcut(key);
    button->setToolTip(shortcut.toString(QKeySequence::NativeText));
    row.addWidget(button);
    // The key belongs to an action of the window that clicks the button, so key and mouse end in
    // the same slot and a disabled button ignores both.
    auto* action = new QAction(QString::fromUtf8(text), &window);
    action->setObjectName(name + QStringLiteral("Key"));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, button, &QPushButton::click);
    return button;
}

}  // namespace

PlanFileActions::PlanFileActions(PlanWindow& window, PlanEventsModel& events, Boundary boundary,
                                 Separator decimalSeparator)
    : QObject(&window),
      window_(window),
      events_(events),
      boundary_(std::move(boundary)),
      separator_(std::move(decimalSeparator)) {
    bar_ = new QWidget(&window);
    bar_->setObjectName(QStringLiteral("PlanFileBar"));
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton* open = addCommand(window, *row, kOpenPlanText, QStringLiteral("OpenPlanFile"), QKeySequence::Open);
    QPushButton* save = addCommand(window, *row, kSavePlanText, QStringLiteral("SavePlanFile"), QKeySequence::Save);
    note_ = new QLabel(bar_);
    note_->setObjectName(QStringLiteral("PlanFileNote"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    // Reachable by keyboard, so a screen reader can read it again.
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    note_->setFocusPolicy(Qt::TabFocus);
    // Hidden until refreshNote() has a text for it.
    note_->hide();
    row->addWidget(note_, 1);
    // The work is handed to boundary_ as a handler, so it runs inside whatever the owner wraps
    // around it. The bool results are for direct callers and are dropped here.
    connect(open, &QPushButton::clicked, this, [this] { boundary_([this] { this->open(); }); });
    connect(save, &QPushButton::clicked, this, [this] { boundary_([this] { this->save(); }); });

    // Any change of the table, undone and redone ones included, may make it
    // differ from the file or match it again.
    connect(&events_, &PlanEventsModel::eventsChanged, this, [this] { refreshUnsaved(); });
    // The second part's texts are kept in the file with the events.
    connect(&window_.secondPart(), &PlanSecondPartFields::textsChanged, this, [this] { refreshUnsaved(); });
    // A new loan of the panel may now match the file's, or no longer.
    connect(&window_, &PlanWindow::planShown, this, [this] { refreshNote(); });

    // The table as it stands now counts as saved, so a new plan starts without the unsaved mark.
    savedRows_ = keptRows();
    refreshTitle();
}

QString PlanFileActions::note() const { return note_->text(); }

// The dialog is shown even when the plan has a file already; saveKnownFile() is the way without
// it. An empty target means the dialog was cancelled, and the false returned makes
// mayLeaveEvents() stay.
bool PlanFileActions::save() {
    const QString target = chooseSaveTarget(
        &window_, path_,
        methodName(window_.panel()) + QStringLiteral("提前还款计划.") + QString::fromUtf8(kPlanFileSuffix));
    return !target.isEmpty() && saveTo(target);
}

bool PlanFileActions::open() {
    // Asked before the dialog. Nothing is put back on a discard: the file chosen replaces the
    // table anyway, and if the dialog is cancelled the events remain as they were, still unsaved.
    if (!mayLeaveEvents(false)) return false;
    const QString source = chooseOpenSource(&window_, path_);
    return !source.isEmpty() && openFrom(source);
}

void PlanFileActions::takeTypedCell() {
    PlanEventsTable& table = window_.table();
    // The window's own focus widget is still known while another window is active, so a cell left
    // half typed is found then too.
    QWidget* editor = window_.focusWidget();
    // The focus may sit in a child of the editor, such as the line edit inside a spin box. The
    // delegate knows the viewport's direct child, so the loop below climbs to that one.
    if (!editor || !table.viewport()->isAncestorOf(editor)) return;
    while (editor->parentWidget() != table.viewport()) editor = editor->parentWidget();
    QAbstractItemDelegate* delegate = table.itemDelegateForIndex(table.currentIndex());
    if (!delegate) return;
    // Commit comes before close, since closing the editor first would drop its text. NoHint keeps
    // the table from opening the next cell.
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// The typed cell is taken before the record is built, or its text would be missing from the file.
// The saved state moves to the new path only after the write has succeeded; a failure leaves path,
// title and mark alone.
bool PlanFileActions::saveTo(const QString& path) {
    takeTypedCell();
    const calc::PlanFile file = currentFile();
    const std::string bytes = calc::writePlanFile(file);
    // Looked up before writing, and used in the failure messages. It is empty for a new path,
    // where there is no old file to mention.
    const QString unchanged = QFileInfo::exists(path) ? QStringLiteral("原来的文件没有改动。") : QString();
    if (bytes.size() > calc::kMaxPlanFileBytes) {
        // A file no one could open again is not written.
        tellPlanFileFailure(&window_, QStringLiteral("无法保存计划“%1”：事件太多，文件会超过 %2 MB，无法再打开。%3")
                                          .arg(path, QString::number(calc::kMaxPlanFileBytes >> 20), unchanged));
        return false;
    }
    // An empty write seam makes the writer use QSaveFile::write.
    const QString failure =
        writePlanFileBytes(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), planFileSeams().write);
    if (!failure.isEmpty()) {
        tellPlanFileFailure(&window_, QStringLiteral("无法保存计划“%1”：%2。%3").arg(path, failure, unchanged));
        return false;
    }
    // Passes the loan that was written, not one read from the panel again.
    markSaved(path, file.loan);
    return true;
}

bool PlanFileActions::openFrom(const QString& path) {
    const PlanFileBytes read = readPlanFileBytes(path);
    if (!read.failure.isEmpty()) {
        tellPlanFileFailure(&window_, QStringLiteral("无法打开计划“%1”：%2。").arg(path, read.failure));
        return false;
    }
    // The view points into read.bytes, which stays alive and unchanged through the call.
    const auto parsed = calc::readPlanFile(std::string_view(read.bytes.constData(), read.bytes.size()));
    if (const auto* error = std::get_if<calc::PlanFileError>(&parsed)) {
        // A line number of 0 or less means the error belongs to no line, and the message leaves
        // the place out.
        const QString where = error->line > 0 ? QStringLiteral("第 %1 行：").arg(error->line) : QString();
        tellPlanFileFailure(
            &window_,
            QStringLiteral("无法打开计划“%1”：%2%3。表中的事件没有改动。").arg(path, where, fromUtf8(error->message)));
        return false;
    }
    // Reached only with a fully parsed plan, so each failure above returns with the table and the
    // saved state as they were.
    takeFile(path, std::get<calc::PlanFile>(parsed));
    return true;
}

// Puts the kept rows back on a discard, because the window may be opened again later.
bool PlanFileActions::mayCloseWindow() { return closeAgreed_ || mayLeaveEvents(true); }

bool PlanFileActions::mayCloseProgram() {
    takeTypedCell();
    // Checked before the window is shown, so a plan with nothing to save is not raised.
    if (!unsaved_) return true;
    // The question is about this window's events: it is shown with them.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.show();
    window_.raise();
    window_.activateWindow();
    // A discard puts nothing back here: another plan's question may still be cancelled, and this
    // table must then still hold its events.
    return mayLeaveEvents(false);
}

void PlanFileActions::closeForProgram() {
    // The flag is up just for this close(), and mayCloseWindow() agrees at once while it is. A
    // later close asks as usual.
    closeAgreed_ = true;
    window_.close();
    closeAgreed_ = false;
}

bool PlanFileActions::mayLeaveEvents(bool putBack) {
    takeTypedCell();
    if (!unsaved_) return true;
    switch (askToSavePlan(&window_, planName())) {
        case SaveAnswer::Save:
            // Saying Save is not enough to go on: a cancelled dialog or a failed write returns
            // false, and the events stay open.
            return saveKnownFile();
        case SaveAnswer::Discard:
            // A window closed without saving shows the plan as it was kept
            // when it is opened again.
            if (putBack) replaceEvents(savedRows_);
            return true;
        case SaveAnswer::Cancel:
            return false;
    }
    return false;
}

bool PlanFileActions::saveKnownFile() { return path_.isEmpty() ? save() : saveTo(path_); }

// The loan texts as the panel's last reading has them, for the file and for the comparison in
// refreshNote(). Without a loan only the method is filled in.
calc::PlanFileLoan PlanFileActions::panelLoan() const {
    calc::PlanFileLoan loan;
    loan.method = methodOf(window_.panel());
    if (const auto& fields = window_.loan()) {
        using calc::Field;
        // Each panel has its own three edits. Memo1 takes amount, months and rate from Edit1,
        // Edit12 and Edit13, the other panel from Edit16, Edit19 and Edit20.
        const bool left = window_.panel() == calc::Pane::Memo1;
        loan.amount = fields->text(left ? Field::Edit1 : Field::Edit16);
        loan.months = fields->text(left ? Field::Edit12 : Field::Edit19);
        loan.monthlyRate = fields->text(left ? Field::Edit13 : Field::Edit20);
    }
    return loan;
}

std::vector<PlanEventsModel::Row> PlanFileActions::keptRows() const {
    std::vector<PlanEventsModel::Row> rows;
    rows.reserve(events_.rows().size());
    for (std::size_t row = 0; row < events_.rows().size(); ++row)
        if (!events_.isWaiting(static_cast<int>(row))) rows.push_back(events_.rows()[row]);
    return rows;
}

// None for two empty texts, so an emptied part compares equal to a file that has no part.
std::optional<calc::PlanSecondPart> PlanFileActions::typedSecondPart() const {
    const PlanSecondPartFields& fields = window_.secondPart();
    calc::PlanSecondPart part{fields.amountText().toStdString(), fields.annualRateText().toStdString()};
    // Kept while either text holds anything, as typed.
    if (part.amount.empty() && part.annualRate.empty()) return std::nullopt;
    return part;
}

bool PlanFileActions::differsFromSaved() const {
    if (typedSecondPart() != savedSecondPart_) return true;
    // In place: an edit of a long table copies nothing to say whether it is saved.
    const std::vector<PlanEventsModel::Row>& rows = events_.rows();
    // Counts the saved rows matched so far, while `row` also passes over waiting ones. With A, B
    // saved, a table of A, waiting, B ends with saved at 2 and is unchanged; a table of A alone
    // ends at 1 and differs.
    std::size_t saved = 0;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (events_.isWaiting(static_cast<int>(row))) continue;
        // The size test comes first, so an extra row at the end is a difference and not a read
        // past savedRows_.
        if (saved == savedRows_.size() || rows[row] != savedRows_[saved]) return true;
        ++saved;
    }
    return saved != savedRows_.size();
}

calc::PlanFile PlanFileActions::currentFile() const {
    return {panelLoan(), typedSecondPart(), eventTextsOf(keptRows())};
}

void PlanFileActions::takeFile(const QString& path, const calc::PlanFile& file) {
    std::vector<PlanEventsModel::Row> rows = eventRowsOf(file.events);
    // Path, loan and saved copies are set before the table changes, because replacing the rows can
    // emit eventsChanged, and the refreshUnsaved() it calls must compare with the new file.
    path_ = path;
    fileLoan_ = file.loan;
    savedSecondPart_ = file.secondPart;
    savedRows_ = rows;
    // The part and the events go in as one change, recomputed once.
    PlanSecondPartFields& part = window_.secondPart();
    const QString amount = fromUtf8(file.secondPart ? file.secondPart->amount : std::string());
    const QString rate = fromUtf8(file.secondPart ? file.secondPart->annualRate : std::string());
    // Compared before setTexts() overwrites the old texts.
    const bool partChanged = amount != part.amountText() || rate != part.annualRateText();
    // With its signals on, the part would announce itself while the table still holds the old
    // events.
    part.blockSignals(true);
    part.setTexts(amount, rate);
    part.blockSignals(false);
    bool eventsTold = false;
    // Listens for whether the replacement tells of a change. If it does not, a changed part is
    // announced by hand below, or nobody would hear of it.
    const QMetaObject::Connection told =
        connect(&events_, &PlanEventsModel::eventsChanged, this, [&eventsTold] { eventsTold = true; });
    replaceEvents(rows);
    // The lambda refers to a local variable, so the connection must end before this method does.
    disconnect(told);
    if (partChanged && !eventsTold) emit part.textsChanged();
    refreshUnsaved();
    refreshTitle();
    refreshNote();
}

void PlanFileActions::replaceEvents(const std::vector<PlanEventsModel::Row>& rows) {
    // The stack is cleared after the replacement, so a step the replacement itself pushes is gone
    // as well.
    events_.replaceAllRows(rows);
    // The plan opened, or put back as it was kept, starts its own history.
    events_.undoStack().clear();
}

// Unlike takeFile(), this leaves the undo stack alone: undoing past a save makes the plan unsaved,
// and redoing it matches the saved copy again.
void PlanFileActions::markSaved(const QString& path, const calc::PlanFileLoan& loan) {
    path_ = path;
    fileLoan_ = loan;
    savedSecondPart_ = typedSecondPart();
    savedRows_ = keptRows();
    refreshUnsaved();
    refreshTitle();
    refreshNote();
}

void PlanFileActions::refreshUnsaved() {
    const bool unsaved = differsFromSaved();
    if (unsaved == unsaved_) return;
    unsaved_ = unsaved;
    window_.setWindowModified(unsaved_);
}

void PlanFileActions::refreshTitle() {
    const QString plan = PlanWindow::titleFor(window_.panel());
    if (path_.isEmpty()) {
        window_.setWindowTitle(plan + QStringLiteral("[*]"));
    } else {
        // A "[*]" in the file's name is a name, not the mark's place.
        QString name = QFileInfo(path_).fileName();
        // Qt shows a doubled "[*]" as a plain one. A file named a[*].pelplan becomes
        // a[*][*].pelplan, and the mark follows the whole name.
        name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
        window_.setWindowTitle(name + QStringLiteral("[*] — ") + plan);
    }
    // Set after the title, which must contain "[*]" for Qt to have a place for the mark.
    window_.setWindowModified(unsaved_);
}

void PlanFileActions::refreshNote() {
    QStringList notes;
    // The note needs a file loan with texts and a current loan of the panel that does not match
    // it. The separator is asked for at each check, so a change of it is followed.
    if (fileLoan_ && hasTexts(*fileLoan_) && window_.loan() &&
        !calc::samePlanLoan(*fileLoan_, panelLoan(), calc::NumberText(separator_())))
        notes << QStringLiteral(
                     "这个计划是为另一笔贷款保存的（%1，贷款总数 %2，%3 期，月利率 %4%），现按本栏的贷款计算。")
                     .arg(fromUtf8(calc::planMethodName(fileLoan_->method)), fromUtf8(fileLoan_->amount),
                          fromUtf8(fileLoan_->months), fromUtf8(fileLoan_->monthlyRate));
    const QString text = notes.join(QLatin1Char(' '));
    // Runs at each planShown; without this return the same note would be spoken again after every
    // recomputation.
    if (text == note_->text()) return;
    note_->setText(text);
    note_->setVisible(!text.isEmpty());
    // Said as it comes, wherever the focus is; the notice is heard once for
    // one action, so the status line that came with it is said after it.
    if (!text.isEmpty()) window_.notice().say(text + QLatin1Char(' ') + window_.statusText());
}

// Fills the gap in the save question: the quoted file name, or the method's name for a plan
// without a file.
QString PlanFileActions::planName() const {
    if (path_.isEmpty()) return methodName(window_.panel()) + QStringLiteral("计划");
    return QStringLiteral("“%1”").arg(QFileInfo(path_).fileName());
}

}  // namespace app

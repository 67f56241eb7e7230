#include "app/widget_fields.h"

#include "app/panel_facts.h"

#include <QLineEdit>
#include <QString>
#include <QStringEncoder>
#include <stdexcept>

#include "app/hint_banner.h"
#include "pane/schedule_pane.h"

namespace app {

namespace {

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

WriteHook& currentWriteHook() {
    static WriteHook hook;
    return hook;
}

void beforeWrite(WindowWrite write) {
    if (const WriteHook& hook = currentWriteHook()) hook(write);
}

}  // namespace

WriteHook replaceWriteHook(WriteHook hook) {
    WriteHook previous = std::move(currentWriteHook());
    currentWriteHook() = std::move(hook);
    return previous;
}

WidgetFields::WidgetFields(QWidget& window, pane::SchedulePane& memo1, pane::SchedulePane& memo2, HintBanner& banner)
    : memos_{&memo1, &memo2}, banner_(banner) {
    for (std::size_t number = 1; number < edits_.size(); ++number)
        edits_[number] = window.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number));
}

QLineEdit& WidgetFields::edit(calc::Field field) const {
    const auto number = static_cast<std::size_t>(field);
    QLineEdit* found = number < edits_.size() ? edits_[number] : nullptr;
    if (!found) throw std::logic_error("The window has no field Edit" + std::to_string(number));
    return *found;
}

pane::SchedulePane& WidgetFields::memoOf(calc::Pane which) const { return *memos_[panelFacts(which).index]; }

std::string WidgetFields::text(calc::Field field) const {
    // A lone surrogate (a paste can leave one) has no UTF-8 spelling; it reads
    // as U+FFFD, as the error box would show it, not as a "?" the user never typed.
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    const QByteArray bytes = toUtf8(edit(field).text());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void WidgetFields::setText(calc::Field field, std::string_view text) {
    beforeWrite(WindowWrite::FieldText);
    edit(field).setText(fromUtf8(text));
}

// Each write goes to the pane's queue and to the schedules' queue alike:
// the two must stay in lockstep (flushed and discarded together by TForm1).
void WidgetFields::clearPane(calc::Pane which) {
    memoOf(which).emptyLines();
    schedules_.emptyLines(which);
}

void WidgetFields::appendLine(calc::Pane which, std::string_view line) {
    beforeWrite(WindowWrite::PaneLine);
    memoOf(which).appendLine(fromUtf8(line));
    schedules_.appendLine(which, line);
}

void WidgetFields::showRows(calc::Pane which, std::shared_ptr<const calc::ScheduleRows> rows) {
    beforeWrite(WindowWrite::PaneLine);  // the rows come as one write, after the header lines
    memoOf(which).attachRows(rows);
    schedules_.attachRows(which, std::move(rows));
}

void WidgetFields::setBanner(std::string_view text) { banner_.showText(fromUtf8(text)); }

}  // namespace app

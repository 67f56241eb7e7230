/*
 * Converts event rows between the table's QString cells and the calculation's UTF-8 texts. The
 * tab-separated forms go through the same conversions, with the calculation's own parser and
 * writer at the far end.
 */
#include "app/plan_event_rows.h"

namespace app {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

calc::PlanEventTexts eventTextsOf(const PlanEventsModel::Row& row) {
    using Model = PlanEventsModel;
    // The cells are matched to the result by position, not by name, so their order here must not
    // change.
    return {row[Model::Month].toStdString(),    row[Model::Kind].toStdString(), row[Model::Figure].toStdString(),
            row[Model::Option].toStdString(),   row[Model::Part].toStdString(), row[Model::Interval].toStdString(),
            row[Model::LastMonth].toStdString()};
}

std::vector<calc::PlanEventTexts> eventTextsOf(const std::vector<PlanEventsModel::Row>& rows) {
    std::vector<calc::PlanEventTexts> texts;
    texts.reserve(rows.size());
    for (const PlanEventsModel::Row& row : rows) texts.push_back(eventTextsOf(row));
    return texts;
}

std::vector<PlanEventsModel::Row> eventRowsOf(const std::vector<calc::PlanEventTexts>& texts) {
    std::vector<PlanEventsModel::Row> rows;
    rows.reserve(texts.size());
    // The model compares a kind with its names exactly, so one with a stray space would not pass
    // for a rate change. Month, figure, interval and last month keep their spaces.
    for (const calc::PlanEventTexts& read : texts)
        rows.push_back({fromUtf8(read.month), fromUtf8(read.kind).trimmed(), fromUtf8(read.figure),
                        fromUtf8(read.option).trimmed(), fromUtf8(read.part).trimmed(), fromUtf8(read.interval),
                        fromUtf8(read.lastMonth)});
    return rows;
}

std::vector<PlanEventsModel::Row> eventRowsFromText(const QString& text) {
    return eventRowsOf(calc::parsePlanEventRows(text.toStdString()));
}

QString eventRowsText(const std::vector<PlanEventsModel::Row>& rows) {
    return fromUtf8(calc::planEventRowsText(eventTextsOf(rows)));
}

}  // namespace app

#pragma once
// The events table's rows and the calculation's texts of them, both ways:
// what a copy, a paste and a plan's file carry. A row taken from text has its
// kind, option and part trimmed, as a choice from their lists would be.
#include <QString>
#include <vector>

#include "app/plan_events_model.h"
#include "calc/plan.h"

namespace app {

calc::PlanEventTexts eventTextsOf(const PlanEventsModel::Row& row);
std::vector<calc::PlanEventTexts> eventTextsOf(const std::vector<PlanEventsModel::Row>& rows);
std::vector<PlanEventsModel::Row> eventRowsOf(const std::vector<calc::PlanEventTexts>& texts);

// Tab-separated text (calc::parsePlanEventRows, calc::planEventRowsText).
std::vector<PlanEventsModel::Row> eventRowsFromText(const QString& text);
QString eventRowsText(const std::vector<PlanEventsModel::Row>& rows);

}  // namespace app

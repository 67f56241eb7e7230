/*
 * Runs one calc panel on recorded fields and returns every text it leaves as a map keyed by field
 * number. Those texts go back through MapFields into calc::readPlanLoan, so a test's loan is read
 * from the strings the panel held. Event rows are read by calc as well, within the month count the
 * caller passes.
 */
#include "plan_loans.h"

#include <gtest/gtest.h>

#include <variant>

#include "calc/panels.h"
#include "calc/reminder.h"
#include "recording_fields.h"

namespace plan_loans {

std::map<int, std::string> completedRun(bool left, const std::string& loan, const std::string& years,
                                        const std::string& rate, const std::string& oneOff, const std::string& monthly,
                                        const calc::NumberText& numbers) {
    using calc::Field;
    testing_support::RecordingFields fields;
    // Both rows follow the order of `texts`, so one index pairs a value with its field on either
    // panel.
    const Field inputs[2][5] = {{Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit7, Field::Edit8},
                                {Field::Edit16, Field::Edit17, Field::Edit18, Field::Edit24, Field::Edit25}};
    const std::string texts[5] = {loan, years, rate, oneOff, monthly};
    for (int i = 0; i < 5; ++i) fields.texts[inputs[left ? 0 : 1][i]] = texts[i];
    calc::SupportReminder reminder([](const std::string&) {});
    if (left)
        calc::Edit1Change(fields, numbers, reminder);
    else
        calc::Button1Click(fields, numbers, reminder);
    std::map<int, std::string> out;
    for (const auto& [field, text] : fields.texts) out[static_cast<int>(field)] = text;
    return out;
}

std::map<int, std::string> largestTermRun() {
    return {{1, "1000000"},  {12, "2147483647"}, {13, "0.0001"}, {7, "0"},  {8, "1"},
            {16, "1000000"}, {19, "2147483647"}, {20, "0.3225"}, {24, "0"}, {25, "1"}};
}

std::string MapFields::text(calc::Field field) const {
    // A field absent from the run's texts reads as empty.
    const auto it = texts_.find(static_cast<int>(field));
    return it == texts_.end() ? std::string() : it->second;
}

calc::PlanLoan planLoan(bool left, const std::map<int, std::string>& fields, const calc::NumberText& numbers) {
    // Borrows `fields` by reference, so the map must outlive `access`.
    const MapFields access(fields);
    return calc::readPlanLoan(left ? calc::PlanMethod::EqualInstallment : calc::PlanMethod::EqualPrincipal, access,
                              numbers);
}

std::vector<calc::PlanEvent> plannedEvents(const std::vector<refmodel::PlanEventCells>& cells,
                                           const calc::NumberText& numbers, std::int32_t months) {
    std::vector<calc::PlanEvent> events;
    for (const auto& c : cells) {
        const auto read = calc::readPlanEvent({c.month, c.kind, c.figure, c.option}, numbers, months);
        // A refused row fails the test without stopping it, so the result can be shorter than
        // `cells` and its indexes shifted.
        if (const auto* event = std::get_if<calc::PlanEvent>(&read))
            events.push_back(*event);
        else
            ADD_FAILURE() << "row " << c.month << "|" << c.kind << "|" << c.figure << " does not read";
    }
    return events;
}

}  // namespace plan_loans

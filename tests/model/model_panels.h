#pragma once
// The reference model of both calculations and of the schedule line layouts,
// stepping the runs on XReal over a plain record of the panel's texts.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "xreal.h"

namespace refmodel {

extern const char* const kGeneralHint;

// Everything a run can read or change: field texts by their Edit number, the
// two schedule panes and the banner.
struct PanelTexts {
    std::map<int, std::string> fields;
    std::vector<std::string> memo1;
    std::vector<std::string> memo2;
    std::string banner;
};

// The maker's texts that the support reminder names.
struct MakerTexts {
    std::string accountHolder, bankBranch, accountNumber, contactEmail;
};
// The support reminder's ten lines, joined by line feeds.
std::string reminderMessage(const MakerTexts& maker);

// The process-wide count of completed calculations.
struct Reminder {
    std::int32_t count = 0;
    int shown = 0;
    void tick() {
        if (++count > 5) {
            count = 0;
            ++shown;
        }
    }
};

struct RunOutcome {
    ErrorKind kind = ErrorKind::None;
    std::string message;
    bool ticked = false;
    // The month count exceeded the caller's limit; the run was abandoned
    // before its rows and says nothing about the real outcome.
    bool abandoned = false;
};

// Left panel (Memo1). maxRows bounds the month count the caller is willing to wait for.
RunOutcome runEqualInstallment(PanelTexts& panel, const std::string& separator, Reminder& reminder,
                               std::int64_t maxRows = INT32_MAX);
// Right panel (Memo2, banner).
RunOutcome runEqualPrincipal(PanelTexts& panel, const std::string& separator, Reminder& reminder,
                             std::int64_t maxRows = INT32_MAX);

// The schedule line layouts.
namespace layout {
extern const char* const kInstallmentTitle;
extern const char* const kPrincipalTitle;
extern const char* const kSection;
extern const char* const kColumnHeader;
std::string loan(const XReal& amount, const XReal& years, const std::string& sep);
std::string rate(const XReal& annualPercent, const std::string& sep);
std::string payment(const XReal& monthly, const std::string& sep);
std::string firstMonth(const XReal& first, const XReal& decrease, const std::string& sep);
std::string interest(const XReal& total, const XReal& percent, const std::string& sep);
std::string row(std::int32_t period, const XReal& pay, const XReal& interest, const XReal& cumulative,
                const XReal& remaining, const XReal& fund, const std::string& sep);
}  // namespace layout

}  // namespace refmodel

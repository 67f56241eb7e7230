#pragma once
// The support reminder's count: every sixth completed calculation, of either
// panel, shows the reminder. Showing it is the window's business.
#include <cstdint>
#include <functional>
#include <string>

namespace calc {

class SupportReminder {
public:
    using Show = std::function<void(const std::string& message)>;

    explicit SupportReminder(Show show = {}) : show_(std::move(show)) {}
    void setShow(Show show) { show_ = std::move(show); }

    // Called once as the last step of every completed calculation.
    void TickReminder();

    std::int32_t reminderCount() const { return ReminderCount; }

    // The ten lines of the reminder, joined by line feeds.
    static std::string message();

private:
    std::int32_t ReminderCount = 0;
    Show show_;
};

}  // namespace calc

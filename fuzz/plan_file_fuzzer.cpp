// A plan's file read from any bytes: a file is refused with a line inside it
// (or 0 for the whole), or read; what is read writes a file that reads back
// the same, with the version its event lines need (2 for seven cells), and
// reads the same with "\r\n" line ends or a byte-order mark.
// Input: the file's bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "calc/plan_file.h"
#include "fuzz_check.h"

namespace {

using fuzzing::check;

std::variant<calc::PlanFile, calc::PlanFileError> read(std::string_view bytes) { return calc::readPlanFile(bytes); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto first = read(bytes);
    if (const auto* refused = std::get_if<calc::PlanFileError>(&first)) {
        const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
        check(refused->line >= 0 && refused->line <= lines + 1, "a refusal names a line of the file", bytes);
        check(!refused->message.empty(), "a refusal says why", bytes);
        return 0;
    }
    const calc::PlanFile& plan = std::get<calc::PlanFile>(first);
    check(static_cast<std::int64_t>(plan.events.size()) <= std::count(bytes.begin(), bytes.end(), '\n') + 1,
          "no more events than lines", bytes);

    const std::string written = calc::writePlanFile(plan);
    // Version 2 only when an event line needs its seven cells: a plan of four-cell events is the file it was.
    const bool sevenCells = std::any_of(plan.events.begin(), plan.events.end(), calc::writesSevenCells);
    check(written.starts_with(std::string(calc::kPlanFileName) + (sevenCells ? "\t2\n" : "\t1\n")),
          "the version is the one the event lines need", written);
    const auto again = read(written);
    check(std::holds_alternative<calc::PlanFile>(again), "what is written is read", written);
    check(std::get<calc::PlanFile>(again) == plan, "what is written reads back the same", written);

    if (bytes.size() + 3 <= calc::kMaxPlanFileBytes && !bytes.starts_with("\xEF\xBB\xBF")) {
        const auto marked = read("\xEF\xBB\xBF" + std::string(bytes));
        check(std::holds_alternative<calc::PlanFile>(marked) && std::get<calc::PlanFile>(marked) == plan,
              "a byte-order mark changes nothing", bytes);
    }
    if (bytes.find('\r') == std::string_view::npos) {
        std::string crlf;
        for (char c : bytes) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        if (crlf.size() <= calc::kMaxPlanFileBytes) {
            const auto ended = read(crlf);
            check(std::holds_alternative<calc::PlanFile>(ended) && std::get<calc::PlanFile>(ended) == plan,
                  "\"\\r\\n\" line ends change nothing", bytes);
        }
    }
    return 0;
}

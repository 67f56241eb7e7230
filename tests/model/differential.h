#pragma once
// Runs two subjects over the same corpus and collects where they part.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "corpora.h"
#include "subjects.h"

namespace refmodel {

struct Differences {
    std::size_t checked = 0;
    std::size_t count = 0;
    std::vector<std::string> first;       // the first few, described
    std::map<std::string, int> outcomes;  // runs only: how many ended which way

    void note(std::string what);
    // One case checked: where a's answer x and b's answer y differ, it is
    // noted as "what(): a x, b y", the answers quoted when `quote` says so.
    // `what` describes the case only when it is noted.
    template <typename What>
    void compare(const What& what, const Subject& a, const std::string& x, const Subject& b, const std::string& y,
                 bool quote = false) {
        ++checked;
        if (x != y) noteParting(what(), a, x, b, y, quote);
    }
    void noteParting(const std::string& what, const Subject& a, const std::string& x, const Subject& b,
                     const std::string& y, bool quote);
    // The count and the first differences, for a failure message.
    std::string report() const;
};

Differences diffDecimalTexts(Subject& a, Subject& b, const std::vector<std::string>& texts,
                             const std::string& separator);
Differences diffIntegerTexts(Subject& a, Subject& b, const std::vector<std::string>& texts);
Differences diffFixed(Subject& a, Subject& b, const std::vector<XReal>& values, const std::string& separator);
Differences diffIntegerFormat(Subject& a, Subject& b, std::uint64_t seed, int count);
Differences diffScaling(Subject& a, Subject& b, const std::vector<corpus::Scaling>& cases);
Differences diffArithmetic(Subject& a, Subject& b, const std::vector<XReal>& operands, std::uint64_t seed, int pairs);
Differences diffPowers(Subject& a, Subject& b, const std::vector<corpus::PowerCase>& cases);
Differences diffStore(Subject& a, Subject& b, const std::vector<XReal>& values);

using SubjectFactory = std::function<std::unique_ptr<Subject>()>;

// Whole runs. Each sequence starts from the start-up texts with fresh subjects
// and carries the texts and the reminder count from run to run, as a user
// changing one field after another would.
struct RunPlan {
    std::string separator = ".";
    std::uint64_t seed = 1;
    int sequences = 10;
    int runsPerSequence = 10;
    double hostileShare = 0.0;   // share of runs with hostile texts
    double largeShare = 0.0;     // share of runs with loans of 16 to 19 digits
    bool typing = false;         // type each sequence's loan text key by key
    std::int64_t maxRows = 600;  // runs with more rows are left out
};
// Each run from the start-up texts with fresh subjects.
Differences diffRunList(const SubjectFactory& a, const SubjectFactory& b, const std::vector<corpus::RunInput>& runs,
                        const std::string& separator);

// For test names and failure messages.
void PrintTo(const RunPlan& plan, std::ostream* out);

Differences diffRuns(const SubjectFactory& a, const SubjectFactory& b, const RunPlan& plan);

}  // namespace refmodel

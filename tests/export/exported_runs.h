#pragma once
// Runs of both panels as the window makes them, for export tests: the lines a
// run appended and its scanned rows, under a chosen decimal separator.
#include <memory>
#include <string>
#include <vector>

#include "calc/fields.h"
#include "calc/schedule_scan.h"

namespace export_testing {

struct Run {
    std::vector<std::string> lines;
    std::shared_ptr<calc::ScheduleScan> rows;
};

// `rate` is written with "." and given to the run with `separator`.
Run runOf(calc::Pane pane, const std::string& separator, const std::string& loan, const std::string& years,
          const std::string& rate, const std::string& oneOff = "0", const std::string& monthly = "0");

// The blank-separated words of a line, by the standard library's reading.
std::vector<std::string> words(const std::string& line);

// The records of a CSV file as Python's csv module reads it.
std::vector<std::vector<std::string>> readWithPython(const std::string& path);

// A file's bytes.
std::string contents(const std::string& path);

}  // namespace export_testing

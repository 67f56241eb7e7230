#pragma once
// A scan as a worker drives it, whatever the schedule: continued in slices
// until it is finished, how far it has come of how far it may go, and whether
// it keeps its drawn extremes as it goes (a worker's long scan does, so that a
// chart of it never steps its rows again).
#include <cstdint>
#include <functional>

namespace calc {

class ScanJob {
public:
    virtual ~ScanJob() = default;

    // Scans on; after every slice it publishes what it scanned and asks
    // `keepGoing` whether to go on. Returns finished(). From one thread at a
    // time.
    virtual bool scan(const std::function<bool()>& keepGoing) = 0;
    // Every row is decided, or a row met a fault.
    virtual bool finished() const = 0;
    // Rows decided so far, and the rows there are to decide at most.
    virtual std::int64_t rowsScanned() const = 0;
    virtual std::int64_t monthCount() const = 0;
    // From the next slice on, the drawn extremes are kept as the scan goes;
    // called by the thread that scans, before scan().
    virtual void keepDrawnExtremes() = 0;
};

}  // namespace calc

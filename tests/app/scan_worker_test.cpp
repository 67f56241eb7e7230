// The keystroke's share of a scan before the worker takes it: a schedule that
// finishes within the budget finishes there, and one whose pace shows it
// cannot stops after its first slice, so that its first screen is shown at
// once. Rows are counted, not time: the rule holds on any machine.
#include <gtest/gtest.h>

#include "app/scan_worker.h"
#include "calc/panels.h"
#include "calc/plan.h"
#include "recording_fields.h"

namespace {

using testing_support::RecordingFields;
using testing_support::withInputs;

const app::Boundary kPlainBoundary = [](const std::function<void()>& handler) { handler(); };

TEST(ScanWorker, AShortScanFinishesInTheKeystroke) {
    const app::ScanWorker worker(kPlainBoundary, nullptr);
    RecordingFields fields = withInputs("270000", "30", "3.87", "30000", "600");
    const auto scan = calc::beginEqualPrincipal(fields, calc::NumberText());
    EXPECT_TRUE(worker.scanInKeystroke(*scan));
    EXPECT_EQ(scan->rowsScanned(), 360);
}

// At 2^31 - 1 months no pace finishes within a keystroke: whatever the
// machine, the keystroke scans one slice, for a panel's run and for a plan.
TEST(ScanWorker, TheLongestTermStopsAfterItsFirstSlice) {
    const app::ScanWorker worker(kPlainBoundary, nullptr);
    const calc::NumberText numbers;
    RecordingFields fields = withInputs("1000000", "178956970.5833333", "0.0012", "0", "1");
    const auto panel = calc::beginEqualPrincipal(fields, numbers);
    ASSERT_EQ(panel->monthCount(), 2147483647);
    EXPECT_FALSE(worker.scanInKeystroke(*panel));
    EXPECT_EQ(panel->rowsScanned(), calc::ScheduleScan::kSliceRows);

    const auto plan =
        calc::beginPlan(calc::readPlanLoan(calc::PlanMethod::EqualPrincipal, fields, numbers), {}, numbers);
    EXPECT_FALSE(worker.scanInKeystroke(*plan));
    EXPECT_EQ(plan->rowsScanned(), calc::PlanScan::kSliceMonths);
}

}  // namespace

#pragma once
// How long a test waits for a condition before it gives up. A wait ends as
// soon as its condition holds, so the limit costs nothing on a quiet machine;
// it is long enough that a machine busy with other builds never reaches it.
namespace testing_support {

constexpr int kGenerousWaitMs = 60000;

}  // namespace testing_support

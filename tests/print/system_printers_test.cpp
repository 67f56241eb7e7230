/*
 * Pins the exact wording of osErrorMessage, once for a nonzero code with text and once for zero
 * without text.
 */
#include <gtest/gtest.h>

#include "print/system_printers.h"

namespace {

TEST(SystemErrorMessage, HasTheCodeAndTheSystemsTextOrSaysACallFailed) {
    EXPECT_EQ(print::osErrorMessage(1282, QStringLiteral("Bad file descriptor")),
              "System Error.  Code: 1282.\nBad file descriptor");
    EXPECT_EQ(print::osErrorMessage(0, QString()), "A call to an OS function failed");
}

}  // namespace

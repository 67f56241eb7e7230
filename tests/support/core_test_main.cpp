// The main of tests that use Qt's core without an application: they fail on
// Qt's warnings as the widget tests do.
#include <gtest/gtest.h>

#include "qt_warnings.h"

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::failTestsOnQtWarnings();
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

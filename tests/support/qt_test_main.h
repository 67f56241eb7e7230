#pragma once
// The main of a test binary that needs one Qt application for the whole run:
// offscreen unless a platform is named (ctest names it, listing the tests does
// not), Qt's warnings failing the test that made them, and the application
// set up by `setUp` before the tests run.
#include <gtest/gtest.h>
#include <QtGlobal>
#include <functional>

#include "qt_warnings.h"

namespace testing_support {

template <typename Application>
int runTestsInApplication(int& argc, char** argv, const std::function<void(Application&)>& setUp = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    failTestsOnQtWarnings();
    Application application(argc, argv);
    if (setUp) setUp(application);
    return withWarningsOutsideTests(RUN_ALL_TESTS());
}

}  // namespace testing_support

// Widget tests of the chart need one QApplication for the whole run.
#include <gtest/gtest.h>
#include <QApplication>

#include "qt_warnings.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::failTestsOnQtWarnings();
    QApplication application(argc, argv);
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

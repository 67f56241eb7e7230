// Printing needs a GUI application for fonts and the print dialog.
#include <gtest/gtest.h>
#include <QApplication>

#include "qt_warnings.h"

int main(int argc, char** argv) {
    // Test discovery runs the binary outside ctest's environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::failTestsOnQtWarnings();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

// Widget tests need one QApplication for the whole run, set up as Pelmora's.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/window_look.h"
#include "qt_warnings.h"

int main(int argc, char* argv[]) {
    // No display is needed; ctest sets this too, listing the tests does not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The stored texts use the full stop; the tests of another separator set
    // the window's locale themselves.
    qputenv("LC_ALL", "C.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::failTestsOnQtWarnings();
    QApplication application(argc, argv);
    app::setUpApplication(application);
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

// The print buttons are tested in the window as Pelmora sets it up.
#include <gtest/gtest.h>
#include <QApplication>

#include "app/window_look.h"
#include "qt_warnings.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing_support::failTestsOnQtWarnings();
    QApplication application(argc, argv);
    app::setUpApplication(application);
    ::testing::InitGoogleTest(&argc, argv);
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

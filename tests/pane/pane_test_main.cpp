// The pane's tests need one QApplication for the whole run, in the style the
// window uses, and no display.
#include <gtest/gtest.h>
#include <QApplication>
#include <QStyleFactory>

#include "qt_warnings.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::failTestsOnQtWarnings();
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

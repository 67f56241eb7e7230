// The clipboard tests read the HTML table back as rich text, which takes a
// QGuiApplication (offscreen) for the whole run. They fail on Qt's warnings
// as the other Qt tests do.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "qt_warnings.h"

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::failTestsOnQtWarnings();
    QGuiApplication application(argc, argv);
    return testing_support::withWarningsOutsideTests(RUN_ALL_TESTS());
}

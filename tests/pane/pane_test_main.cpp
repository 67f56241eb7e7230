// The pane's tests need one QApplication for the whole run, in the style the
// window uses, and no display.
#include <QApplication>
#include <QStyleFactory>

#include "qt_test_main.h"

int main(int argc, char* argv[]) {
    return testing_support::runTestsInApplication<QApplication>(
        argc, argv, [](QApplication&) { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows"))); });
}

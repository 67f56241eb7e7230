// Widget tests need one QApplication for the whole run, set up as Pelmora's.
#include <QApplication>

#include "app/window_look.h"
#include "qt_test_main.h"

int main(int argc, char* argv[]) {
    // The stored texts use the full stop; the tests of another separator set
    // the window's locale themselves.
    qputenv("LC_ALL", "C.UTF-8");
    return testing_support::runTestsInApplication<QApplication>(argc, argv, app::setUpApplication);
}

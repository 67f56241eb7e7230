// Widget tests of the chart need one QApplication for the whole run.
#include <QApplication>

#include "qt_test_main.h"

int main(int argc, char* argv[]) { return testing_support::runTestsInApplication<QApplication>(argc, argv); }

// The clipboard tests read the HTML table back as rich text, which takes a
// QGuiApplication (offscreen) for the whole run. They fail on Qt's warnings
// as the other Qt tests do.
#include <QGuiApplication>

#include "qt_test_main.h"

int main(int argc, char* argv[]) { return testing_support::runTestsInApplication<QGuiApplication>(argc, argv); }

// Pelmora: start, run until the window closes, exit with status 0.
#include <QApplication>

#include "app/form1.h"
#include "app/window_look.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::setUpApplication(application);
    TForm1 window;
    window.show();
    application.exec();
    return 0;  // nothing to save, nothing that could fail
}

// Pelmora: start, run until the window closes, exit with status 0.
#include <QApplication>

#include "app/command_line.h"
#include "app/form1.h"
#include "app/qt_translations.h"
#include "app/window_look.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    app::answerCommandLine(application);
    // No application title is set: the boxes take theirs from the name the
    // executable was started under, "pelmora" for the installed command.
    app::installQtTranslations(application);
    app::setUpApplication(application);
    TForm1 window;
    window.show();
    application.exec();
    return 0;  // nothing to save, nothing that could fail
}
